#!/usr/bin/env python3
"""Writes the data of every hidden-object location (assets/data/scripts/locations/<stem>.tbl):
the things to find with their alternative placements and the difficulty level of each placement,
the stamps and black cats hidden in the picture, the background and its effect layers. The
pictures are laid out on a grid of the 1024 x 768 picture so that no two placements overlap, and
every choice is drawn from a small generator seeded by the location's stem, so the output only
changes when this script does. Each thing stands on a surface of its scene's place (a shelf, a
table, a counter, the floor) that tools/art/surfaces.py finds in the painted place and lists in
tools/art/scene_surfaces.tbl, on a stretch nothing stands in front of, or partly behind what ends
the stretch. `scene_sprites` gives the screen-data script every picture a
location names, with its size, for the location's resource list.

Run from the repository root:  python3 tools/make_location_data.py   (--check: only tell whether
the files are up to date)
"""

import os
import re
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

# Where the things of each scene may stand (written by tools/art/surfaces.py from the painted places).
SURFACES = os.path.join("tools", "art", "scene_surfaces.tbl")
# How far apart two placements stay, and the share of a thing's width that may stand behind what
# ends a clear stretch.
GAP = 4
BEHIND = 0.3
# The shelves on a scene's bare back wall, and how much less often their stretch is drawn than
# another of its length: the room's own furniture comes first.
WALL_SHELF, WALL_SHARE = "wall_shelf", 4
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

# The lowest a thing of a guided visit stands (its foot): the tutorial lights it at the opening
# view, before the player may pan, and the widest phones' bottom panel covers the picture below.
TUTORIAL_LOWEST = 500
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


_SURFACES = {}
_STEM = re.compile(r"^  (\w+) = \{$")
_SPAN = re.compile(r'^    \{ kind = "(\w+)", y = (\d+), free = \{ ([\d, ]+) \} \},$')


def read_surfaces():
    """The stretches things may stand on by location stem: (y, x0, x1, behind left, behind
    right, kind of surface), read once. A line that does not read stops the run, naming it."""
    if _SURFACES:
        return _SURFACES
    stem = None
    with open(os.path.join(ROOT, SURFACES), encoding="utf-8") as f:
        for number, line in enumerate(f.read().splitlines(), 1):
            if line.startswith("--") or line in ("scene_surfaces = {", "}", "  },"):
                continue
            opened, span = _STEM.match(line), _SPAN.match(line)
            if opened:
                stem = opened.group(1)
                _SURFACES[stem] = []
            elif span and stem:
                values = [int(v) for v in span.group(3).split(",")]
                for k in range(0, len(values) - 3, 4):
                    _SURFACES[stem].append((int(span.group(2)),) + tuple(values[k:k + 4]) +
                                           (span.group(1),))
            else:
                sys.exit("%s:%d: expected a location or a surface" % (SURFACES, number))
    return _SURFACES


class Room:
    """The stretches of a location's surfaces and the boxes already placed on them."""

    def __init__(self, stem):
        self.stem = stem
        self.spans = read_surfaces().get(stem, [])
        self.taken = []

    def free(self, x, y, w, h):
        return all(x + w + GAP <= tx or tx + tw + GAP <= x or y + h + GAP <= ty or ty + th + GAP <= y
                   for tx, ty, tw, th in self.taken)

    def room_on(self, span, w):
        """The leftmost and rightmost x a thing w wide may stand at on the stretch."""
        y, x0, x1, behind_left, behind_right, _ = span
        reach = int(w * BEHIND)
        return x0 - (reach if behind_left else 0), x1 - w + (reach if behind_right else 0)

    def place(self, draw, size, what, lowest=None):
        """A position on a stretch where a thing of the size stands clear of the others (see
        `try_place`), its foot no lower than `lowest` when given; the run stops, naming the
        picture, when there is none."""
        position = self.try_place(draw, size, lowest)
        if position is None:
            sys.exit("%s: no surface of the scene has room for %s (%d x %d); see %s" %
                     (self.stem, what, size[0], size[1], SURFACES))
        return position

    def try_place(self, draw, size, lowest=None):
        """A position on a stretch where a thing of the size stands clear of the others: on a
        stretch drawn at random, a little right of the leftmost place free there; else the first
        place free on any stretch, from the highest on; None when no stretch has room."""
        w, h = size
        spans = [s for s in self.spans if lowest is None or s[0] <= lowest]
        # The wall's shelves are drawn less often than the room's furniture, and tried last.
        widths = [max(0, x1 - x0) // (WALL_SHARE if kind == WALL_SHELF else 1)
                  for _, x0, x1, _, _, kind in spans]
        total = sum(widths)
        for _ in range(24 if total else 0):
            pick = draw.below(total)
            for span, width in zip(spans, widths):
                if pick < width:
                    break
                pick -= width
            x = self.leftmost(span, w, h, draw.below(13))
            if x is not None:
                return self.take(x, span, w, h)
        for span in sorted(spans, key=lambda s: s[5] == WALL_SHELF):
            x = self.leftmost(span, w, h, 0)
            if x is not None:
                return self.take(x, span, w, h)
        return None

    def leftmost(self, span, w, h, skip):
        """The leftmost x on the stretch where the thing stands clear, `skip` further when that
        still is; None when it stands clear nowhere on it."""
        lo, hi = self.room_on(span, w)
        top, tall = self.outline(span, h)
        for x in range(lo, hi + 1):
            if self.free(x, top, w, tall):
                later = min(x + skip, hi)
                return later if self.free(later, top, w, tall) else x
        return None

    @staticmethod
    def outline(span, h):
        """The top and height a thing h tall takes on the stretch."""
        return span[0] - h, h

    def take(self, x, span, w, h):
        top, tall = self.outline(span, h)
        self.taken.append((x, top, w, tall))
        return (x, span[0] - h)


def thing_size(draw):
    """A thing's full picture: a box a little taller or wider than square, as the glyphs are."""
    w = draw.between(38, 52)
    return (w, max(36, min(58, w + draw.between(-6, 6))))


def location(scene_id, stem):
    """The location's records: a dict with its items, levels, stamps, cats, data and sprites."""
    draw = Draw(stem)
    # The first draws of a location pick the order of 84 cells, which no placement uses now; they
    # are drawn all the same, so that each location keeps the things it has always hidden.
    draw.shuffled(range(84))
    room = Room(stem)
    sprites = {stem + "_back_spr": PICTURE, stem + "_back_wide_spr": WIDE_PICTURE}
    things = draw.shuffled(THINGS)[:ITEMS_PER_LOCATION]
    items = []
    levels = {}
    # Where each record is placed once all are made: the first placement of every thing, the
    # stamps and the cats first, then the others while the scene's surfaces have room for them.
    first, others = [], []
    for index, name in enumerate(things):
        item_id = thing_id(name)
        picture = "%s_%s_spr" % (stem, item_id)
        silhouette = "%s_%s_silhouette_spr" % (stem, item_id)
        sprites[picture] = ITEM_PICTURE
        sprites[silhouette] = ITEM_PICTURE
        pieces = []
        levels[item_id] = {}
        for p in range(1, 2 + index % 2 + 1):
            full = thing_size(draw)
            full_sprite = "%s_%s_full_%d_spr" % (stem, item_id, p)
            cut_sprite = "%s_%s_cut_%d_spr" % (stem, item_id, p)
            sprites[full_sprite] = full
            sprites[cut_sprite] = full
            piece = {
                "id": "_%d" % p,
                "full_sprite": full_sprite,
                "cut_sprite": cut_sprite,
                "position": None,
                "layer": 1 + draw.below(3),
                "rotation": 0,
                "scale": 1,
            }
            if draw.below(4) == 0:
                piece["hint_offset"] = (draw.between(-6, 6), draw.between(-6, 6))
            pieces.append(piece)
            levels[item_id][str(p)] = (index + 2 * p + draw.below(2)) % LEVELS + 1
            (first if p == 1 else others).append((piece, full, pieces, levels[item_id], str(p)))
        items.append({"id": item_id, "name": name, "sprite": picture, "silhouette": silhouette,
                      "pieces": pieces})

    def hidden(kind, count):
        records = []
        for n in range(1, count + 1):
            full = (draw.between(38, 50),) * 2
            full_sprite = "%s_%s_full_%d_spr" % (stem, kind, n)
            cut_sprite = "%s_%s_%d_spr" % (stem, kind, n)
            sprites[full_sprite] = full
            sprites[cut_sprite] = full
            record = {
                "id": "%s_%s_%d" % (stem, kind, n),
                "full_sprite": full_sprite,
                "cut_sprite": cut_sprite,
                "position": None,
                "layer": 3,
                "rotation": 0,
                "scale": 1,
            }
            records.append(record)
            first.append((record, full, None, None, None))
        return records

    stamps = hidden("stamp", STAMPS_PER_LOCATION)
    cats = hidden("cat", CATS_PER_LOCATION)
    # The things of the guided visits, after the rest so that the other records stay as they are.
    guided = []
    for index, (item_id, name) in enumerate(TUTORIAL_THINGS.get(scene_id, []), len(items)):
        picture = "%s_%s_spr" % (stem, item_id[len(stem) + 1:])
        silhouette = "%s_%s_silhouette_spr" % (stem, item_id[len(stem) + 1:])
        sprites[picture] = ITEM_PICTURE
        sprites[silhouette] = ITEM_PICTURE
        full = thing_size(draw)
        full_sprite = "%s_full_1_spr" % item_id
        cut_sprite = "%s_cut_1_spr" % item_id
        sprites[full_sprite] = full
        sprites[cut_sprite] = full
        piece = {"id": "_1", "full_sprite": full_sprite, "cut_sprite": cut_sprite,
                 "position": None, "layer": 3, "rotation": 0, "scale": 1}
        first.append((piece, full, None, None, None))
        guided.append(piece)
        levels[item_id] = {"1": index % LEVELS + 1}
        items.append({"id": item_id, "name": name, "sprite": picture, "silhouette": silhouette,
                      "pieces": [piece]})
    for record, full, _, _, _ in first:
        lowest = TUTORIAL_LOWEST if record in guided else None
        record["position"] = room.place(draw, full, record["cut_sprite"], lowest)
    # A thing keeps its placements numbered from one: once one has no room, none after it is kept.
    for record, full, pieces, by_piece, number in sorted(others, key=lambda o: o[4]):
        if record in pieces and room.try_place(draw, full) is None:
            for dropped in pieces[pieces.index(record):]:
                del by_piece[dropped["id"][1:]]
                del sprites[dropped["full_sprite"]], sprites[dropped["cut_sprite"]]
            del pieces[pieces.index(record):]
            # A visit that finds too few things of a level takes them from the levels below, down
            # to the first: the placements a thing keeps count there, so that visits stay full.
            for kept in pieces:
                by_piece[kept["id"][1:]] = 1
        elif record in pieces:
            x, top, _, tall = room.taken[-1]
            record["position"] = (x, top + tall - full[1])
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
