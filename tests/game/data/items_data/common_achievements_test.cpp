// The achievement registry: groups in data order with their levels indexed, the statistic each
// group reads from the player, the icon while the icon pack is missing, and data it refuses.
#include "game/data/items_data/common_achievements.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/data_text.h"
#include "core/error.h"
#include "core/safe_format.h"
#include "engine/device.h"
#include "engine/files.h"
#include "game/common/constants/game_constants.h"
#include "game/data/downloads/dlc_table.h"
#include "game/profile/user/user_experience.h"
#include "game/store/user_saves.h"
#include "game/top/main/seams.h"
#include "services/local_downloads.h"
#include "services/services.h"
#include "support/test_run.h"

namespace qm::testing {
namespace {

// A group's place in this list is its group number, 1 to 3, and a level's place inside its group
// is its level number, so reordering entries changes the indexes the tests expect. Levels are
// entries without a key, next to the group's named fields. common_info has a key of its own, so it
// is not counted as a fourth group.
constexpr const char* kGroups = R"(return {
  { id = "black_cats", sprite = "achievement_icon_31_spr", log_id = "Cat_lover",
    title = "Cats", desc = "Find cats", notify_desc = "Cats found",
    condition = "GetNumberOfBlackCatsCollected",
    { id = "achievement_black_cats_01" }, { id = "achievement_black_cats_02" },
    { id = "achievement_black_cats_03" }, { id = "achievement_black_cats_04" },
    { id = "achievement_black_cats_05" } },
  { id = "level_up", sprite = "achievement_icon_1_spr", log_id = "Self_perfection",
    condition = "GetUserLevel",
    { id = "achievement_level_up_01" }, { id = "achievement_level_up_02" },
    { id = "achievement_level_up_03" }, { id = "achievement_level_up_04" },
    { id = "achievement_level_up_05" } },
  { id = "hint_item_hint", sprite = "achievement_icon_23_spr", log_id = "In_what_direction",
    condition = "GetNumberOfHintsUsed",
    { id = "achievement_hint_item_hint_01" }, { id = "achievement_hint_item_hint_02" },
    { id = "achievement_hint_item_hint_03" }, { id = "achievement_hint_item_hint_04" },
    { id = "achievement_hint_item_hint_05" } },
  common_info = { complete_lbl = "Level %d completed" },
})";

// A text that fails to parse is recorded with the reader's own message, but the test goes on with
// whatever table the reader left.
TableRef Read(const std::string& text) {
  DataReadResult read = ReadDataText(text, "achievements_data.tbl");
  EXPECT_TRUE(read) << read.error;
  return read.table;
}

class AchievementRegistryTest : public RunTest {
 protected:
  // The order matters. The statistics are connected before the load, because Load refuses a
  // condition name the profile cannot read, and Initialize comes last because it indexes the
  // groups that Load has stored.
  void SetUp() override {
    engine::SetGameFolder(InstallShippedFiles(home_.path() / "game"));
    Constants::Initialize();
    UserSaves::Prepare();
    UserSaves::CreateNewUserData();
    Seams::ConnectData();  // the profile's statistics the groups name
    CommonAchievementsData::Load(Read(kGroups));
    CommonAchievements::Initialize();
  }
};

TEST_F(AchievementRegistryTest, GroupsAndLevelsByPlace) {
  using namespace CommonAchievements;
  // This counts groups, not levels.
  EXPECT_EQ(GetNumberOfAchievements(), 3);
  for (int64_t group = 1; group <= 3; ++group) EXPECT_EQ(GetNumberOfAchievementLevels(group), 5);
  // A group number past the end answers 0 instead of throwing.
  EXPECT_EQ(GetNumberOfAchievementLevels(4), 0);
  // The index is the group's place and the sub index is the level's place, both from 1. Level 3 of
  // level_up gives 2 and 3, and GetAchievementId(2, 3) leads back to the same id.
  EXPECT_EQ(GetAchievementIndex("achievement_level_up_03"), 2);
  EXPECT_EQ(GetAchievementSubIndex("achievement_level_up_03"), 3);
  EXPECT_EQ(GetAchievementId(2, 3), "achievement_level_up_03");
  EXPECT_EQ(GetAchievementGroupId(3), "hint_item_hint");
  EXPECT_EQ(GetAchievementLogId(1), "Cat_lover");
  EXPECT_EQ(GetAchievementTitle(1), "Cats");
  EXPECT_EQ(GetAchievementNotification(1), "Cats found");
  // Three groups of five levels each.
  EXPECT_EQ(AchievementLevelIds().size(), 15u);
  EXPECT_TRUE(IsValidAchievement(std::string_view("achievement_black_cats_05")));
  // Only level ids count as achievements here, so the id of a group is refused although the group
  // exists.
  EXPECT_FALSE(IsValidAchievement(std::string_view("black_cats")));
  EXPECT_FALSE(IsValidAchievement(std::nullopt));
  // The label is stored as a pattern, and the caller fills in the level number.
  EXPECT_EQ(SafeFormat(*GetAchievementCompleteLabel(), 3), "Level 3 completed");
}

TEST_F(AchievementRegistryTest, TheConditionReadsThePlayersStatistic) {
  User::SetUserLevel(7);
  using CommonAchievements::GetAchievementCondition;
  // The level id leads to its group, level_up, whose condition reads the user level. The answer is
  // the raw statistic, 7, and not whether level 3 has been reached.
  EXPECT_EQ(GetAchievementCondition(std::nullopt, std::string_view("achievement_level_up_03")), 7);
  EXPECT_EQ(GetAchievementCondition(2, std::nullopt), 7);
  // With both, the group decides.
  EXPECT_EQ(GetAchievementCondition(1, std::string_view("achievement_level_up_03")), 0);
  // An unknown group gives no value, while a call that names neither a group nor a level is
  // treated as a programming error and throws.
  EXPECT_EQ(GetAchievementCondition(9, std::nullopt), std::nullopt);
  EXPECT_THROW(GetAchievementCondition(std::nullopt, std::nullopt), GameAssertion);
}

TEST_F(AchievementRegistryTest, TheDefaultIconWhileTheIconPackIsMissing) {
  auto downloads = std::make_shared<services::LocalDownloads>("");
  // The test keeps its own pointer to the installed service so that it can change the pack's state
  // between cases.
  services::Install(downloads);
  Dlc::Set(Table::Map({{"downloads", Table::Map({{"AchievementIcons", Table::New()}})}}));
  const struct {
    const char* name;
    // The first and third cases have the same download state and differ in this flag alone, which
    // shows that a build without downloads uses the group's own icon.
    bool downloads_enabled;
    services::DownloadState state;
    const char* sprite;
  } cases[] = {
      {"pack missing", true, services::DownloadState::None, "achievement_icon_default_spr"},
      {"pack complete", true, services::DownloadState::Completed, "achievement_icon_31_spr"},
      {"no packs on this build", false, services::DownloadState::None, "achievement_icon_31_spr"},
  };
  for (const auto& c : cases) {
    // The profile is copied, changed in one field and set again, so the device's other properties
    // stay as they were.
    engine::DeviceProfile profile = engine::Device();
    profile.downloads_enabled = c.downloads_enabled;
    engine::SetDevice(profile);
    downloads->SetState("AchievementIcons", c.state);
    EXPECT_EQ(CommonAchievements::GetAchievementSprite(1), c.sprite) << c.name;
  }
}

TEST(AchievementData, ALevelTwiceOrAConditionTheProfileCannotReadIsRefused) {
  ScopedRun run;
  Constants::Initialize();
  Seams::ConnectData();
  // The statistics are connected by now, so the refusal concerns this one name. It comes from Load
  // already, as a GameError.
  EXPECT_THROW(CommonAchievementsData::Load(
                   Read(R"(return { { id = "g", condition = "GetTheWeather", { id = "l1" } } })")),
               GameError);
  // Each group is valid alone and Load accepts both. The repeated level id is found when
  // Initialize indexes the levels across groups.
  CommonAchievementsData::Load(Read(R"(return {
    { id = "a", condition = "GetUserLevel", { id = "l1" } },
    { id = "b", condition = "GetUserLevel", { id = "l1" } } })"));
  try {
    CommonAchievements::Initialize();
    ADD_FAILURE() << "a level in two groups";
  } catch (const GameAssertion& e) {
    // The two leading line breaks are part of the assertion's text.
    EXPECT_EQ(std::string(e.what()), "\n\nThe item with such id already exists: l1");
  }
}

}  // namespace
}  // namespace qm::testing
