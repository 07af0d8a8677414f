"""The painters of the places out of doors: each kind's sky at its time of day, its far distance,
its buildings, ground and things, in the location's palette; `s` is the scene (scenery.Scene),
`loc` the location it paints."""

import math

import common
import rooms
import scenery as sc
from scenery import block, line, poly

SKIES = {
    "day": lambda look: (common.darker(look.sky, 0.1), common.lighter(look.sky, 0.45)),
    "dusk": lambda look: ((0.25, 0.2, 0.45), (0.95, 0.55, 0.35)),
    "night": lambda look: ((0.03, 0.04, 0.12), common.darker(look.sky, 0.2)),
}


def open_air(s, ground, far=None, clouds=4):
    """The sky down to the floor line, the far distance on it and the ground below."""
    time = s.look.time
    top, bottom = SKIES[time](s.look)
    sc.sky(s, s.y0, s.horizon, (top, bottom), clouds if time == "day" else 0)
    if time == "night":
        sc.stars(s, s.horizon - 120)
        sc.moon(s, 860, 70, 40)
    elif time == "day":
        sc.sun(s, 120, 40, 34)
    far_color = common.mix(bottom, s.look.ground, 0.45)
    if far == "hills":
        sc.hills(s, s.horizon + 4, far_color, 120)
        sc.hills(s, s.horizon + 4, common.darker(far_color, 0.15), 60)
    elif far == "town":
        sc.skyline(s, s.horizon + 4, far_color, lit=time != "day")
    elif far == "trees":
        x = s.x0
        while x < s.x1:
            sc.tree(s, x, s.horizon + 6, s.rng.uniform(160, 260), s.pick(("round", "pine")),
                    common.mix(far_color, (0.1, 0.3, 0.1), 0.5))
            x += s.rng.uniform(50, 110)
    sc.floor(s, ground, color=s.look.ground)


def platform(s, loc):
    h = s.horizon
    ctx = s.ctx
    open_air(s, "concrete", "town")
    # the track bed and its rails running straight to the distance at the right, a carriage on
    # them at the platform
    cx = 1010
    poly(ctx, [(cx - 120, h), (cx + 120, h), (cx + 560, s.y1), (cx - 480, s.y1)])
    ctx.set_source_rgb(*common.mix(s.look.floor, (0.3, 0.25, 0.2), 0.55))
    ctx.fill()
    sc.rails(s, h, s.y1, cx, 330, 60)
    sc.carriage(s, 760, h + 150, 520, 240, s.accent())
    # the platform's edge, its yellow line, the canopy on its iron columns
    edge = [(s.x0, s.y1), (cx - 480, s.y1), (cx - 120, h), (s.x0, h)]
    poly(ctx, edge)
    sc.shade(ctx, h, s.y1, common.lighter(s.look.floor, 0.05), s.look.floor)
    line(ctx, cx - 500, s.y1, cx - 130, h, (0.95, 0.8, 0.2), 10)
    # the platform's floor up to its yellow line
    s.stand(s.x0, s.x1, h, "floor", [(s.x0, s.y1), (cx - 520, s.y1), (cx - 150, h), (s.x0, h)])
    for x in (-60, 200, 460):
        block(ctx, x, 20, 16, h + 160 - 20, (0.18, 0.25, 0.22), 0.3)
    poly(ctx, [(s.x0, s.y0), (640, s.y0), (640, 10), (s.x0, 60)])
    sc.shade(ctx, s.y0, 60, (0.45, 0.55, 0.5), (0.25, 0.32, 0.3), 0.4)
    for k in range(12):  # the canopy's fringe
        block(ctx, s.x0 + k * 70, 40, 60, 24, (0.3, 0.38, 0.34), 0.3)
    line(ctx, 330, 64, 330, 120, (0.15, 0.15, 0.15), 3)
    sc.clock_face(s, 330, 150, 38)
    block(ctx, 40, 90, 180, 44, (0.12, 0.25, 0.5), 0.4)
    common.text(ctx, "PLATFORM 1", 130, 112, 18, (0.95, 0.95, 0.95))
    rooms.bench(s, -60, h + 200, 300)
    for x, k in ((280, 1.4), (360, 1.2), (80, 1.6)):
        sc.prop(s, "suitcase", x, s.y1 - 30 - k * 10, k)
    sc.street_lamp(s, 500, h + 150, 220, lit=False)


def depot(s, loc):
    h = s.horizon
    ctx = s.ctx
    open_air(s, "gravel", "hills")
    # the engine shed with its arched doors, the water tower, the locomotive
    sc.walled(s, "bricks", -170, 60, 700, h - 60, s.look.wall)
    poly(ctx, [(-190, 62), (550, 62), (470, -10), (-110, -10)])
    sc.shade(ctx, -10, 62, common.darker(s.look.trim, 0.1), common.darker(s.look.trim, 0.4), 0.4)
    for x in (-100, 180):
        ctx.move_to(x, h)
        ctx.line_to(x, h - 200)
        ctx.arc(x + 100, h - 200, 100, math.pi, 2 * math.pi)
        ctx.line_to(x + 200, h)
        ctx.close_path()
        ctx.set_source_rgb(0.08, 0.07, 0.06)
        ctx.fill()
    water_tower(s, 900, h + 20)
    for cx in (80, 512):
        sc.rails(s, h, s.y1, cx + (cx - 512) * 0.8, 220, 70)
    s.stand(s.x0, s.x1, h, "floor")  # the gravel between and beside the rails
    sc.locomotive(s, 300, s.y1 - 110, 560, s.accent())
    sc.oil_drum(s, 900, s.y1 - 30, 90, (0.3, 0.4, 0.6))
    sc.oil_drum(s, 980, s.y1 - 60, 90, (0.75, 0.2, 0.15))
    sc.prop(s, "crate", -80, s.y1 - 40, 2.0)


def water_tower(s, cx, base):
    ctx = s.ctx
    for k in (-1, 1):
        line(ctx, cx + k * 80, base, cx + k * 60, base - 240, (0.3, 0.22, 0.15), 10)
    line(ctx, cx - 80, base - 120, cx + 80, base - 120, (0.3, 0.22, 0.15), 6)
    ctx.rectangle(cx - 90, base - 400, 180, 160)
    sc.rounded(ctx, s.look.wood, 0.5)
    for t in (0.2, 0.8):
        line(ctx, cx - 90, base - 400 + 160 * t, cx + 90, base - 400 + 160 * t, (0.3, 0.3, 0.32), 5)
    poly(ctx, [(cx - 100, base - 400), (cx + 100, base - 400), (cx, base - 460)])
    ctx.set_source_rgb(*common.darker(s.look.wood, 0.4))
    ctx.fill()


def cemetery(s, loc):
    h = s.horizon
    ctx = s.ctx
    open_air(s, "grass")
    # the chapel's dark shape against the moon, the dead trees, the iron fence, the stones
    block(ctx, 380, h - 260, 200, 260, (0.08, 0.08, 0.12), 0)
    poly(ctx, [(360, h - 258), (600, h - 258), (480, h - 360)])
    ctx.set_source_rgb(0.08, 0.08, 0.12)
    ctx.fill()
    block(ctx, 455, h - 440, 50, 100, (0.08, 0.08, 0.12), 0)
    block(ctx, 472, h - 480, 16, 50, (0.08, 0.08, 0.12), 0)
    block(ctx, 458, h - 466, 44, 12, (0.08, 0.08, 0.12), 0)
    ctx.rectangle(455, h - 200, 50, 80)
    ctx.set_source_rgb(1, 0.8, 0.4)
    ctx.fill()
    for x in (-80, 760, 1100):
        sc.tree(s, x, h + 40, s.rng.uniform(320, 420), "dead")
    sc.fence(s, h + 30, 110, kind="iron")
    for row in range(3):
        y = h + 100 + row * 130
        d = s.depth(y)
        for k in range(6):
            x = s.x0 + 60 + k * 240 + (row % 2) * 120 + s.rng.uniform(-30, 30)
            sc.tombstone(s, x, y, 90 * d, s.pick(("stone", "stone", "cross")))
    for _ in range(6):  # the mist along the ground
        sc.ellipse(ctx, s.rng.uniform(s.x0, s.x1), s.rng.uniform(h + 40, s.y1), s.rng.uniform(150, 300),
                   s.rng.uniform(20, 40))
        ctx.set_source_rgba(0.8, 0.85, 0.95, 0.12)
        ctx.fill()
    sc.prop(s, "lantern", 300, s.y1 - 40, 1.6)


def barn(s, x, base, w, color):
    ctx = s.ctx
    h = w * 0.75
    top = base - h
    sc.walled(s, "planks", x, top, w, h, color)
    poly(ctx, [(x - 20, top + 4), (x + w * 0.2, top - h * 0.4), (x + w * 0.8, top - h * 0.4),
               (x + w + 20, top + 4)])
    sc.shade(ctx, top - h * 0.4, top, (0.35, 0.3, 0.28), (0.2, 0.18, 0.16), 0.4)
    dw = w * 0.36
    block(ctx, x + (w - dw) / 2, base - h * 0.62, dw, h * 0.62, common.darker(color, 0.2), 0.45)
    for a, b in (((x + (w - dw) / 2, base - h * 0.62), (x + (w + dw) / 2, base)),
                 ((x + (w + dw) / 2, base - h * 0.62), (x + (w - dw) / 2, base))):
        line(ctx, a[0], a[1], b[0], b[1], (0.95, 0.93, 0.88), 8)
    block(ctx, x + w / 2 - 30, top - h * 0.28, 60, 50, (0.95, 0.93, 0.88), 0.4)


def silo(s, x, base, w, h):
    ctx = s.ctx
    ctx.rectangle(x, base - h, w, h)
    sc.rounded(ctx, (0.75, 0.75, 0.78), 0.45)
    ctx.arc(x + w / 2, base - h, w / 2, math.pi, 2 * math.pi)
    sc.rounded(ctx, (0.6, 0.6, 0.65), 0.45)
    for k in range(1, 6):
        line(ctx, x, base - h * k / 6, x + w, base - h * k / 6, (0.5, 0.5, 0.55), 2)


def windmill(s, cx, base, h):
    ctx = s.ctx
    poly(ctx, [(cx - h * 0.14, base), (cx + h * 0.14, base), (cx + h * 0.08, base - h * 0.7),
               (cx - h * 0.08, base - h * 0.7)])
    sc.shade(ctx, base - h * 0.7, base, (0.95, 0.92, 0.85), (0.7, 0.66, 0.6), 0.4)
    hub = (cx, base - h * 0.72)
    for k in range(4):
        a = k * math.pi / 2 + 0.35
        ctx.save()
        ctx.translate(*hub)
        ctx.rotate(a)
        block(ctx, 0, -8, h * 0.45, 16, (0.55, 0.4, 0.25), 0.4)
        ctx.restore()


def field_rows(s, top, color):
    ctx = s.ctx
    for k in range(-12, 13):
        poly(ctx, [(s.vx + k * 40, top), (s.vx + k * 40 + 18, top), (s.vx + k * 160 + 70, s.y1),
                   (s.vx + k * 160, s.y1)])
        ctx.set_source_rgba(*(common.darker(color, 0.25) + (0.5,)))
        ctx.fill()


def farm(s, loc):
    h = s.horizon
    open_air(s, "grass", "hills")
    barn(s, 80, h + 30, 360, s.look.wall)
    silo(s, 470, h + 30, 110, 330)
    windmill(s, 880, h + 10, 300)
    sc.fence(s, h + 120, 80, kind="rail")
    poly(s.ctx, [(600, h + 130), (s.x1, h + 130), (s.x1, s.y1), (700, s.y1)])
    s.ctx.set_source_rgb(*common.mix(s.look.ground, (0.55, 0.4, 0.2), 0.5))
    s.ctx.fill()
    field_rows(s, h + 130, (0.55, 0.4, 0.2))
    for x, k in ((-60, 2.4), (120, 2.0), (60, 2.6)):
        sc.prop(s, "hay", x, s.y1 - 30 - k * 20, k)
    sc.prop(s, "barrel", 420, s.y1 - 40, 1.8)
    sc.prop(s, "sack", 540, s.y1 - 20, 1.8)


def ranch(s, loc):
    h = s.horizon
    open_air(s, "earth", "hills")
    stable = common.darker(s.look.wall, 0.1)
    sc.walled(s, "logs", -170, h - 200, 520, 200, stable)
    poly(s.ctx, [(-190, h - 196), (370, h - 196), (330, h - 280), (-150, h - 280)])
    sc.shade(s.ctx, h - 280, h - 196, (0.4, 0.32, 0.25), (0.25, 0.2, 0.15), 0.4)
    for x in (-100, 80, 240):
        block(s.ctx, x, h - 150, 90, 150, (0.15, 0.1, 0.08), 0.3)
    sc.tree(s, 800, h + 30, 380, "round")
    sc.fence(s, h + 160, 110, kind="rail")
    trough(s, 480, h + 150, 220)
    saddle(s, 700, h + 70)
    for x in (60, 900):
        sc.prop(s, "hay", x, s.y1 - 30, 2.2)
    sc.barrel(s, 280, s.y1 - 40, 110)


def trough(s, x, base, w):
    ctx = s.ctx
    poly(ctx, [(x, base - 60), (x + w, base - 60), (x + w - 20, base), (x + 20, base)])
    sc.shade(ctx, base - 60, base, s.look.wood, s.look.wood_dark, 0.45)
    block(ctx, x + 6, base - 60, w - 12, 10, (0.4, 0.6, 0.75), 0.2)


def saddle(s, x, base):
    ctx = s.ctx
    ctx.move_to(x, base - 30)
    ctx.curve_to(x + 30, base - 70, x + 90, base - 40, x + 120, base - 80)
    ctx.curve_to(x + 130, base - 30, x + 100, base + 10, x + 60, base + 10)
    ctx.curve_to(x + 20, base + 10, x, base, x, base - 30)
    ctx.close_path()
    sc.rounded(ctx, (0.5, 0.28, 0.12), 0.45)


def village(s, loc):
    h = s.horizon
    open_air(s, "cobbles", "hills")
    for k, x in enumerate((-170, 160, 480, 800)):
        sc.facade(s, x, h + 10, 290, 260 + (k % 2) * 40, common.lighter(s.accent(), 0.35),
                  s.pick(((0.55, 0.25, 0.18), (0.35, 0.3, 0.3), (0.6, 0.4, 0.2))), 2)
    well(s, 400, s.y1 - 80, 230)
    sc.tree(s, 880, s.y1 - 20, 420, "round")
    sc.prop(s, "barrel", 80, s.y1 - 40, 2.0)
    sc.prop(s, "flowers", 200, s.y1 - 30, 1.8)


def well(s, x, base, w):
    ctx = s.ctx
    sc.floor_shadow(ctx, x + w / 2, base, w * 0.6)
    ctx.rectangle(x, base - w * 0.45, w, w * 0.45)
    sc.rounded(ctx, (0.6, 0.58, 0.55), 0.45)
    sc.pattern(s, "stone", x, base - w * 0.45, w, w * 0.45, (0.6, 0.58, 0.55))
    for lx in (x + 10, x + w - 24):
        block(ctx, lx, base - w * 1.2, 14, w * 0.75, s.look.wood, 0.4)
    poly(ctx, [(x - 20, base - w * 1.15), (x + w + 20, base - w * 1.15), (x + w / 2, base - w * 1.5)])
    sc.shade(ctx, base - w * 1.5, base - w * 1.15, (0.6, 0.3, 0.2), (0.4, 0.18, 0.1), 0.4)
    line(ctx, x + w / 2, base - w * 1.1, x + w / 2, base - w * 0.7, (0.5, 0.4, 0.25), 3)
    block(ctx, x + w / 2 - 18, base - w * 0.72, 36, 30, s.look.wood_dark, 0.4)


def factory(s, loc):
    h = s.horizon
    ctx = s.ctx
    open_air(s, "concrete", "town")
    sc.walled(s, "bricks", -170, 120, 860, h - 120, s.look.wall)
    for k in range(6):  # the saw-tooth roof
        x = -170 + k * 144
        poly(ctx, [(x, 122), (x + 144, 122), (x + 144, 40)])
        sc.shade(ctx, 40, 122, (0.45, 0.5, 0.55), (0.3, 0.32, 0.36), 0.4)
    for x in (760, 900):
        block(ctx, x, -80, 60, h + 80, common.darker(s.look.wall, 0.1), 0.45)
        for k in range(4):
            ctx.arc(x + 30 + k * 20, -110 - k * 50, 30 + k * 14, 0, 2 * math.pi)
            ctx.set_source_rgba(0.75, 0.75, 0.75, 0.5)
            ctx.fill()
    for k in range(5):
        block(ctx, -120 + k * 160, 200, 110, 120, (0.55, 0.65, 0.7), 0.45)
    block(ctx, 560, h - 220, 120, 220, (0.3, 0.3, 0.32), 0.45)
    for k, x in enumerate((40, 160, 100)):
        sc.crate(s, x, s.y1 - 30 - (k == 2) * 110, 110)
    sc.oil_drum(s, 640, s.y1 - 60, 100, (0.2, 0.45, 0.3))
    sc.oil_drum(s, 760, s.y1 - 40, 100, (0.75, 0.5, 0.15))
    conveyor(s, 300, s.y1 - 120, 300)


def conveyor(s, x, base, w):
    ctx = s.ctx
    block(ctx, x, base - 50, w, 24, (0.2, 0.2, 0.22), 0.45)
    for k in range(int(w / 40) + 1):
        ctx.arc(x + k * 40, base - 38, 10, 0, 2 * math.pi)
        ctx.set_source_rgb(0.5, 0.5, 0.52)
        ctx.fill()
    for lx in (x + 20, x + w - 30):
        block(ctx, lx, base - 26, 12, 26, (0.3, 0.3, 0.32), 0.3)
    sc.prop(s, "box", x + 60, base - 50, 1.2)
    sc.prop(s, "box", x + 180, base - 50, 1.0)


def spring(s, loc):
    """A spring in the woods: the water from the rocks, the pool, the trees close round."""
    h = s.horizon
    ctx = s.ctx
    open_air(s, "grass", "trees", clouds=2)
    for x, r in ((300, 140), (420, 180), (560, 150), (660, 110)):
        sc.ellipse(ctx, x, h + 20, r, r * 0.7)
        sc.rounded(ctx, (0.55, 0.54, 0.52), 0.4)
        s.stand(x - r * 0.45, x + r * 0.45, h + 20 - r * 0.62, "rock")
        s.stand(x - r * 0.75, x + r * 0.75, h + 20 - r * 0.25, "rock")
    poly(ctx, [(470, h - 60), (500, h - 60), (530, h + 120), (450, h + 120)])
    ctx.set_source_rgba(0.75, 0.9, 1.0, 0.8)
    ctx.fill()
    sc.ellipse(ctx, 512, h + 200, 300, 80)
    sc.shade(ctx, h + 120, h + 280, (0.35, 0.6, 0.75), (0.2, 0.4, 0.55), 0.3)
    for k in range(3):
        sc.ellipse(ctx, 490 + k * 30, h + 140, 60 + k * 40, 12 + k * 6)
        ctx.set_source_rgba(1, 1, 1, 0.35)
        ctx.set_line_width(2)
        ctx.stroke()
    for x in (-150, -30, 1000, 1120):
        sc.tree(s, x, s.y1 - s.rng.uniform(0, 80), s.rng.uniform(480, 620), s.pick(("pine", "round")))
    for x in (200, 780):
        sc.bush(s, x, s.y1 - 30, 50)
    for x in (340, 700):
        sc.prop(s, "stone", x, s.y1 - 30, 2.2)


def yard(s, loc):
    h = s.horizon
    ctx = s.ctx
    open_air(s, "grass", "town")
    sc.fence(s, h + 20, 170, common.lighter(s.look.wood, 0.1), "picket")
    shed(s, -150, h + 60, 330)
    # the washing on its line between two posts
    for x in (380, 960):
        block(ctx, x, h - 240, 12, 300, s.look.wood_dark, 0.4)
    ctx.move_to(386, h - 230)
    ctx.curve_to(560, h - 200, 780, h - 200, 966, h - 230)
    ctx.set_source_rgb(0.9, 0.9, 0.9)
    ctx.set_line_width(2)
    ctx.stroke()
    for k in range(5):
        x = 430 + k * 105
        poly(ctx, [(x, h - 212), (x + 70, h - 212), (x + 76, h - 120), (x - 6, h - 120)])
        sc.shade(ctx, h - 212, h - 120, common.lighter(s.accent(), 0.3), s.accent(), 0.3)
    for x, c in ((600, (0.3, 0.45, 0.35)), (700, (0.35, 0.35, 0.4))):
        sc.oil_drum(s, x, h + 190, 90, c)
    sc.prop(s, "ball", 240, s.y1 - 40, 1.8)
    sc.bush(s, 900, s.y1 - 30, 60)
    sc.prop(s, "crate", 80, s.y1 - 20, 1.8)


def shed(s, x, base, w):
    ctx = s.ctx
    h = w * 0.85
    sc.walled(s, "planks", x, base - h, w, h, s.look.wall)
    poly(ctx, [(x - 20, base - h + 4), (x + w + 20, base - h + 4), (x + w * 0.5, base - h * 1.35)])
    sc.shade(ctx, base - h * 1.35, base - h, (0.35, 0.35, 0.38), (0.22, 0.22, 0.25), 0.45)
    block(ctx, x + w * 0.3, base - h * 0.7, w * 0.4, h * 0.7, common.darker(s.look.wall, 0.3), 0.45)


def fountain(s, cx, base, w):
    ctx = s.ctx
    sc.ellipse(ctx, cx, base - 30, w / 2, w * 0.12)
    sc.rounded(ctx, (0.7, 0.7, 0.72), 0.45)
    ctx.rectangle(cx - w / 2, base - 30, w, 30)
    sc.rounded(ctx, (0.62, 0.62, 0.65), 0.45)
    sc.ellipse(ctx, cx, base - 32, w * 0.44, w * 0.09)
    ctx.set_source_rgb(0.45, 0.65, 0.8)
    ctx.fill()
    block(ctx, cx - 14, base - 150, 28, 120, (0.7, 0.7, 0.72), 0.4)
    sc.ellipse(ctx, cx, base - 150, 70, 14)
    sc.rounded(ctx, (0.72, 0.72, 0.74), 0.4)
    for side in (-1, 1):
        ctx.move_to(cx, base - 170)
        ctx.curve_to(cx + side * 40, base - 230, cx + side * 90, base - 160, cx + side * 110, base - 50)
        ctx.set_source_rgba(0.8, 0.92, 1.0, 0.7)
        ctx.set_line_width(4)
        ctx.stroke()


def park(s, loc):
    h = s.horizon
    ctx = s.ctx
    open_air(s, "grass", "trees")
    poly(ctx, [(470, h), (560, h), (820, s.y1), (200, s.y1)])
    ctx.set_source_rgb(*common.mix(s.look.floor, (0.8, 0.75, 0.6), 0.5))
    ctx.fill()
    fountain(s, 512, h + 130, 300)
    for x in (-100, 1050):
        sc.tree(s, x, s.y1 - 40, 560, "round")
    for x in (150, 860):
        sc.tree(s, x, h + 60, 320, "round")
    rooms.bench(s, -20, h + 230, 260)
    rooms.bench(s, 780, h + 230, 260)
    for x in (260, 760):
        sc.street_lamp(s, x, h + 120, 260, lit=False)
    for x in (120, 900):
        sc.bush(s, x, s.y1 - 20, 60, flowers=s.accent())


def ferris_wheel(s, cx, cy, r):
    ctx = s.ctx
    for side in (-1, 1):
        line(ctx, cx, cy, cx + side * r * 0.6, s.horizon + 10, (0.85, 0.85, 0.88), 10)
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source_rgb(0.9, 0.9, 0.92)
    ctx.set_line_width(8)
    ctx.stroke()
    for k in range(12):
        a = k * math.pi / 6
        px, py = cx + r * math.cos(a), cy + r * math.sin(a)
        line(ctx, cx, cy, px, py, (0.9, 0.9, 0.92), 3)
        common.rounded_rect(ctx, px - 18, py, 36, 30, 8)
        ctx.set_source_rgb(*s.look.accents[k % len(s.look.accents)])
        ctx.fill()
        ctx.arc(px, py, 5, 0, 2 * math.pi)
        ctx.set_source_rgb(1, 0.9, 0.5)
        ctx.fill()
    sc.glow(ctx, cx, cy, r * 1.4, (1, 0.85, 0.6), 0.2)


def carousel(s, cx, base, w):
    ctx = s.ctx
    h = w * 0.7
    poly(ctx, [(cx - w / 2 - 20, base - h), (cx + w / 2 + 20, base - h), (cx, base - h * 1.45)])
    sc.shade(ctx, base - h * 1.45, base - h, (0.95, 0.35, 0.4), (0.7, 0.15, 0.2), 0.4)
    for k in range(8):
        x = cx - w / 2 + k * w / 7.0
        ctx.arc(x, base - h, 12, 0, math.pi)
        ctx.set_source_rgb(*((1, 0.9, 0.4) if k % 2 else (0.95, 0.35, 0.4)))
        ctx.fill()
    for k in range(5):
        x = cx - w * 0.4 + k * w * 0.2
        line(ctx, x, base - h, x, base - 30, (0.9, 0.75, 0.3), 5)
        sc.ellipse(ctx, x, base - h * 0.45 + (k % 2) * 30, 28, 16)
        sc.rounded(ctx, (0.97, 0.95, 0.9), 0.4)
    sc.ellipse(ctx, cx, base - 20, w / 2 + 10, 26)
    sc.rounded(ctx, (0.8, 0.2, 0.25), 0.45)


def stall(s, x, base, w, color):
    ctx = s.ctx
    h = w * 0.9
    block(ctx, x, base - h * 0.55, w, h * 0.55, s.look.wood, 0.45)
    for k in range(6):
        poly(ctx, [(x + k * w / 6.0, base - h), (x + (k + 1) * w / 6.0, base - h),
                   (x + (k + 1) * w / 6.0, base - h * 0.8), (x + k * w / 6.0, base - h * 0.8)])
        ctx.set_source_rgb(*(color if k % 2 else (0.98, 0.96, 0.92)))
        ctx.fill()
    for lx in (x, x + w - 8):
        block(ctx, lx, base - h * 0.8, 8, h * 0.25, s.look.wood_dark, 0.3)
    bx = x + 10
    while bx < x + w - 40:
        bx += sc.prop(s, s.pick(("ball", "toy", "box")), bx, base - h * 0.55, 0.8) + 6


def fair(s, loc):
    h = s.horizon
    open_air(s, "earth", "town")
    ferris_wheel(s, 760, h - 200, 220)
    carousel(s, 260, h + 120, 380)
    sc.bunting(s, 30)
    stall(s, -170, h + 200, 220, s.accent())
    stall(s, 880, h + 220, 260, s.accent())
    for x in (520, 1000):
        sc.street_lamp(s, x, h + 150, 220)
    sc.prop(s, "barrel", 560, s.y1 - 40, 1.8)


def street(s, loc):
    h = s.horizon
    ctx = s.ctx
    open_air(s, "cobbles", "town")
    # the pavement and the row of house fronts along it, their doors and shop windows
    block(ctx, s.x0, h - 10, s.w, 40, (0.6, 0.6, 0.62), 0.3)
    s.stand(s.x0, s.x1, h - 10, "floor")
    x = s.x0
    k = 0
    while x < s.x1:
        w = s.rng.uniform(230, 300)
        shop = k % 2 == 0
        sc.facade(s, x, h - 10, w, s.rng.uniform(320, 400), common.lighter(s.accent(), 0.2),
                  common.darker(s.accent(), 0.4), 2, not shop, s.look.time,
                  sign=s.accent() if shop else None)
        if shop:
            awning(s, x + 20, h - 190, w - 40, s.accent())
            block(ctx, x + 30, h - 170, w - 60, 130, (0.95, 0.85, 0.55), 0.45)
            s.stand(x + 34, x + w - 34, h - 44, "shelf")
        x += w + 6
        k += 1
    for x in (150, 650):
        sc.street_lamp(s, x, h + 60, 260)
    sc.prop(s, "crate", 60, s.y1 - 40, 1.8)
    sc.prop(s, "newspaper", 420, s.y1 - 30, 1.8)
    sc.prop(s, "can", 860, s.y1 - 30, 1.6)


def awning(s, x, y, w, color):
    ctx = s.ctx
    for k in range(8):
        poly(ctx, [(x + k * w / 8.0, y), (x + (k + 1) * w / 8.0, y), (x + (k + 1) * w / 8.0 + 10,
                   y + 50), (x + k * w / 8.0 + 10, y + 50)])
        ctx.set_source_rgb(*(color if k % 2 else (0.98, 0.96, 0.92)))
        ctx.fill()


def porch(s, loc):
    """The front of a house seen from its path: the porch, its steps, door and windows."""
    h = s.horizon
    ctx = s.ctx
    open_air(s, "grass", "trees")
    sc.walled(s, "planks", -170, -48, 1366, h - 20 + 48, s.look.wall)
    s.stand(s.x0, s.x1, h - 20, "wall")
    sc.door(s, 420, 180, 330, s.accent(), glass=True, base=h - 20)
    for x in (60, 740):
        sc.window(s, x, 60, 220, 230, "square", curtains=common.lighter(s.accent(), 0.4),
                  frame=(0.95, 0.95, 0.95))
    # the porch's boards, roof posts, railing and steps
    block(ctx, s.x0, h - 20, s.w, 70, common.lighter(s.look.wood, 0.1), 0.45)
    for x in (-60, 300, 720, 1080):
        block(ctx, x, s.y0, 24, h - 20 - s.y0, (0.95, 0.95, 0.95), 0.35)
    for k in range(3):
        block(ctx, 380 - k * 30, h + 50 + k * 40, 260 + k * 60, 40, common.lighter(s.look.wood, 0.05),
              0.45)
    s.stand(s.x0, s.x1, h - 20, "floor")
    for x0, x1 in ((s.x0, 330), (690, s.x1)):
        for bx in range(int(x0), int(x1), 26):
            line(ctx, bx, h - 20, bx, h - 120, (0.95, 0.95, 0.95), 8)
        block(ctx, x0, h - 130, x1 - x0, 14, (0.95, 0.95, 0.95), 0.35)
        s.stand(x0, x1, h - 128, "shelf")
    rocking_chair(s, 120, h + 40, 200)
    mailbox(s, 900, s.y1 - 40)
    for x in (0, 760):
        sc.prop(s, "plant", x, s.y1 - 30, 2.2)
    sc.prop(s, "flowers", 260, s.y1 - 20, 1.8)


def rocking_chair(s, x, base, w):
    ctx = s.ctx
    sc.stroke_arc(ctx, x + w / 2, base - w * 1.4, w * 1.4, math.pi * 0.4, math.pi * 0.6,
                  s.look.wood_dark, 8)
    rooms_chair = s.look.wood_dark
    block(ctx, x + w * 0.15, base - w * 0.5, w * 0.7, 12, rooms_chair, 0.4)
    block(ctx, x + w * 0.15, base - w * 1.2, 12, w * 0.75, rooms_chair, 0.4)
    for k in range(4):
        line(ctx, x + w * 0.15, base - w * (0.6 + 0.15 * k), x + w * 0.5, base - w * (0.6 + 0.15 * k),
             rooms_chair, 4)
    for lx in (x + w * 0.2, x + w * 0.78):
        line(ctx, lx, base - w * 0.5, lx, base - w * 0.1, rooms_chair, 7)


def mailbox(s, x, base):
    ctx = s.ctx
    block(ctx, x + 30, base - 150, 14, 150, s.look.wood_dark, 0.4)
    ctx.move_to(x, base - 150)
    ctx.line_to(x, base - 200)
    ctx.arc(x + 37, base - 200, 37, math.pi, 2 * math.pi)
    ctx.line_to(x + 74, base - 150)
    ctx.close_path()
    sc.rounded(ctx, (0.3, 0.35, 0.6), 0.45)
    block(ctx, x + 70, base - 232, 8, 40, (0.85, 0.2, 0.15), 0.4)


def gas_station(s, loc):
    h = s.horizon
    ctx = s.ctx
    open_air(s, "concrete", "hills")
    # the shop, the canopy over the pumps and the sign on its pole
    block(ctx, 560, h - 210, 520, 210, s.look.wall, 0.45)
    block(ctx, 600, h - 170, 260, 120, (0.7, 0.85, 0.95), 0.45)
    block(ctx, 594, h - 52, 272, 8, common.lighter(s.look.wall, 0.1), 0.4)
    s.stand(598, 862, h - 50, "sill")
    block(ctx, 560, h - 250, 520, 44, s.look.trim, 0.45)
    common.text(ctx, "GAS", 820, h - 228, 30, (0.98, 0.98, 0.98))
    block(ctx, -170, 30, 720, 70, s.look.trim, 0.45)
    block(ctx, -170, 100, 720, 14, (0.95, 0.95, 0.95), 0.3)
    for x in (40, 380):
        block(ctx, x, 114, 24, h + 130 - 114, (0.92, 0.92, 0.92), 0.35)
    for x in (110, 260):
        sc.fuel_pump(s, x, h + 170, 90, s.look.trim)
    block(ctx, 1030, -48, 22, h + 48, (0.4, 0.4, 0.42), 0.4)
    ctx.arc(1041, 40, 70, 0, 2 * math.pi)
    sc.rounded(ctx, s.look.trim, 0.45)
    sc.car(s, 520, s.y1 - 70, 520, s.accent())
    sc.tyre_stack(s, -80, s.y1 - 40, 60, 3)
    sc.oil_drum(s, 420, s.y1 - 10, 90, (0.25, 0.5, 0.3))


def scrap_heap(s, cx, base, w, h):
    ctx = s.ctx
    ctx.move_to(cx - w / 2, base)
    ctx.curve_to(cx - w * 0.3, base - h, cx + w * 0.3, base - h, cx + w / 2, base)
    ctx.close_path()
    sc.shade(ctx, base - h, base, (0.5, 0.42, 0.36), (0.3, 0.25, 0.2), 0.4)
    for _ in range(int(w / 14)):
        x = s.rng.uniform(cx - w * 0.4, cx + w * 0.4)
        top = base - h * (1 - abs(x - cx) / (w * 0.5)) * 0.8
        y = s.rng.uniform(top, base - 10)
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(s.rng.uniform(-1, 1))
        kind = s.rng.randrange(3)
        c = s.pick(((0.55, 0.3, 0.15), (0.45, 0.47, 0.5), (0.35, 0.45, 0.55), (0.6, 0.55, 0.3)))
        if kind == 0:
            block(ctx, -30, -8, 60, 16, c, 0.4)
        elif kind == 1:
            ctx.arc(0, 0, 14, 0, 2 * math.pi)
            ctx.set_source_rgb(0.12, 0.12, 0.13)
            ctx.fill()
        else:
            poly(ctx, [(-20, 10), (20, 10), (10, -18)])
            sc.rounded(ctx, c, 0.4)
        ctx.restore()
    for t in (0.25, 0.5, 0.72):  # ledges of the heap's slope that things lie on
        half = w * 0.5 * (1 - t) * 0.85
        s.stand(cx - half, cx + half, base - h * 0.75 * t, "heap")


def crane(s, x, base, h):
    ctx = s.ctx
    block(ctx, x, base - 80, 160, 80, (0.9, 0.7, 0.15), 0.45)
    line(ctx, x + 60, base - 80, x + 300, base - h, (0.9, 0.7, 0.15), 16)
    line(ctx, x + 300, base - h, x + 300, base - h * 0.45, (0.2, 0.2, 0.2), 3)
    sc.ellipse(ctx, x + 300, base - h * 0.42, 40, 18)
    ctx.set_source_rgb(0.35, 0.35, 0.38)
    ctx.fill()


def junkyard(s, loc):
    h = s.horizon
    open_air(s, "earth", "town")
    sc.fence(s, h + 10, 140, (0.55, 0.55, 0.58), "picket")
    scrap_heap(s, 200, h + 60, 520, 300)
    scrap_heap(s, 820, h + 80, 560, 340)
    crane(s, 460, h + 40, 420)
    for k in range(3):
        sc.car(s, 500 + k * 10, h + 160 - k * 60, 360, s.pick(((0.55, 0.3, 0.2), (0.35, 0.4, 0.5),
                                                              (0.5, 0.5, 0.3))), old=True)
    sc.tyre_stack(s, 60, s.y1 - 40, 70, 4)
    sc.tyre_stack(s, 180, s.y1 - 20, 60, 2)
    sc.oil_drum(s, 900, s.y1 - 30, 100, (0.55, 0.3, 0.15))


def island(s, loc):
    h = s.horizon
    ctx = s.ctx
    open_air(s, "sand", None)
    # the sea to the floor line and its surf on the sand
    ctx.rectangle(s.x0, h - 60, s.w, 80)
    sc.shade(ctx, h - 60, h + 20, (0.2, 0.5, 0.7), (0.3, 0.7, 0.8))
    for k in range(5):
        y = h - 40 + k * 14
        line(ctx, s.x0, y, s.x1, y, (1, 1, 1), 1.5, 0.3)
    ctx.move_to(s.x0, h + 20)
    for k in range(16):
        ctx.curve_to(s.x0 + k * 90 + 30, h + 40, s.x0 + k * 90 + 60, h + 10, s.x0 + (k + 1) * 90, h + 24)
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.set_line_width(5)
    ctx.stroke()
    hut(s, 640, h + 150, 360)
    boat(s, -60, h + 130, 360)
    for x in (380, 1020):
        sc.tree(s, x, s.y1 - s.rng.uniform(20, 90), s.rng.uniform(460, 560), "palm")
    sc.prop(s, "barrel", 200, s.y1 - 40, 1.8)
    sc.prop(s, "sack", 320, s.y1 - 20, 1.6)


def hut(s, x, base, w):
    ctx = s.ctx
    h = w * 0.6
    for lx in (x + 20, x + w - 34):
        block(ctx, lx, base - h * 0.4, 14, h * 0.4, s.look.wood_dark, 0.4)
    sc.walled(s, "planks", x, base - h, w, h * 0.62, s.look.wood)
    poly(ctx, [(x - 40, base - h + 6), (x + w + 40, base - h + 6), (x + w * 0.5, base - h * 1.6)])
    sc.shade(ctx, base - h * 1.6, base - h, (0.85, 0.75, 0.45), (0.65, 0.5, 0.25), 0.4)
    for k in range(12):
        xx = x - 40 + k * (w + 80) / 12.0
        line(ctx, xx, base - h + 6, xx + 6, base - h + 30, (0.6, 0.45, 0.2), 3)
    block(ctx, x + w * 0.4, base - h * 0.85, w * 0.2, h * 0.45, (0.15, 0.1, 0.08), 0.3)


def boat(s, x, base, w):
    ctx = s.ctx
    ctx.move_to(x, base - w * 0.2)
    ctx.line_to(x + w, base - w * 0.2)
    ctx.curve_to(x + w * 0.9, base, x + w * 0.8, base, x + w * 0.7, base)
    ctx.line_to(x + w * 0.25, base)
    ctx.curve_to(x + w * 0.1, base, x + w * 0.05, base - w * 0.1, x, base - w * 0.2)
    ctx.close_path()
    sc.shade(ctx, base - w * 0.2, base, common.lighter(s.accent(), 0.2), s.accent(), 0.45)
    line(ctx, x + w * 0.5, base - w * 0.2, x + w * 0.5, base - w * 0.9, s.look.wood_dark, 6)
    poly(ctx, [(x + w * 0.52, base - w * 0.88), (x + w * 0.52, base - w * 0.28),
               (x + w * 0.85, base - w * 0.3)])
    ctx.set_source_rgb(0.97, 0.95, 0.9)
    ctx.fill()
