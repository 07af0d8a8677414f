"""The mini-games' pieces, drawn as what they are: the card pairs' cards (their turning frames,
the back, then the face with its suit's picture), the rune stones, the jigsaws' and the stone
puzzle's pieces cut from one picture of their set, the bottles and flasks of the packing games in
their cells, the seasons' pictures, the find-a-pair and differences pictures, the medallion's
rings, the shelf's cupboard and its things, the zodiac's disk. Each piece's place in its picture
comes from the mini-game's layout where the layout gives it, else from its number."""

import math
import re

import cairo

import common
import things

# The card pairs' suits (the police house's deck) and the rune stones' runes, by suit number.
CARD_SUITS = {1: "\U0001F46E", 2: "\U0001F693", 3: "\U0001F50D", 4: "\U0001F6A8",
              5: "\U0001F511", 6: "\U0001F575", 7: "\U0001F526"}
# Each rune as strokes in a box of 0..1 on both sides.
RUNES = {
    1: [((0.35, 0.05), (0.35, 0.95)), ((0.35, 0.35), (0.75, 0.1)), ((0.35, 0.6), (0.75, 0.35))],
    2: [((0.3, 0.05), (0.3, 0.95)), ((0.3, 0.05), (0.7, 0.35)), ((0.7, 0.35), (0.7, 0.95))],
    3: [((0.35, 0.05), (0.35, 0.95)), ((0.35, 0.3), (0.7, 0.5)), ((0.7, 0.5), (0.35, 0.7))],
    4: [((0.5, 0.05), (0.5, 0.95)), ((0.5, 0.05), (0.15, 0.4)), ((0.5, 0.05), (0.85, 0.4))],
    5: [((0.3, 0.05), (0.3, 0.95)), ((0.3, 0.05), (0.7, 0.28)), ((0.7, 0.28), (0.3, 0.5)),
        ((0.3, 0.5), (0.7, 0.95))],
    6: [((0.25, 0.05), (0.75, 0.95)), ((0.75, 0.05), (0.25, 0.95))],
    7: [((0.5, 0.05), (0.5, 0.95)), ((0.2, 0.3), (0.5, 0.05)), ((0.8, 0.3), (0.5, 0.05)),
        ((0.2, 0.3), (0.5, 0.55)), ((0.8, 0.3), (0.5, 0.55))],
}

# The pictures the pieces are cut from, by set: background (top, bottom), the main glyph and the
# small ones about it, and a tone laid over (None for none).
PICTURES = {
    "pzl_photo": ((0.55, 0.78, 0.95), (0.40, 0.65, 0.30), "\U0001F3E1",
                  ("\U0001F333", "\U0001F31E", "\U0001F332", "\U0001F415"), None),
    "pzl_mirror": ((0.70, 0.82, 0.90), (0.45, 0.55, 0.70), "\U0001F99A",
                   ("\U0001F56F", "\U0001F3FA", "\U0001F5BC", "\U0001F33F"), None),
    "pzl_mirror_second": ((0.85, 0.90, 0.80), (0.50, 0.65, 0.45), "\U0001F339",
                          ("\U0001F98B", "\U0001F337", "\U0001F33B", "\U0001F41D"), None),
    "pzl_06_foto": ((0.85, 0.80, 0.70), (0.55, 0.48, 0.38), "\U0001F682",
                    ("\U0001F3A9", "\U0001F9F3", "\U0001F6E4", "\U0001F4F0"), (0.62, 0.48, 0.30)),
    "medallion": ((0.55, 0.75, 0.95), (0.15, 0.40, 0.70), "\u26F5",
                  ("\U0001F42C", "\u2601", "\U0001F41A", "\U0001F420", "\U0001F3DD",
                   "\U0001F426"), None),
    "stone_puzzle_part_1": ((0.72, 0.70, 0.66), (0.50, 0.48, 0.45), "\U0001F989", (), "stone"),
    "stone_puzzle_part_2": ((0.72, 0.70, 0.66), (0.50, 0.48, 0.45), "\U0001F40D", (), "stone"),
    "stone_puzzle_part_3": ((0.72, 0.70, 0.66), (0.50, 0.48, 0.45), "\U0001F985", (), "stone"),
    "stone_puzzle_part_4": ((0.72, 0.70, 0.66), (0.50, 0.48, 0.45), "\U0001F43A", (), "stone"),
}
# The stone puzzle's pictures: twelve stones in four columns and three rows.
STONE_GRID = (4, 3)

# The seasons' pictures, three to a season in each of the six sets, and each season's colours.
SEASON_GLYPHS = {
    "winter": ("\u26C4", "\u2744", "\U0001F384", "\U0001F9E3", "\U0001F6F7", "\U0001F9E4",
               "\U0001F3BF", "\U0001F43B\u200D\u2744\uFE0F", "\U0001F328", "\U0001F9CA",
               "\U0001F427", "\u26F8", "\U0001F36A", "\U0001F98C", "\U0001F381", "\U0001F56F",
               "\U0001F3D2", "\U0001F43F"),
    "spring": ("\U0001F337", "\U0001F423", "\U0001F338", "\U0001F98B", "\U0001F331", "\U0001F41D",
               "\U0001F308", "\U0001F430", "\U0001F33C", "\U0001F424", "\U0001F95A", "\u2614",
               "\U0001F40C", "\U0001F426", "\U0001F33F", "\U0001FAB4", "\U0001F41E", "\U0001F344"),
    "summer": ("\U0001F31E", "\U0001F349", "\U0001F3D6", "\u26F1", "\U0001F33B", "\U0001F366",
               "\U0001F3C4", "\U0001F965", "\U0001F41A", "\U0001F980", "\U0001F6A4", "\U0001F353",
               "\U0001F9C3", "\U0001F3D0", "\U0001F334", "\U0001F95D", "\U0001F420", "\U0001FA81"),
    "autumn": ("\U0001F341", "\U0001F344", "\U0001F383", "\U0001F342", "\U0001F330", "\U0001F34E",
               "\U0001F994", "\U0001F33E", "\U0001F347", "\U0001F9BA", "\u2602", "\U0001F985",
               "\U0001F9E5", "\U0001F955", "\U0001F350", "\U0001F43F", "\U0001F33D", "\U0001F989"),
}
SEASON_COLORS = {"winter": ((0.85, 0.93, 1.00), (0.55, 0.72, 0.90)),
                 "spring": ((0.85, 0.97, 0.75), (0.50, 0.78, 0.40)),
                 "summer": ((1.00, 0.93, 0.60), (0.95, 0.70, 0.25)),
                 "autumn": ((0.98, 0.80, 0.55), (0.80, 0.42, 0.15))}

# The find-a-pair pictures and the amusement park's differences, by number.
PAIR_GLYPHS = ("\U0001F34E", "\U0001F388", "\U0001F3A9", "\U0001F511", "\u2693", "\U0001F514",
               "\U0001F98B", "\U0001F41F", "\U0001F338", "\U0001F3B2", "\U0001F6B2", "\U0001F4EF",
               "\U0001F426", "\U0001F3BB", "\U0001F36D", "\U0001F30D", "\U0001F56F", "\U0001F9F8",
               "\U0001F3EE", "\U0001F680", "\U0001F422", "\U0001F352", "\U0001F3BA")
DIFF_GLYPHS = ("\U0001F3A1", "\U0001F3A0", "\U0001F3A2", "\U0001F3AA", "\U0001F388", "\U0001F36D",
               "\U0001F37F", "\U0001F3AF", "\U0001F39F", "\U0001F939", "\U0001F366", "\U0001F9F8")

# The shelf's things by piece number (a glyph, and the colour of its box).
SHELF_THINGS = ("\U0001F4DA", "\U0001F3FA", "\U0001F56F", "\U0001F4E6", "\U0001F9F8",
                "\U0001F570", "\U0001F4FB", "\U0001F9F3", "\U0001F5C4", "\U0001FAB4")

BOTTLE = "\U0001F37E"
FLASKS = ("\U0001F9EA", "\u2697", "\U0001F9F4", "\U0001F376")

# The packing games' pieces: sprite id -> the cells the piece covers, as (column, row).
_CELLS = {}
# The jigsaws' pieces: sprite id -> (set, x, y, w, h, picture width, picture height).
_PLACES = {}
_ANIMATIONS = re.compile(r"^(card|rune)_pzl_(\d+)(_reverse)?_ani$")


def prepare(sprites):
    for name in ("bottle_puzzle", "potion_puzzle"):
        text = common.read_text("assets/data/scripts/puzzles/%s.tbl" % name)
        for m in re.finditer(r'map = \{((?:\s*\{\s*\d+,\s*\d+\s*\},?)+)\s*\}, size = \{[^}]*\}, '
                             r'sprite = "(\w+)"', text):
            rows = re.findall(r"\{\s*(\d+),\s*(\d+)\s*\}", m.group(1))
            _CELLS[m.group(2)] = [(c, r) for r, (start, count) in enumerate(rows)
                                  for c in range(int(start), int(start) + int(count))]
    for name in ("photo", "mirror", "newspaper"):
        text = common.read_text("assets/data/scripts/puzzles/desc/jigsaw_%s_puzzle_desc.tbl"
                                % name)
        places = {}
        for m in re.finditer(r"(\w+?)(?:_place)? = \{ position = .*?size = \{ ([\d.]+), ([\d.]+) "
                             r"\}, correct = \{ ([\d.]+), ([\d.]+) \}", text):
            piece = m.group(1) + "_spr"
            if piece in places:
                continue  # the first (the tablet's) layout
            places[piece] = tuple(float(m.group(i)) for i in (4, 5, 2, 3))
        sets = {}
        for piece, place in places.items():
            sets.setdefault(picture_set(piece), []).append((piece, place))
        for key, members in sets.items():
            x0 = min(p[0] for _, p in members)
            y0 = min(p[1] for _, p in members)
            pw = max(p[0] + p[2] for _, p in members) - x0
            ph = max(p[1] + p[3] for _, p in members) - y0
            for piece, (x, y, w, h) in members:
                _PLACES[piece] = (key, x - x0, y - y0, w, h, pw, ph)


def picture_set(sprite_id):
    """The picture a piece is cut from: its id up to "_part"."""
    return sprite_id.split("_part")[0]


def claims(sprite):
    i = sprite.id
    if _ANIMATIONS.match(i):
        return True
    if sprite.frames > 1:
        return False
    return (i in _CELLS or i in _PLACES or
            i.startswith(("stone_puzzle_part_", "season_puzzle_set_", "season_puzzle_cover_",
                          "season_puzzle_icon_place", "season_puzzle_stroke",
                          "season_puzzle_spike", "find_a_pair_picture_",
                          "find_a_pair_blind", "find_a_pair_box", "find_a_pair_stroke",
                          "diff_amusement_", "medallion_puzzle_ring_", "shelf_pzl_",
                          "card_pzl_", "rune_pzl_", "zodiac_puzzle_disk", "zodiac_puzzle_stroke",
                          "zodiac_puzzle_blink")) or
            re.match(r"pzl_(photo|mirror|06_foto)_final_back_spr$", i) is not None or
            re.match(r"(bottle|potion)_puzzle_(\d_level_\d|solved)_spr$", i) is not None)


def draw(ctx, sprite):
    draw_frame(ctx, sprite, 0)


def draw_frame(ctx, sprite, frame):
    i = sprite.id
    w, h = float(sprite.width), float(sprite.height)
    m = _ANIMATIONS.match(i)
    if m:
        turn(ctx, m.group(1), int(m.group(2)), frame, sprite.frames, bool(m.group(3)), w, h)
    elif i in _PLACES:
        key, x, y, pw, ph, tw, th = _PLACES[i]
        cut_piece(ctx, key, x, y, pw, ph, tw, th, w, h)
    elif i.endswith("_final_back_spr"):
        key = {"pzl_photo": "pzl_photo", "pzl_mirror": "pzl_mirror",
               "pzl_06": "pzl_06_foto"}[i.rsplit("_final", 1)[0].replace("_foto", "")]
        picture(ctx, key, w, h)
    elif i in _CELLS:
        packed(ctx, i, _CELLS[i], w, h)
    elif "_level_" in i or i.endswith("_puzzle_solved_spr"):
        crate(ctx, i, w, h)
    elif i.startswith("stone_puzzle_part_"):
        stone(ctx, sprite, w, h)
    elif i.startswith("season_puzzle_"):
        season(ctx, sprite, w, h)
    elif i.startswith("find_a_pair_"):
        find_a_pair(ctx, sprite, w, h)
    elif i.startswith("diff_amusement_") and "back" in sprite.parts:
        fairground(ctx, "colour" in sprite.parts, w, h)
    elif i.startswith("diff_amusement_"):
        difference(ctx, sprite, w, h)
    elif i.startswith("medallion_puzzle_ring_"):
        ring(ctx, int(sprite.parts[-1]), w, h)
    elif i.startswith("shelf_pzl_"):
        shelf(ctx, sprite, w, h)
    elif i.startswith(("card_pzl_", "rune_pzl_")):
        marker(ctx, "found" in sprite.parts, i.startswith("rune"), w, h)
    else:
        zodiac(ctx, sprite, w, h)


def number(sprite, default=1):
    numbers = [int(p) for p in sprite.parts if p.isdigit()]
    return numbers[-1] if numbers else default


def glyph(ctx, char, x, y, w, h):
    things.draw_glyph(ctx, char, x, y, w, h)


def inked(ctx, color, alpha, paint):
    """What `paint` draws, in one colour (its shape kept)."""
    ctx.push_group()
    paint()
    mask = ctx.pop_group()
    ctx.set_source_rgba(color[0], color[1], color[2], alpha)
    ctx.mask(mask)


# ---- cards and rune stones ----------------------------------------------------------------

def turn(ctx, kind, suit, frame, frames, reverse, w, h):
    """A frame of a card's turn: the back narrowing to its edge, then the face widening; the
    reverse turn runs the other way."""
    t = frame / float(max(1, frames - 1))
    if reverse:
        t = 1 - t
    width = abs(math.cos(math.pi * t))
    face = t > 0.5
    ctx.save()
    ctx.translate(w / 2, 0)
    ctx.scale(max(width, 0.04), 1)
    ctx.translate(-w / 2, 0)
    if kind == "card":
        card(ctx, suit, face, w, h)
    else:
        rune(ctx, suit, face, w, h)
    ctx.restore()


def card(ctx, suit, face, w, h):
    common.rounded_rect(ctx, 3, 3, w - 6, h - 6, w * 0.1)
    if face:
        ctx.set_source_rgb(0.99, 0.98, 0.94)
    else:
        ctx.set_source(common.vertical_gradient(cairo, 0, h, (0.25, 0.35, 0.70), (0.12, 0.18, 0.45)))
    ctx.fill_preserve()
    ctx.set_source_rgb(0.30, 0.25, 0.20)
    ctx.set_line_width(2)
    ctx.stroke()
    if face:
        glyph(ctx, CARD_SUITS.get(suit, "\u2B50"), w * 0.15, h * 0.22, w * 0.7, h * 0.56)
        for (cx, cy) in ((w * 0.17, h * 0.1), (w * 0.83, h * 0.9)):
            common.text(ctx, str(suit), cx, cy, w * 0.14, (0.55, 0.12, 0.12))
        return
    # the back: a gold frame and a lattice
    common.rounded_rect(ctx, w * 0.12, h * 0.09, w * 0.76, h * 0.82, w * 0.06)
    ctx.set_source_rgb(0.90, 0.75, 0.30)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.save()
    common.rounded_rect(ctx, w * 0.12, h * 0.09, w * 0.76, h * 0.82, w * 0.06)
    ctx.clip()
    ctx.set_source_rgba(0.90, 0.75, 0.30, 0.5)
    ctx.set_line_width(1)
    step = w * 0.12
    k = -h
    while k < w + h:
        ctx.move_to(k, 0)
        ctx.line_to(k + h, h)
        ctx.move_to(k + h, 0)
        ctx.line_to(k, h)
        k += step
    ctx.stroke()
    ctx.restore()
    common.star(ctx, w / 2, h / 2, w * 0.16, w * 0.07)
    ctx.set_source_rgb(0.95, 0.80, 0.35)
    ctx.fill()


def rune(ctx, suit, face, w, h):
    """A rounded stone; its face carries the rune cut in and lit, its back is plain."""
    ctx.save()
    ctx.translate(w / 2, h / 2)
    ctx.scale(w * 0.46, h * 0.46)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    top, bottom = ((0.70, 0.68, 0.64), (0.42, 0.40, 0.38)) if face else \
        ((0.55, 0.52, 0.48), (0.30, 0.28, 0.26))
    ctx.set_source(common.vertical_gradient(cairo, 0, h, top, bottom))
    ctx.fill_preserve()
    ctx.set_source_rgb(0.22, 0.20, 0.18)
    ctx.set_line_width(2)
    ctx.stroke()
    if not face:
        r = common.rng("rune back")
        for _ in range(6):
            ctx.arc(w * r.uniform(0.3, 0.7), h * r.uniform(0.3, 0.7), w * r.uniform(0.02, 0.05),
                    0, 2 * math.pi)
            ctx.set_source_rgba(0.25, 0.23, 0.20, 0.4)
            ctx.fill()
        return
    x0, y0, bw, bh = w * 0.28, h * 0.22, w * 0.44, h * 0.56
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for color, width, shift in (((0.15, 0.12, 0.10), w * 0.11, 1.5),
                                ((0.35, 0.85, 0.95), w * 0.07, 0)):
        ctx.set_source_rgb(*color)
        ctx.set_line_width(width)
        for (ax, ay), (bx, by) in RUNES.get(suit, RUNES[1]):
            ctx.move_to(x0 + ax * bw + shift, y0 + ay * bh + shift)
            ctx.line_to(x0 + bx * bw + shift, y0 + by * bh + shift)
        ctx.stroke()


def marker(ctx, found, round_, w, h):
    """Over a tapped card, a light rim; over a found one, a tick."""
    if round_:
        ctx.save()
        ctx.translate(w / 2, h / 2)
        ctx.scale(w * 0.47, h * 0.47)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
    else:
        common.rounded_rect(ctx, 2, 2, w - 4, h - 4, w * 0.1)
    if found:
        ctx.set_source_rgba(0.3, 0.8, 0.3, 0.25)
        ctx.fill()
        cx, cy, s = w * 0.75, h * 0.82, w * 0.18
        ctx.arc(cx, cy, s, 0, 2 * math.pi)
        ctx.set_source_rgb(0.25, 0.65, 0.25)
        ctx.fill()
        ctx.move_to(cx - s * 0.5, cy)
        ctx.line_to(cx - s * 0.1, cy + s * 0.45)
        ctx.line_to(cx + s * 0.55, cy - s * 0.4)
        ctx.set_source_rgb(1, 1, 1)
        ctx.set_line_width(s * 0.3)
        ctx.stroke()
    else:
        ctx.set_source_rgba(1.0, 0.90, 0.40, 0.9)
        ctx.set_line_width(5)
        ctx.stroke()


# ---- pictures and their pieces ------------------------------------------------------------

def picture(ctx, key, w, h):
    """A set's whole picture filling the box."""
    top, bottom, main, small, tone = PICTURES[key]
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(common.vertical_gradient(cairo, 0, h, top, bottom))
    ctx.fill()
    if tone == "stone":
        r = common.rng(key)
        for _ in range(60):
            ctx.arc(r.uniform(0, w), r.uniform(0, h), r.uniform(1, 4), 0, 2 * math.pi)
            ctx.set_source_rgba(0.3, 0.28, 0.25, 0.25)
            ctx.fill()
        # the figure carved in: a dark cut with a light edge
        ctx.save()
        ctx.translate(2, 2)
        inked(ctx, (0.92, 0.90, 0.85), 0.8,
              lambda: glyph(ctx, main, w * 0.1, h * 0.1, w * 0.8, h * 0.8))
        ctx.restore()
        inked(ctx, (0.30, 0.27, 0.24), 0.95,
              lambda: glyph(ctx, main, w * 0.1, h * 0.1, w * 0.8, h * 0.8))
        return
    ctx.rectangle(0, h * 0.72, w, h * 0.28)
    ctx.set_source_rgba(bottom[0] * 0.8, bottom[1] * 0.8, bottom[2] * 0.8, 0.6)
    ctx.fill()
    # the small things all about the main one, so that every piece shows some of the picture
    r = common.rng(key, "spots")
    for row in range(4):
        for col in range(4):
            if 0 < row < 3 and 0 < col < 3:
                continue
            char = small[(row * 4 + col) % len(small)]
            s = r.uniform(0.16, 0.22)
            glyph(ctx, char, w * (col * 0.25 + r.uniform(0.0, 0.25 - s)),
                  h * (row * 0.25 + r.uniform(0.0, 0.25 - s)), w * s, h * s)
    glyph(ctx, main, w * 0.22, h * 0.22, w * 0.56, h * 0.56)
    if tone:
        ctx.set_operator(cairo.OPERATOR_HSL_COLOR)
        ctx.rectangle(0, 0, w, h)
        ctx.set_source_rgb(*tone)
        ctx.fill()
        ctx.set_operator(cairo.OPERATOR_OVER)


def cut_piece(ctx, key, x, y, pw, ph, tw, th, w, h):
    """The part (x, y, pw, ph) of the set's picture of tw x th, filling the box, with a bevel."""
    ctx.save()
    ctx.rectangle(0, 0, w, h)
    ctx.clip()
    ctx.scale(w / pw, h / ph)
    ctx.translate(-x, -y)
    picture(ctx, key, tw, th)
    ctx.restore()
    ctx.rectangle(1, 1, w - 2, h - 2)
    ctx.set_source_rgba(1, 1, 1, 0.55)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.move_to(w - 1, 1)
    ctx.line_to(w - 1, h - 1)
    ctx.line_to(1, h - 1)
    ctx.set_source_rgba(0, 0, 0, 0.45)
    ctx.stroke()


def stone(ctx, sprite, w, h):
    """A stone of the stone puzzle: its place of the picture (stone n at place n), or the whole
    picture once solved."""
    key = "stone_puzzle_part_" + sprite.parts[3]
    if "solve" in sprite.parts:
        picture(ctx, key, w, h)
        return
    n = number(sprite)
    cols, rows = STONE_GRID
    col, row = (n - 1) % cols, (n - 1) // cols
    cut_piece(ctx, key, col * w, row * h, w, h, cols * w, rows * h, w, h)


def packed(ctx, sprite_id, cells, w, h):
    """A packing game's piece: its cells, each holding a bottle (or a flask) lying in straw."""
    size = 56.0
    flask = sprite_id.startswith("potion")
    color = common.hue_color(sprite_id, 0.35, 0.85)
    for col, row in cells:
        x, y = col * size, row * size
        common.rounded_rect(ctx, x + 1, y + 1, size - 2, size - 2, 6)
        ctx.set_source(common.vertical_gradient(cairo, y, y + size, common.lighter(color, 0.3),
                                                common.darker(color, 0.15)))
        ctx.fill_preserve()
        ctx.set_source_rgb(*common.darker(color, 0.5))
        ctx.set_line_width(1.5)
        ctx.stroke()
        char = FLASKS[(col + row) % len(FLASKS)] if flask else BOTTLE
        glyph(ctx, char, x + 6, y + 6, size - 12, size - 12)


def crate(ctx, sprite_id, w, h):
    """The crate (or the bag) the pieces are packed into: a wooden frame with its grid of cells;
    the solved one full."""
    size = 56.0
    flask = sprite_id.startswith("potion")
    common.rounded_rect(ctx, 0, 0, w, h, 10)
    wood = (0.72, 0.50, 0.28) if not flask else (0.62, 0.42, 0.30)
    ctx.set_source(common.vertical_gradient(cairo, 0, h, common.lighter(wood, 0.1),
                                            common.darker(wood, 0.2)))
    ctx.fill()
    ctx.set_source_rgba(0.20, 0.12, 0.06, 0.7)
    ctx.set_line_width(2)
    y = 0.0
    while y <= h + 0.5:
        ctx.move_to(0, y)
        ctx.line_to(w, y)
        y += size
    x = 0.0
    while x <= w + 0.5:
        ctx.move_to(x, 0)
        ctx.line_to(x, h)
        x += size
    ctx.stroke()
    if "solved" in sprite_id:
        row = 0
        while (row + 1) * size <= h + 0.5:
            col = 0
            while (col + 1) * size <= w + 0.5:
                char = FLASKS[(col + row) % len(FLASKS)] if flask else BOTTLE
                glyph(ctx, char, col * size + 6, row * size + 6, size - 12, size - 12)
                col += 1
            row += 1


def season_of(part):
    """The season of a seasons piece by its number: three each of winter, spring, summer and
    autumn."""
    return ("winter", "spring", "summer", "autumn")[min(3, (part - 1) // 3)]


def season_plate(ctx, name, inset, radius, w, h):
    """A plate in the season's colours filling the box; its darker colour."""
    light, dark = SEASON_COLORS[name]
    common.rounded_rect(ctx, inset, inset, w - 2 * inset, h - 2 * inset, radius)
    ctx.set_source(common.vertical_gradient(cairo, 0, h, light, dark))
    ctx.fill_preserve()
    ctx.set_source_rgb(*common.darker(dark, 0.5))
    ctx.set_line_width(inset)
    ctx.stroke()
    return dark


def season(ctx, sprite, w, h):
    parts = sprite.parts
    if "set" in parts:
        picture_set, part = int(parts[parts.index("set") + 1]), number(sprite)
        name = season_of(part)
        season_plate(ctx, name, 3, w * 0.12, w, h)
        index = (picture_set - 1) * 3 + (part - 1) % 3
        glyph(ctx, SEASON_GLYPHS[name][index % len(SEASON_GLYPHS[name])], w * 0.15, h * 0.15,
              w * 0.7, h * 0.7)
    elif "cover" in parts:
        name = parts[-1] if parts[-1] in SEASON_COLORS else "winter"
        dark = season_plate(ctx, name, 2, w * 0.1, w, h)
        glyph(ctx, SEASON_GLYPHS[name][0], w * 0.15, h * 0.35, w * 0.7, h * 0.3)
        common.text(ctx, name.capitalize(), w / 2, h * 0.14, w * 0.17, common.darker(dark, 0.6))
    elif "spike" in parts:
        ctx.rectangle(0, h * 0.3, w, h * 0.4)
        ctx.set_source_rgb(0.55, 0.38, 0.20)
        ctx.fill()
    else:
        # the slot a picture starts in, and the light over the one held
        common.rounded_rect(ctx, 4, 4, w - 8, h - 8, w * 0.12)
        if "stroke" in parts:
            ctx.set_source_rgba(1.0, 0.88, 0.35, 0.95)
            ctx.set_line_width(5)
        else:
            ctx.set_source_rgba(0.25, 0.18, 0.10, 0.35)
            ctx.fill_preserve()
            ctx.set_source_rgba(0.25, 0.18, 0.10, 0.7)
            ctx.set_line_width(2)
        ctx.stroke()


def find_a_pair(ctx, sprite, w, h):
    parts = sprite.parts
    if "picture" in parts:
        common.rounded_rect(ctx, 4, 4, w - 8, h - 8, w * 0.12)
        ctx.set_source_rgb(0.98, 0.96, 0.90)
        ctx.fill()
        glyph(ctx, PAIR_GLYPHS[(number(sprite) - 1) % len(PAIR_GLYPHS)], w * 0.14, h * 0.14,
              w * 0.72, h * 0.72)
    elif "blind" in parts:
        # wooden slats over the whole grid
        slat = h / 12.0
        for k in range(12):
            ctx.rectangle(0, k * slat, w, slat - 2)
            ctx.set_source(common.vertical_gradient(cairo, k * slat, (k + 1) * slat,
                                                    (0.70, 0.50, 0.30), (0.48, 0.32, 0.18)))
            ctx.fill()
    elif "box" in parts:
        common.rounded_rect(ctx, 2, 2, w - 4, h - 4, w * 0.12)
        ctx.set_source_rgba(0.35, 0.25, 0.15, 0.35)
        ctx.fill_preserve()
        ctx.set_source_rgb(0.45, 0.30, 0.15)
        ctx.set_line_width(3)
        ctx.stroke()
    elif "stroke" in parts:
        common.rounded_rect(ctx, 3, 3, w - 6, h - 6, w * 0.12)
        ctx.set_source_rgba(1.0, 0.88, 0.35, 0.95)
        ctx.set_line_width(5)
        ctx.stroke()
    else:
        glyph(ctx, PAIR_GLYPHS[0], 0, 0, w, h)


def difference(ctx, sprite, w, h):
    """A piece of the amusement park's picture: in colour, or in grey in the black-and-white
    half."""
    char = DIFF_GLYPHS[(number(sprite) - 1) % len(DIFF_GLYPHS)]
    if "bw" in sprite.parts:
        inked(ctx, (0.45, 0.45, 0.45), 1.0, lambda: glyph(ctx, char, 2, 2, w - 4, h - 4))
        ctx.push_group()
        glyph(ctx, char, 2, 2, w - 4, h - 4)
        pattern = ctx.pop_group()
        ctx.set_source(pattern)
        ctx.set_operator(cairo.OPERATOR_HSL_LUMINOSITY)
        ctx.paint_with_alpha(0.6)
        ctx.set_operator(cairo.OPERATOR_OVER)
    else:
        glyph(ctx, char, 2, 2, w - 4, h - 4)


def fairground(ctx, colour, w, h):
    """The two halves the differences are found in, side by side: the fairground's sky, grass
    and tents, the left half grey in the colour game."""
    for half in (0, 1):
        x = half * w / 2
        ctx.save()
        ctx.rectangle(x + 4, 4, w / 2 - 8, h - 8)
        ctx.clip()
        ctx.set_source(common.vertical_gradient(cairo, 0, h, (0.60, 0.80, 0.98), (0.85, 0.92, 1.0)))
        ctx.paint()
        ctx.rectangle(x, h * 0.7, w / 2, h * 0.3)
        ctx.set_source_rgb(0.45, 0.72, 0.35)
        ctx.fill()
        for k, tent in enumerate((0.1, 0.45, 0.78)):
            tx, ty, tw = x + w / 2 * tent, h * 0.5, w / 2 * 0.16
            ctx.move_to(tx, ty + h * 0.2)
            ctx.line_to(tx + tw / 2, ty)
            ctx.line_to(tx + tw, ty + h * 0.2)
            ctx.close_path()
            ctx.set_source_rgb(*((0.85, 0.25, 0.25), (0.95, 0.80, 0.30), (0.30, 0.50, 0.85))[k])
            ctx.fill()
        if colour and half == 0:
            ctx.set_operator(cairo.OPERATOR_HSL_SATURATION)
            ctx.set_source_rgb(0.5, 0.5, 0.5)
            ctx.paint()
            ctx.set_operator(cairo.OPERATOR_OVER)
        ctx.restore()
        ctx.rectangle(x + 4, 4, w / 2 - 8, h - 8)
        ctx.set_source_rgb(0.45, 0.28, 0.14)
        ctx.set_line_width(4)
        ctx.stroke()


# The medallion's face (the outer ring's size) that its rings are cut from.
MEDALLION_SIZE = 600.0
MEDALLION_FACE = "medallion"


def ring(ctx, n, w, h):
    """A ring of the medallion: the band between its rim and the next ring inwards, cut from
    one picture (a ship at sea), so that only the right turns of all rings make the picture whole."""
    outer = w / 2.0
    inner = outer - 45 if n < 6 else 0
    cx, cy = w / 2.0, h / 2.0
    ctx.arc(cx, cy, outer - 1, 0, 2 * math.pi)
    if inner > 0:
        ctx.new_sub_path()
        ctx.arc_negative(cx, cy, inner, 2 * math.pi, 0)
    ctx.save()
    ctx.clip_preserve()
    light, dark = ((0.95, 0.80, 0.45), (0.62, 0.42, 0.15)) if n % 2 else \
        ((0.86, 0.70, 0.40), (0.52, 0.34, 0.12))
    g = cairo.RadialGradient(cx - outer * 0.3, cy - outer * 0.3, 0, cx, cy, outer)
    g.add_color_stop_rgb(0, *light)
    g.add_color_stop_rgb(1, *dark)
    ctx.set_source(g)
    ctx.fill()
    # the face, the same for every ring at its own place: whole only when every ring is turned
    # right
    face = MEDALLION_SIZE
    ctx.save()
    ctx.translate(cx - face / 2.0, cy - face / 2.0)
    picture(ctx, MEDALLION_FACE, face, face)
    ctx.restore()
    ctx.move_to(cx, cy)
    ctx.arc(cx, cy, face, -math.pi / 2 - 0.03, -math.pi / 2 + 0.03)
    ctx.close_path()
    ctx.set_source_rgba(0.80, 0.15, 0.12, 0.8)
    ctx.fill()
    ctx.restore()
    ctx.set_source_rgb(0.30, 0.18, 0.05)
    ctx.set_line_width(2)
    ctx.arc(cx, cy, outer - 1, 0, 2 * math.pi)
    ctx.stroke()


def shelf(ctx, sprite, w, h):
    parts = sprite.parts
    if "cupboard" in parts:
        ctx.rectangle(0, 0, w, h)
        ctx.set_source(common.vertical_gradient(cairo, 0, h, (0.58, 0.38, 0.20), (0.40, 0.24, 0.12)))
        ctx.fill()
        ctx.rectangle(w * 0.05, h * 0.04, w * 0.9, h * 0.92)
        ctx.set_source_rgb(0.30, 0.18, 0.09)
        ctx.fill()
        for k in (0.5, 0.96):  # the two shelf boards
            ctx.rectangle(w * 0.03, h * k - 10, w * 0.94, 14)
            ctx.set_source_rgb(0.66, 0.45, 0.24)
            ctx.fill()
    elif "chalk" in parts:
        ctx.set_source_rgba(0.97, 0.97, 0.95, 0.85)
        ctx.set_line_width(3)
        ctx.set_dash([8, 5])
        ctx.rectangle(4, 4, w - 8, h - 8)
        ctx.stroke()
        ctx.set_dash([])
    elif "highlight" in parts:
        common.rounded_rect(ctx, 2, 2, w - 4, h - 4, 6)
        ctx.set_source_rgba(1.0, 0.90, 0.40, 0.5)
        ctx.fill()
    else:
        # the thing's footprint in the cupboard, with the thing in each of its squares
        n = number(sprite)
        char = SHELF_THINGS[(n - 1) % len(SHELF_THINGS)]
        color = common.hue_color("shelf %d" % n, 0.35, 0.85)
        common.rounded_rect(ctx, 2, 2, w - 4, h - 4, 8)
        ctx.set_source_rgba(color[0], color[1], color[2], 0.55)
        ctx.fill_preserve()
        ctx.set_source_rgb(*common.darker(color, 0.5))
        ctx.set_line_width(2)
        ctx.stroke()
        ctx.save()
        if "flip" in parts:
            ctx.translate(w, 0)
            ctx.scale(-1, 1)
        side = min(w, h)
        across, down = int(round(w / side)), int(round(h / side))
        for col in range(across):
            for row in range(down):
                glyph(ctx, char, col * side + 5, row * side + 5, side - 10, side - 10)
        ctx.restore()


def zodiac(ctx, sprite, w, h):
    parts = sprite.parts
    cx, cy, r = w / 2.0, h / 2.0, min(w, h) / 2.0
    if "disk" in parts:
        ctx.arc(cx, cy, r - 2, 0, 2 * math.pi)
        g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
        g.add_color_stop_rgb(0, 0.20, 0.22, 0.45)
        g.add_color_stop_rgb(1, 0.08, 0.08, 0.25)
        ctx.set_source(g)
        ctx.fill()
        ctx.set_source_rgb(0.90, 0.75, 0.30)
        ctx.set_line_width(3)
        for k in range(12):
            a = k * math.pi / 6 - math.pi / 2 + math.pi / 12
            ctx.move_to(cx + r * 0.35 * math.cos(a), cy + r * 0.35 * math.sin(a))
            ctx.line_to(cx + r * 0.97 * math.cos(a), cy + r * 0.97 * math.sin(a))
        ctx.stroke()
        for rr in (0.35, 0.97):
            ctx.arc(cx, cy, r * rr, 0, 2 * math.pi)
            ctx.stroke()
        r2 = common.rng("zodiac stars")
        for _ in range(30):
            common.star(ctx, cx + r2.uniform(-0.25, 0.25) * r, cy + r2.uniform(-0.25, 0.25) * r,
                        3, 1.2)
            ctx.fill()
    else:
        ctx.arc(cx, cy, r - 3, 0, 2 * math.pi)
        if "blink" in parts:
            g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
            g.add_color_stop_rgba(0, 1, 0.95, 0.7, 0.9)
            g.add_color_stop_rgba(1, 1, 0.95, 0.7, 0)
            ctx.set_source(g)
            ctx.fill()
        else:
            ctx.set_source_rgba(1.0, 0.88, 0.35, 0.95)
            ctx.set_line_width(5)
            ctx.stroke()
