// Where the town map's parts say their controls are, for the tutorial's hints and the adviser's
// pointers: each part answers with the place of its own control (the houses' buttons, the house
// dialog's cards and locks, the buttons in them and its page buttons, the bottom bar's buttons,
// the event item panel's picture, the quest column's cells); a part that lacks the control is an
// error that names it; a control that is not there yet is no place.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/error.h"
#include "engine/field_path.h"
#include "game/data/items_data/locations.h"
#include "game/ui/quest/quest_container.h"
#include "game/ui/quest/quest_item.h"
#include "game/ui/quest/quests_panel.h"
#include "game/ui/selectors/event_item_panel.h"
#include "game/ui/selectors/location_dialog.h"
#include "game/ui/selectors/map_fixture.h"
#include "game/ui/selectors/selector_bottom_panel.h"
#include "game/ui/selectors/selector_house.h"
#include "game/ui/selectors/selector_screen.h"

namespace qm::testing {
namespace {

constexpr const char* kHouse = "bakerson_str_18";
constexpr const char* kLocation = "PorchLocation";

// A control of a part: where the part says it is, the widget that holds it and its path there;
// the name an error must carry when the part lacks it (none: a part that always builds it).
struct PlaceCase {
  const char* name;
  std::function<ControlPlace(SelectorScreen&)> place;
  std::function<engine::Widget*(SelectorScreen&)> owner;
  const char* field;
  const char* named;
};

engine::Widget* HouseDialog(SelectorScreen& map) {
  return map.town_houses().GetHouseDialog(kHouse);
}

engine::Widget* Card(SelectorScreen& map) {
  return HouseDialog(map)->GetField(std::string(kLocation) + LocationDialog::kCardPostfix);
}

engine::Widget* MoneyLock(SelectorScreen& map) {
  return HouseDialog(map)->GetField(std::string(kLocation) + LocationDialog::kMoneyLockPostfix);
}

// The location's lock of the postfix in the house dialog.
engine::Widget* Lock(SelectorScreen& map, const char* postfix) {
  return HouseDialog(map)->GetField(std::string(kLocation) + postfix);
}

using Pages = MapHouses::PageButtons;

// One of the house dialog's page buttons, left (0) or right (1).
ControlPlace PageButton(SelectorScreen& map, Pages pages, std::size_t side) {
  const std::vector<ControlPlace> places = map.town_houses().PageButtonPlaces(kLocation, pages);
  return side < places.size() ? places[side] : ControlPlace();
}

// The first quest the column shows.
std::string FirstQuest(SelectorScreen& map) {
  engine::Widget* list = map.quests_cnt()->quest_pnl()->GetField("quests");
  return list && !list->children().empty() ? list->children().front()->id() : std::string();
}

const PlaceCase kCases[] = {
    {"HousePlate",
     [](SelectorScreen& map) {
       return map.town_houses().HouseButtonPlace(kHouse, MapHouses::HouseButton::Plate);
     },
     [](SelectorScreen& map) { return map.town_houses().GetHouse(kHouse)->GetContainer(); },
     "house_btn", "house_btn"},
    {"HousePlateTap",
     [](SelectorScreen& map) {
       return map.town_houses().HouseButtonPlace(kHouse, MapHouses::HouseButton::PlateTap);
     },
     [](SelectorScreen& map) { return map.town_houses().GetHouse(kHouse)->GetContainer(); },
     "house_touch_btn", "house_touch_btn"},
    {"HouseBuildingTap",
     [](SelectorScreen& map) {
       return map.town_houses().HouseButtonPlace(kHouse, MapHouses::HouseButton::Building);
     },
     [](SelectorScreen& map) -> engine::Widget* { return map.town_houses().GetHouse(kHouse); },
     "house_big_btn", "house_big_btn"},
    {"CardButton",
     [](SelectorScreen& map) {
       return map.town_houses().LocationPartPlace(kLocation, MapHouses::LocationPart::Card,
                                                  "location_btn");
     },
     Card, "location_btn", "PorchLocation_object.location_btn"},
    {"Card",
     [](SelectorScreen& map) {
       return map.town_houses().LocationPartPlace(kLocation, MapHouses::LocationPart::Card, "");
     },
     HouseDialog, "PorchLocation_object", "PorchLocation_object"},
    {"MoneyLockButton",
     [](SelectorScreen& map) {
       return map.town_houses().LocationPartPlace(kLocation, MapHouses::LocationPart::MoneyLock,
                                                  "lock_money_buy_btn");
     },
     MoneyLock, "lock_money_buy_btn", "PorchLocation_money_lock_object.lock_money_buy_btn"},
    {"MoneyLock",
     [](SelectorScreen& map) {
       return map.town_houses().LocationPartPlace(kLocation, MapHouses::LocationPart::MoneyLock,
                                                  "");
     },
     HouseDialog, "PorchLocation_money_lock_object", "PorchLocation_money_lock_object"},
    {"ItemsLock",
     [](SelectorScreen& map) {
       return map.town_houses().LocationPartPlace(kLocation, MapHouses::LocationPart::ItemsLock,
                                                  "");
     },
     HouseDialog, "PorchLocation_items_lock_object", "PorchLocation_items_lock_object"},
    {"PremiumLockButton",
     [](SelectorScreen& map) {
       return map.town_houses().LocationPartPlace(kLocation, MapHouses::LocationPart::PremiumLock,
                                                  "lock_premium_buy_btn");
     },
     [](SelectorScreen& map) { return Lock(map, LocationDialog::kPremiumLockPostfix); },
     "lock_premium_buy_btn", "PorchLocation_premium_lock_object.lock_premium_buy_btn"},
    {"DownloadLockImage",
     [](SelectorScreen& map) {
       return map.town_houses().LocationPartPlace(kLocation, MapHouses::LocationPart::DownloadLock,
                                                  "loading_img");
     },
     [](SelectorScreen& map) { return Lock(map, LocationDialog::kDownloadLockPostfix); },
     "loading_img", "PorchLocation_download_lock_object.loading_img"},
    // The page buttons, the right before the left: the left's case reads the right too.
    {"CardsPageRight", [](SelectorScreen& map) { return PageButton(map, Pages::Cards, 1); },
     HouseDialog, "location_right_btn", "location_right_btn"},
    {"CardsPageLeft", [](SelectorScreen& map) { return PageButton(map, Pages::Cards, 0); },
     HouseDialog, "location_left_btn", "location_left_btn"},
    {"ItemsPageRight", [](SelectorScreen& map) { return PageButton(map, Pages::Items, 1); },
     HouseDialog, "right_btn", "right_btn"},
    {"ItemsPageLeft", [](SelectorScreen& map) { return PageButton(map, Pages::Items, 0); },
     HouseDialog, "left_btn", "left_btn"},
    {"BottomBarButton",
     [](SelectorScreen& map) { return map.sel_bottom_pnl()->PlaceOf("friends_btn"); },
     [](SelectorScreen& map) -> engine::Widget* { return map.sel_bottom_pnl(); }, "friends_btn",
     "friends_btn"},
    {"EventPanelPicture",
     [](SelectorScreen& map) {
       return map.town_hud().EventPanelPlace("event_item_panel.item_img");
     },
     [](SelectorScreen& map) -> engine::Widget* { return map.event_item_panel(); }, "item_img",
     "item_img"},
    {"QuestButton",
     [](SelectorScreen& map) { return map.quests_cnt()->QuestButtonPlace(FirstQuest(map)); },
     [](SelectorScreen& map) -> engine::Widget* {
       return map.quests_cnt()->quest_pnl()->GetCell(FirstQuest(map));
     },
     "quest_btn", nullptr},
};

class MapControlPlacesTest : public MapTest {};

TEST_F(MapControlPlacesTest, EachPartAnswersWhereItsControlIsAndNamesTheOneItLacks) {
  SelectorScreen* map = StartOnMap();
  ASSERT_NE(map, nullptr);
  map->town_houses().MakeHouseDialog(kHouse);
  map->quests_cnt()->AssignQuest("StoryLineQuest_StationMaster");
  Frames(500);
  ASSERT_FALSE(FirstQuest(*map).empty());
  // Found: the place stands where the control is.
  for (const PlaceCase& c : kCases) {
    SCOPED_TRACE(c.name);
    engine::Widget* owner = c.owner(*map);
    ASSERT_NE(owner, nullptr);
    engine::Widget* control = engine::ResolveFieldPath(owner, c.field);
    ASSERT_NE(control, nullptr);
    const ControlPlace place = c.place(*map);
    ASSERT_TRUE(place);
    EXPECT_EQ(place.rect(), std::optional<engine::Rect>(control->rect()));
  }
  // Lacking: an error that names the control. The controls go in the table's order, each from
  // a part that the cases after it do not read through.
  for (const PlaceCase& c : kCases) {
    if (!c.named) continue;
    SCOPED_TRACE(c.name);
    engine::Widget* owner = c.owner(*map);
    engine::Widget* control = engine::ResolveFieldPath(owner, c.field);
    ASSERT_NE(control, nullptr);
    owner->RemoveField(c.field);
    control->Delete();
    try {
      c.place(*map);
      ADD_FAILURE() << "no error for a part without " << c.named;
    } catch (const GameError& error) {
      EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
    }
  }
}

TEST_F(MapControlPlacesTest, AControlThatIsNotThereYetIsNoPlace) {
  SelectorScreen* map = StartOnMap();
  ASSERT_NE(map, nullptr);
  const std::string other_house = "railway_station";
  ASSERT_FALSE(map->town_houses().CheckHouseDialog(other_house));
  const std::vector<std::string> locations = Locations::GetHouseLocationsList(other_house);
  ASSERT_FALSE(locations.empty());
  // A house dialog not made yet, a quest the column does not show, a record that names nothing.
  EXPECT_FALSE(
      map->town_houses().LocationPartPlace(locations.front(), MapHouses::LocationPart::Card, ""));
  EXPECT_TRUE(map->town_houses().PageButtonPlaces(locations.front(), Pages::Cards).empty());
  EXPECT_FALSE(map->town_houses().CheckHouseDialog(other_house));
  EXPECT_FALSE(map->quests_cnt()->QuestButtonPlace("NoSuchQuest"));
  EXPECT_FALSE(map->sel_bottom_pnl()->PlaceOf(""));
  // A path outside the event item panel (a card's name) is none of the HUD's.
  EXPECT_FALSE(map->town_hud().EventPanelPlace(""));
  EXPECT_FALSE(map->town_hud().EventPanelPlace(std::string(locations.front()) +
                                               LocationDialog::kCardPostfix));
  EXPECT_FALSE(map->town_hud().EventPanelPlace("event_item_panel_copy.item_img"));
}

}  // namespace
}  // namespace qm::testing
