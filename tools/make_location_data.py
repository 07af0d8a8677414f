#!/usr/bin/env python3
"""Writes the data of every hidden-object location (assets/data/scripts/locations/<stem>.tbl):
the things to find with their alternative placements and the difficulty level of each placement,
the stamps and black cats hidden in the picture, the background and its effect layers. The
pictures are laid out on a grid of the 1024 x 768 picture so that no two placements overlap, and
every choice is drawn from a small generator seeded by the location's stem, so the output only
changes when this script does. `scene_sprites` gives the screen-data script every picture a
location names, with its size, for the location's resource list.

Run from the repository root:  python3 tools/make_location_data.py   (--check: only tell whether
the files are up to date)
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_screen_data import SCENES, NO_SCENE_PARTICLES, SCENE_PARTICLES_OF  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
FOLDER = os.path.join(ROOT, "assets", "data", "scripts", "locations")

ITEMS_PER_LOCATION = 22
STAMPS_PER_LOCATION = 2
CATS_PER_LOCATION = 2
LEVELS = 3  # difficulty levels of a placement (1 easy .. 3 hard)

# The part of the picture the scene shows at its start scale on a tablet (the bottom panel covers
# the rest), cut into cells; every placement, stamp and cat takes a cell of its own.
GRID_LEFT, GRID_TOP, GRID_RIGHT, GRID_BOTTOM = 24, 20, 1000, 640
GRID_COLUMNS, GRID_ROWS = 12, 7
PICTURE = (1024, 768)
WIDE_PICTURE = (1366, 864)
ITEM_PICTURE = (90, 90)  # the item's picture and silhouette in the image list

# Things a location can hide, with their names as the text list shows them.
THINGS = [
    "Anchor", "Apple", "Axe", "Bell", "Binoculars", "Book", "Boot", "Bottle", "Bow", "Bowl",
    "Brush", "Bucket", "Butterfly", "Button", "Cage", "Candle", "Cane", "Cap", "Chess knight",
    "Clock", "Coin", "Comb", "Compass", "Crown", "Cup", "Dagger", "Dice", "Doll", "Drum", "Egg",
    "Envelope", "Fan", "Feather", "Fish", "Flag", "Flute", "Fork", "Frog", "Glasses", "Globe",
    "Glove", "Hammer", "Harp", "Hat", "Horseshoe", "Hourglass", "Jug", "Kettle", "Key", "Ladder",
    "Lamp", "Leaf", "Lemon", "Letter", "Lock", "Magnet", "Map", "Mask", "Medal", "Mirror",
    "Mushroom", "Necklace", "Needle", "Owl", "Padlock", "Paintbrush", "Pear", "Pen", "Pipe",
    "Pliers", "Pocket watch", "Pot", "Quill", "Rabbit", "Rake", "Ring", "Rope", "Rose", "Ruler",
    "Saw", "Scales", "Scissors", "Screwdriver", "Shell", "Shovel", "Skull", "Snail", "Sock",
    "Spider", "Spoon", "Star", "Sword", "Teapot", "Telescope", "Thimble", "Top hat", "Torch",
    "Trumpet", "Umbrella", "Vase", "Violin", "Wand", "Watering can", "Wheel", "Whistle", "Wrench",
]

# The things the tutorial's two guided visits of the porch ask for, with their names.
TUTORIAL_THINGS = {
    "PorchLocation": [
        ("loc_porch_specs_4", "Spectacles"), ("loc_porch_7393", "Teapot"),
        ("loc_porch_hare", "Toy hare"), ("loc_porch_candytrain", "Candy train"),
        ("loc_porch_candybee", "Candy bee"), ("loc_porch_candysun", "Candy sun"),
    ],
}


class Draw:
    """A 64-bit linear congruential generator: the same numbers on every Python."""

    def __init__(self, word):
        state = 1469598103934665603
        for ch in word.encode("utf-8"):
            state = ((state ^ ch) * 1099511628211) % (1 << 64)
        self.state = state

    def next(self):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) % (1 << 64)
        return self.state >> 33

    def below(self, n):
        return self.next() % n

    def between(self, low, high):
        return low + self.below(high - low + 1)

    def shuffled(self, values):
        values = list(values)
        for i in range(len(values) - 1, 0, -1):
            j = self.below(i + 1)
            values[i], values[j] = values[j], values[i]
        return values


def thing_id(name):
    return name.lower().replace(" ", "_")


def cells():
    width = (GRID_RIGHT - GRID_LEFT) / GRID_COLUMNS
    height = (GRID_BOTTOM - GRID_TOP) / GRID_ROWS
    for row in range(GRID_ROWS):
        for column in range(GRID_COLUMNS):
            yield (GRID_LEFT + column * width, GRID_TOP + row * height, width, height)


def placed(draw, cell, size):
    """A position inside the cell where a sprite of the size fits, keeping a margin."""
    x, y, w, h = cell
    room_x = max(0, int(w - size[0] - 8))
    room_y = max(0, int(h - size[1] - 8))
    return (int(x) + 4 + draw.below(room_x + 1), int(y) + 4 + draw.below(room_y + 1))


def location(scene_id, stem):
    """The location's records: a dict with its items, levels, stamps, cats, data and sprites."""
    draw = Draw(stem)
    free = draw.shuffled(cells())
    sprites = {stem + "_back_spr": PICTURE, stem + "_back_wide_spr": WIDE_PICTURE}
    things = draw.shuffled(THINGS)[:ITEMS_PER_LOCATION]
    items = []
    levels = {}
    for index, name in enumerate(things):
        item_id = thing_id(name)
        picture = "%s_%s_spr" % (stem, item_id)
        silhouette = "%s_%s_silhouette_spr" % (stem, item_id)
        sprites[picture] = ITEM_PICTURE
        sprites[silhouette] = ITEM_PICTURE
        pieces = []
        levels[item_id] = {}
        for p in range(1, 2 + index % 2 + 1):
            full = (draw.between(44, 68), draw.between(40, 72))
            cut = (full[0] - draw.below(5), full[1] - draw.below(7))
            full_sprite = "%s_%s_full_%d_spr" % (stem, item_id, p)
            cut_sprite = "%s_%s_cut_%d_spr" % (stem, item_id, p)
            sprites[full_sprite] = full
            sprites[cut_sprite] = cut
            piece = {
                "id": "_%d" % p,
                "full_sprite": full_sprite,
                "cut_sprite": cut_sprite,
                "position": placed(draw, free.pop(), full),
                "layer": 1 + draw.below(3),
                "rotation": (0, 0, 0, 15, -15, 30)[draw.below(6)],
                "scale": 1,
            }
            if draw.below(4) == 0:
                piece["hint_offset"] = (draw.between(-6, 6), draw.between(-6, 6))
            pieces.append(piece)
            levels[item_id][str(p)] = (index + 2 * p + draw.below(2)) % LEVELS + 1
        items.append({"id": item_id, "name": name, "sprite": picture, "silhouette": silhouette,
                      "pieces": pieces})

    def hidden(kind, count):
        records = []
        for n in range(1, count + 1):
            full = (draw.between(40, 56), draw.between(40, 56))
            full_sprite = "%s_%s_full_%d_spr" % (stem, kind, n)
            cut_sprite = "%s_%s_%d_spr" % (stem, kind, n)
            sprites[full_sprite] = full
            sprites[cut_sprite] = full
            record = {
                "id": "%s_%s_%d" % (stem, kind, n),
                "full_sprite": full_sprite,
                "cut_sprite": cut_sprite,
                "position": placed(draw, free.pop(), full),
                "layer": 3,
                "rotation": 0,
                "scale": 1,
            }
            records.append(record)
        return records

    stamps = hidden("stamp", STAMPS_PER_LOCATION)
    cats = hidden("cat", CATS_PER_LOCATION)
    # The things of the guided visits, after the rest so that the other records stay as they are.
    for index, (item_id, name) in enumerate(TUTORIAL_THINGS.get(scene_id, []), len(items)):
        picture = "%s_%s_spr" % (stem, item_id[len(stem) + 1:])
        silhouette = "%s_%s_silhouette_spr" % (stem, item_id[len(stem) + 1:])
        sprites[picture] = ITEM_PICTURE
        sprites[silhouette] = ITEM_PICTURE
        full = (draw.between(44, 68), draw.between(40, 72))
        full_sprite = "%s_full_1_spr" % item_id
        cut_sprite = "%s_cut_1_spr" % item_id
        sprites[full_sprite] = full
        sprites[cut_sprite] = full
        piece = {"id": "_1", "full_sprite": full_sprite, "cut_sprite": cut_sprite,
                 "position": placed(draw, free.pop(), full), "layer": 3, "rotation": 0,
                 "scale": 1}
        levels[item_id] = {"1": index % LEVELS + 1}
        items.append({"id": item_id, "name": name, "sprite": picture, "silhouette": silhouette,
                      "pieces": [piece]})
    effect_parts = []
    if scene_id not in NO_SCENE_PARTICLES:
        particles = SCENE_PARTICLES_OF.get(scene_id, stem)
        effect_parts.append({"id": "ambient", "particle": particles + "_ambient",
                             "position": (PICTURE[0] // 2, PICTURE[1] // 3)})
    data = {
        "background": stem + "_back_spr",
        "background_complex": [{"id": "background_img", "sprite": stem + "_back_wide_spr",
                                "rect": (0, 0) + WIDE_PICTURE}],
        "background_parts": [],
        "effect_layer_parts": effect_parts,
    }
    return {"items": items, "levels": levels, "stamps": stamps, "cats": cats, "data": data,
            "sprites": sprites}


def scene_sprites(scene_id, stem):
    """Every picture the location's data names, with its size (width, height)."""
    return location(scene_id, stem)["sprites"]


# ---- the data form

def text(value):
    return '"' + value.replace("\\", "\\\\").replace('"', '\\"') + '"'


def value(v):
    if isinstance(v, str):
        return text(v)
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, (int, float)):
        return str(int(v)) if float(v).is_integer() else repr(v)
    if isinstance(v, tuple):
        return "{ " + ", ".join(value(x) for x in v) + " }"
    if isinstance(v, list):
        return "{ " + ", ".join(value(x) for x in v) + " }" if v else "{}"
    if isinstance(v, dict):
        return "{ " + ", ".join(key(k) + " = " + value(x) for k, x in v.items()) + " }"
    raise TypeError(v)


def key(k):
    return k if k.isidentifier() else "[" + text(k) + "]"


def location_file(scene_id, stem):
    loc = location(scene_id, stem)
    lines = ["-- The hidden-object location %s: the things to find with their placements and the" %
             scene_id,
             "-- difficulty level of each placement, the stamps and cats hidden in the picture, "
             "the", "-- background and its effect layers.",
             "-- Written by tools/make_location_data.py.", scene_id + " = {",
             "  loc_id = %s," % text(stem[len("loc_"):]),
             "  Data = {"]
    for name, v in loc["data"].items():
        lines.append("    %s = %s," % (name, value(v)))
    lines.append("  },")
    lines.append("  SearchItems = {")
    for item in loc["items"]:
        lines.append("    {")
        for name in ("id", "name", "sprite", "silhouette"):
            lines.append("      %s = %s," % (name, value(item[name])))
        lines.append("      pieces = {")
        for piece in item["pieces"]:
            lines.append("        %s," % value(piece))
        lines.append("      },")
        lines.append("    },")
    lines.append("  },")
    lines.append("  SearchItemsLevel = {")
    for item_id, by_piece in loc["levels"].items():
        lines.append("    %s = %s," % (key(item_id), value(by_piece)))
    lines.append("  },")
    for name, records in (("Stamps", loc["stamps"]), ("Cats", loc["cats"])):
        lines.append("  %s = {" % name)
        for record in records:
            lines.append("    %s," % value(record))
        lines.append("  },")
    lines.append("}")
    return "\n".join(lines) + "\n"


def write(path, content, check):
    """Writes the file, or with `check` tells whether it holds this text; True when it does."""
    if check:
        try:
            with open(path, encoding="utf-8", newline="") as f:
                return f.read() == content
        except OSError:
            return False
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(content)
    return True


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for scene_id, stem in SCENES:
        path = os.path.join(FOLDER, stem + ".tbl")
        if not write(path, location_file(scene_id, stem), check):
            stale.append(stem + ".tbl")
    if stale:
        sys.exit("out of date (run tools/make_location_data.py): " + ", ".join(stale))


if __name__ == "__main__":
    main()
