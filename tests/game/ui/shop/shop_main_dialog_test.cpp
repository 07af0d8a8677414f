// The main shop: its cells (one per record of the longest section, bound to the shown section in
// balance order), switching and keeping the section, paging to an item and an item's place, and a
// purchase in a cell for coins, for stamps, short of money, as a tutorial grant and with taps
// repeated during its effect.
#include "game/ui/shop/shop_main_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/field_path.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/items_data/common_shop_data.h"
#include "game/profile/user/user_small_records.h"
#include "game/profile/user/user_statistics.h"
#include "game/rules/shop/item_places.h"
#include "game/ui/shop/cell_layout.h"
#include "game/ui/shop/item_price_object.h"
#include "game/ui/shop/shop_fixture.h"
#include "game/ui/shop/shop_main_item_object.h"
#include "game/ui/shop/shop_section_icon.h"
#include "game/ui/tutorial/adviser_builders.h"

namespace qm::testing {
namespace {

constexpr const char* kMainShopMatch = "energy_item_match";  // 120 coins
constexpr const char* kLighter = "energy_item_lighter";      // 3 stamps

class ShopMainDialogTest : public ShopTest {
 protected:
  ShopMainDialog* Open(const std::optional<std::string>& section = std::nullopt) {
    shop_->OpenMainShopDialog(section);
    Settle();
    return shop_->shop_main_dlg();
  }
  // The cell that shows the place n (from 1); the place must be in view.
  static ShopMainItemObject& Cell(ShopMainDialog* dialog, int n) {
    ShopMainItemObject* cell = dialog->cell_at(n);
    if (!cell) throw std::runtime_error("no cell shows place " + std::to_string(n));
    return *cell;
  }
  // The records the list shows place by place, read row by row as the list is paged through;
  // the list is left at its first row.
  static std::vector<std::string> Shown(ShopMainDialog* dialog) {
    std::vector<std::string> ids;
    for (int k = 1; k <= dialog->shown_count(); ++k) {
      dialog->list()->ScrollToPage(0, (k - 1) / ShopMainDialog::ColumnCount);
      ids.push_back(Cell(dialog, k).id());
    }
    dialog->list()->ScrollToPage(0, 0);
    return ids;
  }
  static std::vector<std::string> Listed(const std::string& section) {
    std::vector<std::string> ids;
    for (const Balance::Ref& r : Balance::getItemsShopList(section))
      ids.push_back(r.Get(Value("id")).String().value_or(""));
    return ids;
  }
  // Taps the cell's buy button once and lets its effect play out.
  void Buy(ShopMainDialog* dialog, int n) {
    Cell(dialog, n).onBuyItemBtnClick();
    engine::Pump(600);
  }
  int CellOf(ShopMainDialog* dialog, const std::string& shop_id) {
    for (int k = 1; k <= dialog->shown_count(); ++k)
      if (Cell(dialog, k).id() == shop_id) return k;
    ADD_FAILURE() << shop_id << " is not shown";
    return 1;
  }
};

TEST_F(ShopMainDialogTest, ANewShopOpensOnEnergyWithItsRecordsInBalanceOrder) {
  User::SetShopContainer("hints");
  ShopMainDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsOpened());
  EXPECT_EQ(User::GetShopContainer(), "energy");
  EXPECT_EQ(Shown(dialog), Listed("energy"));
  EXPECT_FALSE(dialog->section_button("energy")->IsEnabled());
  EXPECT_TRUE(dialog->section_button("hints")->IsEnabled());
  for (const auto& cell : dialog->cells())
    EXPECT_EQ(cell->holder()->IsVisible(), cell->index() <= dialog->shown_count()) << cell->index();
  ASSERT_NE(engine::ResolveFieldPath(*shop_screen_,
                                     "shop_panel.shop_main_dlg.shop_item_object_1.item_buy_btn"),
            nullptr);
}

// The cells are a pool of the rows in view and one more, however long the section; as the list
// scrolls, the cells of the rows that left show the rows that came, under their places' names.
TEST_F(ShopMainDialogTest, ThePoolHoldsTheRowsInViewAndItsCellsTakeThePlacesTheListScrollsTo) {
  std::string longest;
  for (const auto& [section, records] : Balance::getFullShopList())
    if (longest.empty() || records.size() > Listed(longest).size()) longest = section;
  const std::vector<std::string> ids = Listed(longest);
  ASSERT_GE(ids.size(), 20u);
  ShopMainDialog* dialog = Open(longest);
  ASSERT_EQ(dialog->shown_count(), static_cast<int>(ids.size()));
  EXPECT_EQ(dialog->cells().size(), 6u);  // two rows in view and one more, of two cells
  const std::vector<engine::Point> odd = CellPartOffsets(Cell(dialog, 1));
  const std::vector<engine::Point> even = CellPartOffsets(Cell(dialog, 2));
  const engine::Point first = Cell(dialog, 1).holder()->position();
  dialog->setPageForItem(ids[12]);  // row 6: places 13 to 18 in view
  EXPECT_EQ(dialog->list()->PageY(), 6);
  for (int place = 13; place <= 18; ++place) {
    SCOPED_TRACE(place);
    const ShopMainItemObject* cell = dialog->cell_at(place);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->id(), ids[static_cast<std::size_t>(place - 1)]);
    EXPECT_TRUE(cell->holder()->IsVisible());
    // The cell and all its parts stand in its row, which the list shows from its top.
    EXPECT_EQ(CellPartOffsets(*cell), place % 2 == 1 ? odd : even);
    EXPECT_DOUBLE_EQ(cell->holder()->position().y - first.y,
                     (place - 1) / 2 * dialog->row_height() - dialog->list()->Offset().y);
    EXPECT_EQ(engine::ResolveFieldPath(dialog, "shop_item_object_" + std::to_string(place)),
              cell->holder());
  }
  EXPECT_EQ(engine::ResolveFieldPath(dialog, "shop_item_object_1"), nullptr);
  // A purchase in a cell that took a later place buys that place's record.
  SetPurse(100000, 1000);
  const std::string item = Cell(dialog, 14).item_id();
  const double held = Held(item);
  Buy(dialog, 14);
  EXPECT_GT(Held(item), held);
  // The last row: its places, and none after.
  const int last_row = (dialog->shown_count() - 1) / 2;
  dialog->list()->ScrollToPage(0, last_row);
  const int last = dialog->shown_count();
  ASSERT_NE(dialog->cell_at(last), nullptr);
  EXPECT_EQ(dialog->cell_at(last)->id(), ids.back());
  if (last % 2 == 1) {
    ASSERT_NE(dialog->cell_at(last + 1), nullptr);
    EXPECT_FALSE(dialog->cell_at(last + 1)->holder()->IsVisible());
  }
  // Back at the top after a section switch.
  Tap(dialog->section_button("energy"));
  EXPECT_EQ(Shown(dialog), Listed("energy"));
}

// The adviser's pointer at a record's buy button (the tutorial's and the quests' buy advice) finds
// the button for every record on sale, once its section is open and its row brought into view.
TEST_F(ShopMainDialogTest, EveryRecordOnSaleHasTheBuyButtonTheAdviserPointsAt) {
  ShopMainDialog* dialog = Open();
  int checked = 0;
  for (const ShopGridParts::SectionButton& section : ShopGridParts::left_panel_buttons) {
    for (const std::string& id : Listed(std::string(section.section))) {
      const CommonShopData::Entry* entry = CommonShopData::Find(id);
      if (!entry) continue;
      SCOPED_TRACE(id);
      dialog->openSection(entry->section);
      dialog->setPageForItem(id);
      const ShopMainItemObject* cell = dialog->cell_at(static_cast<int>(entry->index));
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->id(), id);
      EXPECT_EQ(engine::ResolveFieldPath(dialog, Adviser::GetItemShopPath(id)),
                cell->item_buy_btn());
      EXPECT_TRUE(cell->item_buy_btn()->IsVisible());
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

TEST_F(ShopMainDialogTest, ASectionSwitchRefillsTheGridAndIsKeptUntilTheMapIsLeft) {
  ShopMainDialog* dialog = Open();
  Tap(dialog->section_button("amulets"));
  EXPECT_EQ(User::GetShopContainer(), "amulets");
  EXPECT_EQ(Shown(dialog), Listed("amulets"));
  EXPECT_FALSE(dialog->section_button("amulets")->IsEnabled());
  EXPECT_TRUE(dialog->section_button("energy")->IsEnabled());
  EXPECT_EQ(dialog->section_icon()->image()->sprite(), "shop_icon_amulets_spr");
  const double rows = std::ceil(Listed("amulets").size() / 2.0);
  EXPECT_EQ(dialog->list()->ContentSize().y, rows * dialog->row_height() + 10);
  dialog->onCloseButtonClick();
  Settle();
  shop_->onMainShopButtonClick();
  Settle();
  EXPECT_EQ(Shown(dialog), Listed("amulets"));
  EXPECT_THROW(dialog->openSection("tools"), GameAssertion);
}

TEST_F(ShopMainDialogTest, ASavedSectionThatNamesNoneOpensEnergy) {
  ShopMainDialog* dialog = Open();
  dialog->Close();
  Settle();
  User::SetShopContainer("bogus");
  EXPECT_EQ(ItemPlaces::CurrentShopSection(), "energy");
  EXPECT_EQ(User::GetShopContainer(), "energy");
}

TEST_F(ShopMainDialogTest, PagingToAnItemAndItsPlaceInItsSection) {
  ShopMainDialog* dialog = Open("hints");
  const std::vector<std::string> hints = Listed("hints");
  ASSERT_GE(hints.size(), 5u);
  dialog->setPageForItem(hints[4]);
  EXPECT_EQ(dialog->list()->PageY(), 2);
  dialog->setPageForItem(hints[1]);
  EXPECT_EQ(dialog->list()->PageY(), 0);
  dialog->setPageForItem("no_such_item");
  EXPECT_EQ(dialog->list()->PageY(), 0);
  const std::vector<std::string> other = Listed("other");
  ASSERT_GE(other.size(), 4u);
  // The place is counted in the item's own section, whatever section shows.
  EXPECT_EQ(ItemPlaces::ShopPlace(other[3]), 4);
  EXPECT_EQ(ItemPlaces::ShopPlace("no_such_item"), 1);
}

TEST_F(ShopMainDialogTest, ACoinPurchaseChargesOnceAddsDropsCountsAndBooks) {
  SetPurse(1000, 0);
  ShopMainDialog* dialog = Open();
  const double held = Held(kMainShopMatch);
  const double bought = User::GetItemsBoughtValue();
  const double purchases = User::GetPurchasesMadeValue();
  const double spent = Booked("gold", "spent");
  engine::ClearAudioRecord();
  Buy(dialog, CellOf(dialog, kMainShopMatch));
  EXPECT_EQ(User::GetMoneyValue(), 880);
  EXPECT_EQ(Held(kMainShopMatch), held + 1);
  ASSERT_EQ(shop_screen_->drops.size(), 1u);
  const TableRef drop = shop_screen_->drops[0]->RawGet(1).AsTable();
  EXPECT_EQ(drop->RawGet("id").AsString(), kMainShopMatch);
  EXPECT_EQ(drop->RawGet("quantity").AsNumber(), 1);
  EXPECT_EQ(User::GetItemsBoughtValue(), bought + 1);
  EXPECT_EQ(User::GetPurchasesMadeValue(), purchases + 1);
  EXPECT_EQ(Booked("gold", "spent"), spent + 120);
  EXPECT_TRUE(Reported("ce_resource_change('gold', -120, 880, 'spent_buy_item')"));
  EXPECT_EQ(Sounds("cat_puff_snd"), 1);
  // Buying what the player already holds charges and adds again.
  Buy(dialog, CellOf(dialog, kMainShopMatch));
  EXPECT_EQ(User::GetMoneyValue(), 760);
  EXPECT_EQ(Held(kMainShopMatch), held + 2);
}

TEST_F(ShopMainDialogTest, AStampPurchaseBooksOnlyTheStamps) {
  SetPurse(1000, 10);
  ShopMainDialog* dialog = Open();
  const double gold = Booked("gold", "spent");
  const double stamps = Booked("stamps", "spent");
  Buy(dialog, CellOf(dialog, kLighter));
  EXPECT_EQ(User::GetPremiumValue(), 7);
  EXPECT_EQ(User::GetMoneyValue(), 1000);
  EXPECT_EQ(Booked("stamps", "spent"), stamps + 3);
  EXPECT_EQ(Booked("gold", "spent"), gold);
  EXPECT_TRUE(Reported("ce_resource_change('stamps', -3, 7, 'spent_buy_item')"));
}

// A record of more than one: its price is charged once and its whole quantity is added, dropped,
// counted and booked (the pack of five hints for 4 stamps).
TEST_F(ShopMainDialogTest, ARecordOfSeveralAddsItsWholeQuantity) {
  constexpr const char* kHintPack = "hint_item_hint_5";
  SetPurse(1000, 10);
  ShopMainDialog* dialog = Open("hints");
  const double held = Held(kHintPack);
  const double bought = User::GetItemsBoughtValue();
  const double purchases = User::GetPurchasesMadeValue();
  Buy(dialog, CellOf(dialog, kHintPack));
  EXPECT_EQ(User::GetPremiumValue(), 6);
  EXPECT_EQ(User::GetMoneyValue(), 1000);
  EXPECT_EQ(Held(kHintPack), held + 5);
  ASSERT_EQ(shop_screen_->drops.size(), 1u);
  const TableRef drop = shop_screen_->drops[0]->RawGet(1).AsTable();
  EXPECT_EQ(drop->RawGet("id").AsString(), kHintPack);
  EXPECT_EQ(drop->RawGet("quantity").AsNumber(), 5);
  EXPECT_EQ(User::GetItemsBoughtValue(), bought + 5);
  EXPECT_EQ(User::GetPurchasesMadeValue(), purchases + 1);
  EXPECT_TRUE(Reported("ce_get_item('hint_item_hint_5', 5, 'purchase')"));
}

TEST_F(ShopMainDialogTest, AShortfallGoesToTheScreenAndChangesNothing) {
  SetPurse(100, 1);
  ShopMainDialog* dialog = Open();
  const double match = Held(kMainShopMatch);
  const double lighter = Held(kLighter);
  Buy(dialog, CellOf(dialog, kMainShopMatch));
  Buy(dialog, CellOf(dialog, kLighter));
  EXPECT_EQ(shop_screen_->money_lacks, std::vector<double>{20});
  EXPECT_EQ(shop_screen_->stamps_lacks, std::vector<double>{2});
  EXPECT_EQ(Held(kMainShopMatch), match);
  EXPECT_EQ(Held(kLighter), lighter);
  EXPECT_TRUE(shop_screen_->drops.empty());
  EXPECT_EQ(User::GetMoneyValue(), 100);
  EXPECT_EQ(User::GetPremiumValue(), 1);
}

TEST_F(ShopMainDialogTest, ATutorialGrantChargesAndBooksNothing) {
  MakeTutorialGrant(kMainShopMatch);
  SetPurse(1000, 0);
  ShopMainDialog* dialog = Open();
  const double held = Held(kMainShopMatch);
  const double spent = Booked("gold", "spent");
  Buy(dialog, CellOf(dialog, kMainShopMatch));
  EXPECT_EQ(User::GetMoneyValue(), 1000);
  EXPECT_EQ(Held(kMainShopMatch), held + 1);
  EXPECT_EQ(shop_screen_->drops.size(), 1u);
  EXPECT_EQ(Booked("gold", "spent"), spent);
}

TEST_F(ShopMainDialogTest, TapsDuringTheBuyEffectBuyNothingMore) {
  SetPurse(1000, 0);
  ShopMainDialog* dialog = Open();
  ShopMainItemObject& cell = Cell(dialog, CellOf(dialog, kMainShopMatch));
  const double held = Held(kMainShopMatch);
  cell.onBuyItemBtnClick();
  cell.onBuyItemBtnClick();
  engine::Pump(100);
  cell.onBuyItemBtnClick();
  EXPECT_EQ(User::GetMoneyValue(), 880);
  EXPECT_EQ(Held(kMainShopMatch), held + 1);
  engine::Pump(600);
  cell.onBuyItemBtnClick();
  EXPECT_EQ(User::GetMoneyValue(), 760);
  EXPECT_EQ(Held(kMainShopMatch), held + 2);
}

TEST_F(ShopMainDialogTest, TheEffectPlaysInTheShopsOwnLayerOverTheCell) {
  SetPurse(1000, 0);
  ShopMainDialog* dialog = Open();
  ShopMainItemObject& cell = Cell(dialog, CellOf(dialog, kMainShopMatch));
  cell.onBuyItemBtnClick();
  BuyItemEffectContainer* layer = dialog->buy_item_effect_cnt();
  ASSERT_NE(layer->ItemEntity(kMainShopMatch), nullptr);
  EXPECT_EQ(layer->buy_effect()->effect(), "item_shop_buy");
  const engine::Point picture = cell.item_img()->position();
  EXPECT_EQ(layer->ItemEntity(kMainShopMatch)->pos().x, picture.x + 47);
  engine::Pump(600);
  EXPECT_EQ(layer->ItemEntity(kMainShopMatch)->parent(), nullptr);
}

}  // namespace
}  // namespace qm::testing
