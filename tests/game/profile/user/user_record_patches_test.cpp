// The save patches reach the location, mastery, tutorial, pending-award and house-list records
// through the profile's own functions, on the player's save or on a visited friend's copy.
#include "game/profile/patches/user_data_patch_access.h"
#include "game/profile/user/location_records_fixture.h"
#include "game/store/kithaven/friend_saves.h"

namespace qm::testing {
namespace {

using UserDataPatches::PatchTarget;
using UserDataPatches::SelectPatchSave;

// Writes go through the patch access and most reads through User, so the test fails if the two
// ever work on different tables or keys.
TEST_F(LocationRecordsTest, PatchesActOnThePlayersSaveThroughTheProfile) {
  PatchTarget target = SelectPatchSave(SaveAccessKey::USER);
  target.access->SetLocationPurchase("Cafe");
  target.access->SetLocationMasteringLevel("Cafe", 2);
  target.access->SetMasteringSubLevel("Cafe", 1.5);
  target.access->SetCurrentTutorialStage(11);
  target.access->SetEventNewSceneTutorialFinished(SelectorSkins::WINTER);
  EXPECT_TRUE(User::IsLocationPurchased("Cafe"));
  EXPECT_EQ(User::GetMasteringLvlValue("Cafe"), 2);
  EXPECT_EQ(User::GetMasteringSubLevel("Cafe"), 1.5);
  EXPECT_EQ(User::GetCurrentTutorialStage(), 11);
  EXPECT_TRUE(User::IsEventNewSceneTutorialFinished(SelectorSkins::WINTER));
  EXPECT_FALSE(target.access->IsHasAward());
  EXPECT_EQ(target.access->isTutorialActive(), Value(true));
  // The active flag has a value on a new save, but the skip flag has none. The access passes that
  // nil on instead of turning it into false.
  EXPECT_TRUE(target.access->isTutorialSkip().IsNil());
}

TEST_F(LocationRecordsTest, PatchesOnAFriendsCopyMakeNoRecordByReading) {
  // The copy has just these three tables. It has no record for Cafe and nothing about pending
  // awards, and the checks below depend on both gaps.
  FriendSaves::SetData(Table::Map({
      {"ho_scenes", Table::Map({{"Platform", Table::Map({{"mastering_level", 3}})}})},
      {"tutorial", Table::Map({{"stage", 12}, {"is_active", false}})},
      {"house_data", Table::Map({{"station", Table::New()}})},
  }));
  PatchTarget target = SelectPatchSave(SaveAccessKey::FRIEND);
  EXPECT_EQ(target.access->GetMasteringLvlValue("Platform"), 3);
  // Two readers treat the same missing record differently: one returns no value, the other 0. The
  // check after them shows that neither created the Cafe record.
  EXPECT_EQ(target.access->GetMasteringLvlValue("Cafe"), std::nullopt);
  EXPECT_EQ(target.access->GetLocationMasteringLevel("Cafe"), 0);
  EXPECT_TRUE(GetPath(Value(FriendSaves::Data()), {"ho_scenes", "Cafe"}).IsNil());
  // Writing, unlike reading, does make the missing record.
  target.access->SetLocationHidden("Cafe", false);
  EXPECT_EQ(GetPath(Value(FriendSaves::Data()), {"ho_scenes", "Cafe", "hidden"}), Value(false));
  EXPECT_EQ(target.access->GetCurrentTutorialStage(), Value(12));
  target.access->setTutorialActive(true);
  EXPECT_EQ(GetPath(Value(FriendSaves::Data()), {"tutorial", "is_active"}), Value(true));
  target.access->AddItemForObtainInHouseTable("station", "Platform", "tool_item_rope",
                                              HouseItemType::QUEST_TYPE);
  // The same item from another location is not listed again, so the length stays 1.
  target.access->AddItemForObtainInHouseTable("station", "Cafe", "tool_item_rope",
                                              HouseItemType::QUEST_TYPE);
  EXPECT_EQ(GetPath(Value(FriendSaves::Data()), {"house_data", "station", "item_for_obtain"})
                .AsTable()
                ->Length(),
            1u);
  // The player's own save is untouched.
  EXPECT_TRUE(GetPath(Value(Save()), {"house_data", "station"}).IsNil());
  // Outside data of the wrong kind, or a missing record, is a clear error.
  EXPECT_THROW(target.access->IsHasAward(), GameError);
  // Depot gets text where a number belongs. The read has to fail with an error instead of yielding
  // 0, which would look like a valid level.
  FriendSaves::Data()
      ->Get("ho_scenes")
      .AsTable()
      ->Set("Depot", Table::Map({{"mastering_level", "x"}}));
  EXPECT_THROW(target.access->GetMasteringLvlValue("Depot"), GameError);
  // The friend's house_data holds station alone. An item for a house without a record is refused,
  // and no record is made for it.
  EXPECT_THROW(target.access->AddItemForObtainInHouseTable("mansion", "Attic", "tool_item_rope",
                                                           HouseItemType::QUEST_TYPE),
               GameError);
}

}  // namespace
}  // namespace qm::testing
