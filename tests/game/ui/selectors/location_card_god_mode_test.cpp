// A location card of the player's own house dialog under the tester's god mode: the entry cost is
// taken once and the god-mode screen plays the location out in place of the scene, then the town
// map pays the award it left; a card whose cost cannot be paid enters nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "game/common/support/support_values.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/items_data/locations.h"
#include "game/profile/user/user_combo.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_pending_award.h"
#include "game/profile/user/user_resources.h"
#include "game/ui/selectors/location_dialog.h"
#include "game/ui/selectors/location_object.h"
#include "game/ui/selectors/map_fixture.h"

namespace qm::testing {
namespace {

class GodModeCardTest : public MapTest {
 protected:
  void SetUp() override {
    map_ = StartOnMap();
    ASSERT_NE(map_, nullptr) << "the game did not reach the town map";
    Support::SetQuickLocationComplete(true);
  }
  // The first open hidden-object location (house, location).
  static std::optional<std::pair<std::string, std::string>> OpenScene() {
    for (const std::string& house : Locations::HousesListId())
      for (const std::string& location : Locations::GetHouseLocationsList(house))
        if (!Locations::IsPuzzle(location) &&
            User::GetLocationState(location) == LocationLockState::OPEN)
          return std::make_pair(house, location);
    return std::nullopt;
  }
  LocationObject* Card(const std::string& house, const std::string& location) {
    LocationDialog* dialog = OpenHouseDialog(*map_, house);
    return dialog ? dialog->GetField<LocationObject>(location + LocationDialog::kCardPostfix)
                  : nullptr;
  }
  // Runs frames until the screen is current (at most ~6 s); answers whether it became so.
  static bool ReachScreen(const std::string& id) {
    for (int i = 0; i < 400; ++i) {
      if (!engine::IsLoading() && engine::CurrentScreen() && engine::CurrentScreen()->GetId() == id)
        return true;
      engine::Frame(16);
    }
    return false;
  }
  SelectorScreen* map_ = nullptr;
};

TEST_F(GodModeCardTest, APaidTapPlaysTheLocationOutAndTheMapPaysItsAwardOnce) {
  const auto found = OpenScene();
  ASSERT_TRUE(found.has_value());
  const auto& [house, location] = *found;
  LocationObject* card = Card(house, location);
  ASSERT_NE(card, nullptr);
  const double energy = User::GetValueEnergy();
  const double money = User::GetMoneyValue();
  const int64_t level = User::GetLocationMasteringLevel(location);
  const double base_money = Balance::GetLocationAward(location, level).money.value_or(0);
  const double draws = User::GetComboRewardDrops(location).value_or(0);
  card->location_btn()->Dispatch(engine::kEventClick);
  card->location_btn()->Dispatch(engine::kEventClick);
  EXPECT_EQ(User::GetValueEnergy(), energy - Balance::getHOEnergyCost(location));
  EXPECT_EQ(Support::QuickLocationCompleteId(), location);

  ASSERT_TRUE(ReachScreen("SupportGodModeScreen"));
  EXPECT_EQ(engine::CurrentScreen()->GetType(), "hidden");
  ASSERT_TRUE(ReachScreen("SelectorScreen"));
  Frames(3000);
  EXPECT_FALSE(User::IsHasAward()) << "the map poured the award out";
  EXPECT_GE(User::GetMoneyValue(), money + base_money);
  EXPECT_EQ(User::GetComboRewardDrops(location).value_or(0), draws + 1);
  EXPECT_GT(User::GetMasteringSubLevel(location) + User::GetLocationMasteringLevel(location),
            static_cast<double>(level));
}

TEST_F(GodModeCardTest, ACardWhoseCostCannotBePaidEntersNothing) {
  const auto found = OpenScene();
  ASSERT_TRUE(found.has_value());
  const auto& [house, location] = *found;
  LocationObject* card = Card(house, location);
  ASSERT_NE(card, nullptr);
  User::SetValueEnergy(0);
  card->location_btn()->Dispatch(engine::kEventClick);
  Frames(1500);
  EXPECT_EQ(engine::CurrentScreen()->GetId(), "SelectorScreen");
  EXPECT_FALSE(User::IsHasAward());
  EXPECT_EQ(User::GetValueEnergy(), 0);
}

}  // namespace
}  // namespace qm::testing
