#!/usr/bin/env python3
"""Writes the seasonal events' dialog layouts: the event-is-coming dialog and the event main
dialog of every event, the items exchange dialog with its cell, and the event item panel of the
map's top bar. Each event's dialogs are one pattern in the event's own art, so they are written
from the tables below, in a fixed order; the output only changes when this script does.
`SPRITES` lists the art the layouts name, with its sizes, for the interface resource list that
tools/make_screen_data.py writes.

Run from the repository root:  python3 tools/make_event_data.py   (--check: only tell whether the
files are up to date)
"""

import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
DESC = "assets/data/scripts/dialogs/desc/"

# The events with dialogs: file stem, map skin number (SelectorSkins), the stem of their art and
# their corner decorations. The winter events of both years share one layout.
EVENTS = [
    ("winter", 10, "christmas", "christmas_garland"),
    ("spring", 2, "spring", "spring_flowers"),
    ("summer", 3, "summer", "summer_shells"),
    ("circus", 7, "circus", "circus_balloons"),
    ("harvest", 8, "harvest", "harvest_leaves"),
    ("halloween", 9, "halloween", "halloween_web"),
    ("festival", 11, "festival", "festival_lanterns"),
]

# The row pictures of the three tasks (collections, quests, the event scene), by task.
TASK_DESCRIPTIONS = ["main_event_totem_task_desc_lbl", "main_event_amulet_task_desc_lbl",
                     "main_event_avatar_task_desc_lbl"]

# Tablet ("1024x768") coordinates; the phone layout ("480x320") is the tablet one scaled about
# the screen's centre.
PHONE_SCALE = 0.55
SPRITES = {
    "medium_green_btn_up_spr": (160, 50), "medium_green_btn_over_spr": (160, 50),
    "medium_green_btn_down_spr": (160, 50),
    "ultramarine_btn_up_spr": (120, 40), "ultramarine_btn_over_spr": (120, 40),
    "ultramarine_btn_down_spr": (120, 40), "ultramarine_btn_dis_spr": (120, 40),
    "common_dlg_ui_title_dark_blue_left_spr": (97, 56),
    "common_dlg_ui_title_dark_blue_center_spr": (40, 56),
    "common_dlg_ui_title_dark_blue_right_spr": (97, 56),
    "event_items_exchange_dlg_back_spr": (440, 360), "event_exchange_arrow_spr": (60, 40),
    "action_item_panel_spr": (120, 60),
}


def close_place(rect, tablet):
    """A round close button's rect: on a phone the phone's one size about the same centre."""
    if tablet:
        return list(rect)
    x, y, w, h = place(rect, False)
    return [x + (w - 32) / 2, y + (h - 32) / 2, 32, 32]


def place(rect, tablet):
    """A rect {x, y, w, h} or point {x, y} for the device."""
    if tablet:
        return list(rect)
    if len(rect) == 2:
        x, y = rect
        return [round((240 + (x - 512) * PHONE_SCALE) * 2) / 2,
                round((160 + (y - 384) * PHONE_SCALE) * 2) / 2]
    x, y, w, h = rect
    return place((x, y), False) + [round(w * PHONE_SCALE * 2) / 2, round(h * PHONE_SCALE * 2) / 2]


def size(wh, tablet):
    return list(wh) if tablet else [round(v * PHONE_SCALE * 2) / 2 for v in wh]


def num(v):
    if isinstance(v, float) and v.is_integer():
        v = int(v)
    return str(v)


def lua(value, indent=0):
    """The data form of a value: dicts keep their order, lists are positional."""
    pad = "  " * indent
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, (int, float)):
        return num(value)
    if isinstance(value, str):
        return '"' + value.replace("\\", "\\\\").replace('"', '\\"') + '"'
    if isinstance(value, list):
        if all(not isinstance(v, (dict, list)) for v in value):
            return "{ " + ", ".join(lua(v) for v in value) + " }"
        inner = ",\n".join(pad + "  " + lua(v, indent + 1) for v in value)
        return "{\n" + inner + ",\n" + pad + "}"
    if isinstance(value, dict):
        simple = all(not isinstance(v, (dict, list)) or
                     (isinstance(v, list) and all(not isinstance(x, (dict, list)) for x in v))
                     for v in value.values())
        items = []
        for k, v in value.items():
            key = k if isinstance(k, str) and k.isidentifier() else "[%s]" % lua(k)
            items.append("%s = %s" % (key, lua(v, indent + 1)))
        if simple and sum(len(i) for i in items) < 80:
            return "{ " + ", ".join(items) + " }"
        return "{\n" + ",\n".join(pad + "  " + i for i in items) + ",\n" + pad + "}"
    raise TypeError(value)


def phone_font(font):
    return font[:-4] + "_iphone_fnt" if font.endswith("_fnt") else font + "_iphone"


def fonts(tablet, font, shadow=None):
    """A font id, or a font with its shadow, for the device."""
    if shadow is None:
        return font if tablet else phone_font(font)
    if tablet:
        return [font, shadow, [1, 1]]
    return [phone_font(font), phone_font(shadow), [1, 1]]


def text(lbl, section="other"):
    return {"text": lbl, "section": section} if section else {"text": lbl}


def green_button(rect, tablet):
    return dict({"rect": place(rect, tablet),
                 "sprites": ["medium_green_btn_up_spr", "medium_green_btn_over_spr",
                             "medium_green_btn_down_spr", "medium_green_btn_up_spr",
                             "medium_green_btn_up_spr"],
                 "fonts": fonts(tablet, "btn_menu_ok_fnt", "btn_menu_ok_shd_fnt")},
                **text("btn_menu_ok", None))


def title_part(rect, tablet):
    # The plate is locked onto the back and centred on it: the rect's x moves it off the centre.
    return {"id": "dialog_title", "type": "title", 1: {
        "settings": {"rect": size(rect, tablet),
                     "width": 97 if tablet else 50,
                     "middle_offset": [1, 1],
                     "middle_frame_size": [40, 56] if tablet else [21, 29],
                     "lock_on": "back_img"},
        "left": {"sprite": "common_dlg_ui_title_dark_blue_left_spr"},
        "middle": {"sprite": "common_dlg_ui_title_dark_blue_center_spr"},
        "right": {"sprite": "common_dlg_ui_title_dark_blue_right_spr"}}}


def back_part(sprite, rect, tablet):
    r = place(rect, tablet)
    return {"id": "back_img", 1: {"sprite": sprite, "pos": r[:2], "size": r[2:]}}


def label(rect, tablet, lbl=None, font=("friends_info_fnt",), **extra):
    entry = {"rect": place(rect, tablet), "fonts": fonts(tablet, *font)}
    if lbl:
        entry.update(text(lbl))
    entry.update(extra)
    return entry


def coming_layout(stem, art, tablet):
    back = (272, 164, 480, 440)
    return {
        "background": [back_part(art + "_coming_dlg_back_spr", back, tablet),
                       title_part((0, 10, 400, 56), tablet)],
        "close_round_btn": {"rect": close_place((712, 166, 55, 55), tablet)},
        "title_lbl": label((332, 178, 360, 50), tablet, stem + "_coming_dlg_title_lbl",
                           ("congratulation_lbl_fnt", "congratulation_shd_fnt")),
        "info_lbl": label((302, 236, 420, 64), tablet, stem + "_coming_dlg_info_lbl"),
        "center_img": {"rect": place((362, 306, 300, 160), tablet),
                       "sprite": art + "_coming_dlg_picture_spr"},
        "download_content_obj": {"offset": place((312, 330), tablet)},
        "message_time_lbl": label((302, 474, 420, 30), tablet),
        "ok_btn": green_button((432, 522, 160, 50), tablet),
    }


def task_row(stem, art, task, top, tablet):
    def at(dx, dy, w, h):
        return place((262 + dx, top + dy, w, h), tablet)

    def point(dx, dy):
        return place((262 + dx, top + dy), tablet)

    effect_scale = 1 if tablet else 0.4
    return {
        "id": "task_cnt_%d" % task,
        "image": {"rect": at(0, 0, 80, 80),
                  "sprites": {"on": "%s_main_task_%d_img_spr" % (art, 4 - task),
                              "off": "%s_main_task_%d_img_bw_spr" % (art, 4 - task)}},
        "info_btn": {"rect": at(0, 0, 80, 80)},
        "shining_effect": {"effect": "button_christmas_event_effect", "loop": True,
                           "pos": point(40, 40), "scale": effect_scale},
        "checkbox": {"rect": at(50, 50, 30, 30), "sprite": art + "_main_event_checkbox_spr"},
        "complete_effect": {"effect": "button_christmas_event_complete_effect",
                            "pos": point(40, 40), "scale": effect_scale},
        "desc_lbl": dict(label((352, top, 370, 40), tablet, TASK_DESCRIPTIONS[task - 1]),
                         alignment="LEFT|TOP", subs="symbol_bow_tie_lbl"),
        "progress_lbl": label((352, top + 46, 262, 30), tablet,
                              "winter_main_event_task_progress_lbl", alignment="LEFT|MIDDLE"),
        "complete_lbl": label((352, top + 46, 262, 30), tablet,
                              "winter_main_event_task_completed_lbl",
                              ("friends_info_green_fnt", "friends_info_green_shd"),
                              alignment="LEFT|MIDDLE"),
        "bell_img": {"enable": task != 3, "rect": at(476, 4, 40, 60),
                     "sprite": art + "_main_event_bells_spr"},
        "image_decor": {"rect": at(-4, 62, 88, 24), "sprite": art + "_main_task_decorate_spr",
                        "mouse_transparent": True},
        "find_btn": dict({"rect": at(356, 46, 120, 40),
                          "sprites": ["ultramarine_btn_up_spr", "ultramarine_btn_over_spr",
                                      "ultramarine_btn_down_spr", "ultramarine_btn_dis_spr",
                                      "ultramarine_btn_up_spr"],
                          "fonts": fonts(tablet, "btn_menu_ok_fnt", "btn_menu_ok_shd_fnt")},
                         **text("find_lbl")),
    }


def main_layout(stem, art, corners, tablet):
    back = (232, 96, 560, 576)
    return {
        "background": [back_part(art + "_main_event_dialog_back_spr", back, tablet),
                       {"id": "close_btn_decor", 1: {
                           "sprite": art + "_close_btn_back_img_spr", "lock_on": "back_img",
                           "lock": 1, "offset": size((500, -6), tablet),
                           "size": size((66, 66), tablet)}},
                       title_part((0, 8, 400, 56), tablet)],
        "title_lbl": label((320, 108, 384, 50), tablet, stem + "_coming_dlg_title_lbl",
                           ("congratulation_lbl_fnt", "congratulation_shd_fnt")),
        "info_lbl": label((272, 166, 480, 50), tablet, stem + "_coming_dlg_info_lbl"),
        "tasks": [task_row(stem, art, task, 226 + (task - 1) * 100, tablet) for task in (1, 2, 3)],
        "bottom_info_lbl": label((272, 514, 480, 46), tablet, stem + "_main_event_bottom_info_lbl"),
        "message_time_lbl": label((272, 562, 480, 30), tablet),
        "close_btn": {"rect": place((736, 98, 55, 55), tablet) if tablet else
                      place((736, 98), tablet) + [32, 32]},
        "left_angle_decor_img": {"rect": place((232, 610, 62, 62), tablet),
                                 "sprite": corners + "_angle_left_spr"},
        "right_angle_decor_img": {"rect": place((730, 610, 62, 62), tablet),
                                  "sprite": corners + "_angle_right_spr"},
        "ok_btn": green_button((432, 604, 160, 50), tablet),
    }


def exchange_layout(tablet):
    return {
        "background": [back_part("event_items_exchange_dlg_back_spr", (292, 204, 440, 360),
                                 tablet),
                       title_part((20, 8, 400, 56), tablet)],
        "close_btn": {"rect": close_place((696, 206, 55, 55), tablet)},
        "title_lbl": label((352, 214, 320, 50), tablet, "event_exchange_dlg_title_lbl",
                           ("congratulation_lbl_fnt", "congratulation_shd_fnt")),
        "info_lbl": label((322, 272, 380, 60), tablet),
        "exchange_lbl": label((322, 450, 380, 30), tablet, "event_exchange_dlg_exchange_lbl"),
        "ok_btn": green_button((432, 496, 160, 50), tablet),
        "items": {
            "removed_item": [exchange_cell((362, 340), tablet)],
            "added_item": [exchange_cell((542, 340), tablet)],
        },
    }


def exchange_cell(pos, tablet):
    return {
        "pos": place(pos, tablet),
        "image": [{"size": size((80, 80), tablet), "offset": [0, 0]}],
        "label": {"size": size((80, 30), tablet), "offset": size((0, 82), tablet),
                  "fonts": fonts(tablet, "money_value_lbl_fnt")},
    }


def cell_layout(tablet):
    cell = exchange_cell((0, 0), tablet)
    cell["pos"] = [0, 0]
    return cell


# The event item panel: frame, counter, item picture by skin and its season decorations.
PANEL_ITEM_SKINS = [0, 2, 7, 3, 8, 9, 11]
PANEL_DECORATIONS = {
    2: ("spring_herb_small_spr", "spring_herb_small_spr"),
    7: ("circus_selector_festoon_spr", "circus_selector_festoon_spr"),
    3: ("summer_algae_low_spr", "summer_algae_low_spr"),
    8: ("harvest_nuts_spr", ""),
    9: ("selector_01_halloween_web_money_spr", None),
    10: ("snow_energy_panel_spr", "snow_energy_panel_spr"),
    11: ("festival_tongue_spr", "festival_tongue_spr"),
}


def panel_layout(tablet):
    # Below the coins and stamps panels, centred under the two, so that it hides neither (and, on
    # a tablet, above a house dialog's frame); the season's decoration along the frame's top edge,
    # clear of the count. On a wider tablet it keeps centred under the two as they spread (the
    # coins move by 0.15 of the extra width, the stamps by 0.3: their middle by 0.225), so that
    # its decoration stays off the stamps' count; on a phone it stands in a house dialog's title
    # row, beside the title, and moves by half the extra width, as the middle does, keeping its
    # gap there on every width.
    if tablet:
        frame, counter, item, deco = (652, 48, 110, 32), (692, 50, 66, 28), (640, 40, 40, 40), \
            (650, 30, 110, 20)
    else:
        frame, counter, item, deco = (298, 30, 75, 28), (327, 34, 44, 20), (294, 26, 35, 35), \
            (296, 20, 70, 15)
    skin = {}
    for number, (tab_sprite, phone_sprite) in PANEL_DECORATIONS.items():
        sprite = tab_sprite if tablet else phone_sprite
        if sprite is None:
            continue
        images = [{"sprite": sprite, "rect": list(deco)}] if sprite else []
        skin[number] = {"free_create": True, "images": images}
    return {
        "frame_img": {"rect": list(frame), "sprite": "action_item_panel_spr"},
        "counter_lbl": {"rect": list(counter),
                        "font": "money_value_lbl_fnt" if tablet else "money_value_iphone_lbl_fnt",
                        "font_small": ("money_value_lbl_small_fnt" if tablet
                                       else "money_value_lbl_fnt")},
        "container": {"coeff": [0.225 if tablet else 0.5, 0], "base_offset": [0, 0]},
        "item_img": {number: list(item) for number in PANEL_ITEM_SKINS},
        "skin": skin,
    }


def unit(name, comment, builder):
    lines = ["-- " + line for line in comment] + ["-- Written by tools/make_event_data.py."]
    body = {"1024x768": builder(True), "480x320": builder(False)}
    return "\n".join(lines) + "\n" + name + " = " + lua(body) + "\n"


def outputs():
    files = {}
    for stem, skin, art, corners in EVENTS:
        name = "selector_%s_coming_dlg_desc" % stem
        files[DESC + name + ".tbl"] = unit(
            name, ["The announcement of the %s event: its picture or the download of its pack, "
                   "its texts and the time left." % stem],
            lambda t, stem=stem, art=art: coming_layout(stem, art, t))
        name = "%s_event_main_dialog_desc" % stem
        files[DESC + name + ".tbl"] = unit(
            name, ["The %s event's main dialog: its three task rows (collections, quests, the "
                   "event scene) and the time left." % stem],
            lambda t, stem=stem, art=art, corners=corners: main_layout(stem, art, corners, t))
    files[DESC + "event_items_exchange_dialog_desc.tbl"] = unit(
        "event_items_exchange_dialog_desc",
        ["The one-time exchange of an event's leftover items: what is taken, what is given."],
        exchange_layout)
    files["assets/data/scripts/selectors/exchange_dlg_item_container_desc.tbl"] = unit(
        "exchange_dlg_item_container_desc",
        ["An item cell of the exchange dialog, used when the dialog passes no cell layout."],
        cell_layout)
    files["assets/data/scripts/desc/event_item_panel_desc.tbl"] = unit(
        "event_item_panel_desc",
        ["The counter of the current event's drop item in the map's top bar and in the house",
         "dialogs; the item picture and the decorations by map skin number (SelectorSkins)."],
        panel_layout)
    return files


def event_sprites():
    """The art the layouts name, with its sizes."""
    sprites = dict(SPRITES)
    for stem, skin, art, corners in EVENTS:
        sprites[art + "_coming_dlg_back_spr"] = (480, 440)
        sprites[art + "_coming_dlg_picture_spr"] = (300, 160)
        sprites[art + "_main_event_dialog_back_spr"] = (560, 576)
        sprites[art + "_close_btn_back_img_spr"] = (66, 66)
        for task in (1, 2, 3):
            sprites["%s_main_task_%d_img_spr" % (art, task)] = (80, 80)
            sprites["%s_main_task_%d_img_bw_spr" % (art, task)] = (80, 80)
        sprites[art + "_main_event_checkbox_spr"] = (30, 30)
        sprites[art + "_main_event_bells_spr"] = (40, 60)
        sprites[art + "_main_task_decorate_spr"] = (88, 24)
        sprites[corners + "_angle_left_spr"] = (62, 62)
        sprites[corners + "_angle_right_spr"] = (62, 62)
    for tab_sprite, phone_sprite in PANEL_DECORATIONS.values():
        for sprite in (tab_sprite, phone_sprite):
            if sprite:
                sprites[sprite] = (140, 30)
    return sprites


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for relative, body in sorted(outputs().items()):
        path = os.path.join(ROOT, relative)
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old == body:
            continue
        stale.append(relative)
        if not check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(body)
    if check and stale:
        sys.exit("out of date: " + ", ".join(stale) + " (run python3 tools/make_event_data.py)")


if __name__ == "__main__":
    main()
