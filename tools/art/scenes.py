"""The backgrounds of the hidden-object scenes: each location's room (or yard) drawn from its own
seed in its own colours, walls, windows, shelves, floors and heaps of clutter, with the cover of
every place a thing may lie drawn over it so that the thing seems to lie beneath. The wide picture
shows the same room with more of it around; the night and the ice are laid over it by the game."""

import math

import cairo

import common
import scene_data

_LOCATIONS = {}


def prepare(sprites):
    for stem, location in scene_data.read_locations().items():
        for placement in location.placements:
            if placement.cut in sprites:
                sprite = sprites[placement.cut]
                placement.size = (sprite.width, sprite.height)
        _LOCATIONS[stem] = location


def opaque(sprite):
    return sprite.id != ICE_CELL  # a background covers its whole picture


def _stem(sprite_id):
    for end in ("_back_wide_spr", "_back_spr"):
        if sprite_id.endswith(end):
            return sprite_id[:-len(end)]
    return None


ICE_CELL = "ho_ice_02_spr"


def claims(sprite):
    return sprite.id == ICE_CELL or _stem(sprite.id) in _LOCATIONS


def draw(ctx, sprite):
    if sprite.id == ICE_CELL:
        return draw_frost(ctx, sprite.width, sprite.height)
    stem = _stem(sprite.id)
    location = _LOCATIONS[stem]
    look = scene_data.look(stem)
    if sprite.id.endswith("_back_wide_spr"):
        ox, oy = scene_data.WIDE_OFFSET
    else:
        ox, oy = 0, 0
    ctx.translate(ox, oy)
    # Both pictures draw the whole wide room; the plain one shows its middle.
    wx, wy = scene_data.WIDE_OFFSET
    area = (-wx, -wy) + scene_data.WIDE_PICTURE
    rng = common.rng("scene", stem)
    if look.outdoor:
        draw_yard(ctx, look, rng, area)
    else:
        draw_room(ctx, look, rng, area)
    horizon = scene_data.PICTURE[1] * look.horizon
    for placement in location.placements:
        if placement.size[0] <= 0:
            continue
        decoys(ctx, look, placement)
        if placement.rotation == 0 and placement.y + placement.size[1] < horizon - 20:
            ledge(ctx, look, placement)
        cover = placement.cover()
        ctx.save()
        cover.to_scene(ctx)
        scene_data.draw_cover(ctx, cover, look)
        ctx.restore()
    vignette(ctx, area)


def decoys(ctx, look, placement):
    """Plain things around a place where a thing may lie, so that it does not stand alone."""
    w, h = placement.size
    r = common.rng("decoys", placement.stem, placement.cut)
    for _ in range(r.randint(1, 2)):
        x = placement.x + r.choice((-1, 1)) * r.uniform(w * 0.5, w * 1.1)
        shelf_thing(ctx, look, r, r.randrange(2, 6), x, placement.y + h + r.uniform(-6, 10))


def ledge(ctx, look, placement):
    """A little board on the wall for a thing to stand on."""
    w, h = placement.size
    x, y = placement.x - 12, placement.y + h - 3
    ctx.rectangle(x, y, w + 24, 9)
    common.fill_gradient(ctx, cairo, y, y + 9, common.lighter(look.wood, 0.1), look.wood_dark)
    ctx.rectangle(x, y + 9, w + 24, 3)
    ctx.set_source_rgba(0, 0, 0, 0.3)
    ctx.fill()


# ---- rooms

def draw_room(ctx, look, rng, area):
    x0, y0, w, h = area
    horizon = scene_data.PICTURE[1] * look.horizon
    # the wall and its paper
    ctx.rectangle(x0, y0, w, horizon - y0)
    common.fill_gradient(ctx, cairo, y0, horizon, look.wall, look.wall_dark)
    wallpaper(ctx, look, rng, x0, y0, w, horizon - y0)
    # the panelling below the rail
    rail = horizon - 70
    ctx.rectangle(x0, rail, w, horizon - rail)
    common.fill_gradient(ctx, cairo, rail, horizon, look.wood, look.wood_dark)
    for x in range(int(x0), int(x0 + w), 64):
        ctx.rectangle(x + 8, rail + 10, 48, horizon - rail - 20)
        ctx.set_source_rgba(0, 0, 0, 0.15)
        ctx.set_line_width(2)
        ctx.stroke()
    ctx.rectangle(x0, rail - 8, w, 10)
    ctx.set_source_rgb(*look.trim)
    ctx.fill()
    # windows and frames on the wall
    for _ in range(rng.randint(1, 2)):
        window(ctx, look, rng, rng.uniform(x0 + 40, x0 + w - 260), rng.uniform(40, 120),
               rng.uniform(160, 230), rng.uniform(200, 260))
    for _ in range(rng.randint(2, 4)):
        frame(ctx, look, rng, rng.uniform(x0, x0 + w - 120), rng.uniform(20, horizon - 260),
              rng.uniform(60, 130), rng.uniform(60, 120))
    # the floor
    ctx.rectangle(x0, horizon, w, y0 + h - horizon)
    common.fill_gradient(ctx, cairo, horizon, y0 + h, common.darker(look.floor, 0.2),
                         common.lighter(look.floor, 0.1))
    floor_lines(ctx, look, rng, area, horizon)
    rug(ctx, look, rng, rng.uniform(250, 750), horizon + rng.uniform(110, 170))
    # shelves along the wall, full of things that are not asked for
    for n in range(rng.randint(2, 3)):
        sx = x0 + rng.uniform(0, w - 380)
        sy = rng.uniform(130, horizon - 120) if n else rng.uniform(120, 200)
        shelf(ctx, look, rng, sx, sy, rng.uniform(260, 420))
    # furniture and clutter on the floor
    for _ in range(rng.randint(2, 3)):
        furniture(ctx, look, rng, rng.uniform(x0, x0 + w - 200), horizon + rng.uniform(-60, 60))
    floor_clutter(ctx, look, rng, area, horizon, rng.randint(14, 22))


def wallpaper(ctx, look, rng, x, y, w, h):
    kind = rng.randrange(3)
    ctx.save()
    ctx.rectangle(x, y, w, h)
    ctx.clip()
    ctx.set_source_rgba(*(common.lighter(look.wall, 0.3) + (0.25,)))
    if kind == 0:  # stripes
        for sx in range(int(x), int(x + w), 48):
            ctx.rectangle(sx, y, 16, h)
        ctx.fill()
    elif kind == 1:  # diamonds
        for row, sy in enumerate(range(int(y), int(y + h), 40)):
            for sx in range(int(x) + (row % 2) * 24, int(x + w), 48):
                ctx.move_to(sx, sy)
                ctx.line_to(sx + 10, sy + 14)
                ctx.line_to(sx, sy + 28)
                ctx.line_to(sx - 10, sy + 14)
                ctx.close_path()
        ctx.fill()
    else:  # little flowers
        for row, sy in enumerate(range(int(y) + 10, int(y + h), 44)):
            for sx in range(int(x) + (row % 2) * 26, int(x + w), 52):
                for k in range(5):
                    a = k * 2 * math.pi / 5
                    ctx.arc(sx + 5 * math.cos(a), sy + 5 * math.sin(a), 3.5, 0, 2 * math.pi)
                    ctx.fill()
    ctx.restore()


def window(ctx, look, rng, x, y, w, h):
    ctx.rectangle(x - 10, y - 10, w + 20, h + 20)
    ctx.set_source_rgb(*look.trim)
    ctx.fill()
    ctx.rectangle(x, y, w, h)
    common.fill_gradient(ctx, cairo, y, y + h, common.lighter(look.sky, 0.2), look.sky)
    # a tree or roofs beyond
    ctx.save()
    ctx.rectangle(x, y, w, h)
    ctx.clip()
    ctx.set_source_rgba(*(common.darker(look.ground, 0.2) + (0.8,)))
    for k in range(4):
        ctx.arc(x + w * rng.random(), y + h * rng.uniform(0.8, 1.0), rng.uniform(30, 60), 0,
                2 * math.pi)
        ctx.fill()
    ctx.restore()
    ctx.set_source_rgb(*common.darker(look.trim, 0.2))
    ctx.set_line_width(6)
    ctx.move_to(x + w / 2, y)
    ctx.line_to(x + w / 2, y + h)
    ctx.move_to(x, y + h / 2)
    ctx.line_to(x + w, y + h / 2)
    ctx.stroke()
    # curtains
    cloth = look.accents[rng.randrange(len(look.accents))]
    for side in (0, 1):
        cx = x - 24 if side == 0 else x + w - 26
        ctx.move_to(cx, y - 24)
        ctx.line_to(cx + 50, y - 24)
        ctx.curve_to(cx + 30 + (side * 2 - 1) * 20, y + h * 0.5, cx + 40, y + h * 0.8,
                     cx + 50, y + h + 20)
        ctx.line_to(cx, y + h + 20)
        ctx.close_path()
        g = cairo.LinearGradient(cx, 0, cx + 50, 0)
        g.add_color_stop_rgb(0, *common.darker(cloth, 0.3))
        g.add_color_stop_rgb(0.5, *cloth)
        g.add_color_stop_rgb(1, *common.darker(cloth, 0.3))
        ctx.set_source(g)
        ctx.fill()
    ctx.rectangle(x - 40, y - 30, w + 80, 8)
    ctx.set_source_rgb(*look.wood_dark)
    ctx.fill()


def frame(ctx, look, rng, x, y, w, h):
    ctx.rectangle(x, y, w, h)
    ctx.set_source_rgb(*common.mix(look.wood, (0.85, 0.65, 0.25), 0.5))
    ctx.fill()
    ctx.rectangle(x + 7, y + 7, w - 14, h - 14)
    inner = look.accents[rng.randrange(len(look.accents))]
    common.fill_gradient(ctx, cairo, y, y + h, common.lighter(inner, 0.3), common.darker(inner, 0.3))
    ctx.set_source_rgba(0, 0, 0, 0.25)
    ctx.arc(x + w * 0.5, y + h * 0.62, min(w, h) * 0.22, 0, 2 * math.pi)
    ctx.fill()


def floor_lines(ctx, look, rng, area, horizon):
    x0, y0, w, h = area
    vx = scene_data.PICTURE[0] / 2.0
    ctx.set_source_rgba(0, 0, 0, 0.22)
    ctx.set_line_width(2)
    if rng.random() < 0.6:  # boards running to the back wall
        for k in range(-14, 15):
            ctx.move_to(vx + k * 40, horizon)
            ctx.line_to(vx + k * 160, y0 + h)
        ctx.stroke()
        for k in range(1, 8):
            yy = horizon + (y0 + h - horizon) * (k / 8.0) ** 1.6
            ctx.move_to(x0, yy)
            ctx.line_to(x0 + w, yy)
        ctx.set_line_width(1)
        ctx.stroke()
    else:  # tiles
        rows = 8
        for r in range(rows):
            ya = horizon + (y0 + h - horizon) * (r / float(rows)) ** 1.4
            yb = horizon + (y0 + h - horizon) * ((r + 1) / float(rows)) ** 1.4
            for k in range(-14, 14):
                if (r + k) % 2:
                    continue
                t0, t1 = (ya - horizon) / (y0 + h - horizon), (yb - horizon) / (y0 + h - horizon)
                def at(kk, t):
                    return vx + kk * (40 + 120 * t)
                ctx.move_to(at(k, t0), ya)
                ctx.line_to(at(k + 1, t0), ya)
                ctx.line_to(at(k + 1, t1), yb)
                ctx.line_to(at(k, t1), yb)
                ctx.close_path()
        ctx.set_source_rgba(*(common.lighter(look.floor, 0.35) + (0.35,)))
        ctx.fill()


def rug(ctx, look, rng, cx, cy):
    color = look.accents[rng.randrange(len(look.accents))]
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(1.0, 0.32)
    for k, t in enumerate((1.0, 0.8, 0.55)):
        ctx.arc(0, 0, 260 * t, 0, 2 * math.pi)
        ctx.set_source_rgb(*(common.darker(color, 0.25) if k % 2 == 0 else common.lighter(color, 0.2)))
        ctx.fill()
    ctx.restore()


def shelf(ctx, look, rng, x, y, w):
    # brackets and the board
    ctx.set_source_rgb(*look.wood_dark)
    for bx in (x + 20, x + w - 34):
        ctx.move_to(bx, y)
        ctx.line_to(bx + 14, y)
        ctx.line_to(bx + 14, y + 30)
        ctx.close_path()
        ctx.fill()
    cx = x + 6
    while cx < x + w - 30:
        kind = rng.randrange(6)
        cw = shelf_thing(ctx, look, rng, kind, cx, y)
        cx += cw + rng.uniform(2, 14)
    ctx.rectangle(x, y, w, 12)
    common.fill_gradient(ctx, cairo, y, y + 12, look.wood, look.wood_dark)
    ctx.rectangle(x, y + 12, w, 4)
    ctx.set_source_rgba(0, 0, 0, 0.3)
    ctx.fill()


def shelf_thing(ctx, look, rng, kind, x, base):
    """One plain thing standing on a shelf or the floor with its foot at `base`; its width."""
    color = look.accents[rng.randrange(len(look.accents))]
    if kind <= 1:  # a row of books
        width = 0
        for _ in range(rng.randint(3, 7)):
            bw, bh = rng.uniform(9, 18), rng.uniform(46, 78)
            c = look.accents[rng.randrange(len(look.accents))]
            ctx.rectangle(x + width, base - bh, bw, bh)
            ctx.set_source_rgb(*c)
            ctx.fill_preserve()
            ctx.set_source_rgba(0, 0, 0, 0.35)
            ctx.set_line_width(1)
            ctx.stroke()
            ctx.rectangle(x + width + 2, base - bh + 8, bw - 4, 4)
            ctx.set_source_rgba(1, 0.9, 0.5, 0.5)
            ctx.fill()
            width += bw
        return width
    if kind == 2:  # a jar
        jw, jh = rng.uniform(30, 44), rng.uniform(36, 56)
        common.rounded_rect(ctx, x, base - jh, jw, jh, 8)
        ctx.set_source_rgba(*(common.lighter(color, 0.4) + (0.75,)))
        ctx.fill_preserve()
        ctx.set_source_rgba(0, 0, 0, 0.3)
        ctx.stroke()
        ctx.rectangle(x + 3, base - jh - 7, jw - 6, 8)
        ctx.set_source_rgb(*look.wood_dark)
        ctx.fill()
        ctx.rectangle(x + 6, base - jh + 8, 5, jh - 16)
        ctx.set_source_rgba(1, 1, 1, 0.4)
        ctx.fill()
        return jw
    if kind == 3:  # a bottle
        bw, bh = rng.uniform(18, 26), rng.uniform(50, 70)
        ctx.move_to(x, base)
        ctx.line_to(x, base - bh * 0.6)
        ctx.curve_to(x, base - bh * 0.75, x + bw * 0.3, base - bh * 0.75, x + bw * 0.35, base - bh)
        ctx.line_to(x + bw * 0.65, base - bh)
        ctx.curve_to(x + bw * 0.7, base - bh * 0.75, x + bw, base - bh * 0.75, x + bw, base - bh * 0.6)
        ctx.line_to(x + bw, base)
        ctx.close_path()
        ctx.set_source_rgba(*(common.darker(color, 0.3) + (0.85,)))
        ctx.fill()
        return bw
    if kind == 4:  # a box
        bw, bh = rng.uniform(40, 70), rng.uniform(26, 44)
        ctx.rectangle(x, base - bh, bw, bh)
        common.fill_gradient(ctx, cairo, base - bh, base, common.lighter(color, 0.1),
                             common.darker(color, 0.3))
        ctx.rectangle(x, base - bh, bw, bh)
        ctx.set_source_rgba(0, 0, 0, 0.4)
        ctx.set_line_width(1)
        ctx.stroke()
        ctx.rectangle(x + bw * 0.4, base - bh, bw * 0.2, bh)
        ctx.set_source_rgba(1, 1, 1, 0.2)
        ctx.fill()
        return bw
    # a plant in its pot
    pw = rng.uniform(28, 40)
    ctx.move_to(x, base - 30)
    ctx.line_to(x + pw, base - 30)
    ctx.line_to(x + pw * 0.85, base)
    ctx.line_to(x + pw * 0.15, base)
    ctx.close_path()
    ctx.set_source_rgb(0.70, 0.38, 0.22)
    ctx.fill()
    green = common.mix(look.ground, (0.15, 0.55, 0.2), 0.6)
    for k in range(7):
        a = -math.pi / 2 + rng.uniform(-1.1, 1.1)
        length = rng.uniform(26, 48)
        ctx.save()
        ctx.translate(x + pw / 2, base - 30)
        ctx.rotate(a)
        ctx.move_to(0, 0)
        ctx.curve_to(length * 0.3, -7, length * 0.7, -7, length, 0)
        ctx.curve_to(length * 0.7, 7, length * 0.3, 7, 0, 0)
        ctx.set_source_rgb(*common.mix(green, (0, 0.2, 0), rng.random() * 0.5))
        ctx.fill()
        ctx.restore()
    return pw


def furniture(ctx, look, rng, x, base):
    kind = rng.randrange(3)
    if kind == 0:  # a table with a cloth
        w, top = rng.uniform(200, 300), base - rng.uniform(100, 140)
        ctx.set_source_rgb(*look.wood_dark)
        for lx in (x + 14, x + w - 28):
            ctx.rectangle(lx, top, 14, base - top + 40)
        ctx.fill()
        cloth = look.accents[rng.randrange(len(look.accents))]
        ctx.move_to(x - 10, top)
        ctx.line_to(x + w + 10, top)
        ctx.line_to(x + w + 18, top + 60)
        for k in range(8, -1, -1):
            ctx.line_to(x - 18 + (w + 36) * k / 8.0, top + 60 + (8 if k % 2 else 0))
        ctx.close_path()
        common.fill_gradient(ctx, cairo, top, top + 68, common.lighter(cloth, 0.15),
                             common.darker(cloth, 0.25))
        for _ in range(rng.randint(2, 4)):
            shelf_thing(ctx, look, rng, rng.randrange(2, 6), x + rng.uniform(0, w - 60), top)
    elif kind == 1:  # a cabinet
        w, hgt = rng.uniform(150, 220), rng.uniform(180, 260)
        top = base - hgt + 40
        ctx.rectangle(x, top, w, hgt)
        common.fill_gradient(ctx, cairo, top, top + hgt, look.wood, look.wood_dark)
        ctx.set_source_rgba(0, 0, 0, 0.35)
        ctx.set_line_width(3)
        for k in range(2):
            ctx.rectangle(x + 12 + k * w / 2, top + 14, w / 2 - 24, hgt - 28)
        ctx.stroke()
        ctx.set_source_rgb(0.85, 0.7, 0.3)
        for k in range(2):
            ctx.arc(x + w / 2 + (k * 2 - 1) * 12, top + hgt / 2, 4, 0, 2 * math.pi)
            ctx.fill()
        for _ in range(rng.randint(2, 3)):
            shelf_thing(ctx, look, rng, rng.randrange(6), x + rng.uniform(0, w - 50), top)
    else:  # crates and a barrel
        for k in range(rng.randint(2, 3)):
            cw = rng.uniform(80, 120)
            cx, cy = x + k * cw * 0.8, base + 40 - cw * (1 + (k == 1) * 0.9)
            crate(ctx, look, cx, cy, cw)
        barrel(ctx, look, x + rng.uniform(180, 260), base + 40, rng.uniform(70, 95))


def crate(ctx, look, x, y, s):
    ctx.rectangle(x, y, s, s)
    common.fill_gradient(ctx, cairo, y, y + s, common.lighter(look.wood, 0.15), look.wood_dark)
    ctx.set_source_rgba(0, 0, 0, 0.4)
    ctx.set_line_width(3)
    ctx.rectangle(x + 4, y + 4, s - 8, s - 8)
    ctx.move_to(x + 4, y + 4)
    ctx.line_to(x + s - 4, y + s - 4)
    ctx.stroke()


def barrel(ctx, look, x, base, w):
    h = w * 1.35
    ctx.move_to(x, base)
    ctx.curve_to(x - w * 0.12, base - h * 0.5, x - w * 0.12, base - h * 0.5, x, base - h)
    ctx.line_to(x + w, base - h)
    ctx.curve_to(x + w * 1.12, base - h * 0.5, x + w * 1.12, base - h * 0.5, x + w, base)
    ctx.close_path()
    g = cairo.LinearGradient(x, 0, x + w, 0)
    g.add_color_stop_rgb(0, *look.wood_dark)
    g.add_color_stop_rgb(0.4, *common.lighter(look.wood, 0.1))
    g.add_color_stop_rgb(1, *look.wood_dark)
    ctx.set_source(g)
    ctx.fill()
    ctx.set_source_rgb(0.35, 0.35, 0.38)
    for t in (0.18, 0.82):
        ctx.rectangle(x - w * 0.08, base - h * t - 4, w * 1.16, 8)
        ctx.fill()


def floor_clutter(ctx, look, rng, area, horizon, count):
    x0, y0, w, h = area
    for _ in range(count):
        x = rng.uniform(x0, x0 + w - 60)
        base = rng.uniform(horizon + 20, y0 + h - 10)
        kind = rng.randrange(8)
        if kind < 6:
            shelf_thing(ctx, look, rng, kind, x, base)
        elif kind == 6:
            crate(ctx, look, x, base - 70, rng.uniform(50, 80))
        else:  # scattered papers
            for _k in range(3):
                ctx.save()
                ctx.translate(x + rng.uniform(0, 40), base - rng.uniform(0, 20))
                ctx.rotate(rng.uniform(-0.8, 0.8))
                ctx.rectangle(-22, -15, 44, 30)
                ctx.set_source_rgb(*common.mix((0.95, 0.92, 0.82), look.floor, 0.15))
                ctx.fill()
                ctx.restore()


# ---- yards and streets

def draw_yard(ctx, look, rng, area):
    x0, y0, w, h = area
    horizon = scene_data.PICTURE[1] * (look.horizon - 0.12)
    ctx.rectangle(x0, y0, w, horizon - y0)
    common.fill_gradient(ctx, cairo, y0, horizon, common.darker(look.sky, 0.15),
                         common.lighter(look.sky, 0.35))
    for _ in range(rng.randint(3, 6)):  # clouds
        cx, cy = rng.uniform(x0, x0 + w), rng.uniform(y0 + 20, horizon * 0.5)
        ctx.set_source_rgba(1, 1, 1, 0.7)
        for k in range(5):
            ctx.arc(cx + k * 26, cy + rng.uniform(-10, 10), rng.uniform(18, 32), 0, 2 * math.pi)
            ctx.fill()
    # buildings and trees far off
    far = common.mix(look.sky, look.wall_dark, 0.55)
    x = x0
    while x < x0 + w:
        bw, bh = rng.uniform(60, 140), rng.uniform(80, 240)
        if rng.random() < 0.5:
            ctx.rectangle(x, horizon - bh, bw, bh)
            ctx.set_source_rgb(*far)
            ctx.fill()
            ctx.move_to(x - 8, horizon - bh)
            ctx.line_to(x + bw / 2, horizon - bh - bw * 0.4)
            ctx.line_to(x + bw + 8, horizon - bh)
            ctx.close_path()
            ctx.set_source_rgb(*common.darker(far, 0.2))
            ctx.fill()
            ctx.set_source_rgba(1, 0.9, 0.55, 0.55)
            for wy in range(int(horizon - bh + 16), int(horizon - 24), 36):
                for wx in range(int(x + 10), int(x + bw - 20), 30):
                    ctx.rectangle(wx, wy, 14, 18)
            ctx.fill()
        else:
            ctx.set_source_rgb(*common.mix(far, look.ground, 0.5))
            for k in range(4):
                ctx.arc(x + bw / 2 + rng.uniform(-30, 30), horizon - bh * 0.6 + rng.uniform(-30, 30),
                        rng.uniform(30, 55), 0, 2 * math.pi)
                ctx.fill()
            ctx.rectangle(x + bw / 2 - 6, horizon - bh * 0.4, 12, bh * 0.4)
            ctx.fill()
        x += bw + rng.uniform(0, 30)
    facade(ctx, look, rng, area, horizon)
    # the ground and a path
    ctx.rectangle(x0, horizon, w, y0 + h - horizon)
    common.fill_gradient(ctx, cairo, horizon, y0 + h, common.darker(look.ground, 0.1),
                         common.lighter(look.ground, 0.1))
    ctx.move_to(480, horizon)
    ctx.line_to(560, horizon)
    ctx.line_to(820, y0 + h)
    ctx.line_to(200, y0 + h)
    ctx.close_path()
    ctx.set_source_rgba(*(common.mix(look.floor, (0.7, 0.65, 0.55), 0.5) + (0.85,)))
    ctx.fill()
    # a fence
    ctx.set_source_rgb(*look.wood)
    fy = horizon + 30
    for fx in range(int(x0), int(x0 + w), 34):
        ctx.rectangle(fx, fy - 80, 20, 80)
    ctx.rectangle(x0, fy - 64, w, 8)
    ctx.rectangle(x0, fy - 30, w, 8)
    ctx.fill()
    # lamp posts, bushes, barrels, crates and stones
    for _ in range(rng.randint(1, 2)):
        lx = rng.uniform(x0 + 40, x0 + w - 40)
        ctx.set_source_rgb(0.15, 0.15, 0.17)
        ctx.rectangle(lx, horizon - 200, 10, 260)
        ctx.fill()
        ctx.arc(lx + 5, horizon - 210, 18, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 0.9, 0.5, 0.9)
        ctx.fill()
    for _ in range(rng.randint(6, 10)):
        bx, by = rng.uniform(x0, x0 + w), rng.uniform(horizon, y0 + h)
        green = common.mix(look.ground, (0.1, 0.45, 0.15), rng.uniform(0.3, 0.7))
        for k in range(6):
            ctx.arc(bx + rng.uniform(-40, 40), by + rng.uniform(-25, 10), rng.uniform(18, 34), 0,
                    2 * math.pi)
            ctx.set_source_rgb(*common.mix(green, (0, 0, 0), rng.uniform(0, 0.3)))
            ctx.fill()
    for _ in range(rng.randint(2, 3)):
        furniture(ctx, look, rng, rng.uniform(x0, x0 + w - 200), horizon + rng.uniform(40, 160))
    for _ in range(rng.randint(8, 14)):
        sx, sy = rng.uniform(x0, x0 + w), rng.uniform(horizon + 20, y0 + h)
        ctx.save()
        ctx.translate(sx, sy)
        ctx.scale(1, 0.6)
        ctx.arc(0, 0, rng.uniform(8, 22), 0, 2 * math.pi)
        ctx.restore()
        ctx.set_source_rgb(*common.mix((0.55, 0.53, 0.5), look.ground, 0.3))
        ctx.fill()
    floor_clutter(ctx, look, rng, area, horizon, rng.randint(10, 16))


def facade(ctx, look, rng, area, horizon):
    """The wall of a house or shed close by, with its windows: where things stand on sills."""
    x0, y0, w, h = area
    left = x0 + rng.uniform(0, w * 0.15)
    right = x0 + w - rng.uniform(0, w * 0.15)
    top = y0 + rng.uniform(90, 140)
    ctx.rectangle(left, top, right - left, horizon - top)
    common.fill_gradient(ctx, cairo, top, horizon, look.wall, look.wall_dark)
    ctx.set_source_rgba(0, 0, 0, 0.12)
    ctx.set_line_width(1.5)
    for row, by in enumerate(range(int(top), int(horizon), 22)):
        ctx.move_to(left, by)
        ctx.line_to(right, by)
        for bx in range(int(left) + (row % 2) * 30, int(right), 60):
            ctx.move_to(bx, by)
            ctx.line_to(bx, by + 22)
    ctx.stroke()
    # the roof's edge
    ctx.move_to(left - 30, top + 4)
    ctx.line_to(right + 30, top + 4)
    ctx.line_to(right + 10, top - 40)
    ctx.line_to(left - 10, top - 40)
    ctx.close_path()
    ctx.set_source_rgb(*common.darker(look.trim, 0.3))
    ctx.fill()
    for _ in range(rng.randint(2, 3)):
        window(ctx, look, rng, rng.uniform(left + 40, right - 240), rng.uniform(top + 40, top + 90),
               rng.uniform(150, 210), rng.uniform(150, 200))


def draw_frost(ctx, w, h):
    """One cell of ice over a scene: milky blue frost with white crystals; the cells tile."""
    ctx.rectangle(0, 0, w, h)
    g = cairo.LinearGradient(0, 0, w, h)
    g.add_color_stop_rgba(0, 0.86, 0.94, 1.00, 0.86)
    g.add_color_stop_rgba(0.5, 0.74, 0.87, 0.97, 0.80)
    g.add_color_stop_rgba(1, 0.86, 0.94, 1.00, 0.86)
    ctx.set_source(g)
    ctx.fill()
    ctx.set_source_rgba(1, 1, 1, 0.75)
    ctx.set_line_width(1.2)
    for cx, cy, r in ((w * 0.32, h * 0.35, w * 0.16), (w * 0.70, h * 0.68, w * 0.12)):
        for k in range(6):
            a = k * math.pi / 3
            ctx.move_to(cx, cy)
            ctx.line_to(cx + r * math.cos(a), cy + r * math.sin(a))
        ctx.stroke()
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.set_line_width(2)
    ctx.move_to(0, h * 0.85)
    ctx.line_to(w * 0.85, 0)
    ctx.stroke()


def vignette(ctx, area):
    x0, y0, w, h = area
    cx, cy = x0 + w / 2.0, y0 + h / 2.0
    g = cairo.RadialGradient(cx, cy, min(w, h) * 0.35, cx, cy, max(w, h) * 0.75)
    g.add_color_stop_rgba(0, 0, 0, 0, 0)
    g.add_color_stop_rgba(1, 0, 0, 0, 0.45)
    ctx.rectangle(x0, y0, w, h)
    ctx.set_source(g)
    ctx.fill()
