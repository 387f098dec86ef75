#!/usr/bin/env python3
"""Reads the Glomerix board the way a screen reader does: through AT-SPI, on a private D-Bus
session with its own accessibility bus, under a private X server with a window manager.

Usage: lecteur_ecran.py <glomerix executable>

Starts a session bus (dbus-daemon) and the accessibility bus (at-spi-bus-launcher, which starts
at-spi2-registryd), runs the game with Qt's accessibility bridge on, and, as an AT-SPI client
(pyatspi): finds the application "Glomerix", its score fields by name, and its board table; after
F2 (a new 10 x 10 game) checks that the table has 10 rows and 10 columns and that every one of its
100 cells is named "Column c, row r: <contents>" for its own column and row, with a known colour or
special bubble; then clicks, at the place AT-SPI gives for it, a bubble with a same-coloured
neighbour and checks that it reads ", marked"; then "presses" that cell through AT-SPI, which
destroys the group, and reads the score field.

Exits 77 (skipped) when no X server, no D-Bus daemon, no AT-SPI bus or no pyatspi is to be had
here (Debian packages xvfb, dbus-daemon, at-spi2-core, python3-pyatspi, gir1.2-atspi-2.0).
"""

import json
import os
import re
import shutil
import signal
import subprocess
import sys
import time

from session_x import SKIP, Failure, log, main, run, wait_for

LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
# Each AT-SPI question is a D-Bus round trip; this bounds one client run, not the whole test.
CLIENT_PATIENCE = 60.0
CONTENTS = ("empty|blue|yellow|magenta|dark red|green|orange|teal|cyan|diagonals bubble|star bubble|"
            "cross bubble|column bubble|row bubble|times 2|times 3|times 5")
CELL_NAME = re.compile(rf"^Column (\d+), row (\d+): ({CONTENTS})(, marked)?$")
ORDINARY = {"blue", "yellow", "magenta", "dark red", "green", "orange", "teal", "cyan"}


class Skip(Exception):
    pass


# ---- the AT-SPI client, run as a child process on the private buses ---------------------------

def client(phase):
    """Answers one question about the running game as JSON on standard output."""
    import pyatspi  # here, so that the outer test can skip cleanly without it

    deadline = time.monotonic() + CLIENT_PATIENCE

    def application():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "Glomerix":
                return app
        return None

    def find(node, test, depth=0):
        if node is None or depth > 12:
            return None
        if test(node):
            return node
        for i in range(node.childCount):
            found = find(node.getChildAtIndex(i), test, depth + 1)
            if found is not None:
                return found
        return None

    def board_and_fields():
        app = application()
        if app is None:
            return None
        # The board offers the table interface under a grouping's role (see AccessiblePlateau).
        board = find(app, lambda n: n.name == "Board" and "Table" in pyatspi.listInterfaces(n))
        fields = [name for name in ("Preview", "Score")
                  if find(app, lambda n, name=name: n.name == name and n.getRole() == pyatspi.ROLE_TEXT)]
        return board, fields

    found = None
    while found is None or found[0] is None:
        found = board_and_fields()
        if time.monotonic() > deadline:
            print(json.dumps({"error": "no application \"Glomerix\" with a board \"Board\" offering a table on the AT-SPI bus"}))
            return
        if found is None or found[0] is None:
            time.sleep(0.2)
    board, fields = found
    if phase.startswith("press:"):
        # A screen reader's "press" on the clicked cell: it plays the cell as a second click.
        row, column = map(int, phase[len("press:"):].split(","))
        cell = board.queryTable().getAccessibleAt(row, column)
        action = cell.queryAction()
        names = [action.getName(i).lower() for i in range(action.nActions)]
        if "press" not in names:
            print(json.dumps({"actions": names, "score": "", "cell": cell.name}))
            return
        action.doAction(names.index("press"))
        app = application()
        score = find(app, lambda n: n.name == "Score" and n.getRole() == pyatspi.ROLE_TEXT)
        time.sleep(0.2)
        print(json.dumps({"actions": names, "score": score.queryText().getText(0, -1),
                          "cell": cell.name}))
        return
    wanted = 100 if phase == "game" else 0
    while phase == "game" and board.childCount != wanted and time.monotonic() < deadline:
        time.sleep(0.1)
    table = board.queryTable()
    answer = {"fields": fields, "rows": table.nRows, "columns": table.nColumns, "children": board.childCount}
    if phase == "game":
        answer["cells"] = [board.getChildAtIndex(i).name for i in range(board.childCount)]
        answer["roles"] = sorted({board.getChildAtIndex(i).getRoleName() for i in range(board.childCount)})
        answer["at"] = {f"{r},{c}": table.getAccessibleAt(r, c).name for r, c in ((0, 0), (2, 7), (9, 9))}
        boxes = [board.getChildAtIndex(i).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                 for i in range(board.childCount)]
        answer["extents"] = [[b.x, b.y, b.width, b.height] for b in boxes]
    print(json.dumps(answer))


# ---- the test ----------------------------------------------------------------------------------

def stop_group(proc):
    """Ends a process this test started in a group of its own, with what it started."""
    if proc is None or proc.poll() is not None:
        return
    try:
        os.killpg(proc.pid, signal.SIGTERM)
        proc.wait(timeout=10)
    except (ProcessLookupError, subprocess.TimeoutExpired):
        try:
            os.killpg(proc.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        proc.wait()


class Buses:
    """A private session bus and the accessibility bus on it."""

    def __init__(self, session):
        self.session_bus = None
        self.launcher = None
        dbus_daemon = shutil.which("dbus-daemon")
        if not dbus_daemon:
            raise Skip("no dbus-daemon here (Debian package dbus-daemon)")
        if not os.access(LAUNCHER, os.X_OK):
            raise Skip(f"no {LAUNCHER} here (Debian package at-spi2-core)")
        self.python = client_python()
        if not self.python:
            raise Skip("pyatspi cannot be imported (Debian packages python3-pyatspi, gir1.2-atspi-2.0)")
        self.env = dict(session.env)
        self.session_bus = subprocess.Popen(
            [dbus_daemon, "--session", "--nofork", "--nopidfile", "--print-address=1"],
            env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
            start_new_session=True, cwd=session.workdir)
        address = self.session_bus.stdout.readline().strip()
        if not address:
            raise Skip("the D-Bus session daemon did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        self.env["NO_AT_BRIDGE"] = "0"
        self.launcher = subprocess.Popen(
            [LAUNCHER, "--launch-immediately"], env=self.env, stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(session.workdir, "at-spi.log"), "w"), start_new_session=True,
            cwd=session.workdir)
        deadline = time.monotonic() + 20
        # The bus first, then its registry (started on demand by the bus), so that the game
        # finds both ready when it starts.
        while not (self.a11y_address() and self.registry_answers()):
            if self.launcher.poll() is not None or time.monotonic() > deadline:
                with open(os.path.join(session.workdir, "at-spi.log")) as f:
                    raise Skip(f"the AT-SPI bus or its registry did not start: {f.read().strip()}")
            time.sleep(0.1)

    def a11y_address(self):
        result = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.a11y.Bus.GetAddress"], env=self.env, stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL, text=True, timeout=10)
        found = re.search(r'string "([^"]+)"', result.stdout) if result.returncode == 0 else None
        self.address = found.group(1) if found else None
        return self.address

    def registry_answers(self):
        result = subprocess.run(
            ["dbus-send", f"--bus={self.address}", "--print-reply", "--reply-timeout=5000",
             "--dest=org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root",
             "org.freedesktop.DBus.Peer.Ping"], env=self.env, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL, timeout=10)
        return result.returncode == 0

    def close(self):
        stop_group(self.launcher)
        stop_group(self.session_bus)


def client_python():
    """An interpreter that has pyatspi: this one, or the system's when this one is another."""
    for python in dict.fromkeys((sys.executable, "/usr/bin/python3")):
        try:
            subprocess.run([python, "-c", "import pyatspi"], check=True, timeout=30,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            return python
        except (OSError, subprocess.CalledProcessError, subprocess.TimeoutExpired):
            continue
    return None


def ask(env, phase):
    result = subprocess.run([env["GLOMERIX_AT_CLIENT"], os.path.abspath(__file__), "--client", phase], env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                            timeout=CLIENT_PATIENCE + 30)
    try:
        answer = json.loads(result.stdout.strip().splitlines()[-1])
    except (IndexError, json.JSONDecodeError):
        raise Failure(f"the AT-SPI client gave no answer ({result.returncode}): {result.stderr.strip()}")
    if "error" in answer:
        raise Failure(answer["error"])
    return answer


def check_cells(answer):
    if (answer["rows"], answer["columns"], answer["children"]) != (10, 10, 100):
        raise Failure(f"the board reads {answer['rows']} x {answer['columns']} with {answer['children']} cells")
    if answer["roles"] != ["table cell"]:
        raise Failure(f"board children have the roles {answer['roles']}")
    for i, name in enumerate(answer["cells"]):
        m = CELL_NAME.match(name)
        if not m or (int(m.group(1)), int(m.group(2))) != (i % 10 + 1, i // 10 + 1):
            raise Failure(f"cell {i} is named {name!r}")
    for key, name in answer["at"].items():
        r, c = map(int, key.split(","))
        if name != answer["cells"][r * 10 + c]:
            raise Failure(f"the cell at row {r}, column {c} is {name!r}, child {r * 10 + c} is {answer['cells'][r * 10 + c]!r}")


def play(session, program):
    buses = Buses(session)
    try:
        log("session bus and AT-SPI bus started")
        session.env.update({
            "DBUS_SESSION_BUS_ADDRESS": buses.env["DBUS_SESSION_BUS_ADDRESS"],
            "QT_ACCESSIBILITY": "1",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "LANG": "C", "LC_ALL": "C", "LANGUAGE": "",
        })
        wm = session.start_window_manager()
        log(f"window manager: {wm}")
        session.start_program(program)
        main_window = session.wait_window("Glomerix")
        client_env = dict(session.env, GLOMERIX_AT_CLIENT=buses.python)

        before = ask(client_env, "start")
        log(f"before a game: {before}")
        if sorted(before["fields"]) != ["Preview", "Score"]:
            raise Failure(f"score fields found by name: {before['fields']}")
        if before["children"] != 0:
            raise Failure(f"the board has {before['children']} cells before the first game")

        run(session.env, "xdotool", "windowactivate", "--sync", main_window, check=False)
        session.key("F2")
        answer = ask(client_env, "game")
        check_cells(answer)
        log(f"100 cells read, e.g. {answer['cells'][0]!r}, {answer['cells'][57]!r}")

        # A cell with a same-coloured side neighbour, clicked where AT-SPI says it is.
        index = cell_with_group(answer["cells"])
        x, y, w, h = answer["extents"][index]
        if (w, h) != (32, 32):
            raise Failure(f"a cell is {w} x {h} pixels")
        session.click_at(x + w // 2, y + h // 2)
        name = answer["cells"][index]
        wait_for(f"{name!r} to read marked",
                 lambda: session.check_running() and ask(client_env, "game")["cells"][index] == name + ", marked",
                 patience=30)
        log(f"clicked {name!r}: it reads marked")
        pressed = ask(client_env, f"press:{index // 10},{index % 10}")
        log(f"pressed through AT-SPI: {pressed}")
        if "press" not in pressed["actions"]:
            raise Failure(f"a cell offers the actions {pressed['actions']}")
        if not re.fullmatch(r"Score : [1-9][0-9]*", pressed["score"]):
            raise Failure(f"after pressing the marked cell the score field reads {pressed['score']!r}")
    finally:
        buses.close()


def cell_with_group(cells):
    """The index of the first ordinary bubble with a side neighbour of its colour (two multiplier
    bubbles side by side would make no group)."""
    def contents(i):
        return CELL_NAME.match(cells[i]).group(3)
    for i in range(100):
        r, c = divmod(i, 10)
        neighbours = [n for n, ok in ((i - 10, r > 0), (i + 10, r < 9), (i - 1, c > 0), (i + 1, c < 9)) if ok]
        if contents(i) in ORDINARY and any(contents(n) == contents(i) for n in neighbours):
            return i
    raise Failure("no two side neighbours share a colour on a new board")


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--client":
        client(sys.argv[2])
        sys.exit(0)
    try:
        sys.exit(main("lecteur_ecran", __doc__, play,
                      tools=("Xvfb", "xdotool", "xwininfo", "openbox", "wmctrl", "dbus-send")))
    except Skip as why:
        print(f"lecteur_ecran: SKIPPED: {why}")
        sys.exit(SKIP)
