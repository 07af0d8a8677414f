// The wheel of fortune on the town map: the spin button's looks and the close buttons through a
// spin, the spin paid and its prize kept at once and granted once (at rest, or at the map's exit
// with nothing more at rest), the token shop with enough and too few stamps, the result for a
// loss, a token and an item, the back key, and the countdown ring.
#include "game/ui/wheel_of_fortune/wheel_of_fortune_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/random.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/input.h"
#include "game/data/balance/balance_totems.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_small_records.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/wheel_of_fortune/wheel_of_fortune_logic.h"
#include "game/ui/selectors/map_fixture.h"
#include "game/ui/wheel_of_fortune/buy_token_dialog.h"
#include "game/ui/wheel_of_fortune/result_spin_dialog.h"
#include "game/ui/wheel_of_fortune/timer_tokens.h"
#include "game/ui/wheel_of_fortune/wheel_of_fortune.h"

namespace qm::testing {
namespace {

namespace Wheel = WheelOfFortuneLogic;
using State = WheelOfFortune::State;

// Each test gets a freshly started game standing on the town map, with the tutorial flag off and
// the spin token's id and cost read from the balance data. Later expectations spell that cost out
// as 3, in "Get the 3 missing:" and in a counter of 4 for cost_ + 1, so a change of the cost in
// the balance has to be followed there too.
class WheelDialogTest : public MapTest {
 protected:
  void SetUp() override {
    // A failed assertion here ends SetUp, and gtest then skips the test body, so no test runs with
    // a null map_.
    map_ = StartOnMap();
    ASSERT_NE(map_, nullptr) << "the game did not reach the town map";
    User::setTutorialActive(false);
    Frames(1000);
    token_ = *Balance::GetTokenId();
    cost_ = *Balance::GetCostSpinTokens();
  }
  // Empties the stock before adding, so the quantity ends at exactly n whatever the starting
  // profile or an earlier step left.
  void SetTokens(double n) {
    User::RemoveItem(token_, User::GetItemQuantity(token_));
    User::AddItem(token_, n);
  }
  // The frames let the opening finish, because the tests use the buttons right after this returns.
  WheelOfFortuneDialog* OpenWheel() {
    WheelOfFortuneDialog* wheel = WheelOfFortuneDialog::OpenInstance(map_);
    Frames(1000);
    EXPECT_TRUE(wheel->IsOpened());
    return wheel;
  }
  // Gives the disc up to 2000 frames of 16 ms, 32 seconds, so a disc that never stops fails the
  // test instead of hanging it. The assertion leaves only this helper; the calling test goes on.
  void RunUntilRest(WheelOfFortuneDialog* wheel) {
    for (int i = 0; i < 2000 && wheel->wheel()->GetState() != State::Stop; ++i) engine::Frame(16);
    ASSERT_EQ(wheel->wheel()->GetState(), State::Stop);
  }
  // The held quantity of the slot's item (0 for an empty slot).
  static double HeldOf(const Wheel::Prize& prize) {
    return prize.item_id ? User::GetItemQuantity(*prize.item_id) : 0;
  }

  SelectorScreen* map_ = nullptr;
  std::string token_;
  double cost_ = 0;
};

TEST_F(WheelDialogTest, ASpinPaysAtOnceAndGrantsItsPrizeOnceAtRest) {
  // One token more than a spin costs: with a cost of 3 the counter shows 4 before the spin, and
  // exactly 1 token remains after it.
  SetTokens(cost_ + 1);
  WheelOfFortuneDialog* wheel = OpenWheel();
  EXPECT_EQ(wheel->spin_variant(), "spin");
  EXPECT_TRUE(wheel->spin_btn()->IsEnabled());
  EXPECT_TRUE(wheel->close_btn()->IsEnabled());
  EXPECT_NE(wheel->counter_lbl()->text().find("4"), std::string::npos)
      << wheel->counter_lbl()->text();

  // A fixed seed makes the draw repeatable. The expectations still follow whatever was drawn, so
  // they don't depend on which slot this seed gives.
  Random::Seed(11);
  wheel->DoSpin();
  ASSERT_TRUE(wheel->wheel()->index_reward().has_value());
  const std::size_t drawn = *wheel->wheel()->index_reward();
  // Copied while the disc still turns, because the disc forgets its drawn index once it has come
  // to rest. The index counts from 1.
  const Wheel::Prize prize = Wheel::GetRewardAt(drawn);
  EXPECT_EQ(User::GetItemQuantity(token_), 1) << "the spin is paid at once";
  EXPECT_TRUE(Wheel::HasSpinPrize()) << "its prize is kept in the save";
  EXPECT_EQ(wheel->spin_variant(), "spin");
  // During the boost the button keeps its "spin" look but is disabled; it comes back as "stop"
  // only when the constant run begins.
  EXPECT_FALSE(wheel->spin_btn()->IsEnabled());
  EXPECT_FALSE(wheel->close_btn()->IsEnabled());
  EXPECT_FALSE(wheel->ok_btn()->IsEnabled());
  engine::PressKey(engine::Key::Back);
  Frames(200);
  EXPECT_TRUE(wheel->IsOpened()) << "the back key never closes the wheel";
  wheel->DoClose();
  EXPECT_TRUE(wheel->IsOpened()) << "no closing while the disc turns";

  // Together with the 200 already run, this passes the end of the boost and lands in the constant
  // run, the one phase in which the player can stop the disc.
  Frames(1100);
  ASSERT_EQ(wheel->wheel()->GetState(), State::Move);
  EXPECT_EQ(wheel->spin_variant(), "stop");
  EXPECT_TRUE(wheel->spin_btn()->IsEnabled());
  EXPECT_EQ(wheel->cost_lbl()->text(), "");
  EXPECT_FALSE(wheel->icon_cost_img()->IsVisible());
  // Read after the payment, so a token prize compares correctly too: the cost has already left the
  // stock, and only the grant can change the number from here on.
  const double before = HeldOf(prize);
  // The same call that started the spin now stops it, since DoSpin acts by the state of the disc.
  // The prize was fixed at the first call, so the moment of stopping doesn't change it.
  wheel->DoSpin();
  EXPECT_EQ(wheel->wheel()->GetState(), State::Slows) << "the player stops the disc";
  EXPECT_EQ(HeldOf(prize), before) << "nothing before the rest";
  RunUntilRest(wheel);
  EXPECT_EQ(wheel->wheel()->SectorUnderPointer(), drawn);
  // Coins and stamps are left out of the exact item count, and so is an empty slot, whose amount
  // must not be dereferenced.
  if (prize.item_id && *prize.item_id != "coins" && *prize.item_id != "stamps") {
    EXPECT_EQ(HeldOf(prize), before + *prize.amount);
  }
  EXPECT_FALSE(Wheel::HasSpinPrize());
  EXPECT_TRUE(wheel->close_btn()->IsEnabled());
  // Right at rest the result dialog need only exist or be on its way; that it is fully opened is
  // checked after the frames below.
  EXPECT_TRUE(ResultSpinDialog::IsInstanceOpen(map_) ||
              ResultSpinDialog::GetInstance(map_) != nullptr);
  Frames(600);
  ResultSpinDialog* result = ResultSpinDialog::GetInstance(map_);
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->IsOpened());
  // The empty slot is tested first because the token comparison dereferences item_id.
  EXPECT_EQ(result->state(), !prize.item_id             ? ResultSpinDialog::State::Loss
                             : *prize.item_id == token_ ? ResultSpinDialog::State::WinToken
                                                        : ResultSpinDialog::State::WinItem);
}

// Leaving the map mid-spin must not lose a paid prize, and the disc coming to rest afterwards must
// not pay it again. The kept prize is what links the two: whichever comes first grants it and
// clears it.
TEST_F(WheelDialogTest, TheMapsExitGrantsTheDrawnPrizeAndTheRestGrantsNothingMore) {
  SetTokens(cost_);
  WheelOfFortuneDialog* wheel = OpenWheel();
  Random::Seed(3);
  wheel->DoSpin();
  ASSERT_TRUE(wheel->wheel()->index_reward().has_value());
  const Wheel::Prize prize = Wheel::GetRewardAt(*wheel->wheel()->index_reward());
  const double before = HeldOf(prize);
  Frames(500);
  // Stands in for the map's exit while the disc is still turning; the dialog stays alive, so the
  // later rest can be watched as well.
  WheelOfFortuneDialog::RewardItem(map_);
  EXPECT_FALSE(Wheel::HasSpinPrize());
  const double after_exit = HeldOf(prize);
  // Coins are followed through the money value beside the item count, so a second grant of a coin
  // prize would show here.
  const double coins_after_exit = User::GetMoneyValue();
  if (prize.item_id && *prize.item_id != "coins" && *prize.item_id != "stamps") {
    EXPECT_EQ(after_exit, before + *prize.amount);
  }
  RunUntilRest(wheel);
  EXPECT_EQ(HeldOf(prize), after_exit) << "paid once";
  EXPECT_EQ(User::GetMoneyValue(), coins_after_exit) << "paid once";
  // At rest there is nothing to grant.
  WheelOfFortuneDialog::RewardItem(map_);
  EXPECT_EQ(HeldOf(prize), after_exit);
}

TEST_F(WheelDialogTest, MissingTokensAreBoughtForStampsOneATap) {
  SetTokens(0);
  WheelOfFortuneDialog* wheel = OpenWheel();
  EXPECT_EQ(wheel->spin_variant(), "buy");
  EXPECT_EQ(wheel->cost_lbl()->text(), "3");
  // The price is that of a single token, so the whole missing cost of 3 takes three purchases.
  const double price = *Balance::GetCostTokenByStamps();

  // Too few stamps: nothing changes and the not-enough-stamps offer opens above the shop.
  User::SetPremiumMoney(price - 1);
  // With the button in its "buy" variant the same call opens the token shop instead of turning the
  // disc.
  wheel->DoSpin();
  Frames(600);
  BuyTokenDialog* shop = BuyTokenDialog::GetInstance(map_);
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(shop->IsOpened());
  EXPECT_EQ(shop->get_lbl()->text(), "Get the 3 missing:");
  EXPECT_EQ(shop->count_tokens_lbl()->text(), "You have 0 of 3");
  // Cleared just before the tap, so the sound found below can only come from this purchase attempt
  // and not from opening the dialogs.
  engine::ClearAudioRecord();
  shop->DoBuy();
  EXPECT_EQ(User::GetItemQuantity(token_), 0);
  EXPECT_EQ(User::GetPremiumValue(), price - 1);
  EXPECT_TRUE(shop->IsOpened());
  const std::vector<std::string>& sounds = engine::AudioRecord();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), std::string("sound int_btn_buy_snd")),
            sounds.end());
  Frames(600);

  // Enough stamps: one token a tap, and the shop closes once a spin is affordable.
  User::SetPremiumMoney(3 * price + 1);
  // Three taps take the tokens from 0 to 3 and the stamps from 3 * price + 1 down to 1. The odd
  // stamp shows that exactly the price is taken, not the whole balance.
  for (double bought = 1; bought <= 3; ++bought) {
    shop->DoBuy();
    EXPECT_EQ(User::GetItemQuantity(token_), bought);
  }
  EXPECT_EQ(User::GetPremiumValue(), 1);
  Frames(600);
  EXPECT_FALSE(shop->IsOpened());
  EXPECT_EQ(wheel->spin_variant(), "spin") << "the wheel follows the shop's outcome";
  EXPECT_NE(wheel->counter_lbl()->text().find("3"), std::string::npos);

  // Opened while a spin is affordable, it closes at once and runs its callback.
  bool called = false;
  // The callback holds a reference to the local flag, so it has to run before the test ends; the
  // frames below give it that time.
  BuyTokenDialog::OpenInstance(map_, [&] { called = true; });
  Frames(600);
  EXPECT_TRUE(called);
  EXPECT_FALSE(shop->IsOpened());
}

// All cases share one map and run in order, so the last one also proves that the texts and icons
// of a win are reset for a loss.
TEST_F(WheelDialogTest, TheResultForALossATokenAndAnItem) {
  struct Case {
    const char* name;
    std::optional<std::string> item;
    std::optional<double> amount;
    ResultSpinDialog::State state;
    const char* title;
    const char* count;
    const char* hint;  // empty: hidden
    const char* sound;
  };
  const std::string torch = "energy_item_box_of_matches";
  const Case cases[] = {
      {"loss", std::nullopt, std::nullopt, ResultSpinDialog::State::Loss, "No luck", "",
       "Try again!", "sel_episode_complete_snd"},
      {"token", token_, 1.0, ResultSpinDialog::State::WinToken, "You won!", "",
       "Spin again with your new tokens!", "sel_achievement_receive_snd"},
      {"item", torch, 5.0, ResultSpinDialog::State::WinItem, "You won!", "x5", "",
       "sel_achievement_receive_snd"},
      // A dialog reused for a loss after a win shows the loss again.
      {"loss_again", std::nullopt, std::nullopt, ResultSpinDialog::State::Loss, "No luck", "",
       "Try again!", "sel_episode_complete_snd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Two cases expect the same sound as an earlier one, so without clearing the record they could
    // pass on a sound left over from before.
    engine::ClearAudioRecord();
    ResultSpinDialog* result = ResultSpinDialog::OpenInstance(map_, c.item, c.amount);
    Frames(600);
    ASSERT_TRUE(result->IsOpened());
    EXPECT_EQ(result->state(), c.state);
    auto* title = result->GetField<engine::Label>("title_lbl");
    auto* count = result->GetField<engine::Label>("reward_count_lbl");
    auto* hint = result->GetField<engine::Label>("try_lbl");
    auto* icon = result->GetField<engine::Image>("reward_icon_img");
    auto* empty = result->GetField<engine::Image>("icon_empty_img");
    ASSERT_TRUE(title && count && hint && icon && empty);
    EXPECT_EQ(title->text(), c.title);
    EXPECT_EQ(icon->IsVisible(), c.item.has_value());
    EXPECT_EQ(empty->IsVisible(), !c.item.has_value());
    // The count text is compared only for a win. A token win leaves it empty although its amount
    // is 1, while five matchboxes show "x5".
    if (c.item) {
      EXPECT_EQ(count->text(), c.count);
    }
    // An empty hint in the table means the label must be hidden; its text is then not looked at.
    EXPECT_EQ(hint->IsVisible(), *c.hint != '\0');
    if (*c.hint) {
      EXPECT_EQ(hint->text(), c.hint);
    }
    const std::vector<std::string>& sounds = engine::AudioRecord();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "sound " + std::string(c.sound)),
              sounds.end());
    if (c.state == ResultSpinDialog::State::WinItem) {
      EXPECT_NE(result->social_post().find("Box"), std::string::npos) << result->social_post();
    }
    // The back key does what the close button does.
    engine::PressKey(engine::Key::Back);
    Frames(600);
    EXPECT_FALSE(result->IsOpened());
  }
  ResultSpinDialog::TutorialCloseInstance(map_);  // nothing open: nothing happens
}

TEST_F(WheelDialogTest, TheRingCountsDownToTheNextFreeTokens) {
  // Starting from nothing makes the quantity after the period equal to the free amount itself.
  SetTokens(0);
  WheelOfFortuneDialog* wheel = OpenWheel();
  const double period = *Balance::GetTimeGenerateTokens();
  TimerTokens* ring = wheel->timer();
  EXPECT_NEAR(ring->time_prb()->value(), 0, 1) << "a period has just begun";
  // Moves the device clock without running frames; the ring picks up the change in the frames that
  // follow. Half a period gone reads as 50 on its scale of 0 to 100.
  engine::SetDeviceTime(engine::DeviceTime() + period / 2);
  Frames(600);
  EXPECT_NEAR(ring->time_prb()->value(), 50, 1);
  engine::SetDeviceTime(engine::DeviceTime() + period / 2);
  Frames(1200);
  EXPECT_EQ(User::GetItemQuantity(token_), *Balance::GetAmountGenerateTokens())
      << "the period paid its tokens";
  EXPECT_NE(wheel->counter_lbl()->text().find("1"), std::string::npos)
      << "free tokens refresh the open wheel";
  // The ring falls back to the start instead of staying full, which shows that a new period has
  // begun.
  EXPECT_NEAR(ring->time_prb()->value(), 0, 1) << "the next period began at that tick";
}

}  // namespace
}  // namespace qm::testing
