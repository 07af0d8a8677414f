#!/usr/bin/env python3
"""Writes the main support menu's layout, assets/data/scripts/dialogs/desc/support_main_dialog_desc.tbl:
its 43 tool buttons in a grid of four columns, row by row in the order below, on a tablet and a
phone, with the switches, the clock's place and the balance revision around them. `--check` tells
whether the committed file is up to date.
"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join("assets", "data", "scripts", "dialogs", "desc", "support_main_dialog_desc.tbl")

# button id -> caption at build (some are relabelled by the menu as their switches say)
BUTTONS = [
    ("autoplay_btn", "Autoplay"),
    ("popup_btn", "KHV Popup"),
    ("tab_btn", "KHV Tab"),
    ("achievements_game_center_btn", "Game Center"),
    ("note_btn", "Notebook"),
    ("modes", "Map Modes"),
    ("locations_btn", "Locations"),
    ("ho_mode_selection", "HO Modes"),
    ("fps_btn", "Show FPS"),
    ("gain_level", "Gain Level"),
    ("daily_award_btn", "Daily Award"),
    ("check_points_btn", "Check Points"),
    ("offers_btn", "Offers"),
    ("quest_base_dialog_btn", "Quests"),
    ("drop_item_btn", "Drop Items"),
    ("scrape_dlg_btn", "Export"),
    ("achievements_btn", "Achievements"),
    ("collection_btn", "Collections"),
    ("add_artifact_btn", "Artifacts"),
    ("amulet_btn", "Amulets"),
    ("purchase_btn", "Purchases"),
    ("new_game_btn", "New Game"),
    ("load_scr_btn", "Loading Screen"),
    ("test_screen_btn", "Test Friends"),
    ("test_collections_btn", "Test Collections"),
    ("test_dialog_interface_btn", "Test Dialogs"),
    ("selector_btn", "Map Control"),
    ("locations_stats", "Locations Stats"),
    ("zoom_test_btn", "Zoom Test"),
    ("facebook_btn", "Services Test"),
    ("friends_btn", "Friends"),
    ("enable_social_btn", "Social post"),
    ("collection_loc_debug_btn", "Collection Images"),
    ("remove_all_items", "Remove All Items"),
    ("show_quest_complete_btn", "Show Quest Complete Btn"),
    ("credits_screen_btn", "Credits"),
    ("real_time_dis_btn", "RealTimer"),
    ("zoom_settings_btn", "Zoom Settings"),
    ("add_item_btn", "Add Items"),
    ("create_totems", "Create All Totems"),
    ("cursor_btn", "Cursor OFF"),
    ("dialogs_btn", "Dialogs"),
    ("test_m3_pzl_btn", "Match-3 Puzzle"),
]

# device -> the fixed controls and the grid (left, top, column step, row step, width, height)
DEVICES = [
    ("1024x768", {
        "offset": (0, -768),
        "back_img": (0, 0, 1024, 768),
        "particles_btn": (22, 12, 150, 44),
        "game_ver_btn": (190, 6, 220, 56),
        "revision_lbl": (560, 716, 440, 32),
        "close_btn": (960, 6, 55, 55),
        "grid": (22, 72, 248, 50, 236, 44),
    }),
    ("480x320", {
        "offset": (0, -320),
        "back_img": (0, 0, 480, 320),
        "particles_btn": (6, 4, 76, 22),
        "game_ver_btn": (90, 2, 110, 26),
        "revision_lbl": (250, 302, 224, 16),
        "close_btn": (450, 2, 28, 28),
        "grid": (4, 32, 119, 22, 116, 20),
    }),
]


def rect(r):
    return "{ %s }" % ", ".join(str(v) for v in r)


def text():
    out = [
        "-- The main support menu (written by tools/make_support_menu_layout.py): where the slide-in",
        "-- starts from the screen centre, the background, the fog and version switches, the balance",
        "-- revision, the close button and the 43 tool buttons with their captions.",
        "support_main_dialog_desc = {",
    ]
    for device, d in DEVICES:
        out.append('  ["%s"] = {' % device)
        out.append("    support_main_dlg = { offset = { %d, %d } }," % d["offset"])
        for key in ("back_img", "particles_btn", "game_ver_btn", "revision_lbl", "close_btn"):
            out.append("    %s = { rect = %s }," % (key, rect(d[key])))
        out.append("    buttons = {")
        left, top, dx, dy, w, h = d["grid"]
        for i, (button, caption) in enumerate(BUTTONS):
            x = left + (i % 4) * dx
            y = top + (i // 4) * dy
            out.append('      %s = { rect = %s, text = "%s" },' % (button, rect((x, y, w, h)), caption))
        out.append("    },")
        out.append("  },")
    out.append("}")
    return "\n".join(out) + "\n"


def main():
    path = os.path.join(ROOT, OUT)
    wanted = text()
    if "--check" in sys.argv[1:]:
        with open(path) as f:
            if f.read() != wanted:
                print("out of date: " + OUT)
                return 1
        return 0
    with open(path, "w") as f:
        f.write(wanted)
    return 0


if __name__ == "__main__":
    sys.exit(main())
