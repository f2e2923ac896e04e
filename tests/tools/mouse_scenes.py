#!/usr/bin/env python3
"""The mouse scenes of mouse_scenes.txt, played as a person plays them: in a terminal in tmux
(SGR mouse reports sent into the pane) or in the window under an X server (xdotool), each scene
saved as name.bin (the name typed in lower case) and undone, and in the window a screenshot taken before each save compared
with the file; then the saved files compared with the cells of the scenes.

Usage:
  mouse_scenes.py terminal SOCKET SESSION   play into the tmux pane the editor runs in
  mouse_scenes.py window X Y SCALE          play into the window at X, Y, SCALE times 640x400
  mouse_scenes.py check FOLDER              each FOLDER/name.bin against its scene
"""
import os
import pathlib
import subprocess
import sys
import time

SCENES = pathlib.Path(__file__).with_name("mouse_scenes.txt")
COLUMNS, ROWS = 80, 400
# The VGA's sixteen text colours as the window shows them at start.
COLOURS = [bytes.fromhex(c) for c in (
    "000000", "0000AA", "00AA00", "00AAAA", "AA0000", "AA00AA", "AA5500", "AAAAAA",
    "555555", "5555FF", "55FF55", "55FFFF", "FF5555", "FF55FF", "FFFF55", "FFFFFF")]


def read_scenes():
    scenes = []
    for line in SCENES.read_text(encoding="latin-1").splitlines():
        if not line or line.startswith("#"):
            continue
        if line.startswith("| "):
            scenes[-1]["pictures"][-1]["rows"].append(line[2:])
            continue
        word, *rest = line.split()
        if word == "scene":
            scenes.append({"name": rest[0], "actions": [], "cells": {}, "pictures": [],
                           "else": (0x20, 0x07)})
        elif word == "keys":
            scenes[-1]["actions"].append(("keys", rest))
        elif word == "drag":
            points = []
            for point in rest:
                lower = point.endswith("+")
                column, row = point.rstrip("+").split(",")
                points.append((int(column), int(row), lower))
            scenes[-1]["actions"].append(("drag", points))
        elif word == "cell":
            scenes[-1]["cells"][rest[0][0]] = parse_cell(rest[0][2:])
        elif word == "at":
            scenes[-1]["pictures"].append({"column": int(rest[0]), "row": int(rest[1]), "rows": []})
        elif word == "else":
            scenes[-1]["else"] = parse_cell(rest[0])
    return scenes


def parse_cell(text):  # "CC/AA"
    return int(text[0:2], 16), int(text[3:5], 16)


def expected(scene):
    page = [[scene["else"]] * COLUMNS for _ in range(ROWS)]
    for picture in scene["pictures"]:
        for r, text in enumerate(picture["rows"]):
            for c, key in enumerate(text):
                page[picture["row"] - 1 + r][picture["column"] - 1 + c] = scene["cells"][key]
    return page


def run(*command):
    subprocess.run(command, check=True)


def read_bin(path):
    """The page a BIN file holds: rows of (character, attribute), blank past its end."""
    data = path.read_bytes()
    page = [[(0x20, 0x07)] * COLUMNS for _ in range(ROWS)]
    for at in range(0, min(len(data) // 2, COLUMNS * ROWS)):
        page[at // COLUMNS][at % COLUMNS] = (data[2 * at], data[2 * at + 1])
    return page


def screen_differences(shot, page, pointer):
    """Where the window's first 24 rows (8x16 cells, 640 pixels a row of the screenshot) do not
    show the page. The blank cells and the half and full blocks show exactly their colours in
    the middle of each half; any other character its background in the cell's corner, and its
    foreground somewhere. The pointer's cell (its colours inverted) and the columns the mirror's
    middle axis is marked in are left out."""
    def pixel(x, y):
        at = (y * 640 + x) * 3
        return shot[at:at + 3]

    differences = []
    for row in range(24):
        for column in range(COLUMNS):
            if (column, row) == pointer or column in (39, 40):
                continue
            character, attribute = page[row][column]
            fore, back = COLOURS[attribute & 15], COLOURS[attribute >> 4]
            left, top = column * 8, row * 16
            upper, lower = pixel(left + 4, top + 4), pixel(left + 4, top + 11)
            halves = {0x20: (back, back), 0x00: (back, back), 0xFF: (back, back),
                      0xDF: (fore, back), 0xDC: (back, fore), 0xDB: (fore, fore)}
            if character in halves:
                good = (upper, lower) == halves[character]
            else:
                cell = [pixel(left + x, top + y) for y in range(16) for x in range(8)]
                good = cell[0] == back and fore in cell
            if not good:
                differences.append(f"screen cell {column + 1},{row + 1} does not show "
                                   f"{character:02X}/{attribute:02X}")
    return differences


def wait_for_file(path, seconds=10):
    for _ in range(int(seconds * 20)):
        if path.exists():
            time.sleep(0.2)  # written whole
            return
        time.sleep(0.05)
    sys.exit(f"FAIL: {path.name} was not saved")


class Terminal:
    """The editor in a tmux pane: keys by name, the mouse as SGR reports."""

    def __init__(self, socket, session):
        self.tmux = ["tmux", "-L", socket, "-f", "/dev/null"]
        self.session = session

    def send(self, *arguments):
        run(*self.tmux, "send-keys", "-t", self.session, *arguments)

    def pane(self):
        return subprocess.run([*self.tmux, "capture-pane", "-t", self.session, "-p"],
                              capture_output=True, text=True).stdout

    def wait_for(self, text):
        for _ in range(200):
            if text in self.pane():
                return
            time.sleep(0.05)
        sys.exit(f"FAIL: the pane never showed '{text}'\n{self.pane()}")

    def key(self, name):
        if len(name) == 3 and name.startswith("M-"):
            self.send(name)
        elif name in ("Tab", "Enter", "Escape"):
            self.send(name)
        else:
            self.send("-l", name)
        time.sleep(0.15)

    # The pointer in its cell's lower half is Shift with the report: the terminal's rule.
    def report(self, button, point, final="M"):
        column, row, lower = point
        self.send("-l", f"\x1b[<{button + (4 if lower else 0)};{column + 1};{row + 1}{final}")
        time.sleep(0.08)

    def drag(self, points):
        self.report(35, points[0])
        time.sleep(0.1)
        self.report(0, points[0])
        for point in points:
            self.report(32, point)
        self.report(0, points[-1], "m")
        time.sleep(0.1)

    def save(self, name):
        self.key("M-s")
        self.wait_for("Select a saving Format")
        self.key("b")
        self.wait_for("Filename to Save as")
        for character in name:
            self.key(character.lower())
        self.key("Enter")
        self.wait_for("add SAUCE?")
        self.key("n")


class Window:
    """The editor's window under X: keys and the pointer through xdotool."""

    NAMES = {"Tab": "Tab", "Enter": "Return", "Escape": "Escape"}

    def __init__(self, x, y, scale):
        self.x, self.y, self.scale = x, y, scale
        self.at = None

    def key(self, name):
        if len(name) == 3 and name.startswith("M-"):
            run("xdotool", "key", "alt+" + name[2])
        elif name in self.NAMES:
            run("xdotool", "key", self.NAMES[name])
        else:
            run("xdotool", "type", name)
        time.sleep(0.2)

    def move(self, point):
        column, row, lower = point
        # The middle of the cell's column, a quarter into its upper or lower half.
        x = self.x + (column * 8 + 4) * self.scale
        y = self.y + (row * 16 + (12 if lower else 4)) * self.scale
        if (x, y) == self.at:
            return  # a move to where the pointer is never comes: --sync would wait for it
        self.at = (x, y)
        run("xdotool", "mousemove", "--sync", str(x), str(y))
        time.sleep(0.1)

    def drag(self, points):
        self.move(points[0])
        time.sleep(0.1)
        run("xdotool", "mousedown", "1")
        time.sleep(0.1)
        for point in points:
            self.move(point)
        run("xdotool", "mouseup", "1")
        time.sleep(0.2)

    def shoot(self):
        """The window's 640x400 pixels as RGB bytes, from a screenshot of the screen."""
        time.sleep(0.3)
        run("import", "-window", "root", "shot.png")
        size = f"{640 * self.scale}x{400 * self.scale}+{self.x}+{self.y}"
        return subprocess.run(["convert", "shot.png", "-crop", size, "+repage", "-sample",
                               "640x400!", "-depth", "8", "rgb:-"],
                              capture_output=True, check=True).stdout

    def save(self, name):
        self.key("M-s")
        time.sleep(0.5)
        self.key("b")
        time.sleep(0.5)
        run("xdotool", "type", name.lower())
        time.sleep(0.2)
        self.key("Enter")
        time.sleep(0.5)
        self.key("n")


def play(person):
    """Plays every scene; answers how many of the window's screenshots showed another picture
    than the file saved right after."""
    failures = 0
    for scene in read_scenes():
        pointer = None
        for kind, what in scene["actions"]:
            if kind == "keys":
                for name in what:
                    person.key(name)
            else:
                person.drag(what)
                pointer = what[-1][:2]
        time.sleep(0.3)
        shot = person.shoot() if hasattr(person, "shoot") else None
        person.save(scene["name"])
        path = pathlib.Path(scene["name"].lower() + ".bin")
        wait_for_file(path)
        print(f"played {scene['name']}")
        if shot is not None:
            differences = screen_differences(shot, read_bin(path), pointer)
            if differences:
                failures += 1
                print(f"FAIL: the window did not show {path.name}: {len(differences)} cells")
                for difference in differences[:8]:
                    print("  " + difference)
            else:
                print(f"ok: the window showed the cells {path.name} holds")
        person.key("M-u")
    return failures


def check(folder):
    failures = 0
    for scene in read_scenes():
        path = pathlib.Path(folder) / (scene["name"].lower() + ".bin")
        data = path.read_bytes() if path.exists() else None
        if data is None:
            print(f"FAIL: {path.name} is missing")
            failures += 1
            continue
        want = expected(scene)
        differences = []
        for row in range(ROWS):
            for column in range(COLUMNS):
                at = (row * COLUMNS + column) * 2
                got = (data[at], data[at + 1]) if at + 1 < len(data) else (0x20, 0x07)
                if got != want[row][column]:
                    differences.append(f"{column + 1},{row + 1}: got {got[0]:02X}/{got[1]:02X}, "
                                       f"want {want[row][column][0]:02X}/{want[row][column][1]:02X}")
        if differences:
            failures += 1
            print(f"FAIL: {path.name}: {len(differences)} cells differ")
            for difference in differences[:8]:
                print("  " + difference)
        else:
            print(f"ok: {path.name} holds the cells of scene {scene['name']}")
    return failures


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    if sys.argv[1] == "terminal":
        return 1 if play(Terminal(sys.argv[2], sys.argv[3])) else 0
    if sys.argv[1] == "window":
        return 1 if play(Window(int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]))) else 0
    if sys.argv[1] == "check":
        return 1 if check(sys.argv[2]) else 0
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main())
