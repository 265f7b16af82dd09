#!/usr/bin/env python3
# Plays one move of the real game as a screen reader user would: finds the program on the
# accessibility bus, reads the board's places, gives the board the keyboard with Tab, types a
# move and reads the changed places back. Run under tests/a11y/on-xvfb.sh.
import os
import subprocess
import sys
import time

import pyatspi

PROGRAM = sys.argv[1]
DEADLINE = 30


def fail(text):
    print("FAIL: " + text, file=sys.stderr)
    sys.exit(1)


def wait_for(what, check, seconds=DEADLINE):
    end = time.time() + seconds
    while time.time() < end:
        if game.poll() is not None:
            fail("the program ended with status %d while waiting for %s" % (game.returncode, what))
        found = check()
        if found:
            return found
        time.sleep(0.1)
    fail("timed out waiting for " + what)


def find(root, match, depth=0):
    if root is None or depth > 12:
        return None
    try:
        if match(root):
            return root
        for child in root:
            found = find(child, match, depth + 1)
            if found:
                return found
    except Exception:
        return None
    return None


def board_of_program():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None:
            continue
        board = find(app, lambda o: o.getRole() == pyatspi.ROLE_LIST and o.name == "Board")
        if board:
            return board
    return None


def names(board):
    # The client library keeps what it read, and takes changes from events only for a program
    # that listens to them; a reader that polls asks afresh.
    board.clear_cache()
    return [board.getChildAtIndex(i).name for i in range(30)]


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "50", *keys], check=True)


env = dict(os.environ, LANGUAGE="en", LANG="C.UTF-8")
game = subprocess.Popen([PROGRAM], env=env)
# Now and then, on a loaded machine, the program's first connection to a display that has just
# answered another client is refused; it then says so and ends at once. That is tried again,
# twice, so that the test stays about the board.
for attempt in range(2):
    try:
        game.wait(5)
    except subprocess.TimeoutExpired:
        break
    if game.returncode != 1:
        break
    print("the program could not start (attempt %d); starting it again" % (attempt + 1))
    time.sleep(1)
    game = subprocess.Popen([PROGRAM], env=env)
try:
    board = wait_for("the board on the accessibility bus", board_of_program)
    places = names(board)
    print("places at the start:", places[:28])
    expected = {13: "13: 5 white", 24: "24: 2 white", 12: "12: 5 black", 7: "7: empty",
                1: "1: 2 black"}
    for point, name in expected.items():
        if places[point - 1] != name:
            fail("point %d reads %r, not %r" % (point, places[point - 1], name))
    # The bars and trays say whose they are: both bars once read "bar: empty".
    owners = ["your bar: empty", "computer's bar: empty", "your borne off: 0",
              "computer's borne off: 0"]
    if places[24:28] != owners:
        fail("the bars and trays read %r, not %r" % (places[24:28], owners))
    # The strip of buttons is named, and not described by the advert of its tooltip.
    strip = find(board.parent, lambda o: o.name == "Buttons")
    if strip is None:
        fail("no object named Buttons beside the board")
    if "site" in strip.description:
        fail("the strip is described as %r" % strip.description)
    print("strip:", strip.name, "|", strip.description)
    status = board.getChildAtIndex(29)
    print("status role:", status.getRoleName())

    # The human rolls first; the news says so.
    roll = wait_for("the human's roll", lambda: status.name.startswith("Your roll: ") and status.name)
    print("news:", roll)
    dice = board.getChildAtIndex(28).name
    print("dice:", dice)
    first = int(dice.split(": ")[1].split("-")[0])
    # A move the opening position always allows with this die.
    start, target = (6, 5) if first == 1 else (13, 13 - first)

    window = subprocess.run(["xdotool", "search", "--sync", "--name", "Orvik"],
                            capture_output=True, text=True, check=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    for _ in range(8):
        if board.getState().contains(pyatspi.STATE_FOCUSED):
            break
        key("Tab")
        time.sleep(0.2)
    if not board.getState().contains(pyatspi.STATE_FOCUSED):
        fail("Tab never gave the board the keyboard")
    subprocess.run(["xdotool", "type", "--delay", "50", "%d/%d" % (start, target)], check=True)
    key("Return")

    after = wait_for("the changed place", lambda: names(board)[target - 1] != places[target - 1]
                     and names(board))
    print("after %d/%d:" % (start, target), after[start - 1], "|", after[target - 1], "|", after[29])
    counts = {13: 5, 6: 5}
    left = counts[start] - 1
    if after[start - 1] != "%d: %d white" % (start, left):
        fail("the source reads %r" % after[start - 1])
    if not after[target - 1].startswith("%d: " % target) or "white" not in after[target - 1]:
        fail("the target reads %r" % after[target - 1])
    if after[29] != "Played: %d/%d" % (start, target):
        fail("the news reads %r" % after[29])
    print("ok")
finally:
    game.terminate()
    game.wait(10)
