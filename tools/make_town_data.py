#!/usr/bin/env python3
"""Writes the town's shipped data: the house order and the mastery medals (locations.tbl), the
houses table with its tablet and phone records (houses.tbl) and every house's location records
(locations_in_house.tbl), all under assets/data/scripts/. The phone shows the same town picture
of 1024 by 768 map units, so its records keep the tablet's tap areas and plate centres; only what
keeps its on-screen size while the map zooms (the plate, its effect point and the name's and the
adviser's offsets) is drawn smaller about the plate's centre. Everything is written from the
tables below in a fixed order, so the output only changes when this script does. The texts the
records name are in the string table (top level for houses, sections "locations" and "puzzles").

Run from the repository root:  python3 tools/make_town_data.py   (--check: only tell whether the
files are up to date; the exit status is 1 when one is not)
"""

import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SCRIPTS = os.path.join(ROOT, "assets", "data", "scripts")

# The phone's name plates beside the tablet's: the phone's medal of a one-location house centres 49
# units from the plate's left edge, the tablet's at the middle of its 126-unit plate.
PHONE_PLATE_SCALE = 98 / 126

# --------------------------------------------------------------------------------------------
# Houses, in map order: id, icon, name-plate rect, tap area, unlock effect point, tap sprite,
# name text and font ids (string table), and the optional fields.

HOUSES = [
    ("railway_station", "house_railway_station_icon_spr", (421, 515, 126, 62),
     (296, 549, 357, 142), (496, 551), "railway_spr", "railway_station_lbl",
     "railway_station_fnt", {"font_override": {"ja": "railway_station_fnt"},
                             "adviser_offset": (-20, 2)}),
    ("bakerson_str_18", "house_bakerson_str_18_icon_spr", (197, 313, 126, 62),
     (79, 320, 225, 97), (272, 349), "bakerson_str_spr", "bakerson_str_18_lbl",
     "bakerson_str_18_fnt", {}),
    ("police", "house_police_icon_spr", (384, 244, 126, 62), (326, 260, 153, 79), (459, 280),
     "police_spr", "police_house_lbl", "police_house_fnt", {}),
    ("amusement_park", "house_amusement_park_icon_spr", (332, 412, 126, 62),
     (380, 360, 248, 135), (407, 448), "amusement_park_spr", "amusement_park_lbl",
     "amusement_park_fnt", {"adviser_direction": "right", "adviser_offset": (24, 2)}),
    ("shop", "house_shop_icon_spr", (532, 315, 126, 62), (408, 305, 180, 93), (607, 351),
     "shop_spr", "shop_lbl", "shop_fnt", {}),
    ("cemetry", "house_cemetry_icon_spr", (60, 470, 126, 62), (20, 430, 210, 120), (135, 505),
     "cemetry_spr", "cemetry_lbl", "cemetry_fnt", {"text_offset": (0, 12)}),
    ("gas_station", "house_gas_station_icon_spr", (655, 560, 126, 62), (640, 500, 190, 110),
     (730, 596), "gas_station_spr", "gas_station_lbl", "gas_station_fnt", {}),
    ("hospital", "house_hospital_icon_spr", (700, 190, 126, 62), (660, 110, 210, 110),
     (775, 226), "hospital_spr", "hospital_lbl", "hospital_fnt", {}),
    ("mansion", "house_mansion_icon_spr", (95, 150, 126, 62), (40, 60, 230, 120), (170, 186),
     "mansion_spr", "mansion_lbl", "mansion_fnt", {"zoom_scale": 1.2}),
    ("hutments", "house_hutments_icon_spr", (250, 620, 126, 62), (200, 590, 200, 100),
     (325, 656), "hutments_spr", "hutments_lbl", "hutments_fnt", {}),
    ("junkyard", "house_junkyard_icon_spr", (860, 620, 126, 62), (830, 560, 190, 110),
     (935, 656), "junkyard_spr", "junkyard_lbl", "junkyard_fnt",
     {"adviser_direction": "right", "adviser_offset": (24, 2)}),
    ("uptown_house", "house_uptown_house_icon_spr", (545, 120, 126, 62), (520, 40, 180, 100),
     (620, 156), "uptown_house_spr", "uptown_house_lbl", "uptown_house_fnt", {}),
    ("campus", "house_campus_icon_spr", (870, 440, 126, 62), (840, 370, 180, 110), (945, 476),
     "campus_spr", "campus_lbl", "campus_fnt", {"adviser_direction": "right",
                                               "adviser_offset": (24, 2)}),
    ("apartment", "house_apartment_icon_spr", (300, 90, 126, 62), (270, 20, 170, 90),
     (375, 126), "apartment_spr", "apartment_lbl", "apartment_fnt", {}),
    ("motor_ship", "house_motor_ship_icon_spr", (470, 650, 126, 62), (420, 640, 240, 110),
     (545, 686), "motor_ship_spr", "motor_ship_lbl", "motor_ship_fnt", {"text_offset": (0, 20)}),
    # The marquee's plate stands on its tent, above Bakerson St. 18 in front of the tent's foot:
    # a tap on the middle of those houses reaches them at every scale of the map.
    ("marquee", "house_marquee_icon_spr", (72, 259, 126, 62), (30, 250, 190, 100), (147, 295),
     "marquee_spr", "marquee_lbl", "marquee_fnt", {"update_ver": "1.8"}),
    ("countryside", "house_farm_icon_spr", (751, 347, 126, 62), (805, 227, 210, 126),
     (825, 383), "farm_spr", "farm_lbl", "farm_fnt", {"update_ver": "1.9"}),
]

# The medals of the mastery levels ("unlock": the medal that invites an unlock), on the town map
# (small) and in the house dialog (big). The levels name the medal pictures 01, 03, 04 .. 08, 10.
MEDAL_NUMBERS = {1: "01", 2: "03", 3: "04", 4: "05", 5: "06", 6: "07", 7: "08", 8: "10"}

# --------------------------------------------------------------------------------------------
# Locations of each house, in the house's order: (id, module stem, event skin or None, version
# or None). The mini-game, when the house has one, comes last.

SCENE_STEMS = {
    "AmusementParkLocation": "loc_amusement_park", "BabyRoomLocation": "loc_baby_room",
    "CemeteryLocation": "loc_cemetry", "ClassroomLocation": "loc_classroom",
    "DiningRoomLocation": "loc_dining_room", "DormitoryLocation": "loc_dorm",
    "DungeonLocation": "loc_dungeon", "FlowerShopLocation": "loc_flower_shop",
    "FortuneTellerLocation": "loc_fortuneteller", "GasStationLocation": "loc_gas_station",
    "LaboratoryLocation": "loc_laboratory", "LibraryLocation": "loc_library",
    "MagicShopLocation": "loc_magic_shop", "MotorCycleLocation": "loc_motorcycle",
    "OldCarLocation": "loc_old_car", "ParkLocation": "loc_park", "PoliceLocation": "loc_police",
    "RailDepotLocation": "loc_rail_depot", "RailwayStationLocation": "loc_railway_station",
    "SacrificeHallLocation": "loc_sacrifice_hall",
    "SinisterMansionLocation": "loc_sinister_mansion",
    "SororityHouseLocation": "loc_sorority_house", "StudentBarLocation": "loc_student_bar",
    "TheatreLocation": "loc_theatre", "VaultLocation": "loc_vault",
    "ApartmentsLocation": "loc_apartments", "AvenueLocation": "loc_avenue",
    "BedroomLocation": "loc_bedroom", "CafeLocation": "loc_cafe",
    "BasementLocation": "loc_basement", "CryptLocation": "loc_crypt",
    "GarageLocation": "loc_garage", "HallLocation": "loc_hall", "HavenotLocation": "loc_havenot",
    "HospitalLocation": "loc_hospital", "JunkLocation": "loc_junk",
    "KitchenLocation": "loc_kitchen", "PorchLocation": "loc_porch",
    "StorageLocation": "loc_storage", "Street17Location": "loc_street17",
    "ChristmasLocation": "loc_christmas", "SpringLocation": "loc_spring",
    "IselandLocation": "loc_iseland", "CircusLocation": "loc_circus",
    "MarqueeLocation3": "loc_marquee_3", "MarqueeLocation4": "loc_marquee_4",
    "MarqueeLocation5": "loc_marquee_5", "SunparlourLocation": "loc_sunparlour",
    "WinecellarLocation": "loc_winecellar", "WorkroomLocation": "loc_workroom",
    "PlatformLocation": "loc_platform", "MakeUpLocation": "loc_make_up",
    "MorgueLocation": "loc_morgue", "InterrogationRoomLocation": "loc_interrogation_room",
    "KitchenHomeLocation": "loc_kitchen_home", "OldmansTableLocation": "loc_oldmans_table",
    "DeathTunnelLocation": "loc_death_tunnel", "ChapelLocation": "loc_chapel",
    "StationCafeLocation": "loc_station_cafe", "JunkyardLocation": "loc_junkyard",
    "BathroomLocation": "loc_bathroom", "RearYardLocation": "loc_rear_yard",
    "GymLocation": "loc_gym", "FridgeLocation": "loc_fridge", "VillageLocation": "loc_village",
    "FarmLocation": "loc_farm", "JobbingPlantLocation": "loc_jobbingplant",
    "RanchLocation4": "loc_ranch_4", "RanchLocation5": "loc_ranch_5",
}

PUZZLE_STEMS = {
    "MedallionPuzzle": "medallion_puzzle", "PzlDiffAmusement": "find_diff_amusement_puzzle",
    "ShelfPuzzle": "shelf_puzzle", "StonePuzzle": "stone_puzzle", "ZodiacPuzzle": "zodiac_puzzle",
    "SeasonPuzzle": "season_puzzle", "FindAPairPuzzle": "find_a_pair_puzzle",
    "MatchCardPuzzle": "card_puzzle", "MatchRunePuzzle": "rune_puzzle",
    "JigsawMirrorPuzzle": "jigsaw_mirror_puzzle",
    "JigsawNewsPaperPuzzle": "jigsaw_newspaper_puzzle",
    "JigsawPhotoPuzzle": "jigsaw_photo_puzzle", "PotionPuzzle": "potion_puzzle",
    "BottlePuzzle": "bottle_puzzle", "MatchFieldPuzzle": "match_field_puzzle",
}

LOCATIONS = {
    "railway_station": [("PlatformLocation", None, None), ("StationCafeLocation", None, None),
                        ("RailDepotLocation", None, None), ("RailwayStationLocation", None, None),
                        ("JigsawMirrorPuzzle", None, None)],
    "bakerson_str_18": [("PorchLocation", None, None), ("MagicShopLocation", None, None),
                        ("Street17Location", "FESTIVAL", "1.10"), ("ShelfPuzzle", None, None)],
    "police": [("PoliceLocation", None, None), ("InterrogationRoomLocation", None, None),
               ("MatchCardPuzzle", None, None)],
    "amusement_park": [("AmusementParkLocation", None, None), ("ParkLocation", None, None),
                       ("FortuneTellerLocation", None, None), ("DeathTunnelLocation", None, None),
                       ("PzlDiffAmusement", None, None)],
    "shop": [("FlowerShopLocation", None, None), ("StorageLocation", None, None),
             ("CafeLocation", None, None), ("KitchenLocation", None, None),
             ("PotionPuzzle", None, None)],
    "cemetry": [("CemeteryLocation", None, None), ("CryptLocation", None, None),
                ("ChapelLocation", None, None), ("SacrificeHallLocation", None, None),
                ("DungeonLocation", None, None), ("BottlePuzzle", None, None)],
    "gas_station": [("GasStationLocation", None, None), ("GarageLocation", None, None),
                    ("OldCarLocation", None, None), ("MotorCycleLocation", None, None),
                    ("WorkroomLocation", None, None), ("StonePuzzle", None, None)],
    "hospital": [("HospitalLocation", None, None), ("MorgueLocation", None, None),
                 ("LaboratoryLocation", None, None), ("BabyRoomLocation", None, None),
                 ("JigsawNewsPaperPuzzle", None, None)],
    "mansion": [("SinisterMansionLocation", None, None), ("HallLocation", None, None),
                ("LibraryLocation", None, None), ("DiningRoomLocation", None, None),
                ("WinecellarLocation", None, None), ("SunparlourLocation", None, None)],
    "hutments": [("HavenotLocation", None, None), ("RearYardLocation", None, None),
                 ("SpringLocation", "SPRING", "1.7"), ("MedallionPuzzle", None, None)],
    "junkyard": [("JunkyardLocation", None, None), ("JunkLocation", None, None),
                 ("SeasonPuzzle", None, None)],
    "uptown_house": [("ApartmentsLocation", None, None), ("AvenueLocation", None, None),
                     ("FridgeLocation", None, None), ("BathroomLocation", None, None),
                     ("ChristmasLocation", "WINTER_2014", "1.6"),
                     ("JigsawPhotoPuzzle", None, None)],
    "campus": [("ClassroomLocation", None, None), ("DormitoryLocation", None, None),
               ("StudentBarLocation", None, None), ("SororityHouseLocation", None, None),
               ("GymLocation", None, None), ("MatchFieldPuzzle", None, None)],
    "apartment": [("KitchenHomeLocation", None, None), ("BedroomLocation", None, None),
                  ("OldmansTableLocation", None, None), ("MakeUpLocation", None, None),
                  ("MatchRunePuzzle", None, None)],
    "motor_ship": [("BasementLocation", None, None), ("VaultLocation", None, None),
                   ("TheatreLocation", None, None), ("IselandLocation", "SUMMER", "1.8")],
    "marquee": [("CircusLocation", "CIRCUS", "1.8"), ("MarqueeLocation3", "CIRCUS", "1.8"),
                ("MarqueeLocation4", "CIRCUS", "1.8"), ("MarqueeLocation5", "CIRCUS", "1.8"),
                ("ZodiacPuzzle", None, "1.8")],
    "countryside": [("VillageLocation", "HARVEST", "1.9"), ("FarmLocation", "HALLOWEEN", "1.9"),
                    ("RanchLocation4", None, "1.9"), ("RanchLocation5", None, "1.9"),
                    ("JobbingPlantLocation", "WINTER", "1.10"),
                    ("FindAPairPuzzle", None, "1.9")],
}

# Name-plate fonts by language: the Asian locales use the fonts of their own pack; on phones the
# plate is smaller.
ASIAN_FONTS = {"ja": "location_name_asian_fnt", "ko": "location_name_asian_fnt",
               "zh": "location_name_asian_fnt", "zh_tw": "location_name_asian_fnt"}
PHONE_FONTS = {"ja": "location_name_asian_iphone_fnt", "ko": "location_name_asian_iphone_fnt"}

# The texts of a mini-game's record, and the variants of a mini-game that play another kind with
# texts of their own (a section of the string table's `puzzles` named by the mini-game and the
# variant).
PUZZLE_TEXTS = ("skip_info", "hint_info", "tutorial_info", "tutorial_hint", "tutorial_hint_cursor")
PUZZLE_TEXT_VARIANTS = {"PzlDiffAmusement": ["colour"]}

# Locations the support mode's export of search items leaves out (their items come in packs).
SUPPORT_LOCK = {"JobbingPlantLocation", "Street17Location"}

# --------------------------------------------------------------------------------------------
# Writers


def num(value):
    return str(int(value)) if float(value).is_integer() else repr(float(value))


def text(value):
    return '"' + value.replace("\\", "\\\\").replace('"', '\\"') + '"'


def numbers(values):
    return "{ " + ", ".join(num(v) for v in values) + " }"


def fonts(table):
    return "{ " + ", ".join("%s = %s" % (k, text(v)) for k, v in sorted(table.items())) + " }"


def write(name, lines, check):
    """Writes the file, or with `check` tells whether it holds these lines; True when it does."""
    path = os.path.join(SCRIPTS, name)
    text = "\n".join(lines) + "\n"
    if check:
        try:
            with open(path, encoding="utf-8", newline="") as f:
                return f.read() == text
        except OSError:
            return False
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    return True


def phone_offset(dx, dy):
    return (round(dx * PHONE_PLATE_SCALE), round(dy * PHONE_PLATE_SCALE))


def plate_centre(rect):
    x, y, w, h = rect
    return (x + w / 2, y + h / 2)


def phone_point(point, rect):
    """A point that keeps its on-screen size, moved towards the plate's centre."""
    cx, cy = plate_centre(rect)
    dx, dy = phone_offset(point[0] - cx, point[1] - cy)
    return (round(cx + dx), round(cy + dy))


def phone_rect(rect):
    """The phone's smaller plate about the same centre."""
    cx, cy = plate_centre(rect)
    w, h = phone_offset(rect[2], rect[3])
    return (round(cx - w / 2), round(cy - h / 2), w, h)


def house_record(house, phone):
    hid, icon, rect, touch, particle, touch_sprite, lbl, fnt, extra = house
    if phone:
        rect, particle = phone_rect(rect), phone_point(particle, rect)
    lines = ["  %s = {" % hid, "    id = %s," % text(hid)]
    if "update_ver" in extra:
        lines.append("    update_ver = %s," % text(extra["update_ver"]))
    lines += ["    icon = %s," % text(icon),
              "    rect = %s," % numbers(rect),
              "    touch_rect = %s," % numbers(touch),
              "    touch_sprite = %s," % text(touch_sprite),
              "    particle_pos = %s," % numbers(particle),
              "    text = { lbl = %s }," % text(lbl),
              "    font = { lbl = %s }," % text(fnt)]
    if "font_override" in extra:
        lines.append("    font_override = %s," % fonts(extra["font_override"]))
    if "zoom_scale" in extra:
        lines.append("    zoom_scale = %s," % num(extra["zoom_scale"]))
    if "text_offset" in extra:
        offset = extra["text_offset"]
        lines.append("    text_offset = %s," % numbers(phone_offset(*offset) if phone else offset))
    if "adviser_direction" in extra:
        lines.append("    adviser_direction = %s," % text(extra["adviser_direction"]))
    if "adviser_offset" in extra:
        offset = extra["adviser_offset"]
        lines.append("    adviser_offset = %s," % numbers(phone_offset(*offset) if phone else offset))
    lines.append("  },")
    return lines


def houses_file():
    lines = ["-- The houses of the town map: name plate, tap area, unlock effect point, icon, name and",
             "-- font, the adviser's pointer and the version that releases each. Houses_iPhone holds",
             "-- the phone layout's records, which replace the tablet ones on phones. The map zooms to",
             "-- the centre of the name plate. Written by tools/make_town_data.py.",
             "houses = {", "  Houses = {"]
    for house in HOUSES:
        lines += ["  " + line for line in house_record(house, False)]
    lines += ["  },", "  Houses_iPhone = {"]
    for house in HOUSES:
        lines += ["  " + line for line in house_record(house, True)]
    lines += ["  },", "}"]
    return lines


def locations_file():
    lines = ["-- The town: the houses in map order and the medals of the mastery levels (small on the",
             "-- town map, big in the house dialog). Written by tools/make_town_data.py.",
             "Locations = {", "  HousesListId = {"]
    for house in HOUSES:
        lines.append("    HousesId.%s," % member_of(house[0]))
    lines += ["  },", "  status_sprites = {"]
    for size, suffix in (("small", ""), ("big", "big_")):
        lines.append("    %s = {" % size)
        lines.append('      unlock = "house_unlock_now_%sspr",' % suffix)
        lines.append('      [HOMastering.Unlocked] = "house_locked_%sspr",' % suffix)
        for level, name in sorted(MEDAL_NUMBERS.items()):
            lines.append('      [%d] = "house_master_lvl_%s%s_spr",' % (level, suffix, name))
        lines.append("    },")
    lines += ["  },", "}"]
    return lines


HOUSE_MEMBERS = {
    "railway_station": "RailwayStation", "bakerson_str_18": "BakersonStreet18",
    "police": "Police", "amusement_park": "AmusementPark", "shop": "Shop",
    "cemetry": "Cemetery", "gas_station": "GasStation", "hospital": "Hospital",
    "mansion": "Mansion", "hutments": "Hutments", "junkyard": "Junkyard",
    "uptown_house": "UptownHouse", "campus": "Campus", "apartment": "Apartment",
    "motor_ship": "MotorShip", "marquee": "Marquee", "countryside": "CountrySide",
}


def member_of(house_id):
    return HOUSE_MEMBERS[house_id]


def location_record(location, event, version, index):
    puzzle = location in PUZZLE_STEMS
    stem = PUZZLE_STEMS[location] if puzzle else SCENE_STEMS[location]
    table = "PuzzlesId" if puzzle else "LocationsId"
    lines = ["    {", "      id = %s.%s," % (table, location)]
    if puzzle:
        lines.append("      loc_type = ScreenType.PUZZLE,")
    lines += ['      text = { lbl = %s, section = "locations" },' % text(location),
              "      sprites = {",
              "        up = %s," % text("house_card_%s_spr" % stem),
              "        over = %s," % text("house_card_%s_over_spr" % stem),
              "      },",
              "      sprite_icon = %s," % text("icon_%s_spr" % stem),
              '      name_font = "location_name_fnt", name_shd_font = "location_name_shd_fnt",',
              "      font_override = {"]
    lines += ["        %s = %s," % (k, text(v)) for k, v in sorted(ASIAN_FONTS.items())]
    lines.append("      },")
    if index % 2 == 0:
        lines.append("      font_override_iphone = {")
        lines += ["        %s = %s," % (k, text(v)) for k, v in sorted(PHONE_FONTS.items())]
        lines.append("      },")
    if puzzle:
        section = "puzzles.%s" % location
        for field in PUZZLE_TEXTS:
            lines.append("      %s = {" % field)
            lines.append("        lbl = %s, section = %s," % (text(field), text(section)))
            lines.append("      },")
        variants = PUZZLE_TEXT_VARIANTS.get(location, [])
        if variants:
            lines.append("      variants = {")
            for variant in variants:
                lines.append("        %s = {" % variant)
                for field in PUZZLE_TEXTS:
                    lines.append("          %s = { lbl = %s, section = %s }," %
                                 (field, text(field), text("%s_%s" % (section, variant))))
                lines.append("        },")
            lines.append("      },")
    if event:
        lines.append("      support_type = SelectorSkins.%s," % event)
    if version:
        lines.append("      update_ver = %s," % text(version))
    if location in SUPPORT_LOCK:
        lines.append("      support_lock = true,")
    lines.append("    },")
    return lines


def locations_in_house_file():
    lines = ["-- Each house's locations in the house's order: its hidden-object scenes and at most one",
             "-- mini-game. Written by tools/make_town_data.py.", "LocationsInHouse = {"]
    index = 0
    for house in HOUSES:
        lines.append("  %s = {" % house[0])
        for location, event, version in LOCATIONS[house[0]]:
            index += 1
            lines += location_record(location, event, version, index)
        lines.append("  },")
    lines.append("}")
    return lines


# --------------------------------------------------------------------------------------------
# House mastery on the town map (selectors/selector_house_mastering.tbl): the houses with a
# particle file of their own, and for each the effects shown at each mastering level (the number
# of its scenes at gold or better) and once a collection tied to the house is compiled. Level 1
# brings the first effect, level 2 adds the second, level 3 swaps the first for the third; the
# salutes go up over the house.

MASTERING_HOUSES = ["railway_station", "bakerson_str_18", "police", "shop", "amusement_park",
                    "cemetry", "gas_station", "junkyard", "uptown_house", "hospital", "mansion",
                    "motor_ship", "marquee"]

# Collection final items tied to a house; the empty key is the data's placeholder.
HOUSE_COLLECTIONS = {
    "railway_station": ["collection_passenger_final", "collection_model_railway_final"],
    # The tutorial's collection is tied to no house: its first compile opens the compiled notice.
    "bakerson_str_18": [""],
    "police": ["collection_detective_final"],
    "amusement_park": ["collection_fairground_final"],
    "hospital": ["collection_apothecary_final"],
    "mansion": ["collection_portraits_final"],
}

MASTERING_LEVELS = {1: [1], 2: [1, 2], 3: [2, 3]}


def house_scene_count(house_id):
    return sum(1 for location, _, _ in LOCATIONS[house_id] if not location.endswith("Puzzle"))


def house_mastering_file():
    houses = {h[0]: h for h in HOUSES}
    lines = ["-- The town map's house mastery: every house's particle file, the effect parts the map",
             "-- can show, and per house the effects of each mastering level and of each compiled",
             "-- collection tied to it. Written by tools/make_town_data.py.",
             "selector_house_mastering = {",
             "  EffectsFiles = {"]
    for house in MASTERING_HOUSES:
        lines.append('    %s = "assets/particles/selector/selectorscreen_mastering_%s.ptc",' %
                     (house, house))
    lines += ["  },", "  Effect = {"]
    for house in MASTERING_HOUSES:
        x, y = houses[house][4]
        for k in (1, 2, 3):
            lines.append('    { id = "%s_mastering_%d", particle = "%s_mastering_%d", '
                         'position = { %d, %d }, order = %d },' % (house, k, house, k, x,
                                                                    y - 20 * k, k))
        for final in HOUSE_COLLECTIONS.get(house, []):
            if final:
                lines.append('    { id = "%s_effect", particle = "mastering_collections", '
                             'position = { %d, %d } },' % (final, x + 30, y - 30))
    lines += ["  },", "  Effects = {"]
    for house in MASTERING_HOUSES:
        hx, hy, hw, hh = houses[house][2]
        centre = (hx + hw // 2, hy + hh // 2)
        lines.append("    %s = {" % house)
        lines.append("      mastering_level = {")
        for level in range(1, min(3, house_scene_count(house)) + 1):
            effects = ", ".join('"%s_mastering_%d"' % (house, k) for k in MASTERING_LEVELS[level])
            points = ", ".join("{ %d, %d }" % (centre[0] + dx, centre[1] - 40)
                               for dx in range(-20 * (level - 1), 20 * level, 40))
            lines.append("        [%d] = { effects = { %s }, fireworks = { %s } }," %
                         (level, effects, points))
        lines.append("      },")
        finals = HOUSE_COLLECTIONS.get(house, [])
        if finals:
            lines.append("      collection = {")
            for final in finals:
                if final:
                    lines.append('        %s = { effects = { "%s_effect" }, fireworks = { { %d, %d } } },'
                                 % (final, final, centre[0], centre[1] - 60))
                else:
                    lines.append('        [""] = { effects = { "%s_mastering_1" } },' % house)
            lines.append("      },")
        lines.append("    },")
    lines += ["  },", "}"]
    return lines


def main():
    check = "--check" in sys.argv[1:]
    stale = [name for name, lines in (("locations.tbl", locations_file()),
                                      ("houses.tbl", houses_file()),
                                      ("locations_in_house.tbl", locations_in_house_file()),
                                      ("selectors/selector_house_mastering.tbl",
                                       house_mastering_file()))
             if not write(name, lines, check)]
    if stale:
        sys.exit("out of date (run tools/make_town_data.py): " + ", ".join(stale))


if __name__ == "__main__":
    main()
