"""The sprites the game lays as fills of tiles (fill_tiles.tbl), and their pictures made from the
piece a drawing module draws: a share keeps the top-left tile of the whole piece, drawn in the
shape the tiles make together; a texture is the piece's cross-section a quarter of the way along
each of its axes, drawn even; a quarter is drawn as it is."""

import re

import cairo

import common

TABLE = "tools/art/fill_tiles.tbl"
KINDS = ("share", "texture", "quarter")

_ROW = re.compile(r'^\s+(\w+) = \{ axes = "(x|y|xy)", kind = "(\w+)", '
                  r'tile = \{ (\d+(?:\.\d+)?), (\d+(?:\.\d+)?) \} \},?$')



class Fill:
    """How a sprite is laid: its axes, its kind and its tile's size on a tablet."""

    def __init__(self, axes, kind, tile):
        self.along_x = "x" in axes
        self.along_y = "y" in axes
        self.kind = kind
        self.tile = tile


def read_fills(text=None):
    """The table by sprite id. A row that does not read stops the run, naming its line."""
    fills = {}
    lines = (common.read_text(TABLE) if text is None else text).splitlines()
    for number, line in enumerate(lines, 1):
        stripped = line.strip()
        if not stripped or stripped.startswith("--") or stripped in ("fill_tiles = {", "}"):
            continue
        match = _ROW.match(line)
        if not match or match.group(3) not in KINDS:
            raise SystemExit('%s:%d: expected `id = { axes = "x|y|xy", kind = "%s", '
                             'tile = { W, H } }`' % (TABLE, number, "|".join(KINDS)))
        fills[match.group(1)] = Fill(match.group(2), match.group(3),
                                     (float(match.group(4)), float(match.group(5))))
    return fills


def resized(sprite, width, height):
    """The sprite as it would be at another size (the same id, lists and data)."""
    other = common.Sprite(sprite.id, width, height, sprite.frames)
    other.lists = sprite.lists
    other.data = sprite.data
    return other


def _drawn(module, sprite):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, sprite.width, sprite.height)
    module.draw(cairo.Context(surface), sprite)
    surface.flush()
    return surface


def _scaled(source, x, y, w, h, width, height):
    """The part (x, y, w, h) of the source scaled to fill a surface of width x height."""
    out = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    ctx = cairo.Context(out)
    ctx.scale(width / w, height / h)
    ctx.set_source_surface(source, -x, -y)
    ctx.get_source().set_filter(cairo.FILTER_GOOD)
    ctx.get_source().set_extend(cairo.EXTEND_PAD)
    ctx.rectangle(0, 0, w, h)
    ctx.fill()
    out.flush()
    return out


def draw(module, sprite, fill):
    """The sprite's picture, at its size, as the tile its fill lays; None for a quarter, which
    its module draws as it is."""
    w, h = sprite.width, sprite.height
    mx, my = int(fill.along_x), int(fill.along_y)
    if fill.kind == "share":
        # The whole in the shape of its tiles laid together, as wide as the picture once for each
        # column, so that its first tile has at least the picture's pixels across.
        shape = fill.tile[0] / fill.tile[1]
        whole_w = w * (1 + mx)
        whole_h = max(1, int(round(w * (1 + my) / shape)))
        whole = _drawn(module, resized(sprite, whole_w, whole_h))
        return _scaled(whole, 0, 0, whole_w / (1 + mx), whole_h / (1 + my), w, h)
    if fill.kind == "texture":
        # The line of pixels a quarter of the way along each axis, clear of the piece's ends and
        # of what its middle shows, stretched even over the picture.
        piece = _drawn(module, sprite)
        x, cut_w = (w // 4, 1) if mx else (0, w)
        y, cut_h = (h // 4, 1) if my else (0, h)
        return _scaled(piece, x, y, cut_w, cut_h, w, h)
    return None
