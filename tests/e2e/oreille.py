#!/usr/bin/env python3
"""Plays a whole Glomerix game by ear: keys only, with Orca listening, and checks what Orca says.

Usage: oreille.py <glomerix executable> [en|fr]

Starts Xvfb and openbox, a private D-Bus session with its accessibility bus, speech-dispatcher
(espeak-ng into libao's null driver) and Orca with a debug file, then the game in English or in
French with a fresh settings folder. With keys alone: F1 opens the help, which Orca must read with
its text, and Escape must close it; Alt+E opens the Extras menu, whose colour-blind marks must be
said as a check box not checked; Alt+G, O opens the options, where a 5 x 5 board with 2 colours,
no Mega Shift and no special bubbles is typed and Return applies it (a short game); F2 must say
the new game and the cursor's cell; an arrow must say the new cell alone (not its row); Space must
say the group with its points; H the hinted group, with the cursor on one of its cells; Space the
points won and the new score; F8 that the burst was undone and the score; then H and Space to the
end, which must say "Game over" with the score, then the record box's question. A name is typed,
Return; the game-over window must be read with its "Game Over !!", and Escape closes it and the
submission window.

Exits 77 (skipped) only where no X server, D-Bus, AT-SPI bus, speech-dispatcher or Orca can start.
Bounded: each wait for a spoken line is 25 s at most, and the game 40 moves.
"""

import os
import re
import shutil
import sys
import time

from lecteur_ecran import Buses, Skip
from session_orca import Orca
from session_x import SKIP, Failure, log, main, run, wait_for

MOVES = 40
SAY = 25.0

# What Orca must say, per language: the game's own texts and those of its spoken news.
TEXTS = {
    "en": {
        "env": {"LANG": "C.UTF-8", "LC_ALL": "C.UTF-8", "LANGUAGE": ""},
        "help": r"Help dialog The goal of this game is to group bubbles together",
        "unchecked": r"^Colour-blind marks check box not checked",
        "new": r"notification New game, 5 by 5\. Column 5, row 5: \w+",
        "cell": r"^Column (\d), row (\d): [\w ,]+\.?$",
        "group": r"notification (?:(\d+) \w[\w ]* bubbles, (\d+) points|1 \w[\w ]* bubble alone, (0) points)",
        "hint": r"notification Hint: (\d+) \w[\w ]* bubbles, (\d+) points",
        "marked": r", marked",
        "burst": r"notification (\d+) points won, score (\d+)",
        "undo": r"notification Last burst undone, score (\d+)",
        "over": r"notification \d+ points won, score (\d+)\. Game over, score (\d+)",
        "prompt": r"You've achivied a high score !!!.*Please enter your name :",
        "gameover": r"Game Over !!",
        "game_menu": "g", "help_title": "Help", "over_title": "PartieTerminee", "submit_title": "SubmitHS Glomerix",
        "prompt_title": "HIGH SCORE !",
    },
    "fr": {
        "env": {"LANG": "fr_FR.UTF-8", "LC_ALL": "fr_FR.UTF-8", "LANGUAGE": "fr"},
        "help": r"Aide (?:dialog|boîte de dialogue) \S",
        "unchecked": r"^Repères pour daltoniens case à cocher non cochée?",
        "new": r"notification Nouvelle partie, 5 sur 5\. Colonne 5, ligne 5 : \w+",
        "cell": r"^Colonne (\d), ligne (\d) : [\w ,]+\.?$",
        "group": r"notification (?:Groupe de (\d+) bulles, [\w ]+, (\d+) points|Bulle seule, [\w ]+, (0) points)",
        "hint": r"notification Indice : Groupe de (\d+) bulles, [\w ]+, (\d+) points",
        "marked": r", marquée",
        "burst": r"notification (\d+) points gagnés, score (\d+)",
        "undo": r"notification Dernier éclatement annulé, score (\d+)",
        "over": r"notification \d+ points gagnés, score (\d+)\. Partie terminée, score (\d+)",
        "prompt": r"Entrez votre nom :",
        "gameover": r"Fin de partie !!",
        "game_menu": "j", "help_title": "Aide", "over_title": "Partie terminée", "submit_title": "Envoi du record Glomerix",
        "prompt_title": "RECORD !",
    },
}


def flat(line):
    """An utterance on one line: the debug file indents the continuation lines of long ones."""
    return re.sub(r"\s+", " ", line).strip()


class Ear:
    def __init__(self, orca, texts):
        self.orca, self.t = orca, texts

    def wait(self, key, what=None):
        pattern = re.compile(self.t[key], re.DOTALL)
        line = self.orca.wait_said(what or key, lambda l: pattern.search(flat(l)), patience=SAY)
        return pattern.search(flat(line))

    def heard_after(self, action, until, quiet=1.0):
        """Runs `action` and returns everything Orca says up to a line that matches `until`, and
        then until it has been quiet a while."""
        self.orca.new_lines()
        action()
        pattern = re.compile(until)
        self.orca.wait_said(until, lambda l: pattern.search(flat(l)), patience=SAY)
        heard = self.orca.heard + self.orca.settle(quiet=quiet, patience=SAY)
        return [flat(l) for l in heard]


def chord(session, modifier, key):
    """A key with a modifier, slowly: Qt checks each key with the accessibility bus before it
    acts on it, and a quick xdotool chord reaches it without its modifier while Orca listens."""
    run(session.env, "xdotool", "keydown", modifier)
    time.sleep(0.3)
    run(session.env, "xdotool", "key", key)
    time.sleep(0.3)
    run(session.env, "xdotool", "keyup", modifier)


def check_points(n, points, what):
    if int(points) != int(n) * (int(n) - 1):
        raise Failure(f"{what}: {n} bubbles said to be worth {points} points")


def play(session, program, language):
    t = TEXTS[language]
    buses = Buses(session)
    orca = None
    try:
        session.env.update({
            "DBUS_SESSION_BUS_ADDRESS": buses.env["DBUS_SESSION_BUS_ADDRESS"],
            "QT_ACCESSIBILITY": "1", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        })
        session.start_window_manager()
        # The game under the language's locale; Orca and speech-dispatcher under C.UTF-8 (a
        # locale that may not be generated stops them), Orca's own words in the language through
        # LANGUAGE, which its message catalogues follow.
        orca = Orca(session.workdir, dict(session.env, LANGUAGE=t["env"]["LANGUAGE"]), language)
        session.env.update(t["env"])
        ear = Ear(orca, t)
        session.start_program(program)
        main_window = session.wait_window("Glomerix")
        run(session.env, "xdotool", "windowactivate", "--sync", main_window, check=False)
        orca.settle(quiet=1.5, patience=SAY)

        # Item 2: a window is read with its text when it opens; Escape closes it.
        session.key("F1")
        ear.wait("help", "the help window with its text")
        session.wait_window(t["help_title"])
        session.key("Escape")
        session.wait_gone(t["help_title"])
        log("the help was read with its text and Escape closed it")

        # A checkable entry says that it can be checked and that it is not.
        chord(session, "alt", "e")  # "&Extras" in both languages
        m = ear.wait("unchecked", "the colour-blind marks entry and its state")
        log(f"the Extras menu said {m.group(0)!r}")
        session.key("Escape")
        time.sleep(0.3)
        session.key("Escape")
        orca.settle(quiet=1.0, patience=SAY)

        # A short game: 5 x 5, 2 colours, no Mega Shift, no special bubbles, typed in the options.
        chord(session, "alt", t["game_menu"])
        time.sleep(0.5)
        session.key("o")
        options = session.wait_window("Options")
        run(session.env, "xdotool", "windowactivate", "--sync", options, check=False)
        chord(session, "ctrl", "a")
        run(session.env, "xdotool", "type", "--delay", "80", "5x5")
        session.key("Tab")
        chord(session, "ctrl", "a")
        run(session.env, "xdotool", "type", "--delay", "80", "2")
        session.key("Tab", "space", "Tab", "space", "Return")
        session.wait_gone("Options")
        # The options window's going floods Orca, which may then drop the news: a new game of
        # the same options, from the board, is said alone.
        orca.settle(quiet=2.0, patience=SAY)
        session.key("F2")
        m = ear.wait("new", "the new game and the cursor's cell")
        log(f"F2 said {m.group(0)!r}")

        # An arrow says the new cell alone.
        heard = ear.heard_after(lambda: session.key("Up"), t["cell"])
        cells = [re.match(t["cell"], l) for l in heard]
        cells = [m.groups() for m in cells if m]
        if cells != [("5", "4")]:
            raise Failure(f"Up from (5, 5) said {heard}, not the cell (5, 4) alone")
        log(f"Up said {heard}")

        # Space marks: the group with its points.
        session.key("space")
        m = ear.wait("group", "the marked group")
        if m.group(1):
            check_points(m.group(1), m.group(2), "the marked group")
        log(f"Space said {m.group(0)!r}")

        # H: the hinted group, and the cursor on it.
        heard = ear.heard_after(lambda: session.key("h"), t["hint"])
        hint = [re.search(t["hint"], l) for l in heard]
        hint = [h for h in hint if h]
        if not hint:
            raise Failure(f"H said {heard}")
        check_points(hint[0].group(1), hint[0].group(2), "the hint")
        # The cursor moves onto the group (its cell is said, marked) unless it stood there
        # already; the Space below bursts the hinted points only if it is on the group.
        if any(re.match(t["cell"], l) and not re.search(t["marked"], l) for l in heard):
            raise Failure(f"after H the cursor is on a cell outside the group: {heard}")
        log(f"H said {heard}")

        # Space bursts: the points won and the new score.
        session.key("space")
        m = ear.wait("burst", "the points won and the score")
        if (m.group(1), m.group(2)) != (hint[0].group(2), hint[0].group(2)):
            raise Failure(f"the burst said {m.group(0)!r} after a hint of {hint[0].group(2)} points")
        log(f"Space said {m.group(0)!r}")

        # F8: the burst undone, the score back to 0.
        session.key("F8")
        m = ear.wait("undo", "the undo")
        if m.group(1) != "0":
            raise Failure(f"the undo said {m.group(0)!r}")
        log(f"F8 said {m.group(0)!r}")

        # H and Space to the end of the game.
        score, over = 0, None
        deadline = time.monotonic() + MOVES * 8
        for move in range(MOVES):
            orca.new_lines()
            session.key("h")
            time.sleep(0.6)
            session.key("space")
            pattern_burst, pattern_over = re.compile(t["burst"]), re.compile(t["over"])
            line = orca.wait_said("a burst", lambda l: pattern_burst.search(flat(l)) or pattern_over.search(flat(l)),
                                  patience=SAY)
            over = pattern_over.search(flat(line))
            if over:
                break
            score = int(pattern_burst.search(flat(line)).group(2))
            if time.monotonic() > deadline:
                raise Failure("the game did not end in time")
        if not over or over.group(1) != over.group(2):
            raise Failure(f"the game did not end with \"Game over\" and its score within {MOVES} moves")
        log(f"the end said {over.group(0)!r} (score {over.group(2)}, {score} before the last burst)")

        # The record box asks its question; a name, Return; then the game-over window is read.
        prompt = orca.wait_said("the record box's question",
                                lambda l: re.search(t["prompt"], flat(l)), patience=SAY)
        log(f"the record box was read: {flat(prompt)!r}")
        session.wait_window(t["prompt_title"])
        run(session.env, "xdotool", "type", "--delay", "50", "Ann")
        session.key("Return")
        over_said = orca.wait_said("the game-over window's text",
                                   lambda l: re.search(t["gameover"], flat(l)), patience=SAY)
        log(f"the game-over window was read: {flat(over_said)!r}")
        # The game-over window opened last and has the keyboard; found by its name as the X
        # server gives it (xdotool's search does not match accented titles).
        over = wait_for("the game-over window", lambda: session.check_running() and run(
            session.env, "xdotool", "getactivewindow", check=False).strip())
        name = run(session.env, "xdotool", "getwindowname", over, check=False).strip()
        if name != t["over_title"]:
            raise Failure(f"the window with the keyboard after the record is {name!r}")
        session.key("Escape")
        wait_for("Escape to close the game-over window",
                 lambda: session.check_running() and over not in session.app_windows())
        submit = session.wait_window(t["submit_title"])
        run(session.env, "xdotool", "windowactivate", "--sync", submit, check=False)
        session.key("Escape")
        session.wait_gone(t["submit_title"])
        log("Escape closed the game-over and submission windows")
    except Failure:
        if orca is not None:
            print(f"oreille: Orca said: {[flat(l) for l in orca.lines()]}", file=sys.stderr)
            keep = os.environ.get("GLOMERIX_ORCA_DEBUG_COPY")
            if keep:
                shutil.copy(orca.debug_file, keep)
        raise
    finally:
        if orca is not None:
            orca.close()
        buses.close()


if __name__ == "__main__":
    language = sys.argv.pop(2) if len(sys.argv) == 3 else "en"
    try:
        sys.exit(main(f"oreille_{language}", __doc__, lambda s, p: play(s, p, language),
                      tools=("Xvfb", "xdotool", "xwininfo", "openbox", "wmctrl", "dbus-send")))
    except Skip as why:
        print(f"oreille: SKIPPED: {why}")
        sys.exit(SKIP)
