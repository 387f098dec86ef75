#!/usr/bin/env python3
"""Opens every secondary window of Glomerix from its menu entry, with real keys, under a private X server with a window manager, and closes each with its own button and with its frame.

Usage: fenetres.py <glomerix executable>

For Options, High Score, Help, About, and the submission window opened from High Score: open it
(choosing the entry a second time must not make a second window), close it with a real click on
its close button, check it is gone; open it again, close it from the frame (the window manager's
close), check it is gone. The main window must stay throughout.

Exits 77 (the test is skipped) only when no X server can be started here; a window manager that
cannot start is a failure.
"""

import sys
import time

from session_x import Failure, Window, log, main, run, wait_for

# Each window: its title, and its close button as placed in twips in the client area.
OPTIONS = ("Options", (3120, 2520, 1215, 495))
HIGH_SCORE = ("High Score", (4320, 3240, 1095, 495))
HELP = ("Help", (3720, 3240, 1695, 495))
ABOUT = ("About Glomerix", (1440, 2880, 1695, 495))
SUBMIT = ("SubmitHS Glomerix", (3000, 4200, 1695, 495))
SUBMIT_BUTTON = (2160, 3240, 1935, 495)  # High Score's "Submit high score on internet !"


class Test:
    def __init__(self, session, program):
        self.s = session
        wm = session.start_window_manager()
        log(f"window manager: {wm}")
        session.start_program(program)
        self.main = session.wait_window("Glomerix")
        log(f"main window {self.main}")

    # ---- keyboard focus and menus ----

    def activate(self, wid):
        """Hands the keyboard to a window the way a pager would, through the window manager."""
        run(self.s.env, "xdotool", "windowactivate", "--sync", wid, check=False)
        wait_for(f"window {wid} to have the focus",
                 lambda: run(self.s.env, "xdotool", "getactivewindow", check=False).strip() == wid, patience=10)

    def open_menu(self, keys, what):
        """Presses keys on the main window and waits for a new popup of the program."""
        self.activate(self.main)
        shown = set(self.s.app_windows())
        self.s.key(*keys)
        return wait_for(what, lambda: self.s.check_running() and set(self.s.app_windows()) - shown)

    def game_entry(self, letter):
        self.open_menu(["alt+g"], "the Game menu")
        self.s.key(letter)

    def help_key(self):
        self.activate(self.main)
        self.s.key("F1")

    def about_entry(self):
        # "?" has no access letter: Alt+G opens the Game menu, Left wraps round the bar to its
        # last menu, "?", which then opens; its second entry is "About Glomerix ...".
        game = self.open_menu(["alt+g"], "the Game menu")
        self.s.key("Left")
        wait_for('the "?" menu', lambda: self.s.check_running() and set(self.s.app_windows()) - game - {self.main})
        self.s.key("Down", "Return")

    # ---- checks ----

    def main_stays(self):
        seen = self.s.visible("Glomerix")
        if seen != [self.main]:
            raise Failure(f"the main window should be the one visible \"Glomerix\" window, saw {seen}")

    def open(self, title, opener, how):
        log(f'   opening "{title}" {how}')
        opener()
        wid = self.s.wait_window(title)
        win = settled(self.s.env, wid)
        extents = run(self.s.env, "xprop", "-id", wid, "_NET_FRAME_EXTENTS", check=False)
        if "=" not in extents or all(v.strip() == "0" for v in extents.partition("=")[2].split(",")):
            raise Failure(f'"{title}" has no frame from the window manager: {extents.strip()}')
        log(f"   window {wid} at ({win.x}, {win.y}), {win.width} x {win.height}")
        return win

    def close_with_button(self, title, win, button):
        x, y = win.centre_of(*button)
        log(f'   clicking its close button at ({x}, {y})')
        self.s.click_at(x, y)
        self.s.wait_gone(title)
        self.main_stays()
        log(f'   "{title}" is gone, the main window stays')

    def close_with_frame(self, title, win):
        log('   closing it from the frame (wmctrl -c)')
        run(self.s.env, "wmctrl", "-i", "-c", win.wid)
        self.s.wait_gone(title)
        self.main_stays()
        log(f'   "{title}" is gone, the main window stays')

    def only_one(self, title, opener):
        opener()
        # The program answers a second choice by raising the window it has; give a duplicate time to show.
        time.sleep(0.5)
        seen = self.s.visible(title)
        if len(seen) != 1:
            raise Failure(f'choosing the entry again left {len(seen)} windows "{title}"')
        log(f'   chosen again: still one window "{title}"')

    def window_from_menu(self, number, attendu, opener, how):
        title, button = attendu
        log(f'{number}. "{title}" from {how}')
        win = self.open(title, opener, how)
        self.only_one(title, opener)
        self.close_with_button(title, win, button)
        win = self.open(title, opener, how)
        self.close_with_frame(title, win)

    def submission(self, number):
        title, button = SUBMIT
        hs_title, hs_button = HIGH_SCORE
        log(f'{number}. "{title}" from High Score\'s submit button')
        high = self.open(hs_title, lambda: self.game_entry("h"), "Alt+G, H")

        def submit():
            self.activate(high.wid)
            self.s.click_at(*high.centre_of(*SUBMIT_BUTTON))
        win = self.open(title, submit, "a click on the submit button")
        self.only_one(title, submit)
        self.close_with_button(title, win, button)
        if self.s.visible(hs_title) != [high.wid]:
            raise Failure(f'"{hs_title}" went with "{title}"')
        win = self.open(title, submit, "a click on the submit button")
        self.close_with_frame(title, win)
        if self.s.visible(hs_title) != [high.wid]:
            raise Failure(f'"{hs_title}" went with "{title}"')
        log(f'   "{hs_title}" is still there; closing it with its button')
        self.close_with_button(hs_title, high, hs_button)


def settled(env, wid):
    """The window's geometry once the window manager has stopped placing it."""
    last = None
    for _ in range(40):
        win = Window(env, wid)
        here = (win.x, win.y, win.width, win.height)
        if here == last:
            return win
        last = here
        time.sleep(0.05)
    raise Failure(f"window {wid} keeps moving")


def play(session, program):
    t = Test(session, program)
    t.window_from_menu(1, OPTIONS, lambda: t.game_entry("o"), "Alt+G, O")
    t.window_from_menu(2, HIGH_SCORE, lambda: t.game_entry("h"), "Alt+G, H")
    t.window_from_menu(3, HELP, t.help_key, "F1")
    t.window_from_menu(4, ABOUT, t.about_entry, "Alt+G, Left, Down, Return")
    t.submission(5)
    t.main_stays()


if __name__ == "__main__":
    sys.exit(main("fenetres", __doc__, play, tools=("Xvfb", "xdotool", "xwininfo", "xprop")))
