#!/usr/bin/env python3
"""Writes the achievement data: the group table (assets/data/scripts/achievements/achievements_data.tbl),
the balance rows of every level (tools/balance/achievements/10_levels.tbl, which make_balance.py
inserts into the balance's `achievements`) and the group texts of the string table's `achievements`
section (the lines between its two marker comments).

Every group follows one statistic of the player; its `condition` names the profile's read function
of that statistic. Each group has five levels; the rewards climb the same way in every group.

Run from the repository root:  python3 tools/make_achievement_data.py   (--check: only tell whether
the files are up to date; exits with an error naming those that are not)
Run make_balance.py after it when the balance rows changed.
"""

import os

import generated_files

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
DATA = "assets/data/scripts/achievements/achievements_data.tbl"
BALANCE = "tools/balance/achievements/10_levels.tbl"
STRINGS = "assets/data/scripts/system/string-table.tbl"
BEGIN = "    -- achievement groups (tools/make_achievement_data.py) begin"
END = "    -- achievement groups end"

# The reward of each level, lowest first.
REWARDS = [("HintItemId.Hint", 2), ("EnergyItemId.BoxOfMatches", 2), ("ComplectItemId.PaperPackage", 1),
           ("ComplectItemId.WoodenPackage", 1), ("ComplectItemId.BronzePackage", 1)]

# id, level-id stem, icon number, log id, condition, targets, levels never obtainable,
# title, description, toast (each %d receives a level's target).
GROUPS = [
    ("black_cats", "black_cats", 31, "Cat_lover", "GetNumberOfBlackCatsCollected",
     [5, 15, 40, 100, 250], [], "Cat Lover", "Collect %d of the town's black cats.",
     "You have collected %d black cats!"),
    ("level_up", "level_up", 1, "Self_perfection", "GetUserLevel", [5, 10, 20, 35, 50], [],
     "Self-Perfection", "Reach level %d.", "You have reached level %d!"),
    ("hint_item_hint", "hint_item_hint", 23, "In_what_direction", "GetNumberOfHintsUsed",
     [5, 10, 20, 50, 100], [], "In What Direction?", "Use %d hints in the scenes.",
     "You have used %d hints!"),
    ("hint_item_photo", "hint_item_photo", 24, "Photographer", "GetNumberOfPhotosUsed",
     [5, 15, 40, 100, 250], [], "Photographer", "Use the photo %d times in the scenes.",
     "You have used the photo %d times!"),
    ("hint_item_magic_ball", "hint_item_magic_ball", 25, "Crystal_gazer", "GetNumberOfMagicBallUsed",
     [5, 15, 40, 100, 250], [], "Crystal Gazer", "Use the magic ball %d times in the scenes.",
     "You have used the magic ball %d times!"),
    ("hint_item_palette", "hint_item_palette", 26, "Painter", "GetNumberOfPaletteUsed",
     [5, 15, 40, 100, 250], [], "Painter", "Use the palette %d times in the scenes.",
     "You have used the palette %d times!"),
    ("hint_item_lamp", "hint_item_lamp", 28, "Lamplighter", "GetNumberOfLampUsed",
     [5, 15, 40, 100, 250], [], "Lamplighter", "Use the lamp %d times in the scenes.",
     "You have used the lamp %d times!"),
    ("hint_item_day", "hint_item_day", 29, "Early_bird", "GetNumberOfDayHintsUsed",
     [5, 15, 40, 100, 250], [], "Early Bird", "Use the daylight %d times in night scenes.",
     "You have used the daylight %d times!"),
    ("fastrun", "fastrun", 27, "Quick_eye", "GetNumberOfLocationsCompletedInTime",
     [5, 10, 20, 30, 60], [], "Quick Eye", "Win %d gold scenes in under a minute.",
     "You have won %d scenes in under a minute!"),
    ("collection_compile", "collection_compile", 7, "Collector", "GetNumberOfCompiledCollections",
     [1, 5, 15, 30, 60], [], "Collector", "Compile %d collections.",
     "You have compiled %d collections!"),
    ("artifacts_compiled", "artifacts_compile", 8, "Antiquarian", "GetNumberOfCompiledArtifacts",
     [1, 3, 6, 10, 15], [5], "Antiquarian", "Assemble %d artifacts.",
     "You have assembled %d artifacts!"),
    ("buy_time", "buy_time", 9, "Time_buyer", "GetTimeBoughtValue", [1, 5, 15, 40, 100], [],
     "Time Buyer", "Buy more time %d times in the scenes.", "You have bought time %d times!"),
    ("quest_completed", "quest_completed", 12, "Task_master", "GetNumberOfCompletedQuests",
     [10, 30, 75, 150, 300], [], "Task Master", "Complete %d quests.",
     "You have completed %d quests!"),
    ("gold_houses", "gold_houses", 14, "Golden_street", "GetNumberOfGoldHouseUpgrades",
     [1, 3, 6, 10, 15], [], "Golden Street", "Bring every location of %d houses to gold.",
     "%d houses shine in gold!"),
    ("gold_locations", "gold_locations", 15, "Golden_touch", "GetNumberLocationGoldenMedals",
     [3, 8, 15, 30, 60], [], "Golden Touch", "Raise %d locations to the gold medal.",
     "%d locations have the gold medal!"),
    ("energy_spent", "energy_spent", 16, "Tireless", "GetEnergySpentValue",
     [200, 500, 2000, 6000, 15000], [], "Tireless", "Spend %d energy on the scenes.",
     "You have spent %d energy!"),
    ("amulets_used", "amulets_used", 17, "Charmed", "GetNumberOfAmuletsUsed",
     [5, 15, 40, 100, 250], [], "Charmed", "Use %d amulets.", "You have used %d amulets!"),
    ("money_spent", "money_spent", 18, "Big_spender", "GetMoneySpentValue",
     [1000, 10000, 50000, 200000, 1000000], [], "Big Spender", "Spend %d coins.",
     "You have spent %d coins!"),
    ("find_stamps", "find_stamps", 20, "Stamp_finder", "GetStampsFoundValue",
     [5, 20, 50, 120, 300], [], "Stamp Finder", "Find %d stamps in the scenes.",
     "You have found %d stamps!"),
    ("ho_mode_text", "ho_mode_text", 21, "Reader", "GetNumberOfLocationsCompletedInTextMode",
     [5, 20, 50, 120, 300], [], "Reader", "Win %d scenes with a list of words.",
     "You have won %d scenes with words!"),
    ("ho_mode_silhouette", "ho_mode_silhouette", 22, "Shadow_hunter",
     "GetNumberOfLocationsCompletedInSilhouetteMode", [5, 20, 50, 120, 300], [], "Shadow Hunter",
     "Win %d scenes with silhouettes.", "You have won %d scenes with silhouettes!"),
    ("ho_mode_night", "ho_mode_night", 30, "Night_owl", "GetNumberOfLocationsCompletedInNightMode",
     [5, 20, 50, 120, 300], [], "Night Owl", "Win %d scenes at night.",
     "You have won %d scenes at night!"),
    ("puzzle_complete", "puzzle_complete", 32, "Master_mind", "GetNumberOfCompletedPuzzles",
     [5, 20, 50, 120, 300], [], "Master Mind", "Master %d mini-games.",
     "You have mastered %d mini-games!"),
    ("complects_used", "complects_used", 33, "Unpacker", "GetComplectsUsedValue",
     [1, 5, 15, 40, 100], [], "Unpacker", "Open %d packages.", "You have opened %d packages!"),
    ("social_web_post", "social_web_post", 34, "Town_crier", "GetNumberOfSocialWebPosts",
     [1, 3, 10, 25, 50], [], "Town Crier", "Post the town photo %d times.",
     "You have posted %d town photos!"),
    ("gold_collected", "gold_collected", 35, "Treasurer", "GetMoneyValue",
     [5000, 25000, 100000, 300000, 1000000], [], "Treasurer", "Hold a fortune of %d coins.",
     "You hold %d coins!"),
    ("stamps_spent", "stamps_spent", 36, "Philatelist", "GetPremiumMoneySpentValue",
     [50, 200, 600, 1500, 5000], [], "Philatelist", "Spend %d stamps.",
     "You have spent %d stamps!"),
    ("misclicks_done", "misclicks_done", 37, "Butterfingers", "GetMisclicksValue",
     [50, 200, 500, 1500, 5000], [], "Butterfingers", "Miss %d times in the scenes.",
     "You have missed %d times!"),
    ("locations_failed", "locations_failed", 38, "Never_give_up", "GetNumberOfFailedLocations",
     [1, 5, 15, 40, 100], [], "Never Give Up", "Try again after %d lost scenes.",
     "You have lost %d scenes and kept going!"),
    ("items_bought", "items_bought", 39, "Shopper", "GetItemsBoughtValue",
     [1, 10, 30, 75, 200], [], "Shopper", "Buy %d items in the shops.", "You have bought %d items!"),
    ("purchases_made", "purchases_made", 40, "Regular_customer", "GetPurchasesMadeValue",
     [1, 10, 30, 75, 200], [], "Regular Customer", "Make %d purchases.",
     "You have made %d purchases!"),
    ("locations_unlocked", "locations_unlocked", 41, "Explorer", "GetNumberOfUnlockedLocations",
     [5, 15, 30, 50, 70], [], "Explorer", "Visit %d new locations.",
     "You have visited %d locations!"),
    ("puzzles_completed", "puzzles_completed", 19, "Puzzle_solver", "GetPuzzlesCompletionValue",
     [5, 20, 50, 120, 300], [], "Puzzle Solver", "Solve %d mini-games.",
     "You have solved %d mini-games!"),
    ("number_of_nights_played", "number_of_nights_played", 42, "Insomniac", "GetNumberOfNightsPlayed",
     [3, 10, 25, 50, 100], [], "Insomniac", "Play after midnight on %d nights.",
     "You have played %d nights!"),
    ("number_of_mornings_played", "number_of_mornings_played", 43, "Lark",
     "GetNumberOfMorningsPlayed", [3, 10, 25, 50, 100], [], "Lark", "Play in the early morning %d times.",
     "You have played %d mornings!"),
    ("totall_combo_value", "totall_combo_value", 44, "Combo_collector",
     "GetTotallNumberOfCombosGainded", [100, 500, 2000, 6000, 20000], [], "Combo Collector",
     "Score %d combos in the scenes.", "You have scored %d combos!"),
    ("maximum_combo_value", "maximum_combo_value", 45, "Combo_master", "GetMaximumComboAchieved",
     [3, 5, 8, 12, 20], [], "Combo Master", "Reach a combo of %d.",
     "You have reached a combo of %d!"),
    ("visited_new_friend", "visited_new_friend", 46, "Good_neighbour", "GetNumberOfVisitedNewFriend",
     [1, 5, 15, 30, 60], [], "Good Neighbour", "Visit the towns of %d friends.",
     "You have visited %d friends!"),
    ("actions_on_friend", "actions_on_friend", 47, "Helping_hand", "GetNumberOfActionsOnFriend",
     [5, 25, 75, 200, 500], [], "Helping Hand", "Help %d times in your friends' towns.",
     "You have helped %d times!"),
    ("reputation_level_up", "reputation_level_up", 48, "Respected", "GetReputationLevel",
     [2, 5, 10, 20, 35], [], "Respected", "Raise your reputation to level %d.",
     "Your reputation has reached level %d!"),
    ("strength_spent", "strength_spent", 49, "Strongman", "GetStrengthSpent",
     [50, 250, 1000, 3000, 10000], [], "Strongman", "Spend %d strength in your friends' towns.",
     "You have spent %d strength!"),
    ("locations_completed_in_24h", "locations_completed_in_24h", 50, "Marathon",
     "GetNumberOfLocationsCompletedIn24Hours", [10, 25, 50, 100, 200], [], "Marathon",
     "Win %d scenes in one day.", "You have won %d scenes in one day!"),
]

# The texts of a count of one, for every group with a level whose target is 1: the description and
# the toast, without a number (each formats nothing).
ONE_FORMS = {
    "collection_compile": ("Compile a collection.", "You have compiled your first collection!"),
    "artifacts_compiled": ("Assemble an artifact.", "You have assembled your first artifact!"),
    "buy_time": ("Buy more time once in the scenes.", "You have bought time for the first time!"),
    "gold_houses": ("Bring every location of a house to gold.", "A house shines in gold!"),
    "complects_used": ("Open a package.", "You have opened your first package!"),
    "social_web_post": ("Post the town photo once.", "You have posted your first town photo!"),
    "locations_failed": ("Try again after a lost scene.", "You have lost a scene and kept going!"),
    "items_bought": ("Buy an item in the shops.", "You have bought your first item!"),
    "purchases_made": ("Make a purchase.", "You have made your first purchase!"),
    "visited_new_friend": ("Visit a friend's town.", "You have visited your first friend!"),
}

# The art of the congratulation and the toast that no other interface list has, with its sizes:
# make_screen_data.py writes it into the interface resource list.
INTERFACE_SPRITES = {
    "achievement_notify_back_spr": (600, 80),
    "achievement_notify_back_blink_spr": (112, 67),
    "achievements_info_dialog_item_back_spr": (128, 128),
    "achievements_info_dialog_star_color_spr": (90, 90),
    "achievements_info_dialog_star_grey_spr": (90, 90),
    "common_dlg_ui_sign_left_spr": (182, 59),
    "common_dlg_ui_title_brown_left_spr": (97, 56),
    "common_dlg_ui_title_brown_center_spr": (40, 56),
    "common_dlg_ui_title_brown_right_spr": (97, 56),
    "social_web_back_spr": (450, 180),
    # season decorations of the congratulation
    "dialog_roof_icon_christmas_spr": (60, 40),
    "dialog_bottom_icon_left_snow_spr": (60, 30),
    "dialog_bottom_icon_right_snow_spr": (60, 30),
    "dialog_bottom_middle_icon_snow_spr": (100, 20),
    "circus_cannon_spr": (60, 50),
    "summer_corals_spr": (140, 30),
    "harvest_fruit_long_spr": (180, 42),
    "harvest_fruit_spr": (140, 30),
    "dialog_left_corner_icon_halloween_spr": (62, 62),
    "dialog_bat_halloween_spr": (60, 40),
    "dialog_bottom_left_corner_halloween_spr": (62, 62),
    "dialog_web_2_halloween_spr": (62, 62),
    "festival_star_spr": (140, 30),
    "dialog_left_corner_1_snow_spr": (32, 32),
    "dialog_right_corner_1_snow_spr": (32, 32),
    "circus_festoon_long_spr": (90, 21),
    "summer_shells_long_spr": (90, 21),
    # the trophy room and its rows
    "achievemenents_dlg_header_left_spr": (956, 158),
    "achievemenents_dlg_header_circle_spr": (144, 142),
    "achievemenents_dlg_cup_spr": (142, 122),
    "achievemenents_dlg_title_spr": (252, 58),
    "achievements_back_btn_img_spr": (510, 48),
    "achievements_back_btn_spr": (510, 48),
    "achievements_back_btn_new_spr": (510, 48),
    "progress_bar_up_cover_spr": (928, 20),
    "achievement_back_container_img_spr": (900, 250),
    "achievement_back_img_title_left_spr": (64, 46),
    "achievement_back_img_title_center_spr": (14, 46),
    "achievement_back_img_title_right_spr": (64, 46),
    "achievement_back_img_title_left_sort_spr": (12, 23),
    "achievement_back_img_title_right_sort_spr": (12, 23),
    "achievement_back_img_info_spr": (506, 43),
    "achievement_back_img_counter_spr": (206, 27),
    "common_dlg_ui_back_yellow_bw_up_spr": (128, 128),
    "achievement_progress_bar_back_spr": (560, 35),
    "achievement_pb_01_spr": (82, 32),
    "achievement_pb_02_spr": (67, 32),
    "achievement_pb_03_spr": (74, 32),
    "achievement_pb_04_spr": (82, 32),
    "achievement_pb_05_spr": (89, 32),
    "achievement_lock_spr": (33, 43),
    "achievement_icon_default_bw_spr": (96, 96),
    # season decorations of the trophy room
    "snow_left_achievement_dlg_spr": (200, 40),
    "snow_right_achievement_dlg_spr": (200, 40),
    "left_dialog_corner_bow_christmas_spr": (62, 62),
    "right_dialog_corner_bow_christmas_spr": (62, 62),
    "left_dialog_pumpkin_small_halloween_spr": (62, 62),
    "right_dialog_pumpkin_small_halloween_spr": (62, 62),
}


def interface_sprites():
    """The art above and the black-and-white picture of every group, shown until its first level
    is completed."""
    sprites = dict(INTERFACE_SPRITES)
    for group in GROUPS:
        sprites["achievement_icon_%d_bw_spr" % group[2]] = (96, 96)
    return sprites


def level_id(stem, level):
    return "achievement_%s_%02d" % (stem, level)


def text_ref(stem, field):
    return '{ lbl = "%s_%s", section = "achievements" }' % (level_id(stem, 1), field)


def data_text():
    lines = [
        "-- The achievement groups in the order of the trophy room, written by",
        "-- tools/make_achievement_data.py. A group stands for one statistic of the player (its",
        "-- condition names the profile's read function) and has five levels; the balance gives each",
        "-- level its target and reward. The texts of a group are the string table's achievements",
        "-- entries named after its first level; a group with a level of target 1 has the texts of",
        "-- that count too (desc_one, notify_desc_one).",
        "Achievements = {",
    ]
    for gid, stem, icon, log_id, condition, targets, _, _, _, _ in GROUPS:
        lines += [
            "  {",
            '    id = "%s", sprite = "achievement_icon_%d_spr", log_id = "%s",' % (gid, icon, log_id),
            "    title = %s," % text_ref(stem, "title"),
            "    desc = %s," % text_ref(stem, "desc"),
            "    notify_desc = %s," % text_ref(stem, "notify_desc"),
        ]
        if gid in ONE_FORMS:
            lines += [
                "    desc_one = %s," % text_ref(stem, "desc_one"),
                "    notify_desc_one = %s," % text_ref(stem, "notify_desc_one"),
            ]
        lines += [
            '    condition = "%s",' % condition,
        ]
        lines += ['    { id = "%s" },' % level_id(stem, n + 1) for n in range(len(targets))]
        lines.append("  },")
    lines += [
        "  common_info = {",
        '    complete_lbl = { lbl = "achievement_completed_lbl", section = "achievements" },',
        "  },",
        "}",
    ]
    return "\n".join(lines) + "\n"


def balance_text():
    lines = ["-- The target, reward and availability of every achievement level, written by",
             "-- tools/make_achievement_data.py."]
    for _, stem, _, _, _, targets, closed, _, _, _ in GROUPS:
        for n, target in enumerate(targets):
            item, amount = REWARDS[n]
            extra = ", obtainable = false" if n + 1 in closed else ""
            lines.append("%s = { amount = %d, reward = { id = %s, amount = %d }%s }," %
                         (level_id(stem, n + 1), target, item, amount, extra))
    return "\n".join(lines) + "\n"


def quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def strings_text():
    path = os.path.join(ROOT, STRINGS)
    with open(path, encoding="utf-8", newline="") as f:
        text = f.read()
    start = text.index(BEGIN + "\n") + len(BEGIN) + 1
    end = text.index(END + "\n", start)
    lines = []
    for gid, stem, _, _, _, _, _, title, desc, notify in GROUPS:
        fields = [("title", title), ("desc", desc), ("notify_desc", notify)]
        if gid in ONE_FORMS:
            fields += [("desc_one", ONE_FORMS[gid][0]), ("notify_desc_one", ONE_FORMS[gid][1])]
        for field, value in fields:
            lines.append("    %s_%s = %s," % (level_id(stem, 1), field, quoted(value)))
    return text[:start] + "\n".join(lines) + "\n" + text[end:]


def main():
    ids = [g[0] for g in GROUPS]
    assert len(ids) == len(set(ids)), "a group id repeats"
    for g in GROUPS:
        assert g[5] == sorted(g[5]), "targets of %s do not climb" % g[0]
        assert (1 in g[5]) == (g[0] in ONE_FORMS), "the texts of a count of one of %s" % g[0]
    out = generated_files.Output("make_achievement_data.py")
    out.write(DATA, data_text())
    out.write(BALANCE, balance_text())
    out.write(STRINGS, strings_text())
    out.finish()


if __name__ == "__main__":
    main()
