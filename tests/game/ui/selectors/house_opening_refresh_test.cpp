// Opening a house dialog refreshes every house of the town map, as each of its lock refreshes
// asks: the map after an opening reads as a refresh of every house draws it. Refreshing only the
// opened house would not do: every refresh sets each house's bar `reroll` below its value again
// (the bars filled at the map's arrival drop back), and a location found open at the opening takes
// its first medal on the map at once.
#include <gtest/gtest.h>

#include <string>

#include "engine/tree_dump.h"
#include "game/common/constants/game_constants.h"
#include "game/data/items_data/locations.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_search_items.h"
#include "game/ui/selectors/location_dialog.h"
#include "game/ui/selectors/map_fixture.h"
#include "game/ui/selectors/selector_house.h"

namespace qm::testing {
namespace {

class HouseOpeningRefreshTest : public MapTest {
 protected:
  void SetUp() override {
    map_ = StartOnMap();
    ASSERT_NE(map_, nullptr) << "the game did not reach the town map";
  }
  // Opens the house's dialog as a tap does, and answers whether the map then reads as a refresh
  // of every house leaves it; the dialog is closed again.
  ::testing::AssertionResult OpeningLeavesTheMapAsAWholeRefresh(const std::string& house) {
    OpenHouseDialog(*map_, house);
    const std::string opened = engine::DumpTree(*map_);
    map_->town_houses().MasteringLvlInitialize();
    const std::string refreshed = engine::DumpTree(*map_);
    map_->town_houses().CloseHouseDialog(house);
    Frames(600);
    if (opened == refreshed) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "opening " << house << " left the map as\n"
                                         << opened << "\nwhere a whole refresh draws\n"
                                         << refreshed;
  }
  // The first location of an enabled house that waits for a level.
  static std::optional<std::pair<std::string, std::string>> FirstLevelLocked() {
    for (const std::string& house : Locations::HousesListId()) {
      if (!Locations::IsHouseEnabled(house)) continue;
      for (const std::string& location : Locations::GetHouseLocationsList(house))
        if (User::GetLocationState(location) == LocationLockState::LEVEL)
          return std::make_pair(house, location);
    }
    return std::nullopt;
  }
  // An open location of an enabled house that has never been found open (no medal yet).
  static std::optional<std::pair<std::string, std::string>> OpenWithoutMedal() {
    for (const std::string& house : Locations::HousesListId()) {
      if (!Locations::IsHouseEnabled(house)) continue;
      for (const std::string& location : Locations::GetHouseLocationsList(house))
        if (User::GetLocationState(location) == LocationLockState::OPEN &&
            User::GetLocationMasteringLevel(location) == 0)
          return std::make_pair(house, location);
    }
    return std::nullopt;
  }
  SelectorScreen* map_ = nullptr;
};

TEST_F(HouseOpeningRefreshTest, EveryHousesOpeningLeavesTheMapAsAWholeRefreshDrawsIt) {
  for (const std::string& house : Locations::HousesListId()) {
    if (!map_->town_houses().GetHouse(house) || !Locations::IsHouseEnabled(house)) continue;
    EXPECT_TRUE(OpeningLeavesTheMapAsAWholeRefresh(house));
  }
}

// The player's level passes a location's unlock level while the map stands: the location is
// found open at the next opening of its house, takes its first medal there, and the house's medal
// and plate on the map show it at once.
TEST_F(HouseOpeningRefreshTest, ALocationFoundOpenAtTheOpeningShowsItsMedalOnTheMap) {
  const std::optional<std::pair<std::string, std::string>> found = FirstLevelLocked();
  if (!found) GTEST_SKIP() << "no level-locked location on the fresh map";
  const auto& [house, location] = *found;
  ASSERT_EQ(User::GetLocationMasteringLevel(location), 0);
  // Past every level lock and bought, without the level-up's own refresh: the opening finds it.
  User::SetLocationPurchase(location);
  ASSERT_EQ(OpenWithoutMedal(), std::make_optional(std::make_pair(house, location)))
      << "the first open location without a medal is another one";
  EXPECT_TRUE(OpeningLeavesTheMapAsAWholeRefresh(house));
  EXPECT_EQ(User::GetLocationMasteringLevel(location), EnumNumber(HOMastering::Paper));
}

// A location bought open while its house's dialog stands takes its first medal, and the dialog's
// strip of items to find is read again for it at once.
TEST_F(HouseOpeningRefreshTest, ALocationBoughtOpenReadsItsHouseDialogsStripAgain) {
  const std::optional<std::pair<std::string, std::string>> found = FirstLevelLocked();
  if (!found) GTEST_SKIP() << "no level-locked location on the fresh map";
  const auto& [house, location] = *found;
  LocationDialog* dialog = OpenHouseDialog(*map_, house);
  ASSERT_NE(dialog, nullptr);
  const Table* before = dialog->GetHouseItemTable().get();
  User::SetLocationPurchase(location);
  map_->town_houses().UpdateLocationLock(location, nullptr);
  EXPECT_EQ(User::GetLocationMasteringLevel(location), EnumNumber(HOMastering::Paper));
  EXPECT_NE(dialog->GetHouseItemTable().get(), before) << "the strip was not read again";
}

}  // namespace
}  // namespace qm::testing
