#!/usr/bin/env python3
"""Writes the records of the concrete mini-games whose data is large and regular: the decks of the
card-pairs mini-games (the police house's MatchCardPuzzle and the apartment's MatchRunePuzzle):
their cards with places and pictures, the suits dealt at each skill level (pairs of one suit and
the single card of suit 2), the skip's queue, the delays, sounds, found effect and the cards'
animations; the find-a-pair grids of each skill level with a picture for every number of the
largest grid, and its blind (FindAPairPuzzle); the tile grid of MatchFieldPuzzle; the stones of
StonePuzzle; the packing games' boards, pieces, start places, fixed pieces and solutions
(PotionPuzzle, BottlePuzzle); the amusement park's differences with its colour set
(PzlDiffAmusement); the medallion's rings of each skill level (MedallionPuzzle); the jigsaws' pieces with
their layout tables (JigsawMirrorPuzzle, JigsawNewsPaperPuzzle, JigsawPhotoPuzzle); the shelf's
cupboard, shapes and pieces of each skill level (ShelfPuzzle); the seasons' pictures with their
layout table (SeasonPuzzle); the zodiac's signs, slots and disk (ZodiacPuzzle).
make_screen_data.py lists the records' pictures and animations in the mini-games' resource lists
(deck_resources).

Run from the repository root:  python3 tools/make_puzzle_data.py   (--check: only tell whether the
files are up to date; exits with an error naming those that are not)
"""

import os
import textwrap

import generated_files

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

# The suit that pairs with no card: the last card of every deal.
LAST_SUIT = 2


def centre_out(count):
    """Column indexes of a row, from its middle outwards (5 gives 2, 1, 3, 0, 4)."""
    middle = (count - 1) // 2
    order = [middle]
    for step in range(1, count):
        for column in (middle - step, middle + step):
            if 0 <= column < count and column not in order:
                order.append(column)
    return order


def grid_places(rows, step_x, step_y, row_offsets):
    """Card places row by row: `rows` gives the cards of each row; the middle row is dealt first,
    then the rows above and below it, each from its middle outwards, so that a small deal stays
    near the centre of the board."""
    middle = len(rows) // 2
    order = [middle] + [r for r in range(len(rows)) if r != middle]
    places = []
    for row in order:
        for column in centre_out(rows[row]):
            places.append((row_offsets[row] + column * step_x, row * step_y))
    return places


def suit_mix(levels, pair_suits):
    """The suits of each skill level: the single card, then one pair more per card count step."""
    mixes = []
    for cards in levels:
        pairs = (cards - 1) // 2
        suits = [LAST_SUIT]
        for suit in pair_suits[:pairs]:
            suits += [suit, suit]
        mixes.append(suits)
    return mixes


# The decks: (puzzle id, the record's file stem, the deck's description).
DECKS = [
    ("MatchCardPuzzle", "card_puzzle", {
        "comment": "The police house's card pairs: thirteen cards in three rows of five, five and "
                   "three; the skip shows them for two and a half seconds.",
        "prefix": "card_pzl_",
        "cell": (100, 140),
        "start": (192, 100),
        "places": grid_places([5, 5, 5], 120, 160, [0, 0, 0]),
        "cards": 13,
        "levels": [7, 9, 11, 13],
        "pair_suits": [1, 3, 4, 5, 6, 7],
        "solve_delay": 1000,
        "open_delay": 2500,
        "found_effect": "cardpuzzle_effect",
        "board_sprite": "card_puzzle_back_spr",
        "frames": (8, 400),
    }),
    ("MatchRunePuzzle", "rune_puzzle", {
        "comment": "The apartment's rune stones: thirteen runes in rows of four, five and four; a "
                   "time game whose skip shows them for three seconds.",
        "prefix": "rune_pzl_",
        "cell": (90, 120),
        "start": (217, 110),
        "places": grid_places([4, 5, 4], 110, 150, [55, 0, 55]),
        "cards": 13,
        "levels": [7, 9, 11, 13],
        "pair_suits": [3, 1, 5, 4, 7, 6],
        "solve_delay": 1500,
        "open_delay": 3000,
        "found_effect": "runepuzzle_effect",
        "board_sprite": "rune_puzzle_back_spr",
        "frames": (10, 500),
    }),
]


def num(value):
    return str(int(value)) if float(value).is_integer() else repr(value)


def text(value):
    return '"' + value.replace("\\", "\\\\").replace('"', '\\"') + '"'


def deck_suits(deck):
    suits = set()
    for mix in suit_mix(deck["levels"], deck["pair_suits"]):
        suits.update(mix)
    return sorted(suits)


def record_text(puzzle_id, deck):
    prefix = deck["prefix"]
    lines = ["-- " + line for line in textwrap.wrap(deck["comment"], 96)]
    lines += ["-- Written by tools/make_puzzle_data.py.",
              "%s = {" % puzzle_id,
              '  kind = "card_pairs",',
              "  FieldStartPos = { %s, %s }," % tuple(num(v) for v in deck["start"]),
              "  CellSize = { %s, %s }," % tuple(num(v) for v in deck["cell"]),
              "  board_sprite = %s," % text(deck["board_sprite"]),
              "  animation = %s," % text(prefix),
              "  pieces = {"]
    for number, (x, y) in enumerate(deck["places"][:deck["cards"]], start=1):
        lines.append("    { id = %d, position = { %s, %s }, full_sprite = %s, cut_sprite = %s, "
                     "layer = 1, rotation = 0, scale = 1 }," %
                     (number, num(x), num(y), text(prefix + "found_spr"), text(prefix + "tap_spr")))
    lines.append("  },")
    lines.append("  -- by skill level: the card of suit %d and pairs of the other suits" % LAST_SUIT)
    lines.append("  card_suit_mix = {")
    for mix in suit_mix(deck["levels"], deck["pair_suits"]):
        lines.append("    { %s }," % ", ".join(str(s) for s in mix))
    lines.append("  },")
    lines.append("  skip_queue = { %s }," %
                 ", ".join(str(n) for n in range(1, deck["cards"] + 1)))
    lines.append("  solve_delay = %s," % num(deck["solve_delay"]))
    lines.append("  open_delay = %s," % num(deck["open_delay"]))
    lines.append("  click_sound = %s," % text(prefix + "click_snd"))
    lines.append("  found_sound = %s," % text(prefix + "found_snd"))
    lines.append("  found_effect = %s," % text(deck["found_effect"]))
    lines.append("}")
    return "\n".join(lines) + "\n"


# ---- find a pair: (columns, rows, pictures a skip removes) by skill level; the cells' size and
# the grid's top on each device; the blind covers the largest grid with a margin.
FIND_A_PAIR = {
    "levels": [(4, 3, 2), (5, 3, 3), (5, 4, 4), (6, 4, 5)],
    "devices": {"1024x768": {"cell": (96, 96), "top": 150, "width": 1024, "margin": 16},
                "480x320": {"cell": (44, 44), "top": 56, "width": 480, "margin": 8}},
    "mess_delay": 10,
    "mess_delay_step": 5,
    "blind_time": 0.5,
}


def find_a_pair_pictures():
    levels = FIND_A_PAIR["levels"]
    return max(c * r for c, r, _ in levels) - 1


def find_a_pair_text():
    levels = FIND_A_PAIR["levels"]
    lines = ["-- The find-a-pair grids, from four by three to six by four cells; every picture but one",
             "-- shows once, the pair twice. The blind closes after ten seconds, then five more each time.",
             "-- Written by tools/make_puzzle_data.py.",
             "FindAPairPuzzle = {",
             '  kind = "find_a_pair",',
             '  BoxCell = "find_a_pair_box_spr",',
             '  HighlightSpr = "find_a_pair_stroke_spr",',
             "  pieces = {"]
    for n in range(1, find_a_pair_pictures() + 1):
        lines.append('    { sprite = "find_a_pair_picture_%02d_spr" },' % n)
    lines.append("  },")
    lines.append("  MessFieldDelay = %s," % num(FIND_A_PAIR["mess_delay"]))
    lines.append("  MessFieldDelayStep = %s," % num(FIND_A_PAIR["mess_delay_step"]))
    wide_c = max(c for c, _, _ in levels)
    tall_r = max(r for _, r, _ in levels)
    for key, device in FIND_A_PAIR["devices"].items():
        w, h = device["cell"]
        margin = device["margin"]
        lines.append('  ["%s"] = {' % key)
        lines.append("    CellSize = { %d, %d }," % (w, h))
        lines.append("    mastering = {")
        for columns, rows, skip in levels:
            x = (device["width"] - columns * w) // 2
            lines.append("      { FieldStartPos = { %d, %d }, FieldSize = { %d, %d }, "
                         "number_of_pieces_to_skip = %d }," % (x, device["top"], columns, rows, skip))
        lines.append("    },")
        bw, bh = wide_c * w + 2 * margin, tall_r * h + 2 * margin
        bx, by = (device["width"] - wide_c * w) // 2 - margin, device["top"] - margin
        lines.append("    blind = {")
        lines.append('      background = { { id = "blind_img", { sprite = "find_a_pair_blind_spr", '
                     "pos = { 0, 0 }, size = { %d, %d } } } }," % (bw, bh))
        lines.append("      start_pos = { %d, %d }," % (bx, -bh - 8))
        lines.append("      end_pos = { %d, %d }," % (bx, by))
        lines.append("      transform_time = %s," % num(FIND_A_PAIR["blind_time"]))
        lines.append("    },")
        lines.append("  },")
    lines.append("}")
    return "\n".join(lines) + "\n"


def find_a_pair_sprites():
    sprites = {"find_a_pair_box_spr": (96, 96), "find_a_pair_stroke_spr": (96, 96),
               "find_a_pair_blind_spr": (608, 416)}
    for n in range(1, find_a_pair_pictures() + 1):
        sprites["find_a_pair_picture_%02d_spr" % n] = (96, 96)
    return sprites


# ---- match row: the tile grid of each device and its pictures.
MATCH_ROW_TILES = ["house_master_lvl_big_%02d_spr" % n for n in range(13)]


def match_row_text():
    lines = ["-- The town hall's tile grid: eight by eight tiles of thirteen pictures, drawn anew at every",
             "-- visit; a tap on a tile does nothing.",
             "-- Written by tools/make_puzzle_data.py.",
             "MatchFieldPuzzle = {",
             '  kind = "match_row",',
             "  grids = {"]
    for key, pos, cell in (("1024x768", (352, 224), 40), ("480x320", (160, 80), 20)):
        lines.append('    ["%s"] = {' % key)
        lines.append("      field_pos = { %d, %d }," % pos)
        lines.append("      field_size = { 8, 8 },")
        lines.append("      cell_size = { %d, %d }," % (cell, cell))
        lines.append("      cells = {")
        for tile in MATCH_ROW_TILES:
            lines.append("        %s," % text(tile))
        lines.append("      },")
        lines.append("    },")
    lines.append("  },")
    lines.append("}")
    return "\n".join(lines) + "\n"


# ---- stone swap: four pictures of twelve stones each.
STONE_PICTURES = 4
STONE_SLOTS = 12


def stone_text():
    lines = ["-- The stone puzzle: four pictures, each cut into twelve stones in four columns and three",
             "-- rows; stone n belongs at place n. The board's places are the kind's layout.",
             "-- Written by tools/make_puzzle_data.py.",
             "StonePuzzle = {",
             '  kind = "stone_swap",',
             '  background = "",',
             '  HighlightSpr = "stone_puzzle_stroke_spr",',
             '  FilterSpr = "stone_puzzle_filter_spr",',
             "  ControlsInFieldNum = %d," % STONE_SLOTS,
             "  pieces = {"]
    for b in range(1, STONE_PICTURES + 1):
        for slot in range(1, STONE_SLOTS + 1):
            lines.append('    { sprite = "stone_puzzle_part_%d_%02d_spr" },' % (b, slot))
    lines.append("  },")
    lines.append("}")
    return "\n".join(lines) + "\n"


def stone_sprites():
    sprites = {"stone_puzzle_stroke_spr": (70, 80), "stone_puzzle_filter_spr": (70, 80),
               "stone_puzzle_back_panel_spr": (878, 658),
               "stone_puzzle_image_hammer_spr": (100, 190)}
    for b in range(1, STONE_PICTURES + 1):
        sprites["stone_puzzle_part_%d_solve_spr" % b] = (343, 294)
        for slot in range(1, STONE_SLOTS + 1):
            sprites["stone_puzzle_part_%d_%02d_spr" % (b, slot)] = (70, 80)
    return sprites


STONE_PARTICLES = {}
for _order in ("first", "second", "third", "fourth", "all"):
    STONE_PARTICLES["puzzle_stone_%s_complete" % _order] = 1500
    STONE_PARTICLES["puzzle_stone_%s_complete_iphone" % _order] = 1500


# ---- packing: each view's solution drawn as letters (a letter a piece, "." off the board); the
# pieces fixed at each level; the grid's pitch and place and the start zones on each device.
PACKING = {
    "PotionPuzzle": {
        "stem": "potion_puzzle",
        "comment": "The potion bag: eight flasks packed into a bag of twenty-six cells; at the first "
                   "level four of them already stand in it, at the last only one.",
        "prefix": "potion_puzzle",
        "views": {
            1: {"solution": [".AABB.",
                             "CAABDD",
                             "CEEFFD",
                             "CEGGFD",
                             ".HHGG."],
                "locks": {1: "ACDG", 2: "ADG", 3: "DG", 4: "D"}},
        },
    },
    "BottlePuzzle": {
        "stem": "bottle_puzzle",
        "comment": "The bottle crate: bottles packed into a crate of twenty cells, or into the "
                   "second crate, whose top row has a gap in the middle; at the first level of "
                   "each crate two bottles stand in it already, then one.",
        "prefix": "bottle_puzzle",
        "views": {
            1: {"solution": ["AABCC",
                             "ADBBC",
                             "DDEFF",
                             "GGEEF"],
                "locks": {1: "AE", 2: "E"}},
            2: {"solution": ["AA..BB",
                             "ACCDDB",
                             "ECFFDG",
                             "EEFHHG"],
                "locks": {1: "BG", 2: "G"}},
        },
    },
}
PACKING_DEVICES = {
    "1024x768": {"step": 56, "top": 150, "width": 1024, "zone_top": 80, "zone_bottom": 600,
                 "margin": 16, "gap": 12, "scale": 1, "holder": (0, 0, 1024, 670),
                 "boundary": (0, 60, 1024, 600)},
    "480x320": {"step": 24, "top": 64, "width": 480, "zone_top": 44, "zone_bottom": 270,
                "margin": 6, "gap": 6, "scale": 24 / 56, "holder": (0, 0, 480, 320),
                "boundary": (0, 30, 480, 250)},
}
PACKING_START_LAYOUTS = 2
PACKING_TABLET_STEP = 56


def runs(cells):
    """The runs of a row of booleans: {skip, fill[, skip2, fill2]} from the row's start."""
    out, x, n = [], 0, len(cells)
    while x < n and len(out) < 4:
        start = x
        while x < n and not cells[x]:
            x += 1
        out.append(x - start)
        start = x
        while x < n and cells[x]:
            x += 1
        out.append(x - start)
        if x >= n or not any(cells[x:]):
            break
    assert not any(cells[x:]), "a row of more than two runs"
    while len(out) > 2 and out[-1] == 0:
        out = out[:-2]
    return out


def packing_pieces(solution):
    """The pieces of a solution: letter -> (number, anchor cell (x, y), shape rows, box cols x rows)."""
    letters = sorted({c for row in solution for c in row if c != "."})
    pieces = {}
    for number, letter in enumerate(letters, start=1):
        cells = [(x, y) for y, row in enumerate(solution) for x, c in enumerate(row) if c == letter]
        x0, x1 = min(x for x, _ in cells), max(x for x, _ in cells)
        y0, y1 = min(y for _, y in cells), max(y for _, y in cells)
        shape = [runs([(x, y) in cells for x in range(x0, x1 + 1)]) for y in range(y0, y1 + 1)]
        pieces[letter] = (number, (x0 + 1, y0 + 1), shape, (x1 - x0 + 1, y1 - y0 + 1))
    return pieces


def shelf(zones, boxes, gap):
    """Start places for boxes (w, h) in order, packed in shelves into the zones (x, y, w, h)."""
    places, zone, x, y, line = [], 0, None, None, 0
    for w, h in boxes:
        while True:
            zx, zy, zw, zh = zones[zone]
            if x is None:
                x, y, line = zx, zy, 0
            if x + w > zx + zw:
                x, y, line = zx, y + line + gap, 0
            if y + h <= zy + zh:
                break
            zone, x = zone + 1, None
            assert zone < len(zones), "the start zones are full"
        places.append((x, y))
        x, line = x + w + gap, max(line, h)
    return places


def packing_view(view, device):
    solution = view["solution"]
    columns, rows = len(solution[0]), len(solution)
    step = device["step"]
    gx = (device["width"] - columns * step) // 2
    gy = device["top"]
    m = device["margin"]
    zone_h = device["zone_bottom"] - device["zone_top"]
    zones = [(m, device["zone_top"], gx - 2 * m - m, zone_h),
             (gx + columns * step + 2 * m, device["zone_top"],
              device["width"] - (gx + columns * step + 2 * m) - m, zone_h)]
    pieces = packing_pieces(solution)
    order = sorted(pieces, key=lambda letter: pieces[letter][0])
    boxes = [(pieces[l][3][0] * step, pieces[l][3][1] * step) for l in order]
    layouts = [shelf(zones, boxes, device["gap"])]
    reversed_places = shelf(zones, list(reversed(boxes)), device["gap"])
    layouts.append(list(reversed(reversed_places)))
    return gx, gy, pieces, order, layouts


def packing_text(puzzle_id):
    game = PACKING[puzzle_id]
    prefix = game["prefix"]
    lines = ["-- " + line for line in textwrap.wrap(game["comment"], 96)]
    lines += ["-- Written by tools/make_puzzle_data.py.",
              "%s = {" % puzzle_id,
              '  kind = "packing",',
              "  count_start_position = %d," % PACKING_START_LAYOUTS,
              "  puzzle_complete_delay = 2500,",
              "  close_bag_delay = 1000,",
              '  final_particle = "%s_final",' % prefix,
              '  solve_spr = "%s_solved_spr",' % prefix]
    first = True
    for key, device in PACKING_DEVICES.items():
        step = device["step"]
        indent = "  " if first else "    "
        body = []
        if not first:
            body.append('  ["%s"] = {' % key)
        scale = device["scale"]
        body.append(indent + "poition_piece = { scale = { %s, %s } }," % (num(round(scale, 4)), num(round(scale, 4))))
        grids, pieces_by_view, correct, layers = [], [], [], []
        back_rect = None
        for v, view in game["views"].items():
            gx, gy, pieces, order, layouts = packing_view(view, device)
            columns, rows = len(view["solution"][0]), len(view["solution"])
            templates = []
            for row in view["solution"]:
                templates.append("{ %s }" % ", ".join(str(n) for n in runs([c != "." for c in row])))
            maps = ", ".join("[%d] = { %s }" % (level, ", ".join(templates)) for level in view["locks"])
            grids.append("%s  [%d] = { size = { %d, %d }, offset = { %d, %d }, step = { %d, %d },\n"
                         "%s        map = { %s } }," % (indent, v, columns, rows, gx, gy, step, step,
                                                       indent, maps))
            entries = []
            for i, letter in enumerate(order):
                number, anchor, shape, box = pieces[letter]
                starts = ", ".join("{ %d, %d }" % layout[i] for layout in layouts)
                entries.append('%s    { id = "potion_part_%02d", position = { %s }, map = { %s }, '
                               'size = { %d, %d }, sprite = "%s_%d_part_%02d_spr" },' %
                               (indent, number, starts,
                                ", ".join("{ %s }" % ", ".join(str(n) for n in r) for r in shape),
                                box[0] * step, box[1] * step, prefix, v, number))
            pieces_by_view.append("%s  [%d] = {\n%s\n%s  }," % (indent, v, "\n".join(entries), indent))
            correct.append("%s  [%d] = { %s }," % (indent, v, ", ".join(
                "potion_part_%02d = { %d, %d }" % ((pieces[l][0],) + pieces[l][1]) for l in order)))
            pad = step // 2
            rect = (gx - pad, gy - pad, columns * step + 2 * pad, rows * step + 2 * pad)
            back_rect = back_rect or rect
            layers.append("%s  [%d] = { %s }," % (indent, v, ", ".join(
                '[%d] = { sprite = "%s_%d_level_%d_spr", rect = { %d, %d, %d, %d } }' %
                ((level, prefix, v, level) + rect) for level in view["locks"])))
        body.append(indent + "grid = {\n" + "\n".join(grids) + "\n" + indent + "},")
        body.append(indent + "pieces = {\n" + "\n".join(pieces_by_view) + "\n" + indent + "},")
        body.append(indent + "correct = {\n" + "\n".join(correct) + "\n" + indent + "},")
        body.append(indent + "mastering_layers = {\n" + "\n".join(layers) + "\n" + indent + "},")
        body.append(indent + 'pzl_back = { sprite = "%s_back_spr", rect = { %d, %d, %d, %d } },' %
                    ((prefix,) + back_rect))
        body.append(indent + "boundary_rect = { %d, %d, %d, %d }," % device["boundary"])
        body.append(indent + "final_effect = { pos = { %d, %d } }," %
                    (back_rect[0] + back_rect[2] // 2, back_rect[1] + back_rect[3] // 2))
        if not first:
            body.append("  },")
        lines += body
        first = False
    locks = []
    for v, view in game["views"].items():
        pieces = packing_pieces(view["solution"])
        levels = ", ".join("[%d] = { %s }" % (level, ", ".join(
            '{ "potion_part_%02d", %d, %d }' % ((pieces[l][0],) + pieces[l][1]) for l in letters))
            for level, letters in view["locks"].items())
        locks.append("    [%d] = { %s }," % (v, levels))
    lines.append("  locks = {\n" + "\n".join(locks) + "\n  },")
    lines.append("}")
    return "\n".join(lines) + "\n"


def packing_sprites(puzzle_id):
    game = PACKING[puzzle_id]
    prefix = game["prefix"]
    step = PACKING_TABLET_STEP
    sprites = {prefix + "_solved_spr": (0, 0)}
    for v, view in game["views"].items():
        columns, rows = len(view["solution"][0]), len(view["solution"])
        size = ((columns + 1) * step, (rows + 1) * step)
        sprites[prefix + "_solved_spr"] = size
        for level in view["locks"]:
            sprites["%s_%d_level_%d_spr" % (prefix, v, level)] = size
        for letter, (number, _, _, box) in packing_pieces(view["solution"]).items():
            sprites["%s_%d_part_%02d_spr" % (prefix, v, number)] = (box[0] * step, box[1] * step)
    return sprites


def packing_levels(puzzle_id):
    """The balance's skill levels of a packing game: {view, level} in order."""
    return [(v, level) for v, view in PACKING[puzzle_id]["views"].items() for level in view["locks"]]


# ---- differences: the amusement park's picture of twelve pieces in four columns and three rows,
# shown twice side by side (each half its own origin); its colour set for the colour differences,
# where the colour half is the right one and the black-and-white half lies `field_offset` to the
# left. Places are given per device, the phone's at half the tablet's scale.
DIFF_PIECES = 12
DIFF_DEVICES = {
    "1024x768": {"left": (0, 90), "right": (512, 90), "size": (512, 500), "first": (56, 50),
                 "step": (112, 150), "back": (0, 90, 1024, 500), "device_offset": (0, 0)},
    "480x320": {"left": (0, 40), "right": (240, 40), "size": (240, 232), "first": (26, 22),
                "step": (52, 70), "back": (0, 40, 480, 232), "device_offset": (0, 0)},
}


def diff_place(device, n):
    c, r = (n - 1) % 4, (n - 1) // 4
    return (device["first"][0] + c * device["step"][0], device["first"][1] + r * device["step"][1])


def diff_device_text(device, indent):
    lines = [indent + "search_area_offset_left = { %d, %d }," % device["left"],
             indent + "search_area_offset_right = { %d, %d }," % device["right"],
             indent + "search_area_size = { %d, %d }," % device["size"],
             indent + "pzl_data = { device_offset = { %d, %d } }," % device["device_offset"],
             indent + 'pzl_back = { sprite = "diff_amusement_back_spr", rect = { %d, %d, %d, %d } },'
             % device["back"],
             indent + "pieces = {"]
    for n in range(1, DIFF_PIECES + 1):
        lines.append(indent + '  { full_sprite = "diff_amusement_piece_%02d_spr", '
                     'cut_sprite = "diff_amusement_piece_%02d_cut_spr", position = { %d, %d }, '
                     "layer = 1, rotation = 0, scale = 1 }," % ((n, n) + diff_place(device, n)))
    lines.append(indent + "},")
    right = device["right"]
    lines.append(indent + "colour = {")
    lines.append(indent + "  field_offset = %d," % (device["right"][0] - device["left"][0]))
    lines.append(indent + "  search_area_offset_left = { %d, %d }," % device["left"])
    lines.append(indent + "  search_area_size = { %d, %d }," % (device["size"][0] * 2, device["size"][1]))
    lines.append(indent + '  found_particle = "diff_amusement_colour_found",')
    lines.append(indent + '  final_particle = "diff_amusement_final",')
    lines.append(indent + '  pzl_back = { sprite = "diff_amusement_colour_back_spr", '
                 "rect = { %d, %d, %d, %d } }," % device["back"])
    lines.append(indent + "  pzl_data = { device_offset = { %d, %d } }," % device["device_offset"])
    lines.append(indent + "  pieces = {")
    for n in range(1, DIFF_PIECES + 1):
        x, y = diff_place(device, n)
        lines.append(indent + '    { sprite = "diff_amusement_colour_%02d_spr", '
                     'bw_sprite = "diff_amusement_bw_%02d_spr", position = { %d, %d } },' %
                     (n, n, right[0] + x, right[1] + y))
    lines.append(indent + "  },")
    lines.append(indent + "},")
    return lines


def diff_text():
    lines = ["-- The amusement park's differences: twelve pieces of one picture shown twice side by side,",
             "-- some drawn in one half only; its colour set plays the colour differences, the colour half",
             "-- on the right and its black-and-white copy on the left.",
             "-- Written by tools/make_puzzle_data.py.",
             "PzlDiffAmusement = {",
             '  kind = "differences",',
             '  final_particle = "diff_amusement_final",']
    first = True
    for key, device in DIFF_DEVICES.items():
        if first:
            lines += diff_device_text(device, "  ")
        else:
            lines.append('  ["%s"] = {' % key)
            lines += diff_device_text(device, "    ")
            lines.append("  },")
        first = False
    lines.append("}")
    return "\n".join(lines) + "\n"


def diff_sprites():
    sprites = {"diff_amusement_back_spr": (1024, 500), "diff_amusement_colour_back_spr": (1024, 500)}
    for n in range(1, DIFF_PIECES + 1):
        for name in ("diff_amusement_piece_%02d_spr", "diff_amusement_piece_%02d_cut_spr",
                     "diff_amusement_colour_%02d_spr", "diff_amusement_bw_%02d_spr"):
            sprites[name % n] = (64, 64)
    return sprites


# ---- medallion: concentric rings, the outer first; each skill level turns one ring more. A ring
# links the next one inwards, so that taps from the outer ring inwards bring every start home.
MEDALLION_SIZES = [600, 510, 420, 330, 240, 150]
MEDALLION_STEPS = [None, 90, None, 45, None, 120]  # None: the common step
MEDALLION_STEP = 60
MEDALLION_LINKS = [1, 1, 2, 1, -1]  # ring n turns ring n + 1 by that many of its steps
MEDALLION_LEVELS = [3, 4, 5, 6]
MEDALLION_DEVICES = [("1024x768", (510, 339)), ("480x320", (251, 158))]


def medallion_rings(count, centre, indent):
    lines = []
    for n in range(count):
        ring = ['cut_sprite = "medallion_puzzle_ring_%02d_spr"' % (n + 1),
                "position = { %d, %d }" % centre, "layer = %d" % (n + 1)]
        if MEDALLION_STEPS[n]:
            ring.append("rotation_size = %d" % MEDALLION_STEPS[n])
        if n + 1 < count:
            ring.append("moves = { { index = %d, rotation = %d } }" % (n + 2, MEDALLION_LINKS[n]))
        lines.append(indent + "{ " + ", ".join(ring) + " },")
    return lines


def medallion_levels(centre, indent):
    lines = [indent + "pieces = {"]
    for count in MEDALLION_LEVELS:
        lines.append(indent + "  {")
        lines += medallion_rings(count, centre, indent + "    ")
        lines.append(indent + "  },")
    lines.append(indent + "},")
    return lines


def medallion_text():
    lines = ["-- The medallion: concentric rings of their own steps, the outer ring first; each skill level",
             "-- turns one ring more, and every ring but the innermost turns the next one inwards with it.",
             "-- The phone's rings stand at its own centre. Written by tools/make_puzzle_data.py.",
             "MedallionPuzzle = {",
             '  kind = "medallion",',
             "  rotation_size = %d," % MEDALLION_STEP,
             '  pzl_back = { sprite = "medallion_puzzle_back_spr", rect = { 185, 12, 649, 654 } },',
             "  solve_effect = { pos = { 510, 339 }, scale = 1, solve_delay = 2500 },"]
    lines += medallion_levels(MEDALLION_DEVICES[0][1], "  ")
    key, centre = MEDALLION_DEVICES[1]
    lines.append('  ["%s"] = {' % key)
    lines.append('    pzl_back = { sprite = "medallion_puzzle_back_spr", rect = { 90, 6, 322, 306 } },')
    lines.append("    solve_effect = { pos = { %d, %d }, scale = 0.5, solve_delay = 2500 }," % centre)
    lines += medallion_levels(centre, "    ")
    lines.append("  },")
    lines.append("}")
    return "\n".join(lines) + "\n"


def medallion_sprites():
    sprites = {}
    for n, size in enumerate(MEDALLION_SIZES):
        sprites["medallion_puzzle_ring_%02d_spr" % (n + 1)] = (size, size)
    return sprites


# ---- jigsaws: each picture cut into a grid of pieces (row by row), the pieces' start places on a
# grid of slots left of the picture, each start layout a fixed shuffle of the slots; the phone's
# places are the tablet's at the phone's scale.
PHONE_SCALE = 1 / 2.1
JIGSAWS = [
    {"id": "JigsawMirrorPuzzle", "stem": "jigsaw_mirror_puzzle", "prefix": "pzl_mirror",
     "count": 17, "picture": (600, 80, 360, 500), "grid": (4, 5), "layouts": 1, "sets": 2,
     "final": "glass_puzzle_complete", "entry": "mirror_final_effect",
     "comment": "The mirror jigsaw: a mirror of 17 glass pieces in two picture sets; the balance's "
                "view names the set."},
    {"id": "JigsawNewsPaperPuzzle", "stem": "jigsaw_newspaper_puzzle", "prefix": "pzl_06_foto",
     "count": 30, "picture": (520, 80, 480, 480), "grid": (6, 5), "layouts": 3, "sets": 1,
     "final": "puzzle_jigsaw_newspaper_complete", "entry": "newspaper_final_effect",
     "comment": "The newspaper jigsaw: a photograph torn into 30 pieces with three start layouts, "
                "one drawn at every build."},
    {"id": "JigsawPhotoPuzzle", "stem": "jigsaw_photo_puzzle", "prefix": "pzl_photo",
     "count": 36, "picture": (520, 80, 480, 480), "grid": (6, 6), "layouts": 1, "sets": 1,
     "final": "puzzle_jigsaw_photo_complete", "entry": "photo_final_effect",
     "comment": "The photo jigsaw: the uptown house's photograph in 36 pieces."},
]
JIGSAW_START_AREA = (30, 40, 550)  # left, top, height of the slots' area
# The phone's slots keep clear of its rules button above them and its exit and pause buttons
# below them (in the tablet's units, before the phone's scale).
JIGSAW_PHONE_START_AREA = (30, 88, 496)


def jigsaw_piece_id(game, n):
    if game["id"] == "JigsawMirrorPuzzle":
        return "pzl_mirror_part_%02d_place" % n
    return "%s_part_%02d" % (game["prefix"], n)


def jigsaw_sprite(game, view, n):
    if game["id"] == "JigsawMirrorPuzzle":
        return ("pzl_mirror_part_%02d_spr" if view == 1 else "pzl_mirror_second_part_%02d_spr") % n
    return jigsaw_piece_id(game, n) + "_spr"


def jigsaw_particle(game, view, n):
    if game["id"] == "JigsawMirrorPuzzle":
        return ("pzl_mirror_part_%02d" if view == 1 else "pzl_mirror_second_part_%02d") % n
    return jigsaw_piece_id(game, n)


def jigsaw_cell(game):
    px, py, pw, ph = game["picture"]
    cols, rows = game["grid"]
    return pw // cols, ph // rows


def jigsaw_slots(game, area=JIGSAW_START_AREA):
    """The start slots' top-left corners (tablet units), row by row."""
    cw, ch = jigsaw_cell(game)
    left, top, height = area
    width = game["picture"][0] - 30 - left
    cols = max(1, width // (cw + 10))
    rows = -(-game["count"] // cols)
    step_y = min(ch + 10, (height - ch) / max(1, rows - 1))
    return [(left + (k % cols) * (cw + 10), round(top + (k // cols) * step_y))
            for k in range(game["count"])]


def shuffled(items, seed):
    """A fixed shuffle (a linear congruential draw), the same on every run."""
    items = list(items)
    state = seed
    for n in range(len(items) - 1, 0, -1):
        state = (state * 1103515245 + 12345) % (2 ** 31)
        k = (state >> 16) % (n + 1)
        items[n], items[k] = items[k], items[n]
    return items


def jigsaw_places(game, view, area=JIGSAW_START_AREA):
    """Per piece (from 1): (start corners, one per layout), correct corner, size; tablet units."""
    px, py, pw, ph = game["picture"]
    cols, _ = game["grid"]
    cw, ch = jigsaw_cell(game)
    slots = jigsaw_slots(game, area)
    layouts = [shuffled(slots, 17 * view + 101 * layout) for layout in range(game["layouts"])]
    places = {}
    for n in range(1, game["count"] + 1):
        k = n - 1
        correct = (px + (k % cols) * cw, py + (k // cols) * ch)
        places[n] = ([layout[k] for layout in layouts], correct, (cw, ch))
    return places


def scaled(value, factor):
    v = round(value * factor, 1)
    return ("%d" % v) if v == int(v) else ("%.1f" % v)


def jigsaw_device_text(game, view, factor, indent):
    px, py, pw, ph = game["picture"]
    f = lambda v: scaled(v, factor)
    lines = [indent + "pieces = {"]
    places = jigsaw_places(game, view, JIGSAW_START_AREA if factor == 1 else JIGSAW_PHONE_START_AREA)
    for n in range(1, game["count"] + 1):
        starts, correct, size = places[n]
        if game["layouts"] == 1:
            start = "{ %s, %s }" % (f(starts[0][0]), f(starts[0][1]))
        else:
            start = "{ " + ", ".join("{ %s, %s }" % (f(x), f(y)) for x, y in starts) + " }"
        lines.append(indent + "  %s = { position = %s, size = { %s, %s }, correct = { %s, %s } }," % (
            jigsaw_piece_id(game, n), start, f(size[0]), f(size[1]), f(correct[0]), f(correct[1])))
    lines.append(indent + "},")
    lines.append(indent + "magic_particles = {")
    for n in range(1, game["count"] + 1):
        _, correct, size = places[n]
        lines.append(indent + "  %s = { position = { %s, %s } }," % (
            jigsaw_piece_id(game, n), f(correct[0] + size[0] / 2), f(correct[1] + size[1] / 2)))
    lines.append(indent + "},")
    lines.append(indent + 'pzl_back = { sprite = "%s_picture_back_spr", rect = { %s, %s, %s, %s } },' % (
        game["prefix"], f(px - 10), f(py - 10), f(pw + 20), f(ph + 20)))
    lines.append(indent + 'final_back_spr = { sprite = "%s_final_back_spr", rect = { %s, %s, %s, %s } },' % (
        game["prefix"], f(px), f(py), f(pw), f(ph)))
    lines.append(indent + "%s = { pos = { %s, %s }, scale = %s }," % (
        game["entry"], f(px + pw / 2), f(py + ph / 2), scaled(1, factor) if factor == 1 else "0.47619047619048"))
    return lines


def jigsaw_desc_text(game):
    name = game["stem"] + "_desc"
    text = ("The places of %s's pieces: each piece's start place%s, its size and its place in the "
            "picture, the particles' places, the picture's back, the final image and the final "
            "effect%s. Written by tools/make_puzzle_data.py." % (
                game["id"], "s (one per start layout)" if game["layouts"] > 1 else "",
                ", per picture set" if game["sets"] > 1 else ""))
    lines = ["-- " + line for line in textwrap.wrap(text, 96)] + [
             "%s = {" % name]
    devices = [("1024x768", 1), ("480x320", PHONE_SCALE)]
    if game["sets"] > 1:
        for view in range(1, game["sets"] + 1):
            lines.append("  [%d] = {" % view)
            for key, factor in devices:
                lines.append('    ["%s"] = {' % key)
                lines += jigsaw_device_text(game, view, factor, "      ")
                lines.append("    },")
            lines.append("  },")
    else:
        for key, factor in devices:
            lines.append('  ["%s"] = {' % key)
            lines += jigsaw_device_text(game, 1, factor, "    ")
            lines.append("  },")
    lines.append("}")
    return "\n".join(lines) + "\n"


def jigsaw_pieces_text(game, view, indent):
    lines = [indent + "pieces = {"]
    for n in range(1, game["count"] + 1):
        lines.append(indent + '  { id = "%s", sprite = "%s", enable = true },' % (
            jigsaw_piece_id(game, n), jigsaw_sprite(game, view, n)))
    lines.append(indent + "},")
    lines.append(indent + "magic_particles = {")
    for n in range(1, game["count"] + 1):
        lines.append(indent + '  %s = { particle = "%s" },' % (jigsaw_piece_id(game, n), jigsaw_particle(game, view, n)))
    lines.append(indent + "},")
    return lines


def jigsaw_text(game):
    lines = ["-- " + line for line in textwrap.wrap(game["comment"], 96)]
    lines += ["-- Written by tools/make_puzzle_data.py.",
              "%s = {" % game["id"],
              '  kind = "jigsaw",',
              '  layout = "assets/data/scripts/puzzles/desc/%s_desc",' % game["stem"],
              '  final_effect_entry = "%s",' % game["entry"],
              "  Delta = 20,",
              "  final_timer_delay = 3000,",
              "  transform_speed = 1000,",
              '  final_particle = "%s",' % game["final"]]
    if game["sets"] > 1:
        lines.append("  views = {")
        for view in range(1, game["sets"] + 1):
            lines.append("    {")
            lines += jigsaw_pieces_text(game, view, "      ")
            lines.append("    },")
        lines.append("  },")
    else:
        lines += jigsaw_pieces_text(game, 1, "  ")
    lines.append("}")
    return "\n".join(lines) + "\n"


def jigsaw_sprites(game):
    px, py, pw, ph = game["picture"]
    cw, ch = jigsaw_cell(game)
    sprites = {game["prefix"] + "_picture_back_spr": (pw + 20, ph + 20),
               game["prefix"] + "_final_back_spr": (pw, ph)}
    for view in range(1, game["sets"] + 1):
        for n in range(1, game["count"] + 1):
            sprites[jigsaw_sprite(game, view, n)] = (cw, ch)
    return sprites


def jigsaw_particles(game):
    effects = {game["final"]: 2500}
    for view in range(1, game["sets"] + 1):
        for n in range(1, game["count"] + 1):
            effects[jigsaw_particle(game, view, n)] = 1200
    return effects


# ---- shelf: a cupboard of eight columns, two shelves of cells over their boards (rows 5 and 11);
# the pieces' shapes (their top-left cell covered, so the anchor is that cell) and their places on
# the master grid, each skill level taking part of them; the chalk mark over three by three cells
# of the lower shelf.
SHELF_COLUMNS = 8
SHELF_ROWS = 11
SHELF_BOARDS = (5, 11)
SHELF_PIECES = [
    # (shape, top-left cell of its place, skill levels)
    ([[1, 1], [1, 1]], (3, 9), [1, 2, 3, 4]),
    ([[1]], (5, 10), [1, 2, 3, 4]),
    ([[1], [1]], (5, 8), [2, 3, 4]),
    ([[1, 1]], (3, 8), [1, 2, 3, 4]),
    ([[1, 0], [1, 1]], (7, 9), [1, 2, 3, 4]),
    ([[1]], (1, 10), [1, 2, 3, 4]),
    ([[1, 1, 1], [0, 1, 0]], (2, 3), [3, 4]),
    ([[1, 1, 1]], (5, 4), [1, 2, 3, 4]),
    ([[1], [1]], (8, 3), [4]),
    ([[1]], (2, 10), [3, 4]),
]
SHELF_MARK = {"start_x": 3, "start_y": 8, "width": 2, "height": 2}
SHELF_LEVELS = 4
# (layout key, cell, board height, origin, cupboard); the boards are as high as a cell, so that
# the chalk mark, drawn with a cell's height on every row, lies over the cells it marks.
SHELF_CELL = 56
SHELF_DEVICES = [("1024x768", SHELF_CELL, SHELF_CELL, (288, 30), (268, 10, 488, 656)),
                 ("480x320", SHELF_CELL // 2, SHELF_CELL // 2, (128, 6), (118, 1, 244, 318))]


def shelf_grid(level):
    grid = [[0 if y in SHELF_BOARDS else -1 for _ in range(SHELF_COLUMNS)]
            for y in range(1, SHELF_ROWS + 1)]
    for n, (shape, (x0, y0), _) in enumerate(SHELF_PIECES, start=1):
        for fy, row in enumerate(shape):
            for fx, cell in enumerate(row):
                if cell:
                    grid[y0 + fy - 1][x0 + fx - 1] = n
    return grid


def shelf_device_lines(cell, board, origin, back, indent):
    return [indent + "CellSize = { width = %d, height = %d }," % (cell, cell),
            indent + "DelimiterSize = { height = %d }," % board,
            indent + "StartPosition = { x = %d, y = %d }," % origin,
            indent + "FieldStartPosition = { x = %d, y = %d }," % origin,
            indent + 'pzl_back = { sprite = "shelf_pzl_cupboard_spr", rect = { %d, %d, %d, %d } },' % back]


def shelf_text():
    lines = ["-- The shelf: a cupboard of two shelves, the chalk mark over the lower one's middle; each",
             "-- skill level puts part of the pieces on the shelves. The phone's sizes and places are its own.",
             "-- Written by tools/make_puzzle_data.py.",
             "ShelfPuzzle = {",
             '  kind = "shelf",',
             '  PrefixPiecesId = "shelf_piece_",',
             '  HighlightSpr = "shelf_pzl_highlight_spr",',
             '  fadein_particle = "shelf_puzzle_fadein",',
             '  final_particle = "shelf_puzzle_final",',
             "  puzzle_complete_delay = 2,",
             "  time_to_skip = 0.5,",
             "  number_of_pieces_to_skip = 1,",
             "  FieldSize = { width = %d, height = %d }," % (SHELF_COLUMNS, SHELF_ROWS - 1),
             "  FieldCloseRect = { start_x = %(start_x)d, start_y = %(start_y)d, width = %(width)d, height = %(height)d }," % SHELF_MARK,
             "  pzl_data = { cell_size = { width = %d, height = %d } }," % (SHELF_CELL, SHELF_CELL)]
    key, cell, board, origin, back = SHELF_DEVICES[0]
    lines += shelf_device_lines(cell, board, origin, back, "  ")
    lines.append("  field = {")
    for level in range(1, SHELF_LEVELS + 1):
        grid = shelf_grid(level)
        lines.append("    { Data = {")
        for row in grid:
            lines.append("      { " + ", ".join("%d" % v for v in row) + " },")
        lines.append("    } },")
    lines.append("  },")
    lines.append("  pieces = {")
    for n, (shape, _, levels) in enumerate(SHELF_PIECES, start=1):
        w, h = len(shape[0]) * SHELF_CELL, len(shape) * SHELF_CELL
        lines.append('    { mastering = { %s }, btn_size = { %d, %d }, sprite = "shelf_pzl_piece_%02d_spr", '
                     'sprite_flip = "shelf_pzl_piece_%02d_flip_spr", flip = false },' % (
                         ", ".join(str(l) for l in levels), w, h, n, n))
    lines.append("  },")
    lines.append("  pieces_static_data = {")
    for shape, _, _ in SHELF_PIECES:
        lines.append("    { Figure = { %s }, ItemCenter = { x = 1, y = 1 } }," % ", ".join(
            "{ " + ", ".join(str(c) for c in row) + " }" for row in shape))
    lines.append("  },")
    lines.append("  sequence_of_pieces_to_skip = {")
    for level in range(1, SHELF_LEVELS + 1):
        in_mark = sorted({v for y, row in enumerate(shelf_grid(level), start=1) for x, v in enumerate(row, start=1)
                          if v >= 1 and level in SHELF_PIECES[v - 1][2]
                          and SHELF_MARK["start_x"] <= x <= SHELF_MARK["start_x"] + SHELF_MARK["width"]
                          and SHELF_MARK["start_y"] <= y <= SHELF_MARK["start_y"] + SHELF_MARK["height"]})
        lines.append("    { " + ", ".join(str(n) for n in in_mark) + " },")
    lines.append("  },")
    key, cell, board, origin, back = SHELF_DEVICES[1]
    lines.append('  ["%s"] = {' % key)
    lines += shelf_device_lines(cell, board, origin, back, "    ")
    lines.append("  },")
    lines.append("}")
    return "\n".join(lines) + "\n"


def shelf_sprites():
    sprites = {"shelf_pzl_cupboard_spr": (488, 656),
               "shelf_pzl_highlight_spr": (SHELF_CELL, SHELF_CELL),
               "shelf_pzl_chalk_spr": (3 * SHELF_CELL, 3 * SHELF_CELL)}
    for n, (shape, _, _) in enumerate(SHELF_PIECES, start=1):
        size = (len(shape[0]) * SHELF_CELL, len(shape) * SHELF_CELL)
        sprites["shelf_pzl_piece_%02d_spr" % n] = size
        sprites["shelf_pzl_piece_%02d_flip_spr" % n] = size
    return sprites


# ---- seasons: twelve pictures in six sets, three of each season; the target slots in four
# columns (one per season) above two rows of start slots; the phone's layout is the tablet's at
# the phone's scale.
SEASONS = ["winter", "spring", "summer", "autumn"]
SEASON_SLOT = 110
SEASON_PHONE = 0.45


def season_text():
    lines = ["-- The seasons: twelve pictures of the four seasons in six picture sets, the target slots",
             "-- three to a season. Written by tools/make_puzzle_data.py.",
             "SeasonPuzzle = {",
             '  kind = "seasons",',
             '  layout = "assets/data/scripts/puzzles/desc/pzl_season_desc",',
             "  speed_move_piece = 1000,",
             '  highlight_spr = "season_puzzle_stroke_spr",',
             '  start_holder_spr = "season_puzzle_icon_place_spr",',
             "  solve_flash_pieces_duration = 600,",
             "  pieces = {"]
    for p in range(1, 13):
        sprites = ", ".join('"season_puzzle_set_%02d_part_%02d_spr"' % (s, p) for s in range(1, 7))
        lines.append('    { type = "%s", sprites = { %s } },' % (SEASONS[(p - 1) // 3], sprites))
    lines.append("  },")
    lines.append("  piece_effect = { " + ", ".join('%s = "puzzle_season_%s"' % (s, s) for s in SEASONS) + " },")
    lines.append("  right_holders = { " + ", ".join('"%s"' % s for s in SEASONS for _ in range(3)) + " },")
    lines.append("}")
    return "\n".join(lines) + "\n"


def season_device(factor, indent):
    f = lambda v: scaled(v, factor)
    size = SEASON_SLOT
    starts = [(120 + (i % 6) * 135, 420 + (i // 6) * 120) for i in range(12)]
    rights = [(180 + c * 190, 30 + r * 120) for c in range(4) for r in range(3)]
    lines = [indent + 'pzl_back = { sprite = "season_puzzle_back_panel_spr", rect = { %s, %s, %s, %s } },' % (
                 f(90), f(10), f(844), f(650)),
             indent + "holder_size = { %s, %s }," % (f(size), f(size)),
             indent + "piece_offset = { %s, %s }," % (f(size / 2), f(size / 2)),
             indent + "piece_scale = %s," % (scaled(1, 1) if factor == 1 else str(factor)),
             indent + "covers = {"]
    for c, season in enumerate(SEASONS):
        lines.append(indent + '  %s = { sprite = "season_puzzle_cover_%s_spr", rect = { %s, %s, %s, %s } },' % (
            season, season, f(175 + c * 190), f(25), f(size + 10), f(3 * 120)))
    lines.append(indent + "},")
    lines.append(indent + "start_holders = { " + ", ".join("{ %s, %s }" % (f(x), f(y)) for x, y in starts) + " },")
    lines.append(indent + "right_holders = { " + ", ".join("{ %s, %s }" % (f(x), f(y)) for x, y in rights) + " },")
    lines.append(indent + 'out_solve_effect = { effect = "puzzle_season_out", pos = { %s, %s }, scale = %s },' % (
        f(512), f(200), "1" if factor == 1 else str(factor)))
    lines.append(indent + 'inner_solve_effect = { effect = "puzzle_season_inner", pos = { %s, %s }, scale = %s },' % (
        f(512), f(200), "1" if factor == 1 else str(factor)))
    lines.append(indent + 'spike_img = { sprite = "season_puzzle_spike_spr", rect = { %s, %s, %s, %s } },' % (
        f(100), f(390), f(824), f(20)))
    return lines


def season_desc_text():
    lines = ["-- The seasons' slots: twelve target slots in a column per season, twelve start slots in two",
             "-- rows below them, their size, the grab point and the pieces' scale, the seasons' covers,",
             "-- the solve effects and the spike image. Written by tools/make_puzzle_data.py.",
             "pzl_season_desc = {"]
    for key, factor in (("1024x768", 1), ("480x320", SEASON_PHONE)):
        lines.append('  ["%s"] = {' % key)
        lines += season_device(factor, "    ")
        lines.append("  },")
    lines.append("}")
    return "\n".join(lines) + "\n"


def season_sprites():
    sprites = {"season_puzzle_stroke_spr": (SEASON_SLOT, SEASON_SLOT),
               "season_puzzle_icon_place_spr": (SEASON_SLOT, SEASON_SLOT),
               "season_puzzle_back_panel_spr": (844, 650), "season_puzzle_spike_spr": (824, 20)}
    for season in SEASONS:
        sprites["season_puzzle_cover_%s_spr" % season] = (SEASON_SLOT + 10, 360)
    for s in range(1, 7):
        for p in range(1, 13):
            sprites["season_puzzle_set_%02d_part_%02d_spr" % (s, p)] = (SEASON_SLOT, SEASON_SLOT)
    return sprites


# ---- zodiac: twelve signs on two columns of start slots left of a disk of twelve slots, one per
# sign at its place around the disk; the phone's places are the tablet's at half scale.
import math
ZODIAC_SIGNS = ["aries", "taurus", "gemini", "cancer", "leo", "virgo", "libra", "scorpio",
                "sagittarius", "capricorn", "aquarius", "pisces"]
ZODIAC_CELL = 80


def zodiac_device(factor, shift, indent):
    f = lambda v: scaled(v, factor)
    fx = lambda v: scaled(v * factor + shift[0], 1)
    fy = lambda v: scaled(v * factor + shift[1], 1)
    cell = ZODIAC_CELL
    centre, radius = (620, 330), 250
    lines = [indent + "CellSize = { %s, %s }," % (f(cell), f(cell)),
             indent + "PieceOffset = { %d, %d }," % (cell // 2, cell // 2),
             indent + 'Disk = { sprite = "zodiac_puzzle_disk_spr", rect = { %s, %s, %s, %s } },' % (
                 fx(centre[0] - 310), fy(centre[1] - 310), f(620), f(620)),
             indent + 'pzl_back = { sprite = "zodiac_puzzle_back_panel_spr", rect = { %s, %s, %s, %s } },' % (
                 fx(20), fy(10), f(984), f(650)),
             indent + 'solve_effect = { position = { %s, %s }, size = { %s, %s }, sprite = "zodiac_puzzle_blink_spr", '
                      "effect_delay = 500, solve_delay = 2000," % (
                 fx(centre[0] - 310), fy(centre[1] - 310), f(620), f(620)),
             # The blink flashes twice and stays lit until the completion dialog.
             indent + "  transform = { { alpha = 0, time = 0 }, { alpha = 1, time = 0.25 }, "
                      "{ alpha = 0.2, time = 0.5 }, { alpha = 1, time = 0.75 }, "
                      "{ alpha = 0.2, time = 1 }, { alpha = 1, time = 1.25 } } },",
             indent + "holders = {"]
    for i in range(12):
        x, y = 40 + (i % 2) * 100, 30 + (i // 2) * 100
        lines.append(indent + '  { id = "start_%02d", start = true, mastering = 0, position = { %s, %s } },' % (
            i + 1, fx(x), fy(y)))
    for i, sign in enumerate(ZODIAC_SIGNS):
        angle = math.radians(i * 30 - 90)
        x = round(centre[0] + radius * math.cos(angle) - cell / 2)
        y = round(centre[1] + radius * math.sin(angle) - cell / 2)
        lines.append(indent + '  { id = "%s", right = true, index = %d, position = { %s, %s } },' % (
            sign, i + 1, fx(x), fy(y)))
    lines.append(indent + "},")
    return lines


def zodiac_text():
    lines = ["-- The zodiac: twelve signs in two views, their start slots and the disk's slots, the",
             "-- disk's turn of 30 degrees a step. Written by tools/make_puzzle_data.py.",
             "ZodiacPuzzle = {",
             '  kind = "zodiac",',
             '  LockSpr = "zodiac_puzzle_lock_spr",',
             '  HighlightSpr = "zodiac_puzzle_stroke_spr",',
             "  StepRotate = 30,",
             "  MaxStepsRotate = 11,",
             "  CountViews = 2,",
             '  piece_effect = "zodiac_puzzle_sign_set",',
             "  number_of_pieces_to_skip = 3,",
             "  pieces = {"]
    for sign in ZODIAC_SIGNS:
        lines.append('    { id = "%s", sprites = { "zodiac_puzzle_%s_spr", "zodiac_puzzle_%s_gold_spr" } },' % (
            sign, sign, sign))
    lines.append("  },")
    lines += zodiac_device(1, (0, 0), "  ")
    lines.append('  ["480x320"] = {')
    # The phone keeps clear of its corner buttons.
    lines += zodiac_device(0.42, (40, 10), "    ")
    lines.append("  },")
    lines.append("}")
    return "\n".join(lines) + "\n"


def zodiac_sprites():
    sprites = {"zodiac_puzzle_disk_spr": (620, 620), "zodiac_puzzle_back_panel_spr": (984, 650),
               "zodiac_puzzle_blink_spr": (620, 620), "zodiac_puzzle_lock_spr": (80, 80),
               "zodiac_puzzle_stroke_spr": (80, 80)}
    for sign in ZODIAC_SIGNS:
        sprites["zodiac_puzzle_%s_spr" % sign] = (80, 80)
        sprites["zodiac_puzzle_%s_gold_spr" % sign] = (80, 80)
    return sprites


# The records written beside the decks: (puzzle id, file stem, writer, sprites).
RECORDS = [
    ("FindAPairPuzzle", "pzl_find_a_pair", find_a_pair_text, find_a_pair_sprites),
    ("MatchFieldPuzzle", "match_field_puzzle", match_row_text,
     lambda: {tile: (40, 40) for tile in MATCH_ROW_TILES}),
    ("StonePuzzle", "pzl_stone", stone_text, stone_sprites),
    ("PotionPuzzle", "potion_puzzle", lambda: packing_text("PotionPuzzle"),
     lambda: packing_sprites("PotionPuzzle")),
    ("BottlePuzzle", "bottle_puzzle", lambda: packing_text("BottlePuzzle"),
     lambda: packing_sprites("BottlePuzzle")),
    ("PzlDiffAmusement", "pzl_diff_amusement", diff_text, diff_sprites),
    ("MedallionPuzzle", "pzl_medallion", medallion_text, medallion_sprites),
    ("ShelfPuzzle", "pzl_shelf", shelf_text, shelf_sprites),
    ("SeasonPuzzle", "pzl_season", season_text, season_sprites),
    ("ZodiacPuzzle", "pzl_zodiac", zodiac_text, zodiac_sprites),
] + [(game["id"], game["stem"], (lambda g: lambda: jigsaw_text(g))(game),
      (lambda g: lambda: jigsaw_sprites(g))(game)) for game in JIGSAWS]

# The particle effects that records name beyond their files' own: puzzle id -> {effect: ms}.
RECORD_PARTICLES = {
    "FindAPairPuzzle": {"find_a_pair_complite_effect": 1500},
    "StonePuzzle": STONE_PARTICLES,
    "PotionPuzzle": {"potion_puzzle_final": 2500},
    "BottlePuzzle": {"bottle_puzzle_final": 2500},
    "PzlDiffAmusement": {"puzzle_effect_find_diff_amusement": 1200, "diff_amusement_final": 3000,
                         "diff_amusement_colour_found": 1000},
    "MedallionPuzzle": {"locket_puzzle_complite_particle": 2000},
    "ShelfPuzzle": {"shelf_puzzle_fadein": 1500, "shelf_puzzle_final": 2000},
    "ZodiacPuzzle": {"zodiac_puzzle_sign_set": 1200},
    "SeasonPuzzle": dict({"puzzle_season_out": 1800, "puzzle_season_inner": 1800},
                         **{"puzzle_season_" + s: 1200 for s in SEASONS}),
}
for _game in JIGSAWS:
    RECORD_PARTICLES[_game["id"]] = jigsaw_particles(_game)


def record_particles(puzzle_id):
    return dict(RECORD_PARTICLES.get(puzzle_id, {}))


def deck_resources(puzzle_id):
    """The pictures and animations of a mini-game's record: (sprites, animations), or empty
    ones."""
    for record_id, _, _, sprites in RECORDS:
        if record_id == puzzle_id:
            return sprites(), {}
    for deck_id, _, deck in DECKS:
        if deck_id != puzzle_id:
            continue
        prefix = deck["prefix"]
        w, h = deck["cell"]
        frames, duration = deck["frames"]
        sprites = {prefix + "found_spr": (w, h), prefix + "tap_spr": (w, h)}
        animations = {}
        for suit in deck_suits(deck):
            animations["%s%d_ani" % (prefix, suit)] = (w, h, frames, duration)
            animations["%s%d_reverse_ani" % (prefix, suit)] = (w, h, frames, duration)
        return sprites, animations
    return {}, {}


def deck_sounds():
    """The sound ids the decks name."""
    sounds = []
    for _, _, deck in DECKS:
        sounds += [deck["prefix"] + "click_snd", deck["prefix"] + "found_snd"]
    return sounds


OUTPUT = generated_files.Output("make_puzzle_data.py")
write = OUTPUT.write


def main():
    for puzzle_id, stem, deck in DECKS:
        write("assets/data/scripts/puzzles/%s.tbl" % stem, record_text(puzzle_id, deck))
    for _, stem, writer, _ in RECORDS:
        write("assets/data/scripts/puzzles/%s.tbl" % stem, writer())
    for game in JIGSAWS:
        write("assets/data/scripts/puzzles/desc/%s_desc.tbl" % game["stem"], jigsaw_desc_text(game))
    write("assets/data/scripts/puzzles/desc/pzl_season_desc.tbl", season_desc_text())
    OUTPUT.finish()


if __name__ == "__main__":
    main()
