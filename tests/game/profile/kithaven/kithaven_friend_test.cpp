// The friend's save view: a copy handed over by the service, read with defaults where the friend's
// save lacks a record, never touching the player's own save.
#include "game/profile/kithaven/kithaven_friend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data_text.h"
#include "core/run.h"
#include "core/save_text.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_access.h"
#include "game/data/items_data/artifacts_items_base.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/common_achievements.h"
#include "game/data/items_data/common_items.h"
#include "game/profile/user/user_achievement_conditions.h"
#include "game/profile/user/user_items.h"
#include "game/rules/collections/collection_save_reader.h"
#include "game/rules/items_data/shipped_catalogue_fixture.h"
#include "game/store/kithaven/friend_saves.h"
#include "game/store/user_saves.h"
#include "support/test_run.h"

namespace qm::testing {
namespace {

// Writes a friend's save as a text file, loads it with KithavenFriend::LoadSaveFile and compares
// what the view's static getters answer. The usual order is to build the tables, call
// WriteFriendSave, load the path it returns, assert on the load and only then read. The getters
// take no save as an argument, so they answer from the copy loaded last. Tests that also look at
// the player's own save set UserSaves before the load, so a mix-up of the two trees shows.
class FriendViewTest : public RunTest {
 protected:
  // A friend's save in its text form, with the sections every save copy has.
  // `extra` adds sections of its own.
  std::string WriteFriendSave(TableRef scenes, TableRef items = Table::New(),
                              TableRef extra = Table::New()) {
    TableRef bonuses = Table::New();
    for (const char* b : {"hint", "day", "palette", "photo", "magic_ball", "lamp"})
      bonuses->Set(b, Table::New());
    // The defaults test leans on this table from both sides: the name, energy 40 and level 7 must
    // be here, while strength, reputation and house data must not. A section added here turns one
    // of its missing records into a present one.
    TableRef save = Table::Map({{"version", "1.10.60"},
                                {"user_name", "Bob"},
                                {"ho_scenes", scenes},
                                {"queue", Table::New()},
                                {"items", items},
                                {"energy", Table::Map({{"value", 40.0}})},
                                {"experience", Table::Map({{"level", 7.0}})},
                                {"bonuses", bonuses}});
    // Runs after the base sections are in place, so a key of `extra` replaces a base section of
    // the same name as a whole; nothing is merged.
    for (const auto& [key, value] : extra->Entries()) save->Set(key, value);
    // The path is the same on each call, so a test that writes two saves must load the first
    // before it writes the second.
    return home_.Write("handover/visit/user.tbl", WriteSaveText(save));
  }
};

// A missing record answers in different ways: no value for strength, reputation and
// GetMasteringLvlValue; zero for levels, experience and item counts; an empty text, an empty list
// or false for the rest. Only "no value" can be told apart from a stored zero.
TEST_F(FriendViewTest, GettersAnswerTheirDefaultsWhereTheFriendsSaveHasNoRecord) {
  auto [loaded, reason] = KithavenFriend::LoadSaveFile(WriteFriendSave(Table::New()));
  ASSERT_TRUE(loaded) << reason;
  EXPECT_EQ(KithavenFriend::getUserName(), std::optional<std::string>("Bob"));
  EXPECT_EQ(KithavenFriend::GetUserLevel(), std::optional<int64_t>(7));
  EXPECT_EQ(KithavenFriend::GetValueEnergy(), std::optional<double>(40));
  EXPECT_FALSE(KithavenFriend::GetStrengthValue().has_value());
  EXPECT_FALSE(KithavenFriend::GetReputationLevel().has_value());
  EXPECT_EQ(KithavenFriend::GetLocationMasteringLevel("PorchLocation"), 0);
  // The same missing level as in GetLocationMasteringLevel above, which turns it into 0; this
  // getter keeps the difference.
  EXPECT_FALSE(KithavenFriend::GetMasteringLvlValue("PorchLocation").has_value());
  EXPECT_EQ(KithavenFriend::GetMasteringSubLevel("PorchLocation"), 0);
  EXPECT_EQ(KithavenFriend::CalculateLocationExp("PorchLocation"), 0);
  EXPECT_FALSE(KithavenFriend::IsHouseHidden("porch_house"));
  // The result is dereferenced at once, so an unknown house has to give an empty list here and not
  // null.
  EXPECT_EQ(KithavenFriend::GetHouseSearchItems("porch_house")->Length(), 0u);
  EXPECT_EQ(KithavenFriend::GetItemQuantity("tool_hammer"), 0);
  EXPECT_EQ(KithavenFriend::getHOModeIconSprite("PorchLocation"), "");
  EXPECT_FALSE(KithavenFriend::IsEventAmuletActive("halloween"));
  EXPECT_FALSE(KithavenFriend::IsHasAward());
  // Reading made no record in the copy.
  EXPECT_EQ(KithavenFriend::GetLocationData("PorchLocation"), nullptr);
}

// The id of an item record of the first set of a collection database: its first item, or its
// final item.
std::string FirstSetItem(const TableRef& database, bool final_item) {
  // Sets are counted from 1. Each missing step (no set, no item record, no text id) ends in an
  // empty text, which the caller asserts on before it uses the id.
  const Value set = database->RawGet(1);
  if (!set.IsTable()) return "";
  Value item = set.TablePtr()->RawGet(final_item ? "final_item" : "items");
  // `items` is a list, so its first record is one step further down; `final_item` already is the
  // record.
  if (!final_item && item.IsTable()) item = item.TablePtr()->RawGet(1);
  return item.IsTable() ? item.TablePtr()->RawGet("id").String().value_or("") : "";
}

// Collection items and artifacts lie below their set in a save (`items.collections.<set>`,
// `items.artifacts.<set>`); the view reads them there, as the player's own items are read.
TEST_F(FriendViewTest, CollectionItemsAndArtifactsAreReadBelowTheirSet) {
  // Comes before any lookup: the sets and the tool's type used to build the save below are all
  // asked from the catalogue.
  LoadShippedCatalogue(false);
  const std::string collection_item =
      FirstSetItem(CollectionsItemsBase::CollectionsDataBase(), false);
  const std::string artifact = FirstSetItem(ArtifactsItemsBase::ArtifactsDataBase(), true);
  ASSERT_FALSE(collection_item.empty());
  ASSERT_FALSE(artifact.empty());
  const std::optional<std::string> set =
      CollectionsItemsBase::GetCollectionIdByItemId(collection_item);
  const std::optional<std::string> artifact_set =
      ArtifactsItemsBase::GetCollectionIdByItemId(artifact);
  const std::optional<std::string> tool_kind = CommonItems::GetItemType("tool_item_rope");
  // The three values are dereferenced below, so an id the catalogue does not place must stop the
  // test here.
  ASSERT_TRUE(set && artifact_set && tool_kind);
  auto held = [](double n) { return Table::Map({{"quantity", n}}); };
  // The counts 3, 2 and 4 differ so that a read from the wrong section cannot pass by chance. The
  // tool lies directly below its type, with no set between.
  const TableRef items = Table::Map({
      {"collections", Table::Map({{*set, Table::Map({{collection_item, held(3)}})}})},
      {"artifacts", Table::Map({{*artifact_set, Table::Map({{artifact, held(2)}})}})},
      {*tool_kind, Table::Map({{"tool_item_rope", held(4)}})},
  });
  UserSaves::SetData(Table::New());

  auto [loaded, reason] = KithavenFriend::LoadSaveFile(WriteFriendSave(Table::New(), items));
  ASSERT_TRUE(loaded) << reason;
  EXPECT_EQ(KithavenFriend::GetItemQuantity(collection_item), 3);
  EXPECT_EQ(KithavenFriend::GetItemQuantity(artifact), 2);
  EXPECT_EQ(KithavenFriend::GetItemQuantity("tool_item_rope"), 4);
  EXPECT_EQ(User::GetItemQuantity(collection_item), 0);  // the player holds none
}

// The collections dialog reads a friend's copy as outside input: a negative count reads as none,
// so a set is never ready on it, and a complete mark counts only when it is exactly true.
TEST_F(FriendViewTest, TheCollectionsReadAFriendsCountsAndMarksDefensively) {
  LoadShippedCatalogue(false);
  const TableRef set = CollectionsItemsBase::CollectionsDataBase()->RawGet(1).AsTable();
  const std::vector<std::string> ids = CollectionSaveReader::ItemIds(set);
  // The ids at 0, 1 and 2 are used by index below, so a shorter set has to end the test first.
  ASSERT_EQ(ids.size(), 5u);
  const std::string set_id = CollectionSaveReader::SetId(set);
  TableRef held = Table::New();
  // All five items start at 2, then the second and third records are replaced: -3 as a number and
  // "7" as text. The other three stay at 2, so these two alone keep the set from being ready.
  for (const std::string& id : ids) held->Set(id, Table::Map({{"quantity", 2.0}}));
  held->Set(ids[1], Table::Map({{"quantity", -3.0}}));
  held->Set(ids[2], Table::Map({{"quantity", "7"}}));
  // The marks differ in kind: a text "true" for the set under test and a real true for an id that
  // holds no items here. The second still reads as complete, so the mark alone decides and not the
  // counts.
  const TableRef marks = Table::Map({{set_id, "true"}, {"collection_elsewhere", true}});
  UserSaves::SetData(Table::New());
  // The marks lie at the top level of the save and not below `items`, which is why they go in
  // through `extra`.
  auto [loaded, reason] = KithavenFriend::LoadSaveFile(
      WriteFriendSave(Table::New(), Table::Map({{"collections", Table::Map({{set_id, held}})}}),
                      Table::Map({{"complete_collection_upgrade_notify", marks}})));
  ASSERT_TRUE(loaded) << reason;
  const std::string friend_key(SaveAccessKey::FRIEND);
  EXPECT_EQ(CollectionSaveReader::ItemQuantity(ids[0], friend_key), 2);
  EXPECT_EQ(CollectionSaveReader::ItemQuantity(ids[1], friend_key), 0) << "a negative count";
  EXPECT_EQ(CollectionSaveReader::ItemQuantity(ids[2], friend_key), 0) << "a count in text";
  EXPECT_FALSE(CollectionSaveReader::IsReady(set, friend_key));
  EXPECT_FALSE(CollectionSaveReader::IsComplete(set_id, friend_key)) << "a mark in text";
  EXPECT_TRUE(CollectionSaveReader::IsComplete("collection_elsewhere", friend_key));
  EXPECT_FALSE(CollectionSaveReader::IsReady(set, std::string(SaveAccessKey::USER)))
      << "the player's own save holds none of them";
}

// One point of the 3 needed, on a scale of 100, is 33.3; the view answers 34, where cutting off or
// rounding to the nearest would give 33.
TEST_F(FriendViewTest, ALocationsExperienceIsRoundedUp) {
  // All three needs are 3, so the result does not depend on which level's need is taken. The
  // balance must be published before the experience is calculated.
  DataReadResult read = ReadDataText(
      "balance = { location_exp_max_value = 100,\n"
      "  location_state = { Default = { location_mastering_exp = { 3, 3, 3 } } } }\n",
      "balance.tbl", {"balance", false});
  ASSERT_TRUE(read) << read.error;
  Balance::Publish(Balance::Ref(Value(read.table)));
  auto [loaded, reason] = KithavenFriend::LoadSaveFile(WriteFriendSave(Table::Map(
      {{"PorchLocation", Table::Map({{"mastering_level", 2.0}, {"mastering_sub_level", 1.0}})}})));
  ASSERT_TRUE(loaded) << reason;
  EXPECT_EQ(KithavenFriend::CalculateLocationExp("PorchLocation"), 34);
}

TEST_F(FriendViewTest, ReadsTheHouseRecordsHiddenFlagsAndTheUpgradeFlagAsTheFriendsSaveHoldsThem) {
  TableRef station = Table::Map(
      {{"item_for_obtain", Table::List({Table::Map({{"id", "tool_saw"}, {"quantity", 1.0}})})}});
  // Two records cover two of the three cases of the hidden flag, a real true and the text "yes";
  // the third case is a location left out.
  auto [loaded, reason] = KithavenFriend::LoadSaveFile(
      WriteFriendSave(Table::Map({{"PorchLocation", Table::Map({{"hidden", true}})},
                                  {"PlatformLocation", Table::Map({{"hidden", "yes"}})}}),
                      Table::New(),
                      Table::Map({{"house_data", Table::Map({{"railway_station", station}})},
                                  {"update_mastering", true}})));
  ASSERT_TRUE(loaded) << reason;
  const TableRef house = KithavenFriend::GetHouseData("railway_station");
  ASSERT_NE(house, nullptr);
  // The loaded record is a different table from `station`, so the two are compared by their text
  // form, which covers everything nested in them.
  EXPECT_EQ(WriteSaveText(house), WriteSaveText(station));
  EXPECT_EQ(KithavenFriend::GetHouseData("police"), nullptr);
  EXPECT_EQ(KithavenFriend::GetHouseItemsForObtain("railway_station")->Length(), 1u);
  EXPECT_EQ(KithavenFriend::GetHouseItemsForObtain("police"), nullptr);
  EXPECT_EQ(KithavenFriend::GetLocationHidden("PorchLocation"), std::optional<bool>(true));
  // A flag of the wrong kind, or no record, reads as unset.
  EXPECT_EQ(KithavenFriend::GetLocationHidden("PlatformLocation"), std::nullopt);
  EXPECT_EQ(KithavenFriend::GetLocationHidden("StationCafeLocation"), std::nullopt);
  EXPECT_EQ(KithavenFriend::DoMasteringSystemUpgrade(), std::optional<bool>(true));
  EXPECT_EQ(KithavenFriend::GetScreenQueue("SelectorScreen"), nullptr)
      << "the copy keeps a queue, the view shows none";
}

// The answer is the number, from 1, of the first level not completed. With {true, false, true} the
// search stops at 2 and the completed third level does not count; with all three completed it
// stays at 3 and does not run on to 4.
TEST_F(FriendViewTest, AnAchievementGroupsLevelIsTheFirstTheFriendHasNotCompleted) {
  // Group 1 has three levels, group 2 none.
  qm::Run().Get<CommonAchievementsData::Conditions>().table = User::AchievementConditions();
  // The group is a record and a list in one: `id` and `condition` are keyed fields, and the levels
  // are appended as list entries 1 to 3.
  TableRef finder = Table::Map({{"id", "finder"}, {"condition", "GetUserLevel"}});
  for (int level = 1; level <= 3; ++level)
    finder->Append(Table::Map({{"id", Value("finder_" + std::to_string(level))}}));
  // The place in this list is the group number the checks pass in: finder is 1, the group without
  // levels is 2. Loading comes before Initialize.
  CommonAchievementsData::Load(
      Table::List({finder, Table::Map({{"id", "empty"}, {"condition", "GetUserLevel"}})}));
  CommonAchievements::Initialize();
  const struct {
    const char* name;
    std::vector<bool> completed;
    int64_t level;
  } cases[] = {
      {"none completed", {false, false, false}, 1},
      {"the first completed", {true, false, false}, 2},
      {"a gap after the first", {true, false, true}, 2},
      {"all completed", {true, true, true}, 3},
  };
  for (const auto& c : cases) {
    TableRef achievements = Table::New();
    // Index i belongs to level i + 1. The cast turns the proxy that std::vector<bool> hands out
    // into a plain bool for Value.
    for (std::size_t i = 0; i < c.completed.size(); ++i)
      achievements->Set("finder_" + std::to_string(i + 1),
                        Table::Map({{"completed", Value(static_cast<bool>(c.completed[i]))}}));
    auto [loaded, reason] = KithavenFriend::LoadSaveFile(
        WriteFriendSave(Table::New(), Table::New(), Table::Map({{"achievements", achievements}})));
    ASSERT_TRUE(loaded) << reason;
    EXPECT_EQ(KithavenFriend::checkAchievementCompletion(1), c.level) << c.name;
    EXPECT_EQ(KithavenFriend::checkAchievementCompletion(2), 1) << "a group without levels";
  }
  // A level the friend's save has no record of is made empty in the copy and is not completed.
  auto [loaded, reason] = KithavenFriend::LoadSaveFile(WriteFriendSave(Table::New()));
  ASSERT_TRUE(loaded) << reason;
  EXPECT_EQ(KithavenFriend::isAchievementCompleted("finder_2"), std::nullopt);
  EXPECT_EQ(KithavenFriend::checkAchievementCompletion(1), 1);
  // Read from the stored copy and not through the view, to see what the question about finder_2
  // left behind: the file had no `achievements` section at all.
  const Value made = FriendSaves::Data()->Get("achievements");
  ASSERT_TRUE(made.IsTable());
  EXPECT_TRUE(made.AsTable()->Get("finder_2").IsTable());
}

// After a failed load FriendSaves::Data() still gives a table, with `loaded` set to false, so
// reading it needs no null check. The name "Ann" shows that the failure does not reach the
// player's tree.
TEST_F(FriendViewTest, AnUnreadableFriendsSaveLeavesAnEmptyCopyAndThePlayersSaveAlone) {
  UserSaves::SetData(Table::Map({{"user_name", "Ann"}}));
  // Written directly and not by WriteFriendSave, because the text must be one that does not parse:
  // its table is never closed.
  home_.Write("handover/visit/user.tbl", "return { broken");
  auto [loaded, reason] = KithavenFriend::LoadSaveFile(home_.File("handover/visit/user.tbl"));
  EXPECT_FALSE(loaded);
  EXPECT_NE(reason.find("Failed to load kithaven friend save data file"), std::string::npos);
  EXPECT_EQ(FriendSaves::Data()->Get("loaded"), Value(false));
  EXPECT_EQ(UserSaves::Data()->Get("user_name"), Value("Ann"));
}

}  // namespace
}  // namespace qm::testing
