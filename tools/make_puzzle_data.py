#!/usr/bin/env python3
"""Writes the records of the concrete mini-games whose data is large and regular: the decks of the
card-pairs mini-games (the police house's MatchCardPuzzle and the apartment's MatchRunePuzzle):
their cards with places and pictures, the suits dealt at each skill level (pairs of one suit and
the single card of suit 2), the skip's queue, the delays, sounds, found effect and the cards'
animations; the find-a-pair grids of each skill level with a picture for every number of the
largest grid, and its blind (FindAPairPuzzle); the tile grid of MatchFieldPuzzle.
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
    for key, pos, cell in (("1024x768", (352, 224), 40), ("480x320", (0, 0), 20)):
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


# The records written beside the decks: (puzzle id, file stem, writer, sprites).
RECORDS = [
    ("FindAPairPuzzle", "pzl_find_a_pair", find_a_pair_text, find_a_pair_sprites),
    ("MatchFieldPuzzle", "match_field_puzzle", match_row_text,
     lambda: {tile: (40, 40) for tile in MATCH_ROW_TILES}),
    ("StonePuzzle", "pzl_stone", stone_text, stone_sprites),
]

# The particle effects that records name beyond their files' own: puzzle id -> {effect: ms}.
RECORD_PARTICLES = {
    "FindAPairPuzzle": {"find_a_pair_complite_effect": 1500},
    "StonePuzzle": STONE_PARTICLES,
}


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
    OUTPUT.finish()


if __name__ == "__main__":
    main()
