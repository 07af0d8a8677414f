"""The interface's sprites, drawn by kind as the parts of their ids say: buttons (up, over,
down, disabled), bars (their troughs and fills), icons of currencies and items, medals and
badges, locks, and panels with their pieces (corners, edges, title plates, decorations), in the
palette of the skin the id names. The pieces follow the layered backs' rules: a centre or edge
piece is even along its length, so it stretches or tiles without a seam; corners and end pieces
carry the rounding and the ornament. This module draws every sprite (not the animations) no other module claims."""

import math
import re

import cairo

import common

# The house medal materials, as the ids name them, with their colours (light, dark).
MATERIALS = {
    "wooden": ((0.76, 0.55, 0.32), (0.45, 0.28, 0.14)),
    "wood": ((0.76, 0.55, 0.32), (0.45, 0.28, 0.14)),
    "paper": ((0.96, 0.93, 0.84), (0.70, 0.64, 0.52)),
    "bronze": ((0.88, 0.58, 0.32), (0.55, 0.32, 0.14)),
    "copper": ((0.90, 0.55, 0.35), (0.55, 0.28, 0.15)),
    "silver": ((0.90, 0.91, 0.94), (0.55, 0.57, 0.62)),
    "metal": ((0.75, 0.78, 0.82), (0.40, 0.43, 0.48)),
    "gold": ((1.00, 0.85, 0.35), (0.70, 0.48, 0.08)),
    "emerald": ((0.45, 0.90, 0.60), (0.08, 0.45, 0.25)),
    "sapphire": ((0.50, 0.70, 1.00), (0.10, 0.22, 0.60)),
    "taaffeite": ((0.95, 0.60, 0.90), (0.50, 0.15, 0.50)),
    "amber": ((1.00, 0.72, 0.25), (0.65, 0.35, 0.05)),
}
MATERIAL_ORDER = ("wooden", "paper", "bronze", "silver", "gold", "emerald", "sapphire",
                  "taaffeite")

# Button colours named in the ids.
BUTTON_COLORS = {
    "green": (0.30, 0.70, 0.25), "ok": (0.30, 0.70, 0.25), "buy": (0.30, 0.70, 0.25),
    "play": (0.30, 0.70, 0.25), "yes": (0.30, 0.70, 0.25), "get": (0.30, 0.70, 0.25),
    "red": (0.82, 0.24, 0.18), "close": (0.82, 0.24, 0.18), "no": (0.82, 0.24, 0.18),
    "cancel": (0.82, 0.24, 0.18), "blue": (0.25, 0.50, 0.85), "violet": (0.55, 0.30, 0.75),
    "ultramarine": (0.20, 0.30, 0.80),
    "purple": (0.55, 0.30, 0.75), "yellow": (0.95, 0.75, 0.20), "orange": (0.95, 0.55, 0.15),
    "white": (0.95, 0.93, 0.88),
}

BUTTON_WORDS = ("btn", "button", "checkbox", "tab")
STATE_WORDS = {"down": "down", "pressed": "down", "over": "over", "dis": "disabled",
               "disabled": "disabled", "disable": "disabled", "inactive": "disabled",
               "off": "disabled", "up": "up"}
BAR_WORDS = ("bar", "pb", "progressbar", "progress", "slider", "scale")
PANEL_WORDS = ("back", "panel", "dlg", "dialog", "frame", "border", "plate", "header", "title",
               "atlas", "paper", "substrate", "container", "window", "bg", "field", "cell",
               "line", "separator", "divider", "corner", "angle", "decor", "decorate", "decoration",
               "ribbon", "band", "garland", "festoon", "roof", "tile", "shadow", "fog", "back_img",
               "footer", "bottom", "top", "center", "left", "right", "list", "row", "page")

# Icons by a word of the id: the first word found chooses.
ICON_WORDS = [
    (("coin", "coins", "money", "gold_coin", "cash"), "coin"),
    (("stamp", "stamps", "dollar", "dollars", "premium", "bucks", "marks"), "stamp"),
    (("energy", "lightning", "power"), "bolt"),
    (("exp", "experience", "xp", "level", "lvl"), "star"),
    (("star", "stars", "rating"), "star"),
    (("reputation", "heart", "like", "love"), "heart"),
    (("lock", "locked", "padlock"), "lock"),
    (("medal", "badge", "award", "reward", "master", "mastering"), "medal"),
    (("cup", "trophy", "achievement", "achievements", "achievemenents"), "cup"),
    (("key", "keys"), "key"),
    (("clock", "time", "timer", "hourglass", "countdown"), "clock"),
    (("gift", "present", "package", "chest", "box", "pack"), "gift"),
    (("check", "mark", "tick", "done", "complete", "found"), "check"),
    (("friend", "friends", "avatar", "head", "player", "user", "char", "person"), "person"),
    (("amulet", "totem", "gem", "crystal", "jewel"), "gem"),
    (("hint", "magnifier", "search", "find", "eye"), "magnifier"),
    (("shop", "store", "bag", "inventory", "basket"), "bag"),
    (("diary", "notebook", "book", "quest", "quests", "journal", "page"), "book"),
    (("home", "house", "town", "map", "selector"), "house"),
    (("options", "settings", "gear", "tools", "tool", "wrench"), "gear"),
    (("screenshot", "camera", "photo"), "camera"),
    (("wheel", "fortune", "spin"), "wheel"),
    (("info", "help", "question", "about"), "info"),
    (("plus", "add", "more"), "plus"),
    (("sound", "music", "note"), "note"),
    (("facebook", "twitter", "social", "share", "post", "mail", "letter", "invite"), "letter"),
    (("error", "warning", "alert"), "alert"),
    (("pause",), "pause"),
    (("download",), "download"),
    (("throbber", "loading", "wait"), "throbber"),
]
GLYPH_BY_NAME = {
    "close": "cross", "cross": "cross", "arrow": "arrow", "left": "arrow", "right": "arrow",
    "plus": "plus", "info": "info", "home": "house", "check": "check", "ok": "check",
    "options": "gear", "settings": "gear", "tools": "gear", "screenshot": "camera",
    "shop": "stall", "inventory": "bag", "friends": "person", "friend": "person",
    "achievements": "cup", "collections": "gem", "diary": "book", "notebook": "book",
    "wheel": "wheel", "energy": "bolt", "money": "coin", "coins": "coin", "stamps": "stamp",
    "play": "play", "sound": "note", "music": "note", "hint": "magnifier", "pause": "pause",
    "next": "arrow", "prev": "arrow", "exit": "house",
    "resume": "play", "zqarv": "games",
}


_IDS = set()


def prepare(sprites):
    _IDS.update(sprites)
    _SPRITES.update(sprites)


def claims(sprite):
    return sprite.frames == 1


def has_middle(sprite):
    """Whether the sprite is an end piece of a plate whose middle piece tiles between its ends
    (X_left / X_right beside X_center or X_middle)."""
    for side in ("left", "right"):
        if side in sprite.parts:
            for middle in ("center", "middle"):
                if sprite.id.replace("_" + side, "_" + middle, 1) in _IDS:
                    return True
    return False


def words(sprite):
    return set(sprite.parts)


def material_of(sprite):
    for part in sprite.parts:
        if part in MATERIALS:
            return part
    return None


def state_of(sprite):
    state = "up"
    for part in sprite.parts:
        if part in STATE_WORDS:
            state = STATE_WORDS[part]
    if sprite.parts and sprite.parts[-1] in ("f", "bw") and "bw" in sprite.parts:
        state = "disabled"
    return state


def icon_of(sprite):
    for names, icon in ICON_WORDS:
        for part in sprite.parts:
            if part in names:
                return icon
    return None


def kind_of(sprite):
    """The kind a sprite is drawn as."""
    parts = words(sprite)
    if sprite.id == "support_back_spr":
        return "tool_back"
    if sprite.id in WHOLE_PLATES:
        return "whole_plate"
    if sprite.id == "notebook_back_spr":
        return "open_book"
    if sprite.id.startswith("notebook_char_") and not parts & set(BUTTON_WORDS):
        return "portrait"
    if sprite.id.startswith(("house_card_loc_", "icon_loc_")) or \
            sprite.id.startswith("house_card_") and "puzzle" in parts:
        return "card"
    if sprite.id.startswith(("collection_", "artifact_", "amulet_item_", "zodiac_",
                             "tool_item_", "energy_item_", "hint_item_")) and \
            item_glyph(sprite) and not parts & {"back", "dlg", "btn", "button", "filter", "title",
                                                  "cell", "field", "info", "complete", "lock",
                                                  "locked", "decorator"}:
        return "item"
    if sprite.id.startswith(("loading_screen", "start_")) and "screen" in parts and \
            not parts & {"progressbar", "facebook"}:
        return "screen"
    if sprite.id in ("photo_effect_back_spr", "pause_back_spr"):
        return "veil"
    if "puzzle" in parts and sprite.parts[-1] == "back" and sprite.width >= 700:
        return "table"
    if sprite.id.startswith("sys_screenshot_") and parts & {"frame", "film"}:
        return "photo"
    if sprite.id.startswith("house_button"):
        return "nameplate"
    if sprite.id.startswith("location_play_btn_"):
        return "play_badge"
    if "play" in parts and "img" in parts:
        return "play_frame"
    if icon_of(sprite) in ("coin", "stamp") and sprite.width <= 160 and sprite.height <= 160 \
            and max(sprite.width, sprite.height) <= 1.6 * min(sprite.width, sprite.height) \
            and not parts & {"back", "bar", "pb", "buy", "btn"}:
        return "currency"
    if "panel" in parts and icon_of(sprite) in ("bolt", "star", "coin", "stamp", "heart") and \
            sprite.parts[-1] in ("lvl", "candle", "coins", "marks", "icon", "ico"):
        return "icon"
    if parts & {"btn", "button"} and "buy" in parts and \
            parts & {"money", "energy", "premium", "stamps", "coins"}:
        return "buy_plus"
    if parts & {"pb", "progressbar", "progress"}:
        return "bar"
    if "checkbox" in parts and not parts & set(STATE_WORDS):
        return "checkmark"  # a check box's empty frame; its tick is a sprite of its own
    if "slider" in parts and "thumb" in parts:
        return "button"  # the slider's knob
    if sprite.id.startswith("scn_interface_bottom_") and parts & {"pause", "play", "exit"}:
        return "button"  # the scene's and mini-games' round pause, play and exit buttons
    if parts & set(BUTTON_WORDS) or "close" in parts:
        return "button"
    if "arrow" in parts:
        return "arrow"
    if parts & set(BAR_WORDS) and not parts & {"panel", "dlg"}:
        return "bar"
    if parts & {"check"} and parts & {"on", "off"}:
        return "checkmark"
    if parts & {"icon", "ico", "symbol", "img"} and icon_of(sprite) and \
            not sprite.id.startswith("achievement_back_"):
        return "icon"
    if "timer" in parts and "interface" in parts and sprite.width >= 2 * sprite.height:
        return "timer_plate"
    if "fog" in parts:
        return "fog"
    if parts & {"corner", "angle", "forging"}:
        return "corner"
    if has_middle(sprite):
        return "end"
    if "border" in parts and parts & {"left", "right", "up", "down", "top", "bottom"}:
        return "border"
    if parts & {"garland", "festoon", "decor", "decorate", "decoration", "ribbon", "roof",
                "balloons", "snow", "web"}:
        return "ornament"
    if parts & {"center", "middle", "line", "separator", "divider", "band", "tile"}:
        return "edge"
    if parts & {"medal", "badge"} and not parts & {"back", "dlg"}:
        return "medal"
    if parts & {"lock", "locked"} and not parts & {"back", "dlg", "substrate"}:
        return "lock"
    if parts & set(PANEL_WORDS):
        return "panel"
    if icon_of(sprite):
        return "icon"
    return "item"


def draw(ctx, sprite):
    KINDS[kind_of(sprite)](ctx, sprite)


# ---- colours ------------------------------------------------------------------------------

def main_colors(sprite):
    """The (light, dark) pair a sprite is drawn in: its material, else its skin's panel."""
    material = material_of(sprite)
    if material:
        return MATERIALS[material]
    p = common.palette(sprite.skin)
    return p["panel"], p["frame"]


def tinted(sprite, color):
    tint, amount = common.SKIN_TINTS.get(sprite.skin, ((1, 1, 1), 0.0))
    return common.mix(color, tint, amount)


def grey(color):
    v = 0.3 * color[0] + 0.59 * color[1] + 0.11 * color[2]
    return (v, v, v)


# ---- buttons ------------------------------------------------------------------------------

# The light buttons' own colours: the bank's buy buttons are gold, its offer's a pale green, and
# the chosen section's white button of the shops (pressed in) a light tan.
LIGHT_BUTTON_COLORS = {"gold_buy_button": (0.98, 0.84, 0.42), "green_promo_button": (0.72, 0.90, 0.56),
                       "pressed_button": (0.88, 0.80, 0.64)}


def button_color(sprite):
    for prefix, color in LIGHT_BUTTON_COLORS.items():
        if sprite.id.startswith(prefix):
            return tinted(sprite, color)
    for part in sprite.parts:
        if part in BUTTON_COLORS:
            return tinted(sprite, BUTTON_COLORS[part])
    material = material_of(sprite)
    if material:
        return MATERIALS[material][0]
    return tinted(sprite, (0.86, 0.62, 0.25))


GLYPH_PRIORITY = ("zqarv", "close", "energy", "money", "coins", "stamps", "hint", "plus", "info",
                  "options", "settings", "tools", "screenshot", "shop", "inventory", "friends",
                  "friend", "achievements", "collections", "diary", "notebook", "wheel", "home",
                  "play", "resume", "sound", "music", "pause", "exit", "check", "ok", "arrow",
                  "left", "right", "next", "prev")
WHITE_GLYPHS = ("cross", "arrow", "plus", "check", "info", "pause", "play")


# Buttons that carry a caption where a glyph would stand: the notebook's tabs, the bank action's,
# the wheel of fortune's spin, stop and buy buttons.
CAPTION_BUTTONS = ("notebook_story_btn", "notebook_char_btn", "action_bank_ok_btn",
                   "wheel_of_fortune_spin_btn", "wheel_of_fortune_stop_btn",
                   "wheel_of_fortune_buy_btn")
# Buttons whose ids name what they do in more than one word: the collections' find and wishlist
# buttons, the mail buttons of their tool bars, the credits' way back, the tester's resize handle,
# the notebook's page arrows.
BUTTON_PHRASES = (("wishlist_add", "plus"), ("wishlist_remove", "cross"),
                  ("find_collection", "magnifier"), ("mail_", "letter"),
                  ("credits_back", "arrow"), ("design_resize", "arrow"),
                  ("notebook_left", "arrow"), ("notebook_right", "arrow"))


# The scene's support overlay: beside the support button, the button that finds every thing.
COLLECT_BUTTON = re.compile(r"all_btn_support_(up|over|down)_f_spr$")


def button_glyph(sprite):
    if sprite.id.startswith(CAPTION_BUTTONS):
        return None
    if COLLECT_BUTTON.match(sprite.id):
        return "magnifier"
    for phrase, glyph in BUTTON_PHRASES:
        if sprite.id.startswith(phrase):
            return glyph
    parts = words(sprite)
    for name in GLYPH_PRIORITY:
        if name in parts:
            return GLYPH_BY_NAME[name]
    return None


# The light buttons, which carry dark captions (the bank's buy buttons among them); every other
# button carries a white one.
LIGHT_BUTTON_WORDS = ("white", "yellow")
LIGHT_BUTTON_IDS = tuple(LIGHT_BUTTON_COLORS)
# How the top of a button carrying a white caption is lifted towards white, and its shine.
CAPTION_LIFT = 0.12
CAPTION_SHINE = 0.12
# The contrast a white caption keeps with the lightest shade of its button (WCAG 2 ratio).
CAPTION_CONTRAST = 3.4


# The notebook's tabs: the open tab is the one its dialog disables (it cannot be chosen again),
# so its disabled picture is the chosen look, a bright amber with a gold rim standing out of the
# book; the closed tabs are a dull leather, lighter under the pointer.
NOTEBOOK_TABS = ("notebook_story_btn", "notebook_char_btn")
OPEN_TAB = (0.95, 0.55, 0.12)
OPEN_TAB_RIM = (1.0, 0.84, 0.3)
CLOSED_TAB = (0.46, 0.36, 0.28)


def draw_button(ctx, sprite):
    w, h = float(sprite.width), float(sprite.height)
    state = state_of(sprite)
    base = button_color(sprite)
    tab_open = sprite.id.startswith(NOTEBOOK_TABS) and state == "disabled"
    if tab_open:
        base, state = OPEN_TAB, "up"
    elif sprite.id.startswith(NOTEBOOK_TABS):
        base = CLOSED_TAB
    elif state == "disabled" or "bw" in sprite.parts:
        base = grey(base)
    if state == "over":
        base = common.lighter(base, 0.18)
    # a button that calls for a tap (the notebook's arrow while unread pages lie ahead) glows
    glowing = "bright" in sprite.parts
    if glowing:
        base = common.lighter(base, 0.3)
    lift, shine = 0.35, 0.28
    if not words(sprite) & set(LIGHT_BUTTON_WORDS) and not sprite.id.startswith(LIGHT_BUTTON_IDS):
        # the white caption reads on the whole face, its shine included
        lift, shine = CAPTION_LIFT, CAPTION_SHINE
        base = common.darkened_for(base, (1, 1, 1), CAPTION_CONTRAST,
                                   1 - (1 - lift) * (1 - shine))
    top, bottom = common.lighter(base, lift), common.darker(base, 0.25)
    if state == "down":
        top, bottom = common.darker(base, 0.25), common.lighter(base, 0.10)
    inset = 1.0 + (max(1.0, min(w, h) * 0.04) if state == "down" else 0.0)
    round_button = abs(w - h) <= 0.2 * max(w, h) and "close" in sprite.parts
    ring = OPEN_TAB_RIM if tab_open or glowing else common.darker(base, 0.55)
    line = max(1.0, min(w, h) * (0.09 if tab_open else 0.06))
    if round_button or ("arrow" in sprite.parts and abs(w - h) <= 0.2 * max(w, h)):
        r = min(w, h) / 2 - inset
        ctx.arc(w / 2, h / 2 + (inset - 1), r, 0, 2 * math.pi)
    else:
        common.rounded_rect(ctx, inset, inset, w - 2 * inset, h - 2 * inset,
                            min(w, h) * 0.28)
    ctx.set_source(common.vertical_gradient(cairo, 0, h, top, bottom))
    ctx.fill_preserve()
    ctx.set_line_width(line)
    ctx.set_source_rgb(*ring)
    ctx.stroke()
    # the shine across the upper half
    if state != "down" and h > 8:
        common.rounded_rect(ctx, inset + line * 1.5, inset + line * 1.2, w - 2 * inset - 3 * line,
                            (h - 2 * inset) * 0.38, min(w, h) * 0.18)
        ctx.set_source_rgba(1, 1, 1, shine)
        ctx.fill()
    glyph = button_glyph(sprite)
    if glyph:
        size = min(w, h) * 0.55
        if glyph in WHITE_GLYPHS:
            color = (1, 1, 1) if state != "disabled" else (0.85, 0.85, 0.85)
            draw_glyph(ctx, glyph, w / 2, h / 2 + (inset - 1), size, color, sprite)
        elif state == "disabled":
            # the symbol in one grey darker than the greyed button, so it still says what it is;
            # a feature's button that is locked carries a padlock over its corner
            draw_symbol(ctx, glyph, w / 2, h / 2 + (inset - 1), size, sprite, (0.42, 0.42, 0.44))
            if glyph in FEATURE_GLYPHS and sprite.id.startswith(BAR_BUTTONS):
                draw_symbol(ctx, "lock", w / 2 + size * 0.42, h / 2 + size * 0.3, size * 0.5,
                            sprite)
        else:
            draw_symbol(ctx, glyph, w / 2, h / 2 + (inset - 1), size, sprite)


# The symbols of the features the town map's bar opens, whose disabled look is a locked feature.
FEATURE_GLYPHS = ("book", "bag", "stall", "cup", "gem", "person", "wheel", "camera")
BAR_BUTTONS = ("selector_",)


def draw_arrow(ctx, sprite):
    if words(sprite) & set(BUTTON_WORDS):
        draw_button(ctx, sprite)
        return
    w, h = float(sprite.width), float(sprite.height)
    state = state_of(sprite)
    color = (0.95, 0.75, 0.25)
    if state == "disabled":
        color = grey(color)
    elif state == "over":
        color = common.lighter(color, 0.2)
    elif state == "down":
        color = common.darker(color, 0.2)
    draw_glyph(ctx, "arrow", w / 2, h / 2, min(w, h) * 0.9, tinted(sprite, color), sprite,
               outline=True)


# ---- glyphs (drawn white on buttons, coloured as icons) -----------------------------------

def direction(sprite):
    """Where an arrow points (an angle from pointing right). A button's state closing its id
    ("scrollbar_arrow_down_up") names no direction."""
    parts = list(sprite.parts)
    directions = ("up", "down", "left", "right")
    if len(parts) > 1 and parts[-1] in STATE_WORDS and (
            parts[-2] in BUTTON_WORDS or any(p in directions for p in parts[:-1])):
        parts = parts[:-1]
    named = set(parts)
    if named & {"left", "prev", "back"}:
        return math.pi
    if "arrow" in named and "up" in named:
        return -math.pi / 2
    if "arrow" in named and "down" in named:
        return math.pi / 2
    return 0.0


def draw_glyph(ctx, glyph, cx, cy, size, color, sprite, outline=False):
    ctx.save()
    ctx.translate(cx, cy)
    s = size / 2.0
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_source_rgb(*color)
    if glyph == "cross":
        ctx.set_line_width(s * 0.35)
        ctx.move_to(-s * 0.55, -s * 0.55)
        ctx.line_to(s * 0.55, s * 0.55)
        ctx.move_to(s * 0.55, -s * 0.55)
        ctx.line_to(-s * 0.55, s * 0.55)
        ctx.stroke()
    elif glyph == "arrow":
        ctx.rotate(direction(sprite))
        ctx.move_to(s * 0.7, 0)
        ctx.line_to(-s * 0.45, -s * 0.75)
        ctx.line_to(-s * 0.45, s * 0.75)
        ctx.close_path()
        if outline:
            ctx.fill_preserve()
            ctx.set_source_rgb(*common.darker(color, 0.5))
            ctx.set_line_width(max(1.0, s * 0.1))
            ctx.stroke()
        else:
            ctx.fill()
    elif glyph == "play":
        ctx.move_to(s * 0.6, 0)
        ctx.line_to(-s * 0.4, -s * 0.65)
        ctx.line_to(-s * 0.4, s * 0.65)
        ctx.close_path()
        ctx.fill()
    elif glyph == "plus":
        ctx.set_line_width(s * 0.35)
        ctx.move_to(-s * 0.6, 0)
        ctx.line_to(s * 0.6, 0)
        ctx.move_to(0, -s * 0.6)
        ctx.line_to(0, s * 0.6)
        ctx.stroke()
    elif glyph == "check":
        ctx.set_line_width(s * 0.3)
        ctx.move_to(-s * 0.6, 0)
        ctx.line_to(-s * 0.15, s * 0.5)
        ctx.line_to(s * 0.65, -s * 0.55)
        ctx.stroke()
    elif glyph == "info":
        ctx.arc(0, -s * 0.5, s * 0.16, 0, 2 * math.pi)
        ctx.fill()
        ctx.rectangle(-s * 0.13, -s * 0.2, s * 0.26, s * 0.8)
        ctx.fill()
    elif glyph == "pause":
        ctx.rectangle(-s * 0.45, -s * 0.55, s * 0.3, s * 1.1)
        ctx.rectangle(s * 0.15, -s * 0.55, s * 0.3, s * 1.1)
        ctx.fill()
    else:
        ctx.restore()
        draw_symbol(ctx, glyph, cx, cy, size, sprite, color)
        return
    ctx.restore()


# Level badges that carry a white figure (a friend's town's), drawn in deep amber.
DARK_STARS = ("friend_level_icon_img_spr", "reputation_panel_lvl_spr")


def draw_symbol(ctx, icon, cx, cy, size, sprite, flat=None):
    """An icon's symbol in its own colours (or in one flat colour, as on a button)."""
    ctx.save()
    ctx.translate(cx, cy)
    s = size / 2.0
    line = max(1.0, s * 0.1)
    ctx.set_line_width(line)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)

    def paint(fill, edge=None):
        ctx.set_source_rgb(*(flat or fill))
        if flat or edge is None:
            ctx.fill()
        else:
            ctx.fill_preserve()
            ctx.set_source_rgb(*edge)
            ctx.stroke()

    if icon == "coin":
        ctx.arc(0, 0, s * 0.9, 0, 2 * math.pi)
        paint((0.98, 0.80, 0.25), (0.65, 0.42, 0.05))
        if not flat:
            ctx.arc(0, 0, s * 0.62, 0, 2 * math.pi)
            ctx.set_source_rgb(0.88, 0.66, 0.15)
            ctx.stroke()
            common.star(ctx, 0, 0, s * 0.42, s * 0.18)
            ctx.set_source_rgb(1.0, 0.93, 0.55)
            ctx.fill()
    elif icon == "stamp":
        common.rounded_rect(ctx, -s * 0.9, -s * 0.62, s * 1.8, s * 1.24, s * 0.12)
        paint((0.45, 0.78, 0.40), (0.15, 0.42, 0.15))
        if not flat:
            ctx.arc(0, 0, s * 0.38, 0, 2 * math.pi)
            ctx.set_source_rgb(0.80, 0.95, 0.70)
            ctx.fill()
            common.text(ctx, "$", 0, 0, s * 0.6, (0.15, 0.42, 0.15))
    elif icon == "bolt":
        ctx.move_to(s * 0.15, -s * 0.95)
        ctx.line_to(-s * 0.55, s * 0.12)
        ctx.line_to(-s * 0.02, s * 0.12)
        ctx.line_to(-s * 0.2, s * 0.95)
        ctx.line_to(s * 0.6, -s * 0.2)
        ctx.line_to(s * 0.05, -s * 0.2)
        ctx.close_path()
        paint((1.0, 0.85, 0.15), (0.70, 0.40, 0.0))
    elif icon == "star" and sprite.id in DARK_STARS:
        common.star(ctx, 0, s * 0.05, s * 0.95, s * 0.42)
        paint((0.55, 0.33, 0.08), (0.30, 0.16, 0.02))
    elif icon == "star":
        common.star(ctx, 0, s * 0.05, s * 0.95, s * 0.42)
        paint((0.45, 0.70, 1.0) if "exp" in sprite.parts else (1.0, 0.82, 0.2),
              (0.15, 0.30, 0.65) if "exp" in sprite.parts else (0.7, 0.45, 0.0))
    elif icon == "heart":
        ctx.move_to(0, s * 0.85)
        ctx.curve_to(-s * 1.2, 0, -s * 0.7, -s * 1.0, 0, -s * 0.4)
        ctx.curve_to(s * 0.7, -s * 1.0, s * 1.2, 0, 0, s * 0.85)
        ctx.close_path()
        paint((0.90, 0.25, 0.35), (0.55, 0.08, 0.15))
    elif icon == "lock":
        ctx.set_line_width(s * 0.22)
        ctx.arc(0, -s * 0.15, s * 0.45, math.pi, 2 * math.pi)
        ctx.set_source_rgb(*(flat or (0.55, 0.55, 0.60)))
        ctx.stroke()
        common.rounded_rect(ctx, -s * 0.72, -s * 0.15, s * 1.44, s * 1.0, s * 0.15)
        ctx.set_line_width(line)
        paint((0.92, 0.72, 0.22), (0.55, 0.38, 0.05))
        if not flat:
            ctx.arc(0, s * 0.25, s * 0.14, 0, 2 * math.pi)
            ctx.set_source_rgb(0.30, 0.20, 0.05)
            ctx.fill()
            ctx.rectangle(-s * 0.05, s * 0.3, s * 0.1, s * 0.3)
            ctx.fill()
    elif icon == "medal":
        material = material_of(sprite) or level_material(sprite) or "gold"
        light, dark = MATERIALS[material]
        ctx.move_to(-s * 0.5, -s * 0.95)
        ctx.line_to(-s * 0.1, -s * 0.1)
        ctx.line_to(s * 0.1, -s * 0.1)
        ctx.line_to(s * 0.5, -s * 0.95)
        ctx.close_path()
        paint((0.80, 0.20, 0.25))
        ctx.arc(0, s * 0.3, s * 0.62, 0, 2 * math.pi)
        paint(light, dark)
        if not flat:
            common.star(ctx, 0, s * 0.32, s * 0.38, s * 0.16)
            ctx.set_source_rgb(*dark)
            ctx.fill()
    elif icon == "cup":
        color = (0.98, 0.78, 0.22)
        if "bw" in sprite.parts:
            color = (0.65, 0.65, 0.65)
        ctx.move_to(-s * 0.6, -s * 0.8)
        ctx.line_to(s * 0.6, -s * 0.8)
        ctx.curve_to(s * 0.6, s * 0.1, s * 0.2, s * 0.25, s * 0.1, s * 0.3)
        ctx.line_to(s * 0.1, s * 0.6)
        ctx.line_to(s * 0.45, s * 0.6)
        ctx.line_to(s * 0.45, s * 0.9)
        ctx.line_to(-s * 0.45, s * 0.9)
        ctx.line_to(-s * 0.45, s * 0.6)
        ctx.line_to(-s * 0.1, s * 0.6)
        ctx.line_to(-s * 0.1, s * 0.3)
        ctx.curve_to(-s * 0.2, s * 0.25, -s * 0.6, s * 0.1, -s * 0.6, -s * 0.8)
        ctx.close_path()
        paint(color, common.darker(color, 0.45))
        ctx.arc(-s * 0.62, -s * 0.4, s * 0.25, math.pi / 2, 3 * math.pi / 2)
        ctx.arc(s * 0.62, -s * 0.4, s * 0.25, -math.pi / 2, math.pi / 2)
        ctx.set_source_rgb(*(flat or common.darker(color, 0.2)))
        ctx.stroke()
        if not flat and "icon" in sprite.parts:
            number = [p for p in sprite.parts if p.isdigit()]
            if number:
                common.text(ctx, number[0], 0, -s * 0.3, s * 0.5, common.darker(color, 0.55))
    elif icon == "key":
        ctx.arc(-s * 0.45, 0, s * 0.35, 0, 2 * math.pi)
        ctx.set_line_width(s * 0.2)
        ctx.set_source_rgb(*(flat or (0.90, 0.70, 0.20)))
        ctx.stroke()
        ctx.rectangle(-s * 0.12, -s * 0.1, s * 1.0, s * 0.2)
        ctx.rectangle(s * 0.55, 0, s * 0.15, s * 0.35)
        ctx.rectangle(s * 0.75, 0, s * 0.13, s * 0.28)
        ctx.fill()
    elif icon == "clock":
        ctx.arc(0, 0, s * 0.88, 0, 2 * math.pi)
        paint((0.98, 0.96, 0.90), (0.35, 0.25, 0.15))
        ctx.set_source_rgb(*(flat and common.darker(flat, 0.4) or (0.25, 0.18, 0.10)))
        ctx.move_to(0, 0)
        ctx.line_to(0, -s * 0.6)
        ctx.move_to(0, 0)
        ctx.line_to(s * 0.42, s * 0.15)
        ctx.stroke()
    elif icon == "gift":
        material = material_of(sprite)
        body = MATERIALS[material][0] if material else (0.85, 0.25, 0.30)
        ctx.rectangle(-s * 0.8, -s * 0.3, s * 1.6, s * 1.15)
        paint(body, common.darker(body, 0.5))
        ctx.rectangle(-s * 0.9, -s * 0.55, s * 1.8, s * 0.3)
        paint(common.lighter(body, 0.15), common.darker(body, 0.5))
        if not flat:
            ctx.rectangle(-s * 0.12, -s * 0.55, s * 0.24, s * 1.4)
            ctx.set_source_rgb(1.0, 0.85, 0.3)
            ctx.fill()
            ctx.arc(-s * 0.25, -s * 0.72, s * 0.2, 0, 2 * math.pi)
            ctx.arc(s * 0.25, -s * 0.72, s * 0.2, 0, 2 * math.pi)
            ctx.fill()
    elif icon == "check":
        ctx.set_line_width(s * 0.32)
        ctx.move_to(-s * 0.65, 0)
        ctx.line_to(-s * 0.15, s * 0.55)
        ctx.line_to(s * 0.7, -s * 0.6)
        ctx.set_source_rgb(*(flat or (0.25, 0.70, 0.20)))
        ctx.stroke()
    elif icon == "person":
        ctx.arc(0, -s * 0.38, s * 0.36, 0, 2 * math.pi)
        paint((0.95, 0.80, 0.65), (0.45, 0.30, 0.20))
        ctx.arc(0, s * 0.9, s * 0.8, math.pi, 2 * math.pi)
        ctx.close_path()
        paint((0.35, 0.55, 0.85), (0.15, 0.25, 0.50))
    elif icon == "gem":
        colour = common.hue_color(sprite.id, 0.6, 0.9) if not flat else flat
        ctx.move_to(0, s * 0.9)
        ctx.line_to(-s * 0.85, -s * 0.2)
        ctx.line_to(-s * 0.45, -s * 0.75)
        ctx.line_to(s * 0.45, -s * 0.75)
        ctx.line_to(s * 0.85, -s * 0.2)
        ctx.close_path()
        paint(colour, common.darker(colour, 0.5))
        if not flat:
            ctx.move_to(-s * 0.85, -s * 0.2)
            ctx.line_to(s * 0.85, -s * 0.2)
            ctx.move_to(-s * 0.3, -s * 0.2)
            ctx.line_to(0, s * 0.9)
            ctx.line_to(s * 0.3, -s * 0.2)
            ctx.set_source_rgba(1, 1, 1, 0.5)
            ctx.stroke()
    elif icon == "magnifier":
        ctx.set_line_width(s * 0.2)
        ctx.arc(-s * 0.15, -s * 0.15, s * 0.5, 0, 2 * math.pi)
        ctx.set_source_rgb(*(flat or (0.35, 0.35, 0.40)))
        ctx.stroke_preserve()
        if not flat:
            ctx.set_source_rgba(0.75, 0.90, 1.0, 0.6)
            ctx.fill()
        ctx.set_line_width(s * 0.25)
        ctx.move_to(s * 0.25, s * 0.25)
        ctx.line_to(s * 0.8, s * 0.8)
        ctx.set_source_rgb(*(flat or (0.45, 0.28, 0.14)))
        ctx.stroke()
    elif icon == "bag":
        ctx.set_line_width(s * 0.14)
        ctx.arc(0, -s * 0.3, s * 0.35, math.pi, 2 * math.pi)
        ctx.set_source_rgb(*(flat or (0.45, 0.28, 0.14)))
        ctx.stroke()
        common.rounded_rect(ctx, -s * 0.75, -s * 0.3, s * 1.5, s * 1.15, s * 0.2)
        ctx.set_line_width(line)
        paint((0.80, 0.50, 0.25), (0.45, 0.28, 0.14))
    elif icon == "book":
        ctx.rectangle(-s * 0.7, -s * 0.85, s * 1.4, s * 1.7)
        paint((0.55, 0.25, 0.20), (0.30, 0.10, 0.08))
        # the label on its cover and its spine, in lighter and darker tones of a flat colour
        ctx.rectangle(-s * 0.5, -s * 0.6, s * 1.0, s * 0.35)
        ctx.set_source_rgb(*(common.lighter(flat, 0.45) if flat else (0.95, 0.85, 0.55)))
        ctx.fill()
        ctx.rectangle(-s * 0.7, -s * 0.85, s * 0.22, s * 1.7)
        ctx.set_source_rgb(*(common.darker(flat, 0.35) if flat else (0.40, 0.16, 0.12)))
        ctx.fill()
    elif icon == "stall":
        # a market stall: a striped awning with a scalloped edge over a counter on two posts
        for side in (-1, 1):
            ctx.rectangle(side * s * 0.72 - s * 0.07, -s * 0.35, s * 0.14, s * 1.15)
        paint((0.55, 0.34, 0.16))
        ctx.rectangle(-s * 0.85, s * 0.2, s * 1.7, s * 0.55)
        paint((0.80, 0.56, 0.30), (0.45, 0.28, 0.14))
        stripes = 5
        for k in range(stripes):
            x0 = -s * 0.95 + k * s * 1.9 / stripes
            ctx.rectangle(x0, -s * 0.95, s * 1.9 / stripes, s * 0.55)
            ctx.arc(x0 + s * 0.19, -s * 0.4, s * 0.19, 0, math.pi)
            ctx.set_source_rgb(*(flat if flat and k % 2 == 0 else
                                 common.lighter(flat, 0.4) if flat else
                                 (0.85, 0.2, 0.18) if k % 2 == 0 else (0.98, 0.95, 0.88)))
            ctx.fill()
        if not flat:
            ctx.rectangle(-s * 0.95, -s * 0.95, s * 1.9, s * 0.55)
            ctx.set_source_rgb(0.45, 0.1, 0.08)
            ctx.stroke()
            for k, color in enumerate(((0.9, 0.3, 0.2), (0.95, 0.75, 0.2), (0.4, 0.7, 0.3))):
                ctx.arc(-s * 0.45 + k * s * 0.45, s * 0.1, s * 0.15, 0, 2 * math.pi)
                ctx.set_source_rgb(*color)
                ctx.fill()
    elif icon == "house":
        ctx.move_to(-s * 0.9, -s * 0.05)
        ctx.line_to(0, -s * 0.85)
        ctx.line_to(s * 0.9, -s * 0.05)
        ctx.close_path()
        paint((0.80, 0.25, 0.20), (0.45, 0.12, 0.08))
        ctx.rectangle(-s * 0.65, -s * 0.05, s * 1.3, s * 0.9)
        paint((0.95, 0.88, 0.70), (0.45, 0.30, 0.15))
        if not flat:
            ctx.rectangle(-s * 0.15, s * 0.35, s * 0.3, s * 0.5)
            ctx.set_source_rgb(0.45, 0.28, 0.14)
            ctx.fill()
    elif icon == "gear":
        for i in range(8):
            a = i * math.pi / 4
            ctx.save()
            ctx.rotate(a)
            ctx.rectangle(-s * 0.14, -s * 0.95, s * 0.28, s * 0.4)
            ctx.restore()
        ctx.arc(0, 0, s * 0.65, 0, 2 * math.pi)
        paint((0.70, 0.72, 0.76), (0.35, 0.36, 0.40))
        ctx.arc(0, 0, s * 0.25, 0, 2 * math.pi)
        ctx.set_source_rgb(*((0.35, 0.36, 0.40) if not flat else common.darker(flat, 0.4)))
        ctx.fill()
    elif icon == "camera":
        common.rounded_rect(ctx, -s * 0.85, -s * 0.45, s * 1.7, s * 1.15, s * 0.15)
        paint((0.30, 0.30, 0.35), (0.1, 0.1, 0.1))
        ctx.arc(0, s * 0.12, s * 0.38, 0, 2 * math.pi)
        ctx.set_source_rgb(*(common.darker(flat, 0.4) if flat else (0.6, 0.8, 0.95)))
        ctx.fill()
    elif icon == "wheel":
        for i in range(8):
            ctx.move_to(0, 0)
            ctx.arc(0, 0, s * 0.9, i * math.pi / 4, (i + 1) * math.pi / 4)
            ctx.close_path()
            ctx.set_source_rgb(*(flat or ((0.9, 0.25, 0.25) if i % 2 else (1.0, 0.85, 0.3))))
            ctx.fill()
        ctx.arc(0, 0, s * 0.15, 0, 2 * math.pi)
        ctx.set_source_rgb(0.4, 0.25, 0.1)
        ctx.fill()
    elif icon == "info":
        ctx.arc(0, 0, s * 0.85, 0, 2 * math.pi)
        paint((0.30, 0.55, 0.90), (0.10, 0.25, 0.55))
        ctx.restore()
        draw_glyph(ctx, "info", cx, cy, size * 0.8, (1, 1, 1), sprite)
        return
    elif icon == "plus":
        ctx.arc(0, 0, s * 0.85, 0, 2 * math.pi)
        paint((0.30, 0.70, 0.25), (0.10, 0.40, 0.10))
        ctx.restore()
        draw_glyph(ctx, "plus", cx, cy, size * 0.8, (1, 1, 1), sprite)
        return
    elif icon == "note":
        ctx.arc(-s * 0.3, s * 0.5, s * 0.28, 0, 2 * math.pi)
        ctx.fill()
        ctx.rectangle(-s * 0.1, -s * 0.8, s * 0.14, s * 1.3)
        ctx.fill()
        ctx.move_to(0, -s * 0.8)
        ctx.line_to(s * 0.6, -s * 0.5)
        ctx.line_to(s * 0.6, -s * 0.25)
        ctx.line_to(0, -s * 0.5)
        ctx.fill()
    elif icon == "letter":
        ctx.rectangle(-s * 0.85, -s * 0.55, s * 1.7, s * 1.1)
        paint((0.96, 0.94, 0.88), (0.45, 0.35, 0.25))
        ctx.move_to(-s * 0.85, -s * 0.55)
        ctx.line_to(0, s * 0.1)
        ctx.line_to(s * 0.85, -s * 0.55)
        ctx.set_source_rgb(*(flat or (0.45, 0.35, 0.25)))
        ctx.stroke()
    elif icon == "throbber":
        for i in range(12):
            a = i * math.pi / 6
            ctx.set_source_rgba(*(flat or (0.3, 0.3, 0.35)), 0.25 + 0.75 * i / 11.0)
            ctx.arc(math.cos(a) * s * 0.7, math.sin(a) * s * 0.7, s * 0.14, 0, 2 * math.pi)
            ctx.fill()
    elif icon == "download":  # a green disc with a white arrow pointing down
        ctx.arc(0, 0, s * 0.85, 0, 2 * math.pi)
        paint((0.35, 0.72, 0.35), (0.12, 0.40, 0.12))
        ctx.set_source_rgb(*(flat and common.darker(flat, 0.5) or (1, 1, 1)))
        ctx.rectangle(-s * 0.16, -s * 0.55, s * 0.32, s * 0.5)
        ctx.move_to(-s * 0.45, -s * 0.1)
        ctx.line_to(s * 0.45, -s * 0.1)
        ctx.line_to(0, s * 0.5)
        ctx.close_path()
        ctx.fill()
    elif icon == "alert":
        ctx.move_to(0, -s * 0.9)
        ctx.line_to(s * 0.9, s * 0.75)
        ctx.line_to(-s * 0.9, s * 0.75)
        ctx.close_path()
        paint((1.0, 0.80, 0.20), (0.60, 0.35, 0.0))
        common.text(ctx, "!", 0, s * 0.1, s * 0.9, (0.3, 0.15, 0.0))
    elif icon == "pause":
        ctx.arc(0, 0, s * 0.85, 0, 2 * math.pi)
        paint((0.30, 0.55, 0.90), (0.10, 0.25, 0.55))
        ctx.restore()
        draw_glyph(ctx, "pause", cx, cy, size * 0.8, (1, 1, 1), sprite)
        return
    elif icon == "play":
        ctx.restore()
        draw_glyph(ctx, "play", cx, cy, size, flat or (1, 1, 1), sprite)
        return
    elif icon == "games":  # a game pad: more games of the maker
        common.rounded_rect(ctx, -s * 0.95, -s * 0.45, s * 1.9, s * 0.95, s * 0.42)
        paint((0.30, 0.32, 0.40), (0.12, 0.12, 0.18))
        ctx.set_source_rgb(*(flat and common.darker(flat, 0.5) or (0.92, 0.92, 0.95)))
        ctx.rectangle(-s * 0.62, -s * 0.08, s * 0.44, s * 0.16)
        ctx.rectangle(-s * 0.48, -s * 0.22, s * 0.16, s * 0.44)
        ctx.fill()
        for (bx, by, c) in ((s * 0.42, -s * 0.12, (0.90, 0.25, 0.25)),
                            (s * 0.62, s * 0.08, (0.30, 0.70, 0.30)),
                            (s * 0.22, s * 0.08, (0.30, 0.50, 0.90)),
                            (s * 0.42, s * 0.26, (0.95, 0.80, 0.20))):
            ctx.arc(bx, by, s * 0.09, 0, 2 * math.pi)
            ctx.set_source_rgb(*(flat and common.darker(flat, 0.5) or c))
            ctx.fill()
    ctx.restore()


def level_material(sprite):
    numbers = [int(p) for p in sprite.parts if p.isdigit()]
    if not numbers:
        return None
    return MATERIAL_ORDER[(numbers[-1]) % len(MATERIAL_ORDER)]


def draw_icon(ctx, sprite):
    w, h = float(sprite.width), float(sprite.height)
    icon = icon_of(sprite)
    size = min(w, h) * 0.9
    if "bw" in sprite.parts:
        ctx.push_group()
        draw_symbol(ctx, icon, w / 2, h / 2, size, sprite)
        pattern = ctx.pop_group()
        # greyed: a grey silhouette with the picture faintly through it
        ctx.set_source_rgb(0.62, 0.62, 0.62)
        ctx.mask(pattern)
        ctx.set_source(pattern)
        ctx.paint_with_alpha(0.3)
        return
    draw_symbol(ctx, icon, w / 2, h / 2, size, sprite)


def emblem(symbol, size, longest):
    """A drawer of a symbol centred in the sprite; a long strip of that kind (a ribbon, a
    substrate) is a panel."""
    def draw_emblem(ctx, sprite):
        w, h = float(sprite.width), float(sprite.height)
        if w > longest * h or h > longest * w:
            draw_panel(ctx, sprite)
            return
        draw_symbol(ctx, symbol, w / 2, h / 2, min(w, h) * size, sprite)
    return draw_emblem


draw_medal = emblem("medal", 0.95, 2.2)
draw_padlock = emblem("lock", 0.9, 2.5)


def draw_lock(ctx, sprite):
    """A lock; one of a card's size is the veil over a locked card, the padlock at its top,
    the middle left clear for the text that says what opens it."""
    w, h = float(sprite.width), float(sprite.height)
    if not (w >= 120 and h > 1.15 * w):
        draw_padlock(ctx, sprite)
        return
    common.rounded_rect(ctx, 2, 2, w - 4, h - 4, w * 0.06)
    ctx.set_source_rgba(0.20, 0.17, 0.14, 0.55)
    ctx.fill()
    draw_symbol(ctx, "lock", w / 2, h * 0.15, min(w, h) * 0.24, sprite)


def draw_checkmark(ctx, sprite):
    w, h = float(sprite.width), float(sprite.height)
    s = min(w, h)
    common.rounded_rect(ctx, s * 0.1 + (w - s) / 2, s * 0.1 + (h - s) / 2, s * 0.8, s * 0.8,
                        s * 0.15)
    ctx.set_source_rgb(0.98, 0.95, 0.85)
    ctx.fill_preserve()
    ctx.set_source_rgb(0.45, 0.30, 0.15)
    ctx.set_line_width(max(1.0, s * 0.07))
    ctx.stroke()
    if "on" in sprite.parts:
        draw_symbol(ctx, "check", w / 2, h / 2, s * 0.8, sprite)


# ---- bars ---------------------------------------------------------------------------------

# Bars that carry a white figure (a friend's town's reputation and strength), filled deep.
DARK_BARS = {"reputation_progress_bar_spr": (0.55, 0.12, 0.22),
             "strength_progress_bar_spr": (0.12, 0.40, 0.12)}


def draw_bar(ctx, sprite):
    w, h = float(sprite.width), float(sprite.height)
    parts = words(sprite)
    light, dark = main_colors(sprite)
    if sprite.id in DARK_BARS:
        fill = DARK_BARS[sprite.id]
        common.rounded_rect(ctx, 1, 1, w - 2, h - 2, min(w, h) * 0.15)
        ctx.set_source(common.vertical_gradient(cairo, 0, h, fill, common.darker(fill, 0.3)))
        ctx.fill()
        return
    # a small rounding: the layouts stretch many square bars into thin bands
    r = min(w, h) * 0.15
    if parts & {"back", "frame", "cover", "panel", "bg", "border"}:
        common.rounded_rect(ctx, 0.5, 0.5, w - 1, h - 1, r)
        ctx.set_source(common.vertical_gradient(cairo, 0, h, (0.22, 0.14, 0.08),
                                                (0.40, 0.28, 0.18)))
        if "frame" in parts or "cover" in parts:
            ctx.set_source_rgb(*dark)
            ctx.set_line_width(max(1.5, min(w, h) * 0.12))
            ctx.stroke()
        else:
            ctx.fill_preserve()
            ctx.set_source_rgb(*dark)
            ctx.set_line_width(max(1.0, min(w, h) * 0.08))
            ctx.stroke()
        return
    fill = common.palette(sprite.skin)["bar_fill"]
    if material_of(sprite):
        fill = MATERIALS[material_of(sprite)][0]
    elif parts & {"exp", "experience"}:
        fill = (0.35, 0.60, 0.95)
    elif parts & {"energy"}:
        fill = (0.95, 0.75, 0.15)
    elif parts & {"reputation"}:
        fill = (0.90, 0.35, 0.45)
    elif parts & {"error", "failed"}:
        fill = (0.85, 0.25, 0.20)
    if parts & {"bw"}:
        fill = grey(fill)
    if parts & {"complete", "circle", "radial"} and abs(w - h) <= 0.1 * max(w, h):
        # a round bar (the views show a sector of it as it fills): a ring
        s = min(w, h)
        ctx.arc(w / 2, h / 2, s * 0.47, 0, 2 * math.pi)
        ctx.arc_negative(w / 2, h / 2, s * 0.30, 2 * math.pi, 0)
        ctx.set_source(common.vertical_gradient(cairo, 0, h, common.lighter(fill, 0.35),
                                                common.darker(fill, 0.2)))
        ctx.fill()
        return
    common.rounded_rect(ctx, 1, 1, w - 2, h - 2, r)
    ctx.set_source(common.vertical_gradient(cairo, 0, h, common.lighter(fill, 0.35),
                                            common.darker(fill, 0.2)))
    ctx.fill()
    common.rounded_rect(ctx, 2, 2, w - 4, max(1.0, (h - 4) * 0.4), r * 0.6)
    ctx.set_source_rgba(1, 1, 1, 0.3)
    ctx.fill()


# ---- panels and their pieces --------------------------------------------------------------

# Panels that carry white texts (the quest list's cells, the counters' plates), drawn dark.
DARK_PANELS = ("scn_quest_dialog_back_spr", "diary_counter_back_spr")


def panel_colors(sprite):
    parts = words(sprite)
    p = common.palette(sprite.skin)
    if sprite.id in DARK_PANELS:
        color = tinted(sprite, (0.30, 0.24, 0.21))
        return color, common.darker(color, 0.35), p["frame"]
    material = material_of(sprite)
    if material:
        light, dark = MATERIALS[material]
        return light, dark, common.darker(dark, 0.3)
    for name, color in (("blue", (0.55, 0.72, 0.92)), ("violet", (0.70, 0.55, 0.88)),
                        ("yellow", (0.98, 0.88, 0.55)), ("green", (0.62, 0.85, 0.55)),
                        ("red", (0.90, 0.55, 0.50)), ("brown", (0.70, 0.52, 0.35)),
                        ("dark", (0.35, 0.28, 0.25)), ("black", (0.15, 0.12, 0.12)),
                        ("white", (0.97, 0.97, 0.95))):
        if name in parts:
            color = tinted(sprite, color)
            return color, common.darker(color, 0.35), p["frame"]
    return p["panel"], p["panel_dark"], p["frame"]


def draw_panel(ctx, sprite):
    w, h = float(sprite.width), float(sprite.height)
    parts = words(sprite)
    face, shade, frame = panel_colors(sprite)
    if parts & {"shadow", "fog"}:
        g = cairo.RadialGradient(w / 2, h / 2, 0, w / 2, h / 2, max(w, h) / 2)
        g.add_color_stop_rgba(0, 0.9, 0.92, 0.95, 0.65 if "fog" in parts else 0.0)
        g.add_color_stop_rgba(1, 0.9, 0.92, 0.95, 0.0 if "fog" in parts else 0.0)
        if "shadow" in parts:
            g = cairo.RadialGradient(w / 2, h / 2, 0, w / 2, h / 2, max(w, h) / 2)
            g.add_color_stop_rgba(0, 0, 0, 0, 0.45)
            g.add_color_stop_rgba(1, 0, 0, 0, 0.0)
        ctx.set_source(g)
        ctx.paint()
        return
    if w >= 700 and h >= 500 and parts & {"screen", "loading", "start", "back"} and \
            not parts & {"dlg", "dialog", "panel"}:
        draw_screen_back(ctx, sprite)
        return
    plate(ctx, 0, 0, w, h, face, shade, frame)
    border = max(2.0, min(w, h) * 0.06)
    if parts & {"header", "title", "plate"} and w > 2 * h:
        # a title plate: gold rivets at its ends
        for x in (border * 2.2, w - border * 2.2):
            ctx.arc(x, h / 2, max(1.5, h * 0.07), 0, 2 * math.pi)
            ctx.set_source_rgb(*common.palette(sprite.skin)["gold"])
            ctx.fill()
    if "lbl" in parts and "eng" in parts:
        # a caption drawn in English: the game's name
        common.text(ctx, "Quill Marsh", w / 2, h / 2, h * 0.5, common.palette(sprite.skin)["ink"])
    if sprite.skin and min(w, h) >= 40:
        season_touch(ctx, sprite, w, h)


def draw_timer_plate(ctx, sprite):
    """The scene's timer panel: a plate for the digits, with its clock at the left end, clear of
    where the digits stand."""
    w, h = float(sprite.width), float(sprite.height)
    face, shade, frame = panel_colors(sprite)
    plate(ctx, 0, 0, w, h, face, shade, frame)
    draw_symbol(ctx, "clock", h * 0.42, h / 2, h * 0.62, sprite)


def plate(ctx, x, y, w, h, face, shade, frame):
    """A framed panel filling the box: the frame, the face with a soft shade downwards and a
    fine inner line. Pieces of one panel draw it over a larger box and show their part."""
    border = max(2.0, min(w, h) * 0.06)
    radius = min(w, h) * 0.12
    ctx.save()
    ctx.translate(x, y)
    common.rounded_rect(ctx, 0.5, 0.5, w - 1, h - 1, radius)
    ctx.set_source(common.vertical_gradient(cairo, 0, h, common.lighter(frame, 0.2),
                                            common.darker(frame, 0.2)))
    ctx.fill()
    common.rounded_rect(ctx, border, border, w - 2 * border, h - 2 * border,
                        max(0.0, radius - border * 0.6))
    ctx.set_source(common.vertical_gradient(cairo, border, h - border, common.lighter(face, 0.15),
                                            common.mix(face, shade, 0.35)))
    ctx.fill()
    if min(w, h) >= 24:
        common.rounded_rect(ctx, border * 1.6, border * 1.6, w - 3.2 * border, h - 3.2 * border,
                            max(0.0, radius - border))
        ctx.set_source_rgba(*shade, 0.6)
        ctx.set_line_width(max(1.0, border * 0.25))
        ctx.stroke()
    ctx.restore()


def draw_end(ctx, sprite):
    """An end piece of a plate of three (X_left, X_center tiled, X_right): the plate's own end,
    open towards the middle."""
    w, h = float(sprite.width), float(sprite.height)
    face, shade, frame = panel_colors(sprite)
    if "left" in sprite.parts:
        plate(ctx, 0, 0, w + 2 * h, h, face, shade, frame)
    else:
        plate(ctx, -2 * h, 0, w + 2 * h, h, face, shade, frame)


def draw_border(ctx, sprite):
    """A side piece of a layered back (its left, right, upper or lower border): the frame on
    the outer side, even along its length."""
    w, h = float(sprite.width), float(sprite.height)
    parts = words(sprite)
    face, shade, frame = panel_colors(sprite)
    if parts & {"left", "right"}:
        x = 0 if "left" in parts else -2 * w
        plate(ctx, x, -2 * w, 3 * w, h + 4 * w, face, shade, frame)
    else:
        y = 0 if parts & {"up", "top"} else -2 * h
        plate(ctx, -2 * h, y, w + 4 * h, 3 * h, face, shade, frame)


def draw_screen_back(ctx, sprite):
    """A whole-screen picture (a loading or start screen): the town under the sky, in the skin's
    colours."""
    w, h = float(sprite.width), float(sprite.height)
    p = common.palette(sprite.skin)
    sky_top, sky_bottom = tinted(sprite, (0.35, 0.55, 0.85)), tinted(sprite, (0.95, 0.80, 0.60))
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(common.vertical_gradient(cairo, 0, h, sky_top, sky_bottom))
    ctx.fill()
    r = common.rng(sprite.id)
    x = 0.0
    while x < w:
        bw = r.uniform(0.05, 0.12) * w
        bh = r.uniform(0.15, 0.40) * h
        ctx.rectangle(x, h * 0.82 - bh, bw, bh + h * 0.2)
        ctx.set_source_rgb(*common.darker(p["frame"], r.uniform(0.1, 0.4)))
        ctx.fill()
        ctx.move_to(x - bw * 0.05, h * 0.82 - bh)
        ctx.line_to(x + bw / 2, h * 0.82 - bh - bw * 0.4)
        ctx.line_to(x + bw * 1.05, h * 0.82 - bh)
        ctx.set_source_rgb(*common.darker(p["red"], 0.3))
        ctx.fill()
        for wy in range(int(h * 0.82 - bh + bw * 0.2), int(h * 0.82), max(8, int(bw * 0.3))):
            ctx.rectangle(x + bw * 0.25, wy, bw * 0.2, bw * 0.15)
            ctx.rectangle(x + bw * 0.6, wy, bw * 0.2, bw * 0.15)
        ctx.set_source_rgb(1.0, 0.88, 0.45)
        ctx.fill()
        x += bw + r.uniform(0, 0.03) * w
    ctx.rectangle(0, h * 0.82, w, h * 0.18)
    ctx.set_source(common.vertical_gradient(cairo, h * 0.82, h, tinted(sprite, (0.35, 0.55, 0.25)),
                                            tinted(sprite, (0.20, 0.35, 0.15))))
    ctx.fill()
    if "progressbar" in sprite.parts or not sprite.parts[0] in ("loading", "start"):
        return
    common.text(ctx, "Quill Marsh", w / 2, h * 0.2, h * 0.09, (1.0, 0.95, 0.80))


# Plates and frames that their layouts name as a corner or a half mirrored over a whole box:
# the view stretches a sprite over its box, so each is drawn whole (a plate, or a frame open in
# the middle for the picture it holds).
WHOLE_PLATES = ("achievement_back_container_img_spr", "achievement_back_img_info_spr",
                "achievement_back_img_counter_spr")


def draw_whole_plate(ctx, sprite):
    """A plate its layout lays out as mirrored pieces, drawn whole over the box."""
    face, shade, frame = panel_colors(sprite)
    plate(ctx, 0, 0, float(sprite.width), float(sprite.height), face, shade, frame)


def draw_open_book(ctx, sprite):
    """The notebook's open book: a leather cover with two cream pages, lined faintly, the spine's
    shadow between them and the pages' edges stacked at the sides."""
    w, h = float(sprite.width), float(sprite.height)
    cover, cover_dark = (0.45, 0.26, 0.14), (0.30, 0.16, 0.08)
    common.rounded_rect(ctx, 0, 0, w, h, min(w, h) * 0.04)
    ctx.set_source(common.vertical_gradient(cairo, 0, h, cover, cover_dark))
    ctx.fill()
    margin = min(w, h) * 0.045
    paper, paper_edge = (0.97, 0.93, 0.82), (0.86, 0.80, 0.66)
    for side in (0, 1):
        x0 = margin if side == 0 else w / 2
        pw = w / 2 - margin
        # the stacked leaves under the page
        for k in (3, 2, 1):
            ctx.rectangle(x0 + (-k if side == 0 else k), margin + k, pw, h - 2 * margin - k)
            ctx.set_source_rgb(*common.darker(paper_edge, 0.05 * k))
            ctx.fill()
        ctx.rectangle(x0, margin, pw, h - 2 * margin)
        g = cairo.LinearGradient(x0, 0, x0 + pw, 0)
        inner, outer = common.darker(paper, 0.12), paper
        g.add_color_stop_rgb(0, *(outer if side == 0 else inner))
        g.add_color_stop_rgb(0.12 if side == 1 else 0.88, *paper)
        g.add_color_stop_rgb(1, *(inner if side == 0 else outer))
        ctx.set_source(g)
        ctx.fill()
        # faint ruled lines
        ctx.set_line_width(1.0)
        ctx.set_source_rgba(0.55, 0.62, 0.75, 0.25)
        y = margin + h * 0.16
        while y < h - margin - h * 0.08:
            ctx.move_to(x0 + pw * 0.08, y)
            ctx.line_to(x0 + pw * 0.92, y)
            y += h * 0.055
        ctx.stroke()
    # the spine's shadow
    g = cairo.LinearGradient(w / 2 - w * 0.03, 0, w / 2 + w * 0.03, 0)
    g.add_color_stop_rgba(0, 0, 0, 0, 0)
    g.add_color_stop_rgba(0.5, 0.25, 0.15, 0.05, 0.45)
    g.add_color_stop_rgba(1, 0, 0, 0, 0)
    ctx.rectangle(w / 2 - w * 0.03, margin, w * 0.06, h - 2 * margin)
    ctx.set_source(g)
    ctx.fill()


# What sets each character of the notebook apart: the colour of the hair and of the clothes, and
# what is worn on the head; a character the table lacks takes them from its id.
PORTRAITS = {
    "old_man": ((0.85, 0.85, 0.82), (0.45, 0.40, 0.32), "beard"),
    "stationmaster": ((0.30, 0.20, 0.12), (0.15, 0.22, 0.45), "cap"),
    "baker": ((0.55, 0.35, 0.18), (0.95, 0.95, 0.92), "chef"),
    "magician": ((0.12, 0.10, 0.10), (0.35, 0.12, 0.45), "top_hat"),
    "sergeant": ((0.35, 0.22, 0.10), (0.12, 0.18, 0.35), "police"),
    "courier": ((0.75, 0.50, 0.20), (0.70, 0.30, 0.15), "cap"),
    "amulet_seller": ((0.20, 0.12, 0.08), (0.75, 0.55, 0.10), "turban"),
    "fortune_teller": ((0.15, 0.10, 0.10), (0.50, 0.15, 0.40), "scarf"),
    "florist": ((0.80, 0.45, 0.15), (0.35, 0.60, 0.30), "flower"),
    "gravedigger": ((0.25, 0.25, 0.25), (0.22, 0.20, 0.18), "hat"),
}


def draw_portrait(ctx, sprite):
    """A character of the notebook: head and shoulders in an oval frame, with the hair, clothes
    and headwear that tell that character apart."""
    w, h = float(sprite.width), float(sprite.height)
    name = sprite.id[len("notebook_char_"):-len("_spr")] if sprite.id.endswith("_spr") else sprite.id
    r = common.rng(sprite.id)
    hair, clothes, wear = PORTRAITS.get(name, (common.hue_color(name + "hair", 0.5, 0.4),
                                               common.hue_color(name, 0.55, 0.6), "none"))
    cx, s = w / 2, min(w, h)
    # the oval mount
    ctx.save()
    ctx.translate(cx, h / 2)
    ctx.scale(w * 0.46, h * 0.46)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source(common.vertical_gradient(cairo, 0, h, (0.93, 0.86, 0.70), (0.78, 0.66, 0.48)))
    ctx.fill_preserve()
    ctx.set_line_width(max(2.0, s * 0.03))
    ctx.set_source_rgb(0.45, 0.30, 0.15)
    ctx.stroke()
    skin = common.mix((0.96, 0.80, 0.66), (0.70, 0.48, 0.32), r.uniform(0, 0.6))
    head_y, head_r = h * 0.42, s * 0.17
    # shoulders
    ctx.move_to(cx - s * 0.36, h * 0.92)
    ctx.curve_to(cx - s * 0.34, h * 0.66, cx + s * 0.34, h * 0.66, cx + s * 0.36, h * 0.92)
    ctx.close_path()
    ctx.set_source_rgb(*clothes)
    ctx.fill()
    # hair behind the head
    ctx.arc(cx, head_y - head_r * 0.1, head_r * 1.08, 0, 2 * math.pi)
    ctx.set_source_rgb(*hair)
    ctx.fill()
    # the face
    ctx.save()
    ctx.translate(cx, head_y + head_r * 0.1)
    ctx.scale(head_r * 0.92, head_r)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgb(*skin)
    ctx.fill()
    for ex in (-0.35, 0.35):
        ctx.arc(cx + ex * head_r, head_y + head_r * 0.02, max(1.0, head_r * 0.09), 0, 2 * math.pi)
    ctx.set_source_rgb(0.15, 0.10, 0.08)
    ctx.fill()
    ctx.set_line_width(max(1.0, head_r * 0.07))
    ctx.arc(cx, head_y + head_r * 0.35, head_r * 0.3, 0.2 * math.pi, 0.8 * math.pi)
    ctx.stroke()
    top = head_y - head_r * 0.9
    if wear == "beard":
        ctx.move_to(cx - head_r * 0.7, head_y + head_r * 0.4)
        ctx.curve_to(cx - head_r * 0.6, head_y + head_r * 1.5, cx + head_r * 0.6, head_y + head_r * 1.5,
                     cx + head_r * 0.7, head_y + head_r * 0.4)
        ctx.close_path()
        ctx.set_source_rgb(*hair)
        ctx.fill()
    elif wear in ("cap", "police"):
        ctx.rectangle(cx - head_r * 0.95, top - head_r * 0.35, head_r * 1.9, head_r * 0.55)
        ctx.set_source_rgb(*common.darker(clothes, 0.2))
        ctx.fill()
        ctx.rectangle(cx - head_r * 1.2, top + head_r * 0.15, head_r * 1.5, head_r * 0.18)
        ctx.set_source_rgb(0.10, 0.10, 0.10)
        ctx.fill()
        if wear == "police":
            ctx.arc(cx, top - head_r * 0.08, head_r * 0.16, 0, 2 * math.pi)
            ctx.set_source_rgb(0.95, 0.80, 0.25)
            ctx.fill()
    elif wear == "chef":
        ctx.rectangle(cx - head_r * 0.7, top - head_r * 0.9, head_r * 1.4, head_r * 0.9)
        for dx in (-0.45, 0, 0.45):
            ctx.arc(cx + dx * head_r, top - head_r * 0.9, head_r * 0.42, 0, 2 * math.pi)
        ctx.set_source_rgb(0.98, 0.98, 0.96)
        ctx.fill()
    elif wear == "top_hat":
        ctx.rectangle(cx - head_r * 0.65, top - head_r * 1.2, head_r * 1.3, head_r * 1.2)
        ctx.rectangle(cx - head_r * 1.1, top - head_r * 0.05, head_r * 2.2, head_r * 0.2)
        ctx.set_source_rgb(0.08, 0.07, 0.08)
        ctx.fill()
        ctx.rectangle(cx - head_r * 0.65, top - head_r * 0.35, head_r * 1.3, head_r * 0.15)
        ctx.set_source_rgb(0.75, 0.10, 0.15)
        ctx.fill()
    elif wear == "hat":
        ctx.rectangle(cx - head_r * 0.75, top - head_r * 0.6, head_r * 1.5, head_r * 0.65)
        ctx.rectangle(cx - head_r * 1.3, top, head_r * 2.6, head_r * 0.16)
        ctx.set_source_rgb(0.15, 0.14, 0.13)
        ctx.fill()
    elif wear in ("turban", "scarf"):
        ctx.arc(cx, top + head_r * 0.15, head_r * 1.0, math.pi, 2 * math.pi)
        ctx.set_source_rgb(*common.lighter(clothes, 0.25))
        ctx.fill()
        if wear == "turban":
            ctx.arc(cx, top - head_r * 0.25, head_r * 0.18, 0, 2 * math.pi)
            ctx.set_source_rgb(0.85, 0.15, 0.20)
            ctx.fill()
    elif wear == "flower":
        for k in range(5):
            a = k * 2 * math.pi / 5
            ctx.arc(cx + head_r * 0.8 + math.cos(a) * head_r * 0.2,
                    top + head_r * 0.3 + math.sin(a) * head_r * 0.2, head_r * 0.14, 0, 2 * math.pi)
        ctx.set_source_rgb(0.95, 0.45, 0.60)
        ctx.fill()


def draw_tool_back(ctx, sprite):
    """The backdrop of the tester's tools: a calm pale board with a faint grid, on which their dark
    labels read wherever they stand."""
    w, h = float(sprite.width), float(sprite.height)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(common.vertical_gradient(cairo, 0, h, (0.88, 0.90, 0.93), (0.78, 0.82, 0.87)))
    ctx.fill()
    step = max(8.0, min(w, h) / 24)
    ctx.set_line_width(1.0)
    ctx.set_source_rgba(0.45, 0.52, 0.62, 0.12)
    x = step
    while x < w:
        ctx.move_to(x, 0)
        ctx.line_to(x, h)
        x += step
    y = step
    while y < h:
        ctx.move_to(0, y)
        ctx.line_to(w, y)
        y += step
    ctx.stroke()


def season_touch(ctx, sprite, w, h):
    """The seasonal skins' touch on a panel's top edge: snow, leaves, bulbs or a web."""
    r = common.rng(sprite.id, "season")
    skin = sprite.skin
    if skin in ("christmas", "winter", "snow"):
        ctx.move_to(0, 0)
        x = 0.0
        while x < w:
            step = r.uniform(0.06, 0.14) * w
            ctx.curve_to(x + step * 0.3, h * 0.10, x + step * 0.7, h * 0.12, x + step, h * 0.04)
            x += step
        ctx.line_to(w, 0)
        ctx.close_path()
        ctx.set_source_rgba(1, 1, 1, 0.9)
        ctx.fill()
    else:
        colors = {"halloween": [(1.0, 0.55, 0.1), (0.4, 0.1, 0.5)],
                  "autumn": [(0.9, 0.5, 0.1), (0.75, 0.25, 0.1)],
                  "harvest": [(0.9, 0.65, 0.2), (0.6, 0.35, 0.1)],
                  "spring": [(0.95, 0.6, 0.8), (0.6, 0.9, 0.4)],
                  "summer": [(1.0, 0.85, 0.2), (0.3, 0.75, 0.9)],
                  "circus": [(0.95, 0.2, 0.25), (1.0, 0.85, 0.2)],
                  "festival": [(0.95, 0.4, 0.75), (0.3, 0.7, 0.95)]}.get(skin)
        if not colors:
            return
        n = max(3, int(w / 30))
        for i in range(n):
            ctx.arc((i + 0.5) * w / n, h * 0.05, max(2.0, min(w, h) * 0.025), 0, 2 * math.pi)
            ctx.set_source_rgb(*colors[i % 2])
            ctx.fill()


def corner_side(sprite):
    parts = words(sprite)
    if parts >= {"border", "angle"}:
        # a frame's border angle is the quarter a fill mirrored both ways lays from its top-left
        # tile (a portrait's or an item's frame), whatever side its id names
        return False, False
    right = "right" in parts or parts & {"r"} and "left" not in parts
    bottom = bool(parts & {"down", "bottom", "lower"})
    return right, bottom


def draw_corner(ctx, sprite):
    """A corner piece of a layered back: the frame's rounding and an ornament, drawn for the
    top-left corner and mirrored to the one its id names."""
    w, h = float(sprite.width), float(sprite.height)
    right, bottom = corner_side(sprite)
    face, shade, frame = panel_colors(sprite)
    gold = common.palette(sprite.skin)["gold"]
    ctx.save()
    if right:
        ctx.translate(w, 0)
        ctx.scale(-1, 1)
    if bottom:
        ctx.translate(0, h)
        ctx.scale(1, -1)
    band = max(3.0, min(w, h) * 0.28)
    ctx.move_to(w, 0)
    ctx.line_to(band * 1.2, 0)
    ctx.curve_to(band * 0.4, 0, 0, band * 0.4, 0, band * 1.2)
    ctx.line_to(0, h)
    ctx.line_to(band, h)
    ctx.line_to(band, band * 1.4)
    ctx.curve_to(band, band * 1.1, band * 1.1, band, band * 1.4, band)
    ctx.line_to(w, band)
    ctx.close_path()
    ctx.set_source_rgb(*frame)
    ctx.fill()
    # the ornament: a gold curl in the corner
    ctx.set_line_width(max(1.0, band * 0.18))
    ctx.set_source_rgb(*gold)
    ctx.arc(band * 0.9, band * 0.9, band * 0.55, math.pi * 0.5, math.pi * 2.0)
    ctx.stroke()
    ctx.arc(band * 0.9, band * 0.9, band * 0.2, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()
    if sprite.skin and not bottom:
        season_touch(ctx, sprite, w, h)


def draw_edge(ctx, sprite):
    """A centre or edge piece: even along its length (it stretches and tiles)."""
    w, h = float(sprite.width), float(sprite.height)
    parts = words(sprite)
    face, shade, frame = panel_colors(sprite)
    horizontal = w >= h or parts & {"top", "bottom", "center", "header", "title"}
    if parts & {"center", "middle"} and not parts & {"line", "separator", "divider"}:
        # the middle of a plate of three: the plate's band, without its ends
        if horizontal:
            plate(ctx, -2 * h, 0, w + 4 * h, h, face, shade, frame)
        else:
            plate(ctx, 0, -2 * w, w, h + 4 * w, face, shade, frame)
        return
    if parts & {"line", "separator", "divider"}:
        if horizontal:
            ctx.rectangle(0, h * 0.35, w, h * 0.3)
        else:
            ctx.rectangle(w * 0.35, 0, w * 0.3, h)
        ctx.set_source_rgb(*frame)
        ctx.fill()
        return
    if horizontal:
        g = common.vertical_gradient(cairo, 0, h, common.lighter(face, 0.15),
                                     common.mix(face, shade, 0.4))
        ctx.rectangle(0, 0, w, h)
        ctx.set_source(g)
        ctx.fill()
        edge = max(1.5, h * 0.12)
        for y in (0, h - edge):
            ctx.rectangle(0, y, w, edge)
        ctx.set_source_rgb(*frame)
        ctx.fill()
    else:
        g = cairo.LinearGradient(0, 0, w, 0)
        g.add_color_stop_rgb(0, *common.lighter(face, 0.15))
        g.add_color_stop_rgb(1, *common.mix(face, shade, 0.4))
        ctx.rectangle(0, 0, w, h)
        ctx.set_source(g)
        ctx.fill()
        edge = max(1.5, w * 0.12)
        for x in (0, w - edge):
            ctx.rectangle(x, 0, edge, h)
        ctx.set_source_rgb(*frame)
        ctx.fill()


def draw_ornament(ctx, sprite):
    """Decorations laid over panels: garlands, festoons, ribbons, roofs of snow, webs."""
    w, h = float(sprite.width), float(sprite.height)
    parts = words(sprite)
    p = common.palette(sprite.skin)
    r = common.rng(sprite.id)
    if parts & {"garland", "festoon", "balloons"}:
        ctx.set_line_width(max(1.0, h * 0.05))
        ctx.move_to(0, h * 0.2)
        ctx.curve_to(w * 0.3, h * 0.8, w * 0.7, h * 0.8, w, h * 0.2)
        ctx.set_source_rgb(0.2, 0.45, 0.2)
        ctx.stroke()
        n = max(3, int(w / 18))
        for i in range(n):
            t = (i + 0.5) / n
            x = w * t
            y = h * 0.2 + (h * 0.6) * 4 * t * (1 - t) * 0.75
            ctx.arc(x, y + h * 0.08, max(2.0, min(w, h) * 0.09), 0, 2 * math.pi)
            ctx.set_source_rgb(*common.hue_color(sprite.id + str(i), 0.7, 0.95))
            ctx.fill()
        return
    if parts & {"web"}:
        ctx.set_source_rgba(0.9, 0.9, 0.95, 0.8)
        ctx.set_line_width(1)
        for i in range(7):
            a = i * math.pi / 12
            ctx.move_to(0, 0)
            ctx.line_to(math.cos(a) * w, math.sin(a) * h)
        for k in range(1, 5):
            ctx.arc(0, 0, k * min(w, h) / 5, 0, math.pi / 2)
            ctx.new_sub_path()
        ctx.stroke()
        return
    if parts & {"roof", "snow"}:
        ctx.move_to(0, h)
        ctx.line_to(w * 0.5, 0)
        ctx.line_to(w, h)
        ctx.close_path()
        ctx.set_source_rgb(*common.darker(p["red"], 0.2))
        ctx.fill()
        ctx.move_to(w * 0.15, h * 0.7)
        ctx.line_to(w * 0.5, h * 0.05)
        ctx.line_to(w * 0.85, h * 0.7)
        ctx.set_source_rgba(1, 1, 1, 0.9)
        ctx.set_line_width(max(2.0, h * 0.15))
        ctx.stroke()
        return
    # a ribbon or a scroll of the panel's frame colour with gold edging
    face, shade, frame = panel_colors(sprite)
    ctx.move_to(0, h * 0.2)
    ctx.curve_to(w * 0.25, 0, w * 0.75, h * 0.4, w, h * 0.2)
    ctx.line_to(w, h * 0.8)
    ctx.curve_to(w * 0.75, h, w * 0.25, h * 0.6, 0, h * 0.8)
    ctx.close_path()
    ctx.set_source(common.vertical_gradient(cairo, 0, h, common.lighter(frame, 0.3), frame))
    ctx.fill_preserve()
    ctx.set_source_rgb(*p["gold"])
    ctx.set_line_width(max(1.0, h * 0.06))
    ctx.stroke()
    if r.random() < 0.5 and w > 30:
        common.star(ctx, w / 2, h / 2, h * 0.25, h * 0.1)
        ctx.fill()


# The items' pictures by a word of their ids (collection pieces, artifacts, zodiac signs, event
# pieces): a glyph of the colour emoji font. The last word of an id with a glyph chooses.
ITEM_GLYPHS = {
    "apothecary": "\u2697\ufe0f", "herbs": "\U0001F33F", "herb": "\U0001F33F",
    "mortar": "\U0001F963", "prescription": "\U0001F4DC", "scales": "\u2696\ufe0f",
    "vial": "\U0001F9EA", "detective": "\U0001F575\ufe0f", "cap": "\U0001F9E2",
    "fingerprint": "\U0001F50D", "handcuffs": "\u26D3\ufe0f", "notebook": "\U0001F4D3",
    "pipe": "\U0001F6AC", "fairground": "\U0001F3A1", "balloon": "\U0001F388",
    "apple": "\U0001F34E", "carousel": "\U0001F3A0", "horse": "\U0001F3A0",
    "card": "\U0001F0CF", "toss": "\U0001F3AF", "home": "\U0001F3E1",
    "camera": "\U0001F4F7", "compass": "\U0001F9ED", "gnome": "\U0001F9D9",
    "letter": "\u2709\ufe0f", "watch": "\u231A", "suitcase": "\U0001F9F3",
    "railway": "\U0001F682", "carriage": "\U0001F683", "locomotive": "\U0001F682",
    "rails": "\U0001F6E4\ufe0f", "signal": "\U0001F6A6", "bell": "\U0001F514",
    "bells": "\U0001F514", "orchard": "\U0001F333", "basket": "\U0001F9FA",
    "jug": "\U0001F3FA", "ladder": "\U0001FA9C", "pear": "\U0001F350",
    "passenger": "\U0001F9F3", "hat": "\U0001F3A9", "newspaper": "\U0001F4F0",
    "ticket": "\U0001F3AB", "timetable": "\U0001F4C5", "umbrella": "\u2602\ufe0f",
    "portraits": "\U0001F5BC\ufe0f", "portrait": "\U0001F5BC\ufe0f",
    "candelabra": "\U0001F56F\ufe0f", "diary": "\U0001F4D4", "frame": "\U0001F5BC\ufe0f",
    "ring": "\U0001F48D", "locket": "\U0001F4FF", "seafarer": "\u26F5",
    "anchor": "\u2693", "knot": "\U0001FAA2", "chart": "\U0001F5FA\ufe0f",
    "spyglass": "\U0001F52D", "candle": "\U0001F56F\ufe0f", "garland": "\U0001F384",
    "mitten": "\U0001F9E4", "snowflake": "\u2744\ufe0f", "winter": "\u2603\ufe0f",
    "strange": "\U0001F52E", "customer": "\U0001F6CD\ufe0f", "amusement": "\U0001F3A2",
    "necromancer": "\U0001F480", "housemaster": "\U0001F511", "darkness": "\U0001F311",
    "destructors": "\U0001F528", "attributes": "\U0001F3AD", "dumpty": "\U0001F95A",
    "honey": "\U0001F36F", "bicycle": "\U0001F6B2", "nest": "\U0001FAB9",
    "tourist": "\U0001F950", "angel": "\U0001F47C", "game": "\U0001F3AE",
    "foreteller": "\U0001F52E", "crib": "\U0001F37C", "bouquet": "\U0001F490",
    "duck": "\U0001F986", "geode": "\U0001F48E", "pager": "\U0001F4DF",
    "pigeons": "\U0001F54A\ufe0f", "massager": "\U0001F486", "maze": "\U0001F9E9",
    "chair": "\U0001FA91", "tiger": "\U0001F405", "heater": "\U0001F525",
    "candies": "\U0001F36C", "candy": "\U0001F36C", "showcase": "\U0001F3EA",
    "hockey": "\U0001F3D2", "player": "\U0001F4FB", "sphinx": "\U0001F981",
    "clock": "\U0001F570\ufe0f", "reality": "\U0001F97D", "board": "\U0001F454",
    "jewelry": "\U0001F48E", "gurdy": "\U0001FA97", "wind": "\U0001F32C\ufe0f",
    "bathtub": "\U0001F6C1", "hand": "\U0001F0CF", "stand": "\U0001F3AA",
    "box": "\U0001F4E6", "lunches": "\U0001F371", "glasses": "\U0001F97D",
    "drawers": "\U0001F5C4\ufe0f", "shoes": "\U0001FA70", "crow": "\U0001F426",
    "captain": "\U0001F9E2", "pendulum": "\U0001F570\ufe0f",
    "binocular": "\U0001F52D", "zorb": "\U0001F52E", "sled": "\U0001F6F7",
    "machine": "\u23F3", "house": "\U0001F3E0", "cannon": "\U0001F4A3",
    "flowers": "\U0001F337", "fruit": "\U0001F347", "shells": "\U0001F41A",
    "potion": "\U0001F9EA", "bottle": "\U0001F37E", "rune": "\U0001F52F",
    "medallion": "\U0001F3C5", "mirror": "\U0001FA9E", "stone": "\U0001FAA8",
    "ball": "\U0001F3B1", "scroll": "\U0001F4DC", "valentine": "\U0001F498",
    "hammer": "\U0001F528", "anvil": "\u2692\ufe0f", "barbells": "\U0001F3CB\ufe0f",
    "kettlebell": "\U0001F3CB\ufe0f", "corals": "\U0001FAB8", "algae": "\U0001F33F",
    "nuts": "\U0001F330", "aquarius": "\u2652", "aries": "\u2648", "cancer": "\u264B",
    "capricorn": "\u2651", "gemini": "\u264A", "leo": "\u264C", "libra": "\u264E",
    "pisces": "\u2653", "sagittarius": "\u2650", "scorpio": "\u264F", "taurus": "\u2649",
    "virgo": "\u264D", "spring": "\U0001F337", "summer": "\U0001F31E",
    "autumn": "\U0001F341", "harvest": "\U0001F383", "halloween": "\U0001F383",
    "christmas": "\U0001F384", "circus": "\U0001F3AA", "festival": "\U0001F386",
    "matches": "\U0001F525", "match": "\U0001F525", "torch": "\U0001F526",
    "lighter": "\U0001F56F\ufe0f", "day": "\u2600\ufe0f", "hint": "\U0001F4A1",
    "hourglass": "\u23F3", "lamp": "\U0001FA94", "magic": "\U0001F52E",
    "palette": "\U0001F3A8", "pawn": "\u265F\ufe0f", "photo": "\U0001F4F7",
    "sun": "\U0001F31E", "badge": "\U0001F4DB", "file": "\U0001F4C1", "gear": "\u2699\ufe0f",
    "hook": "\U0001FA9D", "magnifier": "\U0001F50D", "oil": "\U0001F6E2\ufe0f",
    "pliers": "\U0001F527", "rope": "\U0001FAA2", "wire": "\U0001F50C", "wrench": "\U0001F527",
    "night": "\U0001F319", "text": "\U0001F4DD", "silhouette": "\U0001F465",
    "differences": "\U0001F50E", "wifi": "\U0001F4F6", "zodiac": "\u264C",
    "autoupdate": "\U0001F504", "studio": "\U0001F3AC",
}
# Items whose words name one thing together, as a glyph and the one laid over its lower right
# corner: the energy items' flames told apart by what makes them.
ITEM_PHRASES = {
    "box_of_matches": ("\U0001F4E6", "\U0001F525"), "piezo_lighter": ("\U0001F525", "\u26A1"),
    "gas_torch": ("\U0001F525", "\U0001F6E2"), "energy_item_lighter": ("\U0001F525", "\u2699"),
}
EMOJI_FONT = "Noto Color Emoji"
SKIP_WORDS = ("final", "img", "big", "small", "bw", "icon", "item", "f")


def item_glyph(sprite):
    """The item's glyph, or a pair of a glyph and the one over its corner."""
    for phrase, pair in ITEM_PHRASES.items():
        if phrase in sprite.id:
            return pair
    for part in reversed(sprite.parts):
        if part in SKIP_WORDS or part.isdigit():
            continue
        if part in ITEM_GLYPHS:
            return ITEM_GLYPHS[part]
    return None


def draw_glyph_picture(ctx, glyph, w, h, greyed):
    """A glyph of the colour emoji font filling most of the box, greyed for a piece not yet
    had."""
    if isinstance(glyph, tuple):
        main, over = glyph
        ctx.push_group()
        draw_glyph_picture(ctx, main, w * 0.86, h * 0.86, False)
        ctx.save()
        ctx.translate(w * 0.48, h * 0.48)
        draw_glyph_picture(ctx, over, w * 0.52, h * 0.52, False)
        ctx.restore()
        pattern = ctx.pop_group()
        paint_picture(ctx, pattern, greyed)
        return
    size = min(w, h) * 0.8
    glyph = glyph.replace("\ufe0f", "")  # the font draws the bare symbol in colour
    ctx.push_group()
    ctx.select_font_face(EMOJI_FONT)
    ctx.set_font_size(size)
    common.unhinted(ctx)
    ext = ctx.text_extents(glyph)
    if ext.width > 0 and ext.height > 0:
        k = min(1.0, min(w, h) * 0.9 / max(ext.width, ext.height))
        ctx.translate(w / 2, h / 2)
        ctx.scale(k, k)
        ctx.move_to(-ext.width / 2 - ext.x_bearing, -ext.height / 2 - ext.y_bearing)
        ctx.show_text(glyph)
    paint_picture(ctx, ctx.pop_group(), greyed)


def paint_picture(ctx, pattern, greyed):
    """An item's picture, greyed for a piece not yet had."""
    if greyed:
        ctx.set_source_rgb(0.62, 0.62, 0.62)
        ctx.mask(pattern)
        ctx.set_source(pattern)
        ctx.paint_with_alpha(0.3)
    else:
        ctx.set_source(pattern)
        ctx.paint()


class Placeholder(ValueError):
    """A sprite this module has no picture for: drawn, it would be no more than a box with the
    id's initials, which stands in for art and fails the run instead."""


def draw_item(ctx, sprite):
    """An item's picture (collection pieces, artifacts, mini-game pieces, event pictures): its
    glyph of the colour emoji font, greyed for a piece not yet had."""
    w, h = float(sprite.width), float(sprite.height)
    parts = words(sprite)
    glyph = item_glyph(sprite)
    if glyph and max(w, h) <= 2 * min(w, h):
        draw_glyph_picture(ctx, glyph, w, h, bool(parts & {"bw", "dis", "disabled", "locked"}))
        return
    raise Placeholder("no word of the id names a picture, and it would be drawn as its initials: "
                      "give it a glyph (ITEM_GLYPHS) or a drawer of its own (icons.py)")


_SPRITES = {}


def scene_back(location):
    """The sprite of the scene's own background for a location id, when the scenes module draws
    it; else None."""
    try:
        import scenes
    except ImportError:
        return None
    back = _SPRITES.get(location + "_back_spr")
    return back if back is not None and scenes.claims(back) else None


def draw_card(ctx, sprite):
    """A location's card in its house dialog: the scene's place without the clutter over its
    things (or a room of the card's own colours), framed; the one under the pointer lighter."""
    w, h = float(sprite.width), float(sprite.height)
    name = sprite.id.split("_", 2)[2][:-len("_spr")]  # house_card_<location>, icon_<location>
    if sprite.id.startswith("icon_"):
        name = sprite.id[len("icon_"):-len("_spr")]
    location = name[:-len("_over")] if name.endswith("_over") else name
    back = scene_back(location)
    common.rounded_rect(ctx, 2, 2, w - 4, h - 4, min(w, h) * 0.06)
    ctx.save()
    ctx.clip_preserve()
    if back is not None:
        import scenes
        # the scene drawn at the card's own size, which costs a fraction of the whole picture
        path = ctx.copy_path()
        ctx.new_path()
        ctx.save()
        ctx.scale(w / back.width, h / back.height)
        scenes.draw(ctx, back, covers=False)
        ctx.restore()
        ctx.new_path()
        ctx.append_path(path)
    else:
        draw_room(ctx, location, w, h)
    if name.endswith("_over"):
        ctx.set_source_rgba(1, 1, 1, 0.18)
        ctx.paint()
    ctx.restore()
    ctx.set_source_rgb(0.45, 0.28, 0.14)
    ctx.set_line_width(max(2.0, min(w, h) * 0.03))
    ctx.stroke()


def draw_room(ctx, location, w, h):
    """A room in its location's colours: a wall, a floor, a window and a shelf."""
    wall = common.hue_color(location, 0.35, 0.80)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(common.vertical_gradient(cairo, 0, h * 0.7, common.lighter(wall, 0.2), wall))
    ctx.fill()
    ctx.rectangle(0, h * 0.7, w, h * 0.3)
    ctx.set_source(common.vertical_gradient(cairo, h * 0.7, h, (0.55, 0.38, 0.22),
                                            (0.35, 0.22, 0.12)))
    ctx.fill()
    ctx.rectangle(w * 0.6, h * 0.15, w * 0.25, h * 0.3)
    ctx.set_source_rgb(0.75, 0.88, 0.98)
    ctx.fill()
    ctx.rectangle(w * 0.1, h * 0.35, w * 0.35, h * 0.04)
    ctx.set_source_rgb(0.45, 0.28, 0.14)
    ctx.fill()
    r = common.rng(location)
    for i in range(4):
        ctx.rectangle(w * (0.12 + i * 0.08), h * (0.35 - r.uniform(0.05, 0.12)), w * 0.05,
                      h * 0.12)
        ctx.set_source_rgb(*common.hue_color(location + str(i), 0.6, 0.8))
        ctx.fill()


def draw_nameplate(ctx, sprite):
    """A house's name plate on the map: a wooden plaque over the lower part (the name and the
    progress bar lie on it), the upper strip left free for the house's medals. It is even from
    left to right, so it serves whole, stretched or mirrored from its half."""
    w, h = float(sprite.width), float(sprite.height)
    parts = words(sprite)
    light, dark = (0.98, 0.93, 0.78), (0.86, 0.74, 0.52)
    if "gold" in parts:
        light, dark = MATERIALS["gold"]
    if "inactive" in parts:
        light, dark = grey(light), grey(dark)
    top, bottom = h * 0.28, h * 0.88
    common.rounded_rect(ctx, 1, top, w - 2, bottom - top, (bottom - top) * 0.3)
    ctx.set_source(common.vertical_gradient(cairo, top, bottom, light, dark))
    ctx.fill_preserve()
    ctx.set_source_rgb(*common.darker(dark, 0.4))
    ctx.set_line_width(max(1.0, h * 0.03))
    ctx.stroke()


def draw_play_frame(ctx, sprite):
    """The frame over a location's card (its medal's material); the card shows through its
    middle. It shows on every card, open or locked: the play badge is the play button's own."""
    w, h = float(sprite.width), float(sprite.height)
    light, dark = MATERIALS.get(material_of(sprite) or "wooden")
    band = max(3.0, min(w, h) * 0.06)
    common.rounded_rect(ctx, 1, 1, w - 2, h - 2, min(w, h) * 0.08)
    common.rounded_rect(ctx, 1 + band, 1 + band, w - 2 - 2 * band, h - 2 - 2 * band,
                        min(w, h) * 0.05)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ctx.set_source(common.vertical_gradient(cairo, 0, h, light, dark))
    ctx.fill()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)


def draw_play_badge(ctx, sprite):
    """The play button of an open location's card, laid over its picture: clear but for a green
    play badge in the corner (lighter under the pointer, darker pressed)."""
    w, h = float(sprite.width), float(sprite.height)
    state = state_of(sprite)
    shift = {"over": 0.10, "down": -0.10}.get(state, 0.0)
    s = min(w, h) * 0.34
    cx, cy = w - s * 0.7, h - s * 0.7
    ctx.arc(cx, cy, s / 2, 0, 2 * math.pi)
    top = tuple(min(1.0, max(0.0, c + shift)) for c in (0.55, 0.85, 0.40))
    bottom = tuple(min(1.0, max(0.0, c + shift)) for c in (0.20, 0.55, 0.15))
    ctx.set_source(common.vertical_gradient(cairo, cy - s / 2, cy + s / 2, top, bottom))
    ctx.fill_preserve()
    ctx.set_source_rgb(0.10, 0.35, 0.08)
    ctx.set_line_width(max(1.0, s * 0.06))
    ctx.stroke()
    draw_glyph(ctx, "play", cx + s * 0.04, cy, s * 0.55, (1, 1, 1), sprite)


def draw_buy_plus(ctx, sprite):
    """The buy button laid over a currency panel: the panel's value shows through; a plus badge
    at its right end says that more can be bought."""
    w, h = float(sprite.width), float(sprite.height)
    state = state_of(sprite)
    s = h * 0.72
    cx, cy = w - s * 0.6, h / 2 + (1 if state == "down" else 0)
    color = (0.30, 0.70, 0.25)
    if state == "over":
        color = common.lighter(color, 0.2)
    elif state == "down":
        color = common.darker(color, 0.2)
    ctx.arc(cx, cy, s / 2, 0, 2 * math.pi)
    ctx.set_source(common.vertical_gradient(cairo, cy - s / 2, cy + s / 2,
                                            common.lighter(color, 0.35), common.darker(color, 0.2)))
    ctx.fill_preserve()
    ctx.set_source_rgb(*common.darker(color, 0.5))
    ctx.set_line_width(max(1.0, s * 0.07))
    ctx.stroke()
    draw_glyph(ctx, "plus", cx, cy, s * 0.7, (1, 1, 1), sprite)


# Where the screenshot lies in the photo's frame, as parts of the frame's size.
PHOTO_HOLE = (62 / 1024.0, 54 / 768.0, 850 / 1024.0, 638 / 768.0)


def draw_photo(ctx, sprite):
    """The town's photo: a white-bordered frame whose middle holds the screenshot (left open),
    and the strips of film laid over its corner and its foot."""
    w, h = float(sprite.width), float(sprite.height)
    parts = words(sprite)
    if "frame" in parts:
        x, y, hw, hh = PHOTO_HOLE[0] * w, PHOTO_HOLE[1] * h, PHOTO_HOLE[2] * w, PHOTO_HOLE[3] * h
        common.rounded_rect(ctx, 0, 0, w, h, min(w, h) * 0.02)
        ctx.rectangle(x, y, hw, hh)
        ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
        ctx.set_source(common.vertical_gradient(cairo, 0, h, (0.99, 0.98, 0.95), (0.88, 0.86, 0.80)))
        ctx.fill()
        ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
        ctx.rectangle(x - 1.5, y - 1.5, hw + 3, hh + 3)
        ctx.set_source_rgb(0.55, 0.50, 0.42)
        ctx.set_line_width(2)
        ctx.stroke()
        return
    # a strip of film: across the top-left corner, or along the foot of the photo
    corner = "top" in parts
    ctx.save()
    if corner:
        ctx.translate(w * 0.1, h * 0.75)
        ctx.rotate(-math.pi / 4)
        length, band = math.hypot(w, h) * 0.9, min(w, h) * 0.28
    else:
        ctx.translate(w * 0.55, h * 0.93)
        ctx.rotate(-0.04)
        length, band = w * 0.5, h * 0.07
    ctx.rectangle(0, -band / 2, length, band)
    ctx.set_source_rgba(0.12, 0.10, 0.08, 0.92)
    ctx.fill()
    hole = band * 0.14
    step = hole * 2.2
    t = step / 2
    while t < length - hole:
        for edge in (-band / 2 + hole * 0.6, band / 2 - hole * 1.6):
            ctx.rectangle(t, edge, hole, hole)
        t += step
    ctx.set_source_rgba(0.95, 0.93, 0.88, 0.9)
    ctx.fill()
    ctx.restore()


def draw_veil(ctx, sprite):
    """A layer over the whole screen: the camera's white flash, or the pause's dimming."""
    w, h = float(sprite.width), float(sprite.height)
    if "photo" in sprite.parts:
        g = cairo.RadialGradient(w / 2, h / 2, 0, w / 2, h / 2, max(w, h) * 0.7)
        g.add_color_stop_rgba(0, 1, 1, 1, 0.95)
        g.add_color_stop_rgba(1, 1, 1, 1, 0.55)
    else:
        g = cairo.RadialGradient(w / 2, h / 2, 0, w / 2, h / 2, max(w, h) * 0.7)
        g.add_color_stop_rgba(0, 0.05, 0.03, 0.02, 0.45)
        g.add_color_stop_rgba(1, 0.05, 0.03, 0.02, 0.75)
    ctx.set_source(g)
    ctx.paint()


def draw_table(ctx, sprite):
    """A mini-game's back: a wooden table top with a felt in the middle, in the game's own
    colour."""
    w, h = float(sprite.width), float(sprite.height)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(common.vertical_gradient(cairo, 0, h, (0.55, 0.35, 0.18), (0.38, 0.22, 0.10)))
    ctx.fill()
    r = common.rng(sprite.id)
    ctx.set_line_width(1.5)
    for _ in range(40):  # the grain of the wood
        y = r.uniform(0, h)
        ctx.move_to(0, y)
        ctx.curve_to(w * 0.3, y + r.uniform(-8, 8), w * 0.7, y + r.uniform(-8, 8), w, y)
        ctx.set_source_rgba(0.25, 0.14, 0.06, 0.25)
        ctx.stroke()
    felt = common.hue_color(sprite.id, 0.45, 0.45)
    common.rounded_rect(ctx, w * 0.06, h * 0.08, w * 0.88, h * 0.84, min(w, h) * 0.04)
    ctx.set_source(common.vertical_gradient(cairo, 0, h, common.lighter(felt, 0.1),
                                            common.darker(felt, 0.2)))
    ctx.fill_preserve()
    ctx.set_source_rgb(0.85, 0.68, 0.30)
    ctx.set_line_width(max(2.0, min(w, h) * 0.008))
    ctx.stroke()


# How far into the map the fog reaches from its edge, in the map's units, and how thick it is there.
FOG_DEPTH = 64.0
FOG_ALPHA = 0.8
FOG_COLOR = (0.90, 0.93, 0.94)


def fog_gradient(x0, y0, x1, y1):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    g.add_color_stop_rgba(0, FOG_COLOR[0], FOG_COLOR[1], FOG_COLOR[2], FOG_ALPHA)
    g.add_color_stop_rgba(1, FOG_COLOR[0], FOG_COLOR[1], FOG_COLOR[2], 0.0)
    return g


def draw_fog(ctx, sprite):
    """The fog over the map's edges: thick at the outer side (or sides) the id names, thinning to
    nothing FOG_DEPTH inwards and even along the edge, so that its pieces, laid end to end or
    stretched, join into one bank of mist. A corner is the fog of both its edges laid one over
    the other, so it meets the edge pieces beside it without a step."""
    w, h = float(sprite.width), float(sprite.height)
    parts = words(sprite)
    left, right = "left" in parts, "right" in parts
    top, bottom = "top" in parts or "up" in parts, "bottom" in parts or "down" in parts
    if not (left or right or top or bottom):
        g = cairo.RadialGradient(w / 2, h / 2, 0, w / 2, h / 2, max(w, h) / 2)
        g.add_color_stop_rgba(0, FOG_COLOR[0], FOG_COLOR[1], FOG_COLOR[2], FOG_ALPHA)
        g.add_color_stop_rgba(1, FOG_COLOR[0], FOG_COLOR[1], FOG_COLOR[2], 0.0)
        ctx.set_source(g)
        ctx.paint()
        return
    corner = "corner" in parts
    depth_x = min(w, FOG_DEPTH) if corner else w
    depth_y = min(h, FOG_DEPTH) if corner else h
    if left or right:
        ctx.set_source(fog_gradient(0, 0, depth_x, 0) if left else fog_gradient(w, 0, w - depth_x, 0))
        ctx.paint()
    if top or bottom:
        ctx.set_source(fog_gradient(0, 0, 0, depth_y) if top else fog_gradient(0, h, 0, h - depth_y))
        ctx.paint()


def draw_currency(ctx, sprite):
    """A currency's icon; a pack's icon (its number the pack's place in the bank) a pile that
    grows with the pack."""
    w, h = float(sprite.width), float(sprite.height)
    icon = icon_of(sprite)
    numbers = [int(p) for p in sprite.parts if p.isdigit()]
    count = min(numbers[-1], 6) if numbers and "icon" in sprite.parts else 1
    s = min(w, h) * (0.9 if count == 1 else 0.62)
    for i in range(count):
        dx = (i % 3 - (min(count, 3) - 1) / 2.0) * s * 0.45
        dy = -(i // 3) * s * 0.35 + (s * 0.15 if count > 3 else 0)
        draw_symbol(ctx, icon, w / 2 + dx, h / 2 + dy + (s * 0.1 if count > 1 else 0), s, sprite)


KINDS = {
    "screen": draw_screen_back,
    "tool_back": draw_tool_back,
    "open_book": draw_open_book,
    "portrait": draw_portrait,
    "whole_plate": draw_whole_plate,
    "veil": draw_veil,
    "table": draw_table,
    "photo": draw_photo,
    "fog": draw_fog,
    "currency": draw_currency,
    "card": draw_card,
    "nameplate": draw_nameplate,
    "play_frame": draw_play_frame,
    "play_badge": draw_play_badge,
    "buy_plus": draw_buy_plus,
    "button": draw_button,
    "arrow": draw_arrow,
    "bar": draw_bar,
    "checkmark": draw_checkmark,
    "icon": draw_icon,
    "timer_plate": draw_timer_plate,
    "corner": draw_corner,
    "end": draw_end,
    "border": draw_border,
    "ornament": draw_ornament,
    "edge": draw_edge,
    "medal": draw_medal,
    "lock": draw_lock,
    "panel": draw_panel,
    "item": draw_item,
}
