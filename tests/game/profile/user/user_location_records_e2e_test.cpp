// A new game on a temporary installation, a few scene visits paid through the pending award, and a
// level-up that opens locations, all through `User`; then the save file read back.
#include <filesystem>

#include "engine/files.h"
#include "game/profile/user/location_records_fixture.h"
#include "game/rules/items/found_item_generator.h"
#include "game/store/user_saves.h"
#include "game/top/main/absent_modules.h"

namespace qm::testing {
namespace {

constexpr const char* kProgression = R"(
  starting_money = 100, starting_premium_money = 12, starting_energy = 80,
  strength_system = { starting_strength = 50 },
  level_cap = 5,
  experience_levels = {
    { necessary_exp = 0 }, { necessary_exp = 10 }, { necessary_exp = 30 }, { necessary_exp = 60 },
  },
)";

class LocationRecordsJourneyTest : public LocationRecordsTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(home_.path() / "game");
    std::filesystem::create_directories(home_.path() / "user");
    InstallShippedFiles(home_.path() / "game");
    engine::SetGameFolder((home_.path() / "game").string());
    engine::SetUserFolder((home_.path() / "user").string());
    engine::SwitchToGameFolder();
    LocationRecordsTest::SetUp();
    PublishBalance(std::string(kBalanceText) + kProgression);
    UserSaves::SetUserDataPatchHandlers(UserSaves::PatchHandlerTable{});
    UserSaves::Environment().player_name = [] { return std::string(); };
    UserSaves::Prepare();
    // The start-up's new game.
    UserSaves::CreateNewUserData();
    UserSaves::PushScreenHistoryData(Table::Map({{"id", "SelectorScreen"}, {"type", "adventure"}}));
    Save()->Set("created", true);
    ASSERT_TRUE(UserSaves::SaveData());
    StandInsForModulesNotBuilt();
    User::Initialize();
    CompleteTutorial();
  }

  // The town map builds its houses: each house's list of items to find and its locations' items.
  static void BuildMap() {
    for (const std::string& house : Locations::HousesListId()) {
      User::UpdateHouseVisibility(house);
      User::InitializeHouseData(house);
      for (const std::string& location : Locations::AllLocationsInHouse(house))
        if (User::GetLocationState(location) == LocationLockState::OPEN)
          FoundItemGenerator::AddFoundItemInHouse(location);
    }
    User::SetMasteringSystemUpgradeDone();
  }

  // A successful visit: the result dialog stores the award after the rotation and mastery
  // update; the map pours it out and clears it.
  static void Visit(const std::string& location, double combo_points, double coins) {
    Save()->Set("current_screen",
                Table::Map({{"screen_id", location}, {"combo_value", combo_points}}));
    const User::HORegimeAndMode pair = User::GetCurrentScreenHORegimeAndMode(location);
    User::UpdateHOModeIndex(location);
    const User::MasteringUpdate next = User::MasteringLvlUpdate(location, true);
    User::SceneAward award;
    award.money = coins;
    award.exp = 10;
    User::SetAward(location, pair.regime, pair.modes, next.level, award);
    Save()->Set("current_screen", Table::Map({{"screen_id", "SelectorScreen"}}));
    ASSERT_TRUE(User::IsHasAward());
    const User::AwardAmounts paid = User::GetAward();
    User::addMoney(paid.money.AsNumber());
    User::addExperience(paid.exp.AsNumber());
    User::FreeAward();
  }
};

TEST_F(LocationRecordsJourneyTest, NewGameVisitsAndALevelUp) {
  // The start-up gave every location its record.
  EXPECT_EQ(User::GetMasteringLvlValue("Platform"), 1);  // open at once
  EXPECT_EQ(User::GetMasteringLvlValue("Cafe"), 0);      // level 3
  EXPECT_EQ(User::GetMasteringLvlValue("Depot"), 0);     // coins
  EXPECT_EQ(User::GetMasteringLvlValue("Puzzle"), 0);    // level 2
  EXPECT_EQ(User::GetLocationHidden("Porch"), true);
  EXPECT_EQ(User::GetLocationHidden("Platform"), false);
  EXPECT_EQ(Field("Cafe", "ho_mode_index"), Value(1));
  EXPECT_TRUE(User::IsHouseHidden("mansion"));
  EXPECT_FALSE(User::IsHouseHidden("station"));
  EXPECT_TRUE(User::getForbiddenQuests() != nullptr);

  BuildMap();
  EXPECT_EQ(User::GetHouseItemsForObtain("station")->Length(), 1u);  // Platform's rope

  const double coins = User::GetMoneyValue();
  Visit("Platform", 1, 60);  // 1 of the 2 points of level 1
  EXPECT_EQ(User::GetLocationMasteringLevel("Platform"), 1);
  EXPECT_EQ(User::GetMasteringSubLevel("Platform"), 1);
  EXPECT_EQ(Field("Platform", "ho_mode_index"), Value(2));
  EXPECT_EQ(User::GetUserLevel(), 2);  // 10 experience
  Visit("Platform", 1, 60);            // fills level 1: level 2, the rotation restarts
  EXPECT_EQ(User::GetLocationMasteringLevel("Platform"), 2);
  EXPECT_EQ(User::GetMasteringSubLevel("Platform"), 0);
  EXPECT_EQ(Field("Platform", "ho_mode_index"), Value(1));
  EXPECT_EQ(User::GetMoneyValue(), coins + 120);
  EXPECT_FALSE(User::IsHasAward());
  EXPECT_EQ(User::GetLocationState("Puzzle"), LocationLockState::OPEN);  // level 2 reached

  Visit("Platform", 0, 0);  // a third visit: level 3 of the player
  ASSERT_EQ(User::GetUserLevel(), 3);
  // The map's level-up handling opens what the new level opens.
  for (const std::string& location : Locations::AllLocationsInHouse("station"))
    User::LocationUnlockCheck(location, true);
  EXPECT_EQ(User::GetLocationState("Cafe"), LocationLockState::ITEMS);
  EXPECT_EQ(User::GetLocationMasteringLevel("Puzzle"), 1);
  EXPECT_EQ(User::GetLocationMasteringLevel("Cafe"), 0);
  EXPECT_EQ(User::GetLocationMasteringLevel("Depot"), 0);
  // The Platform's second level added the hook to its house.
  EXPECT_EQ(User::GetHouseItemsForObtain("station")->Length(), 2u);

  // The items lock opens the Cafe.
  User::SetLocationPurchase("Cafe");
  User::LocationUnlockCheck("Cafe", false);
  EXPECT_EQ(User::GetLocationMasteringLevel("Cafe"), 1);
  EXPECT_EQ(User::GetHouseItemsForObtain("station")->Length(), 3u);  // + the wire

  // The save on disk holds all of it.
  ASSERT_TRUE(UserSaves::SaveData());
  UserSaves::SetData(Table::New());
  ASSERT_TRUE(UserSaves::LoadUserData());
  EXPECT_EQ(User::GetLocationMasteringLevel("Platform"), 2);
  EXPECT_EQ(User::GetLocationMasteringLevel("Puzzle"), 1);
  EXPECT_TRUE(User::IsLocationPurchased("Cafe"));
  EXPECT_EQ(User::GetLocationState("Cafe"), LocationLockState::OPEN);
  EXPECT_FALSE(User::IsHasAward());
  EXPECT_EQ(User::GetAwardState().ho_mode, Value(false));
  EXPECT_EQ(User::GetHouseItemsForObtain("station")->Length(), 3u);
  EXPECT_EQ(User::GetUserLevel(), 3);
}

}  // namespace
}  // namespace qm::testing
