"""Where the shipped layouts show each sprite: every widget table with a rectangle
(`rect = { x, y, w, h }`) and a sprite key (`sprite`, `sprites`, `sprite_over`, `front_sprite`,
...), and the size the sprite is shown at there. The resource lists take a sprite's size from
its uses when the size they would give it has the shape of none of them (a picture drawn at that
size would be squashed wherever it shows)."""

import glob
import os
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

# The folders of the layouts; the scenes' placements (under locations) carry their own sizes.
LAYOUT_GLOB = "assets/data/scripts/**/*.tbl"
SKIPPED = ("assets/data/scripts/locations/",)

# How far a use's shape may stray from the picture's (width over height, either way).
ASPECT_SLACK = 1.25

_TOKEN = re.compile(r'--[^\n]*|"(?:[^"\\]|\\.)*"|[{}=,\[\]]|[A-Za-z_][A-Za-z0-9_.]*|'
                    r'-?\d+(?:\.\d+)?|\S')


def _uses_in(text):
    """(sprite id, width, height) of every use in a layout text."""
    uses = []
    stack = []  # per open table: its key, numbers, strings, rect and sprites
    key = prev = None
    for token in _TOKEN.findall(text):
        if token.startswith("--"):
            continue
        if token == "{":
            stack.append({"key": key, "numbers": [], "strings": [], "rect": None, "sprites": []})
            key = None
        elif token == "}":
            table = stack.pop()
            if stack:
                parent = stack[-1]
                if table["key"] == "rect" and len(table["numbers"]) == 4:
                    parent["rect"] = table["numbers"]
                elif table["key"] and "sprite" in table["key"]:
                    parent["sprites"] += table["strings"]
            if table["rect"]:
                w, h = table["rect"][2], table["rect"][3]
                uses += [(s, w, h) for s in table["sprites"] if s.endswith("_spr")]
            key = None
        elif token == "=":
            key = prev
        elif token.startswith('"'):
            if stack:
                stack[-1]["strings"].append(token[1:-1])
                if key and "sprite" in key:
                    stack[-1]["sprites"].append(token[1:-1])
            key = None
        elif token[0].isdigit() or token[0] == "-" and len(token) > 1:
            if stack:
                stack[-1]["numbers"].append(float(token))
            key = None
        elif token == ",":
            key = None
        prev = token
    return uses


def layout_uses(root=ROOT):
    """Every use of every sprite in the shipped layouts: sprite id -> [(width, height)]."""
    uses = {}
    for path in sorted(glob.glob(os.path.join(root, LAYOUT_GLOB), recursive=True)):
        relative = os.path.relpath(path, root).replace(os.sep, "/")
        if relative.startswith(SKIPPED):
            continue
        with open(path, encoding="utf-8") as f:
            for sprite_id, w, h in _uses_in(f.read()):
                if w > 0 and h > 0:
                    uses.setdefault(sprite_id, []).append((w, h))
    return uses


def fits(size, use):
    """Whether a picture of `size` keeps its shape when shown at `use`."""
    (w, h), (uw, uh) = size, use
    if not (w > 0 and h > 0):
        return True
    ratio = (w / float(h)) / (uw / float(uh))
    return 1 / ASPECT_SLACK <= ratio <= ASPECT_SLACK


def fitted_size(sprite_id, size, uses):
    """The sprite's size: `size` when a use has its shape (or there is no use), else the largest
    use's size."""
    shown = uses.get(sprite_id)
    if not shown or any(fits(size, use) for use in shown):
        return size
    w, h = max(shown, key=lambda use: use[0] * use[1])
    return (int(round(w)), int(round(h)))
