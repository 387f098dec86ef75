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

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

SKIP = 77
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
# Long enough for a slow sanitizer build, only there to turn a hang into a failure.
PATIENCE = 60.0


class Failure(Exception):
    pass


T0 = time.monotonic()


def log(*args):
    print(f"e2e [{time.monotonic() - T0:5.1f} s]:", *args, flush=True)


# ---- X server and programs -------------------------------------------------------------------

def start_xvfb(workdir):
    """Starts Xvfb on a display number it picks itself; returns (process, ':N') or None."""
    xvfb = shutil.which("Xvfb")
    if not xvfb:
        return None
    read_end, write_end = os.pipe()
    proc = subprocess.Popen(
        [xvfb, "-displayfd", str(write_end), "-screen", "0", "800x600x24", "-nolisten", "tcp",
         "-noreset"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=open(os.path.join(workdir, "xvfb.log"), "w"),
        cwd=workdir)
    os.close(write_end)
    number = b""
    with os.fdopen(read_end, "rb") as pipe:
        while not number.endswith(b"\n"):
            chunk = pipe.read(1)
            if not chunk:
                break
            number += chunk
    if not number.strip():
        proc.kill()
        proc.wait()
        return None
    return proc, ":" + number.decode().strip()


def run(env, *args, check=True):
    result = subprocess.run(list(args), env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True, timeout=PATIENCE)
    if check and result.returncode != 0:
        raise Failure(f"{' '.join(args)} failed ({result.returncode}): {result.stderr.strip()}")
    return result.stdout


def wait_for(what, probe):
    """Polls probe() until it returns something true; fails after PATIENCE seconds."""
    deadline = time.monotonic() + PATIENCE
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"gave up waiting for {what}")
        time.sleep(0.1)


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
    return Screen(subprocess.run(["xwd", "-root", "-silent"], env=env, stdout=subprocess.PIPE,
                                 check=True, timeout=PATIENCE).stdout)


# ---- Reading the board -----------------------------------------------------------------------

class Window:
    def __init__(self, env, wid):
        info = run(env, "xwininfo", "-id", wid)
        values = {}
        for line in info.splitlines():
            if ":" in line:
                key, _, value = line.strip().partition(":")
                values[key.strip()] = value.strip()
        self.x = int(values["Absolute upper-left X"])
        self.y = int(values["Absolute upper-left Y"])
        self.width = int(values["Width"])
        self.height = int(values["Height"])
        self.menu = None  # height of the menu bar, found from the first board seen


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


def play(env, program, workdir):
    app = subprocess.Popen([program], env=env, stdout=open(os.path.join(workdir, "glomerix.out"), "w"),
                           stderr=subprocess.STDOUT, cwd=workdir)
    try:
        step(env, app, workdir)
    finally:
        if app.poll() is None:
            app.kill()
            app.wait()


def find_windows(env):
    out = run(env, "xdotool", "search", "--onlyvisible", "--name", "^Glomerix$", check=False)
    return out.split()


def app_windows(env, app):
    """The visible windows of the program: main window, menus, dialogs."""
    return run(env, "xdotool", "search", "--onlyvisible", "--pid", str(app.pid), check=False).split()


def step(env, app, workdir):
    log("1. the program starts and shows its window")
    wid = wait_for("the main window", lambda: (find_windows(env) or [None])[0] if app.poll() is None
                   else fail_exited(app, workdir))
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
    shown = set(app_windows(env, app))
    run(env, "xdotool", "key", "alt+g")
    menu = wait_for("the Game menu", lambda: set(app_windows(env, app)) - shown)
    run(env, "xdotool", "key", "e")
    question = wait_for("the exit question", lambda: set(app_windows(env, app)) - shown - menu
                        if app.poll() is None else fail_exited(app, workdir))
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


def fail_exited(app, workdir):
    with open(os.path.join(workdir, "glomerix.out")) as out:
        raise Failure(f"the program ended early with status {app.returncode}:\n{out.read()}")


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    program = os.path.abspath(sys.argv[1])
    missing = [t for t in ("Xvfb", "xdotool", "xwd", "xwininfo", "xprop") if not shutil.which(t)]
    if missing:
        print(f"e2e: SKIPPED: missing {', '.join(missing)} (Debian packages xvfb, xdotool, x11-apps, x11-utils)")
        return SKIP
    workdir = tempfile.mkdtemp(prefix="glomerix-e2e.")
    xvfb = None
    started = time.monotonic()
    try:
        server = start_xvfb(workdir)
        if server is None:
            with open(os.path.join(workdir, "xvfb.log")) as err:
                print(f"e2e: SKIPPED: no X server could be started here (Xvfb said: {err.read().strip()})")
            return SKIP
        xvfb, display = server
        log(f"Xvfb on {display}")
        env = {k: v for k, v in os.environ.items() if not k.startswith("QT_")}
        home = os.path.join(workdir, "home")
        runtime = os.path.join(workdir, "runtime")
        for d in (home, runtime, os.path.join(home, ".config")):
            os.makedirs(d, mode=0o700, exist_ok=True)
        env.update({
            "DISPLAY": display,
            "QT_QPA_PLATFORM": "xcb",
            "QT_SCALE_FACTOR": "1",
            "HOME": home,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_RUNTIME_DIR": runtime,
            "ASAN_OPTIONS": "detect_leaks=0",
        })
        env.pop("WAYLAND_DISPLAY", None)
        env.pop("XAUTHORITY", None)
        play(env, program, workdir)
        log(f"passed in {time.monotonic() - started:.1f} s")
        return 0
    except Failure as failure:
        print(f"e2e: FAILED: {failure}", file=sys.stderr)
        out = os.path.join(workdir, "glomerix.out")
        if os.path.exists(out):
            with open(out) as f:
                text = f.read().strip()
            if text:
                print(f"e2e: the program printed:\n{text}", file=sys.stderr)
        return 1
    finally:
        if xvfb is not None:
            xvfb.terminate()
            try:
                xvfb.wait(timeout=10)
            except subprocess.TimeoutExpired:
                xvfb.kill()
        shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
