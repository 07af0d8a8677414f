"""The hidden-object scenes as the art tool sees them: every location's things with their
placements (read from the shipped location files), the stamps and cats hidden in it, the glyph
table the things are drawn from, and each location's look."""

import colorsys
import os
import re


import common
import places

LOCATIONS = "assets/data/scripts/locations"
HOUSES = "assets/data/scripts/locations_in_house.tbl"
GLYPHS = "tools/art/thing_glyphs.tbl"

_ROW = re.compile(r'^\s+(\w+) = \{ glyph = "U\+([0-9A-F]+)"(?:, over = "U\+([0-9A-F]+)")? \},?$')
_ITEM = re.compile(r'^\s+id = "([a-z0-9_]+)",\n\s+name = "([^"]*)",', re.M)
_RECORD = re.compile(r'\{ id = "([^"]+)", full_sprite = "(\w+)", cut_sprite = "(\w+)", '
                     r'position = \{ (-?\d+), (-?\d+) \}, layer = (\d+), rotation = (-?\d+)')


class Glyph:
    """A thing's picture: the emoji and the one laid over its corner (or None)."""

    def __init__(self, main, over):
        self.main = main
        self.over = over


def read_glyphs():
    """The glyph table by thing id. A row that does not read stops the run, naming its line."""
    glyphs = {}
    for number, line in enumerate(common.read_text(GLYPHS).splitlines(), 1):
        stripped = line.strip()
        if not stripped or stripped.startswith("--") or stripped in ("thing_glyphs = {", "}"):
            continue
        match = _ROW.match(line)
        if not match:
            raise SystemExit("%s:%d: expected `id = { glyph = \"U+...\" }`" % (GLYPHS, number))
        over = chr(int(match.group(3), 16)) if match.group(3) else None
        glyphs[match.group(1)] = Glyph(chr(int(match.group(2), 16)), over)
    return glyphs


class Placement:
    """One place a thing (or a stamp or cat) may lie: its pictures, where and how it lies."""

    def __init__(self, stem, owner, kind, full, cut, x, y, layer, rotation):
        self.stem, self.owner, self.kind = stem, owner, kind
        self.full, self.cut = full, cut
        self.x, self.y, self.layer, self.rotation = x, y, layer, rotation
        self.size = (0, 0)  # the cut picture's size, from the resource lists


class Location:
    """A location as its data file and its house's list give it: its stem ("loc_porch"), its id
    ("porch"), its house and the kind of place it is."""

    def __init__(self, stem, loc_id, house):
        self.stem, self.loc_id, self.house = stem, loc_id, house
        self.kind = places.kind_of(loc_id, house)
        if self.kind is None:
            raise SystemExit("%s: neither the id '%s' nor the house '%s' names a kind of place "
                             "(tools/art/places.py)" % (stem, loc_id, house))
        self.things = []      # (thing id, name)
        self.placements = []  # of the things, then stamps and cats


_NAME = re.compile(r"^(\w+) = \{", re.M)
_LOC_ID = re.compile(r'^\s*loc_id = "(\w+)"', re.M)


def read_houses():
    """The house of each location by the location's name in its data file ("PorchLocation")."""
    houses, house = {}, None
    for text_line in common.read_text(HOUSES).splitlines():
        opened = re.match(r"^  (\w+) = \{", text_line)
        if opened:
            house = opened.group(1)
        for name in re.findall(r"LocationsId\.(\w+)", text_line):
            houses[name] = house
    return houses


_READ = {}


def read_locations():
    """Every location file's records by the location's stem ("loc_porch"), read once a run."""
    if not _READ:
        _READ.update(_read_locations())
    return _READ


def _read_locations():
    locations = {}
    houses = read_houses()
    folder = os.path.join(common.ROOT, LOCATIONS)
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".tbl"):
            continue
        stem = name[:-4]
        text = common.read_text(LOCATIONS + "/" + name)
        named, loc_id = _NAME.search(text), _LOC_ID.search(text)
        if not named or not loc_id:
            raise SystemExit("%s/%s: expected `Name = {` and its `loc_id`" % (LOCATIONS, name))
        location = Location(stem, loc_id.group(1), houses.get(named.group(1)))
        location.things = _ITEM.findall(text)
        for match in _RECORD.finditer(text):
            record_id, full, cut = match.group(1), match.group(2), match.group(3)
            kind = "thing"
            owner = None
            for hidden in ("stamp", "cat"):
                if record_id.startswith(stem + "_" + hidden + "_"):
                    kind, owner = hidden, hidden
            if owner is None:
                owner = _owner_of(stem, cut, location.things)
            location.placements.append(Placement(
                stem, owner, kind, full, cut, int(match.group(4)), int(match.group(5)),
                int(match.group(6)), int(match.group(7))))
        locations[stem] = location
    return locations


def _owner_of(stem, cut_sprite, things):
    """The thing a placement's cut picture belongs to (the longest id that names it)."""
    best = None
    for thing_id, _ in things:
        short = thing_id[len(stem) + 1:] if thing_id.startswith(stem + "_") else thing_id
        for prefix in ("%s_%s_cut_" % (stem, short), "%s_%s_cut_" % (stem, thing_id)):
            if cut_sprite.startswith(prefix) and (best is None or len(thing_id) > len(best)):
                best = thing_id
    if best is None:
        raise SystemExit("%s: no thing of the location owns the picture %s" % (stem, cut_sprite))
    return best


# ---- a location's look

class Look:
    """A location's colours and setting: its kind's palette, each colour moved a little by the
    location's own seed, the same in every run."""

    def __init__(self, location):
        stem = location.stem
        r = common.rng("look", stem)
        palette = places.PALETTES[location.kind]
        self.stem, self.kind, self.loc_id, self.house = stem, location.kind, location.loc_id, \
            location.house
        self.outdoor = palette["outdoor"]
        self.time = palette["time"]

        def near(hsv, hue=0.025, amount=0.07):
            h, s, v = hsv
            return _hsv(h + r.uniform(-hue, hue), s + r.uniform(-amount, amount),
                        v + r.uniform(-amount, amount))
        self.wall = near(palette["wall"])
        self.wall_dark = common.darker(self.wall, 0.35)
        self.trim = near(palette["trim"])
        self.wood = near(palette["wood"], 0.015)
        self.wood_dark = common.darker(self.wood, 0.40)
        self.floor = near(palette["floor"])
        self.sky = near(palette["sky"], 0.02)
        self.ground = near(palette["ground"])
        hue, spread = palette["accent"]
        self.accents = [_hsv(hue + r.uniform(-spread, spread), r.uniform(0.45, 0.75),
                             r.uniform(0.5, 0.85)) for _ in range(6)]
        self.light = palette["light"]
        # The scene's light, laid faintly over its things so they belong to the room.
        self.ambient = common.mix(self.ground if self.outdoor else self.wall, self.light, 0.35)
        # Where the floor (or the ground) begins, as a share of the picture's height.
        self.horizon = palette["horizon"] + r.uniform(-0.015, 0.015)


def _hsv(h, s, v):
    return colorsys.hsv_to_rgb(h % 1.0, max(0.0, min(1.0, s)), max(0.0, min(1.0, v)))


_LOOKS = {}


def look(stem):
    if stem not in _LOOKS:
        _LOOKS[stem] = Look(read_locations()[stem])
    return _LOOKS[stem]
