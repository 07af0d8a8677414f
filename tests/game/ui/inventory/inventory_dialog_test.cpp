// The inventory: its sections, the card pool and the cards it binds to the held items as the list
// scrolls, the note of an empty section, the Use flows of energy items and amulets, the item
// positions the adviser asks for, and the way to the shop.
#include "game/ui/inventory/inventory_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/field_path.h"
#include "game/data/items_data/common_items_data.h"
#include "game/data/items_data/common_shop_data.h"
#include "game/profile/user/user_amulets.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_small_records.h"
#include "game/rules/items_data/catalogue_screen_fixture.h"
#include "game/rules/shop/item_places.h"
#include "game/ui/dialogs/message_dialog.h"
#include "game/ui/inventory/inventory_item_object.h"
#include "game/ui/shop/cell_layout.h"
#include "game/ui/shop/item_price_object.h"
#include "game/ui/shop/shop_container.h"
#include "game/ui/shop/shop_main_dialog.h"
#include "game/ui/tutorial/adviser.h"

namespace qm::testing {
namespace {

using Strings = std::vector<std::string>;

// Gives the player a small known stock and helpers that speak of places, counted from 1 in the
// order of the section's list. Cards are pooled and change their item as the list scrolls, so a
// test finds a card by its place with CardAt; an index into cards() is used only while the list
// has not been scrolled.
class InventoryDialogTest : public CatalogueScreenTest {
 protected:
  void SetUp() override {
    CatalogueScreenTest::SetUp();
    // A waiting advice hears what the inventory tells the adviser (and ends on it).
    Adviser::Advice listener;
    // The hint lives inside the listener, so it must be filled in before the listener is moved to
    // the adviser.
    Adviser::Hint& hint = listener.hints.emplace_back();
    // The start condition serves as a probe: it notes the action and the active dialog, then
    // answers false so that the hint itself never starts.
    hint.start_condition = [this](const Adviser::ActionContext& context, const Adviser::Hint&) {
      actions_.emplace_back(context.action);
      advised_dialog_ = context.active_dialog;
      return false;
    };
    Adviser::activateAdvice(std::move(listener));
    // Answers yes to every request, whatever the string.
    screen_->assign = [](const std::string&) { return true; };
    // The player holds two energy items and a hint pack.
    Give("energy_item_match", 2);
    Give("energy_item_box_of_matches", 1);
    // Taken by its place in the list, so the test does not depend on the pack's id.
    Give(IdAt("hints", 1), 1);
  }

  // Returns the inventory after the opening has run its course, ready for taps and for IsOpened().
  InventoryDialog* Open() {
    InventoryDialog* inventory = InventoryDialog::OpenInstance(screen_);
    Settle();
    return inventory;
  }
  // The items the cards show, place by place from 1 (every place held is in view).
  static Strings Shown(const InventoryDialog& inventory) {
    Strings ids;
    // shown_count() counts the held items of the section and not the cards: it can be 20 while the
    // pool has 6. This helper therefore suits only sections short enough to be in view.
    for (int place = 1; place <= inventory.shown_count(); ++place) {
      const InventoryItemObject* card = CardAt(inventory, place);
      if (!card) {
        // A fatal assertion needs a function that returns void, so the failure is recorded and the
        // loop goes on; the returned list is then one item short.
        ADD_FAILURE() << "no card shows place " << place;
        continue;
      }
      EXPECT_TRUE(card->holder()->IsVisible());
      ids.push_back(card->item_id());
    }
    return ids;
  }
  // Null when no card is bound to the place. A card found before a scroll may show another place
  // after it, so look it up again instead of keeping the pointer.
  static const InventoryItemObject* CardAt(const InventoryDialog& inventory, int place) {
    for (const auto& card : inventory.cards())
      if (card->index() == place) return card.get();
    return nullptr;
  }
  // Holds none of the kind's items but the given places of its list (from 1), one each.
  static void HoldOnlyPlaces(const char* kind, const std::vector<std::size_t>& places) {
    const CommonItemsData::RecordList& list = CommonItemsData::Get(kind);
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string id = list[i].data->RawGet("id").AsString();
      // All units go first and one is given back to the wanted places, so those end with exactly
      // one whatever was held before. For {2, 5, 9} these are the indexes 1, 4 and 8.
      User::RemoveItem(id, Held(id));
      if (std::find(places.begin(), places.end(), i + 1) != places.end()) Give(id, 1);
    }
  }
  static std::string IdAt(const char* kind, std::size_t place) {
    // Places start at 1 and indexes at 0. The place is unsigned, so 0 would wrap round to a huge
    // index: callers must pass a place that exists.
    return CommonItemsData::Get(kind)[place - 1].data->RawGet("id").AsString();
  }

  Strings actions_;
  engine::Widget* advised_dialog_ = nullptr;
};

TEST_F(InventoryDialogTest, ANewInventoryOpensOnEnergyWithACardPerHeldItem) {
  // Another section is stored first, to show that a new inventory overwrites it with "energy".
  User::SetInventoryContainer("hints");
  InventoryDialog* inventory = Open();
  EXPECT_TRUE(inventory->IsOpened());
  EXPECT_EQ(User::GetInventoryContainer(), "energy");
  EXPECT_EQ(Shown(*inventory), (Strings{"energy_item_match", "energy_item_box_of_matches"}));
  const InventoryItemObject& match = *inventory->cards()[0];
  EXPECT_EQ(match.item_quantity_lbl()->text(), "x2");
  EXPECT_EQ(match.item_info_lbl()->text(), "Restores 5 energy.");
  // The card's buy button serves as the Use button here, and its price and ask parts stay hidden.
  EXPECT_EQ(match.item_buy_btn()->text(), "Use");
  EXPECT_TRUE(match.item_buy_btn()->IsVisible());
  EXPECT_FALSE(match.item_price_obj()->IsVisible());
  EXPECT_FALSE(match.item_ask_btn()->IsVisible());
  // The button of the section being shown is disabled; the buttons of other sections stay enabled.
  EXPECT_FALSE(inventory->section_button("energy")->IsEnabled());
  // The whole list is compared, so opening tells the adviser this one action and nothing else.
  EXPECT_EQ(actions_, Strings{"Action_InventoryDialogOpened"});
  EXPECT_EQ(advised_dialog_, inventory);
}

// The pool holds the rows the list shows at once and one more, however long the section; as the
// list scrolls, the cards of the rows that left show the rows that came, under their places' names.
TEST_F(InventoryDialogTest, ThePoolHoldsTheRowsInViewAndItsCardsTakeThePlacesTheListScrollsTo) {
  std::vector<std::size_t> places;
  for (std::size_t p = 1; p <= 20; ++p) places.push_back(p);
  HoldOnlyPlaces("hints", places);
  InventoryDialog* inventory = Open();
  inventory->openSection("hints");
  ASSERT_EQ(inventory->shown_count(), 20);
  EXPECT_EQ(inventory->cards().size(), 6u);  // two rows in view and one more, of two cards
  // Cards are published as fields named after their places, so a path like this reaches a part of
  // whichever card shows place 2.
  engine::Widget* use = engine::ResolveFieldPath(inventory, "inventory_item_object_2.item_buy_btn");
  ASSERT_NE(CardAt(*inventory, 2), nullptr);
  EXPECT_EQ(use, CardAt(*inventory, 2)->item_buy_btn());

  // The layout of a card's parts is noted before the scroll, once for each of the two columns: odd
  // places share one, even places the other.
  const std::vector<engine::Point> odd = CellPartOffsets(*CardAt(*inventory, 1));
  const std::vector<engine::Point> even = CellPartOffsets(*CardAt(*inventory, 2));
  // A copy, taken while the list stands at its first row; the positions after the scroll are
  // measured against it.
  const engine::Point first = CardAt(*inventory, 1)->holder()->position();
  inventory->setPageForItem(IdAt("hints", 13));  // row 6: places 13 to 18 in view
  EXPECT_EQ(inventory->cards().size(), 6u);
  for (int place = 13; place <= 18; ++place) {
    SCOPED_TRACE(place);
    const InventoryItemObject* card = CardAt(*inventory, place);
    ASSERT_NE(card, nullptr);
    // The card and all its parts stand in its row, which the list shows from its top.
    EXPECT_EQ(CellPartOffsets(*card), place % 2 == 1 ? odd : even);
    // Integer division turns a place into a row counted from 0: 13 and 14 give 6, 15 and 16 give
    // 7. With the list scrolled down six rows, place 13 must stand exactly where place 1 stood.
    EXPECT_DOUBLE_EQ(card->holder()->position().y - first.y,
                     (place - 1) / 2 * inventory->row_height() - inventory->list()->Offset().y);
    EXPECT_EQ(card->item_id(), IdAt("hints", static_cast<std::size_t>(place)));
    EXPECT_TRUE(card->holder()->IsVisible());
    EXPECT_EQ(engine::ResolveFieldPath(inventory, "inventory_item_object_" + std::to_string(place)),
              card->holder());
  }
  // A card bound to a new place gives up its old name, so a place out of the pool's reach has no
  // field.
  EXPECT_EQ(engine::ResolveFieldPath(inventory, "inventory_item_object_1"), nullptr);
  inventory->list()->ScrollToPage(0, 9);  // the last row: places 19 and 20, and none after
  EXPECT_EQ(CardAt(*inventory, 20)->item_id(), IdAt("hints", 20));
  // The pool keeps its size at the end of the list: a card is still bound to place 21, past the 20
  // held items, but it is hidden.
  EXPECT_FALSE(CardAt(*inventory, 21)->holder()->IsVisible());
}

TEST_F(InventoryDialogTest, HeldItemsOfASectionTakeTheCardsInListOrder) {
  HoldOnlyPlaces("hints", {2, 5, 9});
  InventoryDialog* inventory = Open();
  // Goes through the section's button, where other tests call openSection directly.
  Tap(inventory->section_button("hints"));
  EXPECT_EQ(User::GetInventoryContainer(), "hints");
  // Items not held leave no gaps: the list places 2, 5 and 9 become the inventory places 1, 2 and
  // 3.
  EXPECT_EQ(Shown(*inventory), (Strings{IdAt("hints", 2), IdAt("hints", 5), IdAt("hints", 9)}));
  EXPECT_EQ(ItemPlaces::InventoryPlace(IdAt("hints", 9)), 3);
  inventory->setPageForItem(IdAt("hints", 9));
  // Place 3 is in row (3 - 1) / 2 = 1, the second one.
  EXPECT_EQ(inventory->list()->PageY(), 1);
  EXPECT_FALSE(inventory->section_button("hints")->IsEnabled());
  EXPECT_TRUE(inventory->section_button("energy")->IsEnabled());
  // Hint packs cannot be used from here.
  EXPECT_FALSE(inventory->cards()[0]->item_buy_btn()->IsVisible());
}

// Every package the player can hold tells its content in its card (a chest's content is its
// offer's, which no chest offer names here).
TEST_F(InventoryDialogTest, EveryPackageCardTellsItsContent) {
  const std::map<std::string, std::string> told = {
      {"complect_item_paper_package", "Contains 3 energy items and 1 hint."},
      {"complect_item_wooden_package", "Contains 2 energy items and 2 hints."},
      {"complect_item_bronze_package", "Contains 2 hints and 2 energy items."},
      {"complect_item_silver_package", "Contains 3 hints and 1 amulet."},
      {"complect_item_golden_package", "Contains 4 hints and 1 amulet."},
      {"complect_item_christmas_package", "Contains 3 hints and 1 amulet."},
      {"complect_item_spring_package", "Contains 3 hints and 1 amulet."},
      {"complect_item_harvest_package", "Contains 3 hints and 1 amulet."},
      {"complect_item_halloween_package", "Contains 3 hints and 1 amulet."},
      {"complect_item_winter_package", "Contains 1 hint and 1 amulet."},
      {"complect_item_festival_package", "Contains 1 hint and 1 amulet."},
  };
  for (const auto& [package, text] : told) Give(package, 1);
  InventoryDialog* inventory = Open();
  Tap(inventory->section_button("complect"));
  std::size_t seen = 0;
  for (int place = 1; place <= inventory->shown_count(); ++place) {
    inventory->list()->ScrollToPage(0, (place - 1) / 2);  // the pool shows the rows in view
    const InventoryItemObject* card = CardAt(*inventory, place);
    ASSERT_NE(card, nullptr) << "no card shows place " << place;
    SCOPED_TRACE(card->item_id());
    // The cards come in the order of the section's list and not in that of this map, so the
    // expected text is found by the item's id.
    auto it = told.find(card->item_id());
    ASSERT_NE(it, told.end());
    EXPECT_EQ(card->item_info_lbl()->text(), it->second);
    ++seen;
  }
  // Each card seen was found in the map; the equal count shows that no package was left without a
  // card.
  EXPECT_EQ(seen, told.size());
}

TEST_F(InventoryDialogTest, AnEmptySectionShowsTheNoteAndTheWayToTheShop) {
  InventoryDialog* inventory = Open();
  EXPECT_FALSE(inventory->visit_shop_btn()->IsVisible());
  inventory->openSection("complect");
  EXPECT_EQ(inventory->shown_count(), 0);
  EXPECT_TRUE(inventory->visit_shop_info_lbl()->IsVisible());
  EXPECT_TRUE(inventory->visit_shop_btn()->IsVisible());
  // With no rows left, the list still keeps a content height of 10 and not 0.
  EXPECT_EQ(inventory->list()->ContentSize().y, 10);
  // The pool is not emptied for an empty section, its cards are only hidden.
  for (const auto& card : inventory->cards()) EXPECT_FALSE(card->holder()->IsVisible());
}

TEST_F(InventoryDialogTest, TheShopButtonClosesTheInventoryAndOpensTheShopOnItsSection) {
  CommonShopData::Initialize();
  std::shared_ptr<ShopContainer> shop = ShopContainer::Make();
  // The container is attached to the screen and also registered under its id. Both are done before
  // the tap, since the shop must open inside this container.
  screen_->Attach(shop);
  screen_->SetField(ShopContainer::kId, shop);
  InventoryDialog* inventory = Open();
  // The player holds no amulets here, so the section is empty and shows the button to the shop.
  inventory->openSection("amulets");
  Tap(inventory->visit_shop_btn());
  Settle();
  EXPECT_FALSE(inventory->IsOpen());
  ASSERT_NE(shop->shop_main_dlg(), nullptr);
  EXPECT_TRUE(shop->shop_main_dlg()->IsOpened());
  EXPECT_EQ(User::GetShopContainer(), "amulets");
}

TEST_F(InventoryDialogTest, UsingAnEnergyItemRefillsAndBooksItsEnergy) {
  InventoryDialog* inventory = Open();
  // The values before the use are noted and only the differences are checked, so the test does not
  // depend on the energy a run starts with.
  const double energy = User::GetValueEnergy();
  const double purchased = User::GetCommonResourceInfo("energy")->Get("purchased").AsNumber();
  Tap(inventory->cards()[0]->item_buy_btn());
  EXPECT_EQ(User::GetValueEnergy(), energy + 5);
  EXPECT_EQ(Held("energy_item_match"), 1);
  EXPECT_EQ(inventory->cards()[0]->item_quantity_lbl()->text(), "x1");
  // Energy from an item is booked in the "purchased" count of the resource.
  EXPECT_EQ(User::GetCommonResourceInfo("energy")->Get("purchased").AsNumber(), purchased + 5);
  const Strings events = analytics_->EventTexts();
  // The event carries the amount and then the new total: from 20 energy it would read 5 and 25.
  // The cast writes the total without decimals. Other events may stand around it, so it is
  // searched for.
  EXPECT_NE(std::find(events.begin(), events.end(),
                      "ce_resource_change('energy', 5, " + std::to_string(int(energy + 5)) +
                          ", 'earned_energy_item_match')"),
            events.end());
}

TEST_F(InventoryDialogTest, UsingTheLastUnitMovesTheFollowingCardsUpAndKeepsTheRow) {
  for (const char* id : {"energy_item_lighter", "energy_item_piezo_lighter", "energy_item_torch"})
    Give(id, 1);
  InventoryDialog* inventory = Open();
  // Three items given here and the two energy items from the fixture.
  ASSERT_EQ(inventory->shown_count(), 5);
  inventory->setPageForItem("energy_item_lighter");  // place 3: the second row
  ASSERT_EQ(inventory->list()->PageY(), 1);
  Tap(CardAt(*inventory, 3)->item_buy_btn());
  EXPECT_EQ(Held("energy_item_lighter"), 0);
  // The item behind the used one moves from place 4 to 3 and the last from 5 to 4. Places 3 and 4
  // still fill the second row, so the list can stay on it.
  EXPECT_EQ(Shown(*inventory), (Strings{"energy_item_match", "energy_item_box_of_matches",
                                        "energy_item_piezo_lighter", "energy_item_torch"}));
  EXPECT_EQ(inventory->list()->PageY(), 1);
  // Opening again starts from the first row.
  inventory->Close();
  Settle();
  // Opens the same object again: the pointer from before the closing is read below.
  InventoryDialog::OpenInstance(screen_);
  Settle();
  EXPECT_EQ(inventory->list()->PageY(), 0);
}

TEST_F(InventoryDialogTest, APlacedAmuletClosesTheInventory) {
  Give("amulet_item_eye_wisdom_small", 1);
  InventoryDialog* inventory = Open();
  inventory->openSection("amulets");
  ASSERT_EQ(inventory->shown_count(), 1);
  Tap(inventory->cards()[0]->item_buy_btn());
  Settle();
  EXPECT_FALSE(inventory->IsOpen());
  // The amulet was taken from the stock, so the inventory closed on a real use.
  EXPECT_EQ(Held("amulet_item_eye_wisdom_small"), 0);
}

TEST_F(InventoryDialogTest, AnAmuletOfAKindAtWorkKeepsTheInventoryAsItWas) {
  // The big amulet is at work before the small one of its kind is tried.
  User::AmuletInitialize("amulet_item_eye_wisdom_big");
  Give("amulet_item_eye_wisdom_small", 1);
  Give("amulet_item_oil_lamp_small", 1);
  InventoryDialog* inventory = Open();
  inventory->openSection("amulets");
  const Strings before = Shown(*inventory);
  Tap(inventory->cards()[0]->item_buy_btn());
  Settle();
  EXPECT_TRUE(inventory->IsOpened());
  EXPECT_EQ(Shown(*inventory), before);
  // The refused use costs nothing, and a message dialog appears over the inventory, which stays
  // open.
  EXPECT_EQ(Held("amulet_item_eye_wisdom_small"), 1);
  EXPECT_NE(MessageDialog::GetInstance(screen_), nullptr);
}

TEST_F(InventoryDialogTest, AnItemThePlayerDoesNotHoldHasTheFirstPlaceAndRow) {
  InventoryDialog* inventory = Open();
  EXPECT_EQ(ItemPlaces::InventoryPlace("energy_item_gas_torch"), 1);
  // The fall-back to place 1 makes this a scroll to the first row and not an error.
  inventory->setPageForItem("energy_item_gas_torch");
  EXPECT_EQ(inventory->list()->PageY(), 0);
  // The fall-back does not cover every id: this one raises an assertion.
  EXPECT_THROW(ItemPlaces::InventoryPlace("energy_item_candle"), GameAssertion);
}

TEST_F(InventoryDialogTest, ASectionCanBeChosenBeforeTheInventoryOpens) {
  // Creates the inventory without opening it, so openSection works on a dialog that is not yet on
  // view.
  InventoryDialog* inventory = InventoryDialog::CreateInstance(screen_);
  inventory->openSection("hints");
  EXPECT_FALSE(inventory->IsOpen());
  EXPECT_EQ(User::GetInventoryContainer(), "hints");
  // Opening keeps the section chosen beforehand and does not go back to "energy", as a new
  // inventory opened directly does.
  inventory->Open();
  Settle();
  EXPECT_EQ(User::GetInventoryContainer(), "hints");
  // The hint pack from the fixture fills the section.
  EXPECT_GT(inventory->shown_count(), 0);
}

TEST_F(InventoryDialogTest, ATapBesideTheDialogClosesIt) {
  InventoryDialog* inventory = Open();
  // The point lies outside the dialog, near the left edge of the screen.
  Tap(10, 740);
  Settle();
  EXPECT_FALSE(inventory->IsOpen());
}

}  // namespace
}  // namespace qm::testing
