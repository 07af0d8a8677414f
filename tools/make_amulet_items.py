#!/usr/bin/env python3
"""Writes the amulet catalogue, assets/data/scripts/items_data/amulet_items.tbl: the game's 102
amulets in the order the item registry and the amulet manager take them. Each record names its
kinds, pictures, texts, version and what using it, tapping its panel cell and its start do; the
game gives those names their operations when it loads the list. Everything is written from the
tables below in a fixed order, so the output only changes when this script does.

Record fields beyond the item's own: `describe` = { builder, text, special_text } (the builder
formats the string-table text with the amulet's balance values when the text is shown: "booster",
"daily_award", "artifact", "event_energy", "halloween_reward" or "empty"), `use` ("common" puts an
owned amulet on the panel, "none" does nothing), `tap` = { action, skin } (absent: a tap shows the
amulet's info; "nothing", "bank", "chest_offer", "halloween", "event", "download"), `on_start`
("bank_start").

Run from the repository root:  python3 tools/make_amulet_items.py   (--check: only tell whether
the file is up to date; the exit status is 1 when it is not)
"""

import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
OUT = os.path.join(ROOT, "assets", "data", "scripts", "items_data", "amulet_items.tbl")

# --------------------------------------------------------------------------------------------
# The groups, in list order.

# Marketing, bank and chest offer: id, kind, sprite, tap, other fields.
MARKETING = [
    ("WinterEvent2013", "MARKETING", "collection_winter_event_final_item_spr",
     ("event", "WINTER"), {"skin": "WINTER_2014"}),
    ("BankBoost", "BANK", "other_items_philosophical_crystal_spr", ("bank", None),
     {"on_start": "bank_start"}),
    ("ChestOffer", "CHEST_OFFER", "golden_package_spr", ("chest_offer", None),
     {"enable_real_timer": True}),
]

# Boosters: id, kinds, picture and text stem, quality.
BOOSTERS = [
    ("CoinsBoostSmall", ["MONEY"], "monetary_anuran_small", "monetary_anuran_small", None),
    ("CoinsBoostBig", ["MONEY"], "monetary_anuran_big", "monetary_anuran_big", None),
    ("ExpBoostSmall", ["EXPERIENCE"], "eye_wisdom_small", "eye_wisdom_small", None),
    ("ExpBoostBig", ["EXPERIENCE"], "eye_wisdom_big", "eye_wisdom_big", None),
    ("EnergySaveSmall", ["ENERGY"], "oil_lamp_small", "oil_lamp_small", None),
    ("EnergySaveBig", ["ENERGY"], "oil_lamp_big", "oil_lamp_big", None),
    ("DropBoostSmall", ["PROBABILITY"], "horseshoe_small", "horseshoe_small", "silver"),
    ("DropBoostBig", ["PROBABILITY"], "horseshoe_big", "horseshoe_big", "gold"),
    ("DailyAward", ["MONEY", "EXPERIENCE"], "dove", "dove", None),
    ("ComboExtendSmall", ["COMBO"], "combo_small", "combo_small", None),
    ("DropChanceBoostSmall", ["QUALITY"], "sun_small", "clover_small", None),
    ("DropChanceBoostBig", ["QUALITY"], "sun_big", "clover_big", None),
]

# Artifact amulets 01 to 62: stem, kinds, version, quality.
ARTIFACTS = [
    ("strange", ["PROBABILITY"], None, "silver"), ("home", ["ENERGY"], None, None),
    ("detective", ["ENERGY", "EXPERIENCE"], None, None), ("customer", ["MONEY"], None, None),
    ("amusement", ["PROBABILITY"], None, "gold"), ("necromancer", ["ENERGY"], None, None),
    ("housemaster", ["EXPERIENCE"], None, None), ("darkness", ["QUALITY"], None, None),
    ("destructors", ["EXPERIENCE"], None, None),
    ("attributes", ["PROBABILITY", "ENERGY"], None, "gold"),
    (None, ["COMBO", "MONEY"], None, None), (None, ["ENERGY", "EXPERIENCE"], None, None),
    (None, ["EXPERIENCE", "MONEY"], None, None), (None, ["EXPERIENCE", "COMBO"], "1.3", None),
    (None, ["COMBO", "ENERGY"], "1.3", None),
    ("humpty_dumpty", ["EXPERIENCE", "COMBO"], "1.4", None),
    ("milk_and_honey", ["COMBO", "MONEY"], "1.5", None),
    ("decorative_bicycle", ["ENERGY", "EXPERIENCE"], "1.5", None),
    ("family_nest", ["COMBO", "ENERGY"], "1.6", None),
    ("breakfast_tourist", ["COMBO", "MONEY"], "1.6", None),
    ("christmas_angel", ["ENERGY", "EXPERIENCE"], "1.6", None),
    ("time_machine", ["EXPERIENCE", "MONEY"], "1.7", None),
    ("country_house", ["EXPERIENCE", "COMBO"], "1.7", None),
    ("video_game", ["COMBO", "ENERGY"], "1.7", None),
    ("foreteller", ["ENERGY", "EXPERIENCE"], "1.7", None),
    ("crib", ["EXPERIENCE", "COMBO"], "1.7", None),
    ("spring_bouquet", ["ENERGY", "EXPERIENCE"], "1.8", None),
    ("rubber_duck", ["COMBO", "MONEY"], "1.8", None), ("geode", ["COMBO", "ENERGY"], "1.8", None),
    ("pager", ["EXPERIENCE", "COMBO"], "1.8", None),
    ("pigeons", ["EXPERIENCE", "MONEY"], "1.8", None),
    ("massager", ["COMBO", "MONEY"], "1.8", None), ("maze", ["COMBO", "ENERGY"], "1.8", None),
    ("deck_chair", ["EXPERIENCE", "MONEY"], "1.8", None),
    ("tiger", ["EXPERIENCE", "COMBO"], "1.8", None),
    ("heater", ["ENERGY", "EXPERIENCE"], "1.8", None),
    ("candies", ["EXPERIENCE", "MONEY"], "1.9", None),
    ("showcase", ["COMBO", "MONEY"], "1.9", None),
    ("air_hockey", ["EXPERIENCE", "COMBO"], "1.9", None),
    ("player", ["ENERGY", "EXPERIENCE"], "1.9", None),
    ("sphinx", ["EXPERIENCE", "COMBO"], "1.9", None),
    ("cuckoo_clock", ["COMBO", "MONEY"], "1.9", None),
    ("virtual_reality", ["EXPERIENCE", "COMBO"], "1.9", None),
    ("ironing_board", ["COMBO", "ENERGY"], "1.9", None),
    ("jewelry", ["COMBO", "MONEY"], "1.9", None),
    ("hurdy_gurdy", ["ENERGY", "EXPERIENCE"], "1.9", None),
    ("wind", ["EXPERIENCE", "COMBO"], "1.9", None), ("bathtub", ["COMBO", "ENERGY"], "1.9", None),
    ("scales", ["COMBO", "MONEY"], "1.9", None),
    ("deadmans_hand", ["EXPERIENCE", "MONEY"], "1.9", None),
    ("stand", ["COMBO", "MONEY"], "1.10", None),
    ("ominous_box", ["COMBO", "ENERGY"], "1.10", None),
    ("packed_lunches", ["EXPERIENCE", "COMBO"], "1.10", None),
    ("protective_glasses", ["COMBO", "MONEY"], "1.10", None),
    ("drawers_morris", ["COMBO", "ENERGY"], "1.10", None),
    ("pointe_shoes", ["EXPERIENCE", "COMBO"], "1.10", None),
    ("white_crow", ["ENERGY", "EXPERIENCE"], "1.10", None),
    ("captain_cap", ["EXPERIENCE", "COMBO"], "1.10", None),
    ("pendulum", ["EXPERIENCE", "MONEY"], "1.10", None),
    ("binocular", ["COMBO", "MONEY"], "1.10", None), ("zorb", ["ENERGY", "EXPERIENCE"], "1.10", None),
    ("sled", ["COMBO", "ENERGY"], "1.10", None),
]

# The seasonal part of the list, positions 78 to 97, in order: ("event", id, kind, version,
# sprite, skin), ("reward", id, sprite, name text, content pack) or ("download", ...as event).
SEASONAL = [
    ("halloween_2014",),
    ("halloween_reward_2014",),
    ("event", "WinterEvent2014", "WINTER_EVENT", "1.6", "amulet_item_christmas_spr", "WINTER_2014"),
    ("event", "SpringEvent2015", "SPRING_EVENT", "1.7", "amulet_item_spring_spr", "SPRING"),
    ("event", "CircusEvent2015", "CIRCUS_EVENT", "1.8", "amulet_item_circus_spr", "CIRCUS"),
    ("reward", "CircusReward2015", "amulet_item_living_fire_spr", "amulet_item_live_fire_lbl", None),
    ("event", "SummerEvent2015", "SUMMER_EVENT", "1.8", "amulet_item_summer_spr", "SUMMER"),
    ("reward", "SummerReward2015", "amulet_item_flame_flower_spr", "amulet_item_live_fire_lbl",
     None),
    ("event", "HarvestEvent2015", "HARVEST_EVENT", "1.9", "amulet_item_harvest_spr", "HARVEST"),
    ("reward", "HarvestReward2015", "amulet_item_pepper_spr", "amulet_item_pepper_lbl",
     "HarvestEvent"),
    ("event", "HalloweenEvent2015", "HALLOWEEN_EVENT_2015", "1.9", "amulet_item_halloween_spr",
     "HALLOWEEN"),
    ("reward", "HalloweenReward2015", "amulet_item_copper_spr", "amulet_item_copper_lbl",
     "HalloweenEvent"),
    ("download", "HarvestDownload", "HARVEST_DOWNLOAD", "1.9", "amulet_item_harvest_spr",
     "HARVEST"),
    ("download", "HalloweenDownload", "HALLOWEEN_DOWNLOAD", "1.9", "amulet_item_halloween_spr",
     "HALLOWEEN"),
    ("event", "WinterEvent2015", "WINTER_EVENT_2015", "1.10", "amulet_item_christmas_spr",
     "WINTER"),
    ("reward", "WinterReward2015", "amulet_item_christmas_spr", "amulet_item_copper_lbl",
     "WinterEvent"),
    ("download", "WinterDownload2015", "WINTER_DOWNLOAD", "1.10", "amulet_item_christmas_spr",
     "WINTER"),
    ("event", "FestivalEvent", "FESTIVAL_EVENT", "1.10", "amulet_item_festival_spr", "FESTIVAL"),
    ("reward", "FestivalReward", "amulet_item_fireworks_spr", "amulet_item_festival_lbl",
     "FestivalEvent"),
    ("download", "FestivalDownload", "FESTIVAL_DOWNLOAD", "1.10", "amulet_item_festival_spr",
     "FESTIVAL"),
]

# The version that brought both Halloween 2014 amulets.
HALLOWEEN_2014_VERSION = '"1.5"'

OVERLAYS = 5

# --------------------------------------------------------------------------------------------
# Writing


def text(value):
    return '"' + value.replace("\\", "\\\\").replace('"', '\\"') + '"'


def ref(lbl, section):
    return "{ lbl = %s, section = %s }" % (text(lbl), text(section))


def kinds(names):
    return "{ " + ", ".join("AmuletType." + name for name in names) + " }"


def record(amulet, kind_names, sprite, fields):
    """One record: the id, kinds and pictures first, then the fields in the order given."""
    lines = ["  { id = AmuletItemId.%s, type = %s," % (amulet, kinds(kind_names)),
             "    sprite = %s, small_icon_spr = %s," % (text(sprite), text(sprite))]
    for key, value in fields:
        lines.append("    %s = %s," % (key, value))
    lines[-1] = lines[-1][:-1] + " },"
    return lines


def empty_texts():
    return [("item_name", '""'), ("item_info", '""'), ("describe", '{ builder = "empty" }')]


def described(builder, name, info, special=None):
    describe = "{ builder = %s, text = %s" % (text(builder), info)
    if special:
        describe += ", special_text = %s" % special
    return [("item_name", name), ("item_info", info), ("describe", describe + " }")]


def tap(action, skin=None):
    if skin:
        return ("tap", "{ action = %s, skin = SelectorSkins.%s }" % (text(action), skin))
    return ("tap", "{ action = %s }" % text(action))


def marketing_records():
    out = []
    for amulet, kind, sprite, (action, skin), other in MARKETING:
        fields = empty_texts() + [("use", '"none"'), tap(action, skin)]
        if "skin" in other:
            fields.append(("skin", "SelectorSkins." + other["skin"]))
        if "on_start" in other:
            fields.append(("on_start", text(other["on_start"])))
        if other.get("enable_real_timer"):
            fields.append(("enable_real_timer", "true"))
        out += record(amulet, [kind], sprite, fields)
    return out


def booster_records():
    out = []
    for amulet, kind_names, picture, stem, quality in BOOSTERS:
        builder = "daily_award" if amulet == "DailyAward" else "booster"
        fields = described(builder, ref("amulet_item_%s_lbl" % stem, "items"),
                           ref("amulet_item_%s_info_lbl" % stem, "items"))
        fields.append(("use", '"common"'))
        if quality:
            fields.append(("quality", text(quality)))
        out += record(amulet, kind_names, "amulet_item_%s_spr" % picture, fields)
    return out


def artifact_records():
    out = []
    for number, (stem, kind_names, version, quality) in enumerate(ARTIFACTS, start=1):
        nn = "%02d" % number
        artifact = "artifacts.artifact_" + nn
        sprite = "artifact_%s_%s_final_spr" % (nn, stem) if stem else "artifact_%s_final_spr" % nn
        if number <= 15:
            name = ref("artifact_name", artifact)
        elif number <= 27:
            name = ref("name", "%s.artifact_%s_attributes" % (artifact, nn))
        else:
            name = ref("name", "%s.artifact_%s_%s" % (artifact, nn, stem))
        info_id = ("amulet_%s_%s_final_info_lbl" % (nn, stem) if number <= 10
                   else "amulet_%s_final_info_lbl" % nn)
        fields = described("artifact", name, ref(info_id, "items"))
        fields.append(("use", '"common"'))
        if version:
            fields.append(("update_ver", text(version)))
        if quality:
            fields.append(("quality", text(quality)))
        out += record("Amulet" + nn, kind_names, sprite, fields)
    return out


def seasonal_records():
    out = []
    for row in SEASONAL:
        if row[0] == "halloween_2014":
            fields = empty_texts() + [("use", '"none"'), tap("halloween"),
                                      ("update_ver", HALLOWEEN_2014_VERSION),
                                      ("skin", "SelectorSkins.HALLOWEEN_2014"),
                                      ("support_type", "SelectorSkins.HALLOWEEN_2014"),
                                      ("enable_real_timer", "true")]
            out += record("HalloweenEvent2014", ["HALLOWEEN_EVENT"], "amulet_item_halloween_spr",
                          fields)
        elif row[0] == "halloween_reward_2014":
            fields = described("halloween_reward", ref("amulet_item_sweet_basket_name_lbl", "items"),
                               ref("halloween_amulet_dlg_info_lbl", "other"))
            fields += [("use", '"common"'), ("update_ver", HALLOWEEN_2014_VERSION)]
            out += record("HalloweenReward2014", ["HALLOWEEN_AWARD"], "other_item_default_spr",
                          fields)
        elif row[0] in ("event", "download"):
            _, amulet, kind, version, sprite, skin = row
            fields = empty_texts() + [("use", '"none"'), tap(row[0], skin),
                                      ("update_ver", text(version)),
                                      ("support_type", "SelectorSkins." + skin),
                                      ("enable_real_timer", "true")]
            out += record(amulet, [kind], sprite, fields)
        else:
            _, amulet, sprite, name, pack = row
            fields = described("event_energy", ref(name, "items"),
                               ref("amulet_item_event_energy_info_lbl", "items"),
                               ref("event_energy_amulet_item_info_lbl", "items"))
            fields.append(("use", '"common"'))
            if pack:
                fields.append(("download_pack_id", "DownloadPackId." + pack))
            out += record(amulet, ["ENERGY_RESTORE"], sprite, fields)
    return out


def overlay_records():
    out = []
    for n in range(OVERLAYS):
        fields = empty_texts() + [("use", '"none"'), tap("nothing"), ("update_ver", '"1.10"'),
                                  ("enable_real_timer", "true")]
        out += record("ZqOverlay_%d" % n, ["Zq_OVERLAY_%d" % n], "other_item_default_spr", fields)
    return out


def catalogue():
    lines = ["-- The amulets, in the order of the item registry and of the amulet manager: marketing, bank",
             "-- and chest offer; the boosters; the artifact amulets 01 to 62; the Halloween 2014 pair;",
             "-- the seasonal event amulets with their energy rewards and download amulets; the deal",
             "-- overlays. Written by tools/make_amulet_items.py.",
             "amulet_items = {"]
    for part in (marketing_records, booster_records, artifact_records, seasonal_records,
                 overlay_records):
        lines += part()
    lines.append("}")
    return "\n".join(lines) + "\n"


def main():
    check = "--check" in sys.argv[1:]
    wanted = catalogue()
    current = open(OUT, encoding="utf-8").read() if os.path.exists(OUT) else None
    if check:
        if current != wanted:
            sys.exit("out of date (run tools/make_amulet_items.py): amulet_items.tbl")
        return
    if current != wanted:
        with open(OUT, "w", encoding="utf-8", newline="\n") as f:
            f.write(wanted)


if __name__ == "__main__":
    main()
