"""The interface's sprites: panels, frames, buttons, bars, badges and icons, drawn by kind."""

import common


def claims(sprite):
    return True


def draw(ctx, sprite):
    p = common.palette(sprite.skin)
    common.rounded_rect(ctx, 0, 0, sprite.width, sprite.height, 8)
    ctx.set_source_rgb(*p["panel"])
    ctx.fill()
