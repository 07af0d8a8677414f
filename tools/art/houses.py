"""The town map and its houses: the map's picture (ground, water, roads and every house of
houses.tbl drawn at its tap area), each house as a building of its own (also alone, for the
house's own sprites and icons), the house locks and the mastery medals by level."""

import math
import re

import cairo

import common

HOUSES_FILE = "assets/data/scripts/houses.tbl"

# The houses the sprite ids name, longest name first (bakerson_str_18 before bakerson_str).
HOUSE_NAMES = ("railway_station", "bakerson_str_18", "bakerson_str", "police",
               "amusement_park", "shop", "cemetry", "gas_station", "hospital", "mansion",
               "hutments", "junkyard", "uptown_house", "campus", "apartment", "motor_ship",
               "marquee", "countryside", "farm", "abandoned_district", "railway")
ALIAS = {"bakerson_str": "bakerson_str_18", "railway": "railway_station"}

# The map pictures: the town with its houses.
MAP_SPRITES = ("selector_01_back_spr", "selector_screen_back_spr", "selector_houses_back_spr",
               "friend_selector_screen_back_spr")

# The mastery levels' materials, as the house medals go up.
LEVEL_MATERIALS = ("paper", "wooden", "wooden", "bronze", "bronze", "silver", "silver", "gold",
                   "gold", "emerald", "sapphire", "taaffeite", "taaffeite")

_PLACES = {}  # house id -> (tablet tap area, phone tap area)


def prepare(sprites):
    text = common.read_text(HOUSES_FILE)
    phone_at = text.find("Houses_iPhone = {")
    for match in re.finditer(r"\n    ([a-z0-9_]+) = \{(.*?)\n    \},", text, re.S):
        rect = re.search(r"touch_rect = \{ *([-\d.]+), *([-\d.]+), *([-\d.]+), *([-\d.]+)",
                         match.group(2))
        if not rect:
            continue
        place = tuple(float(v) for v in rect.groups())
        entry = _PLACES.setdefault(match.group(1), [None, None])
        entry[1 if phone_at >= 0 and match.start() > phone_at else 0] = place


def house_of(sprite):
    joined = "_" + "_".join(sprite.parts) + "_"
    for name in HOUSE_NAMES:
        if "_" + name + "_" in joined:
            return ALIAS.get(name, name)
    return None


def role_of(sprite):
    """What a sprite of this module is: "map", "house", "lock", "icon", "mastery" or None."""
    sid = sprite.id
    if sid in MAP_SPRITES:
        return "map"
    parts = sprite.parts
    if sid.startswith("selector_house_") and not sid.startswith("selector_houses_"):
        house = house_of(sprite)
        if house:
            return "lock" if "lock" in parts else "house"
    if sid.startswith("house_") and "icon" in parts and house_of(sprite):
        return "icon"
    if sid.startswith("house_master_"):
        return "mastery"
    if sid.startswith(("house_locked", "house_unlock_now")):
        return "lock"
    # the houses' tap areas (railway_spr ...), named in houses.tbl as touch sprites
    if "_".join(parts) in HOUSE_NAMES and all("selector" in p for p in sprite.lists):
        return "house"
    return None


def claims(sprite):
    return role_of(sprite) is not None


def draw(ctx, sprite):
    role = role_of(sprite)
    w, h = float(sprite.width), float(sprite.height)
    if role == "map":
        draw_town(ctx, w, h, friend="friend" in sprite.parts)
    elif role == "house":
        draw_house(ctx, house_of(sprite), 0, 0, w, h)
    elif role == "icon":
        draw_badge(ctx, w, h, common.hue_color(house_of(sprite), 0.35, 0.95))
        draw_house(ctx, house_of(sprite), w * 0.14, h * 0.16, w * 0.72, h * 0.64)
    elif role == "lock":
        draw_lock(ctx, w, h, house_of(sprite), "unlock" in sprite.parts)
    elif role == "mastery":
        draw_mastery(ctx, sprite, w, h)


# ---- the map ------------------------------------------------------------------------------

def draw_town(ctx, w, h, friend=False):
    """The whole town, laid out on the map's 1024 x 768 plan and scaled to the picture."""
    ctx.save()
    ctx.scale(w / 1024.0, h / 768.0)
    r = common.rng("town")
    # meadow
    g = cairo.LinearGradient(0, 0, 0, 768)
    g.add_color_stop_rgb(0, 0.46, 0.66, 0.32)
    g.add_color_stop_rgb(1, 0.36, 0.56, 0.26)
    ctx.rectangle(0, 0, 1024, 768)
    ctx.set_source(g)
    ctx.fill()
    for _ in range(260):
        x, y = r.uniform(0, 1024), r.uniform(0, 768)
        ctx.arc(x, y, r.uniform(6, 22), 0, 2 * math.pi)
        ctx.set_source_rgba(0.30, 0.50, 0.20, r.uniform(0.15, 0.35))
        ctx.fill()
    # the river and the harbour along the bottom, where the ship lies
    ctx.move_to(0, 700)
    ctx.curve_to(250, 650, 420, 720, 640, 690)
    ctx.curve_to(820, 665, 930, 720, 1024, 690)
    ctx.line_to(1024, 768)
    ctx.line_to(0, 768)
    ctx.close_path()
    ctx.set_source(common.vertical_gradient(cairo, 650, 768, (0.35, 0.62, 0.85),
                                            (0.18, 0.38, 0.65)))
    ctx.fill()
    # roads from the station square to every house
    places = {hid: p[0] for hid, p in _PLACES.items() if p[0]}
    hub = (475, 520)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for width, color in ((26, (0.55, 0.45, 0.32)), (18, (0.82, 0.74, 0.58))):
        ctx.set_line_width(width)
        ctx.set_source_rgb(*color)
        for hid, (x, y, rw, rh) in sorted(places.items()):
            tx, ty = x + rw / 2, y + rh * 0.92
            ctx.move_to(*hub)
            ctx.curve_to(hub[0], (hub[1] + ty) / 2, tx, (hub[1] + ty) / 2, tx, ty)
            ctx.stroke()
    # trees between the houses, away from the tap areas
    for _ in range(90):
        x, y = r.uniform(10, 1014), r.uniform(10, 660)
        if any(px - 10 < x < px + pw + 10 and py - 10 < y < py + ph + 10
               for px, py, pw, ph in places.values()):
            continue
        draw_tree(ctx, x, y, r.uniform(12, 22), r)
    # the houses, back to front
    for hid, (x, y, rw, rh) in sorted(places.items(), key=lambda kv: kv[1][1] + kv[1][3]):
        draw_house(ctx, hid, x, y, rw, rh)
    if friend:
        # a friend's town in the evening light
        ctx.rectangle(0, 0, 1024, 768)
        ctx.set_source_rgba(0.35, 0.20, 0.45, 0.25)
        ctx.fill()
    ctx.restore()


def draw_tree(ctx, x, y, size, r):
    ctx.rectangle(x - size * 0.12, y, size * 0.24, size * 0.6)
    ctx.set_source_rgb(0.40, 0.26, 0.14)
    ctx.fill()
    green = (0.18 + r.uniform(0, 0.1), 0.42 + r.uniform(0, 0.12), 0.16)
    for dx, dy, k in ((0, -size * 0.35, 0.55), (-size * 0.3, 0, 0.45), (size * 0.3, 0, 0.45)):
        ctx.arc(x + dx, y + dy, size * k, 0, 2 * math.pi)
        ctx.set_source_rgb(*green)
        ctx.fill()


# ---- the houses ---------------------------------------------------------------------------

def draw_house(ctx, house, x, y, w, h):
    """The house's building fitted into the box (x, y, w, h), standing on its bottom edge."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(w / 100.0, h / 60.0)  # each building is drawn on a 100 x 60 plan
    # its ground
    ctx.save()
    ctx.translate(50, 55)
    ctx.scale(1, 0.18)
    ctx.arc(0, 0, 48, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(0.25, 0.35, 0.15, 0.45)
    ctx.fill()
    BUILDINGS.get(house, building_generic)(ctx)
    ctx.restore()


def box(ctx, x, y, w, h, color, edge=(0.2, 0.13, 0.08)):
    ctx.rectangle(x, y, w, h)
    ctx.set_source_rgb(*color)
    ctx.fill_preserve()
    ctx.set_source_rgb(*edge)
    ctx.set_line_width(0.8)
    ctx.stroke()


def poly(ctx, points, color, edge=(0.2, 0.13, 0.08)):
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.close_path()
    ctx.set_source_rgb(*color)
    ctx.fill_preserve()
    ctx.set_source_rgb(*edge)
    ctx.set_line_width(0.8)
    ctx.stroke()


def windows(ctx, x, y, cols, rows, ww, wh, gx, gy, color=(1.0, 0.88, 0.45)):
    for c in range(cols):
        for r in range(rows):
            box(ctx, x + c * (ww + gx), y + r * (wh + gy), ww, wh, color, (0.3, 0.2, 0.1))


def disc(ctx, x, y, r, color):
    ctx.arc(x, y, r, 0, 2 * math.pi)
    ctx.set_source_rgb(*color)
    ctx.fill()


def building_station(ctx):
    box(ctx, 8, 28, 84, 26, (0.72, 0.32, 0.22))
    poly(ctx, [(4, 30), (50, 16), (96, 30)], (0.35, 0.25, 0.25))
    box(ctx, 42, 6, 16, 24, (0.78, 0.38, 0.26))
    poly(ctx, [(40, 8), (50, 0), (60, 8)], (0.30, 0.22, 0.22))
    disc(ctx, 50, 16, 5, (0.97, 0.95, 0.88))
    ctx.set_source_rgb(0.1, 0.1, 0.1)
    ctx.set_line_width(0.8)
    ctx.move_to(50, 16)
    ctx.line_to(50, 12.5)
    ctx.move_to(50, 16)
    ctx.line_to(52.5, 16)
    ctx.stroke()
    windows(ctx, 14, 34, 6, 1, 7, 10, 5.5, 0)
    box(ctx, 45, 38, 10, 16, (0.40, 0.25, 0.12))
    # the rails in front
    for ry in (56.5, 59):
        box(ctx, 0, ry, 100, 0.8, (0.35, 0.35, 0.38), (0.35, 0.35, 0.38))


def building_bakerson(ctx):
    colors = [(0.90, 0.70, 0.55), (0.70, 0.80, 0.88), (0.92, 0.85, 0.55)]
    for i, c in enumerate(colors):
        x = 12 + i * 26
        box(ctx, x, 22, 24, 32, c)
        poly(ctx, [(x - 1, 22), (x + 12, 10 - (i % 2) * 4), (x + 25, 22)], (0.55, 0.22, 0.18))
        windows(ctx, x + 4, 27, 2, 2, 6, 7, 4, 5)
        box(ctx, x + 9, 44, 6, 10, (0.45, 0.28, 0.14))
    box(ctx, 44, 16, 12, 6, (1.0, 1.0, 1.0))
    common.text(ctx, "18", 50, 19, 5, (0.2, 0.2, 0.5))


def building_police(ctx):
    box(ctx, 12, 18, 76, 36, (0.40, 0.50, 0.68))
    box(ctx, 10, 14, 80, 5, (0.25, 0.30, 0.45))
    box(ctx, 30, 20, 40, 6, (0.95, 0.95, 1.0))
    common.text(ctx, "POLICE", 50, 23, 4.5, (0.15, 0.25, 0.55))
    windows(ctx, 16, 30, 5, 2, 8, 6, 7, 4, (0.80, 0.90, 1.0))
    box(ctx, 44, 42, 12, 12, (0.20, 0.25, 0.40))
    disc(ctx, 50, 10, 4, (0.25, 0.55, 1.0))
    disc(ctx, 50, 10, 1.8, (0.85, 0.95, 1.0))


def building_amusement(ctx):
    ctx.set_line_width(1.2)
    ctx.set_source_rgb(0.55, 0.55, 0.60)
    ctx.move_to(40, 52)
    ctx.line_to(55, 26)
    ctx.line_to(70, 52)
    ctx.stroke()
    ctx.arc(55, 26, 22, 0, 2 * math.pi)
    ctx.set_source_rgb(0.85, 0.25, 0.30)
    ctx.set_line_width(1.5)
    ctx.stroke()
    for i in range(10):
        a = i * math.pi / 5
        ctx.move_to(55, 26)
        ctx.line_to(55 + 22 * math.cos(a), 26 + 22 * math.sin(a))
        ctx.set_source_rgb(0.9, 0.8, 0.5)
        ctx.set_line_width(0.6)
        ctx.stroke()
        disc(ctx, 55 + 22 * math.cos(a), 26 + 22 * math.sin(a) + 2,
             2.6, common.hue_color("cabin%d" % i, 0.7, 0.95))
    poly(ctx, [(4, 54), (16, 34), (28, 54)], (0.95, 0.85, 0.25))
    poly(ctx, [(10, 54), (16, 40), (22, 54)], (0.85, 0.25, 0.25))


def building_shop(ctx):
    box(ctx, 14, 18, 72, 36, (0.90, 0.82, 0.65))
    box(ctx, 12, 12, 76, 7, (0.45, 0.28, 0.14))
    for i in range(9):
        poly(ctx, [(14 + i * 8, 19), (22 + i * 8, 19), (22 + i * 8, 27), (18 + i * 8, 29),
                   (14 + i * 8, 27)], (0.85, 0.20, 0.20) if i % 2 == 0 else (0.98, 0.98, 0.95))
    box(ctx, 20, 32, 24, 16, (0.70, 0.88, 0.98))
    box(ctx, 56, 32, 24, 16, (0.70, 0.88, 0.98))
    box(ctx, 46, 36, 8, 18, (0.45, 0.28, 0.14))
    disc(ctx, 28, 44, 3, (0.95, 0.75, 0.2))
    disc(ctx, 34, 44, 3, (0.9, 0.3, 0.3))
    disc(ctx, 68, 44, 3, (0.4, 0.7, 0.3))


def building_cemetry(ctx):
    ctx.set_source_rgb(0.15, 0.15, 0.18)
    ctx.set_line_width(0.8)
    for i in range(21):
        ctx.move_to(6 + i * 4.4, 54)
        ctx.line_to(6 + i * 4.4, 44)
    ctx.move_to(6, 46)
    ctx.line_to(94, 46)
    ctx.stroke()
    for i, (x, hgt) in enumerate(((16, 12), (32, 15), (48, 11), (64, 14), (80, 12))):
        common.rounded_rect(ctx, x - 5, 44 - hgt, 10, hgt + 4, 4)
        ctx.set_source_rgb(0.62, 0.63, 0.66)
        ctx.fill()
    box(ctx, 47.5, 8, 5, 22, (0.45, 0.45, 0.48))
    box(ctx, 41, 13, 18, 4, (0.45, 0.45, 0.48))
    ctx.set_source_rgb(0.25, 0.18, 0.12)
    ctx.set_line_width(1.6)
    ctx.move_to(88, 44)
    ctx.line_to(88, 18)
    ctx.line_to(80, 10)
    ctx.move_to(88, 26)
    ctx.line_to(95, 18)
    ctx.stroke()


def building_gas(ctx):
    box(ctx, 8, 14, 64, 6, (0.85, 0.20, 0.20))
    box(ctx, 14, 20, 3, 34, (0.75, 0.75, 0.78))
    box(ctx, 63, 20, 3, 34, (0.75, 0.75, 0.78))
    for x in (26, 46):
        box(ctx, x, 36, 8, 18, (0.95, 0.80, 0.20))
        box(ctx, x + 1.5, 39, 5, 4, (0.20, 0.20, 0.22))
    box(ctx, 72, 26, 24, 28, (0.92, 0.92, 0.88))
    box(ctx, 76, 32, 8, 8, (0.70, 0.88, 0.98))
    box(ctx, 86, 40, 7, 14, (0.45, 0.28, 0.14))
    box(ctx, 78, 6, 16, 10, (0.20, 0.55, 0.25))


def building_hospital(ctx):
    box(ctx, 10, 12, 80, 42, (0.96, 0.96, 0.96))
    windows(ctx, 14, 18, 7, 3, 6, 6, 5, 4, (0.70, 0.85, 0.98))
    box(ctx, 42, 40, 16, 14, (0.55, 0.70, 0.85))
    box(ctx, 45, 2, 10, 10, (1, 1, 1))
    box(ctx, 48.5, 3.5, 3, 7, (0.9, 0.1, 0.1), (0.9, 0.1, 0.1))
    box(ctx, 46.5, 5.5, 7, 3, (0.9, 0.1, 0.1), (0.9, 0.1, 0.1))


def building_mansion(ctx):
    box(ctx, 18, 20, 64, 34, (0.55, 0.45, 0.55))
    poly(ctx, [(14, 22), (50, 6), (86, 22)], (0.25, 0.20, 0.30))
    for x in (6, 82):
        box(ctx, x, 14, 12, 40, (0.50, 0.40, 0.50))
        poly(ctx, [(x - 2, 15), (x + 6, 0), (x + 14, 15)], (0.25, 0.20, 0.30))
        box(ctx, x + 3.5, 22, 5, 8, (1.0, 0.85, 0.40))
    windows(ctx, 24, 26, 5, 2, 6, 8, 5.5, 5, (1.0, 0.85, 0.40))
    poly(ctx, [(44, 54), (44, 44), (50, 40), (56, 44), (56, 54)], (0.35, 0.20, 0.12))


def building_hutments(ctx):
    r = common.rng("hutments")
    for i, x in enumerate((4, 30, 56, 78)):
        wdt = r.uniform(18, 22)
        top = r.uniform(30, 36)
        color = (0.55 + r.uniform(-0.1, 0.1), 0.45, 0.32)
        box(ctx, x, top, wdt, 54 - top, color)
        poly(ctx, [(x - 2, top + 2), (x + wdt + 2, top - 5), (x + wdt + 2, top)],
             (0.45, 0.45, 0.48))
        box(ctx, x + wdt / 2 - 3, 44, 6, 10, (0.30, 0.20, 0.10))


def building_junkyard(ctx):
    r = common.rng("junkyard")
    for _ in range(12):
        x, y = r.uniform(10, 80), r.uniform(34, 50)
        poly(ctx, [(x, 54), (x + r.uniform(4, 8), y), (x + r.uniform(10, 18), 54)],
             common.hue_color("junk%d" % _, 0.35, 0.55))
    box(ctx, 58, 42, 20, 8, (0.65, 0.30, 0.25))
    disc(ctx, 62, 50, 3, (0.15, 0.15, 0.15))
    disc(ctx, 74, 50, 3, (0.15, 0.15, 0.15))
    ctx.set_source_rgb(0.90, 0.70, 0.15)
    ctx.set_line_width(2)
    ctx.move_to(88, 54)
    ctx.line_to(88, 6)
    ctx.line_to(60, 10)
    ctx.stroke()
    ctx.set_line_width(0.6)
    ctx.move_to(64, 10)
    ctx.line_to(64, 24)
    ctx.stroke()


def building_uptown(ctx):
    box(ctx, 26, 16, 48, 38, (0.92, 0.88, 0.80))
    poly(ctx, [(22, 18), (30, 4), (70, 4), (78, 18)], (0.30, 0.35, 0.45))
    windows(ctx, 31, 21, 4, 3, 6, 7, 5, 4, (0.75, 0.88, 0.98))
    box(ctx, 45, 43, 10, 11, (0.25, 0.35, 0.45))
    box(ctx, 40, 8, 6, 7, (0.75, 0.88, 0.98))
    box(ctx, 54, 8, 6, 7, (0.75, 0.88, 0.98))


def building_campus(ctx):
    box(ctx, 10, 24, 80, 30, (0.92, 0.88, 0.78))
    poly(ctx, [(6, 24), (50, 6), (94, 24)], (0.85, 0.80, 0.70))
    for i in range(7):
        box(ctx, 16 + i * 11, 26, 4, 26, (0.98, 0.96, 0.92))
    box(ctx, 8, 52, 84, 3, (0.75, 0.72, 0.65))
    disc(ctx, 50, 17, 3, (0.60, 0.30, 0.20))


def building_apartment(ctx):
    box(ctx, 22, 2, 56, 52, (0.78, 0.60, 0.45))
    windows(ctx, 27, 6, 5, 6, 6, 5, 4.5, 2.5)
    box(ctx, 45, 44, 10, 10, (0.35, 0.22, 0.12))


def building_ship(ctx):
    poly(ctx, [(4, 36), (96, 36), (86, 52), (14, 52)], (0.20, 0.22, 0.35))
    box(ctx, 10, 34, 80, 3, (0.85, 0.20, 0.20))
    box(ctx, 24, 24, 50, 12, (0.97, 0.97, 0.95))
    windows(ctx, 28, 27, 6, 1, 5, 4, 2.5, 0, (0.5, 0.75, 0.95))
    box(ctx, 58, 8, 9, 16, (0.90, 0.55, 0.15))
    box(ctx, 58, 8, 9, 4, (0.15, 0.15, 0.15))
    ctx.set_source_rgba(0.9, 0.95, 1.0, 0.8)
    ctx.set_line_width(1)
    ctx.move_to(0, 55)
    ctx.curve_to(30, 52, 70, 58, 100, 55)
    ctx.stroke()


def building_marquee(ctx):
    for i in range(8):
        poly(ctx, [(50, 6), (10 + i * 10, 40), (20 + i * 10, 40)],
             (0.88, 0.18, 0.22) if i % 2 == 0 else (0.98, 0.95, 0.90))
    for i in range(8):
        box(ctx, 10 + i * 10, 40, 10, 14,
            (0.98, 0.95, 0.90) if i % 2 == 0 else (0.88, 0.18, 0.22))
    poly(ctx, [(44, 54), (50, 42), (56, 54)], (0.20, 0.10, 0.10))
    ctx.set_source_rgb(0.3, 0.2, 0.1)
    ctx.set_line_width(0.8)
    ctx.move_to(50, 6)
    ctx.line_to(50, 0)
    ctx.stroke()
    poly(ctx, [(50, 0), (58, 2), (50, 4)], (0.95, 0.80, 0.20))


def building_countryside(ctx):
    for i in range(5):
        box(ctx, 2, 44 + i * 2, 36, 2, (0.80, 0.70, 0.30) if i % 2 else (0.60, 0.55, 0.20))
    box(ctx, 42, 26, 34, 28, (0.95, 0.92, 0.80))
    poly(ctx, [(38, 28), (59, 10), (80, 28)], (0.70, 0.55, 0.30))
    box(ctx, 55, 40, 8, 14, (0.45, 0.28, 0.14))
    windows(ctx, 46, 32, 1, 1, 6, 6, 0, 0)
    windows(ctx, 67, 32, 1, 1, 6, 6, 0, 0)
    building_tree(ctx, 88, 40)


def building_tree(ctx, x, y):
    box(ctx, x - 1.5, y, 3, 14, (0.40, 0.26, 0.14))
    disc(ctx, x, y - 4, 9, (0.22, 0.50, 0.20))


def building_farm(ctx):
    box(ctx, 16, 24, 50, 30, (0.75, 0.18, 0.15))
    poly(ctx, [(12, 26), (41, 8), (70, 26)], (0.35, 0.20, 0.15))
    box(ctx, 33, 36, 16, 18, (0.95, 0.92, 0.85))
    ctx.move_to(33, 36)
    ctx.line_to(49, 54)
    ctx.move_to(49, 36)
    ctx.line_to(33, 54)
    ctx.set_source_rgb(0.75, 0.18, 0.15)
    ctx.stroke()
    box(ctx, 72, 14, 14, 40, (0.80, 0.80, 0.82))
    ctx.arc(79, 14, 7, math.pi, 2 * math.pi)
    ctx.set_source_rgb(0.55, 0.55, 0.60)
    ctx.fill()


def building_abandoned(ctx):
    box(ctx, 14, 20, 34, 34, (0.45, 0.42, 0.40))
    poly(ctx, [(12, 22), (30, 8), (40, 16), (44, 12), (50, 22)], (0.30, 0.28, 0.28))
    for x in (20, 34):
        box(ctx, x, 28, 7, 8, (0.15, 0.12, 0.10))
        ctx.set_source_rgb(0.55, 0.40, 0.25)
        ctx.set_line_width(1.2)
        ctx.move_to(x - 1, 29)
        ctx.line_to(x + 8, 35)
        ctx.stroke()
    poly(ctx, [(56, 54), (56, 30), (70, 24), (78, 34), (86, 30), (86, 54)], (0.50, 0.45, 0.42))
    box(ctx, 64, 38, 8, 8, (0.15, 0.12, 0.10))


def building_generic(ctx):
    box(ctx, 20, 20, 60, 34, (0.85, 0.75, 0.60))
    poly(ctx, [(16, 22), (50, 6), (84, 22)], (0.55, 0.22, 0.18))
    windows(ctx, 26, 28, 4, 1, 8, 8, 6, 0)
    box(ctx, 45, 40, 10, 14, (0.45, 0.28, 0.14))


BUILDINGS = {
    "railway_station": building_station,
    "bakerson_str_18": building_bakerson,
    "police": building_police,
    "amusement_park": building_amusement,
    "shop": building_shop,
    "cemetry": building_cemetry,
    "gas_station": building_gas,
    "hospital": building_hospital,
    "mansion": building_mansion,
    "hutments": building_hutments,
    "junkyard": building_junkyard,
    "uptown_house": building_uptown,
    "campus": building_campus,
    "apartment": building_apartment,
    "motor_ship": building_ship,
    "marquee": building_marquee,
    "countryside": building_countryside,
    "farm": building_farm,
    "abandoned_district": building_abandoned,
}


# ---- badges, locks and medals -------------------------------------------------------------

def draw_badge(ctx, w, h, color):
    s = min(w, h)
    ctx.arc(w / 2, h / 2, s * 0.47, 0, 2 * math.pi)
    ctx.set_source(common.vertical_gradient(cairo, 0, h, common.lighter(color, 0.3), color))
    ctx.fill_preserve()
    ctx.set_source_rgb(0.55, 0.38, 0.12)
    ctx.set_line_width(max(1.0, s * 0.05))
    ctx.stroke()


def draw_lock(ctx, w, h, house, unlock):
    """A house's lock. A mastery level not reached is a quiet empty socket with a faint padlock
    (a row of them must not outshout the houses); "unlock now" is a green badge with the house's
    small picture and an open padlock, which asks to be tapped."""
    s = min(w, h)
    cx, cy = w / 2, h * 0.56
    if not unlock:
        ctx.arc(w / 2, h / 2, s * 0.42, 0, 2 * math.pi)
        ctx.set_source_rgba(0.22, 0.18, 0.12, 0.30)
        ctx.fill_preserve()
        ctx.set_source_rgba(0.95, 0.90, 0.78, 0.45)
        ctx.set_line_width(max(1.0, s * 0.04))
        ctx.stroke()
        ink = (0.95, 0.90, 0.78, 0.55)
        ctx.set_source_rgba(*ink)
        ctx.set_line_width(s * 0.06)
        ctx.arc(cx, cy - s * 0.1, s * 0.11, math.pi, 2 * math.pi)
        ctx.stroke()
        common.rounded_rect(ctx, cx - s * 0.16, cy - s * 0.1, s * 0.32, s * 0.24, s * 0.04)
        ctx.fill()
        return
    draw_badge(ctx, w, h, (0.45, 0.72, 0.35))
    if house:
        ctx.push_group()
        draw_house(ctx, house, w * 0.12, h * 0.2, w * 0.76, h * 0.55)
        ctx.pop_group_to_source()
        ctx.paint_with_alpha(0.55)
    ctx.set_line_width(s * 0.09)
    ctx.set_source_rgb(0.45, 0.45, 0.50)
    ctx.arc(cx + s * 0.15, cy - s * 0.08, s * 0.15, math.pi, 1.9 * math.pi)
    ctx.stroke()
    common.rounded_rect(ctx, cx - s * 0.22, cy - s * 0.08, s * 0.44, s * 0.32, s * 0.05)
    ctx.set_source_rgb(0.95, 0.75, 0.22)
    ctx.fill_preserve()
    ctx.set_source_rgb(0.50, 0.34, 0.05)
    ctx.set_line_width(max(1.0, s * 0.03))
    ctx.stroke()
    disc(ctx, cx, cy + s * 0.06, s * 0.045, (0.3, 0.2, 0.05))


def draw_mastery(ctx, sprite, w, h):
    """A house mastery medal: the level's material, its number of stars and a laurel."""
    import interface
    numbers = [int(p) for p in sprite.parts if p.isdigit()]
    level = numbers[-1] if numbers else 0
    material = LEVEL_MATERIALS[min(level, len(LEVEL_MATERIALS) - 1)]
    light, dark = interface.MATERIALS[material]
    s = min(w, h)
    cx, cy = w / 2, h / 2
    # laurel
    ctx.set_source_rgb(0.35, 0.60, 0.25)
    for side in (-1, 1):
        for i in range(5):
            a = math.pi / 2 + side * (0.5 + i * 0.35)
            ctx.save()
            ctx.translate(cx + math.cos(a) * s * 0.42, cy + math.sin(a) * s * 0.42)
            ctx.rotate(a)
            ctx.scale(1, 0.45)
            ctx.arc(0, 0, s * 0.08, 0, 2 * math.pi)
            ctx.restore()
            ctx.fill()
    ctx.arc(cx, cy, s * 0.34, 0, 2 * math.pi)
    ctx.set_source(common.vertical_gradient(cairo, cy - s * 0.34, cy + s * 0.34,
                                            common.lighter(light, 0.2), dark))
    ctx.fill_preserve()
    ctx.set_source_rgb(*common.darker(dark, 0.3))
    ctx.set_line_width(max(1.0, s * 0.04))
    ctx.stroke()
    stars = min(3, (level + 1) // 4 + 1) if level else 0
    if stars == 0:
        common.text(ctx, "?", cx, cy, s * 0.3, common.darker(dark, 0.4))
    for i in range(stars):
        dx = (i - (stars - 1) / 2.0) * s * 0.2
        common.star(ctx, cx + dx, cy, s * 0.1, s * 0.045)
        ctx.set_source_rgb(1.0, 0.97, 0.85)
        ctx.fill()
