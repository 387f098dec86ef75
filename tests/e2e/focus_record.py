#!/usr/bin/env python3
"""After a record, the window the game opened last has the keyboard, under a real window manager.

Usage: focus_record.py <partie_record executable>

The program (the game on a 5 x 5 board whose only move is one pair) runs under a private X
server with openbox. A real double-click bursts the pair and ends the game in a record; the name
box comes, a name is typed and Enter pressed. The submission window then the game-over window
open; the game-over window, opened last, must be the active window, so that Alt+C (its "&Close")
closes it; then the submission window must be active for its own Alt+C.

Exits 77 (the test is skipped) only when no X server can be started here.
"""

import sys
import time

from session_x import Failure, Window, log, main, run, wait_for

CELL = 32


def active(session):
    return run(session.env, "xdotool", "getactivewindow", check=False).strip()


def settled_active(session, wid, title):
    """The window must be active and stay so once the window manager is done."""
    wait_for(f'"{title}" to be the active window', lambda: session.check_running() and active(session) == wid,
             patience=10)
    time.sleep(1.0)
    if active(session) != wid:
        raise Failure(f'"{title}" ({wid}) lost the keyboard to window {active(session)}')


def play(session, program):
    log(f"window manager: {session.start_window_manager()}")
    session.start_program(program)
    main_wid = session.wait_window("Glomerix")
    offset = wait_for("the program's board position",
                      lambda: session.check_running() and session.program_output().startswith("surface"))
    dx, dy = (int(v) for v in session.program_output().split()[1:3])
    run(session.env, "xdotool", "windowactivate", "--sync", main_wid, check=False)
    win = Window(session.env, main_wid)
    x, y = win.x + dx + CELL * 2 + CELL // 2, win.y + dy + CELL + CELL // 2
    log(f"1. a double-click on cell (2, 1) at ({x}, {y}) bursts the only pair")
    run(session.env, "xdotool", "mousemove", str(x), str(y), "click", "--repeat", "2", "--delay", "80", "1")

    log("2. the name box comes; a name and Enter")
    box = session.wait_window("HIGH SCORE !")
    wait_for("the name box to have the keyboard", lambda: active(session) == box, patience=10)
    session.key("ctrl+a")
    run(session.env, "xdotool", "type", "--delay", "20", "Ann")
    session.key("Return")
    session.wait_gone("HIGH SCORE !")

    over = session.wait_window("PartieTerminee")
    submit = session.wait_window("SubmitHS Glomerix")
    log("3. the game-over window, opened last, has the keyboard: Alt+C closes it")
    settled_active(session, over, "PartieTerminee")
    session.key("alt+c")
    session.wait_gone("PartieTerminee")
    log("4. then the submission window: Alt+C closes it too")
    settled_active(session, submit, "SubmitHS Glomerix")
    session.key("alt+c")
    session.wait_gone("SubmitHS Glomerix")
    session.check_running()
    log("   both closed from the keyboard; the main window stays")
    if session.visible("Glomerix") != [main_wid]:
        raise Failure("the main window went")


if __name__ == "__main__":
    sys.exit(main("focus_record", __doc__, play, tools=("Xvfb", "xdotool", "xwininfo")))
