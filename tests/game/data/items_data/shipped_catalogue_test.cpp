// The shipped catalogue as the game loads it: every item id resolves to its record and kind, the
// kind lists hold their records in order, the town's houses stand in map order with their
// locations and medals on tablets and phones, and every scene that can be shown is in one house.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/data/items_data/artifacts_items_base.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/common_achievements.h"
#include "game/data/items_data/common_items.h"
#include "game/data/items_data/common_locations.h"
#include "game/data/items_data/locations.h"
#include "game/data/utils/utils_version.h"
#include "game/kit/screens/screen_registry.h"
#include "game/rules/items_data/shipped_catalogue_fixture.h"

namespace qm::testing {
namespace {

using Strings = std::vector<std::string>;

// Keeps the order of the kind's list, duplicates included, so comparing the result also checks
// order and count.
Strings ListIds(std::string_view kind) {
  Strings ids;
  for (const CommonItemsData::ItemRecord& record : CommonItemsData::Get(kind))
    ids.push_back(record.data->RawGet("id").AsString());
  return ids;
}

// Walks from the lists to the lookups: each id found in a list is looked up again and must lead
// back to the same record. Two records sharing an id would fail, as one id cannot answer with
// both.
TEST_F(ShippedCatalogueTest, EveryRegisteredIdAnswersItsOwnRecordAndKind) {
  std::size_t items = 0;
  for (const std::string& kind : CommonItemsData::Kinds()) {
    // Starts again for each kind, because an item's index is its place within its own kind,
    // counted from 1. The counter is raised inside the comparison further down, which googletest
    // evaluates once.
    int64_t index = 0;
    for (const CommonItemsData::ItemRecord& record : CommonItemsData::Get(kind)) {
      const std::string id = record.data->RawGet("id").AsString();
      SCOPED_TRACE(id);
      std::optional<CommonItems::ItemInfo> info = CommonItems::GetItemInfo(id);
      ASSERT_TRUE(info.has_value());
      EXPECT_EQ(info->type, kind);
      EXPECT_EQ(info->data, record.data);  // the record itself, not a copy
      EXPECT_EQ(CommonItems::Find(id)->index, ++index);
      ++items;
    }
  }
  // Collection items are read from their own table here. Their kind depends on where they stand:
  // the entries of "items" are "collections", and the item completing the set is "final_item".
  for (const Value& collection : CollectionsItemsBase::CollectionsDataBase()->ListPart()) {
    for (const Value& item : collection.AsTable()->RawGet("items").AsTable()->ListPart()) {
      const std::string id = item.AsTable()->RawGet("id").AsString();
      EXPECT_EQ(CommonItems::GetItemType(id), "collections") << id;
      EXPECT_EQ(CommonItems::GetItemData(id), item.AsTable()) << id;
    }
    const Value final_item = collection.AsTable()->RawGet("final_item");
    EXPECT_EQ(CommonItems::GetItemType(final_item.AsTable()->RawGet("id").AsString()),
              "final_item");
  }
  // An artifact's completing item has a kind of its own, "artifact_item", although its field is
  // called final_item just as in a collection.
  for (const Value& artifact : ArtifactsItemsBase::ArtifactsDataBase()->ListPart()) {
    const std::string id = GetPath(artifact, {"final_item", "id"}).AsString();
    EXPECT_EQ(CommonItems::GetItemType(id), "artifact_item") << id;
  }
  // 208 records, counted by the first loop alone. The terms 6, 4, 27 and 28 match the energy,
  // strength, hints and other lists spelled out in the order test below, so a record added to one
  // of those has to be added in both places.
  EXPECT_EQ(items, 6u + 4u + 27u + 28u + 4u + 10u + 9u + 4u + 102u + 14u);
}

// One or more ids for each kind, showing that the prefix does not decide it: tool_item_ and
// key_item_ ids are both of kind "other", and special_items_token is "special" like the
// special_item_ ids.
TEST_F(ShippedCatalogueTest, IdsOfEveryKindResolve) {
  const struct {
    const char* id;
    const char* kind;
  } cases[] = {
      {"energy_item_match", "energy"},
      {"strength_item_anvil", "strength"},
      {"hint_item_sun_10", "hints"},
      {"special_items_token", "special"},
      {"special_item_avatar_template", "special"},
      {"other_items_philosophical_crystal", "other"},
      {"tool_item_oil_can", "other"},
      {"key_item_black_cat", "other"},
      {"key_item_festival_ribbon", "other"},
      {"complex_item_vault_wheel", "complex"},
      {"collection_passenger_hat", "collections"},
      {"collection_passenger_final", "final_item"},
      {"artifact_07_final", "artifact_item"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CommonItems::GetItemType(c.id), c.kind) << c.id;
    EXPECT_TRUE(CommonItems::CheckItemValid(c.id)) << c.id;
    // Only the presence of a sprite is checked, so a picture can be renamed without touching this
    // test.
    EXPECT_TRUE(CommonItems::GetItemSprite(c.id).has_value()) << c.id;
  }
  // Named by the special items but not items of their own.
  for (const char* id : {"special_item_circus_reward", "special_item_summer_reward"})
    EXPECT_FALSE(CommonItems::GetItemType(id).has_value()) << id;
}

TEST_F(ShippedCatalogueTest, KindListsHoldTheirRecordsInOrder) {
  const Strings bonuses = {"hint", "photo", "magic_ball", "palette", "lamp",
                           "day",  "pawn",  "hourglass",  "sun"};
  Strings hints;
  // Nine bonuses in three pack sizes make 27 ids, with the packs of one bonus side by side:
  // hint_item_hint, hint_item_hint_5, hint_item_hint_10, then hint_item_photo.
  for (const std::string& bonus : bonuses)
    for (const char* pack : {"", "_5", "_10"}) hints.push_back("hint_item_" + bonus + pack);
  const Strings tools = {"tool_item_rope",   "tool_item_hook",   "tool_item_wire",
                         "tool_item_pliers", "tool_item_file",   "tool_item_magnifier",
                         "tool_item_badge",  "tool_item_wrench", "tool_item_oil_can",
                         "tool_item_gear"};
  // The list is put together in the order the catalogue must have: 4 ids here, 5 amulet parts, 10
  // tools and 9 keys, 28 in all.
  Strings other = {"other_item_time_event_halloween_1", "other_item_time_event_halloween_2",
                   "other_item_time_event_halloween_3", "other_items_philosophical_crystal"};
  for (int part = 1; part <= 5; ++part)
    other.push_back("other_items_daily_amulet_part_" + std::to_string(part));
  other.insert(other.end(), tools.begin(), tools.end());
  for (const char* key : {"black_cat", "door_knob", "spring_key", "circus_key", "summer_key",
                          "harvest_key", "halloween_key_2015", "snow_globe", "festival_ribbon"})
    other.push_back(std::string("key_item_") + key);
  // The map sorts the kinds by name, which does not matter, as the order under test is the one
  // inside each list. "keys" and "tools" are expected to be empty because those records are in
  // "other".
  const std::map<std::string, Strings> expected = {
      {"energy",
       {"energy_item_match", "energy_item_box_of_matches", "energy_item_lighter",
        "energy_item_piezo_lighter", "energy_item_torch", "energy_item_gas_torch"}},
      {"strength",
       {"strength_item_expander", "strength_item_weight", "strength_item_discs",
        "strength_item_anvil"}},
      {"hints", hints},
      {"other", other},
      {"keys", {}},
      {"tools", {}},
      {"complex",
       {"complex_item_attic_key", "complex_item_crypt_lock_pick", "complex_item_lab_pass",
        "complex_item_vault_wheel"}},
  };
  for (const auto& [kind, ids] : expected) EXPECT_EQ(ListIds(kind), ids) << kind;
  // The special list in the order of its table, its first and last records.
  const Strings special = ListIds("special");
  // Fatal on purpose: front, back and the index 10 below are undefined on a list that is too
  // short.
  ASSERT_EQ(special.size(), 23u);
  EXPECT_EQ(special.front(), "special_item_default");
  EXPECT_EQ(special[10], "special_item_chest_offer_coins");
  EXPECT_EQ(special.back(), "special_item_avatar_template");
  EXPECT_EQ(Strings(Locations::HousesListId()).size(), 17u);
}

// Compares the houses with the screen registry in both directions: each hidden-object or mini-game
// row must be in one house, and no house may hold an id that has no such row.
TEST_F(ShippedCatalogueTest, EveryShownSceneIsInExactlyOneHouseAndNoOtherIdIs) {
  std::map<std::string, int> houses_of;
  for (const std::string& house : Locations::HousesListId())
    for (const std::string& location : Locations::GetHouseLocationsList(house))
      ++houses_of[location];
  std::size_t scenes = 0, puzzles = 0;
  for (const ScreenRegistry::Row& row : ScreenRegistry::Rows()) {
    // Rows of other kinds are passed over. Were one of them listed in a house, the size comparison
    // after the loop would fail.
    if (row.kind != ScreenRegistry::RowKind::Hidden && row.kind != ScreenRegistry::RowKind::Puzzle)
      continue;
    (row.kind == ScreenRegistry::RowKind::Hidden ? scenes : puzzles) += 1;
    // Indexing the map adds an id that is in no house, with a count of 0. Such a scene is
    // therefore caught here and not by the size comparison below.
    EXPECT_EQ(houses_of[row.id], 1) << row.id;
    // The registry and the town data each say which scenes are mini-games, and the two have to
    // agree for every row.
    EXPECT_EQ(Locations::IsPuzzle(row.id), row.kind == ScreenRegistry::RowKind::Puzzle) << row.id;
  }
  EXPECT_EQ(scenes, 69u);
  EXPECT_EQ(puzzles, 15u);
  // 69 + 15 = 84 ids. With each row counted once above, any further id in the map must come from a
  // house and belong to no shown scene.
  EXPECT_EQ(houses_of.size(), scenes + puzzles);
  // Scenes without a screen, and the town's own screens, are in no house.
  for (const char* id : {"AtticLocation", "KithavenLocation", "EasterLocation", "SelectorScreen"})
    EXPECT_FALSE(Locations::GetHouseId(id).has_value()) << id;
}

// Shows how the tables build on each other: a collection's five items lead to its final item, and
// the parts of an artifact are such final items.
TEST_F(ShippedCatalogueTest, CollectionsHaveFiveItemsAndArtifactsFiveFinalItems) {
  const TableRef collections = CollectionsItemsBase::CollectionsDataBase();
  EXPECT_EQ(collections->Length(), 10u);
  for (const Value& collection : collections->ListPart())
    EXPECT_EQ(collection.AsTable()->RawGet("items").AsTable()->Length(), 5u);
  for (const Value& artifact : ArtifactsItemsBase::ArtifactsDataBase()->ListPart())
    for (const Value& part : artifact.AsTable()->RawGet("items").AsTable()->ListPart())
      EXPECT_EQ(CommonItems::GetItemType(GetPath(part, {"id"}).AsString()), "final_item");
  // The amulet leads to the artifact's completing item, not to the artifact's table or to one of
  // its parts.
  EXPECT_EQ(ArtifactsItemsBase::GetArtifactItemLinkedWithAmulet("amulet_07"), "artifact_07_final");
}

TEST_F(ShippedCatalogueTest, TheAchievementsBeginWithTheirThreeGroups) {
  const struct {
    const char* group;
    const char* sprite;
    const char* log_id;
  } head[] = {{"black_cats", "achievement_icon_31_spr", "Cat_lover"},
              {"level_up", "achievement_icon_1_spr", "Self_perfection"},
              {"hint_item_hint", "achievement_icon_23_spr", "In_what_direction"}};
  // Groups are numbered from 1 while the array starts at 0, hence the subtraction.
  for (int64_t group = 1; group <= 3; ++group) {
    const auto& h = head[group - 1];
    EXPECT_EQ(CommonAchievements::GetAchievementGroupId(group), h.group);
    EXPECT_EQ(CommonAchievements::GetAchievementSprite(group), h.sprite);
    EXPECT_EQ(CommonAchievements::GetAchievementLogId(group), h.log_id);
    EXPECT_EQ(CommonAchievements::GetNumberOfAchievementLevels(group), 5);
    // An id is made of the group and a level of two digits: group 1 at level 5 is
    // achievement_black_cats_05.
    EXPECT_EQ(CommonAchievements::GetAchievementId(group, 5),
              "achievement_" + std::string(h.group) + "_05");
  }
  EXPECT_EQ(CommonAchievements::GetAchievementTitle(1), "Cat Lover");
  // A lower bound, so groups may be added after these three; putting one before them or between
  // them fails the loop above.
  EXPECT_GE(CommonAchievements::GetNumberOfAchievements(), 3);
}

// ---- the houses on tablets and phones

struct TownDevice {
  const char* name;
  bool phone;
  // The rect is expected to differ between the two devices, as the phone has house records of its
  // own.
  engine::Rect railway_rect;
  engine::Point railway_zoom;
};

// Googletest finds this by argument lookup, so it must stay in the namespace of TownDevice.
// Without it a failing parameter would be printed as raw bytes.
void PrintTo(const TownDevice& c, std::ostream* os) {
  *os << c.name;
}

class TownOnDeviceTest : public RunTest, public ::testing::WithParamInterface<TownDevice> {
 protected:
  // The catalogue is loaded again for each test with the house records of the device under test,
  // before any body asks for a house.
  void SetUp() override { LoadShippedCatalogue(GetParam().phone); }
};

// Goes through every house in both directions, from the house to its locations and from each
// location back, then checks a few known houses and the medals by value.
TEST_P(TownOnDeviceTest, HousesInMapOrderWithTheirLocationsAndMedals) {
  const Strings order = {
      "railway_station", "bakerson_str_18", "police",   "amusement_park", "shop",
      "cemetry",         "gas_station",     "hospital", "mansion",        "hutments",
      "junkyard",        "uptown_house",    "campus",   "apartment",      "motor_ship",
      "marquee",         "countryside"};
  // The order is part of the check, so a house moved within the list fails even if its data is
  // unchanged.
  EXPECT_EQ(Locations::HousesListId(), order);
  for (const std::string& house : order) {
    SCOPED_TRACE(house);
    const Strings locations = Locations::GetHouseLocationsList(house);
    ASSERT_GE(locations.size(), 1u);
    ASSERT_LE(locations.size(), 6u);
    // A house can be mastered up to as many levels as it has locations, so adding a location
    // raises its maximum.
    EXPECT_EQ(Locations::GetMaximumHouseMasteringLevel(house), locations.size());
    for (std::size_t i = 0; i < locations.size(); ++i) {
      // The list and the reverse lookup must agree: the entry at index 0 has position 1, and
      // GetLocationIndex gives the same number.
      std::optional<Locations::HouseOfLocation> at = Locations::GetHouseId(locations[i]);
      ASSERT_TRUE(at.has_value());
      EXPECT_EQ(at->house_id, house);
      EXPECT_EQ(at->position, i + 1);
      EXPECT_EQ(CommonLocations::GetLocationIndex(locations[i]), i + 1);
      // The name of an unregistered location is an empty string, so this also catches a record
      // without its text.
      EXPECT_FALSE(CommonLocations::GetLocationName(locations[i]).empty());
    }
    EXPECT_FALSE(Locations::GetHouseName(house).empty());
    EXPECT_TRUE(Locations::GetHouseRect(house).has_value());
  }
  const std::string railway = "railway_station";
  EXPECT_EQ(Locations::GetHouseRect(railway), GetParam().railway_rect);
  // The same point for both devices, since the two plates share a centre: 421 + 126 / 2 and 435 +
  // 98 / 2 are both 484, 515 + 62 / 2 and 522 + 48 / 2 both 546.
  EXPECT_EQ(Locations::GetHouseZoomPos(railway), GetParam().railway_zoom);
  EXPECT_EQ(Locations::GetHouseName(railway), "Railway Station");
  EXPECT_EQ(Locations::GetHouseIcon("countryside"), "house_farm_icon_spr");
  EXPECT_EQ(Locations::getPuzzleId(railway), "JigsawMirrorPuzzle");
  // A house need not have a mini-game; nullopt is a normal answer that callers have to handle.
  EXPECT_EQ(Locations::getPuzzleId("mansion"), std::nullopt);

  // The number in a sprite's name is not the level: level 2 shows 03 and level 8 shows 10, so the
  // sprite has to be read from the table and cannot be built from the level. Level 9 has no entry
  // and 2.5 is not a whole level, so both show the locked sprite.
  const struct {
    double level;
    const char* small;
    const char* big;
  } medals[] = {{-1, "house_unlock_now_spr", "house_unlock_now_big_spr"},
                {0, "house_locked_spr", "house_locked_big_spr"},
                {1, "house_master_lvl_01_spr", "house_master_lvl_big_01_spr"},
                {2, "house_master_lvl_03_spr", "house_master_lvl_big_03_spr"},
                {7, "house_master_lvl_08_spr", "house_master_lvl_big_08_spr"},
                {8, "house_master_lvl_10_spr", "house_master_lvl_big_10_spr"},
                {9, "house_locked_spr", "house_locked_big_spr"},
                {2.5, "house_locked_spr", "house_locked_big_spr"}};
  for (const auto& m : medals) {
    EXPECT_EQ(Locations::GetLocationStatusSprite(m.level), m.small) << m.level;
    EXPECT_EQ(Locations::GetLocationBigStatusSprite(m.level), m.big) << m.level;
  }
}

// The house and the location are gated separately, so both are asked, and they must open at the
// same version. The railway station is the control that stays open throughout. 1.10.60 counts as
// later than 1.9.0.
TEST_P(TownOnDeviceTest, TheCountrysideOpensWithVersionOneNine) {
  const struct {
    const char* version;
    bool enabled;
  } cases[] = {{"1.8.12", false}, {"1.9.0", true}, {"1.10.60", true}};
  for (const auto& c : cases) {
    Balance::SetRunningGameVersion(std::string(c.version));
    EXPECT_EQ(Locations::IsHouseEnabled("countryside"), c.enabled) << c.version;
    EXPECT_EQ(Locations::IsLocationEnabled("VillageLocation"), c.enabled) << c.version;
    EXPECT_TRUE(Locations::IsHouseEnabled("railway_station")) << c.version;
  }
}

// Runs each test of the suite once per device. The last argument ends the test name with the
// device's, as in /Tablet or /Phone; these names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Devices, TownOnDeviceTest,
    ::testing::Values(TownDevice{"Tablet", false, {421, 515, 126, 62}, {484, 546}},
                      TownDevice{"Phone", true, {435, 522, 98, 48}, {484, 546}}),
    [](const ::testing::TestParamInfo<TownDevice>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::testing
