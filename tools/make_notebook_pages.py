#!/usr/bin/env python3
"""Writes the notebook's pages: the page data of both tabs
(assets/data/scripts/notebook/notebook_pages.tbl), the page texts of the string table's `notebook`
section (the lines between its two marker comments), and the notebook's sprites for the common
interface's resource list (interface_sprites(), which make_screen_data.py writes into
interface.res).

Story pages tell the plot and unlock with the player's level or with the quests of the story line;
character pages introduce the town's people as their quests come. Each tab ends with its closing
pages. The pictures of the later pages come in the content packs NotebookPages01 and
NotebookPages02.

Run from the repository root:  python3 tools/make_notebook_pages.py   (--check: only tell whether
the files are up to date; exits with an error naming those that are not)
Run make_screen_data.py after it when the sprites changed.
"""

import os

import generated_files

DATA = "assets/data/scripts/notebook/notebook_pages.tbl"
STRINGS = "assets/data/scripts/system/string-table.tbl"
BEGIN = "    -- notebook pages (tools/make_notebook_pages.py) begin"
END = "    -- notebook pages end"

PACK_1 = "NotebookPages01"
PACK_2 = "NotebookPages02"

# id, activation kind, key, picture pack, picture position, text.
STORY = [
    ("story_01", "level_up", 1, None, 1,
     "The train left me on the platform of Quill Marsh with one suitcase and a letter from my "
     "uncle. The station clock had stopped at a quarter past nine."),
    ("story_02", "quest_start", "StoryLineQuest_FoundKey", None, 2,
     "In the waiting room I found a key wrapped in a page of an old newspaper. Somebody wanted "
     "me to find it, and wanted nobody else to."),
    ("story_03", "level_up", 2, None, 1,
     "The town is quieter than the letter promised. Shutters closed at noon, a bakery with warm "
     "bread and nobody behind the counter."),
    ("story_04", "quest_start", "StoryLineQuest_StationMaster", None, 2,
     "The stationmaster remembers my uncle. He says the last train he took never reached the "
     "next town, and that nobody asked why."),
    ("story_05", "level_up", 3, PACK_1, 1,
     "I started this notebook tonight. If the town keeps its secrets, I will keep mine here, page "
     "by page, until they add up."),
    ("story_06", "quest_start", "StoryLineQuest_ResearchMagicShopLocationInMode", PACK_1, 2,
     "The magic shop sells nothing that is for sale. Its owner watched me the whole time and "
     "smiled only when I touched the mirror."),
    ("story_07", "quest_start", "StoryLineQuest_ResearchLocationPoliceAtNight", PACK_1, 1,
     "At night the police station keeps its lamps low. The sergeant's files on my uncle are "
     "thin, and one of them is missing altogether."),
    ("story_08", "level_up", 6, PACK_1, 2,
     "Six days in Quill Marsh. The people greet me now, but they still stop talking when I walk "
     "into a room."),
    ("story_09", "quest_start", "StoryLineQuest_TimedDelivery", PACK_1, 1,
     "A parcel with my name on it came by the morning post. No stamp, no sender, only a "
     "pressed marsh flower inside."),
    ("story_10", "quest_start", "StoryLineQuest_AmusementLights", PACK_2, 2,
     "The lights of the old amusement park came on by themselves at midnight. From the ferris "
     "wheel I could see a light in the mansion on the hill."),
    ("story_11", "quest_start", "StoryLineQuest_FortuneTeller", PACK_2, 1,
     "Madame Zora read my cards without looking at them. She said my uncle is neither here nor "
     "gone, and that I should stop asking the clock."),
    ("story_12", "quest_start", "StoryLineQuest_DeathTunnel", PACK_2, 2,
     "Inside the tunnel of the park the air is cold and smells of river water. Someone has "
     "scratched the station's timetable into the wall."),
    ("story_13", "level_up", 12, PACK_2, 1,
     "I counted the stopped clocks of the town: twelve, all at a quarter past nine. The "
     "thirteenth is in the mansion, and it is still running."),
    ("story_14", "quest_start", "StoryLineQuest_CemeteryNight", PACK_2, 2,
     "My uncle's name is on no stone in the cemetery. The gravedigger says that is the best news "
     "a nephew can have in Quill Marsh."),
    ("story_15", "quest_start", "StoryLineQuest_MansionSecrets", PACK_2, 1,
     "The mansion's door was open. On the desk in the study lay a notebook just like mine, its "
     "last page written in my own hand."),
]

CHARS = [
    ("char_old_man", "level_up", 1, None,
     "The Old Man. He sits on the bench by the station every day and knows every train that "
     "ever came late. He gives advice whether it is wanted or not, and it is usually right."),
    ("char_stationmaster", "quest_start", "StoryLineQuest_StationMaster", None,
     "The Stationmaster. Forty years at the same post and never a day off. He keeps a ledger of "
     "every passenger, and one page of it is torn out."),
    ("char_baker", "quest_start", "SmallStoryQuest_CompleteCollectionHomeReturn", None,
     "Martha the Baker. Her bread is the first warm thing in Quill Marsh every morning. She feeds "
     "half the town on credit and remembers every loaf."),
    ("char_magician", "quest_start", "StoryLineQuest_ResearchMagicShopLocationInMode", PACK_1,
     "The Magician. Owner of the magic shop, performer of tricks nobody has seen him practise. "
     "He claims he has never met my uncle; his mirror says otherwise."),
    ("char_sergeant", "quest_start", "StoryLineQuest_ResearchLocationPoliceAtNight", PACK_1,
     "Sergeant Holloway. The town's only policeman, tired and honest. He would rather close a "
     "case than solve it, unless somebody makes him care."),
    ("char_courier", "quest_start", "StoryLineQuest_TimedDelivery", PACK_1,
     "Finn the Courier. Fastest bicycle in the marsh, never late, never early. He delivers "
     "parcels nobody sent to people who did not order them."),
    ("char_amulet_seller", "quest_start", "StoryLineQuest_BuyAndUseAmulet", PACK_1,
     "The Amulet Seller. She travels with the market and sells charms for luck, for sleep and "
     "for finding what was lost. She would not sell me the last one."),
    ("char_fortune_teller", "quest_start", "StoryLineQuest_FortuneTeller", PACK_2,
     "Madame Zora. The fortune teller of the amusement park. Her tent is older than the park, "
     "and her cards are older than the tent."),
    ("char_florist", "quest_start", "StoryLineQuest_FlowerShop", PACK_2,
     "Lily the Florist. She grows marsh flowers that bloom only at night. The pressed flower in "
     "my parcel came from her shop, though she swears she never sold it."),
    ("char_gravedigger", "quest_start", "StoryLineQuest_CemeteryNight", PACK_2,
     "The Gravedigger. He knows every name in the cemetery and all the names that should be "
     "there and are not. He whistles the same tune as the station clock."),
]

CLOSING = {
    "last_page_level": ("last_level",
                        "More of the story waits for you. New pages open at level %s."),
    "last_page_update": ("last_update",
                         "These are all the pages for now. More of the story comes with the "
                         "next update."),
    "final_empty_page": ("final_page", ""),
}
STORY_CLOSING = ["last_page_level", "last_page_update", "final_empty_page"]
CHAR_CLOSING = ["last_page_level", "last_page_update"]

# The common interface's notebook art: the book, its tabs, arrows and close button, the photo
# mount and clip, the text's scroll bar; then one picture per page.
INTERFACE_SPRITES = {
    "notebook_back_spr": (960, 640),
    "notebook_story_btn_up_spr": (170, 44), "notebook_story_btn_over_spr": (170, 44),
    "notebook_story_btn_down_spr": (170, 44), "notebook_story_btn_dis_spr": (170, 44),
    "notebook_char_btn_up_spr": (170, 44), "notebook_char_btn_over_spr": (170, 44),
    "notebook_char_btn_down_spr": (170, 44), "notebook_char_btn_dis_spr": (170, 44),
    "notebook_left_btn_up_spr": (64, 64), "notebook_left_btn_over_spr": (64, 64),
    "notebook_left_btn_down_spr": (64, 64), "notebook_left_btn_dis_spr": (64, 64),
    "notebook_right_btn_up_spr": (64, 64), "notebook_right_btn_over_spr": (64, 64),
    "notebook_right_btn_down_spr": (64, 64), "notebook_right_btn_dis_spr": (64, 64),
    "notebook_right_btn_bright_spr": (64, 64), "notebook_right_btn_bright_over_spr": (64, 64),
    "notebook_close_btn_spr": (55, 55), "notebook_close_btn_over_spr": (55, 55),
    "notebook_close_btn_down_spr": (55, 55),
    "notebook_photo_back_spr": (300, 262), "notebook_clip_spr": (60, 60),
    "scrollbar_notebook_center_spr": (8, 24), "scrollbar_notebook_up_spr": (8, 8),
    "scrollbar_notebook_down_spr": (8, 8), "scrollbar_notebook_back_spr": (8, 32),
}


def story_sprite(pid):
    return "notebook_%s_spr" % pid


def interface_sprites():
    sprites = dict(INTERFACE_SPRITES)
    for pid, *_ in STORY:
        sprites[story_sprite(pid)] = (256, 250)
    for pid, *_ in CHARS:
        sprites[story_sprite(pid)] = (252, 215)
    return sprites


def text_id(pid):
    return "notebook_%s_txt" % pid


def quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def key_text(key):
    return str(key) if isinstance(key, int) else quoted(key)


def record(pid, kind, key, pack, pos, sprite):
    fields = ['id = "%s"' % pid, 'sprite = "%s"' % sprite, 'text = "%s"' % text_id(pid)]
    if pack:
        fields.append('pack_id = "%s"' % pack)
    fields.append('activate_type = "%s"' % kind)
    if key is not None:
        fields.append("key = %s" % key_text(key))
    if pos:
        fields.append("pos = %d" % pos)
    fields.append('update_ver = "1.0"')
    return "    { " + ", ".join(fields) + " },"


def data_text():
    lines = [
        "-- The notebook's pages, tab by tab in their order, written by tools/make_notebook_pages.py.",
        "-- A page unlocks by its activate_type: level_up at the level in key, quest_start once the",
        "-- quest in key is assigned; the closing pages (last_level, last_update, final_page) stand",
        "-- at each tab's end. Texts are ids of the string table's notebook section; pack_id names",
        "-- the content pack that holds the picture.",
        "notebook_pages = {",
        "  story = {",
    ]
    for pid, kind, key, pack, pos, _ in STORY:
        lines.append(record(pid, kind, key, pack, pos, story_sprite(pid)))
    for pid in STORY_CLOSING:
        lines.append(record(pid, CLOSING[pid][0], None, None, None, ""))
    lines += ["  },", "  char = {"]
    for pid, kind, key, pack, _ in CHARS:
        lines.append(record(pid, kind, key, pack, None, story_sprite(pid)))
    for pid in CHAR_CLOSING:
        lines.append(record(pid, CLOSING[pid][0], None, None, None, ""))
    lines += ["  },", "}"]
    return "\n".join(lines) + "\n"


def strings_text(text):
    start = text.index(BEGIN + "\n") + len(BEGIN) + 1
    end = text.index(END + "\n", start)
    lines = []
    for pid, *rest in STORY:
        lines.append("    %s = %s," % (text_id(pid), quoted(rest[-1])))
    for pid, *rest in CHARS:
        lines.append("    %s = %s," % (text_id(pid), quoted(rest[-1])))
    for pid in STORY_CLOSING:
        lines.append("    %s = %s," % (text_id(pid), quoted(CLOSING[pid][1])))
    return text[:start] + "\n".join(lines) + "\n" + text[end:]


def main():
    ids = [p[0] for p in STORY] + [p[0] for p in CHARS]
    assert len(ids) == len(set(ids)), "a page id repeats"
    out = generated_files.Output("make_notebook_pages.py")
    out.write(DATA, data_text())
    with open(os.path.join(generated_files.ROOT, STRINGS), encoding="utf-8", newline="") as f:
        out.write(STRINGS, strings_text(f.read()))
    out.finish()


if __name__ == "__main__":
    main()
