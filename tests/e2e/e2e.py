#!/usr/bin/env python3
"""Plays Glomerix as a player would, under a private X server: real keys, real clicks, and the
board read back from screenshots of the screen.

Usage: e2e.py <glomerix executable>

Steps: start Xvfb on a free display and the program on it; give the window the keyboard focus;
F2 starts a game; the board is read from a screenshot, one 32 x 32 square per cell; two clicks on
a group of two or more mark it, then burst it (the group must be marked, then gone, the score
must change); F8 must bring back the board as it was before the burst; Alt+G, E and Return go
through "&Exit" and its OK; the program must then end by itself with status 0.

Exits 77 (the test is skipped) only when no X server can be started here.
"""

import struct
import subprocess
import sys
import time

from session_x import PATIENCE, Failure, Window, log, main, run, wait_for

CELL = 32
BOARD = 10  # a new game is 10 x 10 at start-up
# Backgrounds of a cell image: plain, empty cell, selected ordinary, selected special.
PLAIN_GROUND = (0xFF, 0xFF, 0xFF)
EMPTY_GROUND = (0xFE, 0xFE, 0xFE)
SELECTED_GROUNDS = {(0xC6, 0xBD, 0xC6), (0xC6, 0xC0, 0xC8)}
GROUNDS = {PLAIN_GROUND, EMPTY_GROUND} | SELECTED_GROUNDS
# Client-area rectangles (logical pixels) of the two score fields, above the board.
SCORE_PREV = (48, 0, 153, 25)
SCORE = (240, 0, 153, 25)
# ---- Screenshots -----------------------------------------------------------------------------

class Screen:
    """A screenshot of the whole screen, from xwd's XWD format."""

    def __init__(self, data):
        fields = struct.unpack(">25I", data[:100])
        header_size = fields[0]
        (self.width, self.height) = fields[4], fields[5]
        byte_order, bits_per_pixel, self.stride = fields[7], fields[11], fields[12]
        self.masks = fields[14:17]
        ncolors = fields[19]
        if bits_per_pixel not in (24, 32):
            raise Failure(f"expected a true-colour screen image, got {bits_per_pixel} bits per pixel")
        self.bytes_per_pixel = bits_per_pixel // 8
        self.order = "little" if byte_order == 0 else "big"
        offset = header_size + 12 * ncolors
        self.pixels = data[offset:offset + self.stride * self.height]
        self.shifts = [(m & -m).bit_length() - 1 for m in self.masks]

    def rgb(self, x, y):
        at = y * self.stride + self.bytes_per_pixel * x
        value = int.from_bytes(self.pixels[at:at + self.bytes_per_pixel], self.order)
        return tuple((value & m) >> s for m, s in zip(self.masks, self.shifts))

    def square(self, x, y, w, h):
        return tuple(self.rgb(x + i, y + j) for j in range(h) for i in range(w))


def screenshot(env):
    """The X server refuses now and then to read the screen while a window changes size
    (BadMatch): then it is asked again."""
    for _ in range(50):
        result = subprocess.run(["xwd", "-root", "-silent"], env=env, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=PATIENCE)
        if result.returncode == 0:
            return Screen(result.stdout)
        time.sleep(0.1)
    raise Failure(f"xwd cannot take the screen: {result.stderr.decode(errors='replace').strip()}")


# ---- Reading the board -----------------------------------------------------------------------

def corners_are_grounds(screen, win, menu):
    top = win.y + menu
    for cx in range(1, BOARD + 1):
        for cy in range(1, BOARD + 1):
            x0, y0 = win.x + CELL * cx, top + CELL * cy
            for dx, dy in ((0, 0), (CELL - 1, 0), (0, CELL - 1), (CELL - 1, CELL - 1)):
                if screen.rgb(x0 + dx, y0 + dy) not in GROUNDS:
                    return False
    return True


def find_menu_height(screen, win):
    """The one menu-bar height for which every cell square starts and ends on a cell ground.
    One pixel off either way, the top or bottom row of squares takes in the window's background."""
    fits = [m for m in range(8, 80) if win.y + m + CELL * (BOARD + 1) <= screen.height
            and corners_are_grounds(screen, win, m)]
    return fits[0] if len(fits) == 1 else None


def is_ordinary(colour):
    # The ordinary bubbles are strongly coloured; the special ones are pale mint glass.
    return max(colour) - min(colour) >= 0x60


class Board:
    """Each cell: its whole image (to compare cells), its ground and its dominant colour."""

    def __init__(self, screen, win):
        self.images, self.grounds, self.colours = {}, {}, {}
        for cx in range(1, BOARD + 1):
            for cy in range(1, BOARD + 1):
                pixels = screen.square(win.x + CELL * cx, win.y + win.menu + CELL * cy, CELL, CELL)
                ground = pixels[0]
                counts = {}
                for p in pixels:
                    if p != ground:
                        counts[p] = counts.get(p, 0) + 1
                self.images[cx, cy] = pixels
                self.grounds[cx, cy] = ground
                self.colours[cx, cy] = max(counts, key=counts.get) if counts else None
        self.score_prev = field(screen, win, SCORE_PREV)
        self.score = field(screen, win, SCORE)

    def selected(self):
        return {c for c, g in self.grounds.items() if g in SELECTED_GROUNDS}

    def empty(self):
        return {c for c, g in self.grounds.items() if g == EMPTY_GROUND}

    def kind(self, cell):
        """What a cell holds whatever its look: its dominant colour (None when empty)."""
        return None if self.grounds[cell] == EMPTY_GROUND else self.colours[cell]

    def kinds(self, cells=None):
        counts = {}
        for c in cells if cells is not None else self.images:
            k = self.kind(c)
            if k is not None:
                counts[k] = counts.get(k, 0) + 1
        return counts

    def groups(self):
        """Groups of two or more side-joined cells showing the same plain ordinary bubble."""
        seen, found = set(), []
        for start in sorted(self.images):
            if start in seen or self.grounds[start] != PLAIN_GROUND or not self.colours[start] \
                    or not is_ordinary(self.colours[start]):
                continue
            group, todo = {start}, [start]
            seen.add(start)
            while todo:
                x, y = todo.pop()
                for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                    if n in self.images and n not in seen and self.images[n] == self.images[start]:
                        seen.add(n)
                        group.add(n)
                        todo.append(n)
            if len(group) >= 2:
                found.append(group)
        return found


def field(screen, win, rect):
    x, y, w, h = rect
    return screen.square(win.x + x, win.y + win.menu + y, w, h)


def read_board(env, win):
    screen = screenshot(env)
    if win.menu is None:
        win.menu = find_menu_height(screen, win)
        if win.menu is None:
            return None
    if not corners_are_grounds(screen, win, win.menu):
        return None
    return Board(screen, win)


def board_when(env, win, what, condition):
    """The first board read from the screen that meets the condition and reads the same once
    more, so that a repaint caught half-way is never taken for the result."""
    def probe():
        board = read_board(env, win)
        if board is None or not condition(board):
            return None
        again = read_board(env, win)
        return board if again is not None and again.images == board.images else None
    return wait_for(what, probe)


NAMES = {}  # one letter per bubble kind, kept from board to board


def describe(board):
    names = NAMES
    rows = []
    for y in range(1, BOARD + 1):
        row = ""
        for x in range(1, BOARD + 1):
            k = board.kind((x, y))
            if k is None:
                row += "."
                continue
            names.setdefault(k, "abcdefghijklmnopqrstuvwxyz"[len(names) % 26])
            letter = names[k]
            row += letter.upper() if (x, y) in board.selected() else letter
        rows.append(row)
    return "\n".join(rows)


# ---- The game --------------------------------------------------------------------------------

def click(env, win, cell):
    x = win.x + CELL * cell[0] + CELL // 2
    y = win.y + win.menu + CELL * cell[1] + CELL // 2
    # One xdotool call: the server delivers the move before the press and the release.
    run(env, "xdotool", "mousemove", str(x), str(y), "click", "1")


def step(session):
    env, app = session.env, session.app
    log("1. the program starts and shows its window")
    wid = wait_for("the main window", lambda: session.check_running() and (session.visible("Glomerix") or [None])[0])
    win = Window(env, wid)
    log(f"   window {wid} at ({win.x}, {win.y}), {win.width} x {win.height}")
    icon = run(env, "xprop", "-id", wid, "_NET_WM_ICON", check=False)
    if "_NET_WM_ICON(CARDINAL)" not in icon:
        raise Failure(f"the window has no icon: {icon.strip()}")

    log("2. it takes the keyboard focus; F2 starts a 10 x 10 game")
    run(env, "xdotool", "windowfocus", "--sync", wid)
    run(env, "xdotool", "key", "F2")
    # The window is resized by the new game; read its geometry again once the board shows.
    def board_shown():
        nonlocal win
        win = Window(env, wid)
        return read_board(env, win)
    first = wait_for("the board after F2", board_shown)
    log(f"   menu bar {win.menu} px; the board:\n{describe(first)}")
    if first.selected() or first.empty():
        raise Failure("a fresh board has marked or empty cells")

    groups = first.groups()
    if not groups:
        raise Failure("no group of two or more on a fresh board")
    # A group that leaves every column with bubbles, so that no column is refilled: then the
    # bubbles left after the burst are exactly those before it minus the group.
    fitting = [g for g in groups if all(sum(1 for c in g if c[0] == x) < BOARD for x in range(1, BOARD + 1))]
    group = max(fitting or groups, key=len)
    target = min(group)
    log(f"3. first click on cell {target}, in a group of {len(group)}")
    click(env, win, target)
    marked = board_when(env, win, "the group to be marked", lambda b: b.selected())
    log(f"   the board:\n{describe(marked)}")
    selection = marked.selected()
    if not group <= selection or target not in selection:
        raise Failure(f"marked {sorted(selection)}, expected at least {sorted(group)}")
    if marked.score_prev == first.score_prev:
        raise Failure("the preview field did not change when the group was marked")
    for c in marked.images:
        if c not in selection and marked.images[c] != first.images[c]:
            raise Failure(f"cell {c} outside the group changed when the group was marked")

    log("4. second click on the marked group bursts it")
    click(env, win, target)
    after = board_when(env, win, "the group to go", lambda b: not b.selected())
    log(f"   the board:\n{describe(after)}")
    refilled = sum(1 for x in range(1, BOARD + 1) if sum(1 for c in selection if c[0] == x) == BOARD)
    expected_empty = len(selection) - BOARD * refilled
    if len(after.empty()) != expected_empty:
        raise Failure(f"{len(after.empty())} empty cells after bursting {len(selection)}, expected {expected_empty}")
    if not refilled:
        left = dict(first.kinds())
        for k, n in first.kinds(selection).items():
            left[k] -= n
        left = {k: n for k, n in left.items() if n}
        if after.kinds() != left:
            raise Failure("the bubbles left are not those before the burst minus the group")
    if after.score == marked.score:
        raise Failure("the score field did not change")

    log("5. F8 undoes the burst: the board comes back as it was, group marked")
    run(env, "xdotool", "key", "F8")
    undone = board_when(env, win, "the board to come back", lambda b: b.images != after.images)
    if undone.images != marked.images:
        log(f"   the board:\n{describe(undone)}")
        raise Failure("after F8 the board differs from the one before the burst")

    log("6. Alt+G opens the Game menu, E its \"&Exit\", Return answers OK to the question")
    shown = set(session.app_windows())
    run(env, "xdotool", "key", "alt+g")
    menu = wait_for("the Game menu", lambda: set(session.app_windows()) - shown)
    run(env, "xdotool", "key", "e")
    question = wait_for("the exit question",
                        lambda: session.check_running() and set(session.app_windows()) - shown - menu)
    # Without a window manager nobody hands the new window the focus but the program; make sure.
    run(env, "xdotool", "windowfocus", "--sync", min(question), check=False)
    run(env, "xdotool", "key", "Return")
    try:
        status = app.wait(timeout=PATIENCE)
    except subprocess.TimeoutExpired:
        raise Failure("the program is still running after OK to the exit question")
    if status != 0:
        raise Failure(f"the program ended with status {status}")
    log("   the program ended with status 0")


def play(session, program):
    session.start_program(program)
    step(session)


if __name__ == "__main__":
    sys.exit(main("e2e", __doc__, play))
