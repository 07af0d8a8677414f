// The house dialog's panels and its strip of items to find, on a tablet and on a phone: the coins
// and stamps panel following the save and leading to the bank, the energy panel leading to the
// energy shop, the event item panel, the layered back, and the strip with its arrows paging the
// house's items and gaining a location's items when the location opens.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/locations.h"
#include "game/kit/base/ui_steps.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_search_items.h"
#include "game/ui/dialogs/dynamic_complex_background.h"
#include "game/ui/money/common_monetization_dialog.h"
#include "game/ui/money/money_dialog_container.h"
#include "game/ui/money/money_ui_container.h"
#include "game/ui/selectors/event_item_panel.h"
#include "game/ui/selectors/location_dialog.h"
#include "game/ui/selectors/location_locks.h"
#include "game/ui/selectors/location_object.h"
#include "game/ui/selectors/map_fixture.h"
#include "game/ui/shop/energy_ui_container.h"
#include "game/ui/shop/small_shop_dialog.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

struct DeviceLayout {
  const char* name;
  const char* device_class;
  double width;
  double height;
  engine::Rect back;         // the dialog's back
  engine::Rect money_frame;  // the coin part's frame
  engine::Rect strip;        // the strip of items to find
  int visible_items;         // its cells in view
  double cell;               // the width of one cell
  double pitch;              // the distance between two neighbouring cards
};

void PrintTo(const DeviceLayout& d, std::ostream* os) {
  *os << d.name;
}

const DeviceLayout kDevices[] = {
    {"tablet",
     "tablet",
     1024,
     768,
     {62, 80, 900, 620},
     {560, 6, 140, 40},
     {336, 622, 490, 70},
     7,
     70,
     282},
    {"phone",
     "smartphone",
     480,
     320,
     {16, 28, 448, 288},
     {262, 3, 70, 20},
     {150, 262, 270, 45},
     6,
     45,
     126},
};

class HouseDialogPanelsTest : public MapTest, public ::testing::WithParamInterface<DeviceLayout> {
 protected:
  void SetUp() override {
    const DeviceLayout& d = GetParam();
    map_ = StartOnMap(Device(d.device_class, d.width, d.height));
    ASSERT_NE(map_, nullptr) << "the game did not reach the town map";
  }
  void Close(LocationDialog* dialog) {
    dialog->onCancelBtnClick();
    Frames(800);
  }
  // The first house with an open location: its id and that location.
  static std::pair<std::string, std::string> HouseWithOpenLocation() {
    for (const std::string& house : Locations::HousesListId())
      for (const std::string& location : Locations::GetHouseLocationsList(house))
        if (User::GetLocationState(location) == LocationLockState::OPEN) return {house, location};
    return {};
  }
  // Lists catalogue items for the house until it has `count` items to find.
  static void FillHouseItems(const std::string& house, const std::string& location, int count) {
    User::InitializeHouseData(house);
    const TableRef sets = CollectionsItemsBase::CollectionsDataBase();
    for (const Value& set : sets->ListPart())
      for (const Value& item : set.AsTable()->RawGet("items").AsTable()->ListPart()) {
        if (static_cast<int>(User::GetHouseSearchItems(house)->Length()) >= count) return;
        // Quest entries: the house's refresh on opening rebuilds only the scenes' own entries.
        User::AddItemForObtainInHouseTable(house, location, item.AsTable()->RawGet("id").AsString(),
                                           "quest_type");
      }
  }
  static int Cells(LocationDialog* dialog) {
    int cells = 0;
    for (const auto& [key, widget] : dialog->scrollable_view_cnt()->found_item())
      if (key.size() > 11 && key.compare(key.size() - 11, 11, "_back_image") == 0) ++cells;
    return cells;
  }
  SelectorScreen* map_ = nullptr;
};

TEST_P(HouseDialogPanelsTest, ThePanelsShowTheSaveAndLeadToTheBankAndTheEnergyShop) {
  const DeviceLayout& d = GetParam();
  const auto [house, location] = HouseWithOpenLocation();
  ASSERT_FALSE(house.empty());
  LocationDialog* dialog = OpenHouseDialog(*map_, house);
  ASSERT_TRUE(dialog && dialog->IsOpen());
  MoneyUIContainer* money = dialog->money_cnt();
  ASSERT_NE(money, nullptr);
  EXPECT_EQ(money->money_value_lbl()->value(), std::floor(User::GetMoneyValue()));
  EXPECT_EQ(money->premium_money_value_lbl()->value(), std::floor(User::GetPremiumValue()));
  const engine::Rect frame = money->money_part()->GetField("money_frame_img")->rect();
  EXPECT_EQ(frame.x, d.money_frame.x);
  EXPECT_EQ(frame.y, d.money_frame.y);
  EXPECT_EQ(frame.w, d.money_frame.w);
  // The layered back of the house's dialog in the device's place.
  const engine::Rect back = dialog->background()->GetPartRect("house_dlg_back");
  EXPECT_EQ(back.x, d.back.x);
  EXPECT_EQ(back.w, d.back.w);
  EXPECT_EQ(back.h, d.back.h);
  // No event runs: its panel hides.
  EXPECT_FALSE(dialog->event_item_panel()->IsVisible());

  // Coins earned while the dialog shows roll the counter to the new amount.
  const double coins = std::floor(User::GetMoneyValue());
  User::addMoney(250);
  Frames(1200);
  EXPECT_EQ(money->money_value_lbl()->shown(), coins + 250);

  engine::ClearAudioRecord();
  // Either buy button opens the map's bank over the house dialog.
  CommonMonetizationDialog* bank = nullptr;
  for (engine::Button* buy : {money->buy_money_btn(), money->buy_premium_money_btn()}) {
    Tap(buy);
    bank = MoneyDialogContainer::Of(map_)->monetization_dlg();
    ASSERT_NE(bank, nullptr);
    EXPECT_FALSE(bank->IsClosed());
    bank->onCancelBtnClick();
    Frames(800);
    EXPECT_TRUE(bank->IsClosed());
  }
  Tap(dialog->energy_cnt()->buy_btn());
  EXPECT_TRUE(SmallShopDialog::IsInstanceOpened(map_));
  EXPECT_GE(Sounds("all_button_click_snd"), 3);
  EXPECT_TRUE(dialog->IsOpen()) << "buying leaves the house dialog open";
}

// The strip holds one cell per item to find; its arrows page while more items wait than show.
TEST_P(HouseDialogPanelsTest, TheStripArrowsPageTheHouseItems) {
  const DeviceLayout& d = GetParam();
  const auto [house, location] = HouseWithOpenLocation();
  ASSERT_FALSE(house.empty());
  struct Case {
    const char* name;
    int count;
  };
  const Case cases[] = {
      {"as many as show", d.visible_items},
      {"two more than show", d.visible_items + 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FillHouseItems(house, location, c.count);
    LocationDialog* dialog = OpenHouseDialog(*map_, house);
    ASSERT_TRUE(dialog && dialog->IsOpen());
    ASSERT_NE(dialog->scrollable_view_cnt(), nullptr);
    engine::ScrollView* view = dialog->scrollable_view_cnt()->scrollable_cnt();
    EXPECT_EQ(view->rect().x, d.strip.x);
    EXPECT_EQ(view->rect().y, d.strip.y);
    EXPECT_EQ(view->rect().w, d.strip.w);
    EXPECT_EQ(dialog->house_item_count(), c.count);
    EXPECT_EQ(Cells(dialog), c.count);
    EXPECT_EQ(view->ContentSize().x, c.count * d.cell);
    EXPECT_FALSE(dialog->left_btn()->IsEnabled());
    const bool more = c.count > d.visible_items;
    EXPECT_EQ(dialog->right_btn()->IsEnabled(), more);
    Tap(dialog->right_btn());
    Frames(800);
    EXPECT_EQ(view->PageX(), more ? 1 : 0);
    EXPECT_EQ(dialog->left_btn()->IsEnabled(), more);
    Tap(dialog->left_btn());
    Frames(800);
    EXPECT_EQ(view->PageX(), 0);
    EXPECT_FALSE(dialog->left_btn()->IsEnabled());
    Close(dialog);
  }
}

// A location that opens gives its house its items to find: at the next opening the strip gains a
// cell for every item new to the house.
TEST_P(HouseDialogPanelsTest, ALocationThatOpensAddsItsItemsToTheStrip) {
  // A house whose location waits for a higher level and brings items of its own once open.
  const int64_t start_level = User::GetUserLevel().value_or(1);
  const int64_t cap = static_cast<int64_t>(Balance::getLevelCap());
  std::string house;
  for (const std::string& h : Locations::HousesListId())
    for (const std::string& l : Locations::GetHouseLocationsList(h)) {
      if (!house.empty() || User::GetLocationState(l) != LocationLockState::LEVEL) continue;
      const TableRef listed = User::GetHouseSearchItems(h);
      bool brings_new = false;
      for (const Balance::Ref& item : Balance::GetItemsTableForLocation(l).Get(Value(1)).List()) {
        bool known = false;
        for (const Value& entry : listed->ListPart())
          known = known || entry.AsTable()->RawGet("id").String() == item.String();
        brings_new = brings_new || !known;
      }
      if (!brings_new) continue;
      User::SetUserLevel(cap);
      if (User::GetLocationState(l) == LocationLockState::OPEN) house = h;
      User::SetUserLevel(start_level);
    }
  ASSERT_FALSE(house.empty()) << "no location that opens by level and brings items";
  LocationDialog* dialog = OpenHouseDialog(*map_, house);
  ASSERT_TRUE(dialog && dialog->IsOpen());
  const int before = Cells(dialog);
  Close(dialog);
  User::SetUserLevel(cap);
  dialog = OpenHouseDialog(*map_, house);
  ASSERT_TRUE(dialog && dialog->IsOpen());
  EXPECT_GT(Cells(dialog), before);
  EXPECT_EQ(Cells(dialog), dialog->house_item_count());
  EXPECT_EQ(dialog->scrollable_view_cnt()->scrollable_cnt()->ContentSize().x,
            dialog->house_item_count() * GetParam().cell);
}

// A house of more locations than show: page 0 shows only the next arrow, a later page the
// previous one, and a reopening starts again at page 0.
TEST_P(HouseDialogPanelsTest, TheCardArrowsFollowThePage) {
  std::string house;
  for (const std::string& h : Locations::HousesListId())
    if (house.empty() && Locations::GetHouseLocationsList(h).size() > 3) house = h;
  ASSERT_FALSE(house.empty());
  LocationDialog* dialog = OpenHouseDialog(*map_, house);
  ASSERT_TRUE(dialog && dialog->IsOpen());
  EXPECT_FALSE(dialog->location_left_btn()->IsVisible());
  EXPECT_TRUE(dialog->location_right_btn()->IsVisible());
  Tap(dialog->location_right_btn());
  Frames(1000);
  EXPECT_EQ(dialog->card_view()->PageX(), 1);
  EXPECT_TRUE(dialog->location_left_btn()->IsVisible());
  Close(dialog);
  dialog = OpenHouseDialog(*map_, house);
  EXPECT_EQ(dialog->card_view()->PageX(), 0);
  EXPECT_FALSE(dialog->location_left_btn()->IsVisible());
  EXPECT_TRUE(dialog->location_right_btn()->IsVisible());
}

// Every card's widgets stand one pitch to the right of the previous card's: card 3's name plate,
// locks and frame lie two pitches right of card 1's. (An items lock is built only for a location
// that has a lock item.)
TEST_P(HouseDialogPanelsTest, TheCardsStandAtTheDevicePitch) {
  const DeviceLayout& d = GetParam();
  std::string house;
  for (const std::string& h : Locations::HousesListId())
    if (house.empty() && Locations::GetHouseLocationsList(h).size() >= 3) house = h;
  LocationDialog* dialog = OpenHouseDialog(*map_, house);
  ASSERT_TRUE(dialog && dialog->IsOpen());
  const std::vector<std::string> locations = Locations::GetHouseLocationsList(house);
  for (const char* postfix :
       {LocationDialog::kCardPostfix, LocationDialog::kNamePostfix,
        LocationDialog::kMoneyLockPostfix, LocationDialog::kDownloadLockPostfix}) {
    SCOPED_TRACE(postfix);
    const engine::Widget* first = dialog->GetField(locations[0] + postfix);
    const engine::Widget* third = dialog->GetField(locations[2] + postfix);
    ASSERT_TRUE(first && third);
    EXPECT_EQ(third->rect().x - first->rect().x, 2 * d.pitch);
    EXPECT_EQ(third->rect().y, first->rect().y);
  }
  // The frame's pieces follow their card.
  auto* card1 = dialog->GetField<LocationObject>(locations[0] + LocationDialog::kCardPostfix);
  auto* card3 = dialog->GetField<LocationObject>(locations[2] + LocationDialog::kCardPostfix);
  const engine::Widget* up1 = card1->GetField("location_back")->GetField("location_up");
  const engine::Widget* up3 = card3->GetField("location_back")->GetField("location_up");
  ASSERT_TRUE(up1 && up3);
  EXPECT_EQ(up3->rect().x - up1->rect().x, 2 * d.pitch);
}

INSTANTIATE_TEST_SUITE_P(Devices, HouseDialogPanelsTest, ::testing::ValuesIn(kDevices),
                         [](const ::testing::TestParamInfo<DeviceLayout>& info) {
                           return NameOf(info.param.name);
                         });

}  // namespace
}  // namespace qm::testing
