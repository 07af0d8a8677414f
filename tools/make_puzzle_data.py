#!/usr/bin/env python3
"""Writes the records of the concrete mini-games whose data is large and regular: the decks of the
card-pairs mini-games (the police house's MatchCardPuzzle and the apartment's MatchRunePuzzle):
their cards with places and pictures, the suits dealt at each skill level (pairs of one suit and
the single card of suit 2), the skip's queue, the delays, sounds, found effect and the cards'
animations. make_screen_data.py lists the decks' pictures and animations in the mini-games'
resource lists (deck_resources).

Run from the repository root:  python3 tools/make_puzzle_data.py   (--check: only tell whether the
files are up to date; exits with an error naming those that are not)
"""

import os
import sys
import textwrap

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


def deck_resources(puzzle_id):
    """The pictures and animations of a mini-game's deck: (sprites, animations), or empty ones."""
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


CHECK = "--check" in sys.argv[1:]
STALE = []


def write(relative, content):
    path = os.path.join(ROOT, relative)
    if os.path.exists(path):
        with open(path, encoding="utf-8", newline="") as f:
            if f.read() == content:
                return
    STALE.append(relative)
    if CHECK:
        return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(content)


def main():
    for puzzle_id, stem, deck in DECKS:
        write("assets/data/scripts/puzzles/%s.tbl" % stem, record_text(puzzle_id, deck))
    if CHECK and STALE:
        sys.exit("out of date: " + ", ".join(STALE) + " (run python3 tools/make_puzzle_data.py)")


if __name__ == "__main__":
    main()
