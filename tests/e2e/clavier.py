#!/usr/bin/env python3
"""Plays a whole Glomerix game with the keyboard alone, under a private X server: F2, the arrow
keys and Space, nothing else, and the board read back from screenshots of the screen.

Usage: clavier.py <glomerix executable>

Steps: start Xvfb and the program on it; give the window the keyboard focus; F2 starts the
10 x 10 game; the first arrow shows the cursor's ring on the bottom-right cell. Then, move after
move until the game-over window opens: read the board, choose a line bubble (any special bubble
not yet seen to stay unmarked alone), else the largest group of two or more, else a bubble
beside a special one (a multiplier joins any colour); arrows take the ring there; Space must
mark it with the ring on it; Space again must burst it, the score field must change and the
ring must stay on its cell. The game is the one the program deals (random),
so the number of moves varies; it is bounded by MOVES and by TIME seconds.

Exits 77 (the test is skipped) only when no X server can be started here.
"""

import subprocess
import sys
import time
from collections import Counter

import e2e
from e2e import BOARD, CELL, PLAIN_GROUND, SCORE, is_ordinary
from session_x import Failure, Window, log, main, run, wait_for

MOVES = 400
TIME = 240.0
# How long a press on a bubble that may stay unmarked (a multiplier alone) is given to mark it.
PROBE = 3.0
# The ring's bands are two pixels each, black outside, white inside, along the cell's edges;
# cells are compared on what lies inside them, and their ground is read just inside the ring.
RING = 4
BLACK = (0, 0, 0)
WHITE = (0xFF, 0xFF, 0xFF)


def raw_rect(screen, x, y, w, h):
    """The raw bytes of a rectangle of the screenshot, row after row."""
    bpp = screen.bytes_per_pixel
    starts = ((y + j) * screen.stride + bpp * x for j in range(h))
    return b"".join(screen.pixels[at:at + bpp * w] for at in starts)


def inside_of(screen, x0, y0):
    """The raw pixels of a cell's inside, and each pixel's bytes."""
    side, bpp = CELL - 2 * RING, screen.bytes_per_pixel
    raw = raw_rect(screen, x0 + RING, y0 + RING, side, side)
    return raw, [raw[i:i + bpp] for i in range(0, len(raw), bpp)]


def colour_of(screen, chunk):
    value = int.from_bytes(chunk, screen.order)
    return tuple((value & m) >> s for m, s in zip(screen.masks, screen.shifts))


class Board(e2e.Board):
    """Each cell's inside (as `images`), ground and dominant colour; where the ring is; the score
    field. Groups and marks are found as for the pointer's game, on the cells' insides."""

    def __init__(self, screen, win):  # pylint: disable=super-init-not-called
        self.images, self.grounds, self.colours = {}, {}, {}
        self.cursor = []
        for cx in range(1, BOARD + 1):
            for cy in range(1, BOARD + 1):
                x0, y0 = win.x + CELL * cx, win.y + win.menu + CELL * cy
                if [screen.rgb(x0 + d, y0 + d) for d in range(RING)] == [BLACK, BLACK, WHITE, WHITE]:
                    self.cursor.append((cx, cy))
                raw, chunks = inside_of(screen, x0, y0)
                counts = Counter(chunks)
                ground = chunks[0]
                del counts[ground]
                self.images[cx, cy] = raw
                self.grounds[cx, cy] = colour_of(screen, ground)
                self.colours[cx, cy] = colour_of(screen, counts.most_common(1)[0][0]) if counts else None
        x, y, w, h = SCORE
        self.score = raw_rect(screen, win.x + x, win.y + win.menu + y, w, h)

    def specials(self):
        return sorted(c for c in self.images if self.grounds[c] == PLAIN_GROUND and self.colours[c]
                      and not is_ordinary(self.colours[c]))


class Inside:
    """Where the client area starts in a screenshot of the window alone."""

    def __init__(self, menu):
        self.x, self.y, self.menu = 0, 0, menu


def grab(env, wid):
    """A screenshot of the window alone: a fifth of the screen's pixels to fetch and to parse.
    The server refuses it now and then while the window changes size: then it is asked again."""
    for _ in range(50):
        result = subprocess.run(["xwd", "-id", wid, "-silent"], env=env, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=e2e.PATIENCE)
        if result.returncode == 0:
            return e2e.Screen(result.stdout)
        time.sleep(0.1)
    raise Failure(f"xwd cannot take the window: {result.stderr.decode(errors='replace').strip()}")


def read(env, win):
    return Board(grab(env, win.wid), Inside(win.menu))


def seen(env, win, what, condition, patience=e2e.PATIENCE):
    """The first board that meets the condition."""
    def probe():
        board = read(env, win)
        return board if condition(board) else None
    return wait_for(what, probe, patience=patience)


def settled(env, win, what, condition, patience=e2e.PATIENCE):
    """The first board that meets the condition and reads the same once more, so that a repaint
    caught half-way is never taken for the result."""
    def probe():
        board = read(env, win)
        if not condition(board):
            return None
        again = read(env, win)
        return board if again.images == board.images and again.cursor == board.cursor else None
    return wait_for(what, probe, patience=patience)


def neighbours(cell):
    x, y = cell
    return ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1))


def arrows(start, target):
    (x0, y0), (x1, y1) = start, target
    keys = ["Right"] * max(0, x1 - x0) + ["Left"] * max(0, x0 - x1)
    keys += ["Down"] * max(0, y1 - y0) + ["Up"] * max(0, y0 - y1)
    return keys


def step(session):
    env = session.env
    log("1. the program starts; it takes the keyboard focus; F2 starts a 10 x 10 game")
    wid = wait_for("the main window", lambda: session.check_running() and (session.visible("Glomerix") or [None])[0])
    run(env, "xdotool", "windowfocus", "--sync", wid)
    run(env, "xdotool", "key", "F2")
    win = None

    def board_shown():
        nonlocal win
        win = Window(env, wid)
        win.menu = e2e.find_menu_height(grab(env, wid), Inside(None))
        return win.menu
    wait_for("the board after F2", board_shown)
    log(f"   window {wid} at ({win.x}, {win.y}), menu bar {win.menu} px")

    log("2. the first arrow shows the ring on the bottom-right cell, and nothing else changes")
    before = read(env, win)
    run(env, "xdotool", "key", "Up")
    shown = settled(env, win, "the cursor's ring", lambda b: b.cursor)
    if shown.cursor != [(BOARD, BOARD)]:
        raise Failure(f"the ring shows on {shown.cursor}, expected [({BOARD}, {BOARD})]")
    if shown.grounds != before.grounds or shown.selected():
        raise Failure("showing the cursor changed the board")

    log("3. moves chosen from the screen, played with arrows and Space only")
    cursor = (BOARD, BOARD)
    lone = set()  # looks of special bubbles that a press left unmarked: multipliers alone
    tried = set()  # cells beside a special bubble that a press left unmarked, since the last burst
    deadline = time.monotonic() + TIME
    board = shown
    def game_over():
        return session.check_running() and (session.visible("PartieTerminee") or session.visible("HIGH SCORE !"))

    for move in range(1, MOVES + 1):
        if game_over():
            log(f"   the game is over after {move - 1} moves: the game-over window is open")
            return
        if time.monotonic() > deadline:
            raise Failure(f"the game was not over after {move - 1} moves and {TIME:.0f} s")
        every_special = board.specials()
        specials = [c for c in every_special if board.images[c] not in lone]
        groups = board.groups()
        # An ordinary bubble beside a multiplier bubble makes a group with it, whatever its colour.
        beside = [c for c in board.images if c not in tried and board.grounds[c] == PLAIN_GROUND
                  and board.colours[c] and is_ordinary(board.colours[c])
                  and any(n in every_special for n in neighbours(c))]
        nearest = lambda cells: min(cells, key=lambda c: len(arrows(cursor, c)))
        group = None
        if specials:
            target = nearest(specials)
        elif groups:
            group = max(groups, key=len)
            target = nearest(group)
        elif beside:
            target = nearest(beside)
        else:
            wait_for("the game-over window, no move being left on the board", game_over)
            continue
        run(env, "xdotool", "key", "--delay", "15", *arrows(cursor, target), "space")
        cursor = target
        try:
            # Marking paints the whole group at once: once all of it shows, the read is whole.
            marked = seen(env, win, f"move {move}: the cell {target} to be marked",
                          lambda b: target in b.selected() and (not group or group <= b.selected()),
                          patience=e2e.PATIENCE if group else PROBE)
        except Failure:
            if group:
                raise
            if target in every_special:
                lone.add(board.images[target])
            else:
                tried.add(target)
            board = read(env, win)
            continue
        if marked.cursor != [target]:
            raise Failure(f"move {move}: the ring shows on {marked.cursor}, expected [{target}]")
        if group and not group <= marked.selected():
            raise Failure(f"move {move}: marked {sorted(marked.selected())}, expected at least {sorted(group)}")
        run(env, "xdotool", "key", "space")
        log(f"   move {move}: {len(marked.selected())} marked at {target}, burst")
        tried.clear()
        board = settled(env, win, f"move {move}: the marked group to burst",
                        lambda b: not b.selected() and b.images != marked.images)
        fault = None
        if board.cursor != [target]:
            fault = f"after the burst the ring shows on {board.cursor}, expected [{target}]"
        elif board.score == marked.score and len(marked.selected()) >= 2:
            # (A line bubble alone bursts for no points.)
            fault = "the score field did not change"
        if fault:
            # Without a window manager the game-over window opens over the board: that read is
            # not the board's.
            try:
                wait_for("the game-over window", game_over, patience=2)
            except Failure:
                raise Failure(f"move {move}: {fault}")
            log(f"   the game is over after {move} moves: the game-over window is open")
            return
    raise Failure(f"the game was not over after {MOVES} moves")


def play(session, program):
    session.start_program(program)
    step(session)


if __name__ == "__main__":
    sys.exit(main("clavier", __doc__, play))
