#!/usr/bin/python3
"""Where things may stand in each hidden-object scene: every location's place is painted as its
background is (see scenes.py), and each board, top, shelf and floor its painter lays is noted with
the stretches of it that nothing drawn later stands in front of; where the back wall is bare,
rows of shelves are laid on it, which scenes.py draws with the scene. The location data generator
(tools/make_location_data.py) puts the things to find on those stretches, so that a thing stands
on a shelf, a table or the floor of its room instead of hanging in the air.

  tools/art/surfaces.py            writes tools/art/scene_surfaces.tbl
  tools/art/surfaces.py --check    only tells whether the file is up to date
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cairo  # noqa: E402
import numpy  # noqa: E402

import common  # noqa: E402
import scene_data  # noqa: E402
import scenery  # noqa: E402

OUTPUT = "tools/art/scene_surfaces.tbl"

# The part of the plain picture a player reaches on every device by a pan or a zoom, with a margin:
# the widest phones show the picture down to about row 630 only.
REACH_LEFT, REACH_TOP, REACH_RIGHT, REACH_BOTTOM = 12, 16, 1012, 606
# How tall a stretch is kept clear above a surface: the tallest thing to find stands in it.
CLEAR = 64
# The narrowest stretch worth noting.
NARROWEST = 56
# The floor's rows a thing may stand on: from this far below the floor line, this far apart. On the
# floor only the band about a thing's foot must be clear: what stands farther back, drawn over
# the floor above that band, is behind the thing.
FLOOR_FIRST, FLOOR_STEP, FLOOR_BAND = 24, 16, 12
# The shelves fixed to a back wall where it is bare (scenes.py draws them): the lowest this far
# above the floor line, the rows this far apart; a board is this wide at most and this far from
# the next on its row, and every other row starts half a board further, so that the boards stand
# staggered over the wall. What a board takes under its top (the board, its shadow and brackets)
# must be bare wall, all but a trace.
WALL_LAST, WALL_STEP = 110, 104
BOARD_MOST, BOARD_GAP, BOARD_BELOW = 230, 70, 30
# The picture is examined at this share of its size.
SCALE = 0.5
# What was drawn after a surface was noted is found by painting the place again with the picture
# filled with a plain colour at that moment: a pixel that ends more than this far (of 255, on
# some channel) from that colour, with either of two colours, was drawn over, and a column of a
# stretch with more than this share of such pixels is not clear.
CHANGED, COVERED = 100, 0.25
# The kind of the shelves fixed to the back wall.
WALL_SHELF = "wall_shelf"
MARKS = ((1.0, 0.0, 1.0), (0.0, 1.0, 0.0))


class Notes:
    """What a painter noted while it painted: each surface with the number of its note; at the
    note numbered `at` the picture is filled with the colour `mark`."""

    def __init__(self, mark=None, at=None):
        self.mark, self.at, self.count = mark, at, 0
        self.lines = []   # (kind, x0, x1, y, note)
        self.floors = []  # (y, note, outline or None), the latest last
        self.walls = []   # (y, note), the latest last

    def note(self, scene, x0, x1, y, kind, region=None):
        number = self.count
        self.count += 1
        if number == self.at:
            ctx = scene.ctx
            ctx.save()
            ctx.reset_clip()
            ctx.identity_matrix()
            ctx.set_operator(cairo.OPERATOR_SOURCE)
            ctx.set_source_rgb(*self.mark)
            ctx.paint()
            ctx.restore()
        if kind == "floor":
            self.floors.append((max(y, scene.horizon), number, region))
        elif kind == "wall":
            self.walls.append((y, number))
        else:
            self.lines.append((kind, x0, x1, y, number))


def _pixels(surface):
    data = numpy.ndarray(shape=(surface.get_height(), surface.get_stride() // 4, 4),
                         dtype=numpy.uint8, buffer=surface.get_data())
    return data[:, :surface.get_width(), :3]


def paint(stem, box=None, mark=None, at=None):
    """The location's place painted with its notes: (notes, final picture, surface, scene).
    Without `box` the wide picture at SCALE; with a box (x, y, w, h) of the plain picture, that
    box alone at full size. With `mark`, the picture is filled with it at the note `at`."""
    import scenes
    location = scene_data.read_locations()[stem]
    look = scene_data.look(stem)
    wx, wy = scenery.WIDE_OFFSET
    width, height = scenery.WIDE_PICTURE
    if box is None:
        surface = cairo.ImageSurface(cairo.FORMAT_RGB24, int(width * SCALE), int(height * SCALE))
        ctx = cairo.Context(surface)
        ctx.scale(SCALE, SCALE)
        ctx.translate(wx, wy)
    else:
        surface = cairo.ImageSurface(cairo.FORMAT_RGB24, max(1, box[2]), max(1, box[3]))
        ctx = cairo.Context(surface)
        ctx.translate(-box[0], -box[1])
    horizon = scenery.PICTURE[1] * look.horizon
    scene = scenery.Scene(ctx, look, common.rng("scene", stem), (-wx, -wy, width, height), horizon)
    notes = Notes(mark, at)
    scene.surfaces = notes
    scenes.painter(location.kind)(scene, location)
    surface.flush()
    return notes, _pixels(surface).copy(), surface, scene


def drawn_after(stem, note, box=None):
    """Which pixels of the picture (see `paint`) are drawn over after the note numbered `note`."""
    covered = None
    for mark in MARKS:
        _, final, _, _ = paint(stem, box, mark, note)
        level = numpy.array([mark[2], mark[1], mark[0]]) * 255  # as cairo keeps them: blue first
        over = numpy.abs(final.astype(numpy.int16) - level.astype(numpy.int16)).max(axis=2) > CHANGED
        covered = over if covered is None else covered | over
    return covered


def front_of(stem, box):
    """What stands in front of a thing placed in the box (x, y, w, h) of the plain picture, on the
    surface its foot is on: a mask of the box's pixels drawn after that surface (h x w), and the
    background's pixels there as the scene shows them (h x w x 3, blue first as cairo keeps
    them), or None when the thing's foot is on no surface or on the floor. The scene's light and
    vignette are laid on as scenes.py does."""
    import scenes
    x, y, w, h = box
    notes, _, surface, scene = paint(stem, box)
    foot = y + h
    note = None
    for kind, x0, x1, line_y, number in notes.lines:
        if abs(int(round(line_y)) - foot) <= 1 and x0 - w <= x + w / 2.0 <= x1 + w:
            note = number
    if note is None and notes.walls and surface_at(stem, foot, x + w / 2.0) == WALL_SHELF:
        note = notes.walls[-1][1]
    if note is None:
        # on the floor, what is drawn later stands farther back unless it hides the thing's
        # foot, which the floor's rows keep clear: nothing stands in front
        return None
    mask = drawn_after(stem, note, box)
    scenes.light(scene)
    scenes.vignette(scene.ctx, (scene.x0, scene.y0, scene.w, scene.h),
                    0.55 if scene.look.time == "night" else 0.4)
    surface.flush()
    return mask, _pixels(surface).copy()


_TABLE = {}


def read_table():
    """The committed table by stem: (kind, y, [(x0, x1, behind left, behind right)]), read once."""
    import re
    if not _TABLE:
        stem = None
        for line in common.read_text(OUTPUT).splitlines():
            opened = re.match(r"^  (\w+) = \{$", line)
            row = re.match(r'^    \{ kind = "(\w+)", y = (\d+), free = \{ ([\d, ]+) \} \},$', line)
            if opened:
                stem = opened.group(1)
                _TABLE[stem] = []
            elif row and stem:
                v = [int(n) for n in row.group(3).split(",")]
                _TABLE[stem].append((row.group(1), int(row.group(2)),
                                     [tuple(v[k:k + 4]) for k in range(0, len(v) - 3, 4)]))
    return _TABLE


def surface_at(stem, foot, x):
    """The kind of the surface of the table whose row is at `foot` and whose stretch (with the
    share a thing may stand behind its ends) holds x; None when there is none."""
    for kind, y, spans in read_table().get(stem, []):
        if y == foot and any(a - 30 <= x <= b + 30 for a, b, _, _ in spans):
            return kind
    return None


def _clear_columns(covered, y, height=CLEAR, below=0, share=COVERED):
    """For every column of the wide picture at SCALE, whether the band `height` tall above y (and
    `below` under it) has no more than `share` of its pixels drawn over (`covered`, from
    `drawn_after`)."""
    wy = scenery.WIDE_OFFSET[1]
    bottom = int(round((y + below + wy) * SCALE))
    top = max(0, int(round((y - height + wy) * SCALE)))
    bottom = min(bottom, covered.shape[0])
    if bottom - top < 2:
        return numpy.zeros(covered.shape[1], dtype=bool)
    return covered[top:bottom].mean(axis=0) <= share


def _stretches(clear, x0, x1):
    """The clear stretches of [x0, x1] in the plain picture's frame, each NARROWEST wide at
    least and within the reach: (start, end, behind at the start, behind at the end), where
    behind is 1 when something drawn later stands at that end (a thing may stand partly behind
    it) and 0 at the surface's own end or the reach's."""
    wx = scenery.WIDE_OFFSET[0]
    lo, hi = int(max(x0, REACH_LEFT)), int(min(x1, REACH_RIGHT))
    out, start = [], None
    for x in range(lo, hi + 1, 2):
        column = int((x + wx) * SCALE)
        ok = 0 <= column < len(clear) and bool(clear[column])
        if ok and start is None:
            start = x
        if (not ok or x + 2 > hi) and start is not None:
            end = x if not ok else hi
            if end - start >= NARROWEST:
                out.append((start, end, int(start > lo), int(not ok)))
            start = None
    return out


def _breadth(region, y):
    """Where a floor's outline crosses the row y: its leftmost and rightmost x (the reach's when
    the floor takes the whole breadth)."""
    if region is None:
        return REACH_LEFT, REACH_RIGHT
    xs = []
    for (ax, ay), (bx, by) in zip(region, region[1:] + region[:1]):
        if ay != by and min(ay, by) <= y <= max(ay, by):
            xs.append(ax + (bx - ax) * (y - ay) / float(by - ay))
    return (min(xs), max(xs)) if xs else (0, -1)


def _boards(x0, x1, staggered):
    """The shelves laid on a bare stretch of wall from x0 to x1: (start, end) of each, BOARD_MOST
    wide at most and BOARD_GAP apart, NARROWEST wide at least; on a staggered row the first
    begins half a board further in, where the stretch is wide enough."""
    out = []
    x = x0 + (BOARD_MOST + BOARD_GAP) // 2 if staggered and x1 - x0 > 2 * BOARD_MOST else x0
    while x1 - x >= NARROWEST:
        end = min(x1, x + BOARD_MOST)
        out.append((x, end))
        x = end + BOARD_GAP
    return out


def surfaces_of(stem):
    """The surfaces of a location: (kind, y, stretches) from the highest to the lowest."""
    notes, _, _, _ = paint(stem)
    found = []
    for kind, x0, x1, y, note in notes.lines:
        y = int(round(y))
        if not REACH_TOP + CLEAR <= y <= REACH_BOTTOM:
            continue
        stretches = _stretches(_clear_columns(drawn_after(stem, note), y), x0, x1)
        if stretches:
            found.append((kind, y, stretches))
    if notes.floors:
        top, note, region = notes.floors[-1]
        top = max(top, notes.floors[0][0])
        covered = drawn_after(stem, note)
        y = int(top + FLOOR_FIRST)
        while y <= REACH_BOTTOM:
            clear = _clear_columns(covered, y, FLOOR_BAND, FLOOR_BAND // 2)
            x0, x1 = _breadth(region, y)
            stretches = _stretches(clear, x0 + 8, x1 - 8)
            if stretches and y >= REACH_TOP + CLEAR:
                found.append(("floor", y, stretches))
            y += FLOOR_STEP
    if notes.walls:
        y, note = notes.walls[-1]
        covered = drawn_after(stem, note)
        y = int(y - WALL_LAST)
        row = 0
        while y >= REACH_TOP + CLEAR + 12:
            if y <= REACH_BOTTOM:
                clear = (_clear_columns(covered, y) &
                         _clear_columns(covered, y + BOARD_BELOW, BOARD_BELOW + 4, 0, 0.02))
                boards = [board for a, b, _, _ in _stretches(clear, REACH_LEFT, REACH_RIGHT)
                          for board in _boards(a, b, row % 2)]
                if boards:
                    found.append((WALL_SHELF, y, [(a, b, 0, 0) for a, b in boards]))
            y -= WALL_STEP
            row += 1
    found.sort(key=lambda s: (s[1], s[0], s[2]))
    return found


def table_text():
    lines = ["-- Where things may stand in each hidden-object scene: each surface its painter lays (a",
             "-- shelf, a top, a counter, a table, a mantel, a row of the floor) and the shelves on",
             "-- the bare back wall (wall_shelf, drawn with the scene), the height a thing",
             "-- stands at and the stretches of it clear of what stands in front: from, to, and whether",
             "-- something stands in front at the stretch's start and at its end (1) or not (0).",
             "-- Written by tools/art/surfaces.py.", "scene_surfaces = {"]
    for stem in sorted(scene_data.read_locations()):
        lines.append("  %s = {" % stem)
        for kind, y, stretches in surfaces_of(stem):
            spans = ", ".join("%d, %d, %d, %d" % s for s in stretches)
            lines.append('    { kind = "%s", y = %d, free = { %s } },' % (kind, y, spans))
        lines.append("  },")
    lines.append("}")
    return "\n".join(lines) + "\n"


def main():
    check = "--check" in sys.argv[1:]
    text = table_text()
    path = os.path.join(common.ROOT, OUTPUT)
    old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
    if check:
        if old != text:
            sys.exit("out of date: %s (run tools/art/surfaces.py)" % OUTPUT)
        return
    if old != text:
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)


if __name__ == "__main__":
    main()
