"""What every drawing module of the art tool shares: the sprite list read from the resource
lists, the skins and their palettes, a seeded random source and small cairo drawing helpers."""

import colorsys
import glob
import hashlib
import math
import os
import random
import re
import struct
import sys
import zlib

import cairo  # Debian's python3-cairo
import numpy  # Debian's python3-numpy

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# The folders whose resource lists name the game's sprites.
RESOURCE_FOLDERS = ("assets", "ipad")


_INPUTS = []


def read_text(relative):
    """A file of the repository as text, noted as an input of the run (the build reruns the tool
    when it changes)."""
    path = os.path.join(ROOT, relative)
    with open(path, encoding="utf-8") as f:
        text = f.read()
    _INPUTS.append(path)
    return text


def inputs():
    """The files the run read so far, and the tool's own sources."""
    here = os.path.dirname(os.path.abspath(__file__))
    own = [os.path.join(here, n) for n in sorted(os.listdir(here))
           if n.endswith(".py") or n == "art"]
    return own + _INPUTS


class Sprite:
    """One sprite id to draw: its size (on each side the largest any list gives it), the lists that
    name it (paths below the repository, e.g. "assets/data/res/locations/loc_gym.res"), the id's
    parts split at underscores without the final "spr", and the skin its id names."""

    __slots__ = ("id", "width", "height", "lists", "parts", "skin", "data", "frames")

    def __init__(self, sprite_id, width, height, frames=1):
        self.id = sprite_id
        self.width = width
        self.height = height
        self.frames = frames  # an animation's frames, drawn side by side; 1 for a sprite
        self.lists = []
        parts = sprite_id.split("_")
        if parts and parts[-1] in ("spr", "ani"):
            parts = parts[:-1]
        self.parts = parts
        self.skin = skin_of(parts)
        self.data = {}  # anything a module attaches in its prepare step

    def list_names(self):
        """The resource lists' file names without folder and ".res" ("loc_gym", "interface")."""
        return [os.path.splitext(os.path.basename(p))[0] for p in self.lists]

    def has(self, *parts):
        return any(p in self.parts for p in parts)

    def __repr__(self):
        return "Sprite(%s %dx%d)" % (self.id, self.width, self.height)


_ENTRY = re.compile(r"^\s*([A-Za-z0-9_]+)\s*=\s*\{([^{}]*)\}", re.M)
_SIZE = re.compile(r"\b([wh])\s*=\s*(\d+(?:\.\d+)?)")
_NUMBER = re.compile(r"\d+(?:\.\d+)?")


_FRAMES = re.compile(r"\bframes\s*=\s*(\d+)")


def _section(text, name):
    """The text of a list's `NAME = { ... }` table (its sprites or its animations)."""
    match = re.search(r"\b%s\s*=\s*\{" % name, text)
    start = match.start() if match else -1
    if start < 0:
        return ""
    brace = text.find("{", start)
    depth = 0
    for i in range(brace, len(text)):
        if text[i] == "{":
            depth += 1
        elif text[i] == "}":
            depth -= 1
            if depth == 0:
                return text[brace + 1:i]
    raise ValueError("the %s table is not closed" % name)


def resource_lists(root=ROOT):
    paths = []
    for folder in RESOURCE_FOLDERS:
        paths += glob.glob(os.path.join(root, folder, "**", "*.res"), recursive=True)
    return sorted(os.path.relpath(p, root) for p in paths)


def load_sprites(root=ROOT):
    """Every sprite and animation id the shipped resource lists name, by id, in id order."""
    sprites = {}
    for rel in resource_lists(root):
        text = read_text(rel) if root == ROOT else open(os.path.join(root, rel)).read()
        text = re.sub(r"--[^\n]*", "", text)
        try:
            sections = [(_section(text, "sprites"), False), (_section(text, "animations"), True)]
        except ValueError as error:
            raise SystemExit("%s: %s" % (rel, error))
        for match, animation in ((m, a) for section, a in sections
                                 for m in _ENTRY.finditer(section)):
            sprite_id, body = match.group(1), match.group(2)
            sizes = dict(_SIZE.findall(body))
            if sizes:
                w, h = float(sizes.get("w", 0)), float(sizes.get("h", 0))
            else:
                numbers = _NUMBER.findall(body)
                w, h = (float(numbers[0]), float(numbers[1])) if len(numbers) >= 2 else (0, 0)
            w, h = int(math.ceil(w)), int(math.ceil(h))
            frames = _FRAMES.search(body) if animation else None
            sprite = sprites.get(sprite_id)
            if sprite is None:
                sprite = sprites[sprite_id] = Sprite(sprite_id, w, h,
                                                     max(1, int(frames.group(1))) if frames else 1)
            else:
                sprite.width, sprite.height = max(sprite.width, w), max(sprite.height, h)
            sprite.lists.append(rel)
    return dict(sorted(sprites.items()))


# ---- skins and palettes -------------------------------------------------------------------

# The seasonal skins as the sprite ids name them, each with the tint laid over the base palette
# (red, green, blue from 0 to 1, and how strongly it tints).
SKIN_TINTS = {
    "christmas": ((0.55, 0.80, 1.00), 0.35),
    "winter": ((0.55, 0.80, 1.00), 0.35),
    "snow": ((0.70, 0.88, 1.00), 0.30),
    "summer": ((1.00, 0.85, 0.30), 0.30),
    "spring": ((0.55, 0.90, 0.45), 0.30),
    "autumn": ((0.90, 0.50, 0.15), 0.35),
    "harvest": ((0.85, 0.60, 0.20), 0.35),
    "halloween": ((0.55, 0.25, 0.70), 0.40),
    "circus": ((0.95, 0.25, 0.30), 0.30),
    "festival": ((0.95, 0.45, 0.75), 0.30),
}
SKIN_ALIASES = {"city": "festival", "xmas": "christmas", "new": None}


def skin_of(parts):
    for part in parts:
        if part in SKIN_TINTS:
            return part
    return None


class Palette:
    """The colours of one skin: wood and paper panels, gold trim, the button colours."""

    BASE = {
        "panel": (0.93, 0.86, 0.70),       # parchment
        "panel_dark": (0.72, 0.58, 0.38),
        "frame": (0.45, 0.28, 0.14),       # dark wood
        "frame_light": (0.66, 0.45, 0.24),
        "gold": (0.95, 0.76, 0.25),
        "gold_dark": (0.65, 0.45, 0.10),
        "ink": (0.22, 0.14, 0.08),
        "green": (0.30, 0.68, 0.25),
        "red": (0.80, 0.22, 0.18),
        "blue": (0.25, 0.50, 0.82),
        "grey": (0.62, 0.62, 0.62),
        "shade": (0.10, 0.06, 0.03),
        "glass": (0.75, 0.88, 0.95),
        "bar_back": (0.30, 0.20, 0.12),
        "bar_fill": (0.35, 0.75, 0.25),
    }

    def __init__(self, skin=None):
        self.skin = skin
        tint, amount = SKIN_TINTS.get(skin, ((1, 1, 1), 0.0))
        self.colors = {name: mix(c, tint, amount) for name, c in self.BASE.items()}

    def __getitem__(self, name):
        return self.colors[name]


_PALETTES = {}


def palette(skin=None):
    if skin not in _PALETTES:
        _PALETTES[skin] = Palette(skin)
    return _PALETTES[skin]


# ---- colours and chance -------------------------------------------------------------------

def mix(a, b, t):
    u = 1 - t
    return (a[0] * u + b[0] * t, a[1] * u + b[1] * t, a[2] * u + b[2] * t)


def lighter(c, t=0.25):
    return mix(c, (1, 1, 1), t)


def darker(c, t=0.25):
    return mix(c, (0, 0, 0), t)


def luminance(c):
    """The relative luminance of a colour (0 black .. 1 white), as WCAG 2 defines it."""
    def linear(v):
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    return 0.2126 * linear(c[0]) + 0.7152 * linear(c[1]) + 0.0722 * linear(c[2])


def contrast(a, b):
    """The WCAG 2 contrast ratio of two colours, 1 to 21."""
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def darkened_for(c, text, least, lift=0.0):
    """The colour, deepened in small steps (towards a darker, fuller shade of its own hue: gold
    turns amber, not olive) as little as needed for a text of the colour `text` to keep the
    contrast `least` on it, also where it is lifted towards white by `lift`."""
    deep = (c[0] * c[0] * 0.45, c[1] * c[1] * 0.45, c[2] * c[2] * 0.45)
    k = 0.0
    while k < 1.0 and contrast(text, lighter(mix(c, deep, k), lift)) < least:
        k += 0.02
    return mix(c, deep, min(k, 1.0))


def hue_color(key, saturation=0.55, value=0.80):
    """A colour of its own for a text, the same in every run."""
    h = int(hashlib.md5(key.encode("utf-8")).hexdigest()[:6], 16) / float(0xFFFFFF)
    return colorsys.hsv_to_rgb(h, saturation, value)


def rng(*keys):
    """A random source seeded from the keys, the same in every run and on every machine."""
    seed = hashlib.sha256("\x1f".join(str(k) for k in keys).encode("utf-8")).hexdigest()
    return random.Random(int(seed[:16], 16))


# ---- drawing helpers ----------------------------------------------------------------------

def rounded_rect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def vertical_gradient(cairo, y0, y1, top, bottom, alpha=1.0):
    g = cairo.LinearGradient(0, y0, 0, y1)
    g.add_color_stop_rgba(0, top[0], top[1], top[2], alpha)
    g.add_color_stop_rgba(1, bottom[0], bottom[1], bottom[2], alpha)
    return g


def fill_gradient(ctx, cairo, y0, y1, top, bottom, alpha=1.0):
    ctx.set_source(vertical_gradient(cairo, y0, y1, top, bottom, alpha))
    ctx.fill()


def star(ctx, cx, cy, outer, inner, points=5, turn=-math.pi / 2):
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = turn + i * math.pi / points
        if i == 0:
            ctx.move_to(cx + r * math.cos(a), cy + r * math.sin(a))
        else:
            ctx.line_to(cx + r * math.cos(a), cy + r * math.sin(a))
    ctx.close_path()


def unhinted(ctx):
    """Text drawn from here on unhinted: the font library keeps one hinting state a face, so hinted
    glyphs came out by what the process drew before, and the pictures differed from run to run."""
    import cairo
    options = cairo.FontOptions()
    options.set_hint_style(cairo.HINT_STYLE_NONE)
    options.set_hint_metrics(cairo.HINT_METRICS_OFF)
    ctx.set_font_options(options)


def text(ctx, s, cx, cy, size, color, bold=True, font="DejaVu Sans"):
    """A line of text centred on (cx, cy)."""
    ctx.select_font_face(font, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    unhinted(ctx)
    ext = ctx.text_extents(s)
    ctx.move_to(cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing)
    ctx.set_source_rgb(*color)
    ctx.show_text(s)


def _unpremultiplying_table():
    """For each alpha and premultiplied channel value (alpha * 256 + value), the channel value a
    PNG keeps, rounded as cairo's own writer rounds it."""
    value = numpy.arange(256, dtype=numpy.uint32)
    table = numpy.zeros((256, 256), numpy.uint8)
    for alpha in range(1, 256):
        table[alpha] = numpy.minimum((value * 255 + alpha // 2) // alpha, 255)
    return table.ravel()


_UNPREMULTIPLIED = _unpremultiplying_table()


def write_png(surface, path, opaque=False):
    """Writes an ARGB32 or RGB24 surface as a PNG with the pixels cairo's own writer gives it (RGB
    when every pixel is opaque, or when `opaque` says to drop the alpha; RGBA otherwise), at a fast
    compression, a few times quicker than that writer."""
    w, h, stride = surface.get_width(), surface.get_height(), surface.get_stride()
    surface.flush()
    # B, G, R, A in memory order on a little-endian machine, A, R, G, B on a big-endian one.
    pixels = numpy.frombuffer(surface.get_data(), numpy.uint8).reshape(h, stride)[:, :w * 4]
    pixels = pixels.reshape(h, w, 4)
    red, green, blue, alpha = (2, 1, 0, 3) if sys.byteorder == "little" else (1, 2, 3, 0)
    if surface.get_format() != cairo.FORMAT_ARGB32:
        opaque = True
    channels, kind = (3, 2) if opaque or bool((pixels[..., alpha] == 255).all()) else (4, 6)
    rows = numpy.empty((h, w * channels + 1), numpy.uint8)
    rows[:, 0] = 0  # each row's filter: none
    out = rows[:, 1:].reshape(h, w, channels)  # a view into the rows
    if channels == 3:
        for i, c in enumerate((red, green, blue)):
            out[..., i] = pixels[..., c]
    else:
        index = pixels[..., alpha].astype(numpy.uint16) << 8
        for i, c in enumerate((red, green, blue)):
            out[..., i] = _UNPREMULTIPLIED[index | pixels[..., c]]
        out[..., 3] = pixels[..., alpha]

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" +
                chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, kind, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows.tobytes(), 1)) + chunk(b"IEND", b""))

