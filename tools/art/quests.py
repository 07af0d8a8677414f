"""The quests' pictures: each quest's giver (the portraits and house titles the quest templates
name) and each picture a quest or task names in the quest data (its cell's icon, its tasks'
images), drawn as what it stands for: the giver's face in a cameo of the giver's colours, the
task's subject on a quest medallion. The sprites are those the quest data and templates name, and
the quest icons of the interface's own family; a sprite among them whose subject this module does
not know fails the run by name."""

import glob
import math
import os
import re

import cairo

import common
import interface

QUEST_DATA = "assets/data/scripts/quest"

# The givers: a face (and what it holds, over its corner) and the cameo's colour.
GIVERS = {
    "old_man": ("\U0001F474", None, (0.55, 0.42, 0.3)),
    "police": ("\U0001F46E", None, (0.3, 0.4, 0.65)),
    "shop": ("\U0001F9D1", "\U0001F6D2", (0.8, 0.35, 0.3)),
    "cemetry": ("\U0001F9DB", None, (0.35, 0.3, 0.45)),
    "gas_station": ("\U0001F468", "\U0001F527", (0.75, 0.5, 0.15)),
    "hospital": ("\U0001F469", "\U0001FA7A", (0.4, 0.7, 0.65)),
    "mansion": ("\U0001F935", None, (0.55, 0.2, 0.3)),
    "default": ("\U0001F642", None, (0.5, 0.55, 0.45)),
    # the houses that give quests in their own name
    "rail_station": ("\U0001F689", None, (0.3, 0.45, 0.4)),
    "house": ("\U0001F3E0", None, (0.6, 0.45, 0.3)),
    "park": ("\U0001F3A1", None, (0.85, 0.45, 0.55)),
    "marquee": ("\U0001F3AA", None, (0.8, 0.3, 0.3)),
}

# The subjects of the quests' pictures, by the words of their ids (the longest first): the
# picture on the medallion and the one over its corner.
SUBJECTS = (
    # the search tasks, each by what its quest is about
    ("lost_key", ("\U0001F511", None)),
    ("wallet", ("\U0001F45B", None)),
    ("mirror_puzzle", ("\U0001FA9E", "\U0001F9E9")),
    ("magic_pictures", ("\U0001F5BC", "\u2728")),
    ("night_clues", ("\U0001F526", "\U0001F319")),
    ("park_lights", ("\U0001F3A0", "\U0001F4A1")),
    ("fortune_cards", ("\U0001F52E", None)),
    ("tunnel_ghost", ("\U0001F47B", None)),
    ("differences", ("\U0001F440", "\U0001F5BC")),
    ("flower_delivery", ("\U0001F490", None)),
    ("cemetery_lantern", ("\U0001F3EE", "\U0001F319")),
    ("hospital_rounds", ("\U0001F3E5", None)),
    ("frozen_mansion", ("\u2744", "\U0001F3DA")),
    ("potion", ("\U0001F9EA", None)),
    ("porch_words", ("\U0001F4D6", None)),
    ("station_hall", ("\U0001F6AA", None)),
    ("interrogation", ("\U0001F575", None)),
    ("friends_count", ("\U0001F465", None)),
    ("town_photo", ("\U0001F4F7", "\U0001F44D")),
    ("winter_lights", ("\U0001F384", "\u2728")),
    ("amazon_appstore", ("\U0001F6D2", "\u2B50")),
    ("default_market", ("\U0001F3EA", "\u2B50")),
    ("google_play", ("\u25B6", "\u2B50")),
    ("google_plus", ("\U0001F4E3", "\u2795")),
    ("win_store", ("\U0001FA9F", "\u2B50")),
    ("appstore", ("\U0001F4F1", "\u2B50")),
    ("tell_friends", ("\U0001F4E3", "\U0001F91D")),
    ("change_name", ("\U0001F3F7", "\u270F")),
    ("facebook", ("\U0001F44D", None)),
    ("twitter", ("\U0001F426", None)),
    ("zq", ("\U0001F4F0", None)),
    ("khvl", ("\U0001F91D", None)),
    ("zoom", ("\U0001F50D", "\u2795")),
    ("hints", ("\U0001F4A1", None)),
    ("notebook", ("\U0001F4D3", None)),
    ("coins", ("\U0001FA99", None)),
    ("energy", ("\u26A1", None)),
    ("amulets", ("\U0001F9FF", None)),
    ("stamps", ("\U0001F4EE", None)),
    ("black_cat", ("\U0001F408", None)),
    ("default", ("\U0001F4DC", None)),
)

# Subjects drawn in one dark colour (the black cat is black).
DARK = ("black_cat",)

# The tasks of the quest interface's content pack known by their quest's number alone.
NUMBERED_TASKS = {
    "06": ("\U0001F511", None), "08": ("\U0001F9ED", None), "09": ("\U0001F56F", None),
    "10": ("\U0001F5DD", None), "11": ("\U0001F4E6", None), "12": ("\U0001F4F7", None),
    "13": ("\U0001F381", None),
}

FAMILY = re.compile(r"^(quest_icon_\w+|icon_quest_\w+|quest_\d+_task_\d+|portrait_\w+|"
                    r"title_icon_\w+|black_cat_for_quest)_spr$")
_NAMED = re.compile(r'\b(?:img|panel_spr|sprite|icon) = "(\w+_spr)"')
_WIDGETS = ("btn", "button", "back", "panel", "cell", "frame", "dlg", "dialog", "mark", "bar")

_SPRITES = set()


def prepare(sprites):
    named = set()
    folder = os.path.join(common.ROOT, QUEST_DATA)
    for path in sorted(glob.glob(os.path.join(folder, "*.tbl"))):
        named.update(_NAMED.findall(common.read_text(os.path.relpath(path, common.ROOT))))
    for sprite_id in sorted(named | {s for s in sprites if FAMILY.match(s)}):
        sprite = sprites.get(sprite_id)
        if sprite is not None and (FAMILY.match(sprite_id) or subject_of(sprite_id)):
            if not set(sprite.parts) & set(_WIDGETS):
                _SPRITES.add(sprite_id)


def giver_of(sprite_id):
    for stem in ("portrait_", "title_icon_"):
        if sprite_id.startswith(stem):
            name = sprite_id[len(stem):-len("_spr")]
            for end in ("_small", "_icon"):
                if name.endswith(end):
                    name = name[:-len(end)]
            return name
    return None


def subject_of(sprite_id):
    numbered = re.match(r"quest_(\d+)_task_\d+_spr$", sprite_id)
    if numbered:
        return NUMBERED_TASKS.get(numbered.group(1))
    joined = "_" + sprite_id[:-len("_spr")] + "_"
    for word, subject in SUBJECTS:
        if "_" + word + "_" in joined:
            return subject
    return None


def claims(sprite):
    return sprite.id in _SPRITES


def draw(ctx, sprite):
    w, h = float(sprite.width), float(sprite.height)
    giver = giver_of(sprite.id)
    if giver is not None:
        if giver not in GIVERS:
            raise ValueError("no face for the quest giver '%s' (quests.GIVERS)" % giver)
        draw_cameo(ctx, w, h, *GIVERS[giver])
        return
    subject = subject_of(sprite.id)
    if subject is None:
        raise ValueError("no subject for the quest picture (quests.SUBJECTS): it would be drawn as "
                         "a placeholder")
    draw_medallion(ctx, w, h, *subject, dark=any(word in sprite.id for word in DARK))


def glyph(ctx, char, cx, cy, size):
    ctx.save()
    ctx.translate(cx - size / 2, cy - size / 2)
    interface.draw_glyph_picture(ctx, char, size, size, False)
    ctx.restore()


def draw_cameo(ctx, w, h, face, held, color):
    """A giver's portrait: an oval cameo in a gold frame, the giver's face on a ground of their
    colour, what they hold over its corner."""
    cx, cy, rx, ry = w / 2, h / 2, w * 0.47, h * 0.47
    for k, (r_x, r_y) in enumerate(((rx, ry), (rx * 0.88, ry * 0.9))):
        ctx.save()
        ctx.translate(cx, cy)
        ctx.scale(r_x, r_y)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        if k == 0:
            ctx.set_source(common.vertical_gradient(cairo, 0, h, (1.0, 0.86, 0.4), (0.7, 0.48, 0.1)))
        else:
            ctx.set_source(common.vertical_gradient(cairo, 0, h, common.lighter(color, 0.35),
                                                    common.darker(color, 0.2)))
        ctx.fill()
    size = min(w, h) * 0.78
    glyph(ctx, face, cx, cy + h * 0.02, size)
    if held:
        glyph(ctx, held, cx + w * 0.24, cy + h * 0.26, size * 0.45)


def draw_medallion(ctx, w, h, main, over, dark=False):
    """A quest's picture: its subject on a round parchment medallion with a gold rim and a red
    ribbon tail below, the quests' own look."""
    s = min(w, h)
    cx, cy, r = w / 2, h * 0.46, s * 0.42
    for side in (-1, 1):
        ctx.move_to(cx + side * r * 0.2, cy + r * 0.6)
        ctx.line_to(cx + side * r * 0.6, cy + r * 1.15)
        ctx.line_to(cx + side * r * 0.35, cy + r * 1.05)
        ctx.line_to(cx + side * r * 0.25, cy + r * 1.2)
        ctx.line_to(cx, cy + r * 0.7)
        ctx.close_path()
        ctx.set_source_rgb(0.75, 0.15, 0.15)
        ctx.fill()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source(common.vertical_gradient(cairo, cy - r, cy + r, (1.0, 0.86, 0.4), (0.7, 0.48, 0.1)))
    ctx.fill()
    ctx.arc(cx, cy, r * 0.86, 0, 2 * math.pi)
    ctx.set_source(common.vertical_gradient(cairo, cy - r, cy + r, (0.99, 0.95, 0.84), (0.88, 0.8, 0.62)))
    ctx.fill()
    if dark:
        ctx.push_group()
        glyph(ctx, main, cx, cy, r * 1.3)
        shape = ctx.pop_group()
        ctx.set_source_rgb(0.08, 0.07, 0.09)
        ctx.mask(shape)
    else:
        glyph(ctx, main, cx, cy, r * 1.3)
    if over:
        glyph(ctx, over, cx + r * 0.55, cy + r * 0.5, r * 0.7)
