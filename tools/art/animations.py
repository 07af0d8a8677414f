"""The animations no other module draws, frame by frame: the pointing hands of every map skin
(nudging towards their target, the wide ones with their caption beside the hand), the town map's
figures (a balloon, cats, a crow, a dog, a policeman who freezes and thaws), the scenes' props
(a raven, a torch, a bubbling flask, the station clock), the spinners, the wheel of fortune's
token and the sparkle over a door key. Each figure is drawn on its own plan and scaled to the
sprite; a figure that looks left is mirrored to look right."""

import math
import re

import cairo

import common
import interface

OUTLINE = (0.20, 0.13, 0.08)
ICE = (0.72, 0.90, 1.00)
GOLD = (0.98, 0.80, 0.25)
GOLD_DARK = (0.65, 0.42, 0.05)


def cycle(frame, frames):
    """The frame's place in a loop, from 0 up to (not reaching) 1."""
    return frame / float(frames)


def progress(frame, frames):
    """The frame's place in a one-way move, from 0 at the first frame to 1 at the last."""
    return frame / float(max(1, frames - 1))


def shape(ctx, color, edge=OUTLINE, width=1.0, alpha=1.0):
    """Fills the current path in the colour and strokes it in the edge colour."""
    ctx.set_source_rgba(color[0], color[1], color[2], alpha)
    if edge is None:
        ctx.fill()
        return
    ctx.fill_preserve()
    ctx.set_source_rgba(edge[0], edge[1], edge[2], alpha)
    ctx.set_line_width(width)
    ctx.stroke()


def ellipse(ctx, cx, cy, rx, ry, angle=0.0):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    ctx.scale(rx, ry)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def limb(ctx, x0, y0, x1, y1, width, color, edge=OUTLINE):
    """A leg or an arm: a thick round-ended stroke with an outline."""
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.move_to(x0, y0)
    ctx.line_to(x1, y1)
    ctx.set_source_rgb(*edge)
    ctx.set_line_width(width + 1.6)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*color)
    ctx.set_line_width(width)
    ctx.stroke()


def sparkle(ctx, cx, cy, r, alpha=1.0, color=(1.0, 1.0, 0.85)):
    """A four-pointed glint."""
    if r <= 0.2 or alpha <= 0:
        return
    common.star(ctx, cx, cy, r, r * 0.25, points=4)
    ctx.set_source_rgba(color[0], color[1], color[2], alpha)
    ctx.fill()


def on_plan(ctx, sprite, plan_w, plan_h, mirror=False):
    """Scales the context so that a figure drawn on a plan_w x plan_h plan fills the sprite."""
    w, h = float(sprite.width), float(sprite.height)
    if mirror:
        ctx.translate(w, 0)
        ctx.scale(-1, 1)
    ctx.scale(w / plan_w, h / plan_h)


def frost_over(ctx, picture, amount, from_y=None, height=None):
    """Paints a figure drawn into a group, tinted icy by the amount (0 none, 1 frozen through);
    with from_y, only its part below that line is tinted."""
    ctx.set_source(picture)
    ctx.paint()
    if amount <= 0:
        return
    ctx.save()
    if from_y is not None:
        ctx.rectangle(-1000, from_y, 3000, height + 1000)
        ctx.clip()
    ctx.push_group()
    ctx.set_source(picture)
    ctx.paint()
    ctx.set_operator(cairo.OPERATOR_ATOP)
    ctx.set_source_rgba(ICE[0], ICE[1], ICE[2], 0.55 * amount)
    ctx.paint()
    ctx.pop_group_to_source()
    ctx.paint()
    ctx.restore()


# ---- the pointing hands -------------------------------------------------------------------

# Each pointer skin the ids name: its hand, the cuff and the sleeve, and the seasonal palette its
# caption plate takes.
POINTER_SKINS = {
    "hand": {"skin": (1.00, 0.84, 0.70), "cuff": (0.96, 0.94, 0.88),
             "sleeve": (0.66, 0.45, 0.24), "palette": None},
    "harvest": {"skin": (1.00, 0.84, 0.70), "cuff": (0.95, 0.85, 0.50),
                "sleeve": (0.85, 0.52, 0.18), "palette": "harvest", "plaid": True},
    "bone": {"skin": (0.96, 0.94, 0.86), "cuff": None, "sleeve": (0.40, 0.20, 0.50),
             "palette": "halloween", "bone": True, "edge": (0.35, 0.32, 0.30)},
    "circus": {"skin": (0.99, 0.99, 0.97), "cuff": (0.99, 0.99, 0.97),
               "sleeve": (0.90, 0.20, 0.22), "palette": "circus", "glove": True},
    "santa": {"skin": (0.80, 0.16, 0.16), "cuff": (1.0, 1.0, 1.0), "sleeve": (0.72, 0.10, 0.12),
              "palette": "christmas", "fur": True},
    "spring": {"skin": (1.00, 0.84, 0.70), "cuff": (0.96, 0.94, 0.88),
               "sleeve": (0.42, 0.72, 0.32), "palette": "spring", "flower": True},
    "summer": {"skin": (0.94, 0.73, 0.54), "cuff": None, "sleeve": (0.18, 0.66, 0.78),
               "palette": "summer", "beads": True},
}
CAPTIONS = {"progress": "Progress!", "new_goal": "New goal!"}
# The hand's plan: pointing left, its tip NUDGE from the left edge at rest.
HAND_W, HAND_H = 128.0, 70.0
NUDGE = 10.0


def pointer_of(sprite):
    """(direction, skin, caption) of a pointer id such as left_pointer_hand_progress_harvest_ani."""
    parts = sprite.parts
    skin = "harvest" if "harvest" in parts else next(
        (p for p in parts[2:] if p in POINTER_SKINS), "hand")
    caption = "new_goal" if "new" in parts and "goal" in parts else (
        "progress" if "progress" in parts else None)
    return parts[0], skin, caption


def draw_pointer(ctx, sprite, frame):
    direction, skin, caption = pointer_of(sprite)
    w, h = float(sprite.width), float(sprite.height)
    along, across = (w, h) if direction in ("left", "right") else (h, w)
    k = across / HAND_H
    hand_len = min(along, HAND_W * k)
    push = -NUDGE * (1 - math.cos(2 * math.pi * cycle(frame, sprite.frames))) / 2
    ctx.save()
    if direction == "right":
        ctx.translate(w, 0)
        ctx.scale(-1, 1)
    elif direction == "down":
        ctx.translate(0, h)
        ctx.rotate(-math.pi / 2)
    elif direction == "up":
        ctx.translate(w, 0)
        ctx.rotate(math.pi / 2)
    ctx.save()
    ctx.scale(hand_len / HAND_W, k)
    ctx.translate(push, 0)
    draw_hand(ctx, POINTER_SKINS[skin])
    ctx.restore()
    # a caption, where there is the room of two hands beside the hand, lies over the sleeve
    if caption and along - hand_len >= 2 * hand_len:
        caption_plate(ctx, CAPTIONS[caption], POINTER_SKINS[skin]["palette"],
                      hand_len + 2 * k, 6 * k, along - hand_len - 6 * k, across - 12 * k)
    ctx.restore()


def caption_plate(ctx, words, skin, x, y, w, h):
    p = common.palette(skin)
    interface.plate(ctx, x, y, w, h, p["panel"], p["panel_dark"], p["frame"])
    size = h * 0.48
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(size)
    common.unhinted(ctx)
    room = w * 0.84
    width = ctx.text_extents(words).width
    if width > room:
        size *= room / width
        ctx.set_font_size(size)
    # drawn as a path: the same pixels whatever glyphs the process drew before
    ext = ctx.text_extents(words)
    ctx.move_to(x + w / 2 - ext.width / 2 - ext.x_bearing,
                y + h / 2 - ext.height / 2 - ext.y_bearing)
    ctx.text_path(words)
    ctx.set_source_rgb(*p["ink"])
    ctx.fill()


def draw_hand(ctx, look):
    """The hand on its plan, pointing left: the sleeve, the cuff, the fist with its curled fingers,
    the pointing finger and the thumb."""
    skin, edge = look["skin"], look.get("edge", OUTLINE)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    # the sleeve
    if look.get("bone"):
        ctx.move_to(124, 8)
        ctx.line_to(100, 10)
        for i, y in enumerate((18, 26, 34, 42, 50, 58)):
            ctx.line_to(96 if i % 2 == 0 else 103, y)
        ctx.line_to(100, 62)
        ctx.line_to(124, 62)
        ctx.close_path()
    else:
        common.rounded_rect(ctx, 100, 9, 24, 52, 6)
    shape(ctx, look["sleeve"], edge, 2.0)
    if look.get("glove"):  # the circus sleeve's stripes
        ctx.save()
        common.rounded_rect(ctx, 100, 9, 24, 52, 6)
        ctx.clip()
        for x in (105, 115):
            ctx.rectangle(x, 0, 5, 70)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
        ctx.restore()
    if look.get("plaid"):
        ctx.save()
        common.rounded_rect(ctx, 100, 9, 24, 52, 6)
        ctx.clip()
        ctx.set_source_rgba(0.45, 0.22, 0.05, 0.55)
        ctx.set_line_width(3)
        for x in (108, 117):
            ctx.move_to(x, 0)
            ctx.line_to(x, 70)
        for y in (22, 36, 50):
            ctx.move_to(96, y)
            ctx.line_to(130, y)
        ctx.stroke()
        ctx.restore()
    # the cuff
    if look.get("fur"):
        for y in range(14, 60, 8):
            ctx.arc(97 + (y % 16) * 0.2, y, 6.5, 0, 2 * math.pi)
            shape(ctx, look["cuff"], (0.75, 0.75, 0.78), 1.2)
    elif look.get("beads"):
        for i, y in enumerate(range(20, 58, 7)):
            ctx.arc(96, y, 3.6, 0, 2 * math.pi)
            shape(ctx, ((0.95, 0.35, 0.30), (1.0, 0.85, 0.25), (0.25, 0.70, 0.85))[i % 3], edge,
                  1.0)
    elif look["cuff"] is not None:
        common.rounded_rect(ctx, 88, 14 if look.get("glove") else 16, 16,
                            42 if look.get("glove") else 38, 4)
        shape(ctx, look["cuff"], edge, 2.0)
        if look.get("glove"):
            ctx.set_line_width(1.0)
            ctx.move_to(96, 17)
            ctx.line_to(96, 53)
            ctx.stroke()
    # the curled fingers below the pointing one, then the fist
    for y in (37, 44.5, 52):
        common.rounded_rect(ctx, 44, y, 26, 8.5, 4.2)
        shape(ctx, skin, edge, 1.8)
    common.rounded_rect(ctx, 52, 20, 40, 40, 12)
    shape(ctx, skin, edge, 2.0)
    for y in (37, 44.5, 52):  # the curled fingers' tips in front of the fist
        common.rounded_rect(ctx, 44, y, 14, 8.5, 4.2)
        shape(ctx, skin, edge, 1.8)
    if look.get("glove"):  # the glove's stitching
        ctx.set_source_rgba(*edge, 0.6)
        ctx.set_line_width(1.2)
        for y in (32, 40, 48):
            ctx.move_to(68, y)
            ctx.line_to(86, y)
        ctx.stroke()
    # the pointing finger
    common.rounded_rect(ctx, 14, 22, 54, 14, 7)
    shape(ctx, skin, edge, 2.0)
    if look.get("bone"):  # the finger's joints and the knuckles
        ctx.set_source_rgb(*edge)
        ctx.set_line_width(1.4)
        for x in (30, 46):
            ctx.move_to(x, 24)
            ctx.line_to(x, 34)
        ctx.stroke()
        for x, y in ((78, 30), (78, 42), (78, 52)):
            ctx.arc(x, y, 1.8, 0, 2 * math.pi)
            ctx.fill()
    elif not look.get("glove") and not look.get("fur"):
        common.rounded_rect(ctx, 16.5, 24.5, 8, 8, 2.5)  # the nail
        shape(ctx, common.lighter(skin, 0.5), common.darker(skin, 0.25), 1.0)
    # the thumb, lying over the finger's root
    common.rounded_rect(ctx, 58, 15, 30, 12, 6)
    shape(ctx, skin, edge, 2.0)
    # a soft light along the top
    ctx.move_to(22, 25.5)
    ctx.line_to(50, 25.5)
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.set_line_width(2.0)
    ctx.stroke()
    if look.get("flower"):
        flower(ctx, 102, 14, 7)


def flower(ctx, cx, cy, r):
    """A daisy."""
    for i in range(8):
        a = i * math.pi / 4
        ellipse(ctx, cx + math.cos(a) * r * 0.6, cy + math.sin(a) * r * 0.6, r * 0.45, r * 0.22, a)
        shape(ctx, (1.0, 0.95, 0.97), (0.75, 0.55, 0.65), 0.8)
    ctx.arc(cx, cy, r * 0.32, 0, 2 * math.pi)
    shape(ctx, (1.0, 0.82, 0.20), (0.70, 0.45, 0.05), 0.8)


# ---- the town map's figures ---------------------------------------------------------------

def draw_balloon(ctx, sprite, frame):
    """A red balloon on its string, bobbing; the "for" one swells and pops."""
    on_plan(ctx, sprite, 60, 90)
    t = cycle(frame, sprite.frames)
    red = common.palette(None)["red"]
    if "for" not in sprite.parts:
        balloon(ctx, 30 + 2 * math.sin(2 * math.pi * t), 30 + 3 * math.sin(2 * math.pi * t), 1.0,
                red, 5 * math.sin(2 * math.pi * t + 1))
        return
    u = progress(frame, sprite.frames)
    swell_end, burst_end = 0.3, 0.75
    if u < swell_end:
        balloon(ctx, 30, 30, 1.0 + 0.15 * u / swell_end, red, 0)
        return
    # the pop: a flash, the shreds flying out and falling, the string dropping
    k = (u - swell_end) / (burst_end - swell_end)
    if k <= 1:
        alpha = 1 - k
        common.star(ctx, 30, 30, 26 * (0.6 + k), 10 * (0.6 + k), points=8)
        ctx.set_source_rgba(1.0, 0.95, 0.6, alpha * 0.9)
        ctx.fill()
        for i in range(7):
            a = i * 2 * math.pi / 7 + 0.4
            d = 8 + 26 * k
            x, y = 30 + math.cos(a) * d, 30 + math.sin(a) * d + 12 * k * k
            ctx.save()
            ctx.translate(x, y)
            ctx.rotate(a + 3 * k)
            ctx.move_to(-4, -2)
            ctx.line_to(4, -3)
            ctx.line_to(2, 3)
            ctx.close_path()
            ctx.restore()
            shape(ctx, red, common.darker(red, 0.4), 0.8, alpha)
        string(ctx, 30, 56 + 30 * k, 0, 1 - k)


def balloon(ctx, cx, cy, size, color, sway):
    string(ctx, cx, cy + 26 * size, sway, 1.0)
    ellipse(ctx, cx, cy, 20 * size, 24 * size)
    shape(ctx, color, common.darker(color, 0.45), 1.4)
    ctx.move_to(cx - 3, cy + 26 * size)
    ctx.line_to(cx + 3, cy + 26 * size)
    ctx.line_to(cx, cy + 23 * size)
    ctx.close_path()
    shape(ctx, common.darker(color, 0.15), common.darker(color, 0.45), 1.0)
    ellipse(ctx, cx - 7 * size, cy - 9 * size, 4.5 * size, 7 * size, 0.5)
    ctx.set_source_rgba(1, 1, 1, 0.45)
    ctx.fill()


def string(ctx, x, y, sway, alpha):
    ctx.move_to(x, y)
    ctx.curve_to(x + sway, y + 12, x - sway, y + 22, x + sway * 0.5, 88)
    ctx.set_source_rgba(0.35, 0.30, 0.25, alpha)
    ctx.set_line_width(1.2)
    ctx.stroke()


CAT = (0.09, 0.08, 0.10)
CAT_EYES = (0.95, 0.85, 0.25)


def draw_cat(ctx, sprite, frame):
    """A black cat looking left (or right): walking on its own; "for" sits down ("rev" stands up
    again) on the left-looking one, and the right-looking one sits a moment and walks on."""
    parts = sprite.parts
    on_plan(ctx, sprite, 64, 48, mirror="right" in parts)
    t = cycle(frame, sprite.frames)
    u = progress(frame, sprite.frames)
    if "for" in parts:
        sit = u if "left" in parts else math.sin(math.pi * u)
    elif "rev" in parts:
        sit = 1 - u
    else:
        sit = 0.0
    cat(ctx, t, sit)


def lerp(a, b, t):
    return a + (b - a) * t


def cat(ctx, t, sit):
    """The cat on a 64 x 48 plan looking left, at the walk's place t, sitting by `sit` (0 walking,
    1 seated upright with its tail round its feet)."""
    ground = 45.0
    stride = 1 - sit  # a sitting cat's legs stand still
    bob = -1.2 * abs(math.sin(2 * math.pi * t)) * stride
    wave = math.sin(2 * math.pi * t)
    # the tail: up and waving as it walks, along the ground once seated
    ctx.move_to(48, lerp(27, 40, sit) + bob)
    ctx.curve_to(lerp(58, 56, sit), lerp(24, 46, sit), lerp(60 + 3 * wave, 62, sit),
                 lerp(12, 45, sit), lerp(54 + 4 * wave, 61, sit), lerp(6, 37 + wave, sit))
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_source_rgb(*CAT)
    ctx.set_line_width(4.0)
    ctx.stroke()
    # the legs (hip, walking foot, seated hip and foot): the far pair, the body, the near pair
    legs = []
    for hip_x, phase, seat_hip, seat_foot in ((21, 0.0, (27, 32), 25), (44, 0.5, (42, 38), 42),
                                              (25, 0.5, (24, 32), 22), (40, 0.0, (44, 39), 46)):
        swing = math.sin(2 * math.pi * (t + phase)) * stride
        lift = max(0.0, math.cos(2 * math.pi * (t + phase))) * 2.5 * stride
        legs.append((lerp(hip_x, seat_hip[0], sit), lerp(30 + bob, seat_hip[1], sit),
                     lerp(hip_x - 5 * swing, seat_foot, sit), ground - lift))
    for hip_x, hip_y, foot_x, foot_y in legs[:2]:
        limb(ctx, hip_x, hip_y, foot_x, foot_y, 3.6, common.lighter(CAT, 0.06), CAT)
    ellipse(ctx, lerp(34, 34, sit), lerp(29 + bob, 30, sit), lerp(16, 12, sit),
            lerp(8, 9, sit), 0.9 * sit)
    shape(ctx, CAT, None)
    if sit > 0:  # the haunch
        ellipse(ctx, 42, lerp(32, 38, sit), 9 * sit, 7 * sit)
        shape(ctx, CAT, None)
    for hip_x, hip_y, foot_x, foot_y in legs[2:]:
        limb(ctx, hip_x, hip_y + 1, foot_x, foot_y, 3.6, CAT, CAT)
    # the head with its ears and eyes
    hx, hy = lerp(16, 24, sit), lerp(22 + bob, 15, sit)
    for ex in (-4.5, 2.5):
        ctx.move_to(hx + ex - 2.5, hy - 4)
        ctx.line_to(hx + ex, hy - 11)
        ctx.line_to(hx + ex + 3, hy - 4)
        ctx.close_path()
        shape(ctx, CAT, None)
    ctx.arc(hx, hy, 7.5, 0, 2 * math.pi)
    shape(ctx, CAT, None)
    ctx.set_source_rgb(*CAT_EYES)
    for ex in (-4.2, 0.6):
        ellipse(ctx, hx + ex, hy - 1, 1.7, 2.1)
        ctx.fill()
    ctx.set_source_rgb(0, 0, 0)
    for ex in (-4.2, 0.6):
        ellipse(ctx, hx + ex - 0.3, hy - 1, 0.5, 1.6)
        ctx.fill()


CROW = (0.12, 0.12, 0.15)
RAVEN = (0.08, 0.07, 0.11)


def draw_crow(ctx, sprite, frame):
    """The map's crow looking left: blinking and bobbing; "for" opens its beak and spreads its
    wings to caw, "rev" folds them again."""
    parts = sprite.parts
    on_plan(ctx, sprite, 40, 40)
    t = cycle(frame, sprite.frames)
    u = progress(frame, sprite.frames)
    if "for" in parts:
        open_ = u
    elif "rev" in parts:
        open_ = 1 - u
    else:
        open_ = 0.0
    idle = "for" not in parts and "rev" not in parts
    bird(ctx, 20, 38, 1.35, CROW, open_, open_,
         blink=idle and frame == sprite.frames // 2,
         nod=1.2 * math.sin(2 * math.pi * t) if idle else 0.0)


def draw_raven(ctx, sprite, frame):
    """The cemetery's raven on a dead branch: looking about; "for" caws with a beat of its wings."""
    on_plan(ctx, sprite, 56, 48)
    t = cycle(frame, sprite.frames)
    # the branch
    ctx.move_to(2, 44)
    ctx.curve_to(16, 40, 34, 43, 54, 39)
    ctx.set_source_rgb(0.30, 0.22, 0.16)
    ctx.set_line_width(3.5)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()
    ctx.move_to(44, 40.5)
    ctx.line_to(52, 32)
    ctx.set_line_width(2.0)
    ctx.stroke()
    if "for" in sprite.parts:
        beat = math.sin(math.pi * progress(frame, sprite.frames))
        bird(ctx, 27, 41, 1.5, RAVEN, beat, abs(math.sin(2 * math.pi * t)) * beat + beat * 0.3)
    else:
        bird(ctx, 27, 41, 1.5, RAVEN, 0.0, 0.0, blink=frame == 5,
             nod=1.5 * math.sin(2 * math.pi * t))


def bird(ctx, cx, feet_y, size, color, beak, wing, blink=False, nod=0.0):
    """A black bird looking left standing at (cx, feet_y): beak and wing from 0 (shut) to 1
    (wide open, wings raised)."""
    ctx.save()
    ctx.translate(cx, feet_y)
    ctx.scale(size, size)
    sheen = common.mix(color, (0.35, 0.30, 0.55), 0.35)
    # legs
    ctx.set_source_rgb(0.25, 0.22, 0.18)
    ctx.set_line_width(1.3)
    for x in (-2.0, 2.0):
        ctx.move_to(x, -7)
        ctx.line_to(x - 1, 0)
        ctx.line_to(x - 3, 0.5)
    ctx.stroke()
    # the tail, then the body
    ctx.move_to(6, -12)
    ctx.line_to(15, -4)
    ctx.line_to(12, -2)
    ctx.line_to(3, -8)
    ctx.close_path()
    shape(ctx, color, None)
    ellipse(ctx, 1, -13, 9, 7, 0.25)
    shape(ctx, color, None)
    # the far wing, raised with the near one
    if wing > 0:
        wing_shape(ctx, -0.3 - 1.3 * wing, sheen)
    # the head and the beak
    hx, hy = -6, -21 + nod
    upper, lower = -0.05 - 0.35 * beak, 0.10 + 0.45 * beak
    for a, thick in ((upper, -1.6), (lower, 1.3)):
        ctx.save()
        ctx.translate(hx - 3.5, hy + 0.5)
        ctx.rotate(-a)
        ctx.move_to(0, 0)
        ctx.line_to(-7.5, 0)
        ctx.line_to(0, thick)
        ctx.close_path()
        ctx.restore()
        shape(ctx, (0.28, 0.26, 0.24), None)
    ctx.arc(hx, hy, 5, 0, 2 * math.pi)
    shape(ctx, color, None)
    if blink:
        ctx.move_to(hx - 3.2, hy - 1)
        ctx.line_to(hx - 0.6, hy - 1)
        ctx.set_source_rgb(0.5, 0.5, 0.55)
        ctx.set_line_width(0.9)
        ctx.stroke()
    else:
        ctx.arc(hx - 1.8, hy - 1, 1.1, 0, 2 * math.pi)
        ctx.set_source_rgb(0.95, 0.95, 0.90)
        ctx.fill()
        ctx.arc(hx - 2.0, hy - 1, 0.5, 0, 2 * math.pi)
        ctx.set_source_rgb(0, 0, 0)
        ctx.fill()
    if beak > 0.6:  # the caw
        ctx.set_source_rgba(0.2, 0.2, 0.2, (beak - 0.6) * 2)
        ctx.set_line_width(0.9)
        for r in (4.0, 7.0):
            ctx.new_sub_path()
            ctx.arc(hx - 10, hy + 1, r, math.pi * 0.8, math.pi * 1.2)
        ctx.stroke()
    # the near wing: folded on the body, lifted and spread with `wing`
    wing_shape(ctx, -0.15 - 1.6 * wing, sheen)
    ctx.restore()


def wing_shape(ctx, angle, color):
    ctx.save()
    ctx.translate(-2, -15)
    ctx.rotate(angle * 0.5)
    ctx.move_to(0, 0)
    ctx.curve_to(6, -3, 13, -1, 16, 4)
    ctx.line_to(12, 3.5)
    ctx.line_to(13, 6)
    ctx.curve_to(8, 6, 3, 5, 0, 3)
    ctx.close_path()
    ctx.restore()
    shape(ctx, color, common.darker(color, 0.5), 0.6)


DOG = (0.66, 0.44, 0.24)
DOG_DARK = (0.40, 0.24, 0.12)


def draw_dog(ctx, sprite, frame):
    """A brown dog looking right: breathing with a lazy tail; "wag" wags it and barks."""
    on_plan(ctx, sprite, 72, 56, mirror=True)
    t = cycle(frame, sprite.frames)
    if "wag" in sprite.parts:
        dog(ctx, 0.6 * math.sin(4 * math.pi * t), 0.5 + 0.5 * math.sin(4 * math.pi * t + 1.2),
            0.6 * abs(math.sin(2 * math.pi * t)))
    else:
        dog(ctx, 0.18 * math.sin(2 * math.pi * t), 0.0, 0.0, breath=math.sin(2 * math.pi * t))


def dog(ctx, tail, bark, head_up, breath=0.0):
    """The dog on a 72 x 56 plan looking left; tail from -1 (down) to 1 (up), bark 0 to 1."""
    ground = 53.0
    # the tail
    ctx.save()
    ctx.translate(54, 28)
    ctx.rotate(-0.6 - tail)
    ctx.move_to(0, 0)
    ctx.curve_to(6, -2, 11, -6, 14, -12)
    ctx.set_source_rgb(*DOG_DARK)
    ctx.set_line_width(5.2)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*DOG)
    ctx.set_line_width(3.6)
    ctx.stroke()
    ctx.restore()
    # far legs, body, near legs
    for x in (22, 50):
        limb(ctx, x + 2, 34, x + 3, ground, 5.0, common.darker(DOG, 0.12), DOG_DARK)
    ellipse(ctx, 38, 31, 19, 10 + 0.4 * breath)
    shape(ctx, DOG, DOG_DARK, 1.2)
    ellipse(ctx, 40, 33, 9, 4)  # a patch
    shape(ctx, common.lighter(DOG, 0.35), None)
    for x in (18, 46):
        limb(ctx, x + 2, 35, x, ground, 5.0, DOG, DOG_DARK)
    # the head: raised as it barks
    ctx.save()
    ctx.translate(18, 22)
    ctx.rotate(0.25 * head_up)
    ellipse(ctx, -9, 5, 7, 4.5)  # the muzzle
    shape(ctx, common.lighter(DOG, 0.3), DOG_DARK, 1.0)
    if bark > 0.05:  # the open jaw
        ctx.save()
        ctx.translate(-4, 7)
        ctx.rotate(-0.5 * bark)
        ellipse(ctx, -5, 2, 6, 2.2)
        ctx.restore()
        shape(ctx, common.lighter(DOG, 0.3), DOG_DARK, 1.0)
        ellipse(ctx, -10, 8 + 2 * bark, 2.5, 1.5 * bark)
        shape(ctx, (0.85, 0.30, 0.35), None)
    ctx.arc(0, 0, 8.5, 0, 2 * math.pi)
    shape(ctx, DOG, DOG_DARK, 1.2)
    ctx.arc(-15.5, 3.5, 1.8, 0, 2 * math.pi)  # the nose
    shape(ctx, (0.1, 0.08, 0.06), None)
    ctx.arc(-3.5, -2, 1.4, 0, 2 * math.pi)
    shape(ctx, (0.1, 0.08, 0.06), None)
    ctx.move_to(2, -6)  # the ear
    ctx.curve_to(8, -6, 8, 4, 5, 8)
    ctx.curve_to(2, 6, 0, 0, 2, -6)
    shape(ctx, DOG_DARK, None)
    ctx.restore()
    if bark > 0.5:
        ctx.set_source_rgba(0.2, 0.15, 0.1, (bark - 0.5) * 2)
        ctx.set_line_width(1.0)
        for r in (4, 8):
            ctx.new_sub_path()
            ctx.arc(2, 28, r, math.pi * 0.85, math.pi * 1.2)
        ctx.stroke()


UNIFORM = (0.16, 0.24, 0.48)
UNIFORM_DARK = (0.08, 0.12, 0.28)
FACE = (0.98, 0.82, 0.66)


def draw_policeman(ctx, sprite, frame):
    """A policeman walking left; the "frz" ones freeze him: the frost climbs up him, he stands
    frozen (shivering, glittering, cracking) and the last one thaws him back."""
    on_plan(ctx, sprite, 48, 96)
    t = cycle(frame, sprite.frames)
    u = progress(frame, sprite.frames)
    stage = next((p for p in sprite.parts if p.startswith("frz")), None)
    if stage is None:
        policeman(ctx, t)
        return
    step = int(stage[3:]) if stage[3:] else 0
    shiver = (1.0 if frame % 2 else -1.0) if step in (1, 3) else 0.0
    ctx.save()
    ctx.translate(0.8 * shiver, 0)
    ctx.push_group()
    policeman(ctx, 0.0)
    picture = ctx.pop_group()
    if step == 0:
        frost_over(ctx, picture, 1.0, from_y=96 - 96 * u, height=96)
    elif step == 5:
        frost_over(ctx, picture, 1 - u)
    else:
        frost_over(ctx, picture, 1.0)
    ctx.restore()
    if step == 2 or step == 3:
        for i, (x, y) in enumerate(((14, 16), (32, 40), (18, 66), (30, 84), (24, 8))):
            phase = (t + i / 5.0) % 1.0
            sparkle(ctx, x, y, 4.5 * math.sin(math.pi * phase), 0.95)
    if step == 4:  # cracks spreading over the ice
        ctx.set_source_rgba(1, 1, 1, 0.9)
        ctx.set_line_width(0.9)
        reach = 0.3 + 0.7 * u
        for x0, y0, dx, dy in ((20, 30, 8, 14), (26, 56, -7, 12), (16, 74, 9, 10)):
            ctx.move_to(x0, y0)
            ctx.line_to(x0 + dx * 0.5 * reach, y0 + dy * 0.4 * reach)
            ctx.line_to(x0 + dx * reach, y0 + dy * reach)
        ctx.stroke()
    if step == 5:  # drops falling off as he thaws
        for i, x in enumerate((12, 24, 34)):
            y = 40 + i * 14 + 40 * u
            ctx.arc(x, y, 1.6, 0, 2 * math.pi)
            ctx.set_source_rgba(0.55, 0.80, 1.0, 1 - u)
            ctx.fill()


def policeman(ctx, t):
    """The policeman on a 48 x 96 plan looking left, at the walk's place t (0 stands still when
    his legs are not swinging)."""
    swing = math.sin(2 * math.pi * t)
    bob = -1.5 * abs(math.sin(2 * math.pi * t))
    hip, ground = (24, 58 + bob), 93.0
    # far leg and arm
    limb(ctx, hip[0] + 1, hip[1], hip[0] + 1 + 9 * swing, ground - 1, 6.0, UNIFORM_DARK,
         UNIFORM_DARK)
    limb(ctx, 26, 34 + bob, 26 - 8 * swing, 56 + bob, 5.0, UNIFORM_DARK, UNIFORM_DARK)
    # the body, the belt, the buttons, the badge
    common.rounded_rect(ctx, 14, 30 + bob, 22, 32, 5)
    shape(ctx, UNIFORM, UNIFORM_DARK, 1.2)
    ctx.rectangle(14, 52 + bob, 22, 3)
    shape(ctx, (0.12, 0.10, 0.08), None)
    for y in (36, 42, 48):
        ctx.arc(18, y + bob, 1.0, 0, 2 * math.pi)
        shape(ctx, GOLD, None)
    common.star(ctx, 28, 38 + bob, 3.2, 1.4)
    shape(ctx, GOLD, GOLD_DARK, 0.6)
    # near leg with its shoe, near arm with its hand
    foot_x = hip[0] - 9 * swing
    limb(ctx, hip[0] - 1, hip[1], foot_x, ground - 1, 6.0, UNIFORM, UNIFORM_DARK)
    ellipse(ctx, foot_x - 2.5, ground, 4.5, 2.2)
    shape(ctx, (0.08, 0.07, 0.06), None)
    ellipse(ctx, hip[0] + 1 + 9 * swing - 2.5, ground, 4.5, 2.2)
    shape(ctx, (0.08, 0.07, 0.06), None)
    hand = (22 + 8 * swing, 56 + bob)
    limb(ctx, 22, 34 + bob, hand[0], hand[1], 5.0, UNIFORM, UNIFORM_DARK)
    ctx.arc(hand[0], hand[1] + 1.5, 2.6, 0, 2 * math.pi)
    shape(ctx, FACE, OUTLINE, 0.8)
    # the head under his helmet
    ctx.arc(22, 23 + bob, 7, 0, 2 * math.pi)
    shape(ctx, FACE, OUTLINE, 1.0)
    ctx.arc(17.5, 22 + bob, 1.0, 0, 2 * math.pi)
    shape(ctx, (0.1, 0.08, 0.06), None)
    ctx.move_to(15.5, 27 + bob)  # the moustache
    ctx.line_to(20, 26.5 + bob)
    ctx.set_source_rgb(0.30, 0.20, 0.12)
    ctx.set_line_width(1.6)
    ctx.stroke()
    ctx.move_to(13, 19 + bob)
    ctx.curve_to(13, 4 + bob, 31, 4 + bob, 31, 19 + bob)
    ctx.close_path()
    shape(ctx, UNIFORM_DARK, (0.04, 0.05, 0.12), 1.0)
    ctx.rectangle(11, 17.5 + bob, 22, 2.5)
    shape(ctx, UNIFORM_DARK, (0.04, 0.05, 0.12), 0.8)
    common.star(ctx, 22, 13 + bob, 2.6, 1.1, points=6)
    shape(ctx, GOLD, None)


# ---- the scenes' props --------------------------------------------------------------------

def draw_torch(ctx, sprite, frame):
    """A wall torch in its iron bracket, its flame flickering."""
    on_plan(ctx, sprite, 40, 90)
    t = cycle(frame, sprite.frames)
    flicker = math.sin(4 * math.pi * t) * 0.6 + math.sin(6 * math.pi * t + 1.3) * 0.4
    glow = cairo.RadialGradient(20, 30, 2, 20, 30, 20)
    glow.add_color_stop_rgba(0, 1.0, 0.75, 0.3, 0.45 + 0.1 * flicker)
    glow.add_color_stop_rgba(1, 1.0, 0.55, 0.1, 0.0)
    ctx.set_source(glow)
    ctx.paint()
    # the handle and the bracket
    ctx.move_to(17, 48)
    ctx.line_to(23, 48)
    ctx.line_to(21.5, 88)
    ctx.line_to(18.5, 88)
    ctx.close_path()
    shape(ctx, (0.50, 0.32, 0.16), OUTLINE, 1.0)
    ctx.rectangle(14, 64, 12, 4)
    shape(ctx, (0.28, 0.28, 0.30), (0.12, 0.12, 0.14), 1.0)
    ctx.move_to(11, 40)
    ctx.line_to(29, 40)
    ctx.line_to(25, 50)
    ctx.line_to(15, 50)
    ctx.close_path()
    shape(ctx, (0.30, 0.30, 0.33), (0.12, 0.12, 0.14), 1.0)
    # the flame: three tongues, each swaying on its own
    sway = 2.5 * math.sin(2 * math.pi * t)
    tall = 30 + 4 * flicker
    for scale, color in ((1.0, (0.95, 0.40, 0.08)), (0.72, (1.0, 0.70, 0.15)),
                         (0.42, (1.0, 0.95, 0.65))):
        top = 41 - tall * scale
        ctx.move_to(20 - 9 * scale, 41)
        ctx.curve_to(20 - 11 * scale, 41 - tall * scale * 0.5, 20 + sway * scale, top + 8,
                     20 + sway * 1.4, top)
        ctx.curve_to(20 + sway * scale, top + 8, 20 + 11 * scale, 41 - tall * scale * 0.5,
                     20 + 9 * scale, 41)
        ctx.close_path()
        ctx.set_source_rgb(*color)
        ctx.fill()
    # sparks rising
    for i in range(2):
        p = (t + i * 0.5) % 1.0
        ctx.arc(20 + 6 * math.sin(2 * math.pi * p + i * 2), 14 - 12 * p, 1.0, 0, 2 * math.pi)
        ctx.set_source_rgba(1.0, 0.85, 0.4, 1 - p)
        ctx.fill()


def draw_flask(ctx, sprite, frame):
    """A round-bottomed flask with a bubbling green brew; the "frz" one frozen over, a glint
    running over its frost."""
    on_plan(ctx, sprite, 50, 80)
    t = cycle(frame, sprite.frames)
    frozen = "frz" in sprite.parts
    brew = (0.65, 0.86, 1.0) if frozen else (0.35, 0.82, 0.30)

    def glass_path():
        ctx.move_to(20, 6)
        ctx.line_to(20, 38)
        ctx.arc_negative(25, 57, 20, math.radians(255), math.radians(285))
        ctx.line_to(30, 6)
        ctx.close_path()

    glass_path()
    ctx.set_source_rgba(0.80, 0.92, 0.98, 0.35)
    ctx.fill()
    ctx.save()
    glass_path()
    ctx.clip()
    ctx.rectangle(0, 48 + (0 if frozen else 0.8 * math.sin(2 * math.pi * t)), 50, 40)
    ctx.set_source(common.vertical_gradient(cairo, 46, 78, common.lighter(brew, 0.2),
                                            common.darker(brew, 0.2)))
    ctx.fill()
    if frozen:  # the ice's facets and frost
        ctx.set_source_rgba(1, 1, 1, 0.6)
        ctx.set_line_width(0.8)
        for x0, y0, x1, y1 in ((12, 56, 22, 66), (22, 66, 34, 58), (28, 72, 36, 64)):
            ctx.move_to(x0, y0)
            ctx.line_to(x1, y1)
        ctx.stroke()
        for i, (x, y) in enumerate(((10, 52), (38, 55), (24, 74), (16, 68), (33, 70))):
            ctx.arc(x, y, 0.9, 0, 2 * math.pi)
        ctx.fill()
    else:
        for i in range(4):
            p = (t + i / 4.0) % 1.0
            x = 14 + i * 7 + 1.5 * math.sin(2 * math.pi * p * 2 + i)
            ctx.arc(x, 72 - 26 * p, 1.2 + 1.5 * p, 0, 2 * math.pi)
            ctx.set_source_rgba(0.9, 1.0, 0.85, 0.85)
            ctx.fill()
    ctx.restore()
    glass_path()
    ctx.set_source_rgb(0.35, 0.45, 0.50)
    ctx.set_line_width(1.4)
    ctx.stroke()
    common.rounded_rect(ctx, 18, 3, 14, 4, 1.5)  # the lip
    shape(ctx, (0.85, 0.93, 0.97), (0.35, 0.45, 0.50), 1.0)
    ctx.move_to(13, 50)  # the light on the glass
    ctx.curve_to(11, 58, 13, 66, 17, 70)
    ctx.set_source_rgba(1, 1, 1, 0.55)
    ctx.set_line_width(2.0)
    ctx.stroke()
    if frozen:
        p = t
        sparkle(ctx, 12 + 26 * p, 48 + 20 * math.sin(math.pi * p), 4.5 * math.sin(math.pi * p))
        frost_rim = ((20, 8), (30, 12), (20, 22), (30, 30))
        for x, y in frost_rim:
            sparkle(ctx, x, y, 2.2, 0.8, (1, 1, 1))
    else:  # vapour from the neck
        for i in range(2):
            p = (t + i * 0.5) % 1.0
            ctx.arc(25 + 4 * math.sin(2 * math.pi * p + i), 2 - 2 * p + 3, 2 + 3 * p, 0,
                    2 * math.pi)
            ctx.set_source_rgba(0.75, 0.95, 0.70, 0.5 * (1 - p))
            ctx.fill()


def draw_clock(ctx, sprite, frame):
    """The station clock: its red second hand stepping a quarter round a frame."""
    on_plan(ctx, sprite, 90, 90)
    frame_color = common.palette(None)["frame"]
    ctx.arc(45, 45, 42, 0, 2 * math.pi)
    shape(ctx, frame_color, OUTLINE, 1.5)
    ctx.arc(45, 45, 36, 0, 2 * math.pi)
    ctx.set_source(common.vertical_gradient(cairo, 9, 81, (1.0, 0.99, 0.95), (0.88, 0.86, 0.80)))
    ctx.fill()
    ctx.set_source_rgb(0.12, 0.10, 0.08)
    for i in range(12):
        a = i * math.pi / 6
        inner = 27 if i % 3 == 0 else 30
        ctx.move_to(45 + math.sin(a) * inner, 45 - math.cos(a) * inner)
        ctx.line_to(45 + math.sin(a) * 33, 45 - math.cos(a) * 33)
        ctx.set_line_width(3.0 if i % 3 == 0 else 1.5)
        ctx.stroke()

    def hand(angle, length, width, color, tail=4):
        ctx.move_to(45 - math.sin(angle) * tail, 45 + math.cos(angle) * tail)
        ctx.line_to(45 + math.sin(angle) * length, 45 - math.cos(angle) * length)
        ctx.set_source_rgb(*color)
        ctx.set_line_width(width)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke()

    hand(math.radians(10 * 30 + 5), 18, 4.0, (0.12, 0.10, 0.08))
    hand(math.radians(10 * 6), 28, 3.0, (0.12, 0.10, 0.08))
    second = 2 * math.pi * cycle(frame, sprite.frames)
    hand(second, 30, 1.4, (0.80, 0.12, 0.10), tail=8)
    ctx.arc(45 + math.sin(second) * 22, 45 - math.cos(second) * 22, 3.2, 0, 2 * math.pi)
    ctx.set_source_rgb(0.80, 0.12, 0.10)
    ctx.fill()
    ctx.arc(45, 45, 2.5, 0, 2 * math.pi)
    ctx.fill()


# ---- spinners and icons -------------------------------------------------------------------

def draw_throbber(ctx, sprite, frame):
    """Twelve dots round a ring, the brightest going round a step a frame; the social network's
    login one in its blue."""
    w, h = float(sprite.width), float(sprite.height)
    color = (0.23, 0.35, 0.60) if "facebook" in sprite.parts else common.palette(None)["frame"]
    r = min(w, h) / 2
    for i in range(12):
        a = i * 2 * math.pi / 12 - math.pi / 2
        age = (frame - i) % 12  # 0: the lead dot, the others trailing behind it
        ctx.arc(w / 2 + math.cos(a) * r * 0.68, h / 2 + math.sin(a) * r * 0.68,
                r * (0.17 - 0.005 * age), 0, 2 * math.pi)
        ctx.set_source_rgba(color[0], color[1], color[2], 1.0 - 0.07 * age)
        ctx.fill()


def token(ctx, cx, cy, r, turn=1.0):
    """The wheel of fortune's token: a gold coin with the wheel on its face, turned edge-on as
    turn goes to 0."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(max(0.08, abs(turn)), 1)
    ctx.arc(0, 0, r, 0, 2 * math.pi)
    shape(ctx, GOLD if turn >= 0 else common.darker(GOLD, 0.1), GOLD_DARK, max(1.0, r * 0.1))
    ctx.arc(0, 0, r * 0.74, 0, 2 * math.pi)
    ctx.set_source_rgb(*common.darker(GOLD, 0.12))
    ctx.set_line_width(max(0.8, r * 0.06))
    ctx.stroke()
    for i in range(8):
        ctx.move_to(0, 0)
        ctx.arc(0, 0, r * 0.62, i * math.pi / 4, (i + 1) * math.pi / 4)
        ctx.close_path()
        ctx.set_source_rgb(*((0.88, 0.25, 0.22) if i % 2 else (1.0, 0.93, 0.60)))
        ctx.fill()
    ctx.arc(0, 0, r * 0.14, 0, 2 * math.pi)
    ctx.set_source_rgb(*GOLD_DARK)
    ctx.fill()
    ctx.restore()


def draw_token(ctx, sprite, frame):
    """The token turning once round; the "shine" one still, a gleam crossing it and a glint."""
    w, h = float(sprite.width), float(sprite.height)
    t = cycle(frame, sprite.frames)
    r = min(w, h) * 0.42
    if "shine" not in sprite.parts:
        token(ctx, w / 2, h / 2, r, math.cos(2 * math.pi * t))
        return
    token(ctx, w / 2, h / 2, r)
    u = progress(frame, sprite.frames)
    ctx.save()
    ctx.arc(w / 2, h / 2, r, 0, 2 * math.pi)
    ctx.clip()
    x = -r + (w + 2 * r) * u
    ctx.move_to(x - r * 0.5, 0)
    ctx.line_to(x, 0)
    ctx.line_to(x - h * 0.5, h)
    ctx.line_to(x - h * 0.5 - r * 0.5, h)
    ctx.close_path()
    ctx.set_source_rgba(1, 1, 1, 0.55)
    ctx.fill()
    ctx.restore()
    sparkle(ctx, w * 0.74, h * 0.24, r * 0.5 * math.sin(math.pi * u))


def draw_key_sparkle(ctx, sprite, frame):
    """A gold door key in a soft glow, glints lighting up in turn about it."""
    w, h = float(sprite.width), float(sprite.height)
    t = cycle(frame, sprite.frames)
    s = min(w, h)
    glow = cairo.RadialGradient(w / 2, h / 2, 1, w / 2, h / 2, s / 2)
    glow.add_color_stop_rgba(0, 1.0, 0.92, 0.55, 0.35 + 0.15 * math.sin(2 * math.pi * t))
    glow.add_color_stop_rgba(1, 1.0, 0.92, 0.55, 0.0)
    ctx.set_source(glow)
    ctx.paint()
    ctx.save()
    ctx.translate(w / 2, h / 2)
    ctx.rotate(-math.pi / 4)
    ctx.scale(s / 48.0, s / 48.0)
    ctx.arc(-11, 0, 7, 0, 2 * math.pi)  # the bow
    ctx.new_sub_path()
    ctx.arc_negative(-11, 0, 3.2, 2 * math.pi, 0)
    shape(ctx, GOLD, GOLD_DARK, 1.2)
    ctx.rectangle(-4.5, -2, 21, 4)  # the shank and the bit
    ctx.rectangle(10, 2, 3, 5)
    ctx.rectangle(14.5, 2, 2.5, 4)
    shape(ctx, GOLD, GOLD_DARK, 1.0)
    ctx.restore()
    for i, (x, y) in enumerate(((0.25, 0.25), (0.78, 0.30), (0.62, 0.80), (0.20, 0.70))):
        p = (t - i / 4.0) % 1.0
        sparkle(ctx, w * x, h * y, s * 0.14 * max(0.0, math.sin(2 * math.pi * p)))


# ---- the ids each drawing serves ----------------------------------------------------------

DRAWINGS = [
    (re.compile(r"^(left|right|up|down)_pointer_\w+_ani$"), draw_pointer),
    (re.compile(r"^sel_animation_balloon(_for)?_ani$"), draw_balloon),
    (re.compile(r"^sel_animation_cat_(left|right)(_for|_rev)?_ani$"), draw_cat),
    (re.compile(r"^sel_animation_crow_left(_for|_rev)?_ani$"), draw_crow),
    (re.compile(r"^sel_animation_dog_right(_wag)?_ani$"), draw_dog),
    (re.compile(r"^sel_animation_policeman_left(_frz\d?)?_ani$"), draw_policeman),
    (re.compile(r"^loc_cemetry_raven(_for)?_ani$"), draw_raven),
    (re.compile(r"^loc_dungeon_torch_ani$"), draw_torch),
    (re.compile(r"^loc_laboratory_flask(_frz)?_ani$"), draw_flask),
    (re.compile(r"^loc_railway_station_clock_ani$"), draw_clock),
    (re.compile(r"^throbber(_facebook_login)?_anim$"), draw_throbber),
    (re.compile(r"^wheel_of_fortune_token_icon(_shine)?_ani$"), draw_token),
    (re.compile(r"^collection_eff_door_key_ani$"), draw_key_sparkle),
]


def drawing_of(sprite):
    for pattern, drawing in DRAWINGS:
        if pattern.match(sprite.id):
            return drawing
    return None


def claims(sprite):
    return sprite.frames > 1 and drawing_of(sprite) is not None


def draw_frame(ctx, sprite, frame):
    drawing_of(sprite)(ctx, sprite, frame)


def draw(ctx, sprite):
    draw_frame(ctx, sprite, 0)
