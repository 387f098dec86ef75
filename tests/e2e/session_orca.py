"""Orca, the screen reader, started for one test: on the private D-Bus session and accessibility
buses of lecteur_ecran.Buses, with a speech-dispatcher of its own that speaks through espeak-ng
into libao's null driver (no sound server, no sound card, never waits), and what Orca says read
back from its debug file ("SPEECH OUTPUT: '...'" lines).

Raises lecteur_ecran.Skip when Orca or speech-dispatcher is not installed or cannot start.
"""

import os
import re
import shutil
import subprocess
import time

from lecteur_ecran import Skip, stop_group
from session_x import Failure, log

SPEECHD_MODULE = "/usr/lib/speech-dispatcher-modules/sd_espeak-ng"
# Orca is ready once it has set up its keyboard handling and its settings.
READY = re.compile(r"ORCA: Orca is (ready|initialized)|INFO: Orca is ready|ORCA: Launched|Launching Orca")
# One utterance, perhaps over several lines, then the voice Orca used ("{'established': ...}").
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)' ?\{", re.DOTALL)
ORCA_SHIM = """import builtins, runpy, sys
program, debug_file = sys.argv[1], sys.argv[sys.argv.index("--debug-file") + 1]
plain_open = builtins.open
def line_buffered_open(file, mode="r", *args, **kwargs):
    if file == debug_file and "w" in mode and not args and "buffering" not in kwargs:
        kwargs["buffering"] = 1
    return plain_open(file, mode, *args, **kwargs)
builtins.open = line_buffered_open
sys.argv = sys.argv[1:]
runpy.run_path(program, run_name="__main__")
"""
# Orca's own start-up and its reading of the desktop before the program's window is up.
START_PATIENCE = 45.0


def speech_config(folder, socket, language):
    """A speech-dispatcher configuration that needs no sound server: espeak-ng, libao, null driver."""
    os.makedirs(os.path.join(folder, "modules"), exist_ok=True)
    with open(os.path.join(folder, "speechd.conf"), "w") as f:
        f.write(
            'CommunicationMethod "unix_socket"\n'
            f'SocketPath "{socket}"\n'
            'AudioOutputMethod "libao"\n'
            'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
            'DefaultModule espeak-ng\n'
            f'DefaultLanguage "{language}"\n'
            'DefaultRate 100\n'
            'LogLevel 3\n'
            'Timeout 0\n')
    with open(os.path.join(folder, "modules", "espeak-ng.conf"), "w") as f:
        f.write("Debug 0\nEspeakAudioChunkSize 300\nEspeakAudioQueueMaxSize 441000\n")


def orca_interpreter(orca):
    """The Python that Orca's script names in its first line (the one that has pyatspi)."""
    with open(orca, "rb") as f:
        first = f.readline().decode(errors="replace").strip()
    return first[2:].split()[0] if first.startswith("#!") else "/usr/bin/python3"


class Orca:
    """speech-dispatcher and Orca, started on `env` (which must carry the private buses)."""

    def __init__(self, workdir, env, language="en"):
        self.speechd = None
        self.orca = None
        orca = shutil.which("orca")
        speechd = shutil.which("speech-dispatcher")
        if not orca:
            raise Skip("no orca here (Debian package orca)")
        if not speechd or not os.access(SPEECHD_MODULE, os.X_OK):
            raise Skip("no speech-dispatcher with espeak-ng here "
                       "(Debian packages speech-dispatcher, speech-dispatcher-espeak-ng)")
        self.workdir = workdir
        home = env["HOME"]
        # libao reads its default driver from ~/.libao: the null one plays nothing, at once.
        with open(os.path.join(home, ".libao"), "w") as f:
            f.write("default_driver=null\n")
        config = os.path.join(workdir, "speechd")
        socket = os.path.join(workdir, "speechd.sock")
        speech_config(config, socket, language)
        self.env = dict(env, SPEECHD_ADDRESS=f"unix_socket:{socket}")
        self.speechd = subprocess.Popen(
            [speechd, "--run-single", "--config-dir", config, "--communication-method", "unix_socket",
             "--socket-path", socket, "--timeout", "0", "--log-dir", os.path.join(workdir, "speechd-log")],
            env=self.env, cwd=workdir, stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(workdir, "speechd.err"), "w"), start_new_session=True)
        deadline = time.monotonic() + 20
        while not os.path.exists(socket):
            if self.speechd.poll() is not None or time.monotonic() > deadline:
                self.close()
                raise Skip(f"speech-dispatcher did not start: {self._read('speechd.err')}")
            time.sleep(0.1)
        prefs = os.path.join(workdir, "orca-prefs")
        os.makedirs(prefs, exist_ok=True)
        self.debug_file = os.path.join(workdir, "orca-debug.out")
        # Orca writes its debug file through Python's default block buffer and never flushes
        # it: the last lines said may wait there for kilobytes of later output. The same Orca,
        # started through a shim that opens that one file line-buffered.
        shim = os.path.join(workdir, "orca_line_buffered.py")
        with open(shim, "w") as f:
            f.write(ORCA_SHIM)
        self.orca = subprocess.Popen(
            [orca_interpreter(orca), shim, orca, "--replace", "--user-prefs", prefs, "--debug-file", self.debug_file],
            env=self.env, cwd=workdir, stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(workdir, "orca.err"), "w"), start_new_session=True)
        self.seen = 0
        self.heard = []
        deadline = time.monotonic() + START_PATIENCE
        while "SPEECH OUTPUT" not in self._read("orca-debug.out"):
            if self.orca.poll() is not None or time.monotonic() > deadline:
                why = self._read("orca.err")[-2000:]
                self.close()
                raise Skip(f"Orca did not start (status {self.orca.returncode}): {why}")
            time.sleep(0.2)
        log(f"Orca started: {self.lines()[:3]}")

    def _read(self, name):
        try:
            with open(os.path.join(self.workdir, name), errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def lines(self):
        """Every line Orca has spoken so far."""
        return [m.group(1) for m in SPOKEN.finditer(self._read("orca-debug.out"))]

    def new_lines(self):
        """The lines spoken since the last call."""
        spoken = self.lines()
        fresh = spoken[self.seen:]
        self.seen = len(spoken)
        return fresh

    def wait_said(self, what, test, patience=20.0):
        """Waits until a line spoken since the last mark passes `test`; returns it. All new lines
        up to it are consumed, and kept in `heard`."""
        deadline = time.monotonic() + patience
        heard = []
        while True:
            self.check_running()
            heard.extend(self.new_lines())
            for i, line in enumerate(heard):
                if test(line):
                    self.heard = heard[:i + 1]
                    return line
            if time.monotonic() > deadline:
                raise Failure(f"Orca never said {what}; it said: {heard}")
            time.sleep(0.1)

    def settle(self, quiet=0.8, patience=10.0):
        """Waits until Orca has said nothing new for `quiet` seconds; returns what it said."""
        heard = []
        deadline = time.monotonic() + patience
        last = time.monotonic()
        while time.monotonic() - last < quiet and time.monotonic() < deadline:
            fresh = self.new_lines()
            if fresh:
                heard.extend(fresh)
                last = time.monotonic()
            time.sleep(0.1)
        return heard

    def check_running(self):
        if self.orca is not None and self.orca.poll() is not None:
            raise Failure(f"Orca ended with status {self.orca.returncode}: {self._read('orca.err')[-2000:]}")

    def debug_tail(self, n=200):
        return "\n".join(self._read("orca-debug.out").splitlines()[-n:])

    def close(self):
        stop_group(self.orca)
        stop_group(self.speechd)
