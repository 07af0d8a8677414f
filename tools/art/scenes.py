"""The backgrounds of the hidden-object scenes: each location painted as the place its data makes
it (its kind's room or yard, furniture, palette and light: see places.py). Its things to find
stand on its shelves, tops and floor (see surfaces.py), and on the shelves fixed to its bare back
wall, which are drawn here. The wide picture shows the same place with more of it around; the night
and the ice are laid over it by the game."""

import math

import cairo

import common
import grounds
import rooms
import scene_data
import scenery
import surfaces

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


def painter(kind):
    """The function that paints a kind of place (rooms.KIND or grounds.KIND)."""
    for module in (rooms, grounds):
        if hasattr(module, kind):
            return getattr(module, kind)
    raise SystemExit("no painter draws the kind of place '%s'" % kind)


def draw(ctx, sprite, covers=True):
    """A scene's background, with the shelves on its back wall; without `covers` the place alone,
    as its cards show it."""
    if sprite.id == ICE_CELL:
        return draw_frost(ctx, sprite.width, sprite.height)
    stem = _stem(sprite.id)
    location = _LOCATIONS[stem]
    look = scene_data.look(stem)
    if sprite.id.endswith("_back_wide_spr"):
        ctx.translate(*scenery.WIDE_OFFSET)
    # Both pictures paint the whole wide place; the plain one shows its middle.
    wx, wy = scenery.WIDE_OFFSET
    area = (-wx, -wy) + scenery.WIDE_PICTURE
    horizon = scenery.PICTURE[1] * look.horizon
    scene = scenery.Scene(ctx, look, common.rng("scene", stem), area, horizon)
    painter(location.kind)(scene, location)
    for kind, y, spans in surfaces.read_table().get(stem, []) if covers else ():
        if kind == surfaces.WALL_SHELF:
            for x0, x1, _, _ in spans:
                wall_shelf(ctx, look, x0, x1, y)
    light(scene)
    vignette(ctx, area, 0.55 if look.time == "night" else 0.4)


def wall_shelf(ctx, look, x0, x1, y):
    """A board fixed to the back wall on two brackets, its top at y - 2, where the things on it
    stand (a thing's foot at y), with its shadow on the wall."""
    top = y - 2
    w = x1 - x0
    # a board of the wall's own colour would not read as a board: it is lighter then
    wood = look.wood
    if max(abs(a - b) for a, b in zip(wood, look.wall)) < 0.12:
        wood = common.lighter(wood, 0.3)
    ctx.rectangle(x0 + 4, top + 12, w - 4, 6)
    ctx.set_source_rgba(0, 0, 0, 0.22)
    ctx.fill()
    ctx.set_source_rgb(*look.wood_dark)
    for bx in (x0 + 16, x1 - 30):
        scenery.poly(ctx, [(bx, top + 10), (bx + 14, top + 10), (bx + 14, top + 28)])
        ctx.fill()
    scenery.block(ctx, x0, top, w, 12, wood, 0.35)


def light(scene):
    """The place's light over all: its colour laid softly over the picture, stronger where the
    light comes from (the sky, or the room's lamps above)."""
    ctx, look = scene.ctx, scene.look
    g = cairo.LinearGradient(0, scene.y0, 0, scene.y1)
    r, gr, b = look.light
    g.add_color_stop_rgba(0, r, gr, b, 0.16)
    g.add_color_stop_rgba(1, r, gr, b, 0.02)
    ctx.save()
    ctx.set_operator(cairo.OPERATOR_SOFT_LIGHT)
    ctx.rectangle(scene.x0, scene.y0, scene.w, scene.h)
    ctx.set_source(g)
    ctx.fill()
    ctx.restore()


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


def vignette(ctx, area, strength):
    x0, y0, w, h = area
    cx, cy = x0 + w / 2.0, y0 + h / 2.0
    g = cairo.RadialGradient(cx, cy, min(w, h) * 0.35, cx, cy, max(w, h) * 0.75)
    g.add_color_stop_rgba(0, 0, 0, 0, 0)
    g.add_color_stop_rgba(1, 0, 0, 0, strength)
    ctx.rectangle(x0, y0, w, h)
    ctx.set_source(g)
    ctx.fill()
