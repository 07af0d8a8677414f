"""The hidden-object scenes as the art tool sees them: every location's things with their
placements (read from the shipped location files), the stamps and cats hidden in it, the glyph
table the things are drawn from, and the clutter that partly covers each placement. The
background and the thing's picture in the scene draw the same cover, so the two meet."""

import colorsys
import math
import os
import re

import cairo

import common
import places
import scenery
from scenery import PICTURE, WIDE_PICTURE, WIDE_OFFSET  # noqa: F401  (the scenes' frame)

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

    def cover(self):
        """The clutter over this placement, in the picture's own frame (see `Cover`)."""
        return Cover(self)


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


# ---- the clutter over a placement

class Cover:
    """What lies over a part of a placement: a cloth, a leaf, a paper or a board reaching in from
    one side of its box. Its shape is given in the placement's frame (the cut picture's box, before
    the game turns it about its centre); it covers about a quarter to a third of the box."""

    def __init__(self, placement):
        w, h = placement.size
        r = common.rng("cover", placement.stem, placement.cut)
        kinds = look(placement.stem).covers
        self.kind = kinds[r.randrange(len(kinds))]
        self.side = r.choice(("left", "right", "top", "bottom", "corner"))
        self.depth = r.uniform(0.26, 0.36)
        self.w, self.h = w, h
        self.seed = r.random()
        self.rotation = placement.rotation
        self.x, self.y = placement.x, placement.y
        self.tone = r.random()

    def to_scene(self, ctx):
        """Moves `ctx` from the scene's frame into the placement's, as the game turns it."""
        ctx.translate(self.x + self.w / 2.0, self.y + self.h / 2.0)
        ctx.rotate(math.radians(self.rotation))
        ctx.translate(-self.w / 2.0, -self.h / 2.0)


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
        self.covers = cover_kinds(location.kind)


# What lies over the things, by the kind of place: leaves where things grow, papers and cloths
# where people write, boards and sacking where things are made or kept, a cloth of the place's
# colours elsewhere.
GREEN_KINDS = ("farm", "spring", "park", "yard", "island", "flower_shop", "village", "ranch",
               "cemetery", "porch")
PAPER_KINDS = ("library", "study", "office", "classroom", "station", "interrogation", "dorm",
               "platform", "street")
WOOD_KINDS = ("workshop", "barn_car", "storage", "depot", "junkyard", "factory", "hovel",
              "winecellar", "basement", "dungeon", "garage", "gas_station")


def cover_kinds(kind):
    if kind in GREEN_KINDS:
        return ("leaves",)
    if kind in PAPER_KINDS:
        return ("paper", "cloth")
    if kind in WOOD_KINDS:
        return ("board", "cloth")
    return ("cloth",)


def _hsv(h, s, v):
    return colorsys.hsv_to_rgb(h % 1.0, max(0.0, min(1.0, s)), max(0.0, min(1.0, v)))


_LOOKS = {}


def look(stem):
    if stem not in _LOOKS:
        _LOOKS[stem] = Look(read_locations()[stem])
    return _LOOKS[stem]


def draw_cover(ctx, cover, look_):
    """Draws the cover in the placement's frame (0, 0 to its width and height), reaching a little
    past the box's edge, so that the background shows where it comes from."""
    w, h, d = cover.w, cover.h, cover.depth
    r = common.rng("cover shape", look_.stem, cover.x, cover.y)
    # the place's own colours, muted towards its walls (or ground) so that the place reads first
    color = common.mix(look_.accents[int(cover.tone * len(look_.accents))],
                       look_.ground if look_.outdoor else look_.wall, 0.4)
    ctx.save()
    # The box's side the cover comes from is put to the left: turn the frame accordingly.
    if cover.side in ("right", "corner"):
        ctx.translate(w, h)
        ctx.rotate(math.pi)
        w2, h2 = w, h
    elif cover.side == "top":
        ctx.translate(w, 0)
        ctx.rotate(math.pi / 2)
        w2, h2 = h, w
    elif cover.side == "bottom":
        ctx.translate(0, h)
        ctx.rotate(-math.pi / 2)
        w2, h2 = h, w
    else:
        w2, h2 = w, h
    reach = d * w2  # how far into the box
    if cover.kind == "cloth":
        # a cloth (a towel, a rag, a napkin) laid in over the box's side: straight hems, a soft
        # inner edge, two woven bands along it and a fringe
        ctx.move_to(-w2 * 0.15, -h2 * 0.12)
        ctx.line_to(reach * 0.95, -h2 * 0.08)
        ctx.curve_to(reach * 1.08, h2 * 0.3, reach * 0.86, h2 * 0.7, reach, h2 * 1.1)
        ctx.line_to(-w2 * 0.15, h2 * 1.12)
        ctx.close_path()
        scenery.across(ctx, -w2 * 0.15, reach * 1.1, ((0, common.darker(color, 0.4)), (0.75, color),
                                                    (1, common.lighter(color, 0.15))), 0.35, 1.2)
        band = common.lighter(color, 0.45)
        ctx.set_line_width(max(1.5, reach * 0.08))
        for at in (0.62, 0.78):
            ctx.move_to(reach * at, -h2 * 0.09)
            ctx.curve_to(reach * (at + 0.1), h2 * 0.3, reach * (at - 0.1), h2 * 0.7,
                         reach * (at + 0.03), h2 * 1.1)
            ctx.set_source_rgba(band[0], band[1], band[2], 0.7)
            ctx.stroke()
        ctx.set_source_rgba(*(common.darker(color, 0.2) + (0.8,)))
        ctx.set_line_width(1.2)
        for k in range(9):
            t = (k + 0.5) / 9.0
            y = -h2 * 0.08 + t * h2 * 1.18
            x = reach * (0.95 + 0.1 * math.sin(t * math.pi * 1.6))
            ctx.move_to(x, y)
            ctx.line_to(x + max(2.0, reach * 0.12), y + 1)
            ctx.stroke()
    elif cover.kind == "leaves":
        green = common.mix(look_.ground, (0.2, 0.5, 0.2), 0.6)
        for k in range(5):
            cy = h2 * (0.05 + 0.24 * k) + r.uniform(-4, 4)
            length = reach * r.uniform(1.2, 1.6) + w2 * 0.15
            angle = r.uniform(-0.35, 0.35)
            ctx.save()
            ctx.translate(-w2 * 0.15, cy)
            ctx.rotate(angle)
            ctx.move_to(0, 0)
            ctx.curve_to(length * 0.3, -h2 * 0.16, length * 0.8, -h2 * 0.10, length, 0)
            ctx.curve_to(length * 0.8, h2 * 0.10, length * 0.3, h2 * 0.16, 0, 0)
            shade = common.mix(green, (0.1, 0.25, 0.05), r.uniform(0, 0.5))
            ctx.set_source_rgb(*shade)
            ctx.fill_preserve()
            ctx.set_source_rgba(0, 0.1, 0, 0.5)
            ctx.set_line_width(1)
            ctx.stroke()
            ctx.move_to(0, 0)
            ctx.line_to(length * 0.95, 0)
            ctx.set_source_rgba(0.9, 1, 0.7, 0.35)
            ctx.stroke()
            ctx.restore()
    elif cover.kind == "paper":
        ctx.save()
        ctx.translate(reach - w2 * 0.2, h2 * 0.5)
        ctx.rotate(r.uniform(-0.4, 0.4))
        pw, ph = w2 * 0.45, h2 * 1.1
        ctx.rectangle(-pw / 2, -ph / 2, pw, ph)
        paper = common.mix((0.93, 0.89, 0.78), look_.wall, 0.15)
        ctx.set_source_rgb(*paper)
        ctx.fill_preserve()
        ctx.set_source_rgba(0.3, 0.25, 0.2, 0.6)
        ctx.set_line_width(1)
        ctx.stroke()
        ctx.set_source_rgba(0.25, 0.2, 0.3, 0.5)
        for k in range(int(ph / 7)):
            yy = -ph / 2 + 6 + k * 7
            ctx.move_to(-pw / 2 + 4, yy)
            ctx.line_to(pw / 2 - 4 - r.uniform(0, pw * 0.3), yy)
            ctx.stroke()
        ctx.restore()
    else:  # a board or book spine leaning in
        ctx.save()
        ctx.translate(reach * 0.55, h2 * 0.5)
        ctx.rotate(r.uniform(-0.25, 0.25))
        bw, bh = reach * 1.1, h2 * 1.3
        ctx.rectangle(-bw / 2 - w2 * 0.15, -bh / 2, bw + w2 * 0.15, bh)
        scenery.across(ctx, -bw / 2, bw / 2, ((0, look_.wood_dark), (0.6, look_.wood),
                                            (1, common.lighter(look_.wood, 0.15))), 0.45, 1)
        ctx.set_source_rgba(0, 0, 0, 0.18)
        for k in range(4):
            yy = -bh / 2 + bh * (0.15 + 0.22 * k)
            ctx.move_to(-bw / 2, yy)
            ctx.curve_to(0, yy + 3, bw * 0.2, yy - 3, bw / 2, yy + 2)
            ctx.stroke()
        ctx.restore()
    ctx.restore()
