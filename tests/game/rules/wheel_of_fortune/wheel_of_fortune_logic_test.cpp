// The wheel's economy: the spin's price and shortfall, the token bought for stamps, the weighted
// draw, the prizes (a token, an item, coins, an empty slot), the spin's prize kept in the save
// and paid once, and the free-token periods.
#include "game/rules/wheel_of_fortune/wheel_of_fortune_logic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/random.h"
#include "engine/clock.h"
#include "game/common/utils/item_in_scene_target.h"
#include "game/data/items_data/catalogue_fixture.h"
#include "game/profile/user/user_fixture.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_small_records.h"
#include "game/profile/user/user_statistics.h"
#include "game/rules/wheel_of_fortune/free_tokens.h"
#include "game/rules/wheel_of_fortune/timer_data.h"
#include "game/rules/wheel_of_fortune/wheel_fixture.h"

namespace qm::testing {
namespace {

namespace Wheel = WheelOfFortuneLogic;
using WheelLogicTest = WheelFixture;

TEST_F(WheelLogicTest, TheSpinsShortfallAndTheFreeTokens) {
  User::AddItem(kToken, 1);
  EXPECT_EQ(Wheel::GetNotEnoughTokensToSpin(), 2);
  EXPECT_TRUE(Wheel::IsNeedGenerateTokens());
  Wheel::GenerateTokens();
  EXPECT_EQ(Wheel::GetAmountTokens(), 2);
  EXPECT_EQ(generated_, 1);
  EXPECT_EQ(changes_, 1);
  User::AddItem(kToken, 3);
  EXPECT_EQ(Wheel::GetNotEnoughTokensToSpin(), 0);
  EXPECT_FALSE(Wheel::IsNeedGenerateTokens());
  Wheel::SpendTokensToSpin();
  EXPECT_EQ(Wheel::GetAmountTokens(), 2);
  Wheel::SpendTokensToSpin();
  EXPECT_EQ(Wheel::GetAmountTokens(), 0) << "never below zero";
}

TEST_F(WheelLogicTest, ATokenBoughtForStamps) {
  User::SetPremiumMoney(1);
  EXPECT_FALSE(Wheel::BuyTokenByStamps());
  EXPECT_EQ(User::GetPremiumValue(), 1);
  EXPECT_EQ(Wheel::GetAmountTokens(), 0);
  EXPECT_EQ(Calls("onNotEnoughPremiumMoney"),
            std::vector<std::string>{"onNotEnoughPremiumMoney 1"});
  EXPECT_EQ(changes_, 0);

  User::addPremiumMoney(4);
  const double bought = User::GetItemsBoughtValue();
  EXPECT_TRUE(Wheel::BuyTokenByStamps());
  EXPECT_EQ(User::GetPremiumValue(), 3);
  EXPECT_EQ(Wheel::GetAmountTokens(), 1);
  EXPECT_EQ(changes_, 1);
  EXPECT_EQ(User::GetCommonResourceInfo(User::GetPremiumName())->RawGet("spent"), Value(2));
  EXPECT_TRUE(HasEvent("spent_buy_item"));
  EXPECT_EQ(User::GetItemsBoughtValue(), bought + 1);
}

TEST_F(WheelLogicTest, EachKindOfPrize) {
  Wheel::RewardItem(screen_.get(), kToken, 2);
  EXPECT_EQ(Wheel::GetAmountTokens(), 2);
  EXPECT_EQ(changes_, 1);
  EXPECT_TRUE(Drops().empty()) << "a token raises the badge, it does not fall";
  Wheel::RewardItem(screen_.get(), kTorch, 1);
  EXPECT_EQ(User::GetItemQuantity(kTorch), 1);
  const double coins = User::GetMoneyValue();
  Wheel::RewardItem(screen_.get(), "coins", 300);
  EXPECT_EQ(User::GetMoneyValue(), coins + 300);
  Wheel::RewardItem(screen_.get(), std::nullopt, std::nullopt);
  Wheel::RewardItem(screen_.get(), kTorch, std::nullopt);
  EXPECT_EQ(Drops(), (std::vector<std::string>{"drop coins 0 stamps 0 energy_item_torch x1",
                                               "drop coins 300 stamps 0"}));
  EXPECT_EQ(User::GetItemQuantity(kTorch), 1);

  // The drop falls on the screen that grants the prize, though another is current by then.
  auto next = engine::MakeScreen<engine::Screen>("PlatformLocation");
  engine::SetCurrentScreen(next.get());
  Wheel::RewardItem(screen_.get(), kTorch, 2);
  engine::SetCurrentScreen(screen_.get());
  EXPECT_EQ(Drops().back(), "drop coins 0 stamps 0 energy_item_torch x2");
}

// The weights 10, 0, 5, 0: the second and fourth slots never win, the first most often.
TEST_F(WheelLogicTest, TheDrawFollowsTheWeights) {
  Random::Seed(7);
  std::vector<int> wins(4, 0);
  for (int i = 0; i < 1600; ++i) ++wins[Wheel::GetIndexRandomReward() - 1];
  EXPECT_EQ(wins[1], 0);
  EXPECT_EQ(wins[3], 0);
  EXPECT_NEAR(wins[0], 1100, 80);  // 11 of 16
  EXPECT_NEAR(wins[2], 500, 80);   // 5 of 16
  SetRewards({Slot(kTorch, 1, 0), Slot(kToken, 1, 0)});
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Wheel::GetIndexRandomReward(), 1u) << "all weights 0";
}

// The prize of a spin is in the save from the spin's start, with its cost taken, and is paid once.
TEST_F(WheelLogicTest, TheSpinsPrizeIsKeptAndPaidOnce) {
  User::AddItem(kToken, 3);
  Wheel::StartSpin(2);
  EXPECT_EQ(Wheel::GetAmountTokens(), 0);
  EXPECT_EQ(Save({"wheel_of_fortune", "spin_prize", "item_id"}), Value(kTorch));
  EXPECT_EQ(User::GetItemQuantity(kTorch), 0);
  Wheel::GrantSpinPrize(screen_.get());
  Wheel::GrantSpinPrize(screen_.get());
  EXPECT_EQ(User::GetItemQuantity(kTorch), 1);
  EXPECT_FALSE(Wheel::HasSpinPrize());

  // An empty slot keeps a record that pays nothing; a damaged record pays nothing.
  User::AddItem(kToken, 3);
  Wheel::StartSpin(3);
  EXPECT_TRUE(Wheel::HasSpinPrize());
  Wheel::GrantSpinPrize(screen_.get());
  EXPECT_FALSE(Wheel::HasSpinPrize());
  UserSaves::Data()
      ->Get("wheel_of_fortune")
      .AsTable()
      ->Set("spin_prize", Value(Table::Map({{"item_id", 5}, {"amount", "many"}})));
  Wheel::GrantSpinPrize(screen_.get());
  EXPECT_EQ(User::GetItemQuantity(kTorch), 1);
  EXPECT_FALSE(Wheel::HasSpinPrize());
}

// Spin cost 3, one token a period of 7200 s, from 0 tokens: a token a period, each next period
// from the tick that paid the last, until a spin is paid for.
TEST_F(WheelLogicTest, FreeTokensComeOnePeriodAtATimeWhileShortOfASpin) {
  engine::SetDeviceTime(100000);
  FreeTokens::OnBadgeBuilt();
  EXPECT_EQ(TimerData(User::GetDataTimerToken()).GetStartTime(), 100000);
  double now = 100000;
  for (double held = 1; held <= 3; ++held) {
    now += 7199;
    engine::SetDeviceTime(now);
    FreeTokens::Tick();
    EXPECT_EQ(Wheel::GetAmountTokens(), held - 1) << "a second early";
    now += 1;
    engine::SetDeviceTime(now);
    FreeTokens::Tick();
    EXPECT_EQ(Wheel::GetAmountTokens(), held);
    const TimerData next(User::GetDataTimerToken());
    EXPECT_EQ(next.IsStart(), held < 3);
    if (held < 3) {
      EXPECT_EQ(next.GetStartTime(), now);
    }
  }
  EXPECT_EQ(generated_, 3);
  now += 10 * 7200;
  engine::SetDeviceTime(now);
  FreeTokens::Tick();
  FreeTokens::ApplyStartRule();
  EXPECT_EQ(Wheel::GetAmountTokens(), 3) << "none while a spin is paid for";
}

// A period that ended while no badge stood (a restart, a scene) pays once, however long ago, and
// the next starts at once while still short; a running period goes on when the count reaches
// the cost by other means, and still pays.
TEST_F(WheelLogicTest, AnEndedPeriodPaysOnceWhenTheBadgeIsBuilt) {
  engine::SetDeviceTime(100000);
  User::SetDataTimerToken(Table::Map({{"start", 100000 - 5 * 7200}, {"duration", 7200}}));
  FreeTokens::OnBadgeBuilt();
  EXPECT_EQ(Wheel::GetAmountTokens(), 1);
  EXPECT_EQ(TimerData(User::GetDataTimerToken()).GetStartTime(), 100000);
  User::AddItem(kToken, 5);
  engine::SetDeviceTime(100000 + 7200);
  FreeTokens::Tick();
  EXPECT_EQ(Wheel::GetAmountTokens(), 7);
  EXPECT_FALSE(TimerData(User::GetDataTimerToken()).IsStart());
}

TEST_F(WheelLogicTest, ThePeriodTimer) {
  engine::SetDeviceTime(1000);
  TimerData timer(Table::Map({}));
  EXPECT_FALSE(timer.IsStart());
  EXPECT_EQ(timer.GetLeftTime(), std::nullopt);
  EXPECT_EQ(timer.GetData()->RawGet("start"), Value());
  EXPECT_THROW(timer.Start(0), GameAssertion);
  EXPECT_THROW(timer.Start(std::nullopt), GameAssertion);
  EXPECT_THROW(TimerData(nullptr), GameAssertion);
  timer.Start(60);
  TimerData saved(timer.GetData());
  EXPECT_TRUE(saved.IsStart());
  engine::SetDeviceTime(1045);
  EXPECT_EQ(saved.GetLeftTime(), 15);
  engine::SetDeviceTime(2000);
  EXPECT_EQ(saved.GetLeftTime(), 0) << "never below zero";
  saved.Stop();
  EXPECT_FALSE(saved.IsStart());
  EXPECT_FALSE(TimerData(Table::Map({{"start", 5}})).IsStart()) << "a start without a length";
}

}  // namespace
}  // namespace qm::testing
