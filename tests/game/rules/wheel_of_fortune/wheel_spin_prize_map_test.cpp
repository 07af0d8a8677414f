// The prize drawn for a spin is paid once by the town map: at the game's exit from the map during
// the spin, or at the map's next arrival when the game stopped in the middle of one.
#include <gtest/gtest.h>

#include <string>

#include "game/data/balance/balance_totems.h"
#include "game/profile/user/user_items.h"
#include "game/rules/wheel_of_fortune/wheel_of_fortune_logic.h"
#include "game/ui/selectors/map_fixture.h"

namespace qm::testing {
namespace {

namespace Wheel = WheelOfFortuneLogic;

class WheelSpinPrizeMapTest : public MapTest {
 protected:
  static void PayASpin(std::size_t slot) {
    User::AddItem(*Balance::GetTokenId(), *Balance::GetCostSpinTokens());
    Wheel::StartSpin(slot);
  }
  static bool OnScreen(const std::string& id) {
    for (int i = 0; i < 2000 && (engine::IsLoading() || !engine::CurrentScreen() ||
                                 engine::CurrentScreen()->GetId() != id ||
                                 !engine::CurrentScreen()->IsFadeInCompleted());
         ++i)
      engine::Frame(16);
    return engine::CurrentScreen() && engine::CurrentScreen()->GetId() == id;
  }
};

TEST_F(WheelSpinPrizeMapTest, ASpinsPrizeIsPaidOnceAtTheNextArrivalOrTheGamesExit) {
  ASSERT_NE(StartOnMap(), nullptr);
  Frames(1000);
  const Wheel::Prize prize = Wheel::GetRewardAt(2);
  ASSERT_TRUE(prize.item_id && prize.amount);
  const double held = User::GetItemQuantity(*prize.item_id);

  // A spin the last run left in the save pays at the map's next arrival, once.
  ScreenManager::Fade(std::string("RailwayStationLocation"));
  ASSERT_TRUE(OnScreen("RailwayStationLocation"));
  PayASpin(2);
  EXPECT_EQ(User::GetItemQuantity(*prize.item_id), held) << "not before the spin ends";
  ScreenManager::Fade(std::string("SelectorScreen"));
  SelectorScreen* map = Settle();
  ASSERT_NE(map, nullptr);
  Frames(500);
  EXPECT_EQ(User::GetItemQuantity(*prize.item_id), held + *prize.amount);
  EXPECT_FALSE(Wheel::HasSpinPrize());
  map = ReturnFrom("RailwayStationLocation");
  ASSERT_NE(map, nullptr);
  Frames(500);
  EXPECT_EQ(User::GetItemQuantity(*prize.item_id), held + *prize.amount);

  // Leaving the game during a spin pays it before the exit saves.
  PayASpin(2);
  map->Exit();
  EXPECT_EQ(User::GetItemQuantity(*prize.item_id), held + 2 * *prize.amount);
  EXPECT_FALSE(Wheel::HasSpinPrize());
}

}  // namespace
}  // namespace qm::testing
