// The bank on the town map over the local store: prices with their throbbers, a coin pack bought
// with each answer the store can give, and the not-enough dialog's way to the bank and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

#include "engine/engine.h"
#include "game/data/balance/balance_store.h"
#include "game/kit/base/base_fixture.h"
#include "game/kit/base/ui_steps.h"
#include "game/profile/user/user_purchase_records.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_session.h"
#include "game/store/user_saves.h"
#include "game/ui/money/bank_fixture.h"
#include "game/ui/money/bank_money_button.h"
#include "game/ui/money/bank_promo_button.h"
#include "game/ui/money/common_monetization_dialog.h"
#include "game/ui/money/money_dialog_container.h"
#include "game/ui/money/money_ui_container.h"
#include "game/ui/money/replenish_money_dialog.h"
#include "game/ui/selectors/map_fixture.h"
#include "services/local_store.h"
#include "services/services.h"

namespace qm::testing {
namespace {

TEST_F(BankTest, TheCoinsPanelOpensTheBankWithThrobbersUntilThePricesArrive) {
  SelectorScreen* map = StartWithStore(40000);
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(local_->IsRetrievalInProgress()) << "the start-up prices came too early";
  ASSERT_TRUE(User::isBankPromotionMode());
  CommonMonetizationDialog* bank = OpenBankFromPanel(*map);
  ASSERT_NE(bank, nullptr);
  EXPECT_TRUE(bank->IsOpen());
  ASSERT_EQ(bank->all_buy_buttons().size(), 12u);
  // Waiting: prices hidden, throbbers turning, purchases disabled; the starter pack too.
  EXPECT_TRUE(bank->promo_button()->IsVisible());
  for (BankMoneyButton* b : bank->all_buy_buttons()) {
    SCOPED_TRACE(b->id());
    EXPECT_FALSE(b->price_lbl()->IsVisible());
    EXPECT_TRUE(b->price_throbber()->IsVisible());
    EXPECT_FALSE(b->button()->IsEnabled());
  }
  EXPECT_TRUE(bank->promo_button()->price_throbber()->IsVisible());
  Frames(41000);
  for (BankMoneyButton* b : bank->all_buy_buttons()) {
    SCOPED_TRACE(b->id());
    EXPECT_TRUE(b->price_lbl()->IsVisible());
    EXPECT_FALSE(b->price_throbber()->IsVisible());
    EXPECT_TRUE(b->button()->IsEnabled());
    ASSERT_TRUE(b->ProductId());
    EXPECT_EQ(b->price_lbl()->text(), *local_->PriceText(*b->ProductId()));
  }
  EXPECT_FALSE(bank->promo_button()->price_throbber()->IsVisible());
  // The close button closes it; a later opening shows the prices at once.
  bank->onCancelBtnClick();
  Frames(600);
  EXPECT_TRUE(bank->IsClosed());
  ASSERT_EQ(OpenBankFromPanel(*map), bank);
  EXPECT_FALSE(bank->all_buy_buttons()[0]->price_throbber()->IsVisible());
}

struct AnswerCase {
  const char* name;
  services::PurchaseAnswer answer;
  bool credited;
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
  *os << c.name;
}

class BankAnswerTest : public BankTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(BankAnswerTest, ACoinPackIsCreditedOnlyWhenTheStoreSaysBought) {
  const AnswerCase& c = GetParam();
  SelectorScreen* map = StartWithStore();
  ASSERT_NE(map, nullptr);
  CommonMonetizationDialog* bank = OpenBankFromPanel(*map);
  ASSERT_NE(bank, nullptr);
  BankMoneyButton* pack = map->GetField<MoneyDialogContainer>(MoneyDialogContainer::kId)
                              ->monetization_dlg()
                              ->GetField<BankMoneyButton>("money_purchase_02_btn");
  ASSERT_NE(pack, nullptr);
  const double coins = User::GetMoneyValue();
  const double stamps = User::GetPremiumValue();
  const double pack_coins = *Balance::getMoneyPurchaseValue(2);
  local_->AnswerNextPurchase(c.answer);
  Tap(pack->button());
  EXPECT_EQ(local_->purchase_types(), std::vector<std::string>{"Regular"});
  Frames(1000);
  EXPECT_EQ(User::GetMoneyValue(), coins + (c.credited ? pack_coins : 0));
  EXPECT_EQ(User::GetPremiumValue(), stamps);
  EXPECT_EQ(User::isBankPromotionMode(), !c.credited);
  EXPECT_EQ(bank->IsClosed(), c.credited) << "a credited pack closes the bank";
  // The same answer delivered again credits nothing more.
  if (c.credited) {
    local_->Start();
    Frames(200);
    EXPECT_EQ(User::GetMoneyValue(), coins + pack_coins);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, BankAnswerTest,
    ::testing::Values(AnswerCase{"Bought", services::PurchaseAnswer::Bought, true},
                      AnswerCase{"Cancelled", services::PurchaseAnswer::Cancelled, false},
                      AnswerCase{"Failed", services::PurchaseAnswer::Failed, false},
                      AnswerCase{"Late", services::PurchaseAnswer::Late, false},
                      AnswerCase{"Restored", services::PurchaseAnswer::Restored, false}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

TEST_F(BankTest, AShortfallOnTheMapLeadsThroughTheNotEnoughDialogToTheBank) {
  SelectorScreen* map = StartWithStore();
  ASSERT_NE(map, nullptr);
  MoneyDialogContainer* money = MoneyDialogContainer::Of(map);
  ASSERT_NE(money, nullptr);
  EXPECT_FALSE(User::withdrawMoney(User::GetMoneyValue() + 20));
  MoneyReplenishDialog* lack = money->money_replenish_dlg();
  EXPECT_TRUE(lack->IsOpen());
  Frames(400);
  EXPECT_NE(lack->main_message_lbl()->text().find("20"), std::string::npos)
      << lack->main_message_lbl()->text();
  EXPECT_NE(lack->upper_message_lbl()->text().find("20"), std::string::npos);
  EXPECT_EQ(money->monetization_dlg(), nullptr) << "no bank before it is asked for";
  Tap(lack->bank_btn());
  Frames(800);
  EXPECT_TRUE(lack->IsClosed());
  ASSERT_NE(money->monetization_dlg(), nullptr);
  EXPECT_TRUE(money->monetization_dlg()->IsOpen());
  // Closing the stamps dialog with its close button opens no bank.
  money->monetization_dlg()->onCancelBtnClick();
  Frames(600);
  EXPECT_FALSE(User::withdrawPremiumMoney(User::GetPremiumValue() + 3));
  Frames(400);
  Tap(money->premium_money_replenish_dlg()->close_btn());
  Frames(800);
  EXPECT_TRUE(money->premium_money_replenish_dlg()->IsClosed());
  EXPECT_TRUE(money->monetization_dlg()->IsClosed());
}

// A playing screen that counts what holds it.
class HeldScreen : public PlayScreen {
 public:
  using PlayScreen::PlayScreen;
  void onDialogOpening() override { ++held; }
  void onDialogClose() override { ++resumed; }
  int held = 0;
  int resumed = 0;
};

// A container answers to the screen it was built on, also while another screen is current: that
// screen is held while its bank shows, hears of the bank's opening and closing and gets back the
// dialogs the bank interrupted; the current screen hears of none of it.
TEST_F(BankTest, TheBankAnswersToTheScreenItStandsOnNotTheCurrentOne) {
  SelectorScreen* map = StartWithStore();
  ASSERT_NE(map, nullptr);
  BaseJournal journal;
  auto other = engine::MakeScreen<HeldScreen>("other_screen", &journal);
  ASSERT_NE(engine::CurrentScreen(), other.get());
  MoneyDialogContainer* money = MoneyDialogContainer::Ensure(*other, 50);
  ASSERT_NE(money, nullptr);
  EXPECT_EQ(&money->screen(), other.get());
  int popped_other = 0;
  int popped_map = 0;
  other->onOpenDialogPopStack().Add(&popped_other, [&popped_other] { ++popped_other; });
  map->onOpenDialogPopStack().Add(&popped_map, [&popped_map] { ++popped_map; });
  money->onUserWantsBuySomething();
  Frames(600);
  CommonMonetizationDialog* bank = money->monetization_dlg();
  ASSERT_NE(bank, nullptr);
  EXPECT_EQ(&bank->host_screen(), other.get());
  EXPECT_EQ(other->held, 1);
  EXPECT_NE(std::find(journal.begin(), journal.end(), "opened monetization_dlg"), journal.end());
  bank->onCancelBtnClick();
  Frames(600);
  EXPECT_EQ(other->resumed, 1);
  EXPECT_NE(std::find(journal.begin(), journal.end(), "closed monetization_dlg"), journal.end());
  EXPECT_EQ(popped_other, 1);
  EXPECT_EQ(popped_map, 0);
  map->onOpenDialogPopStack().Remove(&popped_map);
}

// The coins of a pack bought in the map's bank drop onto the map, and the bank's closing pours
// them.
TEST_F(BankTest, APackBoughtOnTheMapDropsOntoItThroughTheBanksNotices) {
  SelectorScreen* map = StartWithStore();
  ASSERT_NE(map, nullptr);
  MoneyDialogContainer* money = MoneyDialogContainer::Of(map);
  ASSERT_NE(money, nullptr);
  double dropped = 0;
  int closed = 0;
  money->notices().onPackCredited.Add(&dropped,
                                      [&dropped](double coins, double) { dropped += coins; });
  money->notices().onBankClosed.Add(&closed, [&closed] { ++closed; });
  CommonMonetizationDialog* bank = OpenBankFromPanel(*map);
  ASSERT_NE(bank, nullptr);
  BankMoneyButton* pack = bank->GetField<BankMoneyButton>("money_purchase_02_btn");
  ASSERT_NE(pack, nullptr);
  Tap(pack->button());
  Frames(1000);
  EXPECT_EQ(dropped, *Balance::getMoneyPurchaseValue(2));
  EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace qm::testing
