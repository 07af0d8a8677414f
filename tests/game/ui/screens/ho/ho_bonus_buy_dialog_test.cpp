// The scene's bonus purchase dialog: its contents for a bonus, a pack bought with enough money and
// with too little, one purchase per tap however often the button is tapped during its effect, its
// three cells filled from the bonus's shop list, a tap beside its controls closing it like its
// cancel button, and the instance reused for another bonus.
#include "game/ui/screens/ho/ho_bonus_buy_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "core/number_text.h"
#include "engine/audio.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/items_data/common_shop_data.h"
#include "game/profile/user/user_resources.h"
#include "game/rules/items_data/catalogue_screen_fixture.h"
#include "game/ui/shop/buy_item_effect_container.h"

namespace qm::testing {
namespace {

// Each test opens the purchase dialog on the fixture's screen, acts on it through its cells, its
// cancel button or a tap, and reads the outcome back from the user's balances, the held items and
// the audio record. The shop list comes from the balance, so a test that needs another list
// publishes it before it opens the dialog. Amounts are compared with values read just before the
// purchase, which keeps the checks independent of what a new user starts with.
constexpr const char* kLamp = "hint_item_lamp";

class BonusBuyDialogTest : public CatalogueScreenTest {
 protected:
  void SetUp() override {
    CatalogueScreenTest::SetUp();
    CommonShopData::Initialize();
  }
  // The returned pointer stays usable after the dialog closes, because the screen keeps the
  // instance and hands the same one out at the next opening.
  HOBonusBuyDialog* Open(const std::string& bonus) {
    HOBonusBuyDialog* dialog = HOBonusBuyDialog::OpenInstance(screen_, bonus);
    Settle();
    return dialog;
  }
  // The scene's purchase (the fixture's screen is no scene, where a tap buys nothing).
  static void Buy(HOBonusBuyDialog* dialog, int cell) {
    // Cells are counted from 1 here and from 0 in the vector, so Buy(dialog, 3) reads index 2. The
    // number must lie between 1 and the count of cells.
    dialog->cells()[static_cast<size_t>(cell - 1)]->BuyItemInHO();
  }
  // Compares whole lines, so the caller includes the "sound " prefix. The record reaches back to
  // the last ClearAudioRecord.
  static bool Played(const std::string& line) {
    for (const std::string& entry : engine::AudioRecord())
      if (entry == line) return true;
    return false;
  }
};

TEST_F(BonusBuyDialogTest, ShowsTheBonusAndOneCellPerPack) {
  HOBonusBuyDialog* dialog = Open(kLamp);
  ASSERT_TRUE(dialog->IsOpened());
  EXPECT_EQ(dialog->bonus_name(), kLamp);
  EXPECT_FALSE(dialog->title_lbl()->text().empty());
  EXPECT_FALSE(dialog->offer_lbl()->text().empty());
  EXPECT_EQ(dialog->items_left_lbl()->text(), "You have: " + FormatNumber14(Held(kLamp)));
  ASSERT_EQ(dialog->cells().size(), 3u);
  EXPECT_EQ(dialog->cells()[2]->id(), "hint_item_lamp_10");
  EXPECT_TRUE(HOBonusBuyDialog::IsInstanceOpened(screen_));
}

TEST_F(BonusBuyDialogTest, ABuyWithEnoughStampsSpendsOnceAndCreditsOnce) {
  // The stamps have to cover two packs, since a second purchase follows once the effect is over.
  User::addPremiumMoney(100);
  HOBonusBuyDialog* dialog = Open(kLamp);
  const double stamps = User::GetPremiumValue();
  const double held = Held(kLamp);
  const double pack = Balance::getItemBuyQuantity("hint_item_lamp_10");
  const double price = Balance::getItemPremiumMoney("hint_item_lamp_10").value_or(0);
  Buy(dialog, 3);
  // Taps during the buy effect buy nothing more.
  Buy(dialog, 3);
  Buy(dialog, 3);
  EXPECT_EQ(User::GetPremiumValue(), stamps - price);
  EXPECT_EQ(Held(kLamp), held + pack);
  EXPECT_EQ(dialog->items_left_lbl()->text(), "You have: " + FormatNumber14(held + pack));
  EXPECT_TRUE(Played("sound shop_btn_buy_snd"));
  // Once the effect has played, the next tap is the next purchase.
  engine::Pump(BuyItemEffectContainer::kFrameMs[3] + 100);
  Buy(dialog, 3);
  // Four taps make two purchases: the second and third fell into the effect of the first.
  EXPECT_EQ(User::GetPremiumValue(), stamps - 2 * price);
  EXPECT_EQ(Held(kLamp), held + 2 * pack);
}

TEST_F(BonusBuyDialogTest, TooLittleMoneyBuysNothing) {
  // Withdrawing exactly what is held brings both balances to zero, whatever the user started with.
  User::withdrawMoney(User::GetMoneyValue());
  User::withdrawPremiumMoney(User::GetPremiumValue());
  HOBonusBuyDialog* dialog = Open(kLamp);
  const double held = Held(kLamp);
  engine::ClearAudioRecord();
  Buy(dialog, 1);  // coins
  Buy(dialog, 2);  // stamps
  EXPECT_EQ(Held(kLamp), held);
  // Zero also shows that a refused purchase does not push a balance below nothing.
  EXPECT_EQ(User::GetMoneyValue(), 0);
  EXPECT_EQ(User::GetPremiumValue(), 0);
  EXPECT_TRUE(Played("sound all_button_click_snd"));
  EXPECT_FALSE(Played("sound shop_btn_buy_snd"));
  EXPECT_TRUE(dialog->IsOpened());
}

TEST_F(BonusBuyDialogTest, ATapOffASceneOrAMiniGameBuysNothing) {
  User::addPremiumMoney(100);
  HOBonusBuyDialog* dialog = Open(kLamp);
  const double stamps = User::GetPremiumValue();
  const double held = Held(kLamp);
  // The click handler is called here instead of BuyItemInHO, so the tap passes through the choice
  // by kind of screen. The stamps added above rule out lack of money as the reason.
  dialog->cells()[2]->onBuyItemBtnClick();
  EXPECT_EQ(User::GetPremiumValue(), stamps);
  EXPECT_EQ(Held(kLamp), held);
}

TEST_F(BonusBuyDialogTest, TheThreeCellsShowWhatTheShopListHolds) {
  SetBalance({"bonus_shop_items", kLamp},
             Table::List({Value("hint_item_lamp"), Value("hint_item_lamp_5")}));
  HOBonusBuyDialog* dialog = Open(kLamp);
  ASSERT_EQ(dialog->cells().size(), 3u);
  EXPECT_TRUE(dialog->cells()[1]->holder()->IsVisible());
  // Two packs for three cells: the third cell object remains and only its holder is hidden.
  EXPECT_FALSE(dialog->cells()[2]->holder()->IsVisible());
  dialog->onCancelBtnClick();
  Settle();
  // Four packs for three cells: the third cell shows the third entry and the fourth entry gets no
  // cell.
  SetBalance({"bonus_shop_items", kLamp},
             Table::List({Value("hint_item_lamp"), Value("hint_item_lamp_5"),
                          Value("hint_item_lamp_10"), Value("hint_item_lamp_5")}));
  dialog = Open(kLamp);
  ASSERT_EQ(dialog->cells().size(), 3u);
  EXPECT_TRUE(dialog->cells()[2]->holder()->IsVisible());
  EXPECT_EQ(dialog->cells()[2]->id(), "hint_item_lamp_10");
}

TEST_F(BonusBuyDialogTest, CancelClosesAndTheInstanceServesTheNextBonus) {
  HOBonusBuyDialog* lamp = Open(kLamp);
  // The title is copied as text because lamp and day turn out to be one object, whose label is
  // rewritten by the next opening.
  const std::string lamp_title = lamp->title_lbl()->text();
  engine::ClearAudioRecord();
  lamp->onCancelBtnClick();
  Settle();
  EXPECT_TRUE(HOBonusBuyDialog::IsInstanceClosed(screen_));
  EXPECT_TRUE(Played("sound all_button_click_snd"));
  HOBonusBuyDialog* day = Open("hint_item_day");
  EXPECT_EQ(day, lamp);
  EXPECT_NE(day->title_lbl()->text(), lamp_title);
  EXPECT_EQ(day->cells()[0]->id(), "hint_item_day");
}

TEST_F(BonusBuyDialogTest, ATapBesideTheControlsClosesItWithTheClick) {
  HOBonusBuyDialog* dialog = Open(kLamp);
  engine::ClearAudioRecord();
  Tap(5, 5);
  Settle();
  EXPECT_TRUE(HOBonusBuyDialog::IsInstanceClosed(screen_));
  // Exactly one click: the closing tap must not sound a second time on its way through the cancel
  // path.
  EXPECT_EQ(Sounds("all_button_click_snd"), 1);
  EXPECT_EQ(dialog->bonus_name(), kLamp);
}

TEST_F(BonusBuyDialogTest, NoScreenOrNoBonusIsRefused) {
  // Each call leaves out one argument and keeps the other valid, so each refusal is shown by
  // itself.
  EXPECT_THROW(HOBonusBuyDialog::OpenInstance(nullptr, std::string(kLamp)), GameAssertion);
  EXPECT_THROW(HOBonusBuyDialog::OpenInstance(screen_, std::nullopt), GameAssertion);
}

}  // namespace
}  // namespace qm::testing
