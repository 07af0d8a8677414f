// The strength small shop: one strength cell per row of the balance's list in two rows of two
// (three rows leave the fourth place empty), buying then using a strength item (the strength
// credited at once, no tutorial grant), the strength panel kept in place, and the close button
// and a tap beside the widgets closing it without an offer; the strength panel's buy button opening
// it (the panel inside the open shop doing nothing) and its help card.
#include "game/ui/shop/strength_small_shop_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/field_path.h"
#include "game/kit/base/ui_steps.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_items.h"
#include "game/ui/shop/shop_fixture.h"
#include "game/ui/shop/small_shop_item_object.h"
#include "game/ui/shop/strength_panel.h"
#include "game/ui/tutorial/tutorial_hint_dialog.h"
#include "game/ui/tutorial/tutorial_hint_inner_dialog.h"

namespace qm::testing {
namespace {

constexpr const char* kExpander = "strength_item_expander";  // 10 strength, 3 stamps

// Each test starts without the expander and opens the shop directly on the screen. The panel tests
// are the exception: they tap a strength panel attached to the screen and check what that opens.
class StrengthSmallShopTest : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    // With none held, the first click on the expander's cell is a purchase and the second a use.
    User::RemoveItem(kExpander, Held(kExpander));
  }
  StrengthSmallShopDialog* Open() {
    // The pointer is returned only after Settle, so tests see the dialog once its opening has run.
    StrengthSmallShopDialog* dialog = StrengthSmallShopDialog::OpenInstance(shop_screen_);
    Settle();
    return dialog;
  }
};

TEST_F(StrengthSmallShopTest, OneCellPerRowInTwoRowsBesideTheStrengthPanel) {
  StrengthSmallShopDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(StrengthSmallShopDialog::IsOpenInstance(shop_screen_));
  ASSERT_EQ(dialog->items().size(), 4u);
  // Indexes start at 0 here while the field names start at 1: items[2] is the third place, the
  // first of the second row.
  const auto& items = dialog->items();
  EXPECT_EQ(items[0]->id(), kExpander);
  EXPECT_EQ(items[1]->origin().y, items[0]->origin().y);
  EXPECT_EQ(items[1]->origin().x - items[0]->origin().x, 300);
  EXPECT_EQ(items[2]->origin().y - items[0]->origin().y, 216);
  EXPECT_NE(engine::ResolveFieldPath(*dialog, "small_shop_object_4.item_buy_btn"), nullptr);
  ASSERT_NE(dialog->strength_cnt(), nullptr);
  EXPECT_EQ(dialog->strength_cnt()->id(), "strength_panel");
  // A newly made panel that belongs to no dialog supplies the reference x. Centring the dialog's
  // content would otherwise shift the panel with the cells.
  EXPECT_EQ(dialog->strength_cnt()->rect().x, StrengthPanel::Make()->rect().x)
      << "the panel keeps its place across the centring";
  EXPECT_NE(dialog->money_cnt(), nullptr);
  EXPECT_NE(dialog->GetField("shop_welcome_lbl"), nullptr);
}

TEST_F(StrengthSmallShopTest, ThreeRowsLeaveTheFourthPlaceEmpty) {
  // The list is replaced before opening, because the cells are made from it: three rows give three
  // cells and no small_shop_object_4 field at all, not a hidden one.
  SetBalance({"small_shop_strength_items"},
             Table::List({Value(Table::Map({{"id", "strength_item_expander"}})),
                          Value(Table::Map({{"id", "strength_item_weight"}})),
                          Value(Table::Map({{"id", "strength_item_discs"}}))}));
  StrengthSmallShopDialog* dialog = Open();
  EXPECT_EQ(dialog->items().size(), 3u);
  EXPECT_EQ(engine::ResolveFieldPath(*dialog, "small_shop_object_4"), nullptr);
}

TEST_F(StrengthSmallShopTest, BuyThenUseCreditsTheStrengthWithoutATutorialGrant) {
  // Marks the expander as a tutorial grant before the shop opens. The purchase must still cost 3
  // of the 10 stamps, leaving 7.
  MakeTutorialGrant(kExpander);
  SetPurse(0, 10);
  StrengthSmallShopDialog* dialog = Open();
  StrengthShopItemObject& cell = *dialog->items()[0];
  cell.onBuyItemBtnClick();
  EXPECT_EQ(User::GetPremiumValue(), 7) << "the strength cell always charges";
  EXPECT_EQ(Held(kExpander), 1);
  engine::Pump(600);
  // Read between buying and using, so the rise of 10 belongs to the use alone.
  const double strength = User::GetStrengthValue();
  cell.onBuyItemBtnClick();
  EXPECT_EQ(User::GetStrengthValue(), strength + 10);
  EXPECT_EQ(Held(kExpander), 0);
  // Still 7: using a held item costs no stamps.
  EXPECT_EQ(User::GetPremiumValue(), 7);
}

TEST_F(StrengthSmallShopTest, TheCloseButtonAndATapBesideCloseWithoutAnOffer) {
  StrengthSmallShopDialog* dialog = Open();
  // Cleared after opening, so only the sounds of closing are counted.
  engine::ClearAudioRecord();
  dialog->onCloseBtnClick();
  Settle();
  EXPECT_FALSE(StrengthSmallShopDialog::IsOpenInstance(shop_screen_));
  // One press of the close button plays this sound twice, so a count of one fails the test.
  EXPECT_EQ(Sounds(StrengthSmallShopDialog::kCloseSound), 2);
  Open();
  Tap(2, 2);
  Settle();
  EXPECT_FALSE(StrengthSmallShopDialog::IsOpenInstance(shop_screen_));
  // Checked once at the end, which covers both ways of closing, since recorded offers stay on the
  // screen's list.
  EXPECT_TRUE(shop_screen_->offers.empty());
}

TEST_F(StrengthSmallShopTest, ThePanelsBuyButtonOpensTheShopWhosePanelThenBuysNothing) {
  // The shared pointer passed in is a temporary, so the raw pointer stays good only while the
  // screen keeps the panel attached.
  StrengthPanel* panel = shop_screen_->Attach(StrengthPanel::Make());
  panel->Update();
  engine::ClearAudioRecord();
  Tap(panel->buy_button());
  Settle();
  ASSERT_TRUE(StrengthSmallShopDialog::IsOpenInstance(shop_screen_));
  EXPECT_EQ(Sounds("all_button_click_snd"), 1);
  StrengthSmallShopDialog* shop = StrengthSmallShopDialog::GetInstance(shop_screen_);
  ASSERT_NE(shop, nullptr);
  // The dialog exposes its panel as a more general widget, and the cast is needed to reach the buy
  // button.
  auto* own = dynamic_cast<StrengthPanel*>(shop->strength_cnt());
  ASSERT_NE(own, nullptr);
  engine::ClearAudioRecord();
  Tap(own->buy_button());
  Settle();
  EXPECT_TRUE(StrengthSmallShopDialog::IsOpenInstance(shop_screen_));
  // The shop being open proves little here, as it was open before the tap. The missing click sound
  // is what shows that the inner button did nothing.
  EXPECT_EQ(Sounds("all_button_click_snd"), 0) << "the shop's own panel opens nothing";
}

TEST_F(StrengthSmallShopTest, ThePanelsIconOpensItsHelpCardInTheMiddleOfTheScreen) {
  StrengthPanel* panel = shop_screen_->Attach(StrengthPanel::Make());
  Tap(panel->hint_button());
  Settle();
  ASSERT_TRUE(TutorialHintDialog::IsInstanceOpened(shop_screen_));
  // The icon sits on the same panel as the buy button, so its tap must open the card without
  // opening the shop too.
  EXPECT_FALSE(StrengthSmallShopDialog::IsOpenInstance(shop_screen_));
  TutorialHintDialog* card = TutorialHintDialog::GetInstance(shop_screen_);
  ASSERT_NE(card, nullptr);
  ASSERT_NE(card->inner_dialog(), nullptr);
  EXPECT_EQ(card->inner_dialog()->dialog_title_lbl()->text(), "Visiting a friend");
  EXPECT_EQ(card->inner_dialog()->hint_txt_lbl()->text(), "Tap the bar to buy more.");
}

}  // namespace
}  // namespace qm::testing
