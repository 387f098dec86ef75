#!/usr/bin/env python3
"""Today's game played under a private X server, sent to a score board of our own that plays it
again, and its verified board read in a real browser.

Usage: partie_du_jour.py <glomerix built for the local board> <glomerix-scoreboard> <127.0.0.1:port>

Steps: start the score board on the loopback port the game was built for, with a fresh SQLite
file; start Xvfb, openbox and the game with a fresh settings folder; F2, then Alt+E and the arrow
keys open Extras > "Today's game"; play it to its end with real clicks, choosing each move from
a screenshot (a special bubble, else the largest group, else a bubble beside a special one);
type the name in the record box, close the game-over windows; copy the score field as the game
shows it (click, Ctrl+A, Ctrl+C) and paste it in the comments of Extras > "Send this game to the
score board", then press its button with the keyboard. The desktop's default browser for http is
a headless chromium that saves the address and the page. The test then reads, in chromium, the
answer and the verified boards (the default options' and today's): they list the game with the
score the game showed. Last, the same address with its first event made an undo, with another
number, or with other options is refused with a 400 page naming the fault, and the boards, as
JSON, still hold the one game.

Exits 77 (the test is skipped) only when no X server or no chromium can be started here.
"""

import json
import os
import re
import sys
import time
import urllib.error
import urllib.parse
import urllib.request

import clavier
import e2e
from e2e import PLAIN_GROUND, SCORE, click, is_ordinary
from session_x import SKIP, Failure, Window, log, main, run, wait_for
from soumission import Cells, Player, ScoreBoard, browser_ready, dump_dom, register_browser, write_browser

NAME = "Ada & Bob"
MOVES = 400  # bursts and probes; a 10 x 10 game with refills ends well before
TIME = 240.0  # seconds of play at most
PROBE = 3.0  # how long a click on a bubble that may stay unmarked is given to mark it
SEND_TITLE = "Send this game to the score board"
# Extras, as the keyboard walks it from its first entry: "Colour-blind marks", "Hint", then the
# numbered games' entries after a separator.
DOWN_TO_TODAY = 3
DOWN_TO_SEND = 6
ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"


# ---- the events as the address carries them ----------------------------------------------------

def symbol_bits(side):
    return max(6, (side * side + 1).bit_length())


def decode_events(text, side):
    """[("play", cell) | ("undo", None) | ("mark", cell)], from the address's packed symbols."""
    bits = "".join(format(ALPHABET.index(c), "06b") for c in text)
    b = symbol_bits(side)
    symbols = [int(bits[i:i + b], 2) for i in range(0, len(bits) - b + 1, b)]
    events, i = [], 0
    while i < len(symbols):
        s = symbols[i]
        if s == side * side:
            events.append(("undo", None))
        elif s == side * side + 1:
            i += 1
            events.append(("mark", symbols[i]))
        else:
            events.append(("play", s))
        i += 1
    return events


def encode_events(events, side):
    symbols = []
    for kind, cell in events:
        symbols += {"undo": [side * side], "mark": [side * side + 1, cell], "play": [cell]}[kind]
    bits = "".join(format(s, f"0{symbol_bits(side)}b") for s in symbols)
    bits += "0" * (-len(bits) % 6)
    return "".join(ALPHABET[int(bits[i:i + 6], 2)] for i in range(0, len(bits), 6))


def replace_parameter(address, key, value):
    """The address with one parameter's value replaced, everything else byte for byte."""
    edited, count = re.subn(rf"([?&]{re.escape(key)}=)[^&]*", lambda m: m.group(1) + value, address)
    if count != 1:
        raise Failure(f"the address has {count} parameters {key!r}: {address}")
    return edited


def parameter(address, key):
    return dict(urllib.parse.parse_qsl(urllib.parse.urlsplit(address).query, keep_blank_values=True))[key]


def request(url):
    """(status, body) of a GET made directly, without any proxy."""
    opener = urllib.request.build_opener(urllib.request.ProxyHandler({}))
    try:
        with opener.open(url, timeout=10) as answer:
            return answer.status, answer.read().decode("utf-8", "replace")
    except urllib.error.HTTPError as refused:
        return refused.code, refused.read().decode("utf-8", "replace")


# ---- the player --------------------------------------------------------------------------------

def open_extras_entry(session, main_wid, downs, what):
    log(f"   Alt+E, Down x {downs}, Return: {what}")
    Player(session).activate(main_wid)
    session.key("alt+e")
    time.sleep(0.3)
    run(session.env, "xdotool", "key", "--delay", "60", *(["Down"] * downs), "Return")


def game_over(session):
    return session.check_running() and bool(session.visible("HIGH SCORE !") or session.visible("PartieTerminee"))


def choose(board, lone, tried):
    """The cell to click and the group it should mark (None for a special bubble or a probe)."""
    every_special = board.specials()
    specials = [c for c in every_special if board.images[c] not in lone]
    if specials:
        return specials[0], None
    groups = board.groups()
    if groups:
        group = max(groups, key=len)
        return min(group), group
    # An ordinary bubble beside a multiplier bubble makes a group with it, whatever its colour.
    beside = [c for c in sorted(board.images) if c not in tried and board.grounds[c] == PLAIN_GROUND
              and board.colours[c] and is_ordinary(board.colours[c])
              and any(n in every_special for n in clavier.neighbours(c))]
    return (beside[0], None) if beside else (None, None)


def play_to_the_end(session, win):
    """Clicks moves chosen from the screen until the game is over; returns the bursts made."""
    env = session.env
    lone, tried = set(), set()  # specials a click left unmarked; cells beside them likewise
    deadline = time.monotonic() + TIME
    board = clavier.settled(env, win, "today's board", lambda b: not b.selected())
    bursts = 0
    for move in range(1, MOVES + 1):
        if game_over(session):
            return bursts
        if time.monotonic() > deadline:
            raise Failure(f"the game was not over after {bursts} bursts and {TIME:.0f} s")
        target, group = choose(board, lone, tried)
        if target is None:
            wait_for("the game-over windows, no move being left on the board", lambda: game_over(session))
            continue
        click(env, win, target)
        try:
            marked = clavier.seen(env, win, f"move {move}: the cell {target} to be marked",
                                  lambda b: target in b.selected() and (not group or group <= b.selected()),
                                  patience=e2e.PATIENCE if group else PROBE)
        except Failure:
            if group:
                raise
            (lone.add(board.images[target]) if target in board.specials() else tried.add(target))
            board = clavier.read(env, win)
            continue
        click(env, win, target)
        bursts += 1
        tried.clear()

        def burst():
            if game_over(session):
                return "over"
            b = clavier.read(env, win)
            if b.selected() or b.images == marked.images:
                return None
            again = clavier.read(env, win)
            return b if again.images == b.images else None
        seen = wait_for(f"move {move}: the marked group to burst", burst)
        if seen == "over":
            return bursts
        board = seen
    raise Failure(f"the game was not over after {MOVES} moves")


def close_game_over_windows(session):
    log(f"4. the record box: the name {NAME!r}; the game-over windows closed by their frame")
    box = session.wait_window("HIGH SCORE !")
    Player(session).activate(box)
    session.key("ctrl+a")
    run(session.env, "xdotool", "type", "--delay", "20", NAME)
    session.key("Return")
    session.wait_gone("HIGH SCORE !")
    for title in ("SubmitHS Glomerix", "PartieTerminee"):
        wid = session.wait_window(title)
        run(session.env, "wmctrl", "-i", "-c", hex(int(wid)))
        session.wait_gone(title)


def copy_score(session, win):
    """The score field, copied as a player copies it: click it, select all, copy."""
    x, y, w, h = SCORE
    Player(session).activate(win.wid)
    session.click_at(win.x + x + w // 2, win.y + win.menu + y + h // 2)
    time.sleep(0.2)
    session.key("ctrl+a")
    session.key("ctrl+c")


def send(session, main_wid):
    open_extras_entry(session, main_wid, DOWN_TO_SEND, f'"{SEND_TITLE}"')
    wid = session.wait_window(SEND_TITLE)
    Player(session).activate(wid)
    # The name field has the focus first, then Tab reaches the comments, then the button.
    session.key("ctrl+a")
    run(session.env, "xdotool", "type", "--delay", "20", NAME)
    session.key("Tab")
    session.key("ctrl+a")
    session.key("ctrl+v")
    time.sleep(0.2)
    session.key("Tab")
    session.key("space")


# ---- the checks --------------------------------------------------------------------------------

def shown_score(address):
    """The score the game showed, pasted from its score field into the comments."""
    comments = parameter(address, "comments")
    found = re.fullmatch(r"\s*Score\s*:?\s*([0-9]+)\s*", comments)
    if not found:
        raise Failure(f"the comments pasted from the score field read {comments!r}")
    return found.group(1)


def check_board(session, url, score):
    dom, why = dump_dom(session.workdir, url)
    if dom is None:
        raise Failure(f"chromium could not load {url}: {why}")
    page = Cells()
    page.feed(dom)
    ours = [row for row in page.rows if NAME in row and score in row]
    if len(ours) != 1:
        raise Failure(f"{url}: expected one row with {NAME!r} and {score}, found {len(ours)}; rows: {page.rows}")
    if "script" in page.tags:
        raise Failure(f"{url} holds a script element")
    return ours[0]


def check_refusals(board, address, score):
    path = address[address.index("/verified/submit"):]
    side = int(parameter(address, "size"))
    code = parameter(address, "events")
    events = decode_events(code, side)
    if encode_events(events, side) != code:
        raise Failure(f"the events {code!r} do not read back as the game wrote them")
    log(f"   {len(events)} events in {len(code)} characters")
    undo_first = encode_events([("undo", None)] + events[1:], side)
    number = parameter(address, "number")
    colours = parameter(address, "colours")
    cases = (
        ("the first event made an undo", replace_parameter(path, "events", undo_first),
         "event 1 (undo) cannot be played: nothing to undo"),
        ("another number", replace_parameter(path, "number", number + "1"), "Game refused"),
        ("other colours", replace_parameter(path, "colours", str(int(colours) - 1)),
         "Game refused"),
        ("Mega Shift switched", replace_parameter(path, "mega-shift", "1" if parameter(address, "mega-shift") == "0" else "0"),
         "Game refused"),
    )
    for what, edited, expected in cases:
        status, page = request(board.root + edited)
        reason = re.search(r'<code id="field">(.*?)</code>: <span id="reason">(.*?)</span>', page)
        log(f"   {what}: {status}, {reason.groups() if reason else page[:300]}")
        if status != 400 or "Game refused" not in page or expected not in page:
            raise Failure(f"{what}: expected a 400 page saying {expected!r}, got {status}:\n{page[-1500:]}")
    for api in ("/api/verified", "/api/verified/today"):
        status, text = request(board.root + api)
        games = json.loads(text)["games"] if status == 200 else None
        if games is None or [(g["name"], str(g["score"])) for g in games] != [(NAME, score)]:
            raise Failure(f"{api} answered {status}, expected the one game: {text[:1500]}")


def play(session, programs):
    game, server, host = programs
    if not browser_ready(session, "partie_du_jour"):
        return SKIP

    log(f"1. the score board on {host}, the game with an empty settings folder")
    board = ScoreBoard(session.workdir, server, host)
    try:
        register_browser(session.env, write_browser(session.workdir))
        session.start_window_manager()
        session.start_program(game)
        main_wid = session.wait_window("Glomerix")
        Player(session).activate(main_wid)
        session.key("F2")
        win = Window(session.env, main_wid)
        wait_for("the board after F2",
                 lambda: (setattr(win, "menu", e2e.find_menu_height(clavier.grab(session.env, main_wid),
                                                                    clavier.Inside(None))) or win.menu))
        first = clavier.settled(session.env, win, "the board after F2", lambda b: not b.selected())

        log("2. Extras > \"Today's game\" deals another board")
        open_extras_entry(session, main_wid, DOWN_TO_TODAY, "\"Today's game\"")
        clavier.settled(session.env, win, "today's board", lambda b: b.images != first.images)

        log("3. today's game played to its end with clicks")
        started = time.monotonic()
        bursts = play_to_the_end(session, win)
        log(f"   over after {bursts} bursts, {time.monotonic() - started:.0f} s")
        close_game_over_windows(session)

        log("5. the score field copied, pasted in the comments of the verified submission, sent")
        copy_score(session, win)
        send(session, main_wid)

        saved = os.path.join(session.workdir, "navigateur")
        wait_for("the browser's page", lambda: os.path.exists(saved + ".page"), patience=90)
        with open(saved + ".adresses") as f:
            addresses = f.read().split()
        if len(addresses) != 1 or "/verified/submit?" not in addresses[0]:
            raise Failure(f"the browser was sent {addresses}, expected one verified submission")
        address = addresses[0]
        log(f"   {address}")
        score = shown_score(address)
        if "score=" in address:
            raise Failure(f"a score travels in the address: {address}")
        with open(saved + ".page") as f:
            answer = f.read()
        if f'<strong id="score">{score}</strong>' not in answer:
            raise Failure(f"the board's answer does not give the score shown ({score}):\n{answer[-2000:]}")

        log(f"6. chromium renders the verified boards: the game is listed with {score}")
        for page in ("/verified", "/verified/today"):
            log(f"   {page}: {check_board(session, board.root + page, score)}")

        log("7. the same address edited: refused, and nothing more is stored")
        check_refusals(board, address, score)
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
    sys.exit(main("partie_du_jour", __doc__, lambda s, _: play(s, programs),
                  tools=("Xvfb", "xdotool", "xwd", "xwininfo", "wmctrl")))
