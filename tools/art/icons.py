"""Pictures of the interface's sprites that say one thing of their own and whose ids' words name
no icon of the interface module: the collections' door before the final item, their tool slot's
frame, filters and tool cover, the bank's special-offer sign and badges, the old price's cross,
the default and mini-game cards, the scroll marks, the soft round windows of the dark layers, the
credits' pictures, the tokens, the seasons' strips, the amulets and the totems (each drawn as
what its name says). Each id has its drawer here; the interface module draws no picture from an
id's initials."""

import math

import cairo

import common
import interface
import scenery

EMOJI = {
    # the artifacts' own final items, by what their names say
    "artifact_07_final_spr": "\U0001F9F3",   # the traveller's chest
    "artifact_11_final_spr": "\U0001F3FA",   # the relics of the numbered rooms
    "artifact_12_final_spr": "\U0001F531",
    "artifact_13_final_spr": "\U0001F5FF",
    "artifact_14_final_spr": "\U0001FA94",
    "artifact_15_final_spr": "\U0001F9FF",
    "artifact_37_final_spr": "\U0001F5C3",   # the memory box
    "complex_item_lab_pass_spr": "\U0001FAAA",
    "icon_strength_spr": "\U0001F4AA",
    "other_item_default_spr": "\U0001F4E6",
    "final_combo_reward_candle_spr": "\U0001F56F",  # the combo's energy reward: a candle
    # the combo's surprise box, shut and opened
    "final_combo_reward_pandora_box_close_spr": "\U0001F381",
    "final_combo_reward_pandora_box_open_spr": ("\U0001F4E6", "\u2728"),
    "season_puzzle_piece_spr": "\U0001F342",
    "shelf_puzzle_piece_spr": "\U0001F4D8",
}

# The seasons' strips: a row of one picture along the strip's length.
STRIPS = {
    "festival_ball": "\U0001F388", "festival_candy": "\U0001F36C", "festival_tongue": "\U0001F389",
    "harvest_fruit": "\U0001F347", "harvest_nuts": "\U0001F330", "spring_herb": "\U0001F33F",
    "spring_flowers": "\U0001F337", "summer_algae": "\U0001F33F", "summer_corals": "\U0001FAB8",
    "summer_shells": "\U0001F41A",
}


# The amulets, each drawn as what its name says (the stem of its sprite id: a glyph, or a pair of
# a glyph and the one over its corner; None for a picture drawn by hand); a big one glows.
AMULETS = {
    "combo_small": "\u23F3",                         # Small Hourglass of Combos
    "copper": "\U0001FAD6",                          # Copper Kettle
    "dove": "\U0001F54A",                            # Dove of Luck
    "eye_wisdom_small": "\U0001F9FF",                # Eye of Wisdom
    "eye_wisdom_big": "\U0001F9FF",
    "fireworks": "\U0001F386",                       # Fireworks
    "festival": "\U0001F38A",
    "flame_flower": ("\U0001F33A", "\U0001F525"),    # Living Fire, a flower of flame
    "living_fire": "\U0001F525",                     # Living Fire
    "horseshoe_small": None,                         # Horseshoe
    "horseshoe_big": None,
    "monetary_anuran_small": ("\U0001F438", "\U0001FA99"),  # Money Frog
    "monetary_anuran_big": ("\U0001F438", "\U0001FA99"),
    "pepper": "\U0001F336",                          # Hot Pepper
    "sun_small": "\U0001F340",                       # Small Clover
    "sun_big": "\U0001F340",                         # Big Clover
    "oil_lamp_small": "\U0001FA94",                  # Oil Lamp
    "oil_lamp_big": "\U0001FA94",
    # the events' amulets, by their season
    "christmas": "\U0001F384", "circus": "\U0001F3AA", "halloween": "\U0001F383",
    "harvest": "\U0001F33E", "spring": "\U0001F337", "summer": "\U0001F31E",
}

# The totems, each the figure its name says on a plinth of its grade (bronze, silver, gold); the
# events' totems on a plinth of their own. None: drawn by hand.
TOTEMS = {
    "railway_station": "\U0001F415",                  # Waiting Dog
    "amusement_park": ("\U0001F996", "\U0001F9B4"),   # Dinosaur Skeleton
    "police": "\U0001F482",                           # Guardian of Order
    "gas_station": "\U0001F3CD",                      # Old Motorcycle
    "mansion": ("\U0001F47C", "\U0001F608"),          # Angel and Demon
    "junkyard": None,                                 # Scarecrow
}
EVENT_TOTEMS = {
    "amulet_totem_img_spr": "\U0001F989",             # Owl Totem
    "amulet_totem_spring_img_spr": "\U0001F9AB",      # Groundhog Totem
    "amulet_totem_circus_img_spr": "\U0001F418",      # Elephant Totem
    "amulet_totem_summer_img_spr": "\U0001F980",      # Crab Totem
}
GRADES = {"1": ((0.85, 0.55, 0.3), (0.5, 0.28, 0.12)), "2": ((0.88, 0.9, 0.94), (0.5, 0.52, 0.58)),
          "3": ((1.0, 0.86, 0.35), (0.7, 0.5, 0.1)), "event": ((0.7, 0.85, 0.95), (0.3, 0.45, 0.6))}


def amulet_of(sprite_id):
    """The stem of an amulet's sprite id, when it is one of AMULETS."""
    if sprite_id.startswith("amulet_item_") and sprite_id.endswith("_spr"):
        stem = sprite_id[len("amulet_item_"):-len("_spr")]
        if stem in AMULETS:
            return stem
    return None


def totem_of(sprite_id):
    """The house and grade of a totem's sprite id (totem_<house>_<grade>_spr), or None."""
    for house in TOTEMS:
        for grade in ("1", "2", "3"):
            if sprite_id == "totem_%s_%s_spr" % (house, grade):
                return house, grade
    return None


def strip_glyph(sprite_id):
    for stem, glyph in STRIPS.items():
        if sprite_id.startswith(stem + "_"):
            return glyph
    return None


def claims(sprite):
    return sprite.frames == 1 and (sprite.id in EMOJI or sprite.id in DRAWERS or
                                   sprite.id in EVENT_TOTEMS or amulet_of(sprite.id) is not None
                                   or totem_of(sprite.id) is not None or
                                   strip_glyph(sprite.id) is not None)


def draw(ctx, sprite):
    w, h = float(sprite.width), float(sprite.height)
    if sprite.id in EMOJI:
        interface.draw_glyph_picture(ctx, EMOJI[sprite.id], w, h, False)
    elif sprite.id in DRAWERS:
        DRAWERS[sprite.id](ctx, sprite, w, h)
    elif amulet_of(sprite.id) is not None:
        draw_amulet(ctx, amulet_of(sprite.id), w, h)
    elif sprite.id in EVENT_TOTEMS:
        draw_totem(ctx, EVENT_TOTEMS[sprite.id], "event", w, h)
    elif totem_of(sprite.id) is not None:
        house, grade = totem_of(sprite.id)
        draw_totem(ctx, TOTEMS[house], grade, w, h)
    else:
        draw_strip(ctx, strip_glyph(sprite.id), w, h)


def draw_strip(ctx, glyph, w, h):
    """The picture again and again along the strip, each a little turned, overlapping."""
    along = w >= h
    length, thick = (w, h) if along else (h, w)
    count = max(1, int(length / (thick * 0.8)))
    step = length / count
    r = common.rng("strip", glyph, w, h)
    for k in range(count):
        ctx.save()
        c = (k + 0.5) * step
        ctx.translate(c - thick / 2 if along else 0, 0 if along else c - thick / 2)
        ctx.translate(thick / 2, thick / 2)
        ctx.rotate(r.uniform(-0.4, 0.4))
        ctx.translate(-thick / 2, -thick / 2)
        interface.draw_glyph_picture(ctx, glyph, thick * 1.1, thick * 1.1, False)
        ctx.restore()


# ---- the drawers --------------------------------------------------------------------------

def plain_glyph(ctx, glyph, cx, cy, size):
    ctx.save()
    ctx.translate(cx - size / 2, cy - size / 2)
    interface.draw_glyph_picture(ctx, glyph, size, size, False)
    ctx.restore()


def badge(ctx, cx, cy, r, color, points=12):
    """A burst badge: a star of many short points round a disc."""
    common.star(ctx, cx, cy, r, r * 0.82, points)
    ctx.set_source(common.vertical_gradient(cairo, cy - r, cy + r, common.lighter(color, 0.3),
                                            common.darker(color, 0.15)))
    ctx.fill_preserve()
    ctx.set_source_rgb(*common.darker(color, 0.5))
    ctx.set_line_width(max(1.0, r * 0.06))
    ctx.stroke()


def percent(ctx, cx, cy, size, color):
    ctx.set_source_rgb(*color)
    ctx.set_line_width(max(1.2, size * 0.12))
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.move_to(cx + size * 0.32, cy - size * 0.38)
    ctx.line_to(cx - size * 0.32, cy + size * 0.38)
    ctx.stroke()
    for dx, dy in ((-0.26, -0.24), (0.26, 0.24)):
        ctx.arc(cx + size * dx, cy + size * dy, size * 0.14, 0, 2 * math.pi)
        ctx.stroke()


def draw_action_percent(ctx, sprite, w, h):
    """The mark of a pack on sale in the bank: a red burst with a per cent sign."""
    s = min(w, h)
    badge(ctx, w / 2, h / 2, s * 0.48, (0.88, 0.18, 0.15))
    percent(ctx, w / 2, h / 2, s * 0.5, (1, 1, 1))


def draw_action_bonus(ctx, sprite, w, h):
    """The mark of a pack with a bonus: a gold burst with a plus."""
    s = min(w, h)
    badge(ctx, w / 2, h / 2, s * 0.48, (0.98, 0.72, 0.15))
    interface.draw_glyph(ctx, "plus", w / 2, h / 2, s * 0.52, (1, 1, 1), sprite)


def draw_promo_sign(ctx, sprite, w, h):
    """The bank's special-offer sign: a red ribbon across a gold burst, its middle left plain for
    the sign's own words, which it carries; little stars at its ends."""
    s = min(w, h)
    badge(ctx, w * 0.5, h * 0.5, s * 0.5, (0.98, 0.75, 0.2), 16)
    y0, y1 = h * 0.34, h * 0.68
    ctx.move_to(w * 0.02, y0)
    ctx.line_to(w * 0.98, y0)
    ctx.line_to(w * 0.9, (y0 + y1) / 2)
    ctx.line_to(w * 0.98, y1)
    ctx.line_to(w * 0.02, y1)
    ctx.line_to(w * 0.1, (y0 + y1) / 2)
    ctx.close_path()
    ctx.set_source(common.vertical_gradient(cairo, y0, y1, (0.88, 0.2, 0.16), (0.62, 0.08, 0.06)))
    ctx.fill_preserve()
    ctx.set_source_rgb(0.45, 0.05, 0.05)
    ctx.set_line_width(max(1.0, s * 0.03))
    ctx.stroke()
    for x in (w * 0.5, w * 0.36, w * 0.64):
        common.star(ctx, x, h * 0.82, s * 0.07, s * 0.03)
        ctx.set_source_rgb(0.75, 0.12, 0.1)
        ctx.fill()
    percent(ctx, w * 0.5, h * 0.17, s * 0.2, (0.75, 0.12, 0.1))


def draw_red_cross(ctx, sprite, w, h):
    """The stroke through an old price: a red line corner to corner, painted by hand."""
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(max(2.0, h * 0.16))
    ctx.move_to(w * 0.05, h * 0.8)
    ctx.curve_to(w * 0.35, h * 0.62, w * 0.65, h * 0.4, w * 0.95, h * 0.2)
    ctx.set_source_rgba(0.85, 0.1, 0.08, 0.92)
    ctx.stroke()


def draw_door(ctx, sprite, w, h):
    """The door in front of a collection's final item until the collection is whole: an arched
    wooden door with iron bands and a keyhole."""
    x0, y0, dw, dh = w * 0.1, h * 0.06, w * 0.8, h * 0.9
    scenery.opening(ctx, x0, y0, dw, dh)
    path = ctx.copy_path()
    ctx.set_source(common.vertical_gradient(cairo, y0, y0 + dh, (0.62, 0.4, 0.2), (0.38, 0.22, 0.1)))
    ctx.fill()
    ctx.save()
    ctx.append_path(path)
    ctx.clip()
    ctx.set_source_rgba(0.2, 0.1, 0.04, 0.5)
    ctx.set_line_width(max(1.0, dw * 0.02))
    for k in range(1, 5):
        ctx.move_to(x0 + dw * k / 5, y0)
        ctx.line_to(x0 + dw * k / 5, y0 + dh)
    ctx.stroke()
    for t in (0.3, 0.78):
        ctx.rectangle(x0, y0 + dh * t, dw, dh * 0.06)
    ctx.set_source_rgb(0.28, 0.28, 0.3)
    ctx.fill()
    ctx.restore()
    ctx.append_path(path)
    ctx.set_source_rgb(0.25, 0.14, 0.06)
    ctx.set_line_width(max(1.5, dw * 0.05))
    ctx.stroke()
    cx, cy = x0 + dw * 0.72, y0 + dh * 0.58
    ctx.arc(cx, cy, dw * 0.09, 0, 2 * math.pi)
    ctx.set_source_rgb(0.85, 0.68, 0.3)
    ctx.fill()
    ctx.arc(cx, cy - dw * 0.015, dw * 0.03, 0, 2 * math.pi)
    ctx.rectangle(cx - dw * 0.015, cy - dw * 0.01, dw * 0.03, dw * 0.06)
    ctx.set_source_rgb(0.1, 0.06, 0.02)
    ctx.fill()


def draw_tool_fringe(ctx, sprite, w, h):
    """The red frame round a tool slot while the tool is short: a ring, its middle left clear."""
    line = max(2.0, min(w, h) * 0.1)
    common.rounded_rect(ctx, line / 2, line / 2, w - line, h - line, min(w, h) * 0.18)
    ctx.set_source_rgba(0.9, 0.15, 0.12, 0.95)
    ctx.set_line_width(line)
    ctx.stroke()


def draw_toolbar_cover(ctx, sprite, w, h):
    """The lid over a collection's tool bar while it needs no tools: a wooden plate with a
    wrench laid on it."""
    interface.plate(ctx, 0, 0, w, h, (0.72, 0.52, 0.32), (0.5, 0.34, 0.18), (0.4, 0.24, 0.12))
    s = min(w, h) * 0.62
    ctx.save()
    ctx.push_group()
    plain_glyph(ctx, "\U0001F527", w / 2, h / 2, s)
    ctx.pop_group_to_source()
    ctx.paint_with_alpha(0.85)
    ctx.restore()


def draw_filter(ctx, sprite, w, h):
    """A filter switch of the collections: a check box, ticked when the filter is on, lighter
    under the pointer."""
    interface.draw_checkmark(ctx, sprite)
    if "over" in sprite.parts:
        s = min(w, h)
        common.rounded_rect(ctx, s * 0.1 + (w - s) / 2, s * 0.1 + (h - s) / 2, s * 0.8, s * 0.8,
                            s * 0.15)
        ctx.set_source_rgba(1, 1, 1, 0.35)
        ctx.fill()


def card_frame(ctx, w, h):
    common.rounded_rect(ctx, 2, 2, w - 4, h - 4, min(w, h) * 0.06)
    ctx.set_source_rgb(0.45, 0.28, 0.14)
    ctx.set_line_width(max(2.0, min(w, h) * 0.03))
    ctx.stroke()


def card_back(ctx, w, h, top, bottom):
    common.rounded_rect(ctx, 2, 2, w - 4, h - 4, min(w, h) * 0.06)
    ctx.set_source(common.vertical_gradient(cairo, 0, h, top, bottom))
    ctx.fill()


def draw_default_location(ctx, sprite, w, h):
    """A location's card before its own picture is there: a magnifier over a room's outline."""
    card_back(ctx, w, h, (0.85, 0.78, 0.62), (0.62, 0.5, 0.34))
    interface.draw_room(ctx, "default", w, h)
    ctx.set_source_rgba(0.95, 0.9, 0.8, 0.45)
    ctx.paint()
    plain_glyph(ctx, "\U0001F50D", w / 2, h / 2, min(w, h) * 0.6)
    card_frame(ctx, w, h)


def draw_default_puzzle(ctx, sprite, w, h):
    card_back(ctx, w, h, (0.55, 0.72, 0.85), (0.3, 0.45, 0.6))
    plain_glyph(ctx, "\U0001F9E9", w / 2, h / 2, min(w, h) * 0.7)
    card_frame(ctx, w, h)


def draw_season_card(ctx, sprite, w, h):
    """The seasons' game's card: its four quarters, each a season's colour and picture."""
    quarters = (((0.55, 0.8, 0.45), "\U0001F337"), ((1.0, 0.85, 0.4), "\U0001F31E"),
                ((0.9, 0.55, 0.25), "\U0001F342"), ((0.75, 0.88, 1.0), "\u2744"))
    common.rounded_rect(ctx, 2, 2, w - 4, h - 4, min(w, h) * 0.06)
    ctx.save()
    ctx.clip()
    for k, (color, glyph) in enumerate(quarters):
        x, y = (k % 2) * w / 2, (k // 2) * h / 2
        ctx.rectangle(x, y, w / 2, h / 2)
        ctx.set_source_rgb(*color)
        ctx.fill()
        plain_glyph(ctx, glyph, x + w / 4, y + h / 4, min(w, h) * 0.36)
    ctx.restore()
    card_frame(ctx, w, h)


def draw_shelf_card(ctx, sprite, w, h):
    """The shelf game's card: a shelf of two boards with things standing on them."""
    card_back(ctx, w, h, (0.8, 0.65, 0.45), (0.55, 0.38, 0.22))
    glyphs = ("\U0001F4D8", "\U0001F3FA", "\U0001F56F", "\U0001F9F8", "\u231B", "\U0001F4E6")
    for row in range(2):
        y = h * (0.45 + 0.4 * row)
        ctx.rectangle(w * 0.08, y, w * 0.84, h * 0.06)
        ctx.set_source_rgb(0.4, 0.24, 0.1)
        ctx.fill()
        for k in range(3):
            plain_glyph(ctx, glyphs[row * 3 + k], w * (0.25 + 0.25 * k), y - h * 0.15, h * 0.3)
    card_frame(ctx, w, h)


def draw_match_field_card(ctx, sprite, w, h):
    """The town hall's tile grid: a field of tiles of the house medals, three alike in its middle
    row lit as a match."""
    card_back(ctx, w, h, (0.45, 0.62, 0.5), (0.25, 0.4, 0.3))
    medals = ("\U0001F947", "\U0001F948", "\U0001F949", "\U0001F3C5")
    rows = (("\U0001F948", "\U0001F949", "\U0001F3C5", "\U0001F948", "\U0001F949"),
            ("\U0001F3C5", "\U0001F947", "\U0001F947", "\U0001F947", "\U0001F948"),
            ("\U0001F949", "\U0001F948", "\U0001F3C5", "\U0001F949", "\U0001F947"))
    assert all(glyph in medals for row in rows for glyph in row)
    columns = len(rows[0])
    cell = min((w - 16) / columns, (h - 16) / len(rows))
    x0, y0 = (w - cell * columns) / 2, (h - cell * len(rows)) / 2
    for r, row in enumerate(rows):
        for c, glyph in enumerate(row):
            x, y = x0 + c * cell, y0 + r * cell
            lit = r == 1 and 1 <= c <= 3
            common.rounded_rect(ctx, x + 1, y + 1, cell - 2, cell - 2, cell * 0.18)
            ctx.set_source_rgb(*((1.0, 0.9, 0.5) if lit else (0.85, 0.8, 0.68)))
            ctx.fill_preserve()
            ctx.set_source_rgb(*((0.9, 0.55, 0.1) if lit else (0.45, 0.38, 0.28)))
            ctx.set_line_width(max(1.0, cell * (0.08 if lit else 0.04)))
            ctx.stroke()
            plain_glyph(ctx, glyph, x + cell / 2, y + cell / 2, cell * 0.78)
    card_frame(ctx, w, h)


def draw_horseshoe(ctx, cx, cy, size):
    """A horseshoe, its open end up: an iron U with its nail holes."""
    r, band = size * 0.34, size * 0.13
    ctx.save()
    ctx.set_line_cap(cairo.LINE_CAP_BUTT)
    ctx.new_path()
    ctx.arc(cx, cy, r, 0, math.pi)
    ctx.line_to(cx - r, cy - size * 0.3)
    ctx.move_to(cx + r, cy - size * 0.3)
    ctx.line_to(cx + r, cy)
    path = ctx.copy_path()
    ctx.set_line_width(band + 3)
    ctx.set_source_rgb(0.25, 0.25, 0.3)
    ctx.stroke()
    ctx.append_path(path)
    ctx.set_line_width(band)
    ctx.set_source(common.vertical_gradient(cairo, cy - r, cy + r, (0.85, 0.86, 0.9),
                                            (0.5, 0.52, 0.58)))
    ctx.stroke()
    for k in range(5):
        a = math.pi * (0.1 + 0.2 * k)
        ctx.arc(cx + r * math.cos(a), cy + r * math.sin(a), band * 0.18, 0, 2 * math.pi)
        ctx.set_source_rgb(0.2, 0.2, 0.25)
        ctx.fill()
    ctx.restore()


def draw_amulet(ctx, stem, w, h):
    """An amulet: what its name says, a big one larger and in a golden glow."""
    s = min(w, h)
    big = stem.endswith("_big")
    if big:
        g = cairo.RadialGradient(w / 2, h / 2, s * 0.1, w / 2, h / 2, s * 0.5)
        g.add_color_stop_rgba(0, 1.0, 0.9, 0.45, 0.85)
        g.add_color_stop_rgba(1, 1.0, 0.8, 0.3, 0)
        ctx.set_source(g)
        ctx.paint()
    size = s * (0.92 if big else 0.74)
    glyph = AMULETS[stem]
    if glyph is None:
        draw_horseshoe(ctx, w / 2, h / 2, size)
    else:
        ctx.save()
        ctx.translate((w - size) / 2, (h - size) / 2)
        interface.draw_glyph_picture(ctx, glyph, size, size, False)
        ctx.restore()


def draw_scarecrow(ctx, cx, cy, size):
    """A scarecrow: a sack head under a straw hat on a post, arms out in a patched shirt."""
    s = size
    ctx.save()
    ctx.rectangle(cx - s * 0.04, cy - s * 0.2, s * 0.08, s * 0.7)
    ctx.set_source_rgb(0.45, 0.3, 0.15)
    ctx.fill()
    ctx.rectangle(cx - s * 0.45, cy - s * 0.08, s * 0.9, s * 0.07)
    ctx.fill()
    ctx.move_to(cx - s * 0.3, cy - s * 0.1)
    ctx.line_to(cx + s * 0.3, cy - s * 0.1)
    ctx.line_to(cx + s * 0.2, cy + s * 0.25)
    ctx.line_to(cx - s * 0.2, cy + s * 0.25)
    ctx.close_path()
    ctx.set_source_rgb(0.75, 0.25, 0.2)
    ctx.fill()
    ctx.rectangle(cx + s * 0.02, cy + s * 0.02, s * 0.1, s * 0.1)
    ctx.set_source_rgb(0.3, 0.5, 0.75)
    ctx.fill()
    for side in (-1, 1):
        for k in range(3):
            ctx.move_to(cx + side * s * 0.45, cy - s * 0.05)
            ctx.line_to(cx + side * s * 0.52, cy - s * 0.12 + k * s * 0.06)
    ctx.set_source_rgb(0.9, 0.78, 0.35)
    ctx.set_line_width(max(1.0, s * 0.02))
    ctx.stroke()
    ctx.arc(cx, cy - s * 0.22, s * 0.13, 0, 2 * math.pi)
    ctx.set_source_rgb(0.85, 0.72, 0.5)
    ctx.fill()
    for dx in (-0.05, 0.05):
        ctx.arc(cx + s * dx, cy - s * 0.24, s * 0.02, 0, 2 * math.pi)
        ctx.set_source_rgb(0.15, 0.1, 0.05)
        ctx.fill()
    ctx.move_to(cx - s * 0.06, cy - s * 0.16)
    ctx.line_to(cx + s * 0.06, cy - s * 0.16)
    ctx.set_source_rgb(0.15, 0.1, 0.05)
    ctx.stroke()
    ctx.save()
    ctx.translate(cx, cy - s * 0.33)
    ctx.scale(s * 0.26, s * 0.06)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgb(0.9, 0.75, 0.3)
    ctx.fill()
    ctx.move_to(cx - s * 0.12, cy - s * 0.33)
    ctx.curve_to(cx - s * 0.1, cy - s * 0.48, cx + s * 0.1, cy - s * 0.48, cx + s * 0.12,
                 cy - s * 0.33)
    ctx.close_path()
    ctx.fill()
    ctx.restore()


def draw_totem(ctx, figure, grade, w, h):
    """A totem: the figure its name says standing on a plinth of its grade's metal."""
    light, dark = GRADES[grade]
    s = min(w, h)
    top, foot = h * 0.72, h * 0.95
    ctx.move_to(w * 0.2, top)
    ctx.line_to(w * 0.8, top)
    ctx.line_to(w * 0.86, foot)
    ctx.line_to(w * 0.14, foot)
    ctx.close_path()
    ctx.set_source(common.vertical_gradient(cairo, top, foot, light, dark))
    ctx.fill_preserve()
    ctx.set_source_rgb(*common.darker(dark, 0.4))
    ctx.set_line_width(max(1.0, s * 0.02))
    ctx.stroke()
    ctx.rectangle(w * 0.16, top - h * 0.04, w * 0.68, h * 0.05)
    ctx.set_source_rgb(*light)
    ctx.fill()
    size = s * 0.7
    if figure is None:
        draw_scarecrow(ctx, w / 2, h * 0.4, size)
    else:
        ctx.save()
        ctx.translate((w - size) / 2, h * 0.7 - size)
        interface.draw_glyph_picture(ctx, figure, size, size, False)
        ctx.restore()


def draw_locked_reward(ctx, sprite, w, h):
    """A combo reward not yet unlocked: the reward's own picture greyed, a padlock over its
    corner, so that it reads apart from the reward already in reach."""
    unlocked = sprite.id.replace("_locked", "").replace("_pandora_box_", "_pandora_box_close_")
    reward = common.Sprite(unlocked, sprite.width, sprite.height)
    ctx.push_group()
    if claims(reward):
        draw(ctx, reward)
    else:
        interface.draw(ctx, reward)
    picture = ctx.pop_group()
    ctx.set_source_rgb(0.55, 0.55, 0.58)
    ctx.mask(picture)
    ctx.set_source(picture)
    ctx.paint_with_alpha(0.3)
    s = min(w, h)
    interface.draw_symbol(ctx, "lock", w * 0.7, h * 0.68, s * 0.48, sprite)


def draw_combo_bar_back(ctx, sprite, w, h):
    """The combo bar's back: a wooden plate with the two troughs its bars fill, the levels' one
    above with a notch at each level, the timer's below."""
    interface.plate(ctx, 0, 0, w, h, (0.55, 0.38, 0.22), (0.38, 0.24, 0.12), (0.28, 0.16, 0.08))
    # the troughs where the layout lays the bars: the levels' at 12 to 30, the timer's at 33 to
    # 53 of 54, each 10 in from the plate's ends
    for top, bottom in ((12 / 54, 30 / 54), (33 / 54, 53 / 54)):
        y0, y1 = h * top, h * bottom
        common.rounded_rect(ctx, w * 10 / 360, y0, w * 340 / 360, y1 - y0, (y1 - y0) * 0.4)
        ctx.set_source(common.vertical_gradient(cairo, y0, y1, (0.12, 0.07, 0.03),
                                                (0.3, 0.2, 0.1)))
        ctx.fill()
    ctx.set_source_rgba(0.95, 0.82, 0.5, 0.7)
    ctx.set_line_width(max(1.0, w / 360))
    for k in range(1, 5):
        x = w * (10 + 340 * k / 5) / 360
        ctx.move_to(x, h * 13 / 54)
        ctx.line_to(x, h * 29 / 54)
    ctx.stroke()


def draw_collection_icon(ctx, sprite, w, h):
    card_back(ctx, w, h, (0.75, 0.6, 0.85), (0.45, 0.3, 0.6))
    for k, glyph in enumerate(("\U0001F48E", "\U0001F5DD", "\U0001F4DC")):
        plain_glyph(ctx, glyph, w * (0.28 + 0.22 * k), h * (0.55 - 0.08 * (k == 1)), min(w, h) * 0.5)
    card_frame(ctx, w, h)


def draw_ice_mode(ctx, sprite, w, h):
    s = min(w, h)
    ctx.arc(w / 2, h / 2, s * 0.46, 0, 2 * math.pi)
    ctx.set_source(common.vertical_gradient(cairo, 0, h, (0.8, 0.92, 1.0), (0.35, 0.6, 0.9)))
    ctx.fill_preserve()
    ctx.set_source_rgb(0.15, 0.3, 0.55)
    ctx.set_line_width(max(1.0, s * 0.05))
    ctx.stroke()
    plain_glyph(ctx, "\u2744", w / 2, h / 2, s * 0.66)


def draw_expander(ctx, sprite, w, h):
    """The strength expander: the arm of strength with a green plus at its corner."""
    s = min(w, h)
    plain_glyph(ctx, "\U0001F4AA", w * 0.45, h * 0.48, s * 0.8)
    interface.draw_symbol(ctx, "plus", w * 0.76, h * 0.76, s * 0.38, sprite)


def draw_token(ctx, sprite, w, h):
    """A special item's token: a bronze coin with a star, its rim toothed."""
    s = min(w, h)
    common.star(ctx, w / 2, h / 2, s * 0.46, s * 0.42, 24)
    ctx.set_source_rgb(0.55, 0.32, 0.12)
    ctx.fill()
    ctx.arc(w / 2, h / 2, s * 0.38, 0, 2 * math.pi)
    ctx.set_source(common.vertical_gradient(cairo, 0, h, (0.95, 0.68, 0.4), (0.65, 0.38, 0.15)))
    ctx.fill()
    common.star(ctx, w / 2, h / 2, s * 0.24, s * 0.1)
    ctx.set_source_rgb(1.0, 0.9, 0.6)
    ctx.fill()


def draw_skip_price(ctx, sprite, w, h):
    """The plate under a mini-game's skip price: a wooden plate with the skip mark at its left,
    the price's room to its right."""
    interface.plate(ctx, 0, 0, w, h, (0.93, 0.86, 0.7), (0.72, 0.58, 0.38), (0.45, 0.28, 0.14))
    plain_glyph(ctx, "\u23ED", h * 0.55, h / 2, h * 0.62)


def draw_scroll_mark(ctx, sprite, w, h):
    """The mark at the end of a list that scrolls: an arrow at the top (or the foot) pointing
    on, and a faint track along the rest."""
    up = "up" in sprite.parts
    s = min(w, h)
    if h > 3 * w:
        ctx.rectangle(w * 0.35, 0, w * 0.3, h)
        ctx.set_source_rgba(0.3, 0.2, 0.1, 0.25)
        ctx.fill()
        cy = s * 0.7 if up else h - s * 0.7
    else:
        cy = h / 2
    ctx.move_to(w * 0.05, cy + (s * 0.3 if up else -s * 0.3))
    ctx.line_to(w * 0.95, cy + (s * 0.3 if up else -s * 0.3))
    ctx.line_to(w / 2, cy + (-s * 0.4 if up else s * 0.4))
    ctx.close_path()
    ctx.set_source_rgb(0.95, 0.76, 0.25)
    ctx.fill_preserve()
    ctx.set_source_rgb(0.45, 0.28, 0.1)
    ctx.set_line_width(max(1.0, s * 0.08))
    ctx.stroke()


def draw_resize(ctx, sprite, w, h):
    """The tester's resize handle: a double arrow from corner to corner."""
    ctx.set_source_rgb(0.2, 0.2, 0.25)
    ctx.set_line_width(max(1.5, w * 0.1))
    ctx.move_to(w * 0.2, h * 0.8)
    ctx.line_to(w * 0.8, h * 0.2)
    ctx.stroke()
    for (x, y, dx, dy) in ((w * 0.8, h * 0.2, -1, 1), (w * 0.2, h * 0.8, 1, -1)):
        ctx.move_to(x, y)
        ctx.line_to(x + dx * w * 0.35, y)
        ctx.line_to(x, y + dy * h * 0.35)
        ctx.close_path()
        ctx.fill()


def draw_soft_window(ctx, sprite, w, h):
    """A dark layer's window: clear in a round middle, darkening softly to its corners, so that
    laid over the window's box it rounds the window off."""
    r = min(w, h) / 2
    g = cairo.RadialGradient(w / 2, h / 2, r * 0.78, w / 2, h / 2, r)
    g.add_color_stop_rgba(0, 0, 0, 0, 0)
    g.add_color_stop_rgba(1, 0, 0, 0, 1)
    ctx.set_source(g)
    ctx.paint()


def draw_nothing(ctx, sprite, w, h):
    """The empty sprite: nothing at all."""


def draw_credits_logo(ctx, sprite, w, h):
    """The game's name on the credits: set in gold on a dark plate with a quill across it."""
    interface.plate(ctx, 0, 0, w, h, (0.3, 0.22, 0.14), (0.18, 0.12, 0.06), (0.55, 0.4, 0.15))
    common.text(ctx, "Quill Marsh", w / 2, h * 0.52, h * 0.26, (0.98, 0.82, 0.35),
                font="DejaVu Serif")
    plain_glyph(ctx, "\U0001FAB6", w * 0.86, h * 0.3, h * 0.36)


def draw_credits_marsh(ctx, sprite, w, h):
    """The marsh of the credits: still water under reeds and a low sun."""
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(common.vertical_gradient(cairo, 0, h * 0.55, (0.98, 0.75, 0.45), (0.98, 0.9, 0.7)))
    ctx.fill()
    ctx.arc(w * 0.7, h * 0.5, h * 0.16, 0, 2 * math.pi)
    ctx.set_source_rgb(1, 0.92, 0.6)
    ctx.fill()
    ctx.rectangle(0, h * 0.55, w, h * 0.45)
    ctx.set_source(common.vertical_gradient(cairo, h * 0.55, h, (0.45, 0.6, 0.65), (0.2, 0.32, 0.35)))
    ctx.fill()
    r = common.rng("credits marsh")
    for _ in range(26):
        x = r.uniform(0, w)
        tall = r.uniform(0.25, 0.6) * h
        ctx.move_to(x, h)
        ctx.curve_to(x + r.uniform(-6, 6), h - tall * 0.5, x + r.uniform(-10, 10), h - tall, x,
                     h - tall)
        ctx.set_source_rgb(0.25, 0.35, 0.15)
        ctx.set_line_width(2)
        ctx.stroke()
        if r.random() < 0.4:
            common.rounded_rect(ctx, x - 3, h - tall - 2, 6, 16, 3)
            ctx.set_source_rgb(0.4, 0.25, 0.12)
            ctx.fill()


def draw_credits_quill(ctx, sprite, w, h):
    plain_glyph(ctx, "\U0001FAB6", w / 2, h / 2, min(w, h) * 0.95)


def draw_attic(ctx, sprite, w, h):
    """The farm's attic on the credits: a roof's slopes, a round window and boxes under it."""
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(common.vertical_gradient(cairo, 0, h, (0.55, 0.4, 0.25), (0.3, 0.2, 0.12)))
    ctx.fill()
    for side in (0, 1):
        ctx.move_to(w / 2, 0)
        ctx.line_to(side * w, h * 0.55)
        ctx.line_to(side * w, 0)
        ctx.close_path()
        ctx.set_source_rgb(0.25, 0.16, 0.08)
        ctx.fill()
    ctx.arc(w / 2, h * 0.28, w * 0.14, 0, 2 * math.pi)
    ctx.set_source_rgb(0.8, 0.9, 1.0)
    ctx.fill()
    ctx.rectangle(0, h * 0.8, w, h * 0.2)
    ctx.set_source_rgb(0.4, 0.28, 0.16)
    ctx.fill()
    for k, glyph in enumerate(("\U0001F4E6", "\U0001F9F3", "\U0001FA91")):
        plain_glyph(ctx, glyph, w * (0.22 + 0.28 * k), h * 0.72, w * 0.3)


def draw_apartment_icon(ctx, sprite, w, h):
    import houses
    houses.draw_badge(ctx, w, h, common.hue_color("apartment", 0.35, 0.95))
    houses.draw_house(ctx, "apartment", w * 0.14, h * 0.16, w * 0.72, h * 0.64)


DRAWERS = {
    "action_percent_spr": draw_action_percent,
    "action_bonus_spr": draw_action_bonus,
    "promo_sign_spr": draw_promo_sign,
    "red_cross_spr": draw_red_cross,
    "final_item_door_img_spr": draw_door,
    "toolbar_red_fringe_spr": draw_tool_fringe,
    "toolbar_cover_spr": draw_toolbar_cover,
    "collection_filter_off_over_spr": draw_filter,
    "collection_filter_off_up_spr": draw_filter,
    "collection_filter_on_spr": draw_filter,
    "default_location_icon_spr": draw_default_location,
    "default_puzzle_icon_spr": draw_default_puzzle,
    "icon_season_puzzle_spr": draw_season_card,
    "icon_shelf_puzzle_spr": draw_shelf_card,
    "icon_match_field_puzzle_spr": draw_match_field_card,
    "final_combo_reward_locked_candle_spr": draw_locked_reward,
    "final_combo_reward_locked_money_spr": draw_locked_reward,
    "final_combo_reward_locked_pandora_box_spr": draw_locked_reward,
    "final_combo_reward_locked_star_spr": draw_locked_reward,
    "combo_levels_pb_back_spr": draw_combo_bar_back,
    "icon_collection_spr": draw_collection_icon,
    "icon_ice_mode_spr": draw_ice_mode,
    "strenght_item_expander_spr": draw_expander,
    "special_items_token_spr": draw_token,
    "puzzles_skip_price_spr": draw_skip_price,
    "scroll_indicator_down_spr": draw_scroll_mark,
    "scroll_indicator_up_spr": draw_scroll_mark,
    "scrollbar_indicator_down_spr": draw_scroll_mark,
    "scrollbar_indicator_up_spr": draw_scroll_mark,
    "design_resize_spr": draw_resize,
    "scn_interface_ho_dark_spr": draw_soft_window,
    "tutorial_dark_circle_spr": draw_soft_window,
    "nill_spr": draw_nothing,
    "credits_logo_spr": draw_credits_logo,
    "credits_marsh_spr": draw_credits_marsh,
    "credits_quill_spr": draw_credits_quill,
    "loc_farm_attic_spr": draw_attic,
    "hose_icon_big_apartment_spr": draw_apartment_icon,
}
