"""The pieces the scenes are built from: a scene's frame (the wide picture around the plain one,
its floor line and depth), walls, floors and ceilings, windows and doors, lights, and the
furniture and things of the places, each drawn at a place and a size the caller gives. Colours
come from the location's look; chance from the scene's own seeded source."""

import math

import cairo

import common

# The picture of a scene and its wide form; the wide one shows the same room with this offset.
PICTURE = (1024, 768)
WIDE_PICTURE = (1366, 864)
WIDE_OFFSET = (171, 48)


class Scene:
    """What a place's painter draws with: the context, the location's look, its seeded chance and
    the wide picture's area in the plain picture's frame, with the line where the floor (or the
    ground) meets the back wall (or the far distance)."""

    def __init__(self, ctx, look, rng, area, horizon):
        self.ctx, self.look, self.rng = ctx, look, rng
        self.x0, self.y0, self.w, self.h = area
        self.x1, self.y1 = self.x0 + self.w, self.y0 + self.h
        self.horizon = horizon
        self.vx = PICTURE[0] / 2.0  # where the floor's lines run to
        self.surfaces = None  # what notes the places things stand on (surfaces.Notes), or None

    def stand(self, x0, x1, y, kind, region=None):
        """Notes a surface things may stand on: a board or top from x0 to x1 at height y, the
        floor (kind "floor", y where it begins) or the back wall whose bare parts take shelves
        (kind "wall", y where it ends), once what stands on it is drawn. A floor's `region` is the
        outline of the part of the picture it takes, when that is not the whole breadth."""
        if self.surfaces is not None:
            self.surfaces.note(self, x0, x1, y, kind, region)

    def depth(self, y):
        """How large a thing standing at y is drawn: 1 at the bottom of the plain picture,
        smaller towards the floor line."""
        t = (y - self.horizon) / float(max(1.0, PICTURE[1] - self.horizon))
        return max(0.45, min(1.25, 0.55 + 0.45 * t))

    def pick(self, seq):
        return seq[self.rng.randrange(len(seq))]

    def accent(self):
        return self.pick(self.look.accents)


# ---- plain drawing ----------------------------------------------------------------------

def poly(ctx, points):
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def fill(ctx, source, outline=0.0, width=1.5):
    """Fills the current path from the source, outlined in black at `outline` opacity when asked."""
    ctx.set_source(source)
    if outline > 0:
        ctx.fill_preserve()
        ctx.set_source_rgba(0, 0, 0, outline)
        ctx.set_line_width(width)
        ctx.stroke()
    else:
        ctx.fill()


def shade(ctx, y0, y1, top, bottom, outline=0.0, width=1.5):
    """Fills the current path with a gradient from top to bottom, outlined in black when asked."""
    fill(ctx, common.vertical_gradient(cairo, y0, y1, top, bottom), outline, width)


def across(ctx, x0, x1, stops, outline=0.0, width=1.5):
    """Fills the current path with colours running from x0 to x1 (a round thing's light)."""
    g = cairo.LinearGradient(x0, 0, x1, 0)
    for at, color in stops:
        g.add_color_stop_rgb(at, *color)
    fill(ctx, g, outline, width)


def walled(s, style, x, y, w, h, color, outline=0.45):
    """A wall's face of its own (a shed's, a shop's, a chimney breast's): the block and its
    pattern."""
    block(s.ctx, x, y, w, h, color, outline)
    pattern(s, style, x, y, w, h, color)


def stroke_arc(ctx, cx, cy, r, a0, a1, color, width):
    ctx.arc(cx, cy, r, a0, a1)
    ctx.set_source_rgb(*color)
    ctx.set_line_width(width)
    ctx.stroke()


def framed(ctx, x, y, w, h, frame, inner, border, outline=0.5):
    """A pane in its frame (a mirror, a window's glass, a board's face)."""
    block(ctx, x, y, w, h, frame, outline)
    block(ctx, x + border, y + border, w - 2 * border, h - 2 * border, inner, 0.3)


def rounded(ctx, color, outline=0.3):
    """Fills a round thing lit from the left: light, colour, dark."""
    ext = ctx.path_extents()
    across(ctx, ext[0], ext[2], ((0, common.lighter(color, 0.25)), (0.45, color),
                                 (1, common.darker(color, 0.35))), outline)


def block(ctx, x, y, w, h, color, outline=0.35, light=0.12, dark=0.3):
    ctx.rectangle(x, y, w, h)
    shade(ctx, y, y + h, common.lighter(color, light), common.darker(color, dark), outline)


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(max(rx, 0.01), max(ry, 0.01))
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def line(ctx, x0, y0, x1, y1, color, width, alpha=1.0):
    ctx.move_to(x0, y0)
    ctx.line_to(x1, y1)
    ctx.set_source_rgba(color[0], color[1], color[2], alpha)
    ctx.set_line_width(width)
    ctx.stroke()


def glow(ctx, x, y, r, color, alpha):
    """A pool of light: the colour at its middle fading to nothing at r."""
    g = cairo.RadialGradient(x, y, 0, x, y, r)
    g.add_color_stop_rgba(0, color[0], color[1], color[2], alpha)
    g.add_color_stop_rgba(0.45, color[0], color[1], color[2], alpha * 0.45)
    g.add_color_stop_rgba(1, color[0], color[1], color[2], 0)
    ctx.save()
    ctx.set_operator(cairo.OPERATOR_ADD)
    ctx.arc(x, y, r, 0, 2 * math.pi)
    ctx.set_source(g)
    ctx.fill()
    ctx.restore()


def floor_shadow(ctx, cx, base, rx, alpha=0.3):
    ellipse(ctx, cx, base, rx, rx * 0.16)
    ctx.set_source_rgba(0, 0, 0, alpha)
    ctx.fill()


# ---- walls, floors, ceilings --------------------------------------------------------------

def back_wall(s, style, top=None, bottom=None, color=None):
    """The wall behind the room from `top` to `bottom` (the floor line), patterned by `style`."""
    ctx, look = s.ctx, s.look
    top = s.y0 if top is None else top
    bottom = s.horizon if bottom is None else bottom
    color = color or look.wall
    ctx.rectangle(s.x0, top, s.w, bottom - top)
    shade(ctx, top, bottom, common.lighter(color, 0.08), common.darker(color, 0.28))
    ctx.save()
    ctx.rectangle(s.x0, top, s.w, bottom - top)
    ctx.clip()
    pattern(s, style, s.x0, top, s.w, bottom - top, color)
    ctx.restore()
    s.stand(s.x0, s.x1, bottom, "wall")


def pattern(s, style, x, y, w, h, color):
    ctx, rng = s.ctx, s.rng
    light = common.lighter(color, 0.3)
    darkc = common.darker(color, 0.4)
    if style == "tiles":  # small square tiles with grout
        size = rng.choice((34, 40, 46))
        ctx.set_source_rgba(*(darkc + (0.35,)))
        ctx.set_line_width(2)
        for gx in range(int(x), int(x + w) + size, size):
            ctx.move_to(gx, y)
            ctx.line_to(gx, y + h)
        for gy in range(int(y), int(y + h) + size, size):
            ctx.move_to(x, gy)
            ctx.line_to(x + w, gy)
        ctx.stroke()
        ctx.set_source_rgba(1, 1, 1, 0.18)
        for gy in range(int(y), int(y + h), size):
            for gx in range(int(x), int(x + w), size):
                ctx.rectangle(gx + 4, gy + 4, size * 0.35, 3)
        ctx.fill()
    elif style == "stripes":
        ctx.set_source_rgba(*(light + (0.22,)))
        for sx in range(int(x), int(x + w), 56):
            ctx.rectangle(sx, y, 20, h)
        ctx.fill()
    elif style == "damask":
        ctx.set_source_rgba(*(light + (0.2,)))
        for row, sy in enumerate(range(int(y), int(y + h), 60)):
            for sx in range(int(x) + (row % 2) * 35, int(x + w), 70):
                ctx.move_to(sx, sy)
                ctx.curve_to(sx + 16, sy + 14, sx + 16, sy + 30, sx, sy + 44)
                ctx.curve_to(sx - 16, sy + 30, sx - 16, sy + 14, sx, sy)
                ctx.close_path()
        ctx.fill()
    elif style == "flowers":
        ctx.set_source_rgba(*(light + (0.28,)))
        for row, sy in enumerate(range(int(y) + 12, int(y + h), 46)):
            for sx in range(int(x) + (row % 2) * 27, int(x + w), 54):
                for k in range(5):
                    a = k * 2 * math.pi / 5
                    ctx.arc(sx + 5 * math.cos(a), sy + 5 * math.sin(a), 3.5, 0, 2 * math.pi)
                    ctx.fill()
    elif style == "planks":  # upright boards
        for k, px in enumerate(range(int(x), int(x + w), 38)):
            ctx.rectangle(px, y, 38, h)
            tone = 0.06 * ((k * 7) % 5 - 2)
            ctx.set_source_rgba(*((common.lighter(color, tone) if tone > 0
                                   else common.darker(color, -tone)) + (0.55,)))
            ctx.fill()
            line(ctx, px, y, px, y + h, darkc, 2, 0.55)
        ctx.set_source_rgba(*(darkc + (0.5,)))
        for k in range(int(w / 38) + 1):
            for ny in (y + h * 0.2, y + h * 0.75):
                ctx.arc(x + k * 38 + 8, ny, 2, 0, 2 * math.pi)
                ctx.fill()
    elif style == "logs":
        for k, ly in enumerate(range(int(y), int(y + h), 30)):
            ctx.rectangle(x, ly, w, 30)
            ctx.set_source(common.vertical_gradient(cairo, ly, ly + 30, light, darkc, 0.45))
            ctx.fill()
    elif style in ("bricks", "stone"):
        bh = 24 if style == "bricks" else 46
        ctx.set_source_rgba(*(darkc + (0.45,)))
        ctx.set_line_width(2 if style == "bricks" else 3)
        for row, by in enumerate(range(int(y), int(y + h), bh)):
            ctx.move_to(x, by)
            ctx.line_to(x + w, by)
            bw = 58 if style == "bricks" else 90
            off = (row % 2) * bw / 2 + (rng.uniform(-20, 20) if style == "stone" else 0)
            for bx in range(int(x + off), int(x + w), bw):
                ctx.move_to(bx, by)
                ctx.line_to(bx, by + bh)
        ctx.stroke()
        ctx.set_source_rgba(*(light + (0.12,)))
        for _ in range(int(w * h / 9000)):
            ctx.rectangle(rng.uniform(x, x + w), rng.uniform(y, y + h), rng.uniform(20, 50), 5)
        ctx.fill()
    elif style == "plaster":
        for _ in range(int(w * h / 16000)):
            ellipse(ctx, rng.uniform(x, x + w), rng.uniform(y, y + h), rng.uniform(30, 90),
                    rng.uniform(14, 40))
            ctx.set_source_rgba(*((darkc if rng.random() < 0.5 else light) + (0.08,)))
            ctx.fill()
        ctx.set_source_rgba(*(darkc + (0.3,)))
        ctx.set_line_width(1.5)
        for _ in range(4):  # cracks
            cx, cy = rng.uniform(x, x + w), rng.uniform(y, y + h * 0.7)
            ctx.move_to(cx, cy)
            for _k in range(4):
                cx += rng.uniform(-20, 20)
                cy += rng.uniform(8, 26)
                ctx.line_to(cx, cy)
            ctx.stroke()
    elif style == "canvas":  # a tent's stripes narrowing to its top
        colors = (s.look.accents[0], common.lighter(s.look.accents[0], 0.75))
        band = 90
        for k, bx in enumerate(range(int(x) - band * 4, int(x + w) + band * 4, band)):
            poly(ctx, [(s.vx + (bx - s.vx) * 0.25, y), (s.vx + (bx + band - s.vx) * 0.25, y),
                       (bx + band, y + h), (bx, y + h)])
            ctx.set_source_rgb(*colors[k % 2])
            ctx.fill()
    elif style == "metal":
        ctx.set_source_rgba(*(darkc + (0.5,)))
        ctx.set_line_width(2)
        for px in range(int(x), int(x + w), 160):
            ctx.move_to(px, y)
            ctx.line_to(px, y + h)
        for py in range(int(y), int(y + h), 120):
            ctx.move_to(x, py)
            ctx.line_to(x + w, py)
        ctx.stroke()
        ctx.set_source_rgba(*(light + (0.5,)))
        for px in range(int(x), int(x + w), 160):
            for py in range(int(y), int(y + h), 120):
                for dx, dy in ((10, 10), (150, 10), (10, 110), (150, 110)):
                    ctx.arc(px + dx, py + dy, 3, 0, 2 * math.pi)
                    ctx.fill()
    elif style == "marble":
        ctx.set_source_rgba(*(darkc + (0.18,)))
        ctx.set_line_width(1.5)
        for _ in range(int(w / 60)):
            cx, cy = rng.uniform(x, x + w), y
            ctx.move_to(cx, cy)
            while cy < y + h:
                cx += rng.uniform(-30, 30)
                cy += rng.uniform(20, 60)
                ctx.line_to(cx, cy)
            ctx.stroke()
        ctx.set_source_rgba(*(darkc + (0.3,)))
        for px in range(int(x), int(x + w), 200):
            ctx.rectangle(px, y, 2, h)
        ctx.fill()


def wainscot(s, height, color=None):
    """Wooden panelling along the foot of the back wall, with its rail."""
    ctx = s.ctx
    color = color or s.look.wood
    top = s.horizon - height
    ctx.rectangle(s.x0, top, s.w, height)
    shade(ctx, top, s.horizon, color, common.darker(color, 0.35))
    ctx.set_source_rgba(0, 0, 0, 0.18)
    ctx.set_line_width(2)
    for x in range(int(s.x0), int(s.x1), 70):
        ctx.rectangle(x + 9, top + 12, 52, height - 24)
    ctx.stroke()
    block(ctx, s.x0, top - 8, s.w, 10, s.look.trim, 0.25)


def skirting(s):
    block(s.ctx, s.x0, s.horizon - 14, s.w, 14, common.darker(s.look.trim, 0.15), 0.25)


def ceiling(s, depth, color=None, beams=False):
    """The ceiling over the wide picture's top, `depth` deep below the picture's top edge, with
    its cornice (and beams running back)."""
    ctx = s.ctx
    color = color or common.darker(s.look.wall, 0.25)
    bottom = depth
    ctx.rectangle(s.x0, s.y0, s.w, bottom - s.y0)
    shade(ctx, s.y0, bottom, common.darker(color, 0.3), color)
    if beams:
        for k in range(-6, 7):
            x = s.vx + k * 150
            poly(ctx, [(x - 18, s.y0), (x + 18, s.y0), (s.vx + k * 120 + 14, bottom),
                       (s.vx + k * 120 - 14, bottom)])
            ctx.set_source_rgb(*common.darker(s.look.wood, 0.2))
            ctx.fill()
    block(ctx, s.x0, bottom - 6, s.w, 12, common.lighter(color, 0.15), 0.2)


def floor(s, style, color=None, top=None):
    """The floor from the floor line to the picture's foot, patterned by `style` in perspective."""
    ctx, rng = s.ctx, s.rng
    color = color or s.look.floor
    top = s.horizon if top is None else top
    ctx.rectangle(s.x0, top, s.w, s.y1 - top)
    shade(ctx, top, s.y1, common.darker(color, 0.25), common.lighter(color, 0.08))
    ctx.save()
    ctx.rectangle(s.x0, top, s.w, s.y1 - top)
    ctx.clip()
    depth = s.y1 - top
    dark = (0, 0, 0)
    if style == "boards":
        radiating(s, top, 16, 45, 170, 0.22)
        for k in range(1, 9):
            yy = top + depth * (k / 9.0) ** 1.6
            for j in range(-16, 16, 2):
                off = (k % 2)
                t = (yy - top) / depth
                xa = s.vx + (j + off) * (45 + 125 * t)
                line(ctx, xa, yy, xa + 45 + 125 * t, yy, dark, 1, 0.18)
    elif style in ("checker", "tiles", "stone"):
        rows = 9 if style != "stone" else 6
        other = common.lighter(color, 0.45) if style == "checker" else common.lighter(color, 0.12)
        for r in range(rows):
            ya = top + depth * (r / float(rows)) ** 1.4
            yb = top + depth * ((r + 1) / float(rows)) ** 1.4
            ta, tb = (ya - top) / depth, (yb - top) / depth
            for k in range(-16, 16):
                if style == "checker" and (r + k) % 2:
                    continue

                def at(kk, t):
                    return s.vx + kk * (48 + 130 * t)
                poly(ctx, [(at(k, ta), ya), (at(k + 1, ta), ya), (at(k + 1, tb), yb),
                           (at(k, tb), yb)])
                if style == "checker":
                    ctx.set_source_rgba(*(other + (0.85,)))
                    ctx.fill()
                else:
                    ctx.set_source_rgba(*(other + (rng.uniform(0.1, 0.45),)))
                    ctx.fill_preserve()
                    ctx.set_source_rgba(0, 0, 0, 0.3)
                    ctx.set_line_width(2)
                    ctx.stroke()
    elif style == "carpet":
        ctx.set_source_rgba(*(common.lighter(color, 0.25) + (0.3,)))
        ctx.set_line_width(5)
        for k in (0.12, 0.9):
            yy = top + depth * k
            ctx.move_to(s.x0, yy)
            ctx.line_to(s.x1, yy)
        ctx.stroke()
    elif style in ("grass", "earth", "sand", "gravel", "cobbles", "concrete", "sawdust"):
        if style == "cobbles":
            for r in range(12):
                yy = top + depth * (r / 12.0) ** 1.3
                size = 14 + 40 * (yy - top) / depth
                for k in range(int(s.w / size) + 2):
                    ellipse(ctx, s.x0 + k * size + (r % 2) * size / 2, yy, size * 0.45,
                            size * 0.22)
                    ctx.set_source_rgba(*(common.lighter(color, rng.uniform(0, 0.25)) + (0.8,)))
                    ctx.fill_preserve()
                    ctx.set_source_rgba(0, 0, 0, 0.25)
                    ctx.set_line_width(1)
                    ctx.stroke()
        elif style == "concrete":
            radiating(s, top, 8, 110, 420, 0.2)
            ctx.set_source_rgba(0, 0, 0, 0.2)
            for k in range(1, 5):
                yy = top + depth * (k / 5.0) ** 1.5
                ctx.move_to(s.x0, yy)
                ctx.line_to(s.x1, yy)
            ctx.stroke()
            for _ in range(12):  # stains
                ellipse(ctx, rng.uniform(s.x0, s.x1), rng.uniform(top, s.y1), rng.uniform(20, 70),
                        rng.uniform(6, 18))
                ctx.set_source_rgba(0, 0, 0, 0.08)
                ctx.fill()
        else:
            count = {"grass": 500, "earth": 160, "sand": 260, "gravel": 420, "sawdust": 300}[style]
            for _ in range(count):
                yy = rng.uniform(top, s.y1)
                t = (yy - top) / depth
                xx = rng.uniform(s.x0, s.x1)
                if style == "grass":
                    tall = 4 + 12 * t
                    ctx.move_to(xx, yy)
                    ctx.line_to(xx + rng.uniform(-3, 3) * t, yy - tall)
                    ctx.set_source_rgba(*(common.mix(color, (0.2, 0.5, 0.1), rng.random() * 0.5) +
                                          (0.7,)))
                    ctx.set_line_width(1 + t * 1.5)
                    ctx.stroke()
                else:
                    r = (1 + 4 * t) * (2.5 if style == "gravel" else 1.5)
                    ellipse(ctx, xx, yy, r, r * 0.6)
                    tone = common.lighter(color, 0.3) if rng.random() < 0.5 else \
                        common.darker(color, 0.3)
                    ctx.set_source_rgba(*(tone + (0.5,)))
                    ctx.fill()
    ctx.restore()
    s.stand(s.x0, s.x1, top, "floor")


def radiating(s, top, count, far, near, alpha):
    """The floor's lines running from the viewer to the far wall: 2 * count + 1 of them, `far`
    apart at the floor line and `near` apart at the picture's foot."""
    ctx = s.ctx
    ctx.set_source_rgba(0, 0, 0, alpha)
    ctx.set_line_width(2)
    for k in range(-count, count + 1):
        ctx.move_to(s.vx + k * far, top)
        ctx.line_to(s.vx + k * near, s.y1)
    ctx.stroke()


def rug(s, cx, cy, rx, color, round_=True):
    ctx = s.ctx
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(1.0, 0.3)
    for k, t in enumerate((1.0, 0.84, 0.6)):
        if round_:
            ctx.arc(0, 0, rx * t, 0, 2 * math.pi)
        else:
            ctx.rectangle(-rx * t, -rx * t * 0.9, 2 * rx * t, 1.8 * rx * t)
        ctx.set_source_rgb(*(common.darker(color, 0.25) if k % 2 == 0 else
                             common.lighter(color, 0.2)))
        ctx.fill()
    ctx.restore()
    s.stand(s.x0, s.x1, s.horizon, "floor")


def runner(s, color, near=260, far=60):
    """A carpet running from the floor line straight to the viewer."""
    ctx = s.ctx
    poly(ctx, [(s.vx - far, s.horizon), (s.vx + far, s.horizon), (s.vx + near, s.y1),
               (s.vx - near, s.y1)])
    shade(ctx, s.horizon, s.y1, common.darker(color, 0.3), color)
    for k in (0.82, 0.9):
        poly(ctx, [(s.vx - far * k, s.horizon), (s.vx - far * k + 5, s.horizon),
                   (s.vx - near * k + 14, s.y1), (s.vx - near * k, s.y1)])
        poly(ctx, [(s.vx + far * k - 5, s.horizon), (s.vx + far * k, s.horizon),
                   (s.vx + near * k, s.y1), (s.vx + near * k - 14, s.y1)])
    ctx.set_source_rgba(0.95, 0.78, 0.3, 0.8)
    ctx.fill()
    s.stand(s.x0, s.x1, s.horizon, "floor")


# ---- windows, doors, arches --------------------------------------------------------------

def outside(s, x, y, w, h, time):
    """What a window shows: sky by day, dusk or night, with roofs or trees beyond."""
    ctx, look = s.ctx, s.look
    skies = {"day": (common.lighter(look.sky, 0.25), look.sky),
             "dusk": ((0.98, 0.70, 0.40), (0.45, 0.30, 0.55)),
             "night": ((0.10, 0.12, 0.28), (0.03, 0.04, 0.12))}
    top, bottom = skies.get(time, skies["day"])
    ctx.rectangle(x, y, w, h)
    shade(ctx, y, y + h, bottom if time == "day" else top, top if time == "day" else bottom)
    ctx.save()
    ctx.rectangle(x, y, w, h)
    ctx.clip()
    if time == "night":
        ctx.arc(x + w * 0.72, y + h * 0.25, min(w, h) * 0.11, 0, 2 * math.pi)
        ctx.set_source_rgb(0.95, 0.93, 0.80)
        ctx.fill()
        ctx.set_source_rgba(1, 1, 1, 0.8)
        for _ in range(8):
            ctx.arc(x + s.rng.uniform(0, w), y + s.rng.uniform(0, h * 0.6), 1.3, 0, 2 * math.pi)
            ctx.fill()
    far = common.darker(look.ground, 0.25) if time == "day" else (0.05, 0.05, 0.10)
    ctx.set_source_rgba(*(far + (0.85,)))
    for _ in range(3):
        ctx.arc(x + w * s.rng.random(), y + h * s.rng.uniform(0.85, 1.0), s.rng.uniform(25, 55),
                0, 2 * math.pi)
        ctx.fill()
    ctx.restore()


def window(s, x, y, w, h, style="square", time="day", curtains=None, frame=None):
    """A window in the back wall with its frame and sill; `curtains` a colour or None."""
    ctx = s.ctx
    frame = frame or s.look.trim
    if style == "round":
        r = min(w, h) / 2
        cx, cy = x + w / 2, y + h / 2
        ctx.arc(cx, cy, r + 12, 0, 2 * math.pi)
        rounded(ctx, (0.62, 0.62, 0.66), 0.5)
        ctx.save()
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
        ctx.clip()
        outside(s, x, y, w, h, time)
        ctx.restore()
        for k in range(8):
            a = k * math.pi / 4
            ctx.arc(cx + (r + 6) * math.cos(a), cy + (r + 6) * math.sin(a), 2.5, 0, 2 * math.pi)
            ctx.set_source_rgb(0.35, 0.35, 0.38)
            ctx.fill()
        return
    arched = style in ("arched", "stained")
    ctx.save()
    opening(ctx, x - 10, y - 10, w + 20, h + 20, arched)
    ctx.set_source_rgb(*frame)
    ctx.fill()
    opening(ctx, x, y, w, h, arched)
    ctx.clip()
    if style == "stained":
        stained_glass(s, x, y, w, h)
    else:
        outside(s, x, y, w, h, time)
    ctx.restore()
    bar = common.darker(frame, 0.2)
    if style == "barred":
        for k in range(1, 5):
            line(ctx, x + w * k / 5.0, y, x + w * k / 5.0, y + h, (0.2, 0.2, 0.22), 5)
    elif style == "blinds":
        for yy in range(int(y), int(y + h * 0.7), 12):
            block(ctx, x, yy, w, 8, common.lighter(frame, 0.4), 0.2)
    elif style != "stained":
        line(ctx, x + w / 2, y, x + w / 2, y + h, bar, 6)
        line(ctx, x, y + h * 0.45, x + w, y + h * 0.45, bar, 6)
    block(ctx, x - 18, y + h + 6, w + 36, 12, common.lighter(frame, 0.1), 0.3)
    if curtains:
        drape(s, x - 30, y - 26, 54, h + 50, curtains, "left")
        drape(s, x + w - 24, y - 26, 54, h + 50, curtains, "right")
        block(ctx, x - 46, y - 34, w + 92, 8, s.look.wood_dark, 0.3)


def opening(ctx, x, y, w, h, arched=True):
    """The path of an opening: a rectangle, or one whose top is a half circle."""
    if arched:
        r = w / 2.0
        ctx.move_to(x, y + h)
        ctx.line_to(x, y + r)
        ctx.arc(x + r, y + r, r, math.pi, 2 * math.pi)
        ctx.line_to(x + w, y + h)
        ctx.close_path()
    else:
        ctx.rectangle(x, y, w, h)


def stained_glass(s, x, y, w, h):
    ctx = s.ctx
    colors = ((0.85, 0.2, 0.2), (0.2, 0.4, 0.85), (0.95, 0.8, 0.2), (0.2, 0.65, 0.35),
              (0.6, 0.25, 0.7))
    step = w / 4.0
    for row in range(int(h / step) + 1):
        for col in range(4):
            ctx.rectangle(x + col * step, y + row * step, step, step)
            ctx.set_source_rgb(*colors[(row * 3 + col * 2) % len(colors)])
            ctx.fill()
    ctx.set_source_rgb(0.15, 0.12, 0.1)
    ctx.set_line_width(4)
    for col in range(5):
        ctx.move_to(x + col * step, y)
        ctx.line_to(x + col * step, y + h)
    for row in range(int(h / step) + 1):
        ctx.move_to(x, y + row * step)
        ctx.line_to(x + w, y + row * step)
    ctx.stroke()
    ctx.arc(x + w / 2, y + w / 2, w * 0.28, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 0.95, 0.7, 0.6)
    ctx.fill()


def drape(s, x, y, w, h, color, side):
    ctx = s.ctx
    if side == "left":
        ctx.move_to(x, y)
        ctx.line_to(x + w, y)
        ctx.curve_to(x + w * 0.4, y + h * 0.45, x + w * 0.9, y + h * 0.75, x + w, y + h)
        ctx.line_to(x, y + h)
    else:
        ctx.move_to(x + w, y)
        ctx.line_to(x, y)
        ctx.curve_to(x + w * 0.6, y + h * 0.45, x + w * 0.1, y + h * 0.75, x, y + h)
        ctx.line_to(x + w, y + h)
    ctx.close_path()
    g = cairo.LinearGradient(x, 0, x + w, 0)
    for at, c in ((0, common.darker(color, 0.35)), (0.3, color), (0.55, common.darker(color, 0.2)),
                  (0.8, common.lighter(color, 0.1)), (1, common.darker(color, 0.35))):
        g.add_color_stop_rgb(at, *c)
    ctx.set_source(g)
    ctx.fill()


def door(s, x, w, h, color=None, glass=False, base=None):
    ctx = s.ctx
    base = s.horizon if base is None else base
    color = color or s.look.wood
    block(ctx, x - 10, base - h - 10, w + 20, h + 10, s.look.trim, 0.35)
    block(ctx, x, base - h, w, h, color, 0.4)
    ctx.set_source_rgba(0, 0, 0, 0.2)
    ctx.set_line_width(3)
    if glass:
        ctx.rectangle(x + w * 0.15, base - h * 0.9, w * 0.7, h * 0.35)
        ctx.stroke()
        ctx.rectangle(x + w * 0.15, base - h * 0.9, w * 0.7, h * 0.35)
        ctx.set_source_rgba(0.75, 0.85, 0.95, 0.7)
        ctx.fill()
    else:
        ctx.rectangle(x + w * 0.15, base - h * 0.9, w * 0.7, h * 0.35)
        ctx.rectangle(x + w * 0.15, base - h * 0.45, w * 0.7, h * 0.38)
        ctx.stroke()
    ctx.arc(x + w * 0.84, base - h * 0.48, 5, 0, 2 * math.pi)
    ctx.set_source_rgb(0.85, 0.7, 0.3)
    ctx.fill()


def column(s, x, w, top, base, color):
    ctx = s.ctx
    ctx.rectangle(x, top, w, base - top)
    rounded(ctx, color, 0.25)
    for k in range(1, 4):
        line(ctx, x + w * k / 4.0, top + 20, x + w * k / 4.0, base - 20, common.darker(color, 0.2),
             1.5, 0.6)
    block(ctx, x - w * 0.2, top - 10, w * 1.4, 22, common.lighter(color, 0.1), 0.3)
    block(ctx, x - w * 0.2, base - 20, w * 1.4, 20, common.lighter(color, 0.1), 0.3)


def arch(s, x, w, top, base, color, thickness=34):
    ctx = s.ctx
    r = w / 2.0
    ctx.move_to(x - thickness, base)
    ctx.line_to(x - thickness, top + r)
    ctx.arc(x + r, top + r, r + thickness, math.pi, 2 * math.pi)
    ctx.line_to(x + w + thickness, base)
    ctx.line_to(x + w, base)
    ctx.line_to(x + w, top + r)
    ctx.arc_negative(x + r, top + r, r, 2 * math.pi, math.pi)
    ctx.line_to(x, base)
    ctx.close_path()
    shade(ctx, top, base, common.lighter(color, 0.1), common.darker(color, 0.3), 0.35)


# ---- lights -------------------------------------------------------------------------------

LAMP = (1.0, 0.85, 0.55)
CANDLE = (1.0, 0.70, 0.30)
COLD = (0.70, 0.85, 1.00)


def hanging_lamp(s, x, length, color, kind="cone", light=LAMP):
    ctx = s.ctx
    top = s.y0
    y = length
    line(ctx, x, top, x, y, (0.15, 0.15, 0.15), 2)
    if kind == "cone":
        poly(ctx, [(x - 12, y), (x + 12, y), (x + 46, y + 38), (x - 46, y + 38)])
        shade(ctx, y, y + 38, common.lighter(color, 0.2), common.darker(color, 0.3), 0.4)
        ellipse(ctx, x, y + 38, 30, 7)
        ctx.set_source_rgb(1, 0.95, 0.75)
        ctx.fill()
        glow(ctx, x, y + 60, 240, light, 0.32)
    elif kind == "globe":
        ctx.arc(x, y + 24, 24, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 0.95, 0.80, 0.95)
        ctx.fill()
        glow(ctx, x, y + 24, 220, light, 0.38)
    else:  # a bare bulb
        ctx.arc(x, y + 10, 9, 0, 2 * math.pi)
        ctx.set_source_rgb(1, 0.95, 0.7)
        ctx.fill()
        glow(ctx, x, y + 10, 320, light, 0.4)


def chandelier(s, x, y, size):
    ctx = s.ctx
    line(ctx, x, s.y0, x, y, (0.55, 0.45, 0.2), 3)
    ellipse(ctx, x, y + size * 0.25, size, size * 0.22)
    ctx.set_source_rgb(0.85, 0.68, 0.25)
    ctx.set_line_width(4)
    ctx.stroke()
    for k in range(7):
        cx = x - size + k * size / 3.0
        cy = y + size * 0.25 + math.sin(k * math.pi / 6.0) * size * 0.18
        block(ctx, cx - 3, cy - 16, 6, 16, (0.98, 0.95, 0.85), 0.2)
        ctx.arc(cx, cy - 21, 4, 0, 2 * math.pi)
        ctx.set_source_rgb(1, 0.85, 0.4)
        ctx.fill()
    glow(ctx, x, y + 10, size * 3.2, CANDLE, 0.35)


def candle(s, x, base, h=40, w=12):
    ctx = s.ctx
    block(ctx, x - w / 2, base - h, w, h, (0.96, 0.92, 0.80), 0.25)
    ctx.move_to(x, base - h - 18)
    ctx.curve_to(x + 7, base - h - 6, x + 5, base - h, x, base - h)
    ctx.curve_to(x - 5, base - h, x - 7, base - h - 6, x, base - h - 18)
    ctx.set_source_rgb(1, 0.75, 0.2)
    ctx.fill()
    glow(ctx, x, base - h - 8, 90, CANDLE, 0.35)


def wall_torch(s, x, y):
    ctx = s.ctx
    block(ctx, x - 5, y, 10, 50, (0.3, 0.2, 0.12), 0.4)
    poly(ctx, [(x - 14, y), (x + 14, y), (x + 8, y + 14), (x - 8, y + 14)])
    ctx.set_source_rgb(0.25, 0.25, 0.28)
    ctx.fill()
    ctx.move_to(x, y - 40)
    ctx.curve_to(x + 20, y - 14, x + 14, y, x, y)
    ctx.curve_to(x - 14, y, x - 20, y - 14, x, y - 40)
    ctx.set_source_rgb(1, 0.55, 0.1)
    ctx.fill()
    glow(ctx, x, y - 16, 200, CANDLE, 0.42)


def street_lamp(s, x, base, h, lit=True):
    ctx = s.ctx
    block(ctx, x - 5, base - h, 10, h, (0.14, 0.14, 0.16), 0.3)
    block(ctx, x - 12, base - 14, 24, 14, (0.14, 0.14, 0.16), 0.3)
    poly(ctx, [(x - 16, base - h - 36), (x + 16, base - h - 36), (x + 10, base - h),
               (x - 10, base - h)])
    ctx.set_source_rgba(1, 0.92, 0.6, 0.95 if lit else 0.4)
    ctx.fill()
    block(ctx, x - 20, base - h - 44, 40, 9, (0.14, 0.14, 0.16), 0.3)
    if lit:
        glow(ctx, x, base - h - 18, 160, LAMP, 0.4)


def light_pool(s, x, y, r, color, alpha=0.25):
    glow(s.ctx, x, y, r, color, alpha)


# ---- furniture ----------------------------------------------------------------------------

def table(s, x, base, w, h, color=None, cloth=None, legs=True):
    ctx = s.ctx
    color = color or s.look.wood
    floor_shadow(ctx, x + w / 2, base, w * 0.55)
    top = base - h
    if legs:
        for lx in (x + 10, x + w - 24):
            block(ctx, lx, top, 14, h, common.darker(color, 0.2), 0.35)
    if cloth:
        ctx.move_to(x - 10, top)
        ctx.line_to(x + w + 10, top)
        ctx.line_to(x + w + 16, top + h * 0.5)
        for k in range(8, -1, -1):
            ctx.line_to(x - 16 + (w + 32) * k / 8.0, top + h * 0.5 + (7 if k % 2 else 0))
        ctx.close_path()
        shade(ctx, top, top + h * 0.55, common.lighter(cloth, 0.15), common.darker(cloth, 0.25),
              0.3)
    else:
        block(ctx, x - 8, top - 12, w + 16, 14, common.lighter(color, 0.1), 0.4)
    s.stand(x - 4, x + w + 4, top - (0 if cloth else 12), "table")
    return top - (0 if cloth else 12)


def chair(s, x, base, size, color=None, facing=1):
    ctx = s.ctx
    color = color or s.look.wood
    seat = base - size * 0.5
    block(ctx, x, seat, size * 0.6, size * 0.1, color, 0.35)
    for lx in (x + 2, x + size * 0.6 - 8):
        block(ctx, lx, seat, 6, size * 0.5, common.darker(color, 0.2), 0.3)
    bx = x if facing > 0 else x + size * 0.6 - 8
    block(ctx, bx, seat - size * 0.55, 8, size * 0.55, common.darker(color, 0.1), 0.3)
    block(ctx, min(bx, bx - size * 0.1 * facing), seat - size * 0.55, size * 0.3, 10, color, 0.3)


def stool(s, x, base, h, color=None):
    ctx = s.ctx
    color = color or s.look.wood
    line(ctx, x - 12, base, x - 4, base - h, common.darker(color, 0.3), 5)
    line(ctx, x + 12, base, x + 4, base - h, common.darker(color, 0.3), 5)
    ellipse(ctx, x, base - h, 22, 7)
    rounded(ctx, s.accent(), 0.35)


def shelf_board(s, x, y, w, props):
    """A board on brackets with things standing on it; `props` names what may stand there."""
    ctx = s.ctx
    ctx.set_source_rgb(*s.look.wood_dark)
    for bx in (x + 18, x + w - 32):
        poly(ctx, [(bx, y), (bx + 14, y), (bx + 14, y + 30)])
        ctx.fill()
    cx = x + 6
    while cx < x + w - 40:
        cx += prop(s, s.pick(props), cx, y) + s.rng.uniform(3, 16)
    block(ctx, x, y, w, 12, s.look.wood, 0.3)
    ctx.rectangle(x, y + 12, w, 4)
    ctx.set_source_rgba(0, 0, 0, 0.3)
    ctx.fill()
    s.stand(x, x + w, y + 2, "shelf")


def standing(s, x, base, w, h, color, lip, lip_h):
    """A piece of furniture standing on the floor: its shadow, its body and the board on its top,
    `lip` wider on each side; its colour and the top of its body."""
    color = color or s.look.wood
    floor_shadow(s.ctx, x + w / 2, base, w * 0.55)
    top = base - h
    block(s.ctx, x, top, w, h, color, 0.45)
    block(s.ctx, x - lip, top - lip_h + 2, w + 2 * lip, lip_h, common.lighter(color, 0.1), 0.35)
    return color, top


def cabinet(s, x, base, w, h, color=None, glass=False, props=None):
    ctx = s.ctx
    color, top = standing(s, x, base, w, h, color, 6, 12)
    doors = 2 if w > 90 else 1
    for k in range(doors):
        dx = x + 8 + k * (w - 16) / doors
        dw = (w - 16) / doors - 6
        ctx.rectangle(dx, top + 10, dw, h - 20)
        if glass:
            ctx.set_source_rgba(0.8, 0.9, 0.95, 0.35)
            ctx.fill_preserve()
        ctx.set_source_rgba(0, 0, 0, 0.3)
        ctx.set_line_width(3)
        ctx.stroke()
        ctx.arc(dx + (dw - 8 if k == 0 else 8), top + h / 2, 4, 0, 2 * math.pi)
        ctx.set_source_rgb(0.85, 0.7, 0.3)
        ctx.fill()
    if glass and props:
        for shelf_y in (top + h * 0.35, top + h * 0.65):
            cx = x + 14
            while cx < x + w - 40:
                cx += prop(s, s.pick(props), cx, shelf_y, 0.7) + 6
    s.stand(x - 4, x + w + 4, top - 10, "top")
    return top - 10


def bookcase(s, x, base, w, h, color=None):
    """Shelves floor to top, every board full of books."""
    ctx = s.ctx
    color = color or s.look.wood_dark
    floor_shadow(ctx, x + w / 2, base, w * 0.55)
    top = base - h
    block(ctx, x - 10, top - 14, w + 20, h + 14, color, 0.45)
    boards = max(3, int(h / 95))
    step = (h - 20) / float(boards)
    for k in range(boards):
        y = top + 10 + k * step
        ctx.rectangle(x, y, w, step - 10)
        ctx.set_source_rgb(*common.darker(color, 0.45))
        ctx.fill()
        bx = x + 2
        while bx < x + w - 12:
            bx += books(s, bx, y + step - 10, min(x + w - 2 - bx, s.rng.uniform(40, 90)),
                        step - 16)
            if s.rng.random() < 0.18:
                bx += s.rng.uniform(8, 24)
        block(ctx, x, y + step - 10, w, 10, color, 0.3)
        s.stand(x, x + w, y + step - 8, "shelf")
    return top - 14


def books(s, x, base, width, tallest):
    """Books standing side by side from x; the width they take."""
    ctx = s.ctx
    used = 0
    while used < width - 8:
        bw = s.rng.uniform(8, 17)
        bh = s.rng.uniform(tallest * 0.65, tallest)
        c = s.accent()
        block(ctx, x + used, base - bh, bw, bh, c, 0.35, 0.1, 0.25)
        ctx.rectangle(x + used + 2, base - bh + bh * 0.15, bw - 4, 3)
        ctx.rectangle(x + used + 2, base - bh * 0.25, bw - 4, 3)
        ctx.set_source_rgba(1, 0.88, 0.45, 0.6)
        ctx.fill()
        used += bw
    return used


def counter(s, x0, x1, base, h, top_color, front_color, panels=True):
    """A long counter (a kitchen's, a bar's, a shop's) across the room; its top's height."""
    ctx = s.ctx
    floor_shadow(ctx, (x0 + x1) / 2, base, (x1 - x0) * 0.5, 0.25)
    top = base - h
    block(ctx, x0, top, x1 - x0, h, front_color, 0.45)
    if panels:
        ctx.set_source_rgba(0, 0, 0, 0.22)
        ctx.set_line_width(3)
        step = 110
        for px in range(int(x0) + 10, int(x1) - step + 20, step):
            ctx.rectangle(px, top + 22, step - 20, h - 36)
        ctx.stroke()
        ctx.set_source_rgb(0.85, 0.72, 0.35)
        for px in range(int(x0) + 10, int(x1) - step + 20, step):
            ctx.rectangle(px + step / 2 - 22, top + 30, 24, 5)
        ctx.fill()
    block(ctx, x0 - 12, top - 16, x1 - x0 + 24, 18, top_color, 0.4, 0.2, 0.2)
    s.stand(x0 - 8, x1 + 8, top - 14, "counter")
    return top - 16


def stove(s, x, base, w):
    ctx = s.ctx
    h = w * 0.9
    top = base - h
    floor_shadow(ctx, x + w / 2, base, w * 0.5)
    block(ctx, x, top, w, h, (0.85, 0.85, 0.82), 0.45)
    block(ctx, x + w * 0.1, top + h * 0.35, w * 0.8, h * 0.5, (0.25, 0.25, 0.27), 0.5)
    ctx.rectangle(x + w * 0.18, top + h * 0.45, w * 0.64, h * 0.3)
    ctx.set_source_rgba(1, 0.55, 0.2, 0.35)
    ctx.fill()
    for k in range(4):
        ctx.arc(x + w * (0.2 + 0.2 * k), top + h * 0.18, w * 0.05, 0, 2 * math.pi)
        ctx.set_source_rgb(0.2, 0.2, 0.2)
        ctx.fill()
    block(ctx, x - 4, top - 10, w + 8, 12, (0.3, 0.3, 0.32), 0.4)
    # a pot on it, steaming
    pot(s, x + w * 0.22, top - 10, w * 0.34, (0.55, 0.55, 0.6))
    return top - 10


def pot(s, x, base, w, color):
    ctx = s.ctx
    h = w * 0.7
    block(ctx, x, base - h, w, h, color, 0.45, 0.2, 0.35)
    block(ctx, x - 5, base - h - 6, w + 10, 7, common.lighter(color, 0.1), 0.4)
    line(ctx, x - 12, base - h + 8, x, base - h + 8, common.darker(color, 0.3), 4)
    line(ctx, x + w, base - h + 8, x + w + 12, base - h + 8, common.darker(color, 0.3), 4)
    ctx.set_source_rgba(1, 1, 1, 0.3)
    ctx.set_line_width(5)
    for k in range(2):
        sx = x + w * (0.35 + 0.3 * k)
        ctx.move_to(sx, base - h - 12)
        ctx.curve_to(sx - 10, base - h - 30, sx + 10, base - h - 40, sx, base - h - 60)
        ctx.stroke()


def hood(s, x, w, bottom):
    ctx = s.ctx
    poly(ctx, [(x + w * 0.35, s.y0), (x + w * 0.65, s.y0), (x + w * 0.65, bottom - 60),
               (x + w, bottom), (x, bottom), (x + w * 0.35, bottom - 60)])
    shade(ctx, s.y0, bottom, (0.78, 0.78, 0.80), (0.55, 0.55, 0.58), 0.4)


def fridge(s, x, base, w, h, open_=False):
    ctx = s.ctx
    top = base - h
    floor_shadow(ctx, x + w / 2, base, w * 0.55)
    common.rounded_rect(ctx, x, top, w, h, 16)
    across(ctx, x, x + w, ((0, (0.98, 0.98, 0.97)), (0.7, (0.88, 0.9, 0.9)),
                           (1, (0.7, 0.72, 0.74))), 0.45)
    line(ctx, x + 4, top + h * 0.33, x + w - 4, top + h * 0.33, (0.5, 0.5, 0.52), 3)
    for hy in (top + h * 0.12, top + h * 0.45):
        block(ctx, x + w - 22, hy, 8, h * 0.14, (0.7, 0.7, 0.72), 0.4)
    if open_:
        # the open door on the right and the lit shelves inside
        block(ctx, x + 10, top + h * 0.36, w - 20, h * 0.6, (0.93, 0.97, 1.0), 0.3)
        glow(ctx, x + w / 2, top + h * 0.5, w, COLD, 0.25)
        for k in range(3):
            line(ctx, x + 10, top + h * (0.5 + 0.15 * k), x + w - 10, top + h * (0.5 + 0.15 * k),
                 (0.7, 0.8, 0.85), 3)
        poly(ctx, [(x + w, top + h * 0.35), (x + w + w * 0.5, top + h * 0.3),
                   (x + w + w * 0.5, base + 6), (x + w, base)])
        shade(ctx, top, base, (0.95, 0.95, 0.94), (0.75, 0.77, 0.78), 0.4)
    return top


def bed(s, x, base, w, color, kind="double"):
    ctx = s.ctx
    floor_shadow(ctx, x + w / 2, base, w * 0.55)
    h = w * 0.45
    wood = s.look.wood
    block(ctx, x, base - h * 1.5, 22, h * 1.5, wood, 0.45)  # head board
    if kind == "crib":
        block(ctx, x, base - h * 1.1, w, 12, wood, 0.4)
        for bx in range(int(x + 10), int(x + w), 22):
            block(ctx, bx, base - h * 1.1, 6, h * 0.8, common.lighter(wood, 0.2), 0.3)
    block(ctx, x + 12, base - h * 0.75, w - 12, h * 0.4, color, 0.35, 0.2, 0.2)  # the cover
    ctx.move_to(x + w * 0.35, base - h * 0.75)
    ctx.curve_to(x + w * 0.6, base - h * 0.9, x + w * 0.85, base - h * 0.7, x + w, base - h * 0.75)
    ctx.line_to(x + w, base - h * 0.35)
    ctx.line_to(x + w * 0.35, base - h * 0.35)
    ctx.close_path()
    shade(ctx, base - h, base - h * 0.3, common.lighter(color, 0.25), color)
    common.rounded_rect(ctx, x + 26, base - h * 0.95, w * 0.25, h * 0.28, 12)
    shade(ctx, base - h, base - h * 0.6, (0.99, 0.98, 0.95), (0.82, 0.8, 0.76), 0.3)
    block(ctx, x + w - 18, base - h * 1.05, 18, h * 1.05, wood, 0.45)  # foot board
    for lx in (x + 4, x + w - 14):
        block(ctx, lx, base - h * 0.35, 10, h * 0.35, common.darker(wood, 0.2), 0.3)
    s.stand(x + w * 0.4, x + w - 22, base - h * 0.74, "bed")
    return base - h * 0.75


def wardrobe(s, x, base, w, h, color=None):
    ctx = s.ctx
    color, top = standing(s, x, base, w, h, color, 8, 18)
    line(ctx, x + w / 2, top + 6, x + w / 2, base - 20, common.darker(color, 0.4), 3)
    for k in (-1, 1):
        ctx.rectangle(x + w / 2 + k * w * 0.06 - 3, top + h * 0.45, 6, 26)
        ctx.set_source_rgb(0.85, 0.7, 0.3)
        ctx.fill()
    ctx.rectangle(x + w * 0.12, top + h * 0.12, w * 0.3, h * 0.5)
    ctx.set_source_rgba(0.85, 0.92, 1.0, 0.4)
    ctx.fill()
    s.stand(x - 4, x + w + 4, top - 14, "top")
    return top - 16


def bathtub(s, x, base, w):
    ctx = s.ctx
    h = w * 0.35
    floor_shadow(ctx, x + w / 2, base, w * 0.55)
    for fx in (x + w * 0.1, x + w * 0.85):
        ctx.arc(fx, base - 8, 10, 0, 2 * math.pi)
        ctx.set_source_rgb(0.8, 0.65, 0.25)
        ctx.fill()
    ctx.move_to(x, base - h - 14)
    ctx.line_to(x + w, base - h - 14)
    ctx.curve_to(x + w, base - 4, x + w * 0.8, base - 10, x + w * 0.6, base - 10)
    ctx.line_to(x + w * 0.4, base - 10)
    ctx.curve_to(x + w * 0.2, base - 10, x, base - 4, x, base - h - 14)
    ctx.close_path()
    across(ctx, x, x + w, ((0, (1, 1, 1)), (0.6, (0.9, 0.92, 0.94)), (1, (0.7, 0.74, 0.78))), 0.4)
    ellipse(ctx, x + w / 2, base - h - 14, w / 2, 12)
    ctx.set_source_rgb(0.75, 0.88, 0.95)
    ctx.fill()
    line(ctx, x + w - 30, base - h - 14, x + w - 30, base - h - 60, (0.75, 0.75, 0.78), 6)
    line(ctx, x + w - 30, base - h - 60, x + w - 60, base - h - 60, (0.75, 0.75, 0.78), 6)
    for _ in range(7):  # foam
        ctx.arc(x + w * s.rng.uniform(0.2, 0.8), base - h - 18 + s.rng.uniform(-6, 4),
                s.rng.uniform(8, 16), 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, 0.85)
        ctx.fill()


def sink(s, x, base, w, mirror=True):
    ctx = s.ctx
    top = base - w * 0.8
    block(ctx, x + w * 0.4, top + 20, w * 0.2, w * 0.8 - 20, (0.92, 0.92, 0.9), 0.35)
    ellipse(ctx, x + w / 2, top + 12, w / 2, 16)
    rounded(ctx, (0.97, 0.97, 0.96), 0.4)
    line(ctx, x + w / 2, top - 2, x + w / 2, top - 26, (0.7, 0.7, 0.72), 5)
    if mirror:
        ellipse(ctx, x + w / 2, top - 110, w * 0.42, 70)
        ctx.set_source_rgb(*s.look.trim)
        ctx.fill()
        ellipse(ctx, x + w / 2, top - 110, w * 0.36, 62)
        ctx.set_source(common.vertical_gradient(cairo, top - 170, top - 50, (0.85, 0.93, 0.98),
                                                (0.6, 0.72, 0.8)))
        ctx.fill()
    return top


def desk(s, x, base, w, color=None, lamp=True):
    ctx = s.ctx
    color = color or s.look.wood
    h = w * 0.42
    top = base - h
    floor_shadow(ctx, x + w / 2, base, w * 0.55)
    block(ctx, x, top, w * 0.35, h, color, 0.45)
    for k in range(3):
        ctx.rectangle(x + 8, top + 12 + k * (h - 16) / 3, w * 0.35 - 16, (h - 16) / 3 - 8)
    ctx.set_source_rgba(0, 0, 0, 0.25)
    ctx.set_line_width(2)
    ctx.stroke()
    block(ctx, x + w - 16, top, 14, h, common.darker(color, 0.2), 0.35)
    block(ctx, x - 8, top - 12, w + 16, 14, common.lighter(color, 0.1), 0.4)
    if lamp:
        desk_lamp(s, x + w - 60, top - 12, s.pick(((0.2, 0.5, 0.3), (0.7, 0.2, 0.2),
                                                   (0.2, 0.3, 0.6))))
    s.stand(x - 4, x + w + 4, top - 12, "table")
    return top - 12


def desk_lamp(s, x, base, color):
    ctx = s.ctx
    block(ctx, x - 16, base - 6, 32, 6, (0.75, 0.6, 0.25), 0.35)
    line(ctx, x, base - 6, x, base - 52, (0.75, 0.6, 0.25), 4)
    poly(ctx, [(x - 30, base - 52), (x + 22, base - 52), (x + 14, base - 70), (x - 22, base - 70)])
    shade(ctx, base - 70, base - 52, common.lighter(color, 0.2), color, 0.4)
    glow(ctx, x - 4, base - 30, 150, LAMP, 0.35)


def blackboard(s, x, y, w, h, color=(0.17, 0.28, 0.22)):
    ctx = s.ctx
    block(ctx, x - 12, y - 12, w + 24, h + 24, s.look.wood, 0.45)
    block(ctx, x, y, w, h, color, 0.3, 0.05, 0.15)
    ctx.set_source_rgba(0.95, 0.95, 0.92, 0.75)
    ctx.set_line_width(3)
    r = s.rng
    for k in range(4):  # chalk lines and a sum
        yy = y + h * (0.2 + 0.18 * k)
        ctx.move_to(x + w * 0.08, yy)
        for _ in range(5):
            ctx.rel_line_to(r.uniform(w * 0.05, w * 0.12), r.uniform(-6, 6))
        ctx.stroke()
    ctx.arc(x + w * 0.8, y + h * 0.45, h * 0.2, 0, 2 * math.pi)
    ctx.stroke()
    block(ctx, x - 6, y + h + 8, w + 12, 8, s.look.wood, 0.35)


def notice_board(s, x, y, w, h):
    ctx = s.ctx
    block(ctx, x - 8, y - 8, w + 16, h + 16, s.look.wood, 0.45)
    block(ctx, x, y, w, h, (0.72, 0.55, 0.35), 0.2)
    for _ in range(int(w * h / 3500)):
        px, py = s.rng.uniform(x, x + w - 50), s.rng.uniform(y, y + h - 60)
        ctx.save()
        ctx.translate(px + 25, py + 30)
        ctx.rotate(s.rng.uniform(-0.12, 0.12))
        block(ctx, -25, -30, 50, 60, (0.96, 0.94, 0.86), 0.3)
        ctx.set_source_rgba(0.2, 0.2, 0.25, 0.5)
        ctx.set_line_width(1.5)
        for k in range(5):
            ctx.move_to(-18, -18 + k * 9)
            ctx.line_to(18 - s.rng.uniform(0, 14), -18 + k * 9)
        ctx.stroke()
        ctx.arc(0, -25, 4, 0, 2 * math.pi)
        ctx.set_source_rgb(0.85, 0.2, 0.2)
        ctx.fill()
        ctx.restore()


def picture_frame(s, x, y, w, h, kind="landscape"):
    ctx = s.ctx
    gold = common.mix(s.look.wood, (0.85, 0.65, 0.25), 0.6)
    block(ctx, x, y, w, h, gold, 0.45)
    ix, iy, iw, ih = x + 8, y + 8, w - 16, h - 16
    ctx.save()
    ctx.rectangle(ix, iy, iw, ih)
    ctx.clip()
    if kind == "portrait":
        ctx.rectangle(ix, iy, iw, ih)
        shade(ctx, iy, iy + ih, common.darker(s.accent(), 0.3), common.darker(s.accent(), 0.6))
        ctx.arc(ix + iw / 2, iy + ih * 0.38, iw * 0.2, 0, 2 * math.pi)
        ctx.set_source_rgb(0.88, 0.72, 0.58)
        ctx.fill()
        ellipse(ctx, ix + iw / 2, iy + ih, iw * 0.42, ih * 0.4)
        ctx.set_source_rgb(*common.darker(s.accent(), 0.4))
        ctx.fill()
    else:
        ctx.rectangle(ix, iy, iw, ih * 0.6)
        shade(ctx, iy, iy + ih * 0.6, (0.55, 0.7, 0.9), (0.85, 0.85, 0.8))
        ctx.rectangle(ix, iy + ih * 0.6, iw, ih * 0.4)
        ctx.set_source_rgb(0.35, 0.5, 0.28)
        ctx.fill()
        poly(ctx, [(ix, iy + ih * 0.6), (ix + iw * 0.35, iy + ih * 0.25),
                   (ix + iw * 0.7, iy + ih * 0.6)])
        ctx.set_source_rgb(0.45, 0.45, 0.55)
        ctx.fill()
    ctx.restore()


def clock_face(s, cx, cy, r, rim=(0.25, 0.2, 0.15)):
    ctx = s.ctx
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source_rgb(*rim)
    ctx.fill()
    ctx.arc(cx, cy, r * 0.85, 0, 2 * math.pi)
    ctx.set_source_rgb(0.97, 0.95, 0.88)
    ctx.fill()
    for k in range(12):
        a = k * math.pi / 6
        line(ctx, cx + r * 0.7 * math.cos(a), cy + r * 0.7 * math.sin(a),
             cx + r * 0.8 * math.cos(a), cy + r * 0.8 * math.sin(a), (0.2, 0.2, 0.2), 2)
    line(ctx, cx, cy, cx + r * 0.45, cy - r * 0.2, (0.1, 0.1, 0.1), 3)
    line(ctx, cx, cy, cx - r * 0.1, cy - r * 0.62, (0.1, 0.1, 0.1), 2)


def sofa(s, x, base, w, color):
    ctx = s.ctx
    h = w * 0.38
    floor_shadow(ctx, x + w / 2, base, w * 0.55)
    common.rounded_rect(ctx, x + 10, base - h * 1.3, w - 20, h * 0.8, 18)
    shade(ctx, base - h * 1.3, base - h * 0.5, common.lighter(color, 0.15), color, 0.35)
    common.rounded_rect(ctx, x + 10, base - h * 0.65, w - 20, h * 0.45, 12)
    shade(ctx, base - h * 0.65, base - h * 0.2, common.lighter(color, 0.2), common.darker(color, 0.1),
          0.35)
    for ax in (x, x + w - 34):
        common.rounded_rect(ctx, ax, base - h * 0.95, 34, h * 0.8, 14)
        rounded(ctx, common.darker(color, 0.05), 0.4)
    for lx in (x + 12, x + w - 22):
        block(ctx, lx, base - h * 0.18, 10, h * 0.18, s.look.wood_dark, 0.3)
    s.stand(x + 36, x + w - 36, base - h * 0.62, "seat")
    return base - h * 0.65


def fireplace(s, cx, base, w):
    ctx = s.ctx
    h = w * 0.8
    block(ctx, cx - w / 2, base - h, w, h, (0.78, 0.72, 0.66), 0.45)
    pattern(s, "bricks", cx - w / 2, base - h, w, h, (0.7, 0.6, 0.55))
    arch_w = w * 0.56
    ctx.move_to(cx - arch_w / 2, base)
    ctx.line_to(cx - arch_w / 2, base - h * 0.45)
    ctx.arc(cx, base - h * 0.45, arch_w / 2, math.pi, 2 * math.pi)
    ctx.line_to(cx + arch_w / 2, base)
    ctx.close_path()
    ctx.set_source_rgb(0.1, 0.06, 0.04)
    ctx.fill()
    for k in range(5):  # the fire
        fx = cx - arch_w * 0.3 + k * arch_w * 0.15
        ctx.move_to(fx - 14, base - 12)
        ctx.curve_to(fx - 12, base - 50, fx + 4, base - 60 - k % 2 * 20, fx, base - 90 + k % 3 * 14)
        ctx.curve_to(fx + 10, base - 50, fx + 16, base - 30, fx + 14, base - 12)
        ctx.close_path()
        ctx.set_source_rgb(1, 0.45 + 0.1 * (k % 3), 0.1)
        ctx.fill()
    glow(ctx, cx, base - 50, 300, CANDLE, 0.45)
    block(ctx, cx - w / 2 - 20, base - h - 18, w + 40, 20, s.look.wood, 0.4)
    s.stand(cx - w / 2 - 16, cx + w / 2 + 16, base - h - 16, "mantel")
    return base - h - 18


def barrel(s, x, base, w, color=None):
    ctx = s.ctx
    color = color or s.look.wood
    h = w * 1.35
    floor_shadow(ctx, x + w / 2, base, w * 0.6)
    ctx.move_to(x, base)
    ctx.curve_to(x - w * 0.12, base - h * 0.5, x - w * 0.12, base - h * 0.5, x, base - h)
    ctx.line_to(x + w, base - h)
    ctx.curve_to(x + w * 1.12, base - h * 0.5, x + w * 1.12, base - h * 0.5, x + w, base)
    ctx.close_path()
    rounded(ctx, color, 0.4)
    for t in (0.18, 0.82):
        block(ctx, x - w * 0.08, base - h * t - 4, w * 1.16, 8, (0.35, 0.35, 0.38), 0.3)
    return base - h


def barrel_lying(s, cx, cy, r, color=None):
    ctx = s.ctx
    color = color or s.look.wood
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    rounded(ctx, color, 0.45)
    for k in (0.72, 0.45):
        ctx.arc(cx, cy, r * k, 0, 2 * math.pi)
        ctx.set_source_rgba(0, 0, 0, 0.3)
        ctx.set_line_width(3)
        ctx.stroke()
    ctx.arc(cx, cy, r * 0.12, 0, 2 * math.pi)
    ctx.set_source_rgb(0.2, 0.12, 0.08)
    ctx.fill()


def crate(s, x, base, size, color=None):
    ctx = s.ctx
    color = color or s.look.wood
    y = base - size
    floor_shadow(ctx, x + size / 2, base, size * 0.6, 0.25)
    block(ctx, x, y, size, size, common.lighter(color, 0.1), 0.45)
    ctx.set_source_rgba(0, 0, 0, 0.35)
    ctx.set_line_width(3)
    ctx.rectangle(x + 5, y + 5, size - 10, size - 10)
    ctx.move_to(x + 5, y + 5)
    ctx.line_to(x + size - 5, y + size - 5)
    ctx.stroke()
    s.stand(x, x + size, y + 2, "top")
    return y


def sack(s, x, base, w, color=(0.72, 0.6, 0.4)):
    ctx = s.ctx
    h = w * 1.1
    ctx.move_to(x + w * 0.3, base - h)
    ctx.curve_to(x - w * 0.1, base - h * 0.5, x - w * 0.05, base, x + w * 0.5, base)
    ctx.curve_to(x + w * 1.05, base, x + w * 1.1, base - h * 0.5, x + w * 0.7, base - h)
    ctx.close_path()
    rounded(ctx, color, 0.4)
    line(ctx, x + w * 0.28, base - h * 0.92, x + w * 0.72, base - h * 0.92, common.darker(color, 0.4),
         4)


def tree(s, x, base, h, kind="round", color=None):
    ctx = s.ctx
    color = color or common.mix(s.look.ground, (0.15, 0.45, 0.15), 0.6)
    bark = (0.35, 0.24, 0.15)
    if kind == "dead":
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)

        def branch(bx, by, angle, length, width, depth):
            ex = bx + length * math.cos(angle)
            ey = by + length * math.sin(angle)
            line(ctx, bx, by, ex, ey, (0.12, 0.1, 0.1), width)
            if depth > 0:
                for turn in (-0.45, 0.4):
                    branch(ex, ey, angle + turn + s.rng.uniform(-0.2, 0.2), length * 0.68,
                           width * 0.62, depth - 1)
        branch(x, base, -math.pi / 2, h * 0.42, h * 0.06, 4)
        return
    if kind == "palm":
        ctx.move_to(x - 8, base)
        ctx.curve_to(x - 4, base - h * 0.5, x + h * 0.1, base - h * 0.8, x + h * 0.15, base - h)
        ctx.line_to(x + h * 0.15 + 10, base - h)
        ctx.curve_to(x + h * 0.1 + 10, base - h * 0.8, x + 8, base - h * 0.5, x + 10, base)
        ctx.close_path()
        ctx.set_source_rgb(0.55, 0.42, 0.28)
        ctx.fill()
        top = (x + h * 0.15 + 5, base - h)
        for k in range(7):
            a = -math.pi + k * math.pi / 6 + 0.1
            ex, ey = top[0] + h * 0.4 * math.cos(a), top[1] + h * 0.4 * math.sin(a) * 0.5 + h * 0.12
            ctx.move_to(*top)
            ctx.curve_to(top[0] + (ex - top[0]) * 0.5, top[1] - h * 0.12, ex, ey - h * 0.05, ex, ey)
            ctx.curve_to(ex - 10, ey - h * 0.02, top[0] + (ex - top[0]) * 0.5, top[1] - h * 0.05,
                         *top)
            ctx.set_source_rgb(*common.darker((0.25, 0.6, 0.25), 0.1 * (k % 3)))
            ctx.fill()
        return
    block(ctx, x - h * 0.04, base - h * 0.5, h * 0.08, h * 0.5, bark, 0.3)
    if kind == "pine":
        for k in range(3):
            y = base - h * (0.3 + 0.22 * k)
            wide = h * (0.32 - 0.08 * k)
            poly(ctx, [(x - wide, y), (x + wide, y), (x, y - h * 0.35)])
            shade(ctx, y - h * 0.35, y, common.lighter(color, 0.1), common.darker(color, 0.3))
        return
    for k in range(7):
        a = k * 2 * math.pi / 7
        ctx.arc(x + h * 0.18 * math.cos(a), base - h * 0.68 + h * 0.12 * math.sin(a),
                h * s.rng.uniform(0.17, 0.24), 0, 2 * math.pi)
        ctx.set_source_rgb(*common.mix(color, (0, 0, 0), s.rng.uniform(0, 0.25)))
        ctx.fill()


def bush(s, x, base, size, color=None, flowers=None):
    ctx = s.ctx
    color = color or common.mix(s.look.ground, (0.1, 0.45, 0.15), 0.5)
    for k in range(6):
        ctx.arc(x + s.rng.uniform(-size, size), base - s.rng.uniform(0, size * 0.6),
                s.rng.uniform(size * 0.4, size * 0.7), 0, 2 * math.pi)
        ctx.set_source_rgb(*common.mix(color, (0, 0, 0), s.rng.uniform(0, 0.3)))
        ctx.fill()
    if flowers:
        for _ in range(8):
            ctx.arc(x + s.rng.uniform(-size, size), base - s.rng.uniform(0, size), 5, 0,
                    2 * math.pi)
            ctx.set_source_rgb(*flowers)
            ctx.fill()


def fence(s, base, height, color=None, kind="picket", x0=None, x1=None):
    ctx = s.ctx
    color = color or s.look.wood
    x0 = s.x0 if x0 is None else x0
    x1 = s.x1 if x1 is None else x1
    if kind == "iron":
        for fx in range(int(x0), int(x1), 24):
            line(ctx, fx, base, fx, base - height, (0.1, 0.1, 0.12), 4)
            poly(ctx, [(fx - 5, base - height), (fx + 5, base - height), (fx, base - height - 12)])
            ctx.set_source_rgb(0.1, 0.1, 0.12)
            ctx.fill()
        for k in (0.15, 0.8):
            line(ctx, x0, base - height * k, x1, base - height * k, (0.1, 0.1, 0.12), 4)
        return
    if kind == "rail":  # a ranch's rails
        for fx in range(int(x0), int(x1), 150):
            block(ctx, fx, base - height, 14, height, color, 0.4)
        for k in (0.25, 0.6, 0.92):
            block(ctx, x0, base - height * k, x1 - x0, 10, color, 0.35)
        return
    for fx in range(int(x0), int(x1), 34):
        poly(ctx, [(fx, base), (fx, base - height + 10), (fx + 10, base - height), (fx + 20,
                   base - height + 10), (fx + 20, base)])
        shade(ctx, base - height, base, common.lighter(color, 0.15), common.darker(color, 0.2), 0.3)
    for k in (0.3, 0.75):
        block(ctx, x0, base - height * k, x1 - x0, 8, common.darker(color, 0.1), 0.3)


def facade(s, x, base, w, h, color, roof, windows=2, door_=True, time="day", sign=None):
    """A house front: its wall, its roof, its windows lit at night, its door."""
    ctx = s.ctx
    top = base - h
    walled(s, s.pick(("bricks", "planks", "plaster")), x, top, w, h, color)
    poly(ctx, [(x - 20, top + 4), (x + w + 20, top + 4), (x + w / 2, top - h * 0.35)])
    shade(ctx, top - h * 0.35, top, common.lighter(roof, 0.1), common.darker(roof, 0.3), 0.4)
    lit = time != "day"
    for k in range(windows):
        wx = x + w * (k + 0.5) / windows - 28
        ctx.rectangle(wx, top + h * 0.18, 56, 64)
        if lit:
            ctx.set_source_rgb(1.0, 0.82, 0.45)
            ctx.fill()
            glow(ctx, wx + 28, top + h * 0.18 + 32, 80, LAMP, 0.25)
        else:
            shade(ctx, top + h * 0.18, top + h * 0.18 + 64, (0.75, 0.85, 0.95), (0.45, 0.55, 0.7))
        ctx.rectangle(wx - 4, top + h * 0.18 - 4, 64, 72)
        ctx.set_source_rgb(*common.darker(color, 0.5))
        ctx.set_line_width(5)
        ctx.stroke()
    if door_:
        block(ctx, x + w / 2 - 26, base - h * 0.42, 52, h * 0.42, common.darker(roof, 0.2), 0.45)
    if sign:
        block(ctx, x + w * 0.15, top + h * 0.03, w * 0.7, 26, sign, 0.4)


def rails(s, top, bottom, cx, near, far, sleepers=True):
    """A railway track running from far (at `top`) to near (at `bottom`) about cx."""
    ctx = s.ctx
    if sleepers:
        for k in range(16):
            t = (k / 16.0) ** 1.8
            y = top + (bottom - top) * t
            half = far + (near - far) * t
            block(ctx, cx - half * 1.35, y, half * 2.7, 4 + 14 * t, (0.38, 0.28, 0.2), 0.3)
    for side in (-1, 1):
        poly(ctx, [(cx + side * far - 2, top), (cx + side * far + 2, top),
                   (cx + side * near + 6, bottom), (cx + side * near - 6, bottom)])
        ctx.set_source_rgb(0.6, 0.6, 0.65)
        ctx.fill()


def wheel(ctx, cx, cy, r, hub, hub_color):
    """A black tyre (or a wheel's rim) with its hub, `hub` of its radius."""
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source_rgb(0.1, 0.1, 0.11)
    ctx.fill()
    ctx.arc(cx, cy, r * hub, 0, 2 * math.pi)
    ctx.set_source_rgb(*hub_color)
    ctx.fill()


def carriage(s, x, base, w, h, color):
    ctx = s.ctx
    top = base - h
    common.rounded_rect(ctx, x, top, w, h * 0.82, 18)
    shade(ctx, top, top + h * 0.82, common.lighter(color, 0.15), common.darker(color, 0.3), 0.45)
    ctx.move_to(x - 6, top + 10)
    ctx.curve_to(x + w * 0.3, top - 24, x + w * 0.7, top - 24, x + w + 6, top + 10)
    ctx.close_path()
    ctx.set_source_rgb(*common.darker(color, 0.5))
    ctx.fill()
    for k in range(int(w / 90)):
        wx = x + 22 + k * 90
        common.rounded_rect(ctx, wx, top + h * 0.14, 62, h * 0.3, 8)
        shade(ctx, top + h * 0.14, top + h * 0.44, (0.95, 0.88, 0.6), (0.7, 0.6, 0.4), 0.5)
    block(ctx, x, top + h * 0.6, w, 8, (0.9, 0.8, 0.4), 0.2)
    for wx in (x + w * 0.15, x + w * 0.3, x + w * 0.7, x + w * 0.85):
        wheel(ctx, wx, base - h * 0.12, h * 0.12, 0.42, (0.6, 0.6, 0.6))


def locomotive(s, x, base, w, color):
    ctx = s.ctx
    h = w * 0.55
    top = base - h
    common.rounded_rect(ctx, x, top + h * 0.3, w * 0.7, h * 0.45, 20)
    rounded(ctx, color, 0.45)
    block(ctx, x + w * 0.65, top, w * 0.3, h * 0.75, common.darker(color, 0.1), 0.45)
    block(ctx, x + w * 0.7, top + h * 0.1, w * 0.2, h * 0.22, (0.95, 0.88, 0.6), 0.4)
    block(ctx, x + w * 0.62, top - 10, w * 0.36, 14, (0.15, 0.15, 0.15), 0.4)
    poly(ctx, [(x + w * 0.12, top + h * 0.3), (x + w * 0.22, top + h * 0.3), (x + w * 0.25, top),
               (x + w * 0.09, top)])
    ctx.set_source_rgb(0.15, 0.15, 0.15)
    ctx.fill()
    for k in range(4):
        ctx.arc(x + w * 0.17 + s.rng.uniform(-20, 20), top - 20 - k * 28, 18 + k * 8, 0,
                2 * math.pi)
        ctx.set_source_rgba(0.9, 0.9, 0.92, 0.6)
        ctx.fill()
    ctx.arc(x + 6, top + h * 0.52, h * 0.12, 0, 2 * math.pi)
    ctx.set_source_rgb(1, 0.9, 0.5)
    ctx.fill()
    for k, r in enumerate((0.16, 0.16, 0.22)):
        cx = x + w * (0.18 + 0.22 * k)
        ctx.arc(cx, base - h * r, h * r, 0, 2 * math.pi)
        ctx.set_source_rgb(0.7, 0.15, 0.12)
        ctx.fill_preserve()
        ctx.set_source_rgb(0.1, 0.1, 0.1)
        ctx.set_line_width(4)
        ctx.stroke()
    line(ctx, x + w * 0.18, base - h * 0.16, x + w * 0.62, base - h * 0.22, (0.6, 0.6, 0.62), 6)


def car(s, x, base, w, color, old=False):
    ctx = s.ctx
    h = w * 0.38
    floor_shadow(ctx, x + w / 2, base, w * 0.55, 0.35)
    ctx.move_to(x, base - h * 0.25)
    ctx.line_to(x, base - h * 0.6)
    ctx.curve_to(x + w * 0.05, base - h * 0.65, x + w * 0.2, base - h * 0.68, x + w * 0.27,
                 base - h * 0.7)
    ctx.line_to(x + w * 0.36, base - h * (1.15 if old else 1.05))
    ctx.line_to(x + w * 0.72, base - h * (1.15 if old else 1.05))
    ctx.line_to(x + w * 0.82, base - h * 0.68)
    ctx.curve_to(x + w * 0.95, base - h * 0.66, x + w, base - h * 0.6, x + w, base - h * 0.4)
    ctx.line_to(x + w, base - h * 0.25)
    ctx.close_path()
    shade(ctx, base - h * 1.1, base, common.lighter(color, 0.2), common.darker(color, 0.35), 0.5, 2)
    for (a, b) in ((0.38, 0.54), (0.56, 0.7)):
        poly(ctx, [(x + w * a, base - h * 0.68), (x + w * (a + 0.02), base - h * 0.98),
                   (x + w * b, base - h * 0.98), (x + w * (b + 0.02), base - h * 0.68)])
        shade(ctx, base - h, base - h * 0.68, (0.8, 0.9, 0.98), (0.45, 0.55, 0.65))
    for wx in (x + w * 0.2, x + w * 0.8):
        wheel(ctx, wx, base - h * 0.22, h * 0.24, 0.46, (0.75, 0.75, 0.78))
    ctx.arc(x + w * 0.98, base - h * 0.5, h * 0.07, 0, 2 * math.pi)
    ctx.set_source_rgb(1, 0.95, 0.7)
    ctx.fill()
    if old:  # rust
        for _ in range(8):
            ellipse(ctx, x + w * s.rng.uniform(0.1, 0.9), base - h * s.rng.uniform(0.3, 0.6),
                    s.rng.uniform(8, 22), s.rng.uniform(5, 12))
            ctx.set_source_rgba(0.55, 0.28, 0.1, 0.55)
            ctx.fill()


def motorcycle(s, x, base, w, color):
    ctx = s.ctx
    h = w * 0.55
    floor_shadow(ctx, x + w / 2, base, w * 0.55, 0.35)
    for wx in (x + w * 0.18, x + w * 0.82):
        ctx.arc(wx, base - h * 0.3, h * 0.3, 0, 2 * math.pi)
        ctx.set_source_rgb(0.1, 0.1, 0.1)
        ctx.fill()
        ctx.arc(wx, base - h * 0.3, h * 0.2, 0, 2 * math.pi)
        ctx.set_source_rgb(0.7, 0.7, 0.72)
        ctx.set_line_width(3)
        ctx.stroke()
    line(ctx, x + w * 0.18, base - h * 0.3, x + w * 0.45, base - h * 0.55, (0.3, 0.3, 0.32), 8)
    line(ctx, x + w * 0.82, base - h * 0.3, x + w * 0.72, base - h * 0.9, (0.6, 0.6, 0.62), 7)
    line(ctx, x + w * 0.66, base - h * 0.95, x + w * 0.8, base - h * 0.9, (0.2, 0.2, 0.2), 7)
    ellipse(ctx, x + w * 0.5, base - h * 0.6, w * 0.16, h * 0.14)
    rounded(ctx, color, 0.45)
    common.rounded_rect(ctx, x + w * 0.22, base - h * 0.72, w * 0.22, h * 0.1, 6)
    ctx.set_source_rgb(0.15, 0.1, 0.08)
    ctx.fill()
    block(ctx, x + w * 0.38, base - h * 0.42, w * 0.22, h * 0.2, (0.5, 0.5, 0.52), 0.4)


def tyre_stack(s, x, base, r, count):
    ctx = s.ctx
    for k in range(count):
        y = base - r * 0.5 - k * r * 0.55
        ellipse(ctx, x, y, r, r * 0.3)
        ctx.set_source_rgb(0.12, 0.12, 0.13)
        ctx.fill()
        ellipse(ctx, x, y - r * 0.02, r * 0.45, r * 0.12)
        ctx.set_source_rgb(0.3, 0.3, 0.32)
        ctx.fill()


def fuel_pump(s, x, base, w, color):
    ctx = s.ctx
    h = w * 2.2
    floor_shadow(ctx, x + w / 2, base, w * 0.6)
    common.rounded_rect(ctx, x, base - h, w, h, 10)
    shade(ctx, base - h, base, common.lighter(color, 0.2), common.darker(color, 0.3), 0.45)
    block(ctx, x + w * 0.15, base - h * 0.85, w * 0.7, h * 0.22, (0.92, 0.95, 0.9), 0.4)
    ctx.move_to(x + w, base - h * 0.5)
    ctx.curve_to(x + w * 1.5, base - h * 0.45, x + w * 1.4, base - h * 0.2, x + w * 1.05,
                 base - h * 0.3)
    ctx.set_source_rgb(0.1, 0.1, 0.1)
    ctx.set_line_width(5)
    ctx.stroke()


def oil_drum(s, x, base, w, color):
    ctx = s.ctx
    h = w * 1.4
    floor_shadow(ctx, x + w / 2, base, w * 0.6)
    ctx.rectangle(x, base - h, w, h)
    rounded(ctx, color, 0.45)
    for t in (0.3, 0.7):
        line(ctx, x, base - h * t, x + w, base - h * t, common.darker(color, 0.4), 3)
    ellipse(ctx, x + w / 2, base - h, w / 2, w * 0.12)
    ctx.set_source_rgb(*common.darker(color, 0.2))
    ctx.fill()
    return base - h


def tombstone(s, x, base, w, kind, color=(0.62, 0.62, 0.64)):
    ctx = s.ctx
    h = w * 1.3
    floor_shadow(ctx, x + w / 2, base, w * 0.6, 0.3)
    if kind == "cross":
        block(ctx, x + w * 0.4, base - h * 1.2, w * 0.2, h * 1.2, color, 0.45)
        block(ctx, x + w * 0.1, base - h * 0.9, w * 0.8, w * 0.2, color, 0.45)
        return
    ctx.move_to(x, base)
    ctx.line_to(x, base - h + w / 2)
    ctx.arc(x + w / 2, base - h + w / 2, w / 2, math.pi, 2 * math.pi)
    ctx.line_to(x + w, base)
    ctx.close_path()
    rounded(ctx, color, 0.45)
    ctx.set_source_rgba(0, 0, 0, 0.35)
    ctx.set_line_width(2)
    for k in range(3):
        ctx.move_to(x + w * 0.25, base - h * (0.62 - 0.12 * k))
        ctx.line_to(x + w * 0.75, base - h * (0.62 - 0.12 * k))
    ctx.stroke()
    ellipse(ctx, x + w * 0.3, base - h * 0.15, w * 0.3, w * 0.1)  # moss
    ctx.set_source_rgba(0.25, 0.45, 0.2, 0.6)
    ctx.fill()


def coffin(s, x, base, w, color=None, stone=False):
    ctx = s.ctx
    color = color or s.look.wood_dark
    h = w * 0.35
    floor_shadow(ctx, x + w / 2, base, w * 0.55)
    if stone:
        block(ctx, x, base - h, w, h, color, 0.45)
        block(ctx, x - 10, base - h - 18, w + 20, 20, common.lighter(color, 0.1), 0.45)
        s.stand(x - 6, x + w + 6, base - h - 16, "top")
        return base - h - 18
    poly(ctx, [(x, base - h * 0.5), (x + w * 0.25, base - h), (x + w, base - h * 0.8),
               (x + w, base - h * 0.2), (x + w * 0.25, base), (x, base - h * 0.5)])
    shade(ctx, base - h, base, common.lighter(color, 0.15), common.darker(color, 0.3), 0.45)
    line(ctx, x + w * 0.3, base - h * 0.5, x + w * 0.85, base - h * 0.5, (0.8, 0.65, 0.3), 4)
    return base - h


def moon(s, x, y, r, color=(0.97, 0.95, 0.82)):
    ctx = s.ctx
    glow(ctx, x, y, r * 4, (0.6, 0.7, 0.9), 0.25)
    ctx.arc(x, y, r, 0, 2 * math.pi)
    ctx.set_source_rgb(*color)
    ctx.fill()
    for dx, dy, k in ((-0.3, -0.2, 0.2), (0.25, 0.3, 0.14), (0.1, -0.35, 0.1)):
        ctx.arc(x + r * dx, y + r * dy, r * k, 0, 2 * math.pi)
        ctx.set_source_rgba(0.7, 0.7, 0.65, 0.35)
        ctx.fill()


def sun(s, x, y, r):
    ctx = s.ctx
    glow(ctx, x, y, r * 5, (1.0, 0.9, 0.6), 0.35)
    ctx.arc(x, y, r, 0, 2 * math.pi)
    ctx.set_source_rgb(1.0, 0.95, 0.7)
    ctx.fill()


def sky(s, top, bottom, colors, clouds=0):
    ctx = s.ctx
    ctx.rectangle(s.x0, s.y0, s.w, bottom - s.y0)
    g = cairo.LinearGradient(0, top, 0, bottom)
    for k, c in enumerate(colors):
        g.add_color_stop_rgb(k / float(max(1, len(colors) - 1)), *c)
    ctx.set_source(g)
    ctx.fill()
    for _ in range(clouds):
        cx, cy = s.rng.uniform(s.x0, s.x1), s.rng.uniform(s.y0 + 30, top + (bottom - top) * 0.45)
        ctx.set_source_rgba(1, 1, 1, 0.65)
        for k in range(5):
            ctx.arc(cx + k * 28, cy + s.rng.uniform(-10, 10), s.rng.uniform(18, 34), 0,
                    2 * math.pi)
            ctx.fill()


def stars(s, bottom, count=60):
    ctx = s.ctx
    ctx.set_source_rgba(1, 1, 0.95, 0.85)
    for _ in range(count):
        ctx.arc(s.rng.uniform(s.x0, s.x1), s.rng.uniform(s.y0, bottom), s.rng.uniform(0.8, 2.2), 0,
                2 * math.pi)
        ctx.fill()


def skyline(s, base, color, lit=False, tall=(80, 240)):
    ctx = s.ctx
    x = s.x0
    while x < s.x1:
        bw, bh = s.rng.uniform(60, 140), s.rng.uniform(*tall)
        ctx.rectangle(x, base - bh, bw, bh)
        ctx.set_source_rgb(*color)
        ctx.fill()
        if s.rng.random() < 0.5:
            poly(ctx, [(x - 6, base - bh), (x + bw / 2, base - bh - bw * 0.35), (x + bw + 6, base - bh)])
            ctx.fill()
        if lit:
            ctx.set_source_rgba(1, 0.85, 0.45, 0.7)
            for wy in range(int(base - bh + 14), int(base - 20), 34):
                for wx in range(int(x + 10), int(x + bw - 18), 28):
                    if s.rng.random() < 0.55:
                        ctx.rectangle(wx, wy, 12, 16)
            ctx.fill()
        x += bw + s.rng.uniform(0, 20)


def hills(s, base, color, height):
    ctx = s.ctx
    ctx.move_to(s.x0, base)
    x = s.x0
    while x < s.x1:
        step = s.rng.uniform(200, 400)
        ctx.curve_to(x + step * 0.3, base - height * s.rng.uniform(0.6, 1.2),
                     x + step * 0.7, base - height * s.rng.uniform(0.6, 1.2), x + step, base)
        x += step
    ctx.line_to(s.x1, base + 2)
    ctx.line_to(s.x0, base + 2)
    ctx.close_path()
    ctx.set_source_rgb(*color)
    ctx.fill()


def bunting(s, y, x0=None, x1=None):
    ctx = s.ctx
    x0 = s.x0 if x0 is None else x0
    x1 = s.x1 if x1 is None else x1
    span = (x1 - x0) / 3.0
    for k in range(3):
        a, b = x0 + k * span, x0 + (k + 1) * span
        ctx.move_to(a, y)
        ctx.curve_to(a + span * 0.3, y + 50, b - span * 0.3, y + 50, b, y)
        ctx.set_source_rgb(0.2, 0.2, 0.2)
        ctx.set_line_width(2)
        ctx.stroke()
        for j in range(10):
            t = (j + 0.5) / 10.0
            fx = a + span * t
            fy = y + 50 * 4 * t * (1 - t) * 0.75
            poly(ctx, [(fx - 12, fy), (fx + 12, fy), (fx, fy + 26)])
            ctx.set_source_rgb(*s.look.accents[(j + k) % len(s.look.accents)])
            ctx.fill()


def curtain_wall(s, color, gap):
    """Stage curtains drawn back from a gap in the middle, with the pelmet above."""
    ctx = s.ctx
    left_edge, right_edge = s.vx - gap / 2, s.vx + gap / 2
    for side, (a, b) in (("left", (s.x0, left_edge)), ("right", (right_edge, s.x1))):
        folds = int((b - a) / 70) + 1
        for k in range(folds):
            fx = a + (b - a) * k / folds
            drape(s, fx, s.y0, (b - a) / folds + 6, s.y1 - s.y0, color, side)
    block(ctx, s.x0, s.y0, s.w, 130, common.darker(color, 0.15), 0.3)
    for k in range(int(s.w / 90) + 1):
        x = s.x0 + k * 90
        ctx.move_to(x, s.y0 + 130)
        ctx.curve_to(x + 20, s.y0 + 175, x + 70, s.y0 + 175, x + 90, s.y0 + 130)
        ctx.close_path()
        ctx.set_source_rgb(*common.darker(color, 0.1))
        ctx.fill()
    line(ctx, s.x0, s.y0 + 128, s.x1, s.y0 + 128, (0.9, 0.72, 0.3), 5)


# ---- small things on shelves, tables and floors ---------------------------------------------

def prop(s, kind, x, base, scale=1.0):
    """One small plain thing of a place standing with its foot at `base`; the width it takes."""
    ctx, rng = s.ctx, s.rng
    color = s.accent()
    k = scale
    if kind == "books":
        return books(s, x, base, rng.uniform(40, 90) * k, 70 * k)
    if kind == "jar":
        jw, jh = rng.uniform(30, 42) * k, rng.uniform(36, 52) * k
        common.rounded_rect(ctx, x, base - jh, jw, jh, 8 * k)
        ctx.set_source_rgba(*(common.lighter(color, 0.4) + (0.8,)))
        ctx.fill_preserve()
        ctx.set_source_rgba(0, 0, 0, 0.3)
        ctx.set_line_width(1)
        ctx.stroke()
        block(ctx, x + 3, base - jh - 7 * k, jw - 6, 8 * k, s.look.wood_dark, 0.3)
        return jw
    if kind in ("bottle", "wine", "potion", "flask"):
        bw, bh = rng.uniform(18, 26) * k, rng.uniform(50, 72) * k
        if kind == "flask":
            ctx.move_to(x + bw * 0.35, base - bh)
            ctx.line_to(x + bw * 0.35, base - bh * 0.55)
            ctx.line_to(x - bw * 0.3, base)
            ctx.line_to(x + bw * 1.3, base)
            ctx.line_to(x + bw * 0.65, base - bh * 0.55)
            ctx.line_to(x + bw * 0.65, base - bh)
            ctx.close_path()
            ctx.set_source_rgba(0.85, 0.95, 1.0, 0.55)
            ctx.fill_preserve()
            ctx.set_source_rgba(0, 0, 0, 0.3)
            ctx.stroke()
            poly(ctx, [(x - bw * 0.15, base - 2), (x + bw * 1.15, base - 2),
                       (x + bw * 0.8, base - bh * 0.3), (x + bw * 0.2, base - bh * 0.3)])
            ctx.set_source_rgba(*(common.lighter(color, 0.2) + (0.85,)))
            ctx.fill()
            return bw * 1.6
        ctx.move_to(x, base)
        ctx.line_to(x, base - bh * 0.6)
        ctx.curve_to(x, base - bh * 0.75, x + bw * 0.3, base - bh * 0.75, x + bw * 0.35, base - bh)
        ctx.line_to(x + bw * 0.65, base - bh)
        ctx.curve_to(x + bw * 0.7, base - bh * 0.75, x + bw, base - bh * 0.75, x + bw, base - bh * 0.6)
        ctx.line_to(x + bw, base)
        ctx.close_path()
        glass = (0.15, 0.35, 0.15) if kind == "wine" else common.darker(color, 0.2)
        ctx.set_source_rgba(*(glass + (0.9,)))
        ctx.fill()
        if kind == "wine" or kind == "potion":
            block(ctx, x + 2, base - bh * 0.45, bw - 4, bh * 0.2, (0.95, 0.9, 0.8), 0.2)
        return bw
    if kind == "box":
        bw, bh = rng.uniform(40, 66) * k, rng.uniform(26, 42) * k
        block(ctx, x, base - bh, bw, bh, color, 0.4)
        ctx.rectangle(x + bw * 0.42, base - bh, bw * 0.16, bh)
        ctx.set_source_rgba(1, 1, 1, 0.2)
        ctx.fill()
        return bw
    if kind == "plant":
        pw = rng.uniform(28, 38) * k
        poly(ctx, [(x, base - 28 * k), (x + pw, base - 28 * k), (x + pw * 0.85, base),
                   (x + pw * 0.15, base)])
        ctx.set_source_rgb(0.72, 0.4, 0.24)
        ctx.fill()
        for j in range(6):
            a = -math.pi / 2 + rng.uniform(-1.1, 1.1)
            length = rng.uniform(24, 44) * k
            ctx.save()
            ctx.translate(x + pw / 2, base - 28 * k)
            ctx.rotate(a)
            ctx.move_to(0, 0)
            ctx.curve_to(length * 0.3, -6 * k, length * 0.7, -6 * k, length, 0)
            ctx.curve_to(length * 0.7, 6 * k, length * 0.3, 6 * k, 0, 0)
            ctx.set_source_rgb(*common.mix((0.2, 0.55, 0.22), (0, 0.2, 0), rng.random() * 0.5))
            ctx.fill()
            ctx.restore()
        return pw
    if kind in ("cup", "mug"):
        cw, ch = 26 * k, 24 * k
        block(ctx, x, base - ch, cw, ch, common.lighter(color, 0.35), 0.4, 0.2, 0.2)
        ctx.arc(x + cw + 4 * k, base - ch * 0.55, 7 * k, -math.pi / 2, math.pi / 2)
        ctx.set_source_rgba(0, 0, 0, 0.4)
        ctx.set_line_width(3 * k)
        ctx.stroke()
        if kind == "cup":
            ellipse(ctx, x + cw / 2, base, cw * 0.85, 5 * k)
            ctx.set_source_rgb(*common.lighter(color, 0.5))
            ctx.fill()
        return cw + 12 * k
    if kind == "plates":
        pw = 56 * k
        for j in range(4):
            ellipse(ctx, x + pw / 2, base - 4 * k - j * 5 * k, pw / 2, 6 * k)
            ctx.set_source_rgb(0.96, 0.96, 0.94)
            ctx.fill_preserve()
            ctx.set_source_rgba(0, 0, 0, 0.3)
            ctx.set_line_width(1)
            ctx.stroke()
        return pw
    if kind in ("pan", "kettle", "pot"):
        if kind == "pot":
            pot(s, x, base, 44 * k, (0.55, 0.55, 0.6))
            return 56 * k
        if kind == "kettle":
            ctx.move_to(x, base)
            ctx.curve_to(x - 4 * k, base - 40 * k, x + 50 * k, base - 40 * k, x + 46 * k, base)
            ctx.close_path()
            rounded(ctx, color, 0.4)
            ctx.move_to(x + 44 * k, base - 14 * k)
            ctx.line_to(x + 60 * k, base - 30 * k)
            ctx.set_source_rgb(*common.darker(color, 0.3))
            ctx.set_line_width(5 * k)
            ctx.stroke()
            ctx.arc(x + 23 * k, base - 34 * k, 14 * k, math.pi, 2 * math.pi)
            ctx.stroke()
            return 62 * k
        ellipse(ctx, x + 30 * k, base - 6 * k, 30 * k, 8 * k)
        ctx.set_source_rgb(0.25, 0.25, 0.27)
        ctx.fill()
        line(ctx, x + 58 * k, base - 6 * k, x + 96 * k, base - 14 * k, (0.2, 0.15, 0.1), 6 * k)
        return 96 * k
    if kind == "candle":
        candle(s, x + 8 * k, base, 36 * k, 12 * k)
        return 20 * k
    if kind == "candlestick":
        block(ctx, x, base - 6 * k, 30 * k, 6 * k, (0.8, 0.62, 0.25), 0.3)
        block(ctx, x + 12 * k, base - 30 * k, 6 * k, 26 * k, (0.8, 0.62, 0.25), 0.3)
        candle(s, x + 15 * k, base - 30 * k, 30 * k, 10 * k)
        return 30 * k
    if kind == "suitcase":
        bw, bh = rng.uniform(70, 100) * k, rng.uniform(50, 66) * k
        common.rounded_rect(ctx, x, base - bh, bw, bh, 6 * k)
        shade(ctx, base - bh, base, common.lighter(color, 0.1), common.darker(color, 0.3), 0.45)
        for t in (0.25, 0.75):
            line(ctx, x + bw * t, base - bh, x + bw * t, base, common.darker(color, 0.45), 4 * k)
        ctx.arc(x + bw / 2, base - bh - 2, 9 * k, math.pi, 2 * math.pi)
        ctx.set_source_rgb(0.2, 0.15, 0.1)
        ctx.set_line_width(4 * k)
        ctx.stroke()
        return bw
    if kind == "newspaper":
        ctx.save()
        ctx.translate(x + 30 * k, base - 5 * k)
        ctx.rotate(rng.uniform(-0.2, 0.2))
        block(ctx, -30 * k, -8 * k, 60 * k, 9 * k, (0.9, 0.88, 0.82), 0.35)
        ctx.restore()
        return 62 * k
    if kind in ("can", "tin"):
        cw, ch = 24 * k, 32 * k
        ctx.rectangle(x, base - ch, cw, ch)
        rounded(ctx, color, 0.4)
        block(ctx, x + 2, base - ch * 0.7, cw - 4, ch * 0.35, (0.95, 0.92, 0.85), 0.2)
        return cw
    if kind == "vase":
        vw = 34 * k
        ctx.move_to(x + vw * 0.3, base - 60 * k)
        ctx.curve_to(x - vw * 0.2, base - 36 * k, x, base, x + vw * 0.5, base)
        ctx.curve_to(x + vw, base, x + vw * 1.2, base - 36 * k, x + vw * 0.7, base - 60 * k)
        ctx.close_path()
        rounded(ctx, color, 0.4)
        return vw
    if kind == "flowers":
        vw = prop(s, "vase", x, base, k)
        for j in range(6):
            fx = x + vw / 2 + rng.uniform(-20, 20) * k
            fy = base - rng.uniform(70, 96) * k
            line(ctx, x + vw / 2, base - 56 * k, fx, fy, (0.2, 0.5, 0.2), 2)
            ctx.arc(fx, fy, 7 * k, 0, 2 * math.pi)
            ctx.set_source_rgb(*s.accent())
            ctx.fill()
        return vw
    if kind == "skull":
        sw = 34 * k
        ctx.arc(x + sw / 2, base - sw * 0.6, sw * 0.5, math.pi * 0.9, math.pi * 2.1)
        ctx.line_to(x + sw * 0.8, base)
        ctx.line_to(x + sw * 0.2, base)
        ctx.close_path()
        rounded(ctx, (0.92, 0.9, 0.82), 0.4)
        ctx.set_source_rgb(0.15, 0.12, 0.1)
        for ex in (0.32, 0.68):
            ctx.arc(x + sw * ex, base - sw * 0.55, sw * 0.12, 0, 2 * math.pi)
            ctx.fill()
        return sw
    if kind == "bones":
        for j in range(2):
            ctx.save()
            ctx.translate(x + 30 * k, base - 5 * k - j * 7 * k)
            ctx.rotate((j * 2 - 1) * 0.3)
            line(ctx, -24 * k, 0, 24 * k, 0, (0.92, 0.9, 0.82), 6 * k)
            for ex in (-24, 24):
                ctx.arc(ex * k, 0, 5 * k, 0, 2 * math.pi)
                ctx.set_source_rgb(0.92, 0.9, 0.82)
                ctx.fill()
            ctx.restore()
        return 60 * k
    if kind == "tools":
        line(ctx, x, base, x + 12 * k, base - 60 * k, (0.45, 0.3, 0.18), 5 * k)
        block(ctx, x + 4 * k, base - 66 * k, 24 * k, 10 * k, (0.5, 0.5, 0.55), 0.4)
        line(ctx, x + 30 * k, base, x + 40 * k, base - 50 * k, (0.6, 0.6, 0.65), 6 * k)
        return 48 * k
    if kind == "tyre":
        ellipse(ctx, x + 34 * k, base - 30 * k, 30 * k, 30 * k)
        ctx.set_source_rgb(0.12, 0.12, 0.13)
        ctx.fill()
        ellipse(ctx, x + 34 * k, base - 30 * k, 13 * k, 13 * k)
        ctx.set_source_rgb(0.45, 0.45, 0.48)
        ctx.fill()
        return 68 * k
    if kind == "toy":
        for j in range(3):
            block(ctx, x + j * 22 * k, base - 22 * k, 20 * k, 20 * k,
                  s.look.accents[(j * 2) % len(s.look.accents)], 0.4, 0.2, 0.2)
        block(ctx, x + 11 * k, base - 44 * k, 20 * k, 20 * k, s.accent(), 0.4, 0.2, 0.2)
        return 66 * k
    if kind == "towel":
        block(ctx, x, base - 30 * k, 50 * k, 30 * k, common.lighter(color, 0.3), 0.3)
        for j in range(2):
            line(ctx, x, base - 24 * k + j * 16 * k, x + 50 * k, base - 24 * k + j * 16 * k,
                 common.darker(color, 0.1), 3)
        return 52 * k
    if kind == "shoe":
        ctx.move_to(x, base)
        ctx.line_to(x, base - 26 * k)
        ctx.line_to(x + 18 * k, base - 26 * k)
        ctx.curve_to(x + 24 * k, base - 12 * k, x + 50 * k, base - 14 * k, x + 52 * k, base)
        ctx.close_path()
        rounded(ctx, common.darker(color, 0.3), 0.4)
        return 54 * k
    if kind == "lantern":
        block(ctx, x, base - 44 * k, 28 * k, 40 * k, (0.2, 0.2, 0.2), 0.4)
        block(ctx, x + 4 * k, base - 40 * k, 20 * k, 32 * k, (1, 0.85, 0.45), 0.2)
        ctx.arc(x + 14 * k, base - 46 * k, 8 * k, math.pi, 2 * math.pi)
        ctx.set_source_rgb(0.2, 0.2, 0.2)
        ctx.set_line_width(3)
        ctx.stroke()
        glow(ctx, x + 14 * k, base - 24 * k, 80 * k, CANDLE, 0.3)
        return 28 * k
    if kind == "ball":
        ctx.arc(x + 20 * k, base - 20 * k, 20 * k, 0, 2 * math.pi)
        rounded(ctx, color, 0.4)
        line(ctx, x + 2 * k, base - 20 * k, x + 38 * k, base - 20 * k, (0.15, 0.15, 0.15), 2)
        return 40 * k
    if kind == "hay":
        common.rounded_rect(ctx, x, base - 40 * k, 70 * k, 40 * k, 8 * k)
        shade(ctx, base - 40 * k, base, (0.95, 0.85, 0.45), (0.75, 0.6, 0.25), 0.35)
        ctx.set_source_rgba(0.6, 0.45, 0.15, 0.6)
        ctx.set_line_width(1.5)
        for j in range(8):
            ctx.move_to(x + j * 9 * k, base - 38 * k)
            ctx.line_to(x + j * 9 * k + 6 * k, base - 2 * k)
        ctx.stroke()
        return 72 * k
    if kind == "crate":
        return crate(s, x, base, 46 * k) and 48 * k
    if kind == "sack":
        sack(s, x, base, 40 * k)
        return 44 * k
    if kind == "barrel":
        barrel(s, x, base, 44 * k)
        return 52 * k
    if kind == "stone":
        ellipse(ctx, x + 20 * k, base - 8 * k, 20 * k, 10 * k)
        rounded(ctx, (0.55, 0.54, 0.52), 0.35)
        return 40 * k
    raise ValueError("no small thing is drawn as '%s'" % kind)
