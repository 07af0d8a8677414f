"""The painters of the places indoors: each kind's room, its walls, floor, furniture and light, in
the location's palette; `s` is the scene (scenery.Scene), `loc` the location it paints."""

import math

import common
import places
import scenery as sc
from scenery import block, line, poly


def window_style(loc, style="square"):
    """A ship's rooms look out through portholes; others through the kind's own windows."""
    return "round" if loc.house in places.PORTHOLE_HOUSES else style


def interior(s, wall, floor, panel=0, top=None, beams=False, wall_color=None):
    """The room's shell: its back wall, the panelling at its foot, the ceiling and the floor."""
    sc.back_wall(s, wall, color=wall_color)
    if panel:
        sc.wainscot(s, panel)
    else:
        sc.skirting(s)
    if top is not None:
        sc.ceiling(s, top, beams=beams)
    sc.floor(s, floor)


def hanging_pans(s, x0, x1, y):
    ctx = s.ctx
    line(ctx, x0, y, x1, y, (0.3, 0.3, 0.32), 5)
    x = x0 + 20
    while x < x1 - 40:
        size = s.rng.uniform(26, 40)
        line(ctx, x, y, x, y + 22, (0.3, 0.3, 0.32), 2)
        if s.rng.random() < 0.5:
            ctx.arc(x, y + 22 + size, size, 0, 2 * math.pi)
            sc.rounded(ctx, s.pick(((0.72, 0.42, 0.25), (0.3, 0.3, 0.32), (0.6, 0.6, 0.62))), 0.4)
        else:
            line(ctx, x, y + 22, x, y + 22 + size * 2.2, (0.55, 0.55, 0.58), 5)
            sc.ellipse(ctx, x, y + 22 + size * 2.3, 8, 12)
            ctx.set_source_rgb(0.55, 0.55, 0.58)
            ctx.fill()
        x += size * 2 + 14


def kitchen(s, loc):
    h = s.horizon
    tiles_top = h - 300
    sc.back_wall(s, "plaster", bottom=tiles_top + 2, color=common.darker(s.look.wall, 0.05))
    sc.back_wall(s, "tiles", top=tiles_top, color=s.look.wall)
    sc.skirting(s)
    sc.ceiling(s, 40)
    sc.floor(s, "checker")
    sc.window(s, 120, h - 420 if h - 420 > 60 else 60, 220, 200, window_style(loc),
              curtains=s.accent())
    # the wall cupboards and the rail of pans between them
    for x in (-150, 820):
        sc.cabinet(s, x, h - 300, 230, 170, glass=True, props=("jar", "cup", "plates"))
    hanging_pans(s, 420, 760, h - 330)
    top = sc.counter(s, s.x0, s.x1, h + 40, 170, (0.85, 0.85, 0.82), s.look.wood)
    sc.shelf_board(s, 380, h - 170, 280, ("jar", "bottle", "cup", "plant"))
    stove_x = 600 if "fridge" not in loc.loc_id else 280
    sc.hood(s, stove_x - 20, 200, h - 230)
    sc.stove(s, stove_x, h + 60, 170)
    for x in range(-120, 1150, 150):
        if abs(x + 40 - stove_x - 85) > 150:
            sc.prop(s, s.pick(("jar", "kettle", "pan", "plates", "bottle", "plant")), x, top)
    if "fridge" in loc.loc_id:
        sc.fridge(s, 600, h + 150, 250, 520, open_=True)
    else:
        sc.fridge(s, 930, h + 120, 190, 440)
    sc.table(s, 140, s.y1 - 40, 330, 120, cloth=s.accent())
    sc.hanging_lamp(s, 330, 120, s.accent())


def library(s, loc):
    h = s.horizon
    interior(s, "planks", "boards", top=10, beams=True)
    sc.rug(s, 512, h + 190, 320, s.accent())
    x = s.x0 - 20
    while x < s.x1:
        if 380 < x < 520:
            sc.window(s, 430, 80, 170, h - 130, "arched", curtains=s.accent())
            x = 640
            continue
        sc.bookcase(s, x, h + 20, 190, h - 10)
        x += 200
    # the library's ladder against the shelves
    ctx = s.ctx
    for lx in (250, 320):
        line(ctx, lx, h + 40, lx + 60, 30, s.look.wood_dark, 8)
    for k in range(1, 12):
        y = h + 40 - k * (h + 10) / 12.0
        dx = 60 * k / 12.0
        line(ctx, 250 + dx, y, 320 + dx, y, s.look.wood_dark, 5)
    top = sc.desk(s, 60, s.y1 - 30, 320)
    sc.prop(s, "books", 120, top)
    globe(s, 880, s.y1 - 60, 70)
    armchair(s, 640, s.y1 - 20, 220, s.accent())
    sc.hanging_lamp(s, 780, 60, (0.2, 0.45, 0.25), "cone")


def globe(s, cx, base, r):
    ctx = s.ctx
    line(ctx, cx, base, cx, base - r * 1.3, s.look.wood_dark, 8)
    block(ctx, cx - r * 0.5, base - 8, r, 8, s.look.wood_dark, 0.4)
    ctx.arc(cx, base - r * 2.2, r, 0, 2 * math.pi)
    sc.rounded(ctx, (0.35, 0.6, 0.8), 0.45)
    ctx.set_source_rgba(0.45, 0.65, 0.3, 0.85)
    for dx, dy, k in ((-0.3, -0.2, 0.35), (0.3, 0.25, 0.3), (0.1, -0.45, 0.2)):
        sc.ellipse(ctx, cx + r * dx, base - r * 2.2 + r * dy, r * k, r * k * 0.7)
        ctx.fill()
    sc.stroke_arc(ctx, cx, base - r * 2.2, r * 1.12, math.pi * 0.6, math.pi * 1.9, (0.8, 0.65, 0.3), 5)


def armchair(s, x, base, w, color):
    ctx = s.ctx
    h = w * 0.8
    sc.floor_shadow(ctx, x + w / 2, base, w * 0.55)
    common.rounded_rect(ctx, x + w * 0.12, base - h, w * 0.76, h * 0.7, 30)
    sc.shade(ctx, base - h, base - h * 0.3, common.lighter(color, 0.15), color, 0.4)
    common.rounded_rect(ctx, x + w * 0.12, base - h * 0.42, w * 0.76, h * 0.25, 12)
    sc.shade(ctx, base - h * 0.42, base - h * 0.17, common.lighter(color, 0.2), color, 0.4)
    for ax in (x, x + w * 0.8):
        common.rounded_rect(ctx, ax, base - h * 0.6, w * 0.2, h * 0.5, 16)
        sc.rounded(ctx, common.darker(color, 0.08), 0.4)
    for lx in (x + 10, x + w - 22):
        block(ctx, lx, base - h * 0.12, 12, h * 0.12, s.look.wood_dark, 0.3)


def staircase(s, cx, base, w, top, color):
    ctx = s.ctx
    steps = 12
    for k in range(steps):
        y = base - (base - top) * k / steps
        half = w / 2 * (1 - 0.35 * k / steps)
        block(ctx, cx - half, y - (base - top) / steps, half * 2, (base - top) / steps, color, 0.3,
              0.15, 0.15)
    for side in (-1, 1):
        line(ctx, cx + side * w / 2, base - 60, cx + side * w * 0.33, top - 60, s.look.wood_dark, 10)
        for k in range(steps):
            t = k / float(steps)
            px = cx + side * (w / 2 - (w / 2 - w * 0.33) * t)
            py = base - (base - top) * t
            line(ctx, px, py, px, py - 60, s.look.wood_dark, 4)
    block(ctx, cx - w * 0.45, top - 70, w * 0.9, 12, s.look.wood_dark, 0.4)


def grand_hall(s, loc, dark=False):
    h = s.horizon
    wall = "damask" if dark else "marble"
    interior(s, wall, "checker" if not dark else "stone", panel=90, top=20)
    staircase(s, 512, h + 10, 420, h - 230, common.lighter(s.look.floor, 0.1))
    sc.runner(s, (0.6, 0.08, 0.1) if not dark else (0.3, 0.08, 0.2), 260, 120)
    time = "night" if dark else "day"
    for x in (-120, 900, 1100):
        sc.window(s, x, 70, 130, h - 200, "arched", time, curtains=s.accent())
    for x in (200, 760):
        sc.picture_frame(s, x, 90, 110, 140, "portrait")
    for x in (110, 340, 650, 880):
        sc.column(s, x, 46, 20, h + 30, common.lighter(s.look.wall, 0.2))
    sc.chandelier(s, 512, 130, 110)
    if dark:
        cobwebs(s)
        sc.prop(s, "candlestick", 240, h + 120)
        sc.prop(s, "candlestick", 760, h + 120)
    else:
        sc.table(s, 60, s.y1 - 60, 200, 110, cloth=s.accent())
        sc.prop(s, "flowers", 130, s.y1 - 170)
    armchair(s, 780, s.y1 - 30, 200, s.accent())


def cobwebs(s):
    ctx = s.ctx
    ctx.set_source_rgba(0.9, 0.9, 0.95, 0.5)
    ctx.set_line_width(1.2)
    for cx, cy, sx in ((s.x0, s.y0 + 60, 1), (s.x1, s.y0 + 60, -1)):
        for k in range(7):
            a = k * math.pi / 12
            ctx.move_to(cx, cy)
            ctx.line_to(cx + sx * 260 * math.cos(a), cy + 260 * math.sin(a))
        for r in (60, 120, 180, 240):
            for k in range(6):
                a0, a1 = k * math.pi / 12, (k + 1) * math.pi / 12
                ctx.move_to(cx + sx * r * math.cos(a0), cy + r * math.sin(a0))
                ctx.line_to(cx + sx * r * 0.94 * math.cos((a0 + a1) / 2),
                            cy + r * 0.94 * math.sin((a0 + a1) / 2))
                ctx.line_to(cx + sx * r * math.cos(a1), cy + r * math.sin(a1))
        ctx.stroke()


def hall(s, loc):
    grand_hall(s, loc, dark=False)


def dark_hall(s, loc):
    grand_hall(s, loc, dark=True)


def ritual_hall(s, loc):
    h = s.horizon
    interior(s, "stone", "stone", top=20)
    for x in (40, 420, 780):
        sc.arch(s, x, 200, 60, h + 10, common.lighter(s.look.wall, 0.15))
    for x in (0, 380, 640, 1000):
        sc.wall_torch(s, x + 10, 230)
    sc.runner(s, (0.5, 0.05, 0.05), 240, 80)
    # the altar and the ring of candles on the floor
    top = sc.coffin(s, 392, h + 90, 240, (0.45, 0.42, 0.4), stone=True)
    for k in range(3):
        sc.prop(s, "candle", 420 + k * 80, top)
    ctx = s.ctx
    sc.ellipse(ctx, 512, h + 200, 360, 90)
    ctx.set_source_rgba(0.8, 0.1, 0.1, 0.6)
    ctx.set_line_width(5)
    ctx.stroke()
    for k in range(9):
        a = k * 2 * math.pi / 9
        sc.candle(s, 512 + 360 * math.cos(a), h + 200 + 90 * math.sin(a), 30, 10)
    sc.prop(s, "skull", 180, s.y1 - 60)
    sc.prop(s, "bones", 800, s.y1 - 40)


def chapel(s, loc):
    h = s.horizon
    interior(s, "stone", "stone", top=10)
    sc.window(s, 422, 60, 180, h - 150, "stained")
    for x in (120, 780):
        sc.window(s, x, 110, 110, h - 230, "stained")
    for x in (300, 680):
        sc.column(s, x, 50, 20, h + 20, common.lighter(s.look.wall, 0.1))
    top = sc.table(s, 402, h + 40, 220, 110, cloth=(0.95, 0.93, 0.88))
    for x in (420, 500, 580):
        sc.prop(s, "candlestick", x, top)
    # pews in rows towards the viewer
    for k in range(4):
        y = h + 110 + k * 95
        d = s.depth(y)
        for side in (-1, 1):
            x0 = 512 + side * 70 * d
            x1 = 512 + side * 470 * d
            a, b = min(x0, x1), max(x0, x1)
            block(s.ctx, a, y - 70 * d, b - a, 22 * d, s.look.wood, 0.4)
            block(s.ctx, a, y - 40 * d, b - a, 14 * d, common.lighter(s.look.wood, 0.1), 0.4)
            for lx in (a + 10, b - 20):
                block(s.ctx, lx, y - 30 * d, 10, 30 * d, s.look.wood_dark, 0.3)
    sc.light_pool(s, 512, h - 100, 420, (1.0, 0.9, 0.7), 0.2)


def menu_board(s, x, y, w, h):
    sc.blackboard(s, x, y, w, h, (0.12, 0.12, 0.12))


def cafe_table(s, cx, base, size):
    ctx = s.ctx
    d = size
    sc.floor_shadow(ctx, cx, base, 60 * d)
    block(ctx, cx - 5 * d, base - 100 * d, 10 * d, 100 * d, (0.2, 0.2, 0.22), 0.3)
    block(ctx, cx - 30 * d, base - 6 * d, 60 * d, 6 * d, (0.2, 0.2, 0.22), 0.3)
    sc.ellipse(ctx, cx, base - 100 * d, 70 * d, 14 * d)
    sc.rounded(ctx, (0.95, 0.93, 0.88), 0.4)
    for side in (-1, 1):
        sc.chair(s, cx + side * 95 * d - 25 * d, base, 120 * d, s.look.wood, -side)
    sc.prop(s, s.pick(("cup", "flowers", "cup")), cx - 14 * d, base - 104 * d, d)


def cafe(s, loc):
    h = s.horizon
    interior(s, "stripes", "checker", panel=110, top=0)
    station = "station" in loc.loc_id
    # the big window on the street (or the platform) with an awning's edge over it
    sc.window(s, -120, 60, 330, h - 200, "square", curtains=None)
    if station:
        sc.carriage(s, -120, h - 140, 330, 150, s.accent())
    menu_board(s, 820, 70, 200, 150)
    sc.shelf_board(s, 360, 150, 400, ("cup", "jar", "cup", "plates"))
    sc.shelf_board(s, 360, 260, 400, ("jar", "bottle", "cup"))
    top = sc.counter(s, 300, 1050, h + 50, 160, (0.75, 0.6, 0.45), s.look.wood)
    # the cake display and the coffee machine on the counter
    block(s.ctx, 360, top - 80, 200, 80, (0.85, 0.93, 0.97), 0.4)
    for k in range(4):
        sc.ellipse(s.ctx, 390 + k * 46, top - 26, 18, 12)
        s.ctx.set_source_rgb(*s.pick(((0.9, 0.6, 0.7), (0.6, 0.35, 0.2), (0.98, 0.9, 0.6))))
        s.ctx.fill()
    block(s.ctx, 640, top - 120, 130, 120, (0.7, 0.7, 0.72), 0.45)
    block(s.ctx, 660, top - 70, 90, 30, (0.2, 0.2, 0.2), 0.3)
    sc.prop(s, "cup", 690, top)
    for x in (200, 512, 820):
        sc.hanging_lamp(s, x, 80, s.accent(), "globe")
    cafe_table(s, 130, s.y1 - 60, 1.15)
    cafe_table(s, 900, s.y1 - 40, 1.2)


def bar(s, loc):
    h = s.horizon
    interior(s, "bricks", "boards", top=0)
    # shelves of bottles lit from behind, over the bar
    block(s.ctx, 160, 40, 700, h - 210, common.darker(s.look.wood, 0.3), 0.4)
    sc.light_pool(s, 510, 150, 380, s.look.light, 0.25)
    for y in (130, 220, 310):
        sc.shelf_board(s, 170, y, 680, ("bottle", "wine", "bottle", "can"))
    neon(s, 60, 80, "BAR")
    sc.picture_frame(s, 900, 90, 120, 90)
    dartboard(s, 960, 280, 55)
    top = sc.counter(s, s.x0, s.x1, h + 80, 180, common.darker(s.look.wood, 0.1), s.look.wood)
    for x in (360, 400, 440):
        block(s.ctx, x, top - 60, 10, 60, (0.8, 0.65, 0.3), 0.4)
    for x in range(-60, 1100, 170):
        sc.stool(s, x, s.y1 - 40, 150)
        sc.prop(s, s.pick(("mug", "bottle", "mug")), x + 40, top)
    for x in (250, 750):
        sc.hanging_lamp(s, x, 60, (0.2, 0.2, 0.2), "cone")


def neon(s, x, y, word):
    ctx = s.ctx
    color = s.look.light
    block(ctx, x - 10, y - 10, 170, 80, (0.1, 0.08, 0.1), 0.5)
    sc.glow(ctx, x + 75, y + 30, 170, color, 0.45)
    common.text(ctx, word, x + 75, y + 30, 44, common.lighter(color, 0.5))


def dartboard(s, cx, cy, r):
    ctx = s.ctx
    for k, c in enumerate(((0.1, 0.1, 0.1), (0.85, 0.8, 0.65), (0.7, 0.1, 0.1), (0.85, 0.8, 0.65),
                           (0.15, 0.5, 0.2), (0.7, 0.1, 0.1))):
        ctx.arc(cx, cy, r * (1 - k * 0.16), 0, 2 * math.pi)
        ctx.set_source_rgb(*c)
        ctx.fill()


def dining(s, loc):
    h = s.horizon
    interior(s, "damask", "boards", panel=120, top=10)
    sc.rug(s, 512, h + 200, 440, s.accent(), round_=False)
    for x in (140, 760):
        sc.window(s, x, 60, 140, h - 220, "arched", curtains=s.accent())
    sc.picture_frame(s, 440, 70, 150, 180, "portrait")
    top = sc.cabinet(s, 390, h + 10, 250, 150, glass=True, props=("plates", "cup", "vase"))
    sc.prop(s, "candlestick", 440, top)
    sc.prop(s, "candlestick", 560, top)
    # the long table running away from the viewer, chairs along it
    ctx = s.ctx
    far, near = h + 60, s.y1 - 120
    for k in range(4):
        t = k / 3.0
        y = far + (near - far) * t
        d = s.depth(y)
        for side in (-1, 1):
            sc.chair(s, 512 + side * (160 + 160 * t) - 40 * d, y + 70 * d, 170 * d, s.look.wood,
                     -side)
    poly(ctx, [(400, far), (624, far), (760, near), (264, near)])
    sc.shade(ctx, far, near, (0.97, 0.96, 0.92), (0.86, 0.84, 0.8), 0.3)
    block(ctx, 264, near, 496, 40, (0.9, 0.88, 0.84), 0.3)
    for k in range(3):
        t = (k + 0.5) / 3.0
        y = far + (near - far) * t
        sc.prop(s, "plates", 450 - 60 * t, y, s.depth(y))
        sc.prop(s, "wine", 560 + 40 * t, y, s.depth(y))
    sc.prop(s, "candlestick", 495, far + 90, 1.2)
    sc.chandelier(s, 512, 110, 120)


def station(s, loc):
    """A station's hall: the glazed arch of its roof, its ticket windows, its clock and board."""
    h = s.horizon
    ctx = s.ctx
    interior(s, "bricks", "tiles", top=None)
    # the glazed roof's arch over the hall
    ctx.save()
    ctx.move_to(s.x0, h - 160)
    ctx.curve_to(s.x0, -200, s.x1, -200, s.x1, h - 160)
    ctx.line_to(s.x1, s.y0)
    ctx.line_to(s.x0, s.y0)
    ctx.close_path()
    ctx.set_source_rgb(*common.darker(s.look.trim, 0.2))
    ctx.fill()
    ctx.restore()
    sc.window(s, 160, -30, 700, 280, "arched", curtains=None, frame=common.darker(s.look.trim, 0.2))
    for k in range(1, 9):
        line(ctx, 160 + 700 * k / 9.0, -30, 160 + 700 * k / 9.0, 250, common.darker(s.look.trim, 0.3),
             4)
    sc.clock_face(s, 512, 300, 50, (0.2, 0.2, 0.2))
    # the departure board and the ticket windows beneath
    block(ctx, -150, 120, 290, 120, (0.1, 0.1, 0.12), 0.5)
    for k in range(4):
        for j in range(8):
            block(ctx, -138 + j * 34, 132 + k * 26, 28, 20, (0.95, 0.8, 0.3) if (j + k) % 3 else
                  (0.2, 0.2, 0.22), 0.1)
    for x in (620, 800, 980):
        block(ctx, x, h - 200, 150, 200, s.look.wood, 0.45)
        block(ctx, x + 20, h - 180, 110, 80, (0.95, 0.88, 0.65), 0.4)
        block(ctx, x, h - 226, 150, 26, s.look.trim, 0.4)
    for x in (-40, 560):
        sc.column(s, x, 40, 250, h + 20, (0.45, 0.45, 0.5))
    bench(s, 120, s.y1 - 70, 330)
    sc.prop(s, "suitcase", 520, s.y1 - 40, 1.3)
    sc.prop(s, "suitcase", 620, s.y1 - 30, 1.1)
    sc.light_pool(s, 512, 0, 600, (1.0, 0.97, 0.9), 0.18)


def bench(s, x, base, w, color=None):
    ctx = s.ctx
    color = color or s.look.wood
    sc.floor_shadow(ctx, x + w / 2, base, w * 0.55)
    for lx in (x + 20, x + w - 34):
        block(ctx, lx, base - 60, 14, 60, (0.15, 0.15, 0.17), 0.3)
    for k in range(3):
        block(ctx, x, base - 64 + k * 0 - 12 * k, w, 10, color, 0.35)
    for k in range(2):
        block(ctx, x, base - 130 + k * 24, w, 16, color, 0.35)
    for lx in (x + 20, x + w - 34):
        block(ctx, lx, base - 134, 10, 74, (0.15, 0.15, 0.17), 0.3)
    s.stand(x, x + w, base - 86, "seat")


def bedroom_walls(s, loc, style):
    interior(s, style, "boards", top=None)
    sc.rug(s, 560, s.horizon + 200, 320, s.accent())


def bedroom(s, loc):
    h = s.horizon
    bedroom_walls(s, loc, s.pick(("flowers", "stripes", "damask")))
    sc.window(s, 620, 70, 220, 210, window_style(loc), curtains=s.accent())
    sc.picture_frame(s, 150, 110, 170, 120)
    sc.wardrobe(s, -150, h + 40, 230, 380)
    # a chest of drawers against the wall behind the bed
    sc.cabinet(s, 330, h + 8, 230, 96)
    top = sc.bed(s, 140, h + 220, 460, s.accent())
    nightstand(s, 620, h + 150, 90)
    sc.shelf_board(s, 880, 200, 250, ("books", "vase", "box"))
    sc.cabinet(s, 890, h + 120, 190, 150)


def nightstand(s, x, base, w):
    top = sc.cabinet(s, x, base, w, w * 0.9)
    ctx = s.ctx
    block(ctx, x + w / 2 - 4, top - 50, 8, 50, (0.8, 0.65, 0.3), 0.3)
    poly(ctx, [(x + w / 2 - 30, top - 50), (x + w / 2 + 30, top - 50), (x + w / 2 + 20, top - 90),
               (x + w / 2 - 20, top - 90)])
    sc.shade(ctx, top - 90, top - 50, (1, 0.92, 0.75), (0.9, 0.75, 0.55), 0.3)
    sc.glow(ctx, x + w / 2, top - 70, 170, sc.LAMP, 0.35)


def nursery(s, loc):
    h = s.horizon
    bedroom_walls(s, loc, "flowers")
    sc.window(s, 400, 60, 220, 200, window_style(loc), curtains=(0.95, 0.75, 0.8))
    sc.bunting(s, 20, -100, 1130)
    sc.bed(s, 80, h + 180, 330, (0.75, 0.85, 0.98), "crib")
    mobile(s, 250, 150)
    sc.cabinet(s, 720, h + 120, 230, 170, color=(0.97, 0.95, 0.9))
    for x in (740, 800, 860):
        sc.prop(s, "toy", x, h - 60, 0.8)
    sc.prop(s, "ball", 540, s.y1 - 60, 1.6)
    sc.prop(s, "toy", 650, s.y1 - 30, 1.5)
    rocking_horse(s, 860, s.y1 - 20, 200)


def mobile(s, cx, y):
    ctx = s.ctx
    line(ctx, cx, s.y0, cx, y, (0.4, 0.4, 0.4), 2)
    line(ctx, cx - 90, y, cx + 90, y, (0.4, 0.4, 0.4), 3)
    for k in range(4):
        x = cx - 90 + k * 60
        line(ctx, x, y, x, y + 50, (0.4, 0.4, 0.4), 1.5)
        common.star(ctx, x, y + 62, 15, 7)
        ctx.set_source_rgb(*s.look.accents[k % len(s.look.accents)])
        ctx.fill()


def rocking_horse(s, x, base, w):
    ctx = s.ctx
    sc.stroke_arc(ctx, x + w / 2, base - w * 1.5, w * 1.5, math.pi * 0.38, math.pi * 0.62,
                  s.look.wood_dark, 10)
    for lx in (x + w * 0.25, x + w * 0.7):
        line(ctx, lx, base - 10, lx + 6, base - w * 0.4, s.look.wood, 9)
    sc.ellipse(ctx, x + w * 0.5, base - w * 0.48, w * 0.32, w * 0.13)
    sc.rounded(ctx, s.accent(), 0.4)
    ctx.move_to(x + w * 0.72, base - w * 0.55)
    ctx.line_to(x + w * 0.85, base - w * 0.85)
    ctx.line_to(x + w * 1.0, base - w * 0.8)
    ctx.line_to(x + w * 0.82, base - w * 0.48)
    ctx.close_path()
    sc.rounded(ctx, s.accent(), 0.4)


def dorm(s, loc):
    h = s.horizon
    bedroom_walls(s, loc, "plaster")
    sc.window(s, 430, 80, 180, 180, window_style(loc), curtains=None)
    for x, y, c in ((120, 100, s.accent()), (240, 140, s.accent()), (700, 90, s.accent())):
        block(s.ctx, x, y, 90, 120, c, 0.4, 0.3, 0.2)
        poly(s.ctx, [(x + 10, y + 100), (x + 45, y + 30), (x + 80, y + 100)])
        s.ctx.set_source_rgba(1, 1, 1, 0.5)
        s.ctx.fill()
    pennant(s, 860, 90)
    # a bunk bed: two beds one over the other
    sc.bed(s, -150, h + 210, 380, s.accent())
    sc.bed(s, -150, h - 40, 380, s.accent())
    for lx in (-150, 212):
        block(s.ctx, lx, h - 240, 18, 450, s.look.wood, 0.4)
    top = sc.desk(s, 620, h + 170, 330)
    sc.prop(s, "books", 650, top)
    sc.prop(s, "mug", 780, top)
    sc.chair(s, 720, s.y1 - 30, 190)
    sc.prop(s, "ball", 420, s.y1 - 50, 1.5)


def pennant(s, x, y):
    ctx = s.ctx
    poly(ctx, [(x, y), (x + 200, y + 40), (x, y + 80)])
    ctx.set_source_rgb(*s.accent())
    ctx.fill()
    block(ctx, x - 8, y - 6, 10, 92, s.look.wood_dark, 0.3)


def dressing(s, loc):
    h = s.horizon
    interior(s, "stripes", "carpet", top=None)
    # the dressing table and its mirror ringed with bulbs
    ctx = s.ctx
    sc.framed(ctx, 330, 70, 360, 260, (0.2, 0.18, 0.2), (0.78, 0.86, 0.92), 20)
    for k in range(9):
        for x, y in ((340 + k * 42, 80), (340 + k * 42, 320)):
            ctx.arc(x, y, 10, 0, 2 * math.pi)
            ctx.set_source_rgb(1, 0.95, 0.75)
            ctx.fill()
    for k in range(1, 6):
        for x in (340, 680):
            ctx.arc(x, 80 + k * 40, 10, 0, 2 * math.pi)
            ctx.fill()
    sc.light_pool(s, 510, 200, 360, sc.LAMP, 0.3)
    top = sc.counter(s, 300, 720, h + 60, 170, common.lighter(s.look.wood, 0.2), s.look.wood)
    for x in (330, 400, 470, 560, 640):
        sc.prop(s, s.pick(("bottle", "jar", "box", "flowers")), x, top, 0.8)
    clothes_rack(s, -150, h + 40, 360)
    clothes_rack(s, 780, h + 40, 360)
    sc.chair(s, 470, s.y1 - 40, 180, s.accent())


def clothes_rack(s, x, base, w):
    ctx = s.ctx
    line(ctx, x, base, x, base - 330, (0.7, 0.7, 0.72), 6)
    line(ctx, x + w, base, x + w, base - 330, (0.7, 0.7, 0.72), 6)
    line(ctx, x, base - 330, x + w, base - 330, (0.7, 0.7, 0.72), 6)
    cx = x + 10
    while cx < x + w - 40:
        cw = s.rng.uniform(36, 60)
        ctx.move_to(cx + cw / 2, base - 330)
        ctx.line_to(cx + cw, base - 300)
        ctx.line_to(cx + cw + 8, base - 100 - s.rng.uniform(0, 80))
        ctx.line_to(cx - 8, base - 100 - s.rng.uniform(0, 80))
        ctx.line_to(cx, base - 300)
        ctx.close_path()
        sc.rounded(ctx, s.accent(), 0.35)
        cx += cw * 0.7


def bathroom(s, loc):
    h = s.horizon
    interior(s, "tiles", "checker", top=None)
    sc.window(s, 660, 60, 160, 160, window_style(loc, "square"), curtains=None)
    sc.bathtub(s, 40, h + 230, 520)
    top = sc.sink(s, 700, h + 130, 170)
    sc.prop(s, "bottle", 720, top - 10, 0.7)
    # the towel rail and towels, a shelf of bottles
    line(s.ctx, 880, 250, 1100, 250, (0.75, 0.75, 0.78), 6)
    for x in (890, 980):
        block(s.ctx, x, 250, 70, 130, s.accent(), 0.35, 0.2, 0.2)
    sc.shelf_board(s, 140, 190, 330, ("bottle", "jar", "towel", "plant"))
    sc.prop(s, "plant", 950, s.y1 - 40, 1.6)
    sc.rug(s, 690, s.y1 - 70, 130, s.accent(), round_=False)


def classroom(s, loc):
    h = s.horizon
    interior(s, "plaster", "boards", panel=100, top=None)
    sc.blackboard(s, 260, 80, 500, 220)
    world_map(s, -130, 90, 280, 190)
    sc.clock_face(s, 880, 110, 44)
    sc.window(s, 930, 150, 200, 230, window_style(loc), curtains=None)
    top = sc.desk(s, 660, h + 120, 300, lamp=False)
    sc.prop(s, "books", 700, top)
    globe(s, 880, top + 2, 36)
    for row in range(2):
        y = h + 190 + row * 150
        d = s.depth(y)
        for k in range(3):
            x = 90 + k * 300 + row * 40
            school_desk(s, x, y, 210 * d)


def school_desk(s, x, base, w):
    ctx = s.ctx
    sc.floor_shadow(ctx, x + w / 2, base, w * 0.55)
    for lx in (x + 6, x + w - 16):
        block(ctx, lx, base - w * 0.45, 10, w * 0.45, (0.3, 0.3, 0.32), 0.3)
    block(ctx, x, base - w * 0.5, w, w * 0.1, s.look.wood, 0.4)
    block(ctx, x + 6, base - w * 0.4, w - 12, w * 0.12, common.darker(s.look.wood, 0.2), 0.3)
    sc.prop(s, "books", x + w * 0.2, base - w * 0.5, w / 250.0)


def world_map(s, x, y, w, h):
    ctx = s.ctx
    block(ctx, x, y, w, h, (0.7, 0.85, 0.95), 0.45)
    ctx.set_source_rgb(0.55, 0.7, 0.35)
    for dx, dy, rx, ry in ((0.2, 0.35, 0.12, 0.2), (0.5, 0.3, 0.1, 0.15), (0.55, 0.65, 0.08, 0.18),
                           (0.8, 0.4, 0.12, 0.16), (0.85, 0.78, 0.06, 0.08)):
        sc.ellipse(ctx, x + w * dx, y + h * dy, w * rx, h * ry)
        ctx.fill()


def gym(s, loc):
    h = s.horizon
    ctx = s.ctx
    interior(s, "bricks", "boards", top=None)
    for x in (60, 420, 780):
        sc.window(s, x, 30, 190, 110, window_style(loc), curtains=None)
    # wall bars along the left, the basket on its board in the middle
    for k in range(6):
        line(ctx, -150 + k * 40, 170, -150 + k * 40, h + 10, s.look.wood, 8)
    for k in range(12):
        line(ctx, -160, 190 + k * 24, 60, 190 + k * 24, s.look.wood, 6)
    block(ctx, 440, 170, 150, 100, (0.97, 0.97, 0.97), 0.45)
    ctx.rectangle(490, 210, 50, 40)
    ctx.set_source_rgb(0.85, 0.2, 0.15)
    ctx.set_line_width(4)
    ctx.stroke()
    sc.ellipse(ctx, 515, 275, 32, 8)
    ctx.set_source_rgb(0.9, 0.35, 0.1)
    ctx.set_line_width(4)
    ctx.stroke()
    for k in range(6):
        line(ctx, 485 + k * 12, 278, 495 + k * 8, 320, (1, 1, 1), 1.5)
    line(ctx, 700, s.y0, 700, h + 60, (0.7, 0.55, 0.3), 8)  # the climbing rope
    # the court's lines on the floor
    sc.ellipse(ctx, 512, h + 230, 300, 70)
    ctx.set_source_rgba(0.95, 0.95, 0.95, 0.7)
    ctx.set_line_width(4)
    ctx.stroke()
    line(ctx, 512, h, 512, s.y1, (0.95, 0.95, 0.95), 4, 0.7)
    mat(s, 80, s.y1 - 80, 330, (0.2, 0.35, 0.7))
    bench(s, 760, h + 140, 300)
    sc.prop(s, "ball", 600, s.y1 - 60, 1.8)
    sc.prop(s, "ball", 680, s.y1 - 30, 1.3)


def mat(s, x, base, w, color):
    ctx = s.ctx
    poly(ctx, [(x + 20, base - 40), (x + w - 20, base - 40), (x + w, base), (x, base)])
    sc.shade(ctx, base - 40, base, common.lighter(color, 0.2), color, 0.4)
    block(ctx, x, base, w, 16, common.darker(color, 0.3), 0.4)


def filing_cabinet(s, x, base, w, h):
    ctx = s.ctx
    sc.floor_shadow(ctx, x + w / 2, base, w * 0.55)
    block(ctx, x, base - h, w, h, (0.55, 0.58, 0.55), 0.45)
    for k in range(4):
        y = base - h + 8 + k * (h - 12) / 4
        block(ctx, x + 6, y, w - 12, (h - 12) / 4 - 6, (0.62, 0.65, 0.62), 0.35)
        block(ctx, x + w / 2 - 14, y + 10, 28, 6, (0.3, 0.3, 0.3), 0.2)
    return base - h


def office(s, loc):
    h = s.horizon
    interior(s, "plaster", "tiles", panel=90, top=None)
    sc.window(s, 560, 60, 260, 200, "blinds", curtains=None)
    notice_y = 80
    sc.notice_board(s, 60, notice_y, 320, 200)
    sc.clock_face(s, 940, 110, 40)
    for x in (880, 980):
        top = filing_cabinet(s, x, h + 40, 90, 210)
    sc.prop(s, "box", 890, top)
    top = sc.desk(s, 40, h + 200, 380)
    sc.prop(s, "newspaper", 90, top)
    sc.prop(s, "mug", 220, top)
    top = sc.desk(s, 560, h + 260, 400)
    sc.prop(s, "books", 600, top)
    sc.chair(s, 700, s.y1 - 10, 200)
    coat_rack(s, 470, h + 60)
    for x in (250, 760):
        sc.hanging_lamp(s, x, 40, (0.3, 0.4, 0.35), "cone", sc.COLD)


def coat_rack(s, x, base):
    ctx = s.ctx
    line(ctx, x, base, x, base - 330, s.look.wood_dark, 8)
    for k in (-1, 1):
        line(ctx, x, base - 310, x + k * 30, base - 330, s.look.wood_dark, 5)
    ctx.move_to(x - 4, base - 300)
    ctx.curve_to(x - 60, base - 240, x - 50, base - 130, x - 40, base - 110)
    ctx.line_to(x + 40, base - 110)
    ctx.curve_to(x + 50, base - 130, x + 60, base - 240, x + 4, base - 300)
    ctx.close_path()
    sc.rounded(ctx, common.darker(s.accent(), 0.3), 0.4)


def interrogation(s, loc):
    h = s.horizon
    interior(s, "plaster", "concrete", top=None)
    ctx = s.ctx
    # the one-way mirror: dark glass in a steel frame
    sc.framed(ctx, 140, 90, 440, 220, (0.35, 0.36, 0.38), (0.1, 0.12, 0.15), 15)
    poly(ctx, [(180, 110), (260, 110), (170, 280), (160, 280)])
    ctx.set_source_rgba(1, 1, 1, 0.08)
    ctx.fill()
    sc.door(s, 760, 170, 330, (0.4, 0.42, 0.44))
    top = sc.table(s, 300, s.y1 - 120, 420, 150, (0.45, 0.45, 0.48))
    sc.prop(s, "mug", 380, top)
    sc.prop(s, "newspaper", 520, top)
    sc.chair(s, 200, s.y1 - 70, 220, (0.3, 0.3, 0.32))
    sc.chair(s, 700, s.y1 - 90, 220, (0.3, 0.3, 0.32), -1)
    sc.hanging_lamp(s, 512, 190, (0.25, 0.25, 0.25), "cone")
    sc.light_pool(s, 512, s.y1 - 200, 380, sc.LAMP, 0.3)


def study(s, loc):
    """An old man's corner: his great desk across the front, the shelves and pictures behind."""
    h = s.horizon
    interior(s, "damask", "boards", panel=100, top=None)
    sc.bookcase(s, -160, h + 10, 260, h - 20)
    sc.bookcase(s, 920, h + 10, 260, h - 20)
    sc.window(s, 380, 60, 260, 230, window_style(loc), curtains=s.accent())
    for x, y in ((170, 90), (720, 120)):
        sc.picture_frame(s, x, y, 130, 110, s.pick(("portrait", "landscape")))
    sc.clock_face(s, 800, 330, 36)
    top = sc.counter(s, 40, 980, s.y1 - 40, 220, common.lighter(s.look.wood, 0.1), s.look.wood)
    sc.desk_lamp(s, 160, top, (0.2, 0.45, 0.25))
    for x in (260, 420, 600, 760, 880):
        sc.prop(s, s.pick(("books", "candlestick", "jar", "box")), x, top)
    pipe_rack(s, 600, top)


def pipe_rack(s, x, base):
    ctx = s.ctx
    block(ctx, x, base - 12, 90, 12, s.look.wood_dark, 0.4)
    sc.ellipse(ctx, x + 70, base - 14, 28, 8)
    ctx.set_source_rgba(0.95, 0.95, 0.92, 0.8)
    ctx.fill()


def pegboard(s, x, y, w, h):
    ctx = s.ctx
    block(ctx, x, y, w, h, (0.75, 0.6, 0.42), 0.4)
    ctx.set_source_rgba(0, 0, 0, 0.25)
    for px in range(int(x) + 10, int(x + w), 20):
        for py in range(int(y) + 10, int(y + h), 20):
            ctx.arc(px, py, 1.8, 0, 2 * math.pi)
            ctx.fill()
    tx = x + 20
    while tx < x + w - 40:
        sc.prop(s, "tools", tx, y + h * 0.7, 1.1)
        tx += 70


def workbench(s, x0, x1, base):
    top = sc.counter(s, x0, x1, base, 150, common.lighter(s.look.wood, 0.15), s.look.wood_dark,
                     panels=False)
    ctx = s.ctx
    block(ctx, x0 + 40, top - 40, 60, 40, (0.35, 0.4, 0.5), 0.45)  # the vice
    block(ctx, x0 + 30, top - 56, 80, 16, (0.35, 0.4, 0.5), 0.45)
    return top


def workshop(s, loc):
    h = s.horizon
    interior(s, "planks", "concrete", top=None)
    pegboard(s, 100, 90, 500, 220)
    sc.window(s, 700, 70, 200, 170, window_style(loc), curtains=None)
    sc.shelf_board(s, 660, 300, 400, ("can", "jar", "box", "tools"))
    top = workbench(s, 40, 980, h + 140)
    for x in (200, 360, 520, 700, 860):
        sc.prop(s, s.pick(("tools", "can", "box", "jar")), x, top)
    sc.prop(s, "crate", 40, s.y1 - 30, 1.6)
    sc.barrel(s, 860, s.y1 - 20, 110)
    sc.hanging_lamp(s, 512, 40, (0.3, 0.3, 0.3), "bulb")


def hospital_bed(s, x, base, w):
    ctx = s.ctx
    h = w * 0.42
    sc.floor_shadow(ctx, x + w / 2, base, w * 0.55)
    for lx in (x + 12, x + w - 20):
        line(ctx, lx, base, lx, base - h * 0.55, (0.75, 0.76, 0.78), 6)
        ctx.arc(lx, base - 5, 7, 0, 2 * math.pi)
        ctx.set_source_rgb(0.2, 0.2, 0.2)
        ctx.fill()
    # the frame's panel under the mattress, down to the castors
    block(ctx, x + 10, base - h * 0.42, w - 20, h * 0.42 - 12, (0.7, 0.72, 0.75), 0.35)
    block(ctx, x, base - h * 0.6, w, h * 0.2, (0.95, 0.96, 0.97), 0.35)
    block(ctx, x + 20, base - h * 0.72, w * 0.25, h * 0.14, (1, 1, 1), 0.3)
    block(ctx, x + w * 0.3, base - h * 0.68, w * 0.7, h * 0.12, (0.6, 0.8, 0.85), 0.3)
    for k in range(6):
        line(ctx, x + w * 0.35 + k * w * 0.1, base - h * 0.6, x + w * 0.35 + k * w * 0.1,
             base - h * 0.85, (0.75, 0.76, 0.78), 3)
    line(ctx, x + w * 0.35, base - h * 0.85, x + w * 0.95, base - h * 0.85, (0.75, 0.76, 0.78), 4)
    line(ctx, x + 6, base - h * 0.6, x + 6, base - h * 1.25, (0.75, 0.76, 0.78), 8)
    s.stand(x + w * 0.3, x + w * 0.95, base - h * 0.68, "bed")


def trolley(s, x, base, w, h):
    """A steel ward trolley on castors: its top tray and the lower one, things standing on both."""
    ctx = s.ctx
    steel = (0.78, 0.8, 0.83)
    sc.floor_shadow(ctx, x + w / 2, base, w * 0.55)
    for lx in (x + 6, x + w - 12):
        block(ctx, lx, base - h, 6, h - 8, common.darker(steel, 0.15), 0.35)
        ctx.arc(lx + 3, base - 5, 6, 0, 2 * math.pi)
        ctx.set_source_rgb(0.2, 0.2, 0.22)
        ctx.fill()
    line(ctx, x + w - 9, base - h, x + w + 10, base - h - 34, common.darker(steel, 0.2), 5)
    line(ctx, x + w + 4, base - h - 34, x + w + 16, base - h - 34, common.darker(steel, 0.2), 6)
    for tray in (base - h, base - 34):
        block(ctx, x - 4, tray, w + 8, 10, steel, 0.4, 0.25, 0.2)
        s.stand(x, x + w, tray + 2, "top")


def drip_stand(s, x, base, h):
    ctx = s.ctx
    line(ctx, x, base, x, base - h, (0.7, 0.7, 0.72), 5)
    line(ctx, x - 30, base, x + 30, base, (0.7, 0.7, 0.72), 5)
    common.rounded_rect(ctx, x - 20, base - h + 10, 40, 60, 10)
    ctx.set_source_rgba(0.85, 0.92, 1.0, 0.8)
    ctx.fill()
    line(ctx, x, base - h + 70, x - 40, base - h * 0.4, (0.8, 0.85, 0.9), 2)


def red_cross(s, cx, cy, r):
    ctx = s.ctx
    ctx.rectangle(cx - r, cy - r * 0.33, 2 * r, r * 0.66)
    ctx.rectangle(cx - r * 0.33, cy - r, r * 0.66, 2 * r)
    ctx.set_source_rgb(0.85, 0.15, 0.15)
    ctx.fill()


def hospital(s, loc):
    h = s.horizon
    interior(s, "tiles", "tiles", top=None)
    sc.window(s, 380, 60, 260, 200, "blinds", curtains=None)
    ctx = s.ctx
    # the curtain on its rail round the bed
    line(ctx, -160, 40, 330, 40, (0.7, 0.7, 0.72), 5)
    for k in range(7):
        sc.drape(s, -160 + k * 70, 40, 76, h + 120 - 40, (0.55, 0.78, 0.75), "left")
    trolley(s, 110, h + 150, 200, 110)
    hospital_bed(s, 340, h + 200, 470)
    drip_stand(s, 860, h + 190, 330)
    top = sc.cabinet(s, 900, h + 40, 200, 220, color=(0.95, 0.95, 0.95), glass=True,
                     props=("bottle", "jar"))
    red_cross(s, 1000, top - 40, 26)
    sc.prop(s, "flowers", 700, h + 40, 1.1)
    sc.hanging_lamp(s, 600, 30, (0.9, 0.9, 0.9), "globe", sc.COLD)


def morgue(s, loc):
    h = s.horizon
    interior(s, "tiles", "tiles", top=None)
    ctx = s.ctx
    # the wall of cold drawers
    for col in range(4):
        for row in range(3):
            x, y = 150 + col * 185, 60 + row * 120
            block(ctx, x, y, 170, 105, (0.75, 0.78, 0.8), 0.5, 0.2, 0.2)
            block(ctx, x + 60, y + 45, 50, 14, (0.45, 0.47, 0.5), 0.4)
            block(ctx, x + 10, y + 10, 40, 20, (0.95, 0.95, 0.9), 0.2)
    top = sc.table(s, 200, s.y1 - 80, 520, 150, (0.75, 0.77, 0.8))
    ctx.move_to(240, top)
    ctx.curve_to(320, top - 50, 600, top - 60, 700, top)
    ctx.close_path()
    sc.shade(ctx, top - 60, top, (0.95, 0.96, 0.97), (0.78, 0.8, 0.84), 0.3)
    sc.cabinet(s, -140, h + 60, 200, 260, color=(0.8, 0.82, 0.85), glass=True, props=("jar",))
    sc.hanging_lamp(s, 460, 30, (0.8, 0.82, 0.85), "cone", sc.COLD)
    sc.light_pool(s, 460, top, 360, sc.COLD, 0.25)


def laboratory(s, loc):
    h = s.horizon
    interior(s, "tiles", "tiles", top=None)
    sc.blackboard(s, 330, 70, 360, 170)
    for y in (110, 220, 330):
        sc.shelf_board(s, -150, y, 420, ("flask", "potion", "jar", "bottle"))
        sc.shelf_board(s, 780, y, 410, ("flask", "potion", "jar", "bottle"))
    top = sc.counter(s, 100, 920, h + 160, 170, (0.2, 0.2, 0.22), (0.85, 0.87, 0.88))
    for x in range(140, 900, 70):
        sc.prop(s, s.pick(("flask", "potion", "flask", "jar")), x, top, 1.1)
    ctx = s.ctx
    # a still: tubes from one flask to another
    ctx.move_to(300, top - 70)
    ctx.curve_to(380, top - 200, 520, top - 200, 600, top - 60)
    ctx.set_source_rgba(0.8, 0.9, 1.0, 0.7)
    ctx.set_line_width(6)
    ctx.stroke()
    sc.glow(ctx, 300, top - 30, 160, (0.4, 1.0, 0.5), 0.35)
    sc.hanging_lamp(s, 512, 40, (0.85, 0.85, 0.85), "globe", sc.COLD)


def vaults(s, color, count=3):
    """Stone vaults over a cellar: arches along the back wall and the ceiling's curve above."""
    ctx = s.ctx
    width = (s.x1 - s.x0) / count
    for k in range(count):
        x = s.x0 + k * width
        ctx.move_to(x, s.y0)
        ctx.line_to(x, s.horizon - 300)
        ctx.curve_to(x, s.y0 + 20, x + width, s.y0 + 20, x + width, s.horizon - 300)
        ctx.line_to(x + width, s.y0)
        ctx.close_path()
        ctx.set_source_rgb(*common.darker(color, 0.45))
        ctx.fill()
        sc.column(s, x - 24, 48, s.horizon - 310, s.horizon + 10, common.darker(color, 0.1))


def crypt(s, loc):
    h = s.horizon
    interior(s, "stone", "stone", top=None)
    vaults(s, s.look.wall)
    ctx = s.ctx
    # the burial niches in the wall with their skulls, the stone coffins on the floor
    for col in range(5):
        for row in range(2):
            x, y = -60 + col * 250, 170 + row * 120
            ctx.move_to(x, y + 80)
            ctx.line_to(x, y + 30)
            ctx.arc(x + 60, y + 30, 60, math.pi, 2 * math.pi)
            ctx.line_to(x + 120, y + 80)
            ctx.close_path()
            ctx.set_source_rgb(0.08, 0.08, 0.07)
            ctx.fill()
            sc.prop(s, s.pick(("skull", "bones", "vase", "candle")), x + 40, y + 80)
    top = sc.coffin(s, 120, s.y1 - 80, 330, (0.5, 0.5, 0.48), stone=True)
    sc.prop(s, "candlestick", 180, top)
    sc.coffin(s, 620, h + 170, 300, (0.45, 0.45, 0.43), stone=True)
    for x in (60, 900):
        sc.wall_torch(s, x, 150)
    cobwebs(s)


def chains(s, x, top, length):
    ctx = s.ctx
    ctx.set_source_rgb(0.35, 0.35, 0.38)
    ctx.set_line_width(3)
    for k in range(int(length / 16)):
        sc.ellipse(ctx, x, top + k * 16, 5 if k % 2 else 3, 9)
        ctx.stroke()
    ctx.arc(x, top + length + 10, 16, 0, 2 * math.pi)
    ctx.set_line_width(5)
    ctx.stroke()


def dungeon(s, loc):
    h = s.horizon
    interior(s, "stone", "stone", top=None)
    sc.window(s, 440, 40, 140, 90, "barred", "night", curtains=None)
    for x in (150, 240, 780, 870):
        chains(s, x, 120, 160)
    # the cell's bars down the right, the iron door at the left
    ctx = s.ctx
    sc.door(s, -120, 180, 340, (0.3, 0.3, 0.33))
    for k in range(10):
        line(ctx, 880 + k * 34, 60, 880 + k * 34, s.y1, (0.15, 0.15, 0.17), 10)
    line(ctx, 860, 90, s.x1, 90, (0.15, 0.15, 0.17), 12)
    for x in (360, 680):
        sc.wall_torch(s, x, 170)
    for _ in range(40):  # straw on the floor
        x, y = s.rng.uniform(100, 800), s.rng.uniform(h + 100, s.y1)
        a = s.rng.uniform(0, math.pi)
        line(ctx, x, y, x + 30 * math.cos(a), y + 8 * math.sin(a), (0.8, 0.68, 0.35), 2)
    sc.barrel(s, 560, h + 200, 110)
    sc.sack(s, 300, h + 220, 100)
    sc.prop(s, "bones", 150, s.y1 - 50, 1.3)


def wine_rack(s, x, y, w, h):
    ctx = s.ctx
    block(ctx, x, y, w, h, s.look.wood_dark, 0.5)
    step = 34
    for py in range(int(y) + 6, int(y + h) - step + 6, step):
        for px in range(int(x) + 6, int(x + w) - step + 6, step):
            block(ctx, px, py, step - 4, step - 4, common.darker(s.look.wood_dark, 0.5), 0.2)
            ctx.arc(px + step / 2 - 2, py + step / 2 - 2, 11, 0, 2 * math.pi)
            ctx.set_source_rgb(0.12, 0.25, 0.12)
            ctx.fill()
            ctx.arc(px + step / 2 - 2, py + step / 2 - 2, 5, 0, 2 * math.pi)
            ctx.set_source_rgb(*(0.55, 0.1, 0.12) if (px + py) % 3 else (0.85, 0.75, 0.45))
            ctx.fill()


def winecellar(s, loc):
    h = s.horizon
    interior(s, "bricks", "stone", top=None)
    vaults(s, s.look.wall, 2)
    wine_rack(s, -150, 120, 340, h - 100)
    wine_rack(s, 840, 120, 340, h - 100)
    # barrels lying on their racks in the middle, stacked
    for k in range(3):
        sc.barrel_lying(s, 330 + k * 180, h - 20, 85)
    for k in range(2):
        sc.barrel_lying(s, 420 + k * 180, h - 180, 85)
    top = sc.table(s, 300, s.y1 - 50, 420, 130)
    for x in (340, 440, 560):
        sc.prop(s, s.pick(("wine", "candlestick", "wine")), x, top)
    sc.hanging_lamp(s, 512, 40, (0.3, 0.3, 0.3), "bulb", sc.CANDLE)


def pipes(s, y):
    ctx = s.ctx
    for k, c in enumerate(((0.55, 0.3, 0.18), (0.5, 0.5, 0.52), (0.35, 0.45, 0.35))):
        block(ctx, s.x0, y + k * 26, s.w, 16, c, 0.4, 0.3, 0.3)
    for x in range(int(s.x0) + 60, int(s.x1), 260):
        line(ctx, x, y + 60, x, s.horizon - 40, (0.5, 0.5, 0.52), 14)
        ctx.arc(x, s.horizon - 130, 20, 0, 2 * math.pi)
        ctx.set_source_rgb(0.75, 0.2, 0.15)
        ctx.fill()


def boiler(s, x, base, w):
    ctx = s.ctx
    h = w * 1.7
    sc.floor_shadow(ctx, x + w / 2, base, w * 0.6)
    common.rounded_rect(ctx, x, base - h, w, h, w * 0.4)
    sc.rounded(ctx, (0.45, 0.45, 0.48), 0.5)
    sc.clock_face(s, x + w / 2, base - h * 0.7, w * 0.16, (0.25, 0.25, 0.28))
    block(ctx, x + w * 0.25, base - h * 0.35, w * 0.5, h * 0.2, (0.2, 0.2, 0.22), 0.4)
    ctx.rectangle(x + w * 0.3, base - h * 0.32, w * 0.4, h * 0.12)
    ctx.set_source_rgba(1, 0.5, 0.15, 0.7)
    ctx.fill()
    line(ctx, x + w / 2, base - h, x + w / 2, s.y0, (0.4, 0.4, 0.42), 22)


def basement(s, loc):
    h = s.horizon
    ship = loc.house in places.PORTHOLE_HOUSES
    interior(s, "metal" if ship else "bricks", "concrete", top=None)
    pipes(s, 10)
    sc.window(s, 420, 120, 150, 90 if not ship else 150, window_style(loc), curtains=None)
    boiler(s, 720, h + 150, 200)
    for k in range(3):
        sc.shelf_board(s, -150, 180 + k * 100, 360, ("box", "can", "jar", "tools"))
    for k, (x, base) in enumerate(((60, s.y1 - 30), (160, s.y1 - 60), (100, s.y1 - 150))):
        sc.crate(s, x, base, 110 + k * 10)
    sc.prop(s, "box", 420, h + 160, 1.5)
    sc.hanging_lamp(s, 300, 140, (0.3, 0.3, 0.3), "bulb")


def rack(s, x, base, w, h):
    ctx = s.ctx
    for lx in (x, x + w - 10):
        block(ctx, lx, base - h, 10, h, (0.25, 0.4, 0.65), 0.4)
    levels = 4
    for k in range(levels):
        y = base - 10 - k * (h - 20) / (levels - 1)
        block(ctx, x, y, w, 8, (0.85, 0.55, 0.2), 0.4)
        bx = x + 12
        while bx < x + w - 50 and k < levels - 1:
            bx += sc.prop(s, s.pick(("box", "box", "crate", "sack")), bx, y, 0.9) + 6


def storage(s, loc):
    h = s.horizon
    interior(s, "metal", "concrete", top=None)
    for x in (-160, 140, 440, 740):
        rack(s, x, h + 20, 280, h - 60)
    for k, x in enumerate((60, 180, 300)):
        sc.crate(s, x, s.y1 - 20 - (k % 2) * 30, 120)
    sc.crate(s, 120, s.y1 - 140, 110)
    hand_truck(s, 780, s.y1 - 30)
    for x in (200, 700):
        sc.hanging_lamp(s, x, 30, (0.3, 0.3, 0.3), "cone")


def hand_truck(s, x, base):
    ctx = s.ctx
    line(ctx, x, base - 20, x + 60, base - 260, (0.75, 0.2, 0.15), 8)
    line(ctx, x + 40, base - 20, x + 100, base - 260, (0.75, 0.2, 0.15), 8)
    line(ctx, x - 10, base - 10, x + 70, base - 10, (0.4, 0.4, 0.42), 8)
    ctx.arc(x + 30, base - 20, 20, 0, 2 * math.pi)
    ctx.set_source_rgb(0.1, 0.1, 0.1)
    ctx.fill()


def vault_door(s, cx, cy, r):
    ctx = s.ctx
    ctx.arc(cx, cy, r * 1.12, 0, 2 * math.pi)
    sc.rounded(ctx, (0.45, 0.47, 0.5), 0.5)
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    sc.rounded(ctx, (0.7, 0.72, 0.75), 0.5)
    for k in range(12):
        a = k * math.pi / 6
        ctx.arc(cx + r * 0.88 * math.cos(a), cy + r * 0.88 * math.sin(a), r * 0.05, 0, 2 * math.pi)
        ctx.set_source_rgb(0.45, 0.47, 0.5)
        ctx.fill()
    ctx.arc(cx, cy, r * 0.3, 0, 2 * math.pi)
    sc.rounded(ctx, (0.55, 0.57, 0.6), 0.5)
    for k in range(3):
        a = k * 2 * math.pi / 3
        line(ctx, cx, cy, cx + r * 0.55 * math.cos(a), cy + r * 0.55 * math.sin(a),
             (0.3, 0.3, 0.33), 12)


def deposit_boxes(s, x, y, w, h):
    ctx = s.ctx
    block(ctx, x, y, w, h, (0.55, 0.57, 0.6), 0.5)
    for py in range(int(y) + 6, int(y + h) - 40, 46):
        for px in range(int(x) + 6, int(x + w) - 60, 66):
            block(ctx, px, py, 60, 40, (0.75, 0.6, 0.3), 0.45, 0.2, 0.2)
            ctx.arc(px + 30, py + 20, 4, 0, 2 * math.pi)
            ctx.set_source_rgb(0.2, 0.2, 0.2)
            ctx.fill()


def vault(s, loc):
    h = s.horizon
    interior(s, "metal", "tiles", top=None)
    deposit_boxes(s, -160, 60, 430, h - 60)
    deposit_boxes(s, 760, 60, 430, h - 60)
    vault_door(s, 512, h - 190, 170)
    ctx = s.ctx
    # gold bars in a heap on a trolley
    top = sc.table(s, 340, s.y1 - 50, 340, 120, (0.45, 0.47, 0.5))
    for row in range(3):
        for k in range(5 - row):
            x = 360 + row * 28 + k * 58
            poly(ctx, [(x, top - row * 22), (x + 54, top - row * 22), (x + 46, top - 22 - row * 22),
                       (x + 8, top - 22 - row * 22)])
            sc.shade(ctx, top - 22 - row * 22, top - row * 22, (1, 0.88, 0.4), (0.78, 0.55, 0.1),
                     0.4)
    sc.light_pool(s, 512, h - 190, 420, (1.0, 0.95, 0.85), 0.2)


def living(s, loc):
    h = s.horizon
    interior(s, s.pick(("stripes", "damask", "flowers")), "boards", top=None)
    sc.rug(s, 500, h + 190, 360, s.accent(), round_=False)
    sc.window(s, 420, 60, 260, 220, window_style(loc), "day", curtains=s.accent())
    sc.bookcase(s, -160, h + 10, 260, h - 80)
    sc.picture_frame(s, 170, 110, 150, 110)
    top = sc.cabinet(s, 780, h + 40, 260, 150)
    tv(s, 830, top)
    sc.sofa(s, 140, s.y1 - 60, 460, s.accent())
    top = sc.table(s, 640, s.y1 - 60, 220, 80)
    sc.prop(s, "flowers", 700, top)
    floor_lamp(s, 70, h + 200)


def tv(s, x, base):
    ctx = s.ctx
    block(ctx, x, base - 120, 170, 120, (0.3, 0.2, 0.12), 0.5)
    common.rounded_rect(ctx, x + 12, base - 110, 120, 96, 16)
    ctx.set_source_rgb(0.4, 0.5, 0.5)
    ctx.fill()
    for k in range(2):
        ctx.arc(x + 152, base - 90 + k * 30, 7, 0, 2 * math.pi)
        ctx.set_source_rgb(0.8, 0.7, 0.4)
        ctx.fill()
    line(ctx, x + 60, base - 120, x + 30, base - 170, (0.2, 0.2, 0.2), 2)
    line(ctx, x + 80, base - 120, x + 120, base - 170, (0.2, 0.2, 0.2), 2)


def floor_lamp(s, x, base):
    ctx = s.ctx
    line(ctx, x, base, x, base - 300, (0.7, 0.6, 0.3), 5)
    block(ctx, x - 30, base - 6, 60, 6, (0.7, 0.6, 0.3), 0.3)
    poly(ctx, [(x - 30, base - 300), (x + 30, base - 300), (x + 46, base - 250), (x - 46, base - 250)])
    sc.shade(ctx, base - 300, base - 250, (1, 0.93, 0.78), (0.92, 0.78, 0.55), 0.35)
    sc.glow(ctx, x, base - 260, 220, sc.LAMP, 0.35)


def christmas(s, loc):
    h = s.horizon
    interior(s, "damask", "boards", panel=110, top=None)
    sc.rug(s, 512, h + 200, 380, (0.7, 0.12, 0.12))
    sc.window(s, 90, 70, 200, 210, window_style(loc), "night", curtains=(0.65, 0.1, 0.12))
    top = sc.fireplace(s, 512, h + 20, 300)
    for x in (400, 470, 560):
        sc.prop(s, "candle", x, top)
    garland(s, 340, 690, top + 10)
    for k in range(3):  # stockings
        x = 420 + k * 80
        common.rounded_rect(s.ctx, x, top + 20, 30, 60, 10)
        s.ctx.set_source_rgb(*((0.8, 0.1, 0.1) if k % 2 == 0 else (0.95, 0.95, 0.95)))
        s.ctx.fill()
    christmas_tree(s, 860, s.y1 - 40, 520)
    for k, x in enumerate((760, 860, 960, 820)):
        sc.prop(s, "box", x, s.y1 - 20 + (k == 3) * 30, 1.4)
    armchair(s, 60, s.y1 - 20, 240, (0.6, 0.15, 0.15))


def garland(s, x0, x1, y):
    ctx = s.ctx
    ctx.move_to(x0, y)
    ctx.curve_to(x0 + (x1 - x0) * 0.3, y + 50, x0 + (x1 - x0) * 0.7, y + 50, x1, y)
    ctx.set_source_rgb(0.1, 0.4, 0.15)
    ctx.set_line_width(14)
    ctx.stroke()
    for k in range(9):
        t = (k + 0.5) / 9
        ctx.arc(x0 + (x1 - x0) * t, y + 50 * 4 * t * (1 - t) * 0.75 + 6, 6, 0, 2 * math.pi)
        ctx.set_source_rgb(*((1, 0.85, 0.2) if k % 2 else (0.9, 0.15, 0.15)))
        ctx.fill()


def christmas_tree(s, cx, base, h):
    ctx = s.ctx
    block(ctx, cx - 40, base - 60, 80, 60, (0.7, 0.12, 0.12), 0.4)
    for k in range(4):
        y = base - 60 - k * h * 0.2
        wide = h * (0.38 - 0.08 * k)
        poly(ctx, [(cx - wide, y), (cx + wide, y), (cx, y - h * 0.32)])
        sc.shade(ctx, y - h * 0.32, y, (0.18, 0.55, 0.25), (0.05, 0.3, 0.12), 0.3)
    for _ in range(24):
        t = s.rng.uniform(0.05, 0.95)
        y = base - 60 - t * h * 0.85
        half = h * 0.38 * (1 - t) * 0.9
        ctx.arc(cx + s.rng.uniform(-half, half), y, 7, 0, 2 * math.pi)
        ctx.set_source_rgb(*s.pick(((1, 0.85, 0.2), (0.9, 0.15, 0.15), (0.3, 0.5, 0.95))))
        ctx.fill()
    common.star(ctx, cx, base - 60 - h * 0.9, 26, 11)
    ctx.set_source_rgb(1, 0.88, 0.25)
    ctx.fill()
    sc.glow(ctx, cx, base - 60 - h * 0.5, 300, sc.CANDLE, 0.25)


def garage(s, loc):
    h = s.horizon
    interior(s, "bricks", "concrete", top=None)
    ctx = s.ctx
    # the roll-up door half open on the daylight, the tool wall beside it
    block(ctx, 300, 40, 430, h - 40, (0.2, 0.2, 0.22), 0.5)
    sc.outside(s, 310, 200, 410, h - 200, "day")
    for y in range(50, 200, 18):
        block(ctx, 310, y, 410, 16, (0.62, 0.64, 0.66), 0.35)
    pegboard(s, -150, 100, 400, 200)
    top = workbench(s, -160, 240, h + 120)
    sc.prop(s, "tools", -80, top)
    sc.prop(s, "can", 60, top)
    if "motorcycle" in loc.loc_id:
        sc.motorcycle(s, 300, s.y1 - 60, 440, s.accent())
    else:
        sc.car(s, 260, s.y1 - 60, 560, s.accent())
    sc.tyre_stack(s, 880, h + 180, 60, 4)
    sc.oil_drum(s, 960, s.y1 - 40, 100, (0.75, 0.2, 0.15))
    sc.prop(s, "can", 780, s.y1 - 30, 1.4)
    for x in (200, 800):
        sc.hanging_lamp(s, x, 30, (0.3, 0.3, 0.3), "cone")


def barn_car(s, loc):
    """An old car left in a barn: plank walls, light through the gaps, hay about."""
    h = s.horizon
    interior(s, "planks", "earth", top=0, beams=True)
    ctx = s.ctx
    for k in range(6):  # light through the gaps in the planks
        x = 100 + k * 170
        poly(ctx, [(x, 40), (x + 8, 40), (x + 160, s.y1), (x + 80, s.y1)])
        ctx.set_source_rgba(1, 0.92, 0.7, 0.08)
        ctx.fill()
    sc.window(s, 760, 80, 180, 150, "square", curtains=None)
    for x, base in ((-140, h + 60), (-60, h + 20), (900, h + 70)):
        sc.prop(s, "hay", x, base, 2.2)
    sc.car(s, 180, s.y1 - 80, 640, s.accent(), old=True)
    sc.tyre_stack(s, 900, s.y1 - 40, 55, 3)
    sc.prop(s, "sack", 60, s.y1 - 20, 1.6)
    sc.hanging_lamp(s, 512, 60, (0.3, 0.3, 0.3), "bulb")


def flower_stand(s, x, base, w):
    ctx = s.ctx
    for k in range(3):
        y = base - k * 70
        block(ctx, x + k * 30, y - 14, w - k * 60, 14, s.look.wood, 0.4)
        bx = x + k * 30 + 10
        while bx < x + w - k * 30 - 60:
            block(ctx, bx, y - 60, 50, 46, (0.5, 0.52, 0.55), 0.4, 0.3, 0.2)
            bush(s, bx + 25, y - 60, 22)
            bx += 58
    return base - 210


def bush(s, x, base, size):
    sc.bush(s, x, base, size, flowers=s.accent())


def flower_shop(s, loc):
    h = s.horizon
    interior(s, "planks", "tiles", top=None)
    sc.window(s, -100, 60, 340, h - 190, "square", curtains=None)
    for x in (80, 400, 700):  # baskets hanging from the ceiling
        line(s.ctx, x, s.y0, x, 110, (0.3, 0.25, 0.2), 2)
        sc.ellipse(s.ctx, x, 130, 50, 22)
        sc.rounded(s.ctx, (0.65, 0.45, 0.25), 0.4)
        sc.bush(s, x, 125, 26, flowers=s.accent())
    flower_stand(s, 320, h + 60, 420)
    top = sc.counter(s, 760, 1200, h + 140, 160, (0.8, 0.7, 0.55), s.look.wood)
    sc.prop(s, "flowers", 800, top, 1.2)
    sc.prop(s, "plant", 950, top, 1.2)
    for x in (60, 200, 660):
        sc.prop(s, "plant", x, s.y1 - 30 - (x % 3) * 10, 2.0)
    sc.prop(s, "flowers", 420, s.y1 - 40, 1.8)


def magic_shop(s, loc):
    h = s.horizon
    interior(s, "damask", "boards", top=None)
    ctx = s.ctx
    for _ in range(30):  # stars painted on the walls
        common.star(ctx, s.rng.uniform(s.x0, s.x1), s.rng.uniform(s.y0, h - 60), 9, 4)
        ctx.set_source_rgba(1, 0.9, 0.5, 0.5)
        ctx.fill()
    for y in (100, 200, 300):
        sc.shelf_board(s, -150, y, 400, ("potion", "jar", "candle", "books"))
        sc.shelf_board(s, 780, y, 400, ("potion", "flask", "jar", "books"))
    top = sc.counter(s, 300, 730, h + 80, 160, s.look.wood_dark, s.look.wood)
    crystal_ball(s, 512, top, 60)
    sc.prop(s, "candle", 360, top)
    sc.prop(s, "books", 620, top)
    for x in (250, 800):  # hanging stars and a moon on strings
        line(ctx, x, s.y0, x, 170, (0.8, 0.7, 0.4), 1.5)
        common.star(ctx, x, 185, 20, 9)
        ctx.set_source_rgb(1, 0.85, 0.3)
        ctx.fill()
    sc.prop(s, "potion", 100, s.y1 - 40, 2.0)
    sc.prop(s, "crate", 850, s.y1 - 30, 1.8)


def crystal_ball(s, cx, base, r):
    ctx = s.ctx
    poly(ctx, [(cx - r * 0.7, base), (cx + r * 0.7, base), (cx + r * 0.4, base - r * 0.35),
               (cx - r * 0.4, base - r * 0.35)])
    sc.shade(ctx, base - r * 0.35, base, (0.8, 0.62, 0.25), (0.5, 0.35, 0.1), 0.4)
    ctx.arc(cx, base - r * 1.2, r, 0, 2 * math.pi)
    g_color = common.lighter(s.look.light, 0.2)
    sc.rounded(ctx, common.mix(g_color, (0.4, 0.3, 0.8), 0.5), 0.3)
    ctx.arc(cx - r * 0.35, base - r * 1.55, r * 0.22, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.6)
    ctx.fill()
    sc.glow(ctx, cx, base - r * 1.2, r * 4, s.look.light, 0.4)


def fortuneteller(s, loc):
    h = s.horizon
    interior(s, "canvas", "carpet", top=None)
    ctx = s.ctx
    for x, side in ((s.x0, "left"), (s.x1 - 260, "right")):  # drapes swept back
        sc.drape(s, x, s.y0, 260, s.y1 - s.y0, common.darker(s.accent(), 0.2), side)
    sc.rug(s, 512, h + 210, 380, s.accent())
    top = sc.table(s, 320, s.y1 - 140, 380, 140, cloth=common.darker(s.look.wall, 0.2))
    crystal_ball(s, 512, top, 70)
    for k in range(5):  # the cards laid out
        ctx.save()
        ctx.translate(380 + k * 60, top + 30)
        ctx.rotate((k - 2) * 0.12)
        block(ctx, -18, -26, 36, 52, (0.95, 0.9, 0.78), 0.4)
        common.star(ctx, 0, 0, 10, 4)
        ctx.set_source_rgb(0.7, 0.2, 0.3)
        ctx.fill()
        ctx.restore()
    sc.prop(s, "candle", 340, top)
    sc.prop(s, "candle", 660, top)
    sc.chair(s, 720, s.y1 - 100, 240, s.accent(), -1)
    lantern = 512
    line(ctx, lantern, s.y0, lantern, 90, (0.5, 0.4, 0.2), 2)
    sc.prop(s, "lantern", lantern - 20, 150, 1.5)


def ghost_train(s, loc):
    h = s.horizon
    interior(s, "stone", "earth", top=None)
    ctx = s.ctx
    # the tunnel's mouth running into the dark
    for k in range(5):
        t = k / 5.0
        w, top = 700 * (1 - t * 0.7), 60 + 200 * t
        sc.arch(s, 512 - w / 2, w, top, h + 40 - 30 * t, common.darker(s.look.wall, 0.15 + 0.1 * k),
                30)
    ctx.move_to(350, h + 10)
    ctx.line_to(350, h - 120)
    ctx.curve_to(350, h - 250, 674, h - 250, 674, h - 120)
    ctx.line_to(674, h + 10)
    ctx.close_path()
    ctx.set_source_rgb(0.02, 0.03, 0.02)
    ctx.fill()
    sc.rails(s, h + 10, s.y1, 512, 200, 40)
    skeleton(s, 100, h + 120, 1.0)
    skeleton(s, 860, h + 60, 0.8)
    ghost(s, 720, 200, 80)
    cobwebs(s)
    for x in (260, 760):
        sc.glow(ctx, x, h - 100, 260, s.look.light, 0.25)
    # a car of the ride at the front
    common.rounded_rect(ctx, 330, s.y1 - 160, 360, 130, 30)
    sc.shade(ctx, s.y1 - 160, s.y1 - 30, common.lighter(s.accent(), 0.2), s.accent(), 0.5)
    common.star(ctx, 510, s.y1 - 95, 36, 16)
    ctx.set_source_rgb(1, 0.85, 0.3)
    ctx.fill()


def skeleton(s, x, base, k):
    ctx = s.ctx
    bone = (0.9, 0.88, 0.8)
    sc.prop(s, "skull", x - 17 * k, base - 250 * k, k * 1.2)
    line(ctx, x, base - 245 * k, x, base - 110 * k, bone, 6 * k)
    for j in range(5):
        y = base - (225 - j * 22) * k
        line(ctx, x - 28 * k, y, x + 28 * k, y, bone, 4 * k)
    for side in (-1, 1):
        line(ctx, x, base - 110 * k, x + side * 30 * k, base, bone, 6 * k)
        line(ctx, x, base - 225 * k, x + side * 50 * k, base - 140 * k, bone, 5 * k)


def ghost(s, cx, cy, r):
    ctx = s.ctx
    ctx.move_to(cx - r, cy + r * 1.4)
    ctx.line_to(cx - r, cy)
    ctx.arc(cx, cy, r, math.pi, 2 * math.pi)
    ctx.line_to(cx + r, cy + r * 1.4)
    for k in range(4):
        ctx.curve_to(cx + r - (k + 0.3) * r / 2, cy + r * 1.1, cx + r - (k + 0.7) * r / 2,
                     cy + r * 1.6, cx + r - (k + 1) * r / 2, cy + r * 1.4)
    ctx.close_path()
    ctx.set_source_rgba(0.85, 1.0, 0.9, 0.6)
    ctx.fill()
    for ex in (-0.35, 0.35):
        sc.ellipse(ctx, cx + r * ex, cy, r * 0.15, r * 0.22)
        ctx.set_source_rgb(0.05, 0.1, 0.05)
        ctx.fill()


def big_top(s):
    """A circus tent from inside: the striped canvas rising to its pole."""
    ctx = s.ctx
    sc.back_wall(s, "canvas")
    for x in (s.vx - 400, s.vx + 400):
        line(ctx, x, s.y0, x, s.horizon + 20, (0.85, 0.7, 0.3), 14)
    sc.bunting(s, 40)
    sc.floor(s, "sawdust")


def ring(s, cy, rx, ry):
    ctx = s.ctx
    sc.ellipse(ctx, s.vx, cy, rx + 30, ry + 12)
    sc.shade(ctx, cy - ry, cy + ry, (0.85, 0.15, 0.15), (0.55, 0.05, 0.08), 0.4)
    sc.ellipse(ctx, s.vx, cy, rx, ry)
    ctx.set_source_rgb(0.85, 0.7, 0.45)
    ctx.fill()
    for k in range(16):
        a = k * math.pi / 8
        ctx.arc(s.vx + (rx + 15) * math.cos(a), cy + (ry + 6) * math.sin(a), 5, 0, 2 * math.pi)
        ctx.set_source_rgb(1, 0.85, 0.3)
        ctx.fill()


def pedestal(s, cx, base, w, color):
    ctx = s.ctx
    sc.ellipse(ctx, cx, base - w * 0.5, w / 2, w * 0.14)
    ctx.rectangle(cx - w / 2, base - w * 0.5, w, w * 0.5)
    sc.rounded(ctx, color, 0.4)
    sc.ellipse(ctx, cx, base - w * 0.5, w / 2, w * 0.14)
    ctx.set_source_rgb(*common.lighter(color, 0.3))
    ctx.fill()
    common.star(ctx, cx, base - w * 0.25, w * 0.15, w * 0.07)
    ctx.set_source_rgb(1, 0.9, 0.35)
    ctx.fill()


def spotlight(s, x, target_x, target_y):
    ctx = s.ctx
    poly(ctx, [(x - 20, s.y0), (x + 20, s.y0), (target_x + 150, target_y), (target_x - 150, target_y)])
    ctx.set_source_rgba(1, 0.97, 0.8, 0.12)
    ctx.fill()


def circus(s, loc):
    h = s.horizon
    big_top(s)
    backstage = loc.loc_id.endswith("_3") or loc.loc_id.endswith("_4")
    if backstage:
        # the performers' tent: trunks, a costume rail, a mirror, props waiting
        clothes_rack(s, -140, h + 60, 340)
        top = sc.counter(s, 640, 1060, h + 120, 150, common.lighter(s.look.wood, 0.1), s.look.wood)
        for x in (680, 800, 920):
            sc.prop(s, s.pick(("box", "ball", "toy", "bottle")), x, top)
        for k, x in enumerate((260, 420)):
            trunk(s, x, s.y1 - 40 - k * 20, 220, s.accent())
        pedestal(s, 820, s.y1 - 20, 160, s.accent())
        sc.prop(s, "ball", 120, s.y1 - 40, 2.0)
    else:
        ring(s, h + 180, 380, 110)
        for x in (340, 680):
            pedestal(s, x, h + 180, 110, s.accent())
        pedestal(s, 512, h + 120, 90, s.accent())
        for x in (100, 920):
            spotlight(s, x, 512, h + 180)
        trapeze(s, 512, 60)
    sc.light_pool(s, 512, h + 100, 500, s.look.light, 0.2)


def trapeze(s, cx, top):
    ctx = s.ctx
    line(ctx, cx - 60, s.y0, cx - 60, top + 120, (0.6, 0.5, 0.3), 3)
    line(ctx, cx + 60, s.y0, cx + 60, top + 120, (0.6, 0.5, 0.3), 3)
    line(ctx, cx - 66, top + 120, cx + 66, top + 120, (0.85, 0.7, 0.3), 8)


def trunk(s, x, base, w, color):
    ctx = s.ctx
    h = w * 0.55
    sc.floor_shadow(ctx, x + w / 2, base, w * 0.55)
    block(ctx, x, base - h, w, h, color, 0.45)
    ctx.move_to(x, base - h)
    ctx.curve_to(x, base - h * 1.35, x + w, base - h * 1.35, x + w, base - h)
    ctx.close_path()
    sc.shade(ctx, base - h * 1.35, base - h, common.lighter(color, 0.15), color, 0.45)
    for t in (0.15, 0.85):
        line(ctx, x + w * t, base - h * 1.25, x + w * t, base, (0.75, 0.6, 0.3), 8)
    block(ctx, x + w / 2 - 14, base - h - 4, 28, 24, (0.8, 0.65, 0.3), 0.4)


def theatre(s, loc):
    h = s.horizon
    ctx = s.ctx
    # the stage's back cloth and boards, the red curtains and the footlights
    sc.back_wall(s, "plaster", color=common.darker(s.look.wall, 0.4))
    sc.floor(s, "boards", color=(0.45, 0.3, 0.18))
    sc.window(s, 420, 140, 180, 180, window_style(loc, "arched"), "night", curtains=None)
    for x in (160, 760):
        sc.picture_frame(s, x, 140, 120, 150, "landscape")
    top = sc.table(s, 400, h + 150, 220, 110, cloth=s.accent())
    sc.prop(s, "candlestick", 490, top)
    sc.curtain_wall(s, s.look.wall, 820)
    for k in range(12):
        x = s.x0 + 60 + k * 110
        ctx.arc(x, s.y1 - 190, 9, 0, 2 * math.pi)
        ctx.set_source_rgb(1, 0.95, 0.75)
        ctx.fill()
        sc.glow(ctx, x, s.y1 - 200, 120, sc.LAMP, 0.25)
    # the stage's edge and the first row of seats' backs
    block(ctx, s.x0, s.y1 - 180, s.w, 30, s.look.wood_dark, 0.45)
    for k in range(9):
        x = s.x0 + k * 160 + 20
        common.rounded_rect(ctx, x, s.y1 - 110, 140, 120, 30)
        sc.shade(ctx, s.y1 - 110, s.y1, (0.55, 0.08, 0.1), (0.3, 0.03, 0.05), 0.5)


def hovel(s, loc):
    h = s.horizon
    interior(s, "planks", "earth", top=0, beams=True)
    ctx = s.ctx
    for _ in range(6):  # patches nailed over the planks
        x, y = s.rng.uniform(s.x0, s.x1 - 120), s.rng.uniform(40, h - 160)
        block(ctx, x, y, s.rng.uniform(70, 130), s.rng.uniform(50, 90),
              common.darker(s.look.wall, s.rng.uniform(0.1, 0.3)), 0.4)
    sc.window(s, 640, 90, 150, 130, "square", curtains=(0.6, 0.55, 0.4))
    tin_stove(s, 120, h + 110, 150)
    top = sc.table(s, 420, s.y1 - 60, 360, 130, common.darker(s.look.wood, 0.1))
    sc.prop(s, "can", 460, top)
    sc.prop(s, "candle", 580, top)
    sc.prop(s, "mug", 660, top)
    for x in (-140, -40, 880):
        sc.sack(s, x, s.y1 - 40, 110)
    sc.shelf_board(s, 820, 230, 280, ("can", "jar", "candle"))
    line(ctx, 300, s.y0, 300, 120, (0.3, 0.25, 0.2), 2)
    sc.prop(s, "lantern", 280, 170, 1.5)


def tin_stove(s, x, base, w):
    ctx = s.ctx
    h = w * 1.2
    sc.floor_shadow(ctx, x + w / 2, base, w * 0.6)
    ctx.rectangle(x, base - h, w, h)
    sc.rounded(ctx, (0.3, 0.3, 0.32), 0.5)
    block(ctx, x + w * 0.2, base - h * 0.5, w * 0.6, h * 0.3, (0.15, 0.15, 0.15), 0.4)
    ctx.rectangle(x + w * 0.25, base - h * 0.45, w * 0.5, h * 0.2)
    ctx.set_source_rgba(1, 0.5, 0.1, 0.8)
    ctx.fill()
    sc.glow(ctx, x + w / 2, base - h * 0.35, 200, sc.CANDLE, 0.35)
    line(ctx, x + w / 2, base - h, x + w / 2, s.y0, (0.3, 0.3, 0.32), 24)
    sc.prop(s, "kettle", x + w * 0.2, base - h, 1.1)
