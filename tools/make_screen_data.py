#!/usr/bin/env python3
"""Writes the screens' shipped data: the screen registry's rows, the resource-list rows of every
screen, the resource lists (".res" sprite manifests) they name, the particle effect files (".ptc")
the screen registry sets, and the table of chained animations. Everything is written from the tables below, in a fixed
order, so the output only changes when this script does.

Run from the repository root:  python3 tools/make_screen_data.py   (--check: only tell whether the
files are up to date; exits with an error naming those that are not)
"""

import os
import re
import sys

import generated_files
import layout_uses
import make_achievement_data
import make_event_data
import make_notebook_pages
import make_puzzle_data

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

# --------------------------------------------------------------------------------------------
# Screens

# The hidden-object scenes and their module stems, in the registry's order.
SCENES = [
    ("AmusementParkLocation", "loc_amusement_park"), ("BabyRoomLocation", "loc_baby_room"),
    ("CemeteryLocation", "loc_cemetry"), ("ClassroomLocation", "loc_classroom"),
    ("DiningRoomLocation", "loc_dining_room"), ("DormitoryLocation", "loc_dorm"),
    ("DungeonLocation", "loc_dungeon"), ("FlowerShopLocation", "loc_flower_shop"),
    ("FortuneTellerLocation", "loc_fortuneteller"), ("GasStationLocation", "loc_gas_station"),
    ("LaboratoryLocation", "loc_laboratory"), ("LibraryLocation", "loc_library"),
    ("MagicShopLocation", "loc_magic_shop"), ("MotorCycleLocation", "loc_motorcycle"),
    ("OldCarLocation", "loc_old_car"), ("ParkLocation", "loc_park"),
    ("PoliceLocation", "loc_police"), ("RailDepotLocation", "loc_rail_depot"),
    ("RailwayStationLocation", "loc_railway_station"),
    ("SacrificeHallLocation", "loc_sacrifice_hall"),
    ("SinisterMansionLocation", "loc_sinister_mansion"),
    ("SororityHouseLocation", "loc_sorority_house"), ("StudentBarLocation", "loc_student_bar"),
    ("TheatreLocation", "loc_theatre"), ("VaultLocation", "loc_vault"),
    ("ApartmentsLocation", "loc_apartments"), ("AvenueLocation", "loc_avenue"),
    ("BedroomLocation", "loc_bedroom"), ("CafeLocation", "loc_cafe"),
    ("BasementLocation", "loc_basement"), ("CryptLocation", "loc_crypt"),
    ("GarageLocation", "loc_garage"), ("HallLocation", "loc_hall"),
    ("HavenotLocation", "loc_havenot"), ("HospitalLocation", "loc_hospital"),
    ("JunkLocation", "loc_junk"), ("KitchenLocation", "loc_kitchen"),
    ("PorchLocation", "loc_porch"), ("StorageLocation", "loc_storage"),
    ("Street17Location", "loc_street17"), ("ChristmasLocation", "loc_christmas"),
    ("SpringLocation", "loc_spring"), ("IselandLocation", "loc_iseland"),
    ("CircusLocation", "loc_circus"), ("MarqueeLocation3", "loc_marquee_3"),
    ("MarqueeLocation4", "loc_marquee_4"), ("MarqueeLocation5", "loc_marquee_5"),
    ("SunparlourLocation", "loc_sunparlour"), ("WinecellarLocation", "loc_winecellar"),
    ("WorkroomLocation", "loc_workroom"), ("PlatformLocation", "loc_platform"),
    ("MakeUpLocation", "loc_make_up"), ("MorgueLocation", "loc_morgue"),
    ("InterrogationRoomLocation", "loc_interrogation_room"),
    ("KitchenHomeLocation", "loc_kitchen_home"), ("OldmansTableLocation", "loc_oldmans_table"),
    ("DeathTunnelLocation", "loc_death_tunnel"), ("ChapelLocation", "loc_chapel"),
    ("StationCafeLocation", "loc_station_cafe"), ("JunkyardLocation", "loc_junkyard"),
    ("BathroomLocation", "loc_bathroom"), ("RearYardLocation", "loc_rear_yard"),
    ("GymLocation", "loc_gym"), ("FridgeLocation", "loc_fridge"),
    ("VillageLocation", "loc_village"), ("FarmLocation", "loc_farm"),
    ("JobbingPlantLocation", "loc_jobbingplant"), ("RanchLocation4", "loc_ranch_4"),
    ("RanchLocation5", "loc_ranch_5"),
]

# Scenes without a particle file of their own, and scenes that use another scene's file.
NO_SCENE_PARTICLES = {"BabyRoomLocation"}
SCENE_PARTICLES_OF = {"RanchLocation4": "loc_marquee_3", "RanchLocation5": "loc_marquee_3"}

# The mini-games: id, the stem of their resource list, their own particle file (or none).
PUZZLES = [
    ("MedallionPuzzle", "medallion_puzzle", "medallionpuzzle"),
    ("PzlDiffAmusement", "find_diff_amusement_puzzle", "finddiffamusementpuzzle"),
    ("ShelfPuzzle", "shelf_puzzle", "shelfpuzzle"),
    ("StonePuzzle", "stone_puzzle", "stonepuzzle"),
    ("ZodiacPuzzle", "zodiac_puzzle", "zodiacpuzzle"),
    ("SeasonPuzzle", "season_puzzle", "seasonpuzzle"),
    ("FindAPairPuzzle", "find_a_pair_puzzle", "findapairpuzzle"),
    ("MatchCardPuzzle", "card_puzzle", "cardpuzzle"),
    ("MatchRunePuzzle", "rune_puzzle", "runepuzzle"),
    ("JigsawMirrorPuzzle", "jigsaw_mirror_puzzle", "jigsawmirrorpuzzle"),
    ("JigsawNewsPaperPuzzle", "jigsaw_newspaper_puzzle", "jigsawnewspaperpuzzle"),
    ("JigsawPhotoPuzzle", "jigsaw_photo_puzzle", "jigsawphotopuzzle"),
    ("PotionPuzzle", "potion_puzzle", "potionpuzzle"),
    ("BottlePuzzle", "bottle_puzzle", "potionvialpuzzle"),
    ("MatchFieldPuzzle", "match_field_puzzle", None),
]

# The modules that define the mini-games' screen classes.
PUZZLE_MODULES = {
    "MedallionPuzzle": "puzzles/pzl_medallion", "PzlDiffAmusement": "puzzles/pzl_diff_amusement",
    "ShelfPuzzle": "puzzles/pzl_shelf", "StonePuzzle": "puzzles/pzl_stone",
    "ZodiacPuzzle": "puzzles/pzl_zodiac", "SeasonPuzzle": "puzzles/pzl_season",
    "FindAPairPuzzle": "puzzles/pzl_find_a_pair", "MatchCardPuzzle": "puzzles/card_puzzle",
    "MatchRunePuzzle": "puzzles/rune_puzzle", "JigsawMirrorPuzzle": "puzzles/jigsaw_mirror_puzzle",
    "JigsawNewsPaperPuzzle": "puzzles/jigsaw_newspaper_puzzle",
    "JigsawPhotoPuzzle": "puzzles/jigsaw_photo_puzzle", "PotionPuzzle": "puzzles/potion_puzzle",
    "BottlePuzzle": "puzzles/bottle_puzzle", "MatchFieldPuzzle": "puzzles/match_field_puzzle",
}

# The town's houses (map pieces of both town screens).
HOUSES = [
    "railway_station", "bakerson_str_18", "police", "amusement_park", "shop", "cemetry",
    "gas_station", "hospital", "mansion", "hutments", "junkyard", "uptown_house",
    "abandoned_district", "campus", "farm", "apartment", "motor_ship", "marquee", "countryside",
]

SCREEN_W, SCREEN_H = 1024, 768  # the tablet base layout; every size below is in its space

# --------------------------------------------------------------------------------------------
# Chained animations: model key -> (initial step, [(step, animation, next, delay, effect)]).
# Every animation named here is listed, with its size, in the resource list of the screen or
# dialog that shows it (ANIMATION_HOMES).

MODELS = [
    ("sel_animation_cat_left_ani_ex", "cat_left", [
        ("cat_left", "sel_animation_cat_left_ani", "cat_left_for", None, None),
        ("cat_left_for", "sel_animation_cat_left_for_ani", "cat_left_rev", None, None),
        ("cat_left_rev", "sel_animation_cat_left_rev_ani", "cat_left", None, None),
    ]),
    ("sel_animation_cat_right_ani_ex", "cat_right", [
        ("cat_right", "sel_animation_cat_right_ani", "cat_right_for", None, None),
        ("cat_right_for", "sel_animation_cat_right_for_ani", "cat_right", None, None),
    ]),
    ("sel_animation_policeman_left_ani_ex", "policeman_left", [
        ("policeman_left", "sel_animation_policeman_left_ani", "policeman_left_frz", None, None),
        ("policeman_left_frz", "sel_animation_policeman_left_frz_ani", "policeman_left_frz_1",
         None, None),
    ] + [
        ("policeman_left_frz_%d" % n, "sel_animation_policeman_left_frz%d_ani" % n,
         "policeman_left_frz_%d" % (n + 1) if n < 5 else "policeman_left", None, None)
        for n in range(1, 6)
    ]),
    # Further town figures.
    ("sel_animation_dog_right_ani_ex", "dog_right", [
        ("dog_right", "sel_animation_dog_right_ani", "dog_right_wag", 2500, None),
        ("dog_right_wag", "sel_animation_dog_right_wag_ani", "dog_right", None, "sfx_dog_bark"),
    ]),
    ("sel_animation_crow_left_ani_ex", "crow_left", [
        ("crow_left", "sel_animation_crow_left_ani", "crow_left_for", 4000, None),
        ("crow_left_for", "sel_animation_crow_left_for_ani", "crow_left_rev", None,
         "sfx_crow_caw"),
        ("crow_left_rev", "sel_animation_crow_left_rev_ani", "crow_left", 0, None),
    ]),
    ("sel_animation_balloon_ani_ex", "balloon", [
        ("balloon", "sel_animation_balloon_ani", "balloon_for", None, None),
        ("balloon_for", "sel_animation_balloon_for_ani", None, None, "sfx_balloon_pop"),
    ]),
    # Ambient figures of the scenes.
    ("loc_cemetry_raven_ani_ex", "raven", [
        ("raven", "loc_cemetry_raven_ani", "raven_for", 3000, None),
        ("raven_for", "loc_cemetry_raven_for_ani", "raven", None, "sfx_crow_caw"),
    ]),
    ("loc_dungeon_torch_ani_ex", "torch", [
        ("torch", "loc_dungeon_torch_ani", "torch", None, None),
    ]),
    ("loc_laboratory_flask_ani_ex", "flask", [
        ("flask", "loc_laboratory_flask_ani", "flask_frz", None, None),
        ("flask_frz", "loc_laboratory_flask_frz_ani", "flask", 1500, "sfx_bubbles"),
    ]),
    ("loc_railway_station_clock_ani_ex", "clock", [
        ("clock", "loc_railway_station_clock_ani", "clock", 1000, "sfx_clock_tick"),
    ]),
    # Animated icons of dialogs: the token by the wheel of fortune's counter.
    ("wheel_of_fortune_token_icon_ani_ex", "token_icon", [
        ("token_icon", "wheel_of_fortune_token_icon_ani", "token_icon_shine", 2000, None),
        ("token_icon_shine", "wheel_of_fortune_token_icon_shine_ani", "token_icon", None, None),
    ]),
]

# Animation id prefix -> the resource lists that carry those animations.
ANIMATION_HOMES = [
    ("sel_animation_", ["selectors/selector_screen", "selectors/friend_selector_screen"]),
    ("loc_cemetry_", ["locations/loc_cemetry"]),
    ("loc_dungeon_", ["locations/loc_dungeon"]),
    ("loc_laboratory_", ["locations/loc_laboratory"]),
    ("loc_railway_station_", ["locations/loc_railway_station"]),
    ("wheel_of_fortune_", ["interface"]),
]

# Size and frame count of a figure's animations.
ANIMATION_SIZES = {
    "sel_animation_cat_": (64, 48, 12, 1200),
    "sel_animation_policeman_": (48, 96, 10, 1000),
    "sel_animation_dog_": (72, 56, 10, 1000),
    "sel_animation_crow_": (40, 40, 8, 800),
    "sel_animation_balloon_": (60, 90, 16, 1600),
    "loc_cemetry_raven_": (56, 48, 8, 900),
    "loc_dungeon_torch_": (40, 90, 12, 1000),
    "loc_laboratory_flask_": (50, 80, 10, 1000),
    "loc_railway_station_clock_": (90, 90, 4, 1000),
    "wheel_of_fortune_token_": (48, 48, 12, 1000),
}

# --------------------------------------------------------------------------------------------
# Interface lists: the common one and one per season skin.

COMMON_INTERFACE = {
    # The volume sliders of the pause and options dialogs: the track, its filled part and the
    # thumb in its states.
    "slider_back_spr": (280, 45), "slider_fill_spr": (280, 45), "slider_thumb_up_spr": (70, 50),
    "slider_thumb_over_spr": (70, 50), "slider_thumb_down_spr": (70, 50),
    # The options dialog's credits and game service buttons, each named by its stem in its three
    # looks.
    **{"%s%s_spr" % (stem, look): (210, 60)
       for stem in ("credits_btn", "game_center_btn", "google_play_btn", "google_play_btn_logout")
       for look in ("", "_over", "_down")},
    # The dialogs' blue title plate: its two ends and the middle tile.
    "common_dlg_ui_title_blue_left_spr": (97, 56),
    "common_dlg_ui_title_blue_center_spr": (40, 56),
    "common_dlg_ui_title_blue_right_spr": (97, 56),
    # The compiled collection notice and its reward cells.
    "collection_complete_dlg_back_spr": (500, 580),
    "collection_info_dlg_back_spr": (450, 250),
    "collection_dlg_reward_cell_spr": (92, 92),
    # The coins and stamps panel.
    "money_panel_spr": (140, 40), "money_panel_coins_spr": (48, 48),
    "premium_panel_marks_spr": (48, 48), "action_percent_spr": (24, 24),
    "buy_money_up_btn_spr": (150, 48), "buy_money_over_btn_spr": (150, 48),
    "buy_money_down_btn_spr": (150, 48),
    # The bank: its back, the pack buttons and icons, the starter pack and the price throbber.
    "bank_back_up_left_spr": (400, 64), "bank_back_tire_left_spr": (185, 580),
    "action_bonus_spr": (28, 28), "throbber_anim_bank": (24, 24),
    "gold_buy_button_up_spr": (350, 84), "gold_buy_button_over_spr": (350, 84),
    "gold_buy_button_down_spr": (350, 84), "gold_buy_button_promo_up_spr": (350, 84),
    "gold_buy_button_promo_over_spr": (350, 84), "gold_buy_button_promo_down_spr": (350, 84),
    "green_promo_button_up_spr": (740, 92), "green_promo_button_over_spr": (740, 92),
    "green_promo_button_down_spr": (740, 92), "promo_sign_spr": (130, 84),
    "promo_coins_spr": (90, 90), "promo_stamps_spr": (90, 90),
    # The bank's offer dialogs: the gold and bank buttons, the struck old price, the chest
    # add-on's backs and the chest offer's count backs.
    "action_bank_gold_btn_up_spr": (160, 50), "action_bank_gold_btn_over_spr": (160, 50),
    "action_bank_gold_btn_down_spr": (160, 50), "action_bank_ok_btn_up_spr": (160, 50),
    "action_bank_ok_btn_over_spr": (160, 50), "action_bank_ok_btn_down_spr": (160, 50),
    "red_cross_spr": (130, 32), "chest_offer_back_spr": (34, 34),
    "chest_offer_big_back_spr": (40, 34), "chest_offer_quantity_back_spr": (46, 28),
    **{"coins_button_icon_%02d_spr" % n: (60, 60) for n in range(1, 7)},
    **{"stamp_button_icon_%02d_spr" % n: (60, 60) for n in range(1, 7)},
    # The location card frame's level-0 pieces its layout names.
    "sel_loc_dlg_small_frame_metal_up_spr": (260, 64),
    "sel_loc_dlg_small_frame_metal_center_left_spr": (24, 224),
    "sel_loc_dlg_small_frame_metal_center_right_spr": (24, 224),
    "sel_loc_dlg_small_frame_metal_down_spr": (260, 88),
    "common_dlg_back_paper_atlas_spr": (446, 232),
    "common_dlg_ui_back_decor_left_up_spr": (53, 62),
    "common_dlg_ui_back_decor_right_up_spr": (53, 62),
    "common_dlg_ui_back_decor_left_down_spr": (53, 62),
    "common_dlg_ui_back_decor_right_down_spr": (53, 62),
    "common_dlg_ui_back_blue_up_spr": (128, 128),
    "common_dlg_ui_border_angle_left_down_spr": (128, 128),
    "common_dlg_ui_forging_left_up_spr": (65, 41),
    "common_dlg_ui_forging_right_up_spr": (65, 41),
    "common_dlg_ui_forging_left_down_spr": (65, 41),
    "common_dlg_ui_forging_right_down_spr": (65, 41),
    "text_back_left_up_spr": (258, 148),
    "title_postfix_spr": (512, 190),
    "default_location_icon_spr": (180, 120),
    "default_puzzle_icon_spr": (180, 120),
    "icon_night_mode_spr": (48, 48),
    "icon_text_mode_spr": (48, 48),
    "icon_silhouette_mode_spr": (48, 48),
    "icon_mirror_mode_spr": (48, 48),
    "icon_ice_mode_spr": (48, 48),
    "icon_two_differences_mode_spr": (48, 48),
    "icon_quest_default_spr": (96, 96),
    "achievement_icon_default_spr": (96, 96),
    "quest_panel_cell_mark_spr": (64, 64),
    "wheel_of_fortune_icon_empty_spr": (64, 64),
    "common_dlg_dividing_line_spr": (400, 8),
    # the buttons, strips and cells of the item dialogs, the shop cells and the inventory
    # (the green buttons are the photo preview's, below)
    "medium_blue_btn_up_spr": (160, 50), "medium_blue_btn_over_spr": (160, 50),
    "medium_blue_btn_down_spr": (160, 50), "medium_blue_btn_dis_spr": (160, 50),
    "arrow_left_btn_up_spr": (30, 46), "arrow_left_btn_over_spr": (30, 46),
    "arrow_left_btn_down_spr": (30, 46), "arrow_left_btn_dis_spr": (30, 46),
    "arrow_right_btn_up_spr": (30, 46), "arrow_right_btn_over_spr": (30, 46),
    "arrow_right_btn_down_spr": (30, 46), "arrow_right_btn_dis_spr": (30, 46),
    "item_back_spr": (70, 70),
    "event_item_mark_winter_spr": (20, 20), "event_item_mark_spring_spr": (20, 20),
    "event_item_mark_summer_spr": (20, 20), "event_item_mark_halloween_spr": (20, 20),
    "event_item_mark_circus_spr": (20, 20), "event_item_mark_harvest_spr": (20, 20),
    "event_item_mark_festival_spr": (20, 20),
    "blue_shop_back_spr": (310, 200), "ask_friend_btn_decor_spr": (60, 60),
    "ask_friend_shop_btn_up_spr": (30, 24), "ask_friend_shop_btn_over_spr": (30, 24),
    "ask_friend_shop_btn_down_spr": (30, 24),
    "stamp_icon_big_spr": (32, 32), "money_object_ico_spr": (32, 32),
    "shop_icon_energy_spr": (220, 220), "shop_icon_hints_spr": (220, 220),
    "shop_icon_amulets_spr": (220, 220), "shop_icon_complect_spr": (220, 220),
    "shop_icon_other_spr": (220, 220),
    "white_button_up_spr": (190, 56), "white_button_over_spr": (190, 56),
    "white_button_down_spr": (190, 56), "pressed_button_spr": (190, 56),
    "brown_plate_spr": (260, 80),
    "scrollbar_indicator_center_spr": (10, 40), "scrollbar_indicator_up_spr": (10, 10),
    "scrollbar_indicator_down_spr": (10, 10),
    # The pictures the code names itself: the level-up dialog's rewards, the options dialog's
    # update mark and service buttons, the splash's logos, the pointer's hands, the credits'
    # corner and the support overlay's collect button.
    "energy_upgraded_icon_spr": (80, 80), "energy_upgraded_icon_back_spr": (92, 92),
    "money_icon_back_spr": (92, 92), "premium_upgraded_icon_back_spr": (92, 92),
    "autoupdate_spr": (44, 44), "facebook_btn_logout_spr": (210, 60),
    "facebook_btn_login_spr": (210, 60), "facebook_btn_login_over_spr": (210, 60),
    "facebook_btn_login_down_spr": (210, 60),
    # (the service buttons' stems, which the code completes: "_spr", "_over_spr", "_down_spr")
    **{"%s%s_spr" % (stem, look): (210, 60)
       for stem in ["game_center_btn", "google_play_btn", "google_play_btn_logout"]
       for look in ["", "_over", "_down"]},
    "splash_studio_logo_spr": (1024, 768), "splash_game_logo_spr": (1024, 768),
    "pointer_hand_img_spr": (105, 60), "pointer_hand_progress_img_spr": (105, 60),
    "pointer_hand_new_goal_img_spr": (105, 60),
    "common_dlg_ui_decor_big_left_down_spr": (120, 90),
    "all_btn_support_up_f_spr": (40, 40), "all_btn_support_over_f_spr": (40, 40),
    "all_btn_support_down_f_spr": (40, 40),
}


# The friends' dialogs of the town map and a friend's town: the player card with the service's
# avatar, the visitors overview's cells, and the tell-your-friends block's network controls.
FRIENDS_INTERFACE = {
    "khvl_avatar_spr": (96, 96),
    "user_info_dialog_back_spr": (360, 468),
    "user_info_avatar_frame_spr": (108, 108),
    "user_info_name_back_spr": (200, 44),
    **{"user_info_%s_icon_spr" % row: (32, 32) for row in [
        "level", "experience", "reputation", "energy", "strength", "collection"]},
    "visit_overview_avatar_back_spr": (81, 122),
    "visit_overview_avatar_frame_spr": (72, 72),
    **{"medium_red_btn_%s_spr" % look: (160, 50) for look in ["up", "over", "down"]},
    "facebook_icon_bw_spr": (48, 48),
    "twitter_icon_bw_spr": (48, 48),
    "check_icon_spr": (32, 32),
    "checkbox_spr": (32, 32),
    "quest_complete_social_spr": (200, 80),
}


# The amulet strip of the town map with its seasonal cell marks, and the daily award calendar:
# its day icons, check marks, the five parts of the dove amulet with their signs, and its buttons.
AMULET_INTERFACE = dict(
    {"amulet_panel_cell_mark_spr": (90, 90)},
    **{"amulet_panel_cell_mark_%s_spr" % season: (89, 90) for season in [
        "christmas", "spring", "circus", "summer", "harvest", "halloween", "festival"]},
    **{"daily_award_dialog_item_%s_spr" % part: (96, 96) for part in [
        "dove", "letter", "print", "pendant", "sash"]},
    **{"daily_award_dlg_%s_spr" % name: (64, 64) for name in [
        "coins_unlock", "coins_lock", "stams_unlock", "stams_lock"]},
    **{"daily_award_dlg_award_%s_spr" % name: (45, 45) for name in ["gain", "faulted"]},
    daily_award_dlg_talisman_give_spr=(128, 128),
    daily_award_dlg_plus_spr=(32, 32),
    daily_award_dlg_equally_spr=(32, 32),
    **{"long_%s_btn_%s_spr" % (colour, state): (220, 56) for colour in ["green", "red"]
       for state in ["up", "over", "down"]},
)


# The quest column, its cells and the quest dialogs: frames, buttons, the givers' portraits, the
# quest icons (those of the quest interface pack among them) and the event marks.
QUEST_INTERFACE = dict(
    {name: (96, 96) for name in [
        "icon_quest_khvl_spr", "icon_quest_zoom_spr", "icon_christmas_event_spr",
        "black_cat_for_quest_spr", "quest_icon_amazon_appstore_spr", "quest_icon_appstore_spr",
        "quest_icon_change_name_spr", "quest_icon_default_market_spr", "quest_icon_facebook_spr",
        "quest_icon_google_play_spr", "quest_icon_google_plus_spr", "quest_icon_notebook_spr",
        "quest_icon_tell_friends_spr", "quest_icon_twitter_spr", "quest_icon_win_store_spr",
        "quest_icon_zq_spr", "quest_06_task_1_spr", "quest_08_task_1_spr", "quest_09_task_1_spr",
        "quest_10_task_1_spr", "quest_11_task_1_spr", "quest_12_task_1_spr",
        "quest_13_task_1_spr", "quest_icon_lost_key_spr", "quest_icon_wallet_spr",
        "quest_icon_mirror_puzzle_spr", "quest_icon_magic_pictures_spr",
        "quest_icon_night_clues_spr", "quest_icon_park_lights_spr", "quest_icon_fortune_cards_spr",
        "quest_icon_tunnel_ghost_spr", "quest_icon_differences_spr",
        "quest_icon_flower_delivery_spr", "quest_icon_cemetery_lantern_spr",
        "quest_icon_hospital_rounds_spr", "quest_icon_frozen_mansion_spr", "quest_icon_potion_spr",
        "quest_icon_porch_words_spr", "quest_icon_station_hall_spr", "quest_icon_interrogation_spr",
        "quest_icon_friends_count_spr", "quest_icon_town_photo_spr",
        "quest_icon_winter_lights_spr"]},
    **{name: (120, 150) for name in [
        "portrait_default_spr", "portrait_old_man_spr", "portrait_police_spr",
        "portrait_shop_spr", "portrait_cemetry_spr", "portrait_gas_station_spr",
        "portrait_hospital_spr", "portrait_mansion_spr", "title_icon_marquee_spr",
        "title_icon_house_spr", "title_icon_park_spr", "title_icon_rail_station_spr"]},
    **{name: (60, 73) for name in [
        "portrait_old_man_icon_spr", "portrait_police_icon_spr", "portrait_shop_icon_spr",
        "portrait_cemetry_icon_spr", "portrait_gas_station_icon_spr", "portrait_hospital_icon_spr",
        "portrait_mansion_icon_spr", "title_icon_house_small_spr", "title_icon_park_small_spr",
        "title_icon_rail_station_small_spr"]},
    **{"time_event_%s_quest_symbol_spr" % season: (40, 40) for season in [
        "christmas", "spring", "circus", "summer", "harvest", "halloween", "city_festival"]},
    **{"%s_btn_%s_spr" % (button, state): (64, 64)
       for button in ["quest_prev", "quest_next"] for state in ["up", "over", "down"]},
    **{"quest_dialog_hint_btn_%s_spr" % state: (100, 30) for state in ["up", "over", "down"]},
    **{"small_%s_btn_%s_spr" % (colour, state): (130, 40)
       for colour in ["blue", "green"] for state in ["up", "over", "down"]},
    action_panel_cell_mark_spr=(64, 64), task_complete_check_spr=(43, 43),
    task_container_back_left_up_spr=(256, 46), task_item_back_left_up_spr=(39, 39),
    none_social_post_decorate_left_spr=(150, 40), star_img_spr=(45, 45))


# The scene's own interface, listed with every hidden-object scene: the timer panel, the bottom
# panel and its buttons, the night layer's aperture, the misclick overlay and the item lists.
# The tutorial's hint overlay and the map's tutorial dialogs.
TUTORIAL_INTERFACE = {
    "tutorial_dark_circle_spr": (128, 128),
    "dialog_panel_small_spr": (360, 200),
    "dividing_line_spr": (320, 8),
    "big_green_btn_up_spr": (200, 60),
    "big_green_btn_over_spr": (200, 60),
    "big_green_btn_down_spr": (200, 60),
    "blue_panel_spr": (360, 200),
    "blue_btn_spr": (120, 50),
    "tutorial_intro_dialog_back_spr": (520, 340),
    "tutorial_new_mastering_medal_1_spr": (96, 96),
    "tutorial_new_mastering_medal_2_spr": (96, 96),
    "tutorial_new_mastering_medal_3_spr": (96, 96),
    "tutorial_new_mastering_medal_4_spr": (96, 96),
}

SCENE_INTERFACE = {
    "scn_interface_ho_dark_spr": (400, 400),
    "pause_back_spr": (SCREEN_W, SCREEN_H),
    "scn_interface_timer_spr": (150, 56),
    "plus_btn_small_up_spr": (40, 40),
    "plus_btn_small_over_spr": (40, 40),
    "plus_btn_small_down_spr": (40, 40),
    "timer_splash_spr": (105, 40),
    "scn_interface_bottom_back_spr": (SCREEN_W, 113),
    "scn_interface_bottom_pause_spr": (64, 64),
    "scn_interface_bottom_pause_over_spr": (64, 64),
    "scn_interface_bottom_pause_down_spr": (64, 64),
    "scn_interface_bottom_play_spr": (64, 64),
    "scn_interface_bottom_play_over_spr": (64, 64),
    "scn_interface_bottom_play_down_spr": (64, 64),
    "scn_interface_bottom_exit_spr": (64, 64),
    "scn_interface_bottom_exit_over_spr": (64, 64),
    "scn_interface_bottom_exit_down_spr": (64, 64),
    "progress_bar_back_spr": (200, 20),
    "progress_bar_blue_spr": (196, 16),
    "loc_finditem_back_text_mode_spr": (190, 44),
    "loc_finditem_back_spr": (106, 106),
    "design_resize_spr": (32, 32),
}
# The combo display of every scene: the bar with its level and timer fills, the reward icons
# (open, locked, the box's) and the score box.
COMBO_INTERFACE = dict(
    {"final_combo_reward_%s%s_spr" % (look, icon): (58, 58)
     for icon in ["star", "money", "candle", "pandora_box"] for look in ["", "locked_"]},
    combo_levels_pb_back_spr=(360, 54), combo_levels_pb_frame_spr=(360, 54),
    combo_levels_pb_spr=(340, 18), combo_timer_pb_spr=(340, 20),
    final_combo_reward_back_spr=(58, 58), final_combo_reward_pandora_box_open_spr=(58, 58),
    final_combo_reward_pandora_box_close_spr=(58, 58), combo_points_panel_spr=(150, 56))
del COMBO_INTERFACE["final_combo_reward_pandora_box_spr"]
# The scene bonuses' own pictures: the magic ball, the sun's frame, the photo cards' frame and the
# camera flash.
SCENE_BONUS_SPRITES = {
    "bonus_magic_ball_spr": (190, 256),
    "bonus_sun_frame_spr": (190, 256),
    "photo_frame_spr": (120, 134),
    "photo_effect_back_spr": (SCREEN_W, SCREEN_H),
}
# The frost over an iced cell of a scene in the ice mode (a cell of the ice layer's grid).
SCENE_MODE_SPRITES = {"ho_ice_02_spr": (44, 44)}
# The bottom panel's frame, back, decorations and seasonal pieces, and the bonus panel: its cells
# (back, use and buy looks, the countdown ring, the lock) and the phone strip's arrows; listed with
# every hidden-object scene.
BONUS_PANEL_SPRITES = {
    "common_dlg_ui_%s_spr" % piece: (32, 32)
    for piece in ["angle_left_up", "angle_right_up", "angle_right_down", "angle_left_down",
                  "border_up", "border_down", "border_left", "border_right"]}
for stem, size in [("use_btn", (96, 52)), ("bonus_plus_btn", (96, 52)),
                   ("arrow_left_big", (21, 41)), ("arrow_right_big", (21, 41))]:
    for look in ["up", "over", "down"]:
        BONUS_PANEL_SPRITES["%s_%s_spr" % (stem, look)] = size
for stem in ["use_btn", "bonus_plus_btn"]:
    for look in ["up", "over", "down"]:
        BONUS_PANEL_SPRITES["%s_%s_iphone_spr" % (stem, look)] = (45, 50)
BONUS_PANEL_SPRITES.update({
    "scn_interface_bottom_back_iphone_spr": (480, 54),
    "scn_interface_bottom_flower_spr": (64, 48),
    "scn_interface_bottom_plant_spr": (56, 56),
    "scn_interface_bottom_center_flower_spr": (64, 24),
    "scn_interface_bottom_btn_spr": (96, 52),
    "scn_interface_bottom_btn_iphone_spr": (45, 50),
    "bonus_radial_timer_back_spr": (40, 40),
    "bonus_radial_timer_spr": (40, 40),
    "bonus_locked_spr": (96, 52),
    "spring_flowers_ho_big_spr": (90, 40),
    "spring_flowers_ho_medium_spr": (84, 30),
    "spring_flowers_ho_small_spr": (64, 24),
    "ho_progressbar_roof_left_snow_spr": (54, 14),
    "ho_progressbar_roof_right_snow_spr": (54, 14),
    "ho_left_corner_roof_snow_spr": (62, 22),
    "ho_right_corner_roof_snow_spr": (62, 22),
    "ho_roof_small_snow_spr": (88, 14),
    "ho_button_snow_spr": (76, 10),
    "left_dialog_bottom_corner_small_christmas_spr": (40, 30),
    "right_dialog_bottom_corner_small_christmas_spr": (40, 30),
    "ho_button_small_snow_spr": (44, 12),
})
SCENE_INTERFACE.update(BONUS_PANEL_SPRITES)

# The mini-games' own interface, listed with every mini-game: the backdrop, the bottom buttons,
# the skip price plate and the corner, the item buttons' looks, the moves and time panel, the rules
# panel and the pause, and the pictures of their dialogs.
PUZZLE_INTERFACE = {
    "common_puzzle_back_spr": (512, 384),
    "common_puzzle_back_paper_spr": (512, 384),
    "puzzles_skip_price_spr": (212, 92),
    "puzzle_lower_left_corner_spr": (168, 168),
    "toppanel_puzzle_back_spr": (146, 56),
    "timer_splash_pzl_spr": (90, 44),
    "pzl_hint_dlg_back_spr": (620, 96),
    "pause_back_spr": (SCREEN_W, SCREEN_H),
    "resume_btn_spr": (200, 200), "resume_btn_over_spr": (200, 200),
    "resume_btn_down_spr": (200, 200),
    "big_green_btn_up_spr": (200, 60), "big_green_btn_over_spr": (200, 60),
    "big_green_btn_down_spr": (200, 60),
    "medium_red_btn_up_spr": (160, 50), "medium_red_btn_over_spr": (160, 50),
    "medium_red_btn_down_spr": (160, 50),
    "arrow_left_dis_spr": (40, 50), "arrow_right_dis_spr": (40, 50),
    "design_resize_spr": (32, 32),
}
for look in ["", "_over", "_down"]:
    for button in ["pause", "play", "exit"]:
        PUZZLE_INTERFACE["scn_interface_bottom_%s%s_spr" % (button, look)] = (64, 64)
for look in ["up", "over", "down"]:
    PUZZLE_INTERFACE["quest_dialog_hint_btn_%s_spr" % look] = (36, 36)
    for stem in ["use_btn", "bonus_plus_btn"]:
        PUZZLE_INTERFACE["%s_%s_spr" % (stem, look)] = (96, 52)
PUZZLE_INTERFACE["scn_interface_bottom_btn_spr"] = (96, 52)

# The town map's bottom bar: its background pieces, the buttons (up, over, down; the diary's
# disabled look, the wheel's lock) and the badges' back; the services button and its plate.
BOTTOM_PANEL_SPRITES = dict(
    {"selector_01_%s_%s_spr" % (name, look): (80, 64)
     for name in ["inventory", "achievements", "collections", "main_shop", "screenshot",
                  "friends", "diary", "wheel_of_fortune"]
     for look in ["button", "button_over", "btn_down"]},
    selector_01_tools_button_spr=(80, 64), selector_01_tools_button_over_spr=(80, 64),
    selector_01_options_btn_down_spr=(80, 64), selector_01_diary_btn_dis_spr=(80, 64),
    selector_wheel_of_fortune_loc_btn_spr=(80, 64), bottom_panel_left_spr=(64, 90),
    bottom_panel_center_spr=(128, 90), bottom_panel_right_spr=(64, 90),
    main_panel_counter_back_spr=(30, 30), selector_01_zqarv_panel_spr=(72, 78),
    zqarv_btn_up_spr=(56, 64), zqarv_btn_over_spr=(56, 64), zqarv_btn_down_spr=(56, 64),
    **{"%s_zqarv_btn_%s_spr" % (art, look): (100, 86)
       for art in ["circus", "spring", "halloween", "christmas", "summer", "harvest", "festival"]
       for look in ["up", "over", "down"]})


# The wheel of fortune's dialog, its disc, pointer, countdown ring and spin button looks; the token
# shop's and the result's frames; the bank action notice's frame and buttons.
WHEEL_INTERFACE = dict(
    {"wheel_of_fortune_%s_btn_%s_spr" % (kind, look): (200, 64)
     for kind in ["spin", "stop", "buy"] for look in ["up", "over", "down", "disable"]},
    **{"common_action_dlg_%s_spr" % name: size for name, size in [
        ("header_back_1", (128, 96)), ("header_border", (64, 24)), ("header_line", (64, 8)),
        ("border_1", (24, 64)), ("border_1_r", (24, 64)), ("border_4", (64, 24)),
        ("task_back", (128, 64)), ("dragon", (150, 120)), ("close_btn_back", (72, 72)),
        ("title", (256, 56)), ("close_btn_up", (48, 48)), ("close_btn_over", (48, 48)),
        ("close_btn_down", (48, 48))]},
    wheel_of_fortune_dlg_back_spr=(256, 256), wheel_of_fortune_disc_spr=(440, 440),
    wheel_of_fortune_arrow_spr=(72, 56), wheel_of_fortune_timer_back_spr=(96, 96),
    wheel_of_fortune_timer_full_spr=(96, 96), wheel_of_fortune_timer_frame_spr=(104, 104),
    wheel_of_fortune_timer_over_spr=(96, 96), wheel_of_fortune_center_spr=(96, 96),
    common_dlg_back_violet_atlas_spr=(256, 256), common_dlg_ui_decor_big_right_up_spr=(120, 90),
    common_big_dlg_header_back_spr=(256, 72), common_big_dlg_title_spr=(256, 56),
    back_head_symbol_spr=(96, 96), result_spin_dialog_decoration_reward_spr=(64, 96),
    result_spin_dialog_decoration_reward_f_spr=(64, 96),
    common_dlg_ui_back_yellow_up_spr=(128, 128), common_dlg_back_paper_2_atlas_spr=(446, 232))

# The totems' dialogs: the award kinds' backs, the question mark, the light behind a totem, the
# info dialog's back and the boost mark on the map.
TOTEM_INTERFACE = dict(
    {"totem_award_%s_spr" % kind: (80, 80)
     for kind in ["back", "collection", "tools", "use_hint", "energy", "experience",
                  "money_spent", "amulets"]},
    totem_award_question_spr=(28, 40), totem_light_spr=(160, 160),
    totem_info_dlg_back_spr=(256, 256), totem_check_mark_spr=(24, 24))

# The pointer arrow's animations by map skin, each skin's named after one word ("left", "right",
# "down", "up", then the "update" and "new" captioned left ones): the tablet sizes of the arrow,
# ten frames over a second.
POINTER_SKINS = ["hand", "bone", "santa", "spring", "circus", "summer"]


def pointer_animations():
    result = {}
    for art in POINTER_SKINS:
        result["left_pointer_%s_ani" % art] = (128, 70, 10, 1000)
        result["right_pointer_%s_ani" % art] = (128, 70, 10, 1000)
        result["down_pointer_%s_progress_ani" % art] = (70, 128, 10, 1000)
        result["up_pointer_%s_progress_ani" % art] = (70, 128, 10, 1000)
        result["left_pointer_%s_progress_ani" % art] = (384, 70, 10, 1000)
        result["left_pointer_%s_new_goal_ani" % art] = (384, 70, 10, 1000)
    harvest = {
        "left_pointer_hand_harvest_ani": (128, 70), "right_pointer_hand_harvest_ani": (128, 70),
        "down_pointer_hand_harvest_progress_ani": (70, 128),
        "up_pointer_hand_harvest_progress_ani": (70, 128),
        "left_pointer_hand_progress_harvest_ani": (384, 70),
        "left_pointer_hand_new_goal_harvest_ani": (384, 70),
    }
    for anim_id, (w, h) in harvest.items():
        result[anim_id] = (w, h, 10, 1000)
    return result


CLOSE_BUTTON = (55, 55)
DECOR_CORNER = (62, 62)
DECOR_MEDIUM = (180, 42)
DECOR_LOW = (140, 30)
DECOR_ROOF = (84, 52)
DECOR_BUTTON = (84, 30)
CLOSE_BACK = (66, 66)


def close_buttons(up, over, down):
    return {up: CLOSE_BUTTON, over: CLOSE_BUTTON, down: CLOSE_BUTTON}


SKIN_INTERFACE = {
    "autumn": close_buttons("close_btn_up_spr", "close_btn_over_spr", "close_btn_down_spr"),
    "spring": dict(close_buttons("spring_close_btn_up_spr", "spring_close_btn_over_spr",
                                 "spring_close_btn_down_spr"), **{
        "spring_close_btn_back_img_spr": CLOSE_BACK,
        "spring_herb_large_spr": DECOR_MEDIUM,
        "spring_flowers_white_left_spr": DECOR_CORNER,
        "spring_flowers_white_right_spr": DECOR_CORNER,
    }),
    "winter": dict(close_buttons("close_btn_up_christmas_spr", "close_btn_over_christmas_spr",
                                 "close_btn_down_christmas_spr"), **{
        "christmas_title_roof_left_spr": DECOR_ROOF,
        "christmas_title_roof_right_spr": DECOR_ROOF,
        "dialog_right_corner_christmas_spr": DECOR_CORNER,
        "dialog_left_corner_1_small_snow_spr": DECOR_CORNER,
        "dialog_right_corner_1_small_snow_spr": DECOR_CORNER,
        "left_dialog_bottom_corner_christmas_spr": DECOR_CORNER,
        "right_dialog_bottom_corner_christmas_spr": DECOR_CORNER,
        "christmas_button_snow_left_spr": DECOR_BUTTON,
        "christmas_button_snow_right_spr": DECOR_BUTTON,
    }),
    "halloween": dict(close_buttons("close_btn_up_halloween_spr", "close_btn_over_halloween_spr",
                                    "close_btn_down_halloween_spr"), **{
        "halloween_roof_left_spr": DECOR_ROOF,
        "halloween_roof_right_spr": DECOR_ROOF,
        "dialog_right_corner_short_halloween_spr": DECOR_CORNER,
        "left_dialog_bottom_corner_pumpkin_halloween_spr": DECOR_CORNER,
        "right_dialog_bottom_corner_pumpkin_halloween_spr": DECOR_CORNER,
        "halloween_button_left_spr": DECOR_BUTTON,
        "halloween_button_right_spr": DECOR_BUTTON,
    }),
    "summer": dict(close_buttons("summer_close_btn_up_spr", "summer_close_btn_over_spr",
                                 "summer_close_btn_down_spr"), **{
        "summer_close_btn_back_img_spr": CLOSE_BACK,
        "summer_shells_medium_spr": DECOR_MEDIUM,
        "summer_algae_low_spr": DECOR_LOW,
        "summer_shells_angle_left_spr": DECOR_CORNER,
        "summer_shells_angle_right_spr": DECOR_CORNER,
    }),
    "circus": dict(close_buttons("circus_close_btn_up_spr", "circus_close_btn_over_spr",
                                 "circus_close_btn_down_spr"), **{
        "circus_close_btn_back_img_spr": CLOSE_BACK,
        "circus_festoon_medium_spr": DECOR_MEDIUM,
        "circus_festoon_spr": DECOR_LOW,
        "circus_pavilion_angle_left_spr": DECOR_CORNER,
        "circus_pavilion_angle_right_spr": DECOR_CORNER,
    }),
    "harvest": dict(close_buttons("harvest_close_btn_up_spr", "harvest_close_btn_over_spr",
                                  "harvest_close_btn_down_spr"), **{
        "harvest_close_btn_back_img_spr": CLOSE_BACK,
        "harvest_fruit_medium_spr": DECOR_MEDIUM,
        "harvest_nuts_spr": DECOR_LOW,
        "harvest_watermelon_angle_left_spr": DECOR_CORNER,
        "harvest_watermelon_angle_right_spr": DECOR_CORNER,
    }),
    "festival": dict(close_buttons("festival_close_btn_up_spr", "festival_close_btn_over_spr",
                                   "festival_close_btn_down_spr"), **{
        "festival_close_btn_back_img_spr": CLOSE_BACK,
        "festival_ball_medium_spr": DECOR_MEDIUM,
        "festival_ball_long_spr": (130, 22),
        "festival_candy_spr": DECOR_LOW,
        "festival_red_tape_angle_left_spr": DECOR_CORNER,
        "festival_red_tape_angle_right_spr": DECOR_CORNER,
    }),
}

# The support mode's tools: their back, their close button and the big arrows of the loading
# preview.
SUPPORT_TOOLS_INTERFACE = {
    "support_back_spr": (SCREEN_W, SCREEN_H),
    "support_btn_close_up_spr": CLOSE_BUTTON, "support_btn_close_over_spr": CLOSE_BUTTON,
    "support_btn_close_down_spr": CLOSE_BUTTON,
    # the location jump's lock mark (stretched over a cell) and the back of its mini-game cells
    "support_lock_pixel_spr": (4, 4), "puzzle_type_icon_back_spr": (95, 95),
    # the support overlays' buttons
    "all_btn_support_up_spr": (40, 40), "all_btn_support_over_spr": (40, 40),
    "all_btn_support_down_spr": (40, 40),
    # the quest tree's id button
    "design_resize_btn_spr": (25, 25), "design_resize_spr": (25, 25),
    # the local checkpoint grid's picture of a slot saved on the town map
    "hose_icon_big_apartment_spr": (64, 64),
    # the quest list's cell: its dark plate and the frame of its quest's icon
    "scn_quest_dialog_back_spr": (320, 140), "scn_interface_bottom_tool_cell_up": (90, 90),
}
for _stem in ["arrow_left_big", "arrow_right_big"]:
    for _look in ["up", "over", "down"]:
        SUPPORT_TOOLS_INTERFACE["%s_%s_spr" % (_stem, _look)] = (21, 41)

# --------------------------------------------------------------------------------------------
# The static list, kept for the whole run: the loading views' art, which shows before and
# between the screens' own lists (the title's start picture and bar of every loading skin, the
# pictures of a change of screen with each event's art, the social-login picture and throbber).

LOADING_SKINS = ["autumn", "halloween", "valentine", "spring", "circus", "summer", "harvest",
                 "city_festival"]
EVENT_LOADING_ART = ["halloween", "winter", "spring", "circus", "summer", "harvest",
                     "city_festival"]
LOADING_PICTURE = (800, 600)


def static_sprites():
    sprites = {
        "loading_screen_back_spr": (SCREEN_W, SCREEN_H),
        "loading_screen_spr": LOADING_PICTURE,
        "loading_screen_facebook_spr": (600, 400),
        "start_screen_progressbar_back_spr": (600, 40),
    }
    for n in range(1, 6):
        sprites["loading_screen_%d_spr" % n] = LOADING_PICTURE
    for skin in LOADING_SKINS:
        sprites["start_%s_screen_spr" % skin] = (SCREEN_W, SCREEN_H)
        sprites["start_%s_screen_progressbar_spr" % skin] = (580, 24)
    for event in EVENT_LOADING_ART:
        sprites["loading_screen_%s_spr" % event] = LOADING_PICTURE
    return sprites


STATIC_ANIMATIONS = {"throbber_facebook_login_anim": (42, 42, 12, 1000),
                     "throbber_anim": (32, 32, 12, 1000)}

# The town map's own pictures: the map, its fog, the house plates and bars, the award drops and
# the photo's frame (the friend's town shows the same).
MAP_SPRITES = {
    "selector_01_back_spr": (1024, 768),
    "selector_fog_spr": (512, 384),
    "selector_fog_corner_left_top_spr": (128, 128),
    "selector_fog_corner_right_top_spr": (128, 128),
    "selector_fog_corner_left_bottom_spr": (128, 128),
    "selector_fog_corner_right_bottom_spr": (128, 128),
    "selector_fog_center_left_spr": (64, 64),
    "selector_fog_center_right_spr": (64, 64),
    "selector_fog_center_top_spr": (64, 64),
    "selector_fog_center_bottom_spr": (64, 64),
    "house_button_spr": (70, 80),
    "house_button_gold_plus_spr": (70, 80),
    "house_button_inactive_spr": (70, 80),
    "house_button_pb_spr": (112, 10),
    "house_button_pb_back_spr": (112, 10),
    "house_shield_icon_spr": (80, 80),
    "energy_object_ico_spr": (64, 64),
    "money_object_ico_spr": (64, 64),
    "stamp_icon_big_spr": (64, 64),
    "exp_object_ico_spr": (64, 64),
    "icon_reputation_drop_spr": (64, 64),
    "icon_strength_spr": (64, 64),
    "selector_pointer_spr": (64, 64),
}
for plate in [0, 2, 4, 5, 6, 7, 8, 9, 11]:
    MAP_SPRITES["house_button_with_pb_%d_spr" % plate] = (70, 80)

# A friend's town: its bottom bar, its strength, reputation and name panels.
FRIEND_TOWN_SPRITES = {
    "sel_bottom_panel_left_decorate_spr": (64, 90),
    "sel_bottom_panel_center_spr": (128, 90),
    "sel_bottom_panel_right_decorate_spr": (64, 90),
    "user_avatar_frame_spr": (72, 72),
    "friend_level_icon_img_spr": (44, 40),
    "friend_level_icon_img_f_spr": (72, 72),
    "hand_visit_friend_spr": (48, 48),
    "diary_counter_back_spr": (48, 36),
    "back_name_avatar_friend_spr": (240, 44),
    "home_button_up_spr": (96, 96),
    "home_button_over_spr": (96, 96),
    "home_button_down_spr": (96, 96),
    "strength_progress_bar_spr": (150, 18),
    "reputation_progress_bar_spr": (184, 16),
    "reputation_panel_lvl_spr": (66, 66),
    "friend_name_panel_back_spr": (270, 48),
}

# The house dialog: its back and decor in every badge metal, the card frames, picture frames and
# progress bars of every mastery level, the locks, arrows and the entry cost.
HOUSE_DIALOG_SPRITES = {
    "selector_location_dlg_back_spr": (900, 620),
    "house_card_back_spr": (132, 56),
    "house_card_back_dis_spr": (132, 56),
    "location_card_back_spr": (266, 360),
    "location_locked_spr": (240, 300),
    "location_locked_items_spr": (240, 180),
    "location_locked_substrate_spr": (226, 36),
    "item_paper_back_spr": (64, 64),
    "candle_spr": (32, 32),
    "transition_cost_object_back_spr": (44, 44),
    "final_mastering_reward_back_spr": (48, 48),
    "check_mark_on_spr": (32, 32),
    "check_mark_off_spr": (32, 32),
    "complete_level_progress_panel_spr": (226, 18),
    "complete_level_progress_bar_spr": (222, 14),
    "complete_level_progress_panel_cover_spr": (226, 18),
    "medium_blue_btn_up_spr": (160, 50),
    "medium_blue_btn_over_spr": (160, 50),
    "medium_blue_btn_down_spr": (160, 50),
    "medium_green_btn_dis_spr": (160, 50),
    "arrow_left_btn_up_spr": (48, 64),
    "arrow_left_btn_over_spr": (48, 64),
    "arrow_left_btn_down_spr": (48, 64),
    "arrow_right_btn_up_spr": (48, 64),
    "arrow_right_btn_over_spr": (48, 64),
    "arrow_right_btn_down_spr": (48, 64),
}
for root in ["metal", "paper", "wooden", "bronze", "silver", "gold", "sapphire", "emerald",
             "taaffeite"]:
    HOUSE_DIALOG_SPRITES["house_dialog_%s_top_spr" % root] = (200, 80)
    for part in ["close_btn", "header_line", "header_line_angle", "header_line_angle_f",
                 "header_decorate_angle", "header_decorate_angle_f", "header_decorate_center",
                 "header_decorate_center_f", "header_decorate_arch", "header_decorate_arch_f",
                 "footer_decorate", "footer_decorate_f", "footer_decorate_center",
                 "footer_decorate_center_f", "footer_decorate_angle", "footer_decorate_angle_f",
                 "footer_decorate_down_center"]:
        HOUSE_DIALOG_SPRITES["sel_loc_dlg_back_%s_%s_spr" % (root, part)] = (84, 52)
    for part, size in [("up", (260, 64)), ("center_left", (24, 224)),
                       ("center_right", (24, 224)), ("down", (260, 88))]:
        HOUSE_DIALOG_SPRITES["sel_loc_dlg_small_frame_%s_%s_spr" % (root, part)] = size
    if root != "metal":
        HOUSE_DIALOG_SPRITES["play_btn_%s_img_spr" % root] = (240, 180)
        HOUSE_DIALOG_SPRITES["complete_level_progress_bar_%s_spr" % root] = (222, 14)
        HOUSE_DIALOG_SPRITES["complete_level_progress_panel_cover_%s_spr" % root] = (226, 18)
# The play button laid over an open card's picture, with the play badge in its corner.
for state in ("up", "over", "down"):
    HOUSE_DIALOG_SPRITES["location_play_btn_%s_spr" % state] = (240, 180)

for medal in ["03", "04", "05", "06", "07", "08", "10"]:
    HOUSE_DIALOG_SPRITES["house_master_level_large_%s_spr" % medal] = (128, 128)
HOUSE_DIALOG_SPRITES["screen_house_upgrade_back_spr"] = (600, 520)
for frame in ["01", "02", "04", "05", "06", "07", "08", "09", "11"]:
    HOUSE_DIALOG_SPRITES["house_badge_upgrade_frame_%s_spr" % frame] = (300, 240)
HOUSE_DIALOG_SPRITES.update({
    "big_green_btn_up_spr": (200, 60), "big_green_btn_over_spr": (200, 60),
    "big_green_btn_down_spr": (200, 60), "house_upgrade_icon_spr": (64, 64),
    "not_enough_items_back_spr": (480, 320), "house_badge_update_back_spr": (600, 520),
    "new_location_unlock_back_spr": (600, 520), "download_lock_back_spr": (240, 300),
    "progress_bar_dowlodad_back_spr": (200, 18), "progress_bar_dowlodad_fill_spr": (200, 18),
    "progress_bar_dowlodad_fill_bw_spr": (200, 18), "progress_bar_dowlodad_frame_spr": (204, 22),
    "download_lock_error_spr": (64, 64), "download_lock_loading_spr": (64, 64),
    "download_lock_pause_spr": (64, 64), "download_lock_throbber_spr": (32, 32),
    "download_lock_info_btn_spr": (32, 32), "notice_close_btn_up_spr": (55, 55),
    "notice_close_btn_over_spr": (55, 55), "notice_close_btn_down_spr": (55, 55),
})
for symbol in ["christmas", "spring", "circus", "summer", "harvest", "halloween", "city_festival"]:
    HOUSE_DIALOG_SPRITES["time_event_%s_symbol_spr" % symbol] = (40, 40)

# The photo of the town: its frame, film strips and caption, and the preview's buttons.
PHOTO_SPRITES = {
    "sys_screenshot_frame_spr": (1024, 768),
    "sys_screenshot_top_film_spr": (268, 256),
    "sys_screenshot_bottom_film_spr": (1024, 768),
    "sys_screenshot_dialog_eng_lbl_spr": (690, 50),
    "selector_photo_preview_back_spr": (900, 700),
    "photo_confirm_back_spr": (480, 260),
    "twitter_icon_spr": (64, 64),
    "twitter_icon_over_spr": (64, 64),
    "twitter_icon_down_spr": (64, 64),
    "facebook_icon_spr": (64, 64),
    "facebook_icon_over_spr": (64, 64),
    "facebook_icon_down_spr": (64, 64),
    "medium_green_btn_up_spr": (160, 50),
    "medium_green_btn_over_spr": (160, 50),
    "medium_green_btn_down_spr": (160, 50),
}

# The collections dialog: its back, tabs and list, the rows' backs, tool bars and doors, the lock
# cover, the filter switches, the badges and the wishlist strip (the pictures the code chooses
# among; the layouts of the rows and their parts bring the rest at the catalogue's sizes).
COLLECTIONS_INTERFACE = {
    "selector_location_dialog_back_spr": (128, 128), "collections_dlg_header_left_spr": (492, 62),
    "wishlist_cnt_back_img_spr": (472, 42), "wishlist_cnt_label_back_img_spr": (109, 36),
    "collections_dlg_up_spr": (160, 24), "collection_dlg_title_spr": (200, 50),
    "collections_dlg_band_spr": (64, 8), "bottom_separator_spr": (64, 6),
    "sel_loc_dlg_back_metal_footer_decorate_center_spr": (16, 64),
    "sel_loc_dlg_back_metal_footer_decorate_center_f_spr": (16, 64),
    "sel_loc_dlg_back_metal_footer_decorate_angle_spr": (40, 40),
    "sel_loc_dlg_back_metal_footer_decorate_angle_f_spr": (40, 40),
    "sel_loc_dlg_back_metal_footer_decorate_down_center_spr": (64, 16),
    "sel_loc_dlg_back_metal_footer_decorate_spr": (60, 60),
    "sel_loc_dlg_back_metal_footer_decorate_f_spr": (60, 60),
    "scroll_back_up_spr": (22, 10), "scroll_back_center_spr": (22, 64),
    "scroll_back_down_spr": (22, 10), "achievements_back_btn_spr": (620, 48),
    "achievements_back_btn_new_spr": (620, 48),
    "collection_back_img_spr": (934, 232), "collection_lock_back_spr": (467, 232),
    "toolbar_cover_spr": (122, 168), "final_item_door_img_spr": (140, 168),
    "mail_grey_btn_spr": (80, 36), "mail_yellow_btn_spr": (80, 36), "mail_green_btn_spr": (80, 36),
    "collection_locked_by_level_img_spr": (60, 60), "no_wifi_icon_spr": (48, 48),
    "pause_icon_spr": (48, 48), "download_icon_spr": (40, 40),
    "download_error_icon_spr": (40, 40), "download_pause_icon_spr": (40, 40),
    "download_frame_spr": (290, 28), "download_progress_spr": (282, 20),
    "download_progress_error_spr": (282, 20),
    "diary_counter_back_spr": (36, 36), "diary_counter_dark_back_spr": (36, 36),
    "wishlist_cnt_item_back_empty_spr": (76, 76), "wishlist_cnt_item_back_fill_spr": (76, 76),
    "collection_dlg_field_back_spr": (440, 82),
}
for look in ["", "_over", "_down"]:
    for colour in ["grey", "yellow", "green"]:
        COLLECTIONS_INTERFACE["compile_%s_btn%s_spr" % (colour, look)] = (122, 42)
COLLECTIONS_ANIMATIONS = {"collection_eff_door_key_ani": (48, 48, 12, 1000)}

# The catalogue's pictures: every sprite id that the item, collection, achievement and town data
# files and the top bar's and scene results' layouts name (a quoted id ending in "_spr"), listed
# where it is shown: items, achievements and those panels in the common interface list (every
# screen shows item strips and reward dialogs), houses, location
# cards and mastery medals in the town maps' lists. A data file added to these folders brings its
# pictures with it. Sizes by the id's form (first match).

CATALOGUE_FILES = [
    ("interface", ["assets/data/scripts/items_data", "assets/data/scripts/achievements",
                   "assets/data/scripts/desc",
                   "assets/data/scripts/dialogs/desc/experience_level_up_dialog_desc.tbl",
                   "assets/data/scripts/dialogs/desc/ho_complete_dialog_desc.tbl",
                   "assets/data/scripts/dialogs/desc/collections_dialog_desc.tbl"]),
    ("town", ["assets/data/scripts/houses.tbl", "assets/data/scripts/locations.tbl",
              "assets/data/scripts/locations_in_house.tbl"]),
]

CATALOGUE_SIZES = [
    ("house_card_", (180, 240)),
    ("house_master_lvl_big_", (64, 64)), ("house_locked_big_", (64, 64)),
    ("house_unlock_now_big_", (64, 64)),
    ("house_master_lvl_", (40, 40)), ("house_locked_", (40, 40)), ("house_unlock_now_", (40, 40)),
    ("house_", (96, 96)), ("icon_", (180, 120)),
    ("achievement_icon_", (96, 96)),
    ("collection_", (95, 95)), ("artifact_", (95, 95)),
]
CATALOGUE_DEFAULT_SIZE = {"interface": (96, 96), "town": (256, 160)}


def catalogue_files(paths):
    for path in paths:
        full = os.path.join(ROOT, path)
        if os.path.isdir(full):
            for name in sorted(os.listdir(full)):
                if name.endswith(".tbl"):
                    yield os.path.join(full, name)
        elif os.path.exists(full):
            yield full


def catalogue_sprites(where):
    sprites = {}
    for home, paths in CATALOGUE_FILES:
        if home != where:
            continue
        for path in catalogue_files(paths):
            with open(path, encoding="utf-8") as f:
                for sprite_id in re.findall(r'"([a-z0-9_]+_spr)"', f.read()):
                    size = CATALOGUE_DEFAULT_SIZE[home]
                    for prefix, prefix_size in CATALOGUE_SIZES:
                        if sprite_id.startswith(prefix):
                            size = prefix_size
                            break
                    sprites[sprite_id] = size
    return sprites


# --------------------------------------------------------------------------------------------
# Particle effect files: path under assets/particles -> {effect: duration in ms}.

DIGITS = ["n%d" % d for d in range(10)] + ["n%d_gold" % d for d in range(10)]
HINT_BONUSES = ["hint", "photo", "magic_ball", "palette", "lamp", "day", "pawn", "hourglass",
                "sun"]


# The houses whose mastery brings effects of their own onto the town map.
MASTERING_HOUSES = ["railway_station", "bakerson_str_18", "police", "shop", "amusement_park",
                    "cemetry", "gas_station", "junkyard", "uptown_house", "hospital", "mansion",
                    "motor_ship", "marquee"]


def particle_files():
    files = {
        "ho/common_ho.ptc": {"bank_coins": 1500, "bank_stamps": 1500, "special_offer_effect": 1500,
                             "magic_find": 1500, "find_item_sparks": 800, "hint_spark": 1200,
                             "wrong_click": 600, "zoom_open": 700,
                             # finds, flights, cats, stamps and the timer panel of the scene
                             "SI_click": 800, "SI_click_gold": 800, "SI_tail": 1500,
                             "diff_mode_effect": 800, "diff_mode_effect_gold": 800,
                             "cat_tile_smoke": 900, "mark_particle": 1000,
                             "timer_buy_ho_effect": 1200, "timer_buy_ho_iphone_effect": 1200},
        "ho/common_ho_combo_no_pvr.ptc": dict(
            {name: 900 for name in DIGITS},
            **{"Combo": 900, "Combo_gold": 900, "Combo2": 900, "loc_combo_plus": 900,
               "loc_combo_plus_gold": 900},
            # the combo bar's rewards, its last levels and its fuse
            **{"combo_panel_effect_prize": 1200, "combo_panel_max_progress": 1500,
               "combo_panel_effect_ice": 1200, "combo_panel_effect_ice_over": 1200,
               "combo_fuse": 1000},
            # the pointers of the scene tutorial's combo lessons
            **{"combo_tutorial_pb1": 1000, "combo_tutorial_pb2": 1000}),
        "ho/common_ho_bonus.ptc": dict(
            {"bonus_" + name: 1500 for name in HINT_BONUSES},
            # what the bonuses play in the scene
            **{"hint_particle": 1200, "photo_effect": 900, "toimage_effect_panel": 1650,
               "fiery_sun_bonus_effect": 1500, "bonus_magic_ball_use_effect": 1200}),
        "puzzle/common_puzzle.ptc": {"puzzle_piece_found": 900, "puzzle_piece_wrong": 600,
                                     "puzzle_complete": 2500,
                                     # the panel, the pieces, the shop and the result dialogs
                                     "timer_buy_puzzle_effect": 1200,
                                     "puzzle_effect_find_diff_amusement": 1200,
                                     "item_ho_dialog_item_buy": 900,
                                     "congratulation_window_big": 3000,
                                     "congratulation_window_iphone_medium": 3000,
                                     "congratulation_window_iphone_wide": 3000,
                                     "location_complete_progressbar": 1200,
                                     "mastering_medal_effect": 1200, "score_tail_02": 1000},
        "selector/selectorscreen.ptc": {"selector_leaves": 4000, "house_highlight": 1500,
                                        "collection_item": 1200, "collection_final_item": 2000,
                                        "collection_door": 1500, "collection_door_iphone": 1500,
                                        "award_drop_sparks": 1200,
                                        "selector_background_effect_city": 6000,
                                        "selector_background_effect_weather": 6000,
                                        "selector_background_effect_fogs": 6000,
                                        "selector_house_button": 1500,
                                        "selector_house_button_gold": 1500,
                                        "selector_expirience_medal": 1200,
                                        "mastering_salute": 1400, "totem_give_award": 1200,
                                        "totem_full": 2000, "totem_charging": 2000,
                                        "totem_appearing": 1500,
                                        "main_panel_diary_btn": 1500,
                                        "button_christmas_event_effect": 1500,
                                        "button_christmas_event_complete_effect": 1200,
                                        # the wheel of fortune's dialog and its result
                                        "congratulation_window_medium": 3000,
                                        "wheel_of_fortune_dialog_prize": 1500,
                                        "wheel_of_fortune_dialog": 3000,
                                        "wheel_of_fortune_center": 2000,
                                        "wheel_of_fortune_button": 1500,
                                        "wheel_of_fortune_sector_prize": 1500,
                                        # the strength panel's burst at a grant
                                        "force_up": 1200,
                                        # the daily award's check mark of the day and its
                                        # amulet part's fifth day
                                        "daily_award_coins_check": 1200,
                                        "daily_award_stamps_check": 1200,
                                        "daily_award_part_complete": 2000},
        "selector/selectorscreen_unlock_btn_effect_no_pvr.ptc": {"unlock_btn_effect": 1500,
                                                                 "unlock_scene_effect": 1500,
                                                                 "unlock_scene_effect_iphone": 1500,
                                                                 "item_shop_buy": 900,
                                                                 "item_info_dialog_item_buy": 900,
                                                                 "bank_coins": 1500,
                                                                 "bank_stamps": 1500,
                                                                 "special_offer_effect": 1500},
        "selector/selectorscreen_mastering_collections.ptc": {"mastering_collections": 2000},
    }
    for house in MASTERING_HOUSES:
        files["selector/selectorscreen_mastering_%s.ptc" % house] = {
            "%s_mastering_%d" % (house, level): 4000 for level in range(1, 4)}
    for scene_id, stem in SCENES:
        if scene_id in NO_SCENE_PARTICLES or scene_id in SCENE_PARTICLES_OF:
            continue
        files["ho/%s.ptc" % stem] = {stem + "_ambient": 3000, stem + "_item_found": 1200}
    for puzzle_id, _, particles in PUZZLES:
        if particles:
            files["puzzle/%s.ptc" % particles] = dict(
                {particles + "_effect": 1500, particles + "_win": 2500},
                **make_puzzle_data.record_particles(puzzle_id))
    return files


# --------------------------------------------------------------------------------------------
# The screen registry's rows, in registration order: support and test screens, main screens,
# mini-games, scenes.

SKIN_MANAGER = "selectors/selector_skin_manager"
MAP_MODULES = [SKIN_MANAGER, "selectors/selector_house_mastering",
               "selectors/selector_house_mastering_effect"]
# The map's layouts, read by its preload rather than by the frame that builds it.
MAP_LAYOUTS = "selectors/selector_screen_layouts"
HO_BASE = "screens.ho.base_ho_screen"
SUPPORT_SPLASH_MODULE = "assets/data/scripts/support/support_splash_screen"
SELECTOR_PTC = ["assets/particles/selector/selectorscreen.ptc",
                "assets/particles/selector/selectorscreen_unlock_btn_effect_no_pvr.ptc"]
COMMON_HO = "assets/particles/ho/common_ho.ptc"
COMMON_HO_COMBO = "assets/particles/ho/common_ho_combo_no_pvr.ptc"
COMMON_HO_BONUS = "assets/particles/ho/common_ho_bonus.ptc"
COMMON_PUZZLE = "assets/particles/puzzle/common_puzzle.ptc"


def registry_rows():
    """Each row: (kind, id, fields) with the fields in the order they are written."""
    rows = []
    for screen in ["SupportSplashScreen", "SupportNewGameSplashScreen", "SupportReloadScreen",
                   "SupportReloadHOScreen"]:
        rows.append(("support", screen, [("type", "none"), ("module", SUPPORT_SPLASH_MODULE),
                                         ("read_anew", True)]))
    rows.append(("support", "SupportGodModeScreen",
                 [("type", "none"), ("module", "assets/data/scripts/screens/support_god_mode_screen"),
                  ("read_anew", True)]))
    for screen, module, selector_particles in [
            ("TestScreen", "support/test_screen", True),
            ("TestFriendsScreen", "support/test_friends_screen", True),
            ("TestCollectionsScreen", "support/test_collections_screen", False),
            ("TestDialogScreen", "support/test_dialog_screen", True)]:
        fields = [("type", "none"), ("resource_screen", "CreditsScreen")]
        if selector_particles:
            fields.append(("particles", SELECTOR_PTC))
        rows.append(("support", screen, fields + [("module", module)]))

    rows.append(("main", "SplashScreen",
                 [("type", "splash"), ("module", "assets/data/scripts/screens/screen_splash"),
                  ("read_anew", True)]))
    for screen in ["SelectorScreen", "SelectorReloadScreen"]:
        fields = [("type", "ScreenType.ADVENTURE"), ("playing", True)]
        # The rebuild row counts on an earlier map preload for the map's modules.
        if screen == "SelectorScreen":
            fields.append(("preload_modules", MAP_MODULES + [MAP_LAYOUTS]))
        fields += [("resource_screen", "SelectorScreen"), ("particle_tail", "selector_effects"),
                   ("module", "selectors/selector_screen"), ("screen_class", "SelectorScreen"),
                   ("screen_id", "SelectorScreen")]
        rows.append(("main", screen, fields))
    rows.append(("main", "FriendSelectorScreen",
                 [("type", "ScreenType.ADVENTURE"), ("playing", True),
                  ("preload_modules", MAP_MODULES), ("resource_screen", "FriendSelectorScreen"),
                  ("particle_tail", "selector_effects"),
                  ("module", "selectors/friend_selector_screen"),
                  ("screen_class", "FriendSelectorScreen"), ("screen_id", "FriendSelectorScreen")]))
    rows.append(("main", "CreditsScreen",
                 [("type", "ScreenType.CREDITS"), ("preload_modules", [SKIN_MANAGER]),
                  ("resource_screen", "CreditsScreen"), ("particles", SELECTOR_PTC),
                  ("module", "assets/data/scripts/screens/credits_screen"), ("read_anew", True)]))
    rows.append(("main", "FacebookLoginScreen",
                 [("type", "none"), ("resource_screen", "CreditsScreen"),
                  ("module", "assets/data/scripts/screens/facebook_login_screen"),
                  ("read_anew", True)]))

    for puzzle_id, _, own in PUZZLES:
        # The hidden-object common file comes first on the pair-finding game.
        particles = ([COMMON_HO, COMMON_PUZZLE] if puzzle_id == "FindAPairPuzzle"
                     else [COMMON_PUZZLE, COMMON_HO])
        if own:
            particles.append("assets/particles/puzzle/%s.ptc" % own)
        rows.append(("puzzle", puzzle_id,
                     [("type", "ScreenType.PUZZLE"), ("playing", True),
                      ("preload_modules", [SKIN_MANAGER]), ("resource_screen", puzzle_id),
                      ("particles", particles), ("particle_tail", "common_screens"),
                      ("module", PUZZLE_MODULES[puzzle_id])]))

    for scene_id, stem in SCENES:
        particles = [COMMON_HO, COMMON_HO_COMBO]
        if scene_id not in NO_SCENE_PARTICLES:
            particles.append("assets/particles/ho/%s.ptc" % SCENE_PARTICLES_OF.get(scene_id, stem))
        particles.append(COMMON_HO_BONUS)
        rows.append(("hidden", scene_id,
                     [("type", "ScreenType.HIDDEN"), ("playing", True),
                      ("preload_modules", [HO_BASE]), ("resource_screen", scene_id),
                      ("particles", particles), ("particle_tail", "common_screens"),
                      ("module", "locations/" + stem),
                      ("reload_unit", "assets/data/scripts/locations/" + stem)]))
    return rows


def registry_text():
    out = ["-- The screen registry's rows, in registration order: for each screen, how it is made.",
           "-- Written by tools/make_screen_data.py.",
           "--   kind: support, main, puzzle or hidden; type: the screen's kind of screen;",
           "--   playing: a playing screen (with the game's screen base) or the engine's plain one;",
           "--   preload_modules: loaded once before the screen's lists are set; resource_screen:",
           "--   the resource row whose lists the preload sets (none: the row keeps what the last",
           "--   screen set, and has no preload); particles: set after the lists, followed by the",
           "--   particle_tail (none, common_screens or selector_effects); module: what the create",
           "--   loads (read_anew: on every create); screen_class and screen_id: what it builds",
           "--   (the row's id by default); reload_unit: read anew by the developers' scene reload.",
           "ScreenRegistry = {"]
    for kind, screen_id, fields in registry_rows():
        out.append("  {")
        screen_type = fields[0][1]
        out.append("    id = %s, kind = %s, type = %s," %
                   (text(screen_id), text(kind),
                    screen_type if screen_type.startswith("ScreenType.") else text(screen_type)))
        for name, value in fields[1:]:
            if isinstance(value, bool):
                shown = "true" if value else "false"
            elif isinstance(value, list):
                shown = "{ " + ", ".join(text(v) for v in value) + " }"
                if len(name) + len(shown) > 88:
                    shown = "{\n" + "".join("      %s,\n" % text(v) for v in value) + "    }"
            elif value.startswith("ScreenType."):
                shown = value
            else:
                shown = text(value)
            out.append("    %s = %s," % (name, shown))
        out.append("  },")
    out.append("}")
    return "\n".join(out) + "\n"


# --------------------------------------------------------------------------------------------
# Writers


OUTPUT = generated_files.Output("make_screen_data.py")
write = OUTPUT.write


def num(value):
    return str(int(value)) if float(value).is_integer() else repr(value)


def text(value):
    return '"' + value.replace("\\", "\\\\").replace('"', '\\"') + '"'


_LAYOUT_USES = {}


def res_text(comment, sprites, animations):
    """A resource list's text; a sprite's size comes from where the layouts show it when the
    size given here has the shape of none of its uses."""
    if not _LAYOUT_USES:
        _LAYOUT_USES.update(layout_uses.layout_uses())
    lines = ["-- " + comment, "resources = {", "  sprites = {"]
    for sprite_id in sorted(sprites):
        w, h = layout_uses.fitted_size(sprite_id, sprites[sprite_id], _LAYOUT_USES)
        lines.append("    %s = { w = %s, h = %s }," % (sprite_id, num(w), num(h)))
    lines.append("  },")
    if animations:
        lines.append("  animations = {")
        for anim_id in sorted(animations):
            w, h, frames, duration = animations[anim_id]
            lines.append("    %s = { w = %s, h = %s, frames = %d, duration = %d }," %
                         (anim_id, num(w), num(h), frames, duration))
        lines.append("  },")
    lines.append("}")
    return "\n".join(lines) + "\n"


def animation_size(anim_id):
    for prefix, size in ANIMATION_SIZES.items():
        if anim_id.startswith(prefix):
            return size
    sys.exit("no size for the animation " + anim_id)


def animations_of(list_key):
    result = {}
    for puzzle_id, stem, _ in PUZZLES:
        if list_key == "puzzles/" + stem:
            result.update(make_puzzle_data.deck_resources(puzzle_id)[1])
    for _, _, steps in MODELS:
        for _, anim_id, _, _, _ in steps:
            for prefix, homes in ANIMATION_HOMES:
                if anim_id.startswith(prefix) and list_key in homes:
                    result[anim_id] = animation_size(anim_id)
    return result


def screen_lists():
    """(list key, LocationResFiles row id or None, ScreenType, comment, sprites)"""
    lists = []
    town = {"selector_houses_back_spr": (2048, 1536)}
    for house in HOUSES:
        town["selector_house_%s_spr" % house] = (256, 256)
        town["selector_house_%s_lock_spr" % house] = (64, 64)
    for scene_id, stem in SCENES:
        town["icon_%s_spr" % stem] = (180, 120)
    for _, stem, _ in PUZZLES:
        town["icon_%s_spr" % stem] = (180, 120)
    town.update(catalogue_sprites("town"))
    town.update(MAP_SPRITES)
    town.update(HOUSE_DIALOG_SPRITES)
    lists.append(("selectors/selector_screen", "SelectorScreen", "SELECTOR",
                  "The town map: its back, houses, location icons and figures.",
                  dict(town, selector_screen_back_spr=(2048, 1536))))
    lists.append(("selectors/friend_selector_screen", "FriendSelectorScreen", "SELECTOR",
                  "A friend's town: the town's pieces under the friend's back.",
                  dict(town, friend_selector_screen_back_spr=(2048, 1536), **FRIEND_TOWN_SPRITES)))
    lists.append(("credits_screen", "CreditsScreen", "CREDITS",
                  "The credits; also the list of the social-login, support and test screens.",
                  {"credits_screen_back_spr": (SCREEN_W, SCREEN_H), "credits_logo_spr": (400, 200),
                   "credits_back_btn_spr": (160, 50),
                   "credits_screen_back_atlas_spr": (SCREEN_W, SCREEN_H),
                   "credits_screen_text_back_left_up_spr": (260, 386),
                   "credits_screen_text_header_left_up_spr": (260, 59),
                   "credits_screen_text_header_left_down_spr": (260, 59),
                   "credits_screen_text_header_right_down_spr": (260, 59),
                   "credits_quill_spr": (120, 90), "credits_marsh_spr": (300, 140),
                   # the developer test screens: the sandbox's bar and strip, the dialog
                   # test's layered back
                   "loc_farm_attic_spr": (200, 300),
                   "common_dlg_ui_title_violet_left_spr": (100, 50),
                   "common_dlg_ui_title_violet_center_spr": (40, 50),
                   "test_dialog_back_spr": (600, 420),
                   "test_dialog_inner_back_spr": (540, 300)}))
    for puzzle_id, stem, _ in PUZZLES:
        deck_sprites, _ = make_puzzle_data.deck_resources(puzzle_id)
        lists.append(("puzzles/" + stem, puzzle_id, "PUZZLE", "The mini-game " + puzzle_id + ".",
                      dict(PUZZLE_INTERFACE, **deck_sprites,
                           **{stem + "_back_spr": (SCREEN_W, SCREEN_H),
                              stem + "_piece_spr": (96, 96)})))
    sys.dont_write_bytecode = True
    import make_location_data  # the locations' own pictures come from their generator
    for scene_id, stem in SCENES:
        lists.append(("locations/" + stem, scene_id, "HIDDEN",
                      "The hidden-object scene " + scene_id + ".",
                      dict(SCENE_INTERFACE, **COMBO_INTERFACE, **SCENE_BONUS_SPRITES,
                           **SCENE_MODE_SPRITES,
                           **make_location_data.scene_sprites(scene_id, stem))))
    return lists


def main():
    write("assets/data/scripts/screens/screen_registry.tbl", registry_text())

    lists = screen_lists()

    rows = ["-- The resource list of every screen that prepares resources, and the screen's kind.",
            "-- Written by tools/make_screen_data.py.", "LocationResFiles = {"]
    for key, row_id, stype, comment, sprites in lists:
        path = "assets/data/res/%s.res" % key
        rows.append("  %s = { res = %s, stype = ScreenType.%s }," % (row_id, text(path), stype))
        animations = animations_of(key)
        write(path, res_text(comment, sprites, animations))
    rows.append("}")
    write("assets/data/scripts/screens/location_res_files.tbl", "\n".join(rows) + "\n")

    write("assets/data/res/static.res",
          res_text("The loading views' art, kept for the whole run.", static_sprites(),
                   STATIC_ANIMATIONS))
    write("assets/data/res/interface.res",
          res_text("The common interface: dialog frames, icons and the dialogs' animated icons.",
                   {**make_event_data.event_sprites(), **make_achievement_data.interface_sprites(),
                    **make_notebook_pages.interface_sprites(),
                    **{k: v for k, v in catalogue_sprites("interface").items()
                       if k not in PUZZLE_INTERFACE},
                    **COMMON_INTERFACE, **QUEST_INTERFACE, **FRIENDS_INTERFACE, **AMULET_INTERFACE,
                    **PHOTO_SPRITES,
                    **BOTTOM_PANEL_SPRITES, **TUTORIAL_INTERFACE, **COLLECTIONS_INTERFACE,
                    **WHEEL_INTERFACE, **TOTEM_INTERFACE, **SUPPORT_TOOLS_INTERFACE},
                   {**animations_of("interface"), **pointer_animations(), **COLLECTIONS_ANIMATIONS}))
    for skin, sprites in sorted(SKIN_INTERFACE.items()):
        write("assets/data/res/%s.res" % skin,
              res_text("The %s skin's interface: its close button and dialog decorations." % skin,
                       sprites, {}))

    for relative, effects in sorted(particle_files().items()):
        lines = ["-- Particle effects of %s." % relative, "particles = {", "  effects = {"]
        for name in sorted(effects):
            lines.append("    %s = { duration = %d }," % (name, effects[name]))
        lines += ["  },", "}"]
        write("assets/particles/" + relative, "\n".join(lines) + "\n")

    out = ["-- The chained sprite animations: model key -> first step and named steps.",
           "-- Written by tools/make_screen_data.py.", "CommonAnimation = {"]
    for key, initial, steps in MODELS:
        out.append("  %s = {" % key)
        out.append("    initial_name = %s," % text(initial))
        out.append("    sequences = {")
        for name, anim, nxt, delay, effect in steps:
            fields = ["animation_alias = %s" % text(anim)]
            if nxt is not None:
                fields.append("next_anim = %s" % text(nxt))
            if delay is not None:
                fields.append("delay = %s" % num(delay))
            if effect is not None:
                fields.append("effect = %s" % text(effect))
            out.append("      %s = { %s }," % (name, ", ".join(fields)))
        out.append("    },")
        out.append("  },")
    out.append("}")
    write("assets/data/scripts/animation/common_animation.tbl", "\n".join(out) + "\n")
    OUTPUT.finish()


if __name__ == "__main__":
    main()
