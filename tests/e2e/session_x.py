"""What the end-to-end tests share: a private Xvfb, a window manager on it, the program started there, and xdotool helpers."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
# Long enough for a slow sanitizer build, only there to turn a hang into a failure.
PATIENCE = 60.0
TWIPS_PER_PIXEL = 15


class Failure(Exception):
    pass


T0 = time.monotonic()
_name = "e2e"


def log(*args):
    print(f"{_name} [{time.monotonic() - T0:5.1f} s]:", *args, flush=True)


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


def wait_for(what, probe, patience=PATIENCE):
    """Polls probe() until it returns something true; fails after `patience` seconds."""
    deadline = time.monotonic() + patience
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"gave up waiting for {what}")
        time.sleep(0.05)


def stop(proc):
    if proc is None or proc.poll() is not None:
        return
    proc.terminate()
    try:
        proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


class Session:
    """A private X server with a clean HOME and settings folder, and the program once started."""

    def __init__(self, workdir, xvfb, display):
        self.workdir, self.xvfb, self.display = workdir, xvfb, display
        self.wm = None
        self.app = None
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
            # The steps read the game's English texts, whatever the language of the machine.
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
        })
        env.pop("LANGUAGE", None)
        env.pop("WAYLAND_DISPLAY", None)
        env.pop("XAUTHORITY", None)
        self.env = env

    def start_window_manager(self):
        """Openbox, so that windows get frames; a missing or failing one is a failure, not a skip."""
        openbox = shutil.which("openbox")
        if not openbox or not shutil.which("wmctrl"):
            raise Failure("openbox and wmctrl are needed (Debian packages openbox, wmctrl; see scripts/deps)")
        # Its own throw-away home, so that no user configuration or autostart gets in.
        home = os.path.join(self.workdir, "wm-home")
        os.makedirs(os.path.join(home, ".config"), exist_ok=True)
        env = dict(self.env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"))
        self.wm = subprocess.Popen([openbox, "--sm-disable"], env=env, cwd=self.workdir,
                                   stdout=subprocess.DEVNULL,
                                   stderr=open(os.path.join(self.workdir, "wm.log"), "w"))

        def ready():
            if self.wm.poll() is not None:
                with open(os.path.join(self.workdir, "wm.log")) as f:
                    raise Failure(f"openbox ended with status {self.wm.returncode}: {f.read().strip()}")
            return "Name:" in run(self.env, "wmctrl", "-m", check=False)
        wait_for("the window manager", ready, patience=20)
        return run(self.env, "wmctrl", "-m").splitlines()[0].partition(":")[2].strip()

    def start_program(self, program):
        self.app = subprocess.Popen([program], env=self.env,
                                    stdout=open(os.path.join(self.workdir, "glomerix.out"), "w"),
                                    stderr=subprocess.STDOUT, cwd=self.workdir)
        return self.app

    def program_output(self):
        out = os.path.join(self.workdir, "glomerix.out")
        if not os.path.exists(out):
            return ""
        with open(out) as f:
            return f.read().strip()

    def check_running(self):
        """Fails with the program's output when it has ended; True otherwise, for wait_for."""
        if self.app is not None and self.app.poll() is not None:
            raise Failure(f"the program ended early with status {self.app.returncode}:\n{self.program_output()}")
        return True

    def close(self):
        if self.app is not None and self.app.poll() is None:
            self.app.kill()
            self.app.wait()
        stop(self.wm)
        stop(self.xvfb)
        shutil.rmtree(self.workdir, ignore_errors=True)

    # ---- windows -----------------------------------------------------------------------------

    def visible(self, title):
        """Visible windows whose title is exactly `title`."""
        return run(self.env, "xdotool", "search", "--onlyvisible", "--name", f"^{title}$", check=False).split()

    def app_windows(self):
        """The visible windows of the program: main window, menus, dialogs."""
        return run(self.env, "xdotool", "search", "--onlyvisible", "--pid", str(self.app.pid), check=False).split()

    def wait_window(self, title):
        return wait_for(f'a window "{title}"', lambda: self.check_running() and self.visible(title))[0]

    def wait_gone(self, title):
        wait_for(f'the window "{title}" to go', lambda: self.check_running() and not self.visible(title))

    def key(self, *keys):
        run(self.env, "xdotool", "key", *keys)

    def click_at(self, x, y):
        # One xdotool call: the server delivers the move before the press and the release.
        run(self.env, "xdotool", "mousemove", str(x), str(y), "click", "1")


class Window:
    """Where a window's client area is on the screen, in pixels."""

    def __init__(self, env, wid):
        info = run(env, "xwininfo", "-id", wid)
        values = {}
        for line in info.splitlines():
            if ":" in line:
                key, _, value = line.strip().partition(":")
                values[key.strip()] = value.strip()
        self.wid = wid
        self.x = int(values["Absolute upper-left X"])
        self.y = int(values["Absolute upper-left Y"])
        self.width = int(values["Width"])
        self.height = int(values["Height"])
        self.menu = None  # height of the menu bar, for the main window once found

    def centre_of(self, left, top, width, height):
        """Screen point at the middle of a control placed in twips in the client area."""
        px = lambda t: int(t / TWIPS_PER_PIXEL + 0.5)
        return self.x + px(left) + px(width) // 2, self.y + px(top) + px(height) // 2


# ---- The test's frame ------------------------------------------------------------------------

def main(name, doc, body, tools=("Xvfb", "xdotool", "xwd", "xwininfo", "xprop")):
    """Runs body(session, program) on a fresh private X server; returns the exit status:
    0 passed, 1 failed, 2 bad usage, 77 skipped (no X server here, or body returned SKIP)."""
    global _name
    _name = name
    if len(sys.argv) != 2:
        print(doc, file=sys.stderr)
        return 2
    program = os.path.abspath(sys.argv[1])
    missing = [t for t in tools if not shutil.which(t)]
    if missing:
        print(f"{name}: SKIPPED: missing {', '.join(missing)} (Debian packages xvfb, xdotool, x11-apps, x11-utils)")
        return SKIP
    workdir = tempfile.mkdtemp(prefix=f"glomerix-{name}.")
    started = time.monotonic()
    session = None
    try:
        server = start_xvfb(workdir)
        if server is None:
            with open(os.path.join(workdir, "xvfb.log")) as err:
                print(f"{name}: SKIPPED: no X server could be started here (Xvfb said: {err.read().strip()})")
            shutil.rmtree(workdir, ignore_errors=True)
            return SKIP
        session = Session(workdir, *server)
        log(f"Xvfb on {session.display}")
        # A body may find, once the X server runs, that something else it needs cannot start.
        if body(session, program) == SKIP:
            return SKIP
        log(f"passed in {time.monotonic() - started:.1f} s")
        return 0
    except Failure as failure:
        print(f"{name}: FAILED: {failure}", file=sys.stderr)
        text = session.program_output() if session else ""
        if text:
            print(f"{name}: the program printed:\n{text}", file=sys.stderr)
        return 1
    finally:
        if session is not None:
            session.close()
