#!/usr/bin/env python3
"""A record sent from the game to a score board of our own, through a real browser.

Usage: soumission.py <glomerix built for the local board> <glomerix-scoreboard> <127.0.0.1:port>

Steps: start the score board on the loopback port the game was built for, with a fresh SQLite
file; start Xvfb, openbox and the game with a fresh settings folder (so there is no stored best
and any positive score is a record); in Options switch off Mega Shift and Extra-bubbles and take
2 colours (then every game ends, and the score is the sum of n x (n - 1) over the groups burst);
play to the end with real clicks, always bursting the largest group; type the name in the record
box, type comments holding "<script>" and an HTML entity in the submission window, and click the
submission button. The desktop's default browser for http is a headless chromium that saves the
page it was sent to. The test then checks the address the browser got, the page the board
answered, and the board page as chromium renders it: the entry is there with its name, score and
comments shown as text, and no e-mail address.

Exits 77 (the test is skipped) only when no X server or no chromium can be started here.
"""

import html.parser
import os
import shutil
import signal
import subprocess
import sys
import textwrap
import time
import urllib.error
import urllib.parse
import urllib.request

from e2e import board_when, click, describe, read_board
from session_x import SKIP, Failure, Window, log, main, run, stop, wait_for

NAME = "Ada & Bob"
# The game turns "<", ">" and "/" into spaces; an entity made of allowed characters must come
# back as the very same text, which it does only if the board escapes what it stores.
COMMENTS = "<script>alert(1)</script> &lt;script&gt;"
COMMENTS_SENT = "script alert(1)  script  &lt;script&gt;"
SAMPLE_EMAIL_SENT = "joe@mail example"  # the window's sample address once filtered
COLOURS = 2
MAX_MOVES = 60  # a 10 x 10 board without refills empties in at most 50 bursts

# Controls placed in twips in their window's client area.
OPTIONS_MEGA_SHIFT = (600, 1560, 3735, 255)
OPTIONS_EXTRA = (600, 1920, 3615, 375)
OPTIONS_COLOURS = (1920, 840, 1815, 315)
OPTIONS_OK = (360, 2520, 2535, 495)
SUBMIT_COMMENTS = (1320, 2640, 3015, 525)
SUBMIT_BUTTON = (240, 3480, 4455, 495)

# Headless, no sandbox (the tests may run as root), nothing fetched behind the test's back, and
# shared memory in files (a container's /dev/shm is often too small for it).
CHROMIUM_FLAGS = ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                  "--disable-background-networking", "--disable-component-update", "--disable-sync",
                  "--no-proxy-server", "--disable-dev-shm-usage")


# ---- chromium ----------------------------------------------------------------------------------

def chromium():
    return shutil.which("chromium")


def dump_dom(workdir, url):
    """The DOM chromium renders for the address, or None with what it printed."""
    profile = os.path.join(workdir, f"chromium-{time.monotonic_ns()}")
    try:
        result = subprocess.run([chromium(), *CHROMIUM_FLAGS, f"--user-data-dir={profile}", "--dump-dom", url],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=90,
                                env=dict(os.environ, HOME=workdir))
    except subprocess.TimeoutExpired:
        return None, "chromium did not finish within 90 s"
    finally:
        shutil.rmtree(profile, ignore_errors=True)
    if result.returncode != 0 or "<html" not in result.stdout:
        return None, f"status {result.returncode}: {result.stderr.strip()[-2000:]}"
    return result.stdout, ""


def write_browser(workdir):
    """The desktop's browser for the session: a headless chromium that keeps the address it was
    given and the page it got, registered as the http handler the way a desktop registers one."""
    wrapper = os.path.join(workdir, "navigateur")
    with open(wrapper, "w") as f:
        f.write(textwrap.dedent(f"""\
            #!/bin/sh
            # Saves the address, then the page once complete (renamed, so never read half-written).
            out={workdir}/navigateur
            printf '%s\\n' "$1" >> "$out.adresses"
            profile=$(mktemp -d "$out.profil.XXXXXX")
            {chromium()} {' '.join(CHROMIUM_FLAGS)} --user-data-dir="$profile" --dump-dom "$1" \\
                > "$out.page.tmp" 2>> "$out.log"
            echo "chromium ended with status $?" >> "$out.log"
            rm -rf "$profile"
            mv "$out.page.tmp" "$out.page"
            """))
    os.chmod(wrapper, 0o755)
    return wrapper


def register_browser(env, wrapper):
    """xdg-open on a desktop it does not know asks the MIME defaults first (the system's own list
    may name a browser that cannot start here), then $BROWSER: point both at the wrapper."""
    data_home = os.path.join(env["HOME"], ".local", "share")
    apps = os.path.join(data_home, "applications")
    os.makedirs(apps, exist_ok=True)
    with open(os.path.join(apps, "glomerix-test-browser.desktop"), "w") as f:
        f.write("[Desktop Entry]\nType=Application\nName=Test browser\n"
                f"Exec={wrapper} %u\nMimeType=x-scheme-handler/http;\n")
    with open(os.path.join(env["XDG_CONFIG_HOME"], "mimeapps.list"), "w") as f:
        f.write("[Default Applications]\nx-scheme-handler/http=glomerix-test-browser.desktop\n")
    for key in ("XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID"):
        env.pop(key, None)
    env.update({"XDG_DATA_HOME": data_home, "BROWSER": wrapper})


# ---- the score board ---------------------------------------------------------------------------

def fetch(url):
    opener = urllib.request.build_opener(urllib.request.ProxyHandler({}))
    try:
        with opener.open(url, timeout=5) as answer:
            return answer.status
    except (urllib.error.URLError, OSError):
        return None


class ScoreBoard:
    def __init__(self, workdir, program, host):
        self.log_path = os.path.join(workdir, "scoreboard.log")
        self.root = f"http://{host}"
        self.proc = subprocess.Popen(
            [program, "--listen", host, "--database", "sqlite:" + os.path.join(workdir, "board.sqlite")],
            stdout=subprocess.DEVNULL, stderr=open(self.log_path, "w"), cwd=workdir)

        def up():
            if self.proc.poll() is not None:
                raise Failure(f"the score board ended with status {self.proc.returncode} "
                              f"(is port {host} taken? reconfigure with -DGLOMERIX_E2E_SCOREBOARD_PORT=...):\n"
                              + self.output())
            return fetch(self.root + "/healthz") == 200
        wait_for("the score board to answer /healthz", up, patience=20)

    def output(self):
        with open(self.log_path) as f:
            return f.read().strip()

    def stop(self):
        """SIGTERM; a board that stores entries must then end cleanly."""
        if self.proc.poll() is not None:
            return self.proc.returncode
        self.proc.send_signal(signal.SIGTERM)
        try:
            return self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            return "still running 10 s after SIGTERM"


class Cells(html.parser.HTMLParser):
    """The text of every table row's cells, and the tags met."""

    def __init__(self):
        super().__init__()
        self.rows, self.tags, self.cell = [], set(), None

    def handle_starttag(self, tag, attrs):
        self.tags.add(tag)
        if tag == "tr":
            self.rows.append([])
        elif tag in ("td", "th") and self.rows:
            self.cell = ""

    def handle_endtag(self, tag):
        if tag in ("td", "th") and self.cell is not None:
            self.rows[-1].append(" ".join(self.cell.split()))
            self.cell = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data


# ---- the player --------------------------------------------------------------------------------

class Player:
    def __init__(self, session):
        self.s = session
        self.env = session.env

    def activate(self, wid):
        run(self.env, "xdotool", "windowactivate", "--sync", wid, check=False)
        wait_for(f"window {wid} to have the focus",
                 lambda: run(self.env, "xdotool", "getactivewindow", check=False).strip() == wid, patience=10)

    def click_control(self, win, control):
        self.s.click_at(*win.centre_of(*control))

    def type_into(self, win, control, text):
        self.click_control(win, control)
        self.s.key("ctrl+a")
        run(self.env, "xdotool", "type", "--delay", "20", text)

    def set_options(self, main):
        log("2. Alt+G, O opens Options: Mega Shift and Extra-bubbles off, 2 colours, then \"&Save and restart game\"")
        self.activate(main)
        self.s.key("alt+g")
        time.sleep(0.3)
        self.s.key("o")
        options = Window(self.env, self.s.wait_window("Options"))
        self.activate(options.wid)
        # A check box takes clicks on its box and its text only, not on the rest of its width.
        for box in (OPTIONS_MEGA_SHIFT, OPTIONS_EXTRA):
            left, top, _, height = box
            self.click_control(options, (left, top, 240, height))
        self.type_into(options, OPTIONS_COLOURS, f"{COLOURS} colors")
        self.click_control(options, OPTIONS_OK)
        self.s.wait_gone("Options")

    def play_to_the_end(self, main):
        """Bursts the largest group until the record box shows; returns the score it made."""
        win = None

        def board_or_record():
            nonlocal win
            self.s.check_running()
            if self.s.visible("HIGH SCORE !"):
                return "record"
            win = Window(self.env, main)
            board = read_board(self.env, win)
            if board is None or board.selected():
                return None
            # Read twice, so that a repaint caught half-way is never taken for the board.
            again = read_board(self.env, win)
            return board if again is not None and again.images == board.images else None

        score = 0
        for move in range(1, MAX_MOVES + 1):
            seen = wait_for("the board or the record box", board_or_record)
            if seen == "record":
                return score, move - 1
            groups = seen.groups()
            if not groups:
                raise Failure(f"no group left but no record box; the board:\n{describe(seen)}")
            group = max(groups, key=len)
            target = min(group)
            click(self.env, win, target)
            marked = board_when(self.env, win, "the group to be marked", lambda b: b.selected())
            if marked.selected() != group:
                raise Failure(f"marked {sorted(marked.selected())}, expected {sorted(group)}:\n{describe(marked)}")
            click(self.env, win, target)
            score += len(group) * (len(group) - 1)
            # The next round waits for the group to go (or for the record box).
            wait_for("the group to go", lambda: self.s.visible("HIGH SCORE !") or not (
                (b := read_board(self.env, win)) is not None and b.selected() == group))
        raise Failure(f"the game did not end within {MAX_MOVES} moves")


# ---- the test ----------------------------------------------------------------------------------

def check_address(address, host, score):
    prefix = f"http://{host}/hs/hs.php?act=insert&id="
    if not address.startswith(prefix):
        raise Failure(f"the browser was sent {address!r}, expected an address starting {prefix!r}")
    query = urllib.parse.urlsplit(address).query
    pairs = urllib.parse.parse_qsl(query, keep_blank_values=True, encoding="cp1252")
    keys = [k for k, _ in pairs]
    expected = ["act", "id", "cle", "user", "score", "d", "location", "email", "comments", "param1", "param2"]
    if keys != expected:
        raise Failure(f"the address carries the keys {keys}, expected {expected}")
    values = dict(pairs)
    for key, want in (("user", NAME), ("score", str(score)), ("comments", COMMENTS_SENT),
                      ("email", SAMPLE_EMAIL_SENT)):
        if values[key] != want:
            raise Failure(f"the address carries {key}={values[key]!r}, expected {want!r}: {address}")


def check_exact_address(address):
    """The browser must get the game's address byte for byte, not a rewritten equivalent."""
    date = address.partition("&d=")[2].partition("&")[0]
    if len(date) != 14 or date[2:5] != "%2D" or date[7:10] != "%2D":
        raise Failure(f"the date reached the browser as {date!r}, not with its hyphens as %2D: {address}")


def check_board_page(dom, score):
    page = Cells()
    page.feed(dom)
    if "script" in page.tags:
        raise Failure("the board page holds a script element")
    ours = [row for row in page.rows if NAME in row and str(score) in row]
    if len(ours) != 1:
        raise Failure(f"expected one row with {NAME!r} and {score}, found {len(ours)}; rows: {page.rows}")
    row = ours[0]
    if " ".join(COMMENTS_SENT.split()) not in row:
        raise Failure(f"the comments do not show as the text sent ({COMMENTS_SENT!r}): {row}")
    if any("@" in cell for r in page.rows for cell in r):
        raise Failure(f"an e-mail address shows on the board: {page.rows}")
    return row


def browser_ready(session, test):
    """Whether the desktop's browser can run here; says why not as the skip message."""
    tools = [t for t in ("chromium", "xdg-open", "openbox") if not shutil.which(t)]
    if tools:
        print(f"{test}: SKIPPED: missing {', '.join(tools)} (Debian packages chromium, xdg-utils, openbox)")
        return False
    dom, why = dump_dom(session.workdir, "data:text/html,<p>ready</p>")
    if dom is None:
        print(f"{test}: SKIPPED: chromium cannot start here: {why}")
        return False
    return True


def play(session, programs):
    game, server, host = programs
    if not browser_ready(session, "soumission"):
        return SKIP

    log(f"1. the score board on {host}, the game with an empty settings folder")
    board = ScoreBoard(session.workdir, server, host)
    try:
        register_browser(session.env, write_browser(session.workdir))
        session.start_window_manager()
        session.start_program(game)
        player = Player(session)
        main_wid = session.wait_window("Glomerix")
        player.set_options(main_wid)

        log("3. the game played to its end, bursting the largest group each time")
        score, moves = player.play_to_the_end(main_wid)
        log(f"   {moves} bursts, {score} points")

        log(f"4. the record box: the name {NAME!r}")
        box = session.wait_window("HIGH SCORE !")
        player.activate(box)
        session.key("ctrl+a")
        run(session.env, "xdotool", "type", "--delay", "20", NAME)
        session.key("Return")
        session.wait_gone("HIGH SCORE !")

        log(f"5. the submission window: comments {COMMENTS!r}, then its button")
        session.wait_window("PartieTerminee")
        submit = Window(session.env, session.wait_window("SubmitHS Glomerix"))
        player.activate(submit.wid)
        submit = Window(session.env, submit.wid)
        player.type_into(submit, SUBMIT_COMMENTS, COMMENTS)
        player.click_control(submit, SUBMIT_BUTTON)

        log("6. the browser opens the address; the board answers")
        saved = os.path.join(session.workdir, "navigateur")
        wait_for("the browser's page", lambda: os.path.exists(saved + ".page"), patience=90)
        with open(saved + ".adresses") as f:
            addresses = f.read().split()
        if len(addresses) != 1:
            raise Failure(f"the browser was sent {len(addresses)} addresses: {addresses}")
        log(f"   {addresses[0]}")
        check_address(addresses[0], host, score)
        with open(saved + ".page") as f:
            answer = f.read()
        if "Thank you" not in answer:
            with open(saved + ".log") as f:
                raise Failure(f"the board's answer has no \"Thank you\":\n{answer[-2000:]}\nchromium: {f.read()[-2000:]}")

        log("7. chromium renders the board page")
        dom, why = dump_dom(session.workdir, board.root + "/")
        if dom is None:
            raise Failure(f"chromium could not load the board page: {why}")
        row = check_board_page(dom, score)
        log(f"   the entry: {row}")
        check_exact_address(addresses[0])
    finally:
        status = board.stop()
        log(f"   the score board printed:\n{board.output()}")
    if status != 0:
        raise Failure(f"the score board ended with {status} on SIGTERM")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    programs = (os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), sys.argv[3])
    sys.argv[1:] = [programs[0]]
    sys.exit(main("soumission", __doc__, lambda s, _: play(s, programs),
                  tools=("Xvfb", "xdotool", "xwd", "xwininfo", "wmctrl")))
