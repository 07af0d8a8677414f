// The friend's save view: a copy handed over by the service, read with defaults where the friend's
// save lacks a record, never touching the player's own save.
#include "game/kithaven/kithaven_friend.h"

#include <gtest/gtest.h>

#include <string>

#include "core/data_text.h"
#include "core/save_text.h"
#include "game/balance/balance_access.h"
#include "game/kithaven/friend_saves.h"
#include "game/system/user_saves.h"
#include "support/test_run.h"

namespace qm::testing {
namespace {

// Each test writes a friend's save into the hand-over folder of its own home and loads it from
// there.
class FriendViewTest : public RunTest {
 protected:
  // A friend's save in its text form, with the sections every save copy has.
  std::string WriteFriendSave(TableRef scenes) {
    TableRef bonuses = Table::New();
    for (const char* b : {"hint", "day", "palette", "photo", "magic_ball", "lamp"})
      bonuses->Set(b, Table::New());
    return home_.Write("handover/visit/user.tbl",
                       WriteSaveText(Table::Map({{"version", "1.10.60"},
                                                 {"user_name", "Bob"},
                                                 {"ho_scenes", scenes},
                                                 {"queue", Table::New()},
                                                 {"energy", Table::Map({{"value", 40.0}})},
                                                 {"experience", Table::Map({{"level", 7.0}})},
                                                 {"bonuses", bonuses}})));
  }
};

// There are two kinds of fallback. Some getters return an empty optional, so a caller can tell
// "not in the save" from a real value; the others return 0, false, an empty text or an empty list.
TEST_F(FriendViewTest, GettersAnswerTheirDefaultsWhereTheFriendsSaveHasNoRecord) {
  auto [loaded, reason] = KithavenFriend::LoadSaveFile(WriteFriendSave(Table::New()));
  ASSERT_TRUE(loaded) << reason;
  EXPECT_EQ(KithavenFriend::getUserName(), std::optional<std::string>("Bob"));
  // Numbers are stored as doubles in the save, and the level comes back as a whole number.
  EXPECT_EQ(KithavenFriend::GetUserLevel(), std::optional<int64_t>(7));
  EXPECT_EQ(KithavenFriend::GetValueEnergy(), std::optional<double>(40));
  EXPECT_FALSE(KithavenFriend::GetStrengthValue().has_value());
  EXPECT_FALSE(KithavenFriend::GetReputationLevel().has_value());
  EXPECT_EQ(KithavenFriend::GetLocationMasteringLevel("PorchLocation"), 0);
  EXPECT_FALSE(KithavenFriend::GetMasteringLvlValue("PorchLocation").has_value());
  EXPECT_EQ(KithavenFriend::GetMasteringSubLevel("PorchLocation"), 0);
  EXPECT_EQ(KithavenFriend::CalculateLocationExp("PorchLocation"), 0);
  EXPECT_FALSE(KithavenFriend::IsHouseHidden("porch_house"));
  EXPECT_EQ(KithavenFriend::GetHouseSearchItems("porch_house")->Length(), 0u);
  EXPECT_EQ(KithavenFriend::GetItemQuantity("tool_hammer"), 0);
  EXPECT_EQ(KithavenFriend::getHOModeIconSprite("PorchLocation"), "");
  EXPECT_FALSE(KithavenFriend::IsEventAmuletActive("halloween"));
  EXPECT_FALSE(KithavenFriend::IsHasAward());
  // Reading made no record in the copy.
  EXPECT_EQ(KithavenFriend::GetLocationData("PorchLocation"), nullptr);
}

// The location stands at a third of the maximum, 100 / 3 = 33.33, and 34 is expected; rounding to
// the nearest would give 33.
TEST_F(FriendViewTest, ALocationsExperienceIsRoundedUp) {
  DataReadResult read = ReadDataText(
      "balance = { location_exp_max_value = 100,\n"
      "  location_state = { Default = { location_mastering_exp = { 3, 3, 3 } } } }\n",
      "balance.tbl", {"balance", false});
  ASSERT_TRUE(read) << read.error;
  // The balance has to be published before the experience is calculated, since the maximum and the
  // steps of 3 come from it and not from the friend's save.
  Balance::Publish(Balance::Ref(Value(read.table)));
  auto [loaded, reason] = KithavenFriend::LoadSaveFile(WriteFriendSave(Table::Map(
      {{"PorchLocation", Table::Map({{"mastering_level", 2.0}, {"mastering_sub_level", 1.0}})}})));
  ASSERT_TRUE(loaded) << reason;
  EXPECT_EQ(KithavenFriend::CalculateLocationExp("PorchLocation"), 34);
}

TEST_F(FriendViewTest, AnUnreadableFriendsSaveLeavesAnEmptyCopyAndThePlayersSaveAlone) {
  // The player's own save gets a known name first, so that the last check can tell whether the
  // failed load touched it.
  UserSaves::SetData(Table::Map({{"user_name", "Ann"}}));
  // The brace is never closed, so the file exists but cannot be parsed.
  home_.Write("handover/visit/user.tbl", "return { broken");
  auto [loaded, reason] = KithavenFriend::LoadSaveFile(home_.File("handover/visit/user.tbl"));
  EXPECT_FALSE(loaded);
  EXPECT_NE(reason.find("Failed to load kithaven friend save data file"), std::string::npos);
  // After a failure the copy is still a table, marked with loaded = false, so code that reads it
  // does not meet a null.
  EXPECT_EQ(FriendSaves::Data()->Get("loaded"), Value(false));
  EXPECT_EQ(UserSaves::Data()->Get("user_name"), Value("Ann"));
}

}  // namespace
}  // namespace qm::testing
