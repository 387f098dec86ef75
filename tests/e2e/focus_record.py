#!/usr/bin/env python3
"""After a record, the window the game opened last has the keyboard, under a real window manager.

Usage: focus_record.py <partie_record executable>

The program (the game on a 5 x 5 board whose only move is one pair) runs under a private X
server with openbox, once per way a player may go through the end of the game (CASES): the pair
burst by a double-click or by two clicks apart (mark, then burst); the name confirmed with Enter
or with a mouse click on the box's OK button; the game-over window closed with Alt+C (its
"&Close") or with Return (its Close button has the focus). The submission window then the
game-over window open; the game-over window, opened last, must be the active window and keep it
once the window manager is done, so that its key closes it; then the submission window must be
active for its own Alt+C. In one case the player first clicks the main window's board: the main
window must then be active and stay so (the game-over window does not take the keyboard back).
Each case starts the program afresh on its own settings folder, so that each ends in a record.

Exits 77 (the test is skipped) only when no X server can be started here.
"""

import os
import sys
import time

from session_x import Failure, Window, log, main, run, wait_for

CELL = 32
# The box's OK button: on a desktop without a button order of its own Qt puts OK then Cancel at
# the box's bottom right; this point, from that corner, lies on the first of the two. (Either
# button closes the box with a click, which is what the case is about.)
OK_FROM_BOTTOM_RIGHT = (130, 22)

# (how the pair is burst, how the name is confirmed, the key that closes the game-over window,
#  whether the player clicks the board before that key)
CASES = [
    ("double-click", "Enter", "alt+c", False),
    ("two clicks", "OK clicked", "Return", False),
    ("double-click", "OK clicked", "alt+c", False),
    ("two clicks", "Enter", "Return", True),
]


def active(session):
    return run(session.env, "xdotool", "getactivewindow", check=False).strip()


def settled_active(session, wid, title):
    """The window must be active and stay so once the window manager is done."""
    wait_for(f'"{title}" to be the active window', lambda: session.check_running() and active(session) == wid,
             patience=10)
    time.sleep(1.0)
    if active(session) != wid:
        raise Failure(f'"{title}" ({wid}) lost the keyboard to window {active(session)}')


def fresh_settings(session, number):
    """A settings folder of its own, so that the case's game ends in a record."""
    config = os.path.join(session.workdir, f"config-{number}")
    os.makedirs(config, mode=0o700)
    session.env["XDG_CONFIG_HOME"] = config


def board_point(session, main_wid):
    """The screen point of cell (2, 1), one of the pair."""
    wait_for("the program's board position",
             lambda: session.check_running() and session.program_output().startswith("surface"))
    dx, dy = (int(v) for v in session.program_output().split()[1:3])
    win = Window(session.env, main_wid)
    return win.x + dx + CELL * 2 + CELL // 2, win.y + dy + CELL + CELL // 2


def burst_the_pair(session, main_wid, burst):
    wait_for("the program's board position",
                      lambda: session.check_running() and session.program_output().startswith("surface"))
    dx, dy = (int(v) for v in session.program_output().split()[1:3])
    run(session.env, "xdotool", "windowactivate", "--sync", main_wid, check=False)
    win = Window(session.env, main_wid)
    x, y = win.x + dx + CELL * 2 + CELL // 2, win.y + dy + CELL + CELL // 2
    log(f"   {burst} on cell (2, 1) at ({x}, {y}) bursts the only pair")
    if burst == "double-click":
        run(session.env, "xdotool", "mousemove", str(x), str(y), "click", "--repeat", "2", "--delay", "80", "1")
    else:
        session.click_at(x, y)
        # Apart by more than a double-click's interval: the first marks, the second bursts.
        time.sleep(0.8)
        session.click_at(x, y)


def give_the_name(session, confirm):
    box = session.wait_window("HIGH SCORE !")
    wait_for("the name box to have the keyboard", lambda: active(session) == box, patience=10)
    session.key("ctrl+a")
    run(session.env, "xdotool", "type", "--delay", "20", "Ann")
    log(f"   the name box: a name, then {confirm}")
    if confirm == "Enter":
        session.key("Return")
    else:
        win = Window(session.env, box)
        right, bottom = OK_FROM_BOTTOM_RIGHT
        session.click_at(win.x + win.width - right, win.y + win.height - bottom)
    session.wait_gone("HIGH SCORE !")


def one_case(session, program, number, burst, confirm, close, click_board):
    log(f"case {number}: {burst}, name confirmed by {confirm}, game-over window closed by {close}")
    fresh_settings(session, number)
    session.start_program(program)
    main_wid = session.wait_window("Glomerix")
    burst_the_pair(session, main_wid, burst)
    give_the_name(session, confirm)
    over = session.wait_window("PartieTerminee")
    submit = session.wait_window("SubmitHS Glomerix")
    log(f"   the game-over window, opened last, has the keyboard: {close} closes it")
    settled_active(session, over, "PartieTerminee")
    if click_board:
        log("   a click on the board: the main window has the keyboard and keeps it")
        session.click_at(*board_point(session, main_wid))
        settled_active(session, main_wid, "Glomerix")
        run(session.env, "xdotool", "windowactivate", "--sync", over, check=False)
        settled_active(session, over, "PartieTerminee")
    session.key(close)
    session.wait_gone("PartieTerminee")
    if click_board:
        # The main window had the keyboard after the submission window: it gets it back.
        settled_active(session, main_wid, "Glomerix")
        run(session.env, "xdotool", "windowactivate", "--sync", submit, check=False)
    log("   then the submission window: Alt+C closes it")
    settled_active(session, submit, "SubmitHS Glomerix")
    session.key("alt+c")
    session.wait_gone("SubmitHS Glomerix")
    session.check_running()
    if session.visible("Glomerix") != [main_wid]:
        raise Failure("the main window went")
    session.app.kill()
    session.app.wait()
    session.app = None


def play(session, program):
    log(f"window manager: {session.start_window_manager()}")
    for number, case in enumerate(CASES, 1):
        one_case(session, program, number, *case)


if __name__ == "__main__":
    sys.exit(main("focus_record", __doc__, play, tools=("Xvfb", "xdotool", "xwininfo")))
