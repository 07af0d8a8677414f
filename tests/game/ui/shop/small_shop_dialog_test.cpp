// The energy small shop: its cells from the balance's list, buying then using an item in a cell
// (the energy credited, above the cap too), a shortfall, the inventory slot that follows the
// strongest held unlisted item, the main shop button, and the two ways to close it.
#include "game/ui/shop/small_shop_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/field_path.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_small_records.h"
#include "game/ui/shop/item_price_object.h"
#include "game/ui/shop/shop_fixture.h"
#include "game/ui/shop/shop_main_dialog.h"
#include "game/ui/shop/small_shop_item_object.h"

namespace qm::testing {
namespace {

// A test that writes one of these ids out in full instead is naming an item with no constant here,
// such as energy_item_torch, which the fourth cell shows when nothing unlisted is held.
constexpr const char* kSmallShopMatch = "energy_item_match";  // listed, 5 energy, 120 coins
constexpr const char* kPiezo = "energy_item_piezo_lighter";   // unlisted, 40
constexpr const char* kGasTorch = "energy_item_gas_torch";    // unlisted, 100

// Each test starts with none of four energy items held, opens the dialog through the shop's own
// route and then works on its cells. Cell finds a cell by its place, and UseFace tells whether the
// cell offers to use an item or to sell one.
class SmallShopDialogTest : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    // Removing exactly the held count brings each item to zero. The "x0" label, the first click
    // being a purchase and the fallback in the fourth cell all depend on it.
    for (const char* id : {kSmallShopMatch, "energy_item_box_of_matches", kPiezo, kGasTorch})
      User::RemoveItem(id, Held(id));
  }
  SmallShopDialog* Open() {
    // Goes through the container's request for energy, so that route is tested too. The dialog is
    // looked up only after Settle, and the result can be null.
    ShopContainer::onUserWantsBuyEnergy(shop_screen_);
    Settle();
    return SmallShopDialog::GetInstance(shop_screen_);
  }
  // Counts from 1, like the small_shop_object_1 field names, so n = 4 reads index 3. n must lie
  // between 1 and the number of cells.
  static EnergyShopItemObject& Cell(SmallShopDialog* dialog, int n) {
    return *dialog->cells()[static_cast<std::size_t>(n - 1)];
  }
  // Both signs must agree. A false result therefore means that at least one is missing, not that
  // the price is showing.
  static bool UseFace(const EnergyShopItemObject& cell) {
    return cell.item_buy_btn()->text() == "Use" && !cell.item_price_obj()->IsVisible();
  }
};

TEST_F(SmallShopDialogTest, FourCellsFromTheListInTwoRows) {
  SmallShopDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsOpened());
  ASSERT_EQ(dialog->cells().size(), 4u);
  EXPECT_EQ(Cell(dialog, 1).id(), kSmallShopMatch);
  EXPECT_EQ(Cell(dialog, 4).id(), "energy_item_torch");
  EXPECT_EQ(Cell(dialog, 1).origin().y, Cell(dialog, 2).origin().y);
  EXPECT_EQ(Cell(dialog, 2).origin().x - Cell(dialog, 1).origin().x, 300);
  // Cell 3 stands under cell 1, so places run along a row before going down.
  EXPECT_EQ(Cell(dialog, 3).origin().y - Cell(dialog, 1).origin().y, 216);
  EXPECT_EQ(Cell(dialog, 1).item_quantity_lbl()->text(), "x0");
  EXPECT_NE(engine::ResolveFieldPath(*dialog, "small_shop_object_1.item_buy_btn"), nullptr);
  EXPECT_NE(dialog->energy_cnt(), nullptr);
  EXPECT_NE(dialog->money_cnt(), nullptr);
}

TEST_F(SmallShopDialogTest, BuyThenUseCreditsTheEnergyOnceAndTurnsTheButtonBack) {
  // 1000 coins less the price of 120 leave the 880 expected below.
  SetPurse(1000, 0);
  SmallShopDialog* dialog = Open();
  EnergyShopItemObject& cell = Cell(dialog, 1);
  EXPECT_FALSE(UseFace(cell));
  cell.onBuyItemBtnClick();
  EXPECT_EQ(User::GetMoneyValue(), 880);
  EXPECT_EQ(Held(kSmallShopMatch), 1);
  EXPECT_TRUE(UseFace(cell));
  EXPECT_EQ(cell.item_quantity_lbl()->text(), "x1");
  engine::Pump(600);
  // Fills energy up to the cap first, so the whole credit of 5 has to land above it.
  User::addEnergy(User::GetMaxValueEnergy() - User::GetValueEnergy());
  const double energy = User::GetValueEnergy();
  // Read after the purchase, so the rise of 5 is booked by using the item, not by buying it.
  const double purchased = Booked("energy", "purchased");
  cell.onBuyItemBtnClick();
  EXPECT_EQ(User::GetValueEnergy(), energy + 5);  // above the cap
  EXPECT_EQ(Held(kSmallShopMatch), 0);
  EXPECT_EQ(Booked("energy", "purchased"), purchased + 5);
  EXPECT_FALSE(UseFace(cell));
  EXPECT_EQ(User::GetMoneyValue(), 880);
}

TEST_F(SmallShopDialogTest, AShortfallBuysNothingAndStillClicks) {
  SetPurse(0, 0);
  SmallShopDialog* dialog = Open();
  engine::ClearAudioRecord();
  Cell(dialog, 1).onBuyItemBtnClick();
  EXPECT_EQ(Held(kSmallShopMatch), 0);
  // With an empty purse the reported lack is the whole price, 120 - 0.
  EXPECT_EQ(shop_screen_->money_lacks, std::vector<double>{120});
  EXPECT_FALSE(UseFace(Cell(dialog, 1)));
  EXPECT_EQ(Sounds("all_button_click_snd"), 1);
}

TEST_F(SmallShopDialogTest, TheInventorySlotFollowsTheStrongestHeldUnlistedItem) {
  Give(kPiezo, 1);
  Give(kGasTorch, 1);
  Give(kSmallShopMatch, 3);  // listed: never in the slot
  SmallShopDialog* dialog = Open();
  EXPECT_EQ(Cell(dialog, 4).id(), kGasTorch);
  EXPECT_TRUE(UseFace(Cell(dialog, 4)));
  // Using the only gas torch empties its stock, and the open dialog picks again at once: 100
  // energy, then 40, then the list's own torch.
  Cell(dialog, 4).onBuyItemBtnClick();
  EXPECT_EQ(Cell(dialog, 4).id(), kPiezo);
  Cell(dialog, 4).onBuyItemBtnClick();
  EXPECT_EQ(Cell(dialog, 4).id(), "energy_item_torch");
}

TEST_F(SmallShopDialogTest, ATieGoesToTheFirstInTheCatalogueAndNothingWorthZeroTakesTheSlot) {
  // Brings the gas torch down from 100 to the lighter's 40. It is also given first, so the
  // lighter's win does not come from the order of giving.
  SetBalance({"energy_items", kGasTorch, "energy"}, Value(40));
  Give(kGasTorch, 1);
  Give(kPiezo, 1);
  SmallShopDialog* dialog = Open();
  EXPECT_EQ(Cell(dialog, 4).id(), kPiezo);
  dialog->onCloseBtnClick();
  Settle();
  User::RemoveItem(kPiezo, 1);
  // The gas torch is now the only unlisted item held, yet at 0 energy it does not displace the
  // listed torch.
  SetBalance({"energy_items", kGasTorch, "energy"}, Value(0));
  dialog = Open();
  EXPECT_EQ(Cell(dialog, 4).id(), "energy_item_torch");
}

TEST_F(SmallShopDialogTest, TheCloseButtonAsksForTheOfferATapBesideDoesNot) {
  SmallShopDialog* dialog = Open();
  // The tap comes before the close button because offers pile up on the screen: the list must be
  // empty here and hold exactly one entry at the end.
  Tap(5, 5);
  Settle();
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_TRUE(shop_screen_->offers.empty());
  dialog = Open();
  dialog->onCloseBtnClick();
  Settle();
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_EQ(shop_screen_->offers, std::vector<std::string>{"on_the_city_map_energy_need"});
}

TEST_F(SmallShopDialogTest, TheMainShopButtonOpensTheMainShopAtEnergy) {
  // Starts from another section, so "energy" at the end can only come from opening the shop this
  // way.
  User::SetShopContainer("hints");
  SmallShopDialog* dialog = Open();
  dialog->onMainShopButtonClick();
  Settle();
  EXPECT_FALSE(dialog->IsOpen());
  ASSERT_NE(shop_->shop_main_dlg(), nullptr);
  EXPECT_TRUE(shop_->shop_main_dlg()->IsOpened());
  EXPECT_EQ(User::GetShopContainer(), "energy");
}

}  // namespace
}  // namespace qm::testing
