"""The things to find: each drawn from its glyph of the colour emoji font (thing_glyphs.tbl),
as the image list's picture, its silhouette, its full picture and its picture in the scene (the
cut picture: standing on its box's foot, toned to the room's light, with what stands in front of
it in the room drawn over it as the background shows it). The stamps are printed on perforated
paper, the cats drawn black."""

import cairo
import numpy

import common
import scene_data
import surfaces

FONT = "Noto Color Emoji"
SILHOUETTE = (0.16, 0.15, 0.22)
CAT = (0.07, 0.06, 0.08)

# sprite id -> (kind of picture, location stem, thing id, placement or None)
_INDEX = {}
_GLYPHS = {}


def prepare(sprites):
    _GLYPHS.update(scene_data.read_glyphs())
    for stem, location in scene_data.read_locations().items():
        for thing_id, _ in location.things:
            short = thing_id[len(stem) + 1:] if thing_id.startswith(stem + "_") else thing_id
            _INDEX["%s_%s_spr" % (stem, short)] = ("list", stem, thing_id, None)
            _INDEX["%s_%s_silhouette_spr" % (stem, short)] = ("silhouette", stem, thing_id, None)
        for placement in location.placements:
            if placement.cut in sprites:
                sprite = sprites[placement.cut]
                placement.size = (sprite.width, sprite.height)
            _INDEX[placement.full] = ("full", stem, placement.owner, placement)
            _INDEX[placement.cut] = ("cut", stem, placement.owner, placement)


def claims(sprite):
    return sprite.id in _INDEX


def glyph_of(thing_id):
    glyph = _GLYPHS.get(thing_id)
    if glyph is None:
        raise ValueError("the thing %s has no row in %s" % (thing_id, scene_data.GLYPHS))
    return glyph


def draw(ctx, sprite):
    kind, stem, thing_id, placement = _INDEX[sprite.id]
    glyph = glyph_of(thing_id)
    w, h = sprite.width, sprite.height
    if kind == "list":
        draw_thing(ctx, glyph, thing_id, 4, 4, w - 8, h - 8)
    elif kind == "silhouette":
        ctx.push_group()
        draw_thing(ctx, glyph, thing_id, 4, 4, w - 8, h - 8)
        mask = ctx.pop_group()
        ctx.set_source_rgba(SILHOUETTE[0], SILHOUETTE[1], SILHOUETTE[2], 0.9)
        ctx.mask(mask)
    elif kind == "full":
        draw_thing(ctx, glyph, thing_id, 1, 1, w - 2, h - 2, standing=True)
    else:
        draw_in_scene(ctx, glyph, thing_id, placement, w, h)


def draw_in_scene(ctx, glyph, thing_id, placement, w, h):
    """The thing where it stands: a soft shadow, the thing in the room's light, and over it the
    room's pixels of whatever stands in front of it."""
    look = scene_data.look(placement.stem)
    ctx.push_group()
    draw_thing(ctx, glyph, thing_id, 1, 1, w - 2, h - 1, standing=True)
    thing = ctx.pop_group()
    # its shadow on the surface at its foot
    ctx.save()
    ctx.translate(w / 2.0, h - 2.5)
    ctx.scale(w * 0.4, 2.5)
    ctx.arc(0, 0, 1, 0, 6.3)
    ctx.restore()
    ctx.set_source_rgba(0, 0, 0, 0.3)
    ctx.fill()
    ctx.save()
    ctx.translate(2, 2)
    ctx.set_source_rgba(0, 0, 0, 0.35)
    ctx.mask(thing)
    ctx.restore()
    ctx.push_group()
    ctx.set_source(thing)
    ctx.paint()
    ctx.set_operator(cairo.OPERATOR_ATOP)
    ctx.set_source_rgba(look.ambient[0], look.ambient[1], look.ambient[2], 0.22)
    ctx.paint()
    if look.time == "night":  # the dark of a place at night over the thing too
        ctx.set_source_rgba(0.02, 0.03, 0.08, 0.35)
        ctx.paint()
    ctx.pop_group_to_source()
    ctx.paint()
    front = surfaces.front_of(placement.stem, (placement.x, placement.y, w, h))
    if front is not None:
        lay_over(ctx, *front)


def lay_over(ctx, mask, shown):
    """The background's pixels under `mask` laid opaque over the picture the context draws."""
    target = ctx.get_target()
    target.flush()
    h, w = mask.shape
    data = numpy.ndarray(shape=(target.get_height(), target.get_stride() // 4, 4),
                         dtype=numpy.uint8, buffer=target.get_data())
    view = data[:h, :w]
    view[mask, :3] = shown[mask]
    view[mask, 3] = 255
    target.mark_dirty()


def draw_thing(ctx, glyph, thing_id, x, y, w, h, standing=False):
    """The thing's glyph (and the one over its corner) fitted into the box, on its foot when it
    is `standing`, else in its middle."""
    if standing:
        # the glyph's own box, square, on the box's foot
        side = min(w, h)
        x, y, w, h = x + (w - side) / 2.0, y + h - side, side, side
    if thing_id == "stamp":
        draw_stamp(ctx, glyph, x, y, w, h)
    elif thing_id == "cat":
        ctx.push_group()
        draw_glyph(ctx, glyph.main, x, y, w, h)
        cat = ctx.pop_group()
        ctx.set_source_rgb(*CAT)
        ctx.mask(cat)
        # eyes that catch the light
        ctx.set_source_rgb(0.95, 0.85, 0.25)
        for ex in (0.18, 0.27):
            ctx.arc(x + w * ex, y + h * 0.42, max(1.2, w * 0.025), 0, 6.3)
            ctx.fill()
    else:
        if glyph.over is None:
            draw_glyph(ctx, glyph.main, x, y, w, h, standing)
        else:
            draw_glyph(ctx, glyph.main, x, y, w * 0.86, h * 0.86)
            draw_glyph(ctx, glyph.over, x + w * 0.50, y + h * 0.50, w * 0.50, h * 0.50)


def draw_glyph(ctx, char, x, y, w, h, foot=False):
    """One emoji as large as fits the box, centred in it (on the box's foot with `foot`)."""
    ctx.save()
    ctx.select_font_face(FONT)
    ctx.set_font_size(100)
    common.unhinted(ctx)
    ext = ctx.text_extents(char)
    if ext.width <= 0 or ext.height <= 0:
        ctx.restore()
        raise ValueError("the emoji font has no glyph U+%04X" % ord(char))
    scale = min(w / ext.width, h / ext.height)
    ctx.translate(x + w / 2.0, y + h - ext.height * scale / 2.0 if foot else y + h / 2.0)
    ctx.scale(scale, scale)
    ctx.move_to(-ext.x_bearing - ext.width / 2.0, -ext.y_bearing - ext.height / 2.0)
    ctx.show_text(char)
    ctx.restore()


def draw_stamp(ctx, glyph, x, y, w, h):
    """A postage stamp: perforated paper with a frame and the picture."""
    teeth = max(3, int(min(w, h) / 7))
    r = min(w, h) / (teeth * 4.0)
    ctx.rectangle(x, y, w, h)
    ctx.set_source_rgb(0.96, 0.93, 0.84)
    ctx.fill()
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    for i in range(teeth + 1):
        for (cx, cy) in ((x + w * i / teeth, y), (x + w * i / teeth, y + h),
                         (x, y + h * i / teeth), (x + w, y + h * i / teeth)):
            ctx.arc(cx, cy, r, 0, 6.3)
            ctx.fill()
    ctx.set_operator(cairo.OPERATOR_OVER)
    inner = min(w, h) * 0.14
    ctx.rectangle(x + inner, y + inner, w - 2 * inner, h - 2 * inner)
    ctx.set_source_rgb(0.55, 0.20, 0.22)
    ctx.set_line_width(max(1.0, inner * 0.3))
    ctx.stroke()
    draw_glyph(ctx, glyph.main, x + inner * 1.5, y + inner * 1.5, w - 3 * inner, h - 3 * inner)
