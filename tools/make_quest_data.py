#!/usr/bin/env python3
"""Writes the quest data: the eleven quest tables assets/data/scripts/quest/quests_1_0.tbl to
quests_1_10.tbl (the story-line and small-story records of each release), the quest templates
assets/data/scripts/quest/quest_templates.tbl, and the section `quests` of the string table
assets/data/scripts/system/string-table.tbl, which holds every text the quest data names.

A record carries its texts as ids of that section, its pictures, giver and event, the release that
brought it (`update_ver`, the release of the table that holds it), and its tasks in display order; a task's `func`, `dynamic_condition` and `user_score` are names of callables the
game registers before the data loads. The rules of every quest (task types, amounts, rewards,
start levels, follow-ups) are the balance's (tools/balance/85_quests.tbl), under the same quest
and task ids. Everything is written from the tables below in a fixed order, so the output only
changes when this script does.

Run from the repository root:  python3 tools/make_quest_data.py   (--check: only tell whether the
files are up to date; the exit status is 1 when they are not)
"""

import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
QUEST_DIR = os.path.join(ROOT, "assets", "data", "scripts", "quest")
STRINGS = os.path.join(ROOT, "assets", "data", "scripts", "system", "string-table.tbl")

SKIN = {"WINTER_2014": 1, "SPRING": 2, "SUMMER": 3, "HALLOWEEN_2014": 5, "CIRCUS": 7,
        "HARVEST": 8, "HALLOWEEN": 9, "WINTER": 10, "FESTIVAL": 11}

# --------------------------------------------------------------------------------------------
# The quests: (table, id, giver, details, complete text, tasks, other fields). A task is
# (id, its own text or None, fields). Titles and hints come from the templates, by the quest's
# main task; a record's own `title` and `hint` serve where a template gives none.

T = lambda task_id, desc=None, **fields: (task_id, desc, fields)

STORY = [
    ("1_0", "StoryLineQuest_FoundKey", "old_man",
     "A train brought you to Quill Marsh, and the station master has lost the key of the waiting "
     "room somewhere on the platform. Look around the platform for him.",
     "The key! It was under the bench all along. Welcome to Quill Marsh.",
     [T("play_platform", img="quest_icon_lost_key_spr")], {}),
    ("1_0", "StoryLineQuest_FoundWallet", "house",
     "Someone dropped a wallet on the porch of Bakerson Street 18. Search the porch, and use a "
     "hint if the clutter gets the better of you.",
     "The wallet is back with its owner, and a thank-you is in it.",
     [T("play_porch", img="quest_icon_wallet_spr"),
      T("use_hint", "Use a hint in a scene", img="quest_icon_hints_spr")], {}),
    ("1_0", "StoryLineQuest_ZoomInOut", "old_man",
     "The town is bigger than it looks. Pinch the map to zoom in and out, then do the same in a "
     "scene.",
     "Now nothing escapes your eye, near or far.",
     [T("ZoomInOut_task_1", "Zoom the town map in and out", img="icon_quest_zoom_spr"),
      T("ZoomInOut_task_2", "Zoom a scene in and out", img="icon_quest_zoom_spr")],
     {"panel_spr": "icon_quest_zoom_spr"}),
    ("1_0", "StoryLineQuest_StationMaster", "house",
     "The station master keeps a mirror puzzle in his office and two hooks have gone missing "
     "from the station cafe. Help him put his station in order.",
     "The station shines again. The station master will not forget it.",
     [T("solve_mirror", "Solve the mirror puzzle at the railway station",
        img="quest_icon_mirror_puzzle_spr"), T("find_hook")], {}),
    ("1_0", "StoryLineQuest_ResearchMagicShopLocationInMode", "house",
     "The magic shop hides its wares behind pictures. Search it in picture mode, and keep a photo "
     "at hand for the dark corners.",
     "The shopkeeper bows: few see through his pictures so quickly.",
     [T("ResearchMagicShopLocationInMode_task_1", img="quest_icon_magic_pictures_spr"),
      T("buy_photo")], {}),
    ("1_0", "StoryLineQuest_BuyAndUseMatches", "old_man",
     "You are running out of energy. Buy a match in the shop and light it to get going again.",
     "A warm light, and your energy is back.",
     [T("BuyMatches"), T("UseMatches")], {"no_hint": True}),
    ("1_0", "StoryLineQuest_ResearchLocationPoliceAtNight", "house",
     "The police station is quiet at night, and that is when the clues come out. Search it by "
     "night and learn as you go.",
     "The inspector nods: the case is moving at last.",
     [T("play_police_night", img="quest_icon_night_clues_spr"),
      T("gain_experience", "Gain experience", img="quest_icon_energy_spr")], {}),
    ("1_0", "StoryLineQuest_TimedDelivery", "old_man",
     "A parcel must reach the police before the courier leaves. Spend your energy on the search "
     "before the time runs out.",
     "Delivered in time. The courier leaves with a smile.",
     [T("spend_energy", "Spend energy in scenes", img="quest_icon_energy_spr")], {}),
    ("1_0", "StoryLineQuest_BuyAndUseAmulet", "old_man",
     "Amulets lend their owner a little luck. Buy one and wear it.",
     "The amulet glows: luck is on your side.",
     [T("BuyAmulet"), T("UseAmulet")], {"panel_spr": "quest_icon_amulets_spr"}),
    ("1_0", "StoryLineQuest_AmusementLights", "house",
     "The lights of the amusement park went out, and a magnifier was lost in the park. Find out "
     "what happened.",
     "The carousel turns again under its lights.",
     [T("play_amusement", img="quest_icon_park_lights_spr"), T("find_magnifier")], {}),
    ("1_0", "StoryLineQuest_FortuneTeller", "house",
     "The fortune teller saw you coming. She asks for a visit and a few coins spent in town.",
     "She smiles: everything went as the cards said.",
     [T("play_fortune_teller", img="quest_icon_fortune_cards_spr"),
      T("spend_coins", "Spend coins", img="quest_icon_coins_spr")], {}),
    ("1_0", "StoryLineQuest_DeathTunnel", "house",
     "Screams from the tunnel of death at night, and a picture with differences on its wall. "
     "Have a look.",
     "Only a broken speaker. The tunnel is safe again.",
     [T("play_death_tunnel", img="quest_icon_tunnel_ghost_spr"),
      T("solve_differences", "Find the differences in the park",
        img="quest_icon_differences_spr")], {}),
    ("1_0", "StoryLineQuest_FlowerShop", "house",
     "The flower shop has a delivery to sort and no hands to spare.",
     "The flowers are in their vases, and the shop smells of spring.",
     [T("play_flower_shop", img="quest_icon_flower_delivery_spr")], {}),
    ("1_0", "StoryLineQuest_CemeteryNight", "house",
     "Lights move on the cemetery at night. Find out who carries them, and pay your way.",
     "Only the caretaker with his lantern. The town sleeps in peace.",
     [T("play_cemetery", img="quest_icon_cemetery_lantern_spr"),
      T("spend_coins", "Spend coins", img="quest_icon_coins_spr")], {}),
    ("1_0", "StoryLineQuest_GasStation", "house",
     "The mechanic of the gas station lost his wrenches in the clutter.",
     "The engines run again.",
     [T("find_wrench")], {}),
    ("1_0", "StoryLineQuest_HospitalRounds", "house",
     "The hospital needs a careful pair of eyes on its rounds.",
     "The doctor thanks you for your rounds.",
     [T("play_hospital", img="quest_icon_hospital_rounds_spr")], {}),
    ("1_0", "StoryLineQuest_MansionSecrets", "house",
     "The sinister mansion is frozen over, and a potion is said to thaw it.",
     "The ice melts and the mansion gives up its secrets.",
     [T("play_mansion_ice", img="quest_icon_frozen_mansion_spr"),
      T("solve_potion", "Mix the potion in the shop", img="quest_icon_potion_spr")], {}),
    ("1_1", "StoryLineQuest_KhvlSendGifts", "old_man",
     "Friends keep each other going. Send three gifts to your friends.",
     "Your friends will remember your gifts.",
     [T("send_gifts", "Send gifts to friends", img="icon_quest_khvl_spr", func="KhvlSendGifts",
        btn_lbl="quest_send_gifts_btn_lbl")], {"panel_spr": "icon_quest_khvl_spr"}),
    ("1_1", "StoryLineQuest_KhvlGetFriends", "old_man",
     "Quill Marsh is more fun with friends. Find three friends in the friends service.",
     "Three friends! The town is getting lively.",
     [T("KhvlGetFriends_task_1", "Have friends in the friends service",
        img="quest_icon_friends_count_spr", func="KhvlGetFriends",
        btn_lbl="quest_find_friends_btn_lbl", user_score="friends")],
     {"panel_spr": "quest_icon_friends_count_spr"}),
    ("1_1", "StoryLineQuest_ChangeTheUserName", "old_man",
     "The town wants to know your name. Open the friends service and choose one.",
     "A fine name. The town will know you by it.",
     [T("ChangeTheUserName_task_1", "Choose your name", img="quest_icon_change_name_spr",
        dynamic_condition="user_name_set", no_button=True)],
     {"panel_spr": "quest_icon_change_name_spr"}),
]

SMALL = [
    ("1_0", "SmallStoryQuest_CompleteCollectionHomeReturn", "house",
     "The things of a long journey home are scattered around the station. Gather them into a "
     "collection.",
     "The journey home is complete in your collection.",
     [T("compile")], {}),
    ("1_0", "SmallStoryQuest_CompleteCollectionPassenger", "house",
     "A passenger left his belongings on the trains. Put his collection together.",
     "The passenger's belongings are all there.",
     [T("CompleteCollectionPassenger")], {}),
    ("1_0", "SmallStoryQuest_FoundBlackCat", "old_man",
     "A black cat crosses the scenes of the station. Catch sight of it three times.",
     "The cat purrs: it has chosen you.",
     [T("FoundBlackCat_task_1", img="black_cat_for_quest_spr")],
     {"panel_spr": "black_cat_for_quest_spr"}),
    ("1_0", "SmallStoryQuest_OpenNotebook", "old_man",
     "Your notebook keeps the story of the town. Open it and have a look.",
     "The notebook will fill as you go.",
     [T("OpenNotebook_task_1", "Open the notebook", img="quest_icon_notebook_spr",
        func="OpenNotebook", btn_lbl="quest_open_notebook_btn_lbl")],
     {"panel_spr": "quest_icon_notebook_spr"}),
    ("1_0", "SmallStoryQuest_ResearchPorchLocationInTextMode", "house",
     "The porch reads like a book today: search it in text mode.",
     "Every word found.",
     [T("ResearchPorchLocationInTextMode_task_1", img="quest_icon_porch_words_spr")], {}),
    ("1_0", "SmallStoryQuest_BuyDoorknobAndResearchLoc", "house",
     "The station's hall is locked, and its door lacks a knob. Unlock the hall and search it, then buy a knob.",
     "The door swings on its new knob, and the hall is yours to search.",
     [T("research_station", img="quest_icon_station_hall_spr"), T("buy_door_knob")], {}),
    ("1_0", "SmallStoryQuest_CompleteCollectionDetective", "house",
     "The detective's tools are spread across the police station. Put them together.",
     "The detective's kit is complete.",
     [T("compile")], {}),
    ("1_0", "SmallStoryQuest_ResearchPoliceLocation", "house",
     "The interrogation room holds a clue or two. Search it.",
     "The clue fits.",
     [T("ResearchSunparlourLocation", img="quest_icon_interrogation_spr")], {}),
]

# The marketing quests and the Windows store's: (id, button action, icon, table).
MARKETING = [
    ("LikeToFacebook", "LikeToFacebook", "quest_icon_facebook_spr", "1_2", "quest_like_lbl"),
    ("FollowOnTwitter", "FollowonTwitter", "quest_icon_twitter_spr", "1_2", "quest_follow_btn_lbl"),
    ("SubscribeToZq", "SubscribeToZq", "quest_icon_zq_spr", "1_2", "quest_subscribe_btn_lbl"),
    ("LeaveFeedback", "LeaveFeedback", "quest_icon_appstore_spr", "1_2", "quest_review_btn_lbl"),
    ("GooglePlus", "GooglePlus", "quest_icon_google_plus_spr", "1_2", "quest_like_lbl"),
    ("GooglePlay", "GooglePlay", "quest_icon_google_play_spr", "1_3", "quest_review_btn_lbl"),
    ("NookMarket", "NookMarket", "quest_icon_default_market_spr", "1_3", "quest_review_btn_lbl"),
    ("AmazonAppstore", "AmazonAppstore", "quest_icon_amazon_appstore_spr", "1_3",
     "quest_review_btn_lbl"),
    ("TellFriends", "TellFriends", "quest_icon_tell_friends_spr", "1_4", "quest_tell_btn_lbl"),
    ("PostScreenshot", "PostScreenshotFacebook", "quest_icon_town_photo_spr", "1_4",
     "quest_photo_btn_lbl"),
    ("MacStore", "MacStore", "quest_icon_appstore_spr", "1_4", "quest_review_btn_lbl"),
    ("WinStore", "WinStore", "quest_icon_win_store_spr", "1_4", "quest_review_btn_lbl"),
]
MARKETING_TEXT = {
    "LikeToFacebook": ("Like the Quill Marsh page on Facebook.", "Like our page"),
    "FollowOnTwitter": ("Follow Quill Marsh on Twitter.", "Follow us on Twitter"),
    "SubscribeToZq": ("Sign up for the makers' news.", "Sign up for the news"),
    "LeaveFeedback": ("Tell us what you think in the App Store.", "Review the game"),
    "GooglePlus": ("Follow Quill Marsh on Google+.", "Follow us on Google+"),
    "GooglePlay": ("Tell us what you think on Google Play.", "Review the game"),
    "NookMarket": ("Tell us what you think in the Nook store.", "Review the game"),
    "AmazonAppstore": ("Tell us what you think in the Amazon Appstore.", "Review the game"),
    "TellFriends": ("Tell your friends about Quill Marsh.", "Tell your friends"),
    "PostScreenshot": ("Take a photo of your town and post it on Facebook.",
                       "Post a photo of the town"),
    "MacStore": ("Tell us what you think in the Mac App Store.", "Review the game"),
    "WinStore": ("Tell us what you think in the Windows Store.", "Review the game"),
}

# The seasonal event quests: (table, event stem, skin, scene task text).
EVENTS = [
    ("1_5", "Halloween2014", "HALLOWEEN_2014"),
    ("1_6", "Winter2014", "WINTER_2014"),
    ("1_7", "Spring2015", "SPRING"),
    ("1_7", "Circus2015", "CIRCUS"),
    ("1_8", "Summer2015", "SUMMER"),
    ("1_8", "Harvest2015", "HARVEST"),
    ("1_9", "Halloween2015", "HALLOWEEN"),
    ("1_9", "Winter2015", "WINTER"),
    ("1_10", "Festival2016", "FESTIVAL"),
]
EVENT_TASKS = {
    "Halloween2014": [("find_sweets", None), ("use_hints", "Use hints in scenes"),
                      ("event_quests", "Complete the quests of the event")],
}
EVENT_DEFAULT_TASKS = [("play_scene", None), ("find_keys", None),
                       ("spend_energy", "Spend energy in scenes"),
                       ("event_quests", "Complete the quests of the event")]

# The pictures of the event tasks whose type gives none: a season's scene shows the season's
# sign (its amulet's picture), the energy and the hints their quest pictures.
EVENT_SIGNS = {"Halloween2014": "halloween", "Winter2014": "christmas", "Spring2015": "spring",
               "Circus2015": "circus", "Summer2015": "summer", "Harvest2015": "harvest",
               "Halloween2015": "halloween", "Winter2015": "christmas",
               "Festival2016": "festival"}
TASK_IMAGES = {"spend_energy": "quest_icon_energy_spr", "use_hints": "quest_icon_hints_spr",
               # the winter lights' scene, beside the winter event's own scene with its sign
               "play_christmas": "quest_icon_winter_lights_spr"}
SCENE_TASKS = ("play_scene", "play_christmas")


def event_task_image(event, task_id):
    if task_id in TASK_IMAGES:
        return TASK_IMAGES[task_id]
    if task_id in SCENE_TASKS:
        return "amulet_item_%s_spr" % EVENT_SIGNS[event]
    return TASK_IMAGES.get(task_id)


def event_task(event, task_id, desc):
    image = event_task_image(event, task_id)
    return T(task_id, desc, img=image) if image else T(task_id, desc)


# The winter 2014 quests of release 1.6 that old saves still name.
WINTER_2014 = [
    ("StoryLineQuest_Winter2014Lights", [("play_christmas", None)]),
    ("StoryLineQuest_Winter2014Presents", [("compile", None)]),
    ("SmallStoryQuest_Winter2014Snowman", [("find_knobs", None)]),
]

TABLES = ["1_%d" % n for n in range(11)]

# --------------------------------------------------------------------------------------------
# The templates.

GIVERS = {
    "Default": ("portrait_default_spr", "", "quest_giver_default_lbl", "The townsfolk"),
    "old_man": ("portrait_old_man_spr", "portrait_old_man_icon_spr", "quest_giver_old_man_lbl",
                "Old Tobias"),
}
HOUSE_GIVERS = {
    "railway_station": ("title_icon_rail_station_spr", "title_icon_rail_station_small_spr"),
    "bakerson_str_18": ("title_icon_house_spr", "title_icon_house_small_spr"),
    "police": ("portrait_police_spr", "portrait_police_icon_spr"),
    "amusement_park": ("title_icon_park_spr", "title_icon_park_small_spr"),
    "shop": ("portrait_shop_spr", "portrait_shop_icon_spr"),
    "cemetry": ("portrait_cemetry_spr", "portrait_cemetry_icon_spr"),
    "gas_station": ("portrait_gas_station_spr", "portrait_gas_station_icon_spr"),
    "hospital": ("portrait_hospital_spr", "portrait_hospital_icon_spr"),
    "mansion": ("portrait_mansion_spr", "portrait_mansion_icon_spr"),
}
# By task type: (title, title takes the house name, hint, hint takes the collection name).
TYPE_TEXTS = [
    ("Default", "A task in town", False, "Tap a task's button to see where it is done.", False),
    ("research", "A visit to %s", True, "Play the scenes the tasks name; each finished visit counts.",
     False),
    ("item_found", "Lost in %s", True, "The things to find turn up in the scenes of the house.",
     False),
    ("item_buy", "Shopping for %s", True, "The shop on the map sells what you need.", False),
    ("item_use", "Put it to use", False, "Use the item from your inventory.", False),
    ("collection_complete", "Treasures of %s", True,
     "Find the items of %s in the scenes, then compile it in the collections.", True),
    ("customary", "News from town", False, "Tap the task's button to do it.", False),
    ("expend_energy", "Busy days in %s", True, "Every scene you play spends energy.", False),
    ("expend_money", "Money well spent", False, "Coins spent anywhere in town count.", False),
    ("gain_experience", "Learning the trade", False, "Every finished scene brings experience.",
     False),
    ("quests_complete", "The season's tasks", False, "Complete the other quests of the season.",
     False),
    ("gifts_sent_count", "Gifts for friends", False, "Send gifts from the friends service.", False),
    ("absolute_count", "Friends in town", False, "Invite friends through the friends service.",
     False),
]
PUZZLE_HINTS = [
    ("JigsawMirrorPuzzle", "The mirror puzzle waits in the railway station's house."),
    ("PzlDiffAmusement", "The picture with differences hangs in the amusement park."),
    ("PotionPuzzle", "The potion is mixed in the shop's mini-game."),
]
# A research text names no picture: every search task shows its own, so that two quests that
# search in the same mode keep pictures of their own.
MODES = [(1, "Night", "at night"), (2, "Day", ""), (3, "Ice", "frozen over"),
         (4, "Mirror", "in the mirror"), (5, "Diff", "with differences")]
REGIMES = [(1, "Text", "by words"), (2, "Image", "by pictures"), (3, "None", "")]

# Texts of the quest code and the task rows, and the labels of task buttons.
CODE_TEXTS = [
    # the stores' names, which the social posts name as the player's platform
    ("lbl_quest_giver_Appstore_lbl", "App Store"),
    ("lbl_quest_giver_AmazonAppstore_lbl", "Amazon Appstore"),
    ("lbl_quest_giver_GooglePlay_lbl", "Google Play"),
    ("lbl_quest_giver_NookMarket_lbl", "Nook Shop"),
    ("lbl_quest_giver_MacAppstore_lbl", "Mac App Store"),
    ("lbl_quest_giver_WinStore_lbl", "Windows Store"),
    ("quest_like_lbl", "Like"),
    ("quest_follow_btn_lbl", "Follow"),
    ("quest_subscribe_btn_lbl", "Sign up"),
    ("quest_review_btn_lbl", "Review"),
    ("quest_tell_btn_lbl", "Tell"),
    ("quest_photo_btn_lbl", "Photo"),
    ("quest_send_gifts_btn_lbl", "Gifts"),
    ("quest_find_friends_btn_lbl", "Friends"),
    ("quest_open_notebook_btn_lbl", "Open"),
    ("lbl_quest_giver_template_1", "%s"),
    ("lbl_quest_task_desc_template_1", "Find: %s"),
    ("lbl_quest_task_desc_template_2", "Play: %s"),
    ("lbl_quest_task_desc_template_8", "Compile the collection %s"),
    ("lbl_quest_task_desc_template_9", "Buy: %s"),
    ("lbl_quest_task_desc_template_10", "Use: %s"),
    ("lbl_quest_task_desc_template_17", "Complete the quests of the season"),
    ("social_quest_msg_format", "I have completed the quest \"%s\" in Quill Marsh!"),
]


# --------------------------------------------------------------------------------------------

def lua(value):
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, int):
        return str(value)
    return '"' + value.replace("\\", "\\\\").replace('"', '\\"') + '"'


def stem(quest_id):
    return re.sub(r"^(StoryLineQuest|SmallStoryQuest)_", "", quest_id).lower()


class Strings:
    def __init__(self):
        self.entries = []
        self.seen = {}

    def add(self, key, text):
        if key in self.seen:
            assert self.seen[key] == text, key
            return key
        self.seen[key] = text
        self.entries.append((key, text))
        return key


def quest_records(strings):
    """Table name -> (story records, small records); a record is (id, list of lines)."""
    out = {t: ([], []) for t in TABLES}

    def record(table, quest_id, giver, details, complete, tasks, fields, kind):
        s = stem(quest_id)
        fields = dict(fields, update_ver=table.replace("_", "."))
        lines = []
        lines.append("    %s = {" % quest_id)
        if giver:
            lines.append("      giver_type = %s," % lua(giver))
        lines.append("      details = %s," % lua(strings.add("quest_%s_details" % s, details)))
        lines.append("      complete_details = %s,"
                     % lua(strings.add("quest_%s_complete" % s, complete)))
        for key in ("title", "hint"):
            if key in fields:
                lines.append("      %s = %s," % (key, lua(strings.add("quest_%s_%s" % (s, key),
                                                                       fields[key]))))
        for key in ("panel_spr", "update_ver"):
            if key in fields:
                lines.append("      %s = %s," % (key, lua(fields[key])))
        if fields.get("no_hint"):
            lines.append("      no_hint = true,")
        if "support_type" in fields:
            lines.append("      support_type = %d, -- %s" % (SKIN[fields["support_type"]],
                                                              fields["support_type"]))
        lines.append("      Tasks = {")
        for task_id, desc, task_fields in tasks:
            parts = ["id = %s" % lua(task_id)]
            if desc:
                parts.append("desc = %s" % lua(strings.add("quest_%s_%s_desc" % (s, task_id.lower()),
                                                            desc)))
            for key in ("img", "func", "dynamic_condition", "user_score"):
                if key in task_fields:
                    parts.append("%s = %s" % (key, lua(task_fields[key])))
            if "btn_lbl" in task_fields:
                parts.append("btn_lbl = %s" % lua(task_fields["btn_lbl"]))
            if task_fields.get("no_button"):
                parts.append("no_button = true")
            lines.append("        { %s }," % ", ".join(parts))
        lines.append("      },")
        lines.append("    },")
        out[table][0 if kind == "story" else 1].append((quest_id, lines))

    for table, quest_id, giver, details, complete, tasks, fields in STORY:
        record(table, quest_id, giver, details, complete, tasks, fields, "story")
    for table, quest_id, giver, details, complete, tasks, fields in SMALL:
        record(table, quest_id, giver, details, complete, tasks, fields, "small")
    for name, action, icon, table, button in MARKETING:
        details, desc = MARKETING_TEXT[name]
        record(table, "StoryLineQuest_" + name, "old_man", details,
               "Thank you! Quill Marsh is glad to have you.",
               [T(name, desc, img=icon, func=action, btn_lbl=button)],
               {"panel_spr": icon, "no_hint": True}, "story")
    for table, event, skin in EVENTS:
        tasks = EVENT_TASKS.get(event, EVENT_DEFAULT_TASKS)
        for n, (task_id, desc) in enumerate(tasks, 1):
            record(table, "StoryLineQuest_Event%s_%d" % (event, n), "old_man",
                   "The season has come to Quill Marsh. Join in and collect its rewards.",
                   "One more step of the season done.",
                   [event_task(event, task_id, desc)], {"support_type": skin}, "story")
    for quest_id, tasks in WINTER_2014:
        record("1_6", quest_id, "old_man", "Winter lights up the town.", "Merry winter!",
               [event_task("Winter2014", t, d) for t, d in tasks], {"support_type": "WINTER_2014"},
               "story" if "StoryLine" in quest_id else "small")
    return out


def number_quests(records):
    """Gives every quest its tester's running number `support_index`, from 1 upward without gaps:
    release by release, the story-line records before the small-story ones. A quest that a later
    release redefines keeps its number."""
    numbers = {}
    for name in TABLES:
        for kind in records[name]:
            for quest_id, lines in kind:
                number = numbers.setdefault(quest_id, len(numbers) + 1)
                lines.insert(1, "      support_index = %d," % number)


def quest_table(name, story, small):
    head = ["-- The quests of release %s: the story-line and the small-story records (texts are ids"
            % name.replace("_", "."),
            "-- of the string table's section `quests`). Written by tools/make_quest_data.py.",
            "return {"]
    body = []
    for key, records in (("story_line_quests", story), ("small_story_quests", small)):
        if not records:
            body.append("  %s = {}," % key)
            continue
        body.append("  %s = {" % key)
        for _, lines in records:
            body.extend(lines)
        body.append("  },")
    return "\n".join(head + body + ["}", ""])


def templates(strings):
    lines = ["-- The quest templates: the givers (by giver type, and by house for the houses that give",
             "-- quests), the title and hint patterns by task type, the hints of mini-game tasks and the",
             "-- texts of research tasks by mode and regime. Texts are ids of the string table's section",
             "-- `quests`. Written by tools/make_quest_data.py.",
             "QuestTemplates = {", "  QuestGiverInfo = {"]
    for giver, (sprite, icon, label, text) in GIVERS.items():
        lines.append("    %s = { sprite = %s, icon = %s, label = %s },"
                     % (giver, lua(sprite), lua(icon), lua(strings.add(label, text))))
    lines.append("    house = {")
    for house, (sprite, icon) in HOUSE_GIVERS.items():
        lines.append("      %s = { sprite = %s, icon = %s }," % (house, lua(sprite), lua(icon)))
    lines += ["    },", "  },"]
    for entry, pos in (("quest_title_templates", 1), ("quest_hint_template", 3)):
        lines.append("  %s = {" % entry)
        for row in TYPE_TEXTS:
            key = row[0]
            text_id = strings.add("quest_%s_%s" % ("title" if pos == 1 else "hint", key.lower()),
                                  row[pos])
            lines.append("    [%s] = { string = %s, do_format = %s },"
                         % (lua(key), lua(text_id), lua(row[pos + 1])))
        lines.append("  },")
    lines.append("  puzzle_quest_hint_template = {")
    for puzzle, text in PUZZLE_HINTS:
        lines.append("    %s = { string = %s, do_format = false },"
                     % (puzzle, lua(strings.add("quest_puzzle_hint_%s" % puzzle.lower(), text))))
    lines.append("  },")
    lines += ["  TaskDescriptionTemplates = {", "    research = {"]
    for mode, mode_name, mode_text in MODES:
        lines.append("      [%d] = { -- HOMode.%s" % (mode, mode_name))
        for regime, regime_name, regime_text in REGIMES:
            words = " ".join(w for w in ("Search %s", mode_text, regime_text) if w)
            text_id = strings.add("quest_research_%s_%s" % (mode_name.lower(), regime_name.lower()),
                                  words)
            lines.append("        [%d] = { text = %s }, -- HORegime.%s"
                         % (regime, lua(text_id), regime_name))
        lines.append("      },")
    lines += ["    },", "  },", "}", ""]
    return "\n".join(lines)


def strings_section(strings):
    lines = ["  -- the quests: their texts, the givers, the templates' patterns and the task rows'",
             "  -- (written by tools/make_quest_data.py)", "  quests = {"]
    for key, text in strings.entries:
        lines.append("    %s = %s," % (key, lua(text)))
    lines.append("  },")
    return "\n".join(lines)


SECTION = re.compile(r"  -- the quests: their texts.*?\n  quests = \{\n.*?\n  \},\n", re.S)


def with_section(table_text, section):
    if SECTION.search(table_text):
        return SECTION.sub(lambda m: section + "\n", table_text, count=1)
    end = table_text.rstrip().rfind("}")
    return table_text[:end] + section + "\n}\n"


def outputs():
    strings = Strings()
    for key, text in CODE_TEXTS:
        strings.add(key, text)
    files = {}
    records = quest_records(strings)
    number_quests(records)
    for name in TABLES:
        story, small = records[name]
        files[os.path.join(QUEST_DIR, "quests_%s.tbl" % name)] = quest_table(name, story, small)
    files[os.path.join(QUEST_DIR, "quest_templates.tbl")] = templates(strings)
    with open(STRINGS, encoding="utf-8") as f:
        files[STRINGS] = with_section(f.read(), strings_section(strings))
    return files


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for path, text in outputs().items():
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = f.read()
        if old == text:
            continue
        stale.append(os.path.relpath(path, ROOT))
        if not check:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    if check and stale:
        print("out of date (run tools/make_quest_data.py): " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
