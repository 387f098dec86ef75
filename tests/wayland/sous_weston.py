#!/usr/bin/env python3
"""Runs Qt programs as native clients of a private, headless weston compositor.

  sous_weston.py test <test program> [arguments...]
      runs the program under weston and exits with its status;
  sous_weston.py jeu <glomerix> <app id>
      starts the game, waits until its window is on screen under its app id, asks it to stop
      as a session would (SIGTERM) and checks that it quits cleanly.

weston runs with its headless backend, in a fresh XDG_RUNTIME_DIR of its own, and is stopped
afterwards. Where weston cannot start, the run is skipped (exit status 77) with the reason.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
SOCKET = "glomerix-wayland"


def log(*args):
    print("weston:", *args, flush=True)


class Weston:
    """A headless weston in its own runtime folder, for the life of a `with` block."""

    def __enter__(self):
        self.dossier = tempfile.mkdtemp(prefix="glomerix-xdg-")
        os.chmod(self.dossier, 0o700)
        self.journal = os.path.join(self.dossier, "weston.log")
        env = dict(os.environ, XDG_RUNTIME_DIR=self.dossier)
        env.pop("WAYLAND_DISPLAY", None)
        self.processus = None
        weston = shutil.which("weston")
        if weston is None:
            self.raison = "weston is not installed"
            return self
        with open(self.journal, "w") as journal:
            self.processus = subprocess.Popen(
                [weston, "--backend=headless-backend.so", f"--socket={SOCKET}", "--idle-time=0",
                 "--no-config", "--width=1600", "--height=1200"],
                env=env, stdin=subprocess.DEVNULL, stdout=journal, stderr=subprocess.STDOUT)
        socket = os.path.join(self.dossier, SOCKET)
        limite = time.monotonic() + 15
        while time.monotonic() < limite and self.processus.poll() is None and not os.path.exists(socket):
            time.sleep(0.05)
        if not os.path.exists(socket):
            self.raison = f"weston did not open its socket:\n{self.fin_du_journal()}"
            self.arreter()
            return self
        self.raison = None
        return self

    def fin_du_journal(self):
        try:
            with open(self.journal, errors="replace") as f:
                return "".join(f.readlines()[-20:])
        except OSError:
            return "(no log)"

    def environnement(self):
        env = dict(os.environ, XDG_RUNTIME_DIR=self.dossier, WAYLAND_DISPLAY=SOCKET,
                   QT_QPA_PLATFORM="wayland")
        # Qt's Wayland input method needs a seat, which a headless weston has not: without this
        # it dereferences the missing seat on the first key typed into a text field.
        env["QT_IM_MODULE"] = "compose"
        # Nothing may fall back to an X server.
        env.pop("DISPLAY", None)
        return env

    def vivant(self):
        return self.processus is not None and self.processus.poll() is None

    def arreter(self):
        if self.processus is not None and self.processus.poll() is None:
            self.processus.terminate()
            try:
                self.processus.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.processus.kill()
                self.processus.wait()

    def __exit__(self, *exc):
        self.arreter()
        shutil.rmtree(self.dossier, ignore_errors=True)


def lancer_test(programme, arguments):
    with Weston() as weston:
        if weston.raison:
            log(f"SKIPPED, the Wayland run needs a compositor: {weston.raison}")
            return SKIP
        statut = subprocess.run([programme, *arguments], env=weston.environnement()).returncode
        if not weston.vivant():
            log(f"weston died during the run:\n{weston.fin_du_journal()}")
            return 1
        return statut


def lancer_jeu(jeu, app_id):
    """The game on Wayland itself: its window gets the app id and is drawn; SIGTERM quits it
    with status 0, as closing the session would."""
    with Weston() as weston:
        if weston.raison:
            log(f"SKIPPED, the Wayland run needs a compositor: {weston.raison}")
            return SKIP
        env = weston.environnement()
        env["WAYLAND_DEBUG"] = "client"
        sortie = os.path.join(weston.dossier, "jeu.log")
        with open(sortie, "w") as f:
            processus = subprocess.Popen([jeu], env=env, stdin=subprocess.DEVNULL, stdout=f,
                                         stderr=subprocess.STDOUT)
        # The protocol trace shows the toplevel named after the app id, then a buffer attached
        # to a surface and committed: the window is on screen.
        nomme = re.compile(r"xdg_toplevel@\d+\.set_app_id\(\"" + re.escape(app_id) + r"\"\)")
        dessine = re.compile(r"wl_surface@\d+\.attach\(wl_buffer@\d+")
        limite, vu = time.monotonic() + 30, False
        while time.monotonic() < limite and processus.poll() is None:
            with open(sortie, errors="replace") as f:
                trace = f.read()
            if nomme.search(trace) and dessine.search(trace[nomme.search(trace).end():]):
                vu = True
                break
            time.sleep(0.1)
        if not vu:
            processus.kill()
            processus.wait()
            with open(sortie, errors="replace") as f:
                fin = "".join(f.readlines()[-30:])
            log(f"the game showed no window of app id {app_id} (status {processus.returncode}):\n{fin}")
            return 1
        log(f"the game's window {app_id} is on screen, natively on Wayland")
        processus.send_signal(signal.SIGTERM)
        try:
            statut = processus.wait(timeout=15)
        except subprocess.TimeoutExpired:
            processus.kill()
            processus.wait()
            log("the game did not quit on SIGTERM")
            return 1
        if statut != 0:
            log(f"the game quit with status {statut} on SIGTERM")
            return 1
        log("the game quit cleanly")
        return 0


def main(argv):
    if len(argv) >= 2 and argv[0] == "test":
        return lancer_test(argv[1], argv[2:])
    if len(argv) == 3 and argv[0] == "jeu":
        return lancer_jeu(argv[1], argv[2])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
