// The adviser's advices built on request: the find-item way over the map, the house dialog and a
// location's lock, the buttons that open a feature, and the daily award's amulet in the inventory.
#include "game/ui/tutorial/adviser_builders.h"

#include <utility>

#include "core/error.h"
#include "engine/screen.h"
#include "engine/zoom_view.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/utils_platform.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_scene.h"
#include "game/data/items_data/common_items.h"
#include "game/data/items_data/common_shop_data.h"
#include "game/data/items_data/locations.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_pieces.h"
#include "game/rules/daily_award/daily_award_manager.h"
#include "game/rules/shop/item_places.h"
#include "game/ui/dialogs/pointer_object.h"
#include "game/ui/tutorial/adviser_targets.h"

namespace qm::Adviser {

// ---- shared rules

int CardPage(std::size_t i, std::size_t n) {
  // With at least three cards, the card always falls inside the three shown from the returned one:
  // for n = 5, positions 1 and 2 give page 0, 3 gives 1 (cards 2 to 4), and 4 and 5 both give 2
  // (cards 3 to 5). This test comes first, so the unsigned subtractions below start from at least
  // 3 and cannot wrap.
  if (i < kCardsPerPage) return 0;
  if (i == n) return static_cast<int>(i - kCardsPerPage);
  return static_cast<int>(i - 2);
}

std::string CardDirection(bool is_last) {
  return is_last ? "right" : "left";
}

engine::Point CardOffset(bool open, bool is_last) {
  // Builds the key that Settings looks up, so the names there must keep this pattern: an open card
  // that is not last asks for "location_open_offset_left".
  const std::string name = std::string("location_") + (open ? "open" : "closed") + "_offset_" +
                           (is_last ? "right" : "left");
  return Settings(name);
}

std::string ColumnDirection(int position) {
  return position % 2 == 1 ? "left" : "right";
}

std::string BadgeDirection(engine::Point badge) {
  constexpr double kTopEdge = 160;
  constexpr double kRightEdge = 1024 - 160;
  // Height decides first and the side matters only near the top: (900, 200) gives "down", (900,
  // 100) gives "right" because 900 is past 864, and (500, 100) gives "left".
  if (badge.y >= kTopEdge) return "down";
  return badge.x > kRightEdge ? "right" : "left";
}

std::string GetItemShopPath(std::string_view item_id) {
  // An item without a shop entry yields index 0, "shop_item_object_0.item_buy_btn", instead of
  // failing.
  const CommonShopData::Entry* entry = CommonShopData::Find(item_id);
  return "shop_item_object_" + std::to_string(entry ? entry->index : 0) + ".item_buy_btn";
}

std::string GetItemInventoryPath(std::string_view item_id) {
  // An item of unknown kind keeps the count at 0. The path is a snapshot of what is held at the
  // call and does not follow later changes of the inventory.
  const std::optional<std::string> kind = CommonItems::GetItemType(item_id);
  std::size_t count = 0;
  if (kind) {
    // An item not held counts every held one.
    count =
        User::GetHeldItemPlace(*kind, item_id).value_or(User::GetHeldItemsOfKind(*kind)->size());
  }
  return "inventory_item_object_" + std::to_string(count) + ".item_buy_btn";
}

std::size_t getOpenedLocationIndexWithMinimumMastering(std::string_view house_id) {
  const std::vector<std::string> locations = Locations::GetHouseLocationsList(house_id);
  // Positions are 1-based, and 1 is also the answer for a house with no locations, so a caller
  // must check the result against the list's size before indexing with it.
  std::size_t chosen = 1;
  // The bounds check lets position 1 be asked about even when the list is empty.
  auto is_open = [&](std::size_t position) {
    return position <= locations.size() &&
           User::GetLocationState(locations[position - 1]) == LocationLockState::OPEN;
  };
  for (std::size_t i = 1; i <= locations.size(); ++i) {
    if (!is_open(i)) continue;
    // The starting choice may be locked; the first open location then replaces it whatever its
    // mastery, and only open ones are compared from there on.
    if (!is_open(chosen)) {
      chosen = i;
      continue;
    }
    const std::string& best = locations[chosen - 1];
    const std::string& here = locations[i - 1];
    const int64_t best_level = User::GetLocationMasteringLevel(best);
    const int64_t level = User::GetLocationMasteringLevel(here);
    // The lower level wins, then the lower sub-level, and a full tie keeps the earlier position.
    // With location 1 locked and the others open at level 3, level 2 sub-level 5 and level 2
    // sub-level 1, the choice moves 2, 3, 4 and ends at 4.
    if (level < best_level || (level == best_level &&
                               User::GetMasteringSubLevel(here) < User::GetMasteringSubLevel(best)))
      chosen = i;
  }
  return chosen;
}

namespace {

using HouseButton = MapHouses::HouseButton;
using LocationPart = MapHouses::LocationPart;

// The house's buttons on the map, as its houses give them; the first is pointed at.
ControlPlaces HouseButtons(std::string house_id, std::vector<HouseButton> buttons) {
  // The id and the buttons are captured by value because the lookup runs later, when the hint is
  // shown, long after the builder has returned. The order of the buttons is kept in the result.
  return [house_id = std::move(house_id), buttons = std::move(buttons)](const TownMap& map) {
    std::vector<ControlPlace> places;
    if (!map.houses) return places;
    for (HouseButton button : buttons)
      places.push_back(map.houses->HouseButtonPlace(house_id, button));
    return places;
  };
}

// A control of a location's card or lock in its house's dialog.
struct CardControl {
  LocationPart part;
  // Only the pointer is kept, also inside the stored lookups, so it must point at text that lives
  // as long as the program, such as a string literal.
  const char* name;
};

ControlPlaces CardPlaces(std::string location_id, CardControl control) {
  return [location_id = std::move(location_id), control](const TownMap& map) {
    if (!map.houses) return std::vector<ControlPlace>();
    return std::vector<ControlPlace>{
        map.houses->LocationPartPlace(location_id, control.part, control.name)};
  };
}

// The page buttons of the location's house dialog: its cards' or its strip of items'.
ControlPlaces HousePageButtons(std::string location_id, MapHouses::PageButtons buttons) {
  return [location_id = std::move(location_id), buttons](const TownMap& map) {
    if (!map.houses) return std::vector<ControlPlace>();
    return map.houses->PageButtonPlaces(location_id, buttons);
  };
}

// The path is stored even when it is empty. Builders that find their control by places or by a
// function pass "" and then clear the list.
Hint ButtonHint(std::string start_action, std::string control, std::string direction) {
  Hint hint;
  hint.start_action = std::move(start_action);
  hint.control_ids = {std::move(control)};
  hint.direction = std::move(direction);
  return hint;
}

constexpr const char* kFindItemStarts[] = {
    Action_QuestInfoDialogClosed, Action_QuestCheckModeDialogClosed, Action_CollectionsDialogClosed,
    Action_NotEnoughItemsDialogClosed, Action_ZqDialogClosed};

// Stands in for a single start action, since any of the five dialogs closing may bring the player
// back to the map.
bool StartsTheFindItemWay(const ActionContext& context, const Hint&) {
  for (const char* action : kFindItemStarts)
    if (context.action == action) return true;
  return false;
}

// Does nothing unless the action's screen is the town map that stands and it has handed in its
// zoom slice.
void ZoomToHouse(const ActionContext& context, const Hint& hint) {
  const TownMap* map = TownMapOf(context.screen);
  if (map && map->zoom) map->zoom->ZoomToPoint(Locations::GetHouseZoomPos(hint.house_id), 0.4);
}

// Brings the card into view before its control is looked up. Despite its name, location_idx holds
// a page from CardPage here, not the location's position. A hint without a page, or an active
// dialog that has no card pages, is left alone.
void ScrollHouseDialog(const ActionContext& context, const Hint& hint) {
  if (!hint.location_idx) return;
  if (auto* dialog = dynamic_cast<CardPages*>(context.active_dialog))
    dialog->ScrollToPage(*hint.location_idx);
}

// A hint on a location card, ignoring the house dialog's page arrows.
Hint CardHint(const std::string& location_id, std::optional<CardControl> control, bool is_last,
              int page) {
  Hint hint;
  hint.location_id = location_id;
  // Without a control the places stay empty; CreateFindItemAdvice tests for this to end the way at
  // the card.
  if (control) hint.places = CardPlaces(location_id, *control);
  hint.direction = CardDirection(is_last);
  hint.attach_up_level = 2;
  hint.location_idx = page;
  hint.ignore_places = HousePageButtons(location_id, MapHouses::PageButtons::Cards);
  return hint;
}

constexpr CardControl kPlayImage{LocationPart::Card, "location_play_img"};

// The card's unlock control by its state; none for a location waiting for an update.
std::optional<CardControl> CardControlOf(const std::string& location_id, LocationLockState state) {
  switch (state) {
    case LocationLockState::OPEN:
      return kPlayImage;
    case LocationLockState::LEVEL:
      return CardControl{LocationPart::PremiumLock, "lock_premium_buy_btn"};
    case LocationLockState::DOWNLOAD:
      return CardControl{LocationPart::DownloadLock, "loading_img"};
    case LocationLockState::ITEMS:
      // The same lock shows one of two buttons: use the items when all is ready, or buy what is
      // lacking.
      return CardControl{LocationPart::ItemsLock, User::isLocationReadyForUnlock(location_id)
                                                      ? "lock_use_items_btn"
                                                      : "lock_money_buy_btn"};
    case LocationLockState::COINS:
      return CardControl{LocationPart::MoneyLock, "lock_money_buy_btn"};
    default:
      return std::nullopt;
  }
}

// The hints after the buy button of a lock whose items are not at hand.
void AddLockedByItemsHints(Advice& advice, const std::string& location_id, bool is_last) {
  // The hints are worked out from what the player holds now. A location without a lock item adds
  // none.
  const std::optional<std::string> item = Balance::GetLocationLockItemId(location_id);
  if (!item) return;
  if (CommonItems::GetItemType(*item) == ItemType::COMPLEX) {
    const Balance::Ref tools = Balance::getToolListForComplexItem(*item);
    bool any = false;
    // The tool list is 1-based and ends at the first missing entry; t also numbers the tool's cell
    // in the small shop's paths below.
    for (int t = 1; tools.IsTable() && !tools.Get(Value(t)).IsNil(); ++t) {
      const std::string tool = tools.Get(Value(t)).Get(Value("item_id")).AsString();
      const double needed = Balance::getComplexItemsToolQuantity(*item, tool);
      // One hint for each unit still to buy: with 1 held and 3 needed, the loop runs for 2 and 3
      // and adds two presses of the same button. A tool held in full adds none.
      for (double have = User::GetItemQuantity(tool) + 1; have <= needed; ++have) {
        // The first purchase waits for the shop to open, each later one for the previous purchase,
        // so the hints advance one bought unit at a time.
        advice.hints.push_back(ButtonHint(
            any ? Action_ItemSmallShopDialogItemBought : Action_ItemSmallShopDialogOpened,
            "item_" + std::to_string(t) + "_object.item_buy_btn", "left"));
        any = true;
      }
    }
    const bool phone = Utils::isIphone();
    // The last step leaves the shop. If no tool was lacking, nothing will be bought, so it has to
    // start on the opening itself.
    advice.hints.push_back(
        ButtonHint(any ? Action_ItemSmallShopDialogItemBought : Action_ItemSmallShopDialogOpened,
                   phone ? "close_btn" : "ok_btn", phone ? "right" : "left"));
    return;
  }
  // A simple item gets further hints only when the lock takes exactly one; an unset quantity
  // counts as 0 and adds none.
  if (Balance::GetLocationLockItemQuantity(location_id).value_or(0) != 1) return;
  Hint use = ButtonHint(Action_LocationUnlockDialogItemClosed, "lock_use_items_btn",
                        CardDirection(is_last));
  Hint play = ButtonHint(Action_LocationOpen, "", CardDirection(is_last));
  play.control_ids.clear();
  play.location_id = location_id;
  play.places = CardPlaces(location_id, kPlayImage);
  // Both hints leave taps on the item strip's page buttons unpunished, unlike CardHint, which
  // exempts the page buttons of the cards.
  for (Hint* hint : {&use, &play}) {
    hint->ignore_places = HousePageButtons(location_id, MapHouses::PageButtons::Items);
    advice.hints.push_back(std::move(*hint));
  }
}

// The first black-cat location: an open one, else the locked one of the lowest unlock level.
std::optional<std::pair<std::string, std::string>> getBlackCatLocation() {
  std::optional<std::pair<std::string, std::string>> locked;
  int64_t locked_level = 0;
  for (const std::string& house : Locations::HousesListId()) {
    if (!Locations::IsHouseEnabled(house) || User::IsHouseHidden(house)) continue;
    for (const std::string& location : Locations::GetHouseLocationsList(house)) {
      if (!User::HasBlackCatsInLocation(location)) continue;
      // An open location ends the search at once, even if a locked one was noted before it.
      if (User::GetLocationState(location) == LocationLockState::OPEN)
        return std::pair{location, house};
      const int64_t level = Balance::getLocationUnlockLevel(location);
      // The strict comparison keeps the earlier location when unlock levels are equal.
      if (!locked || level < locked_level) {
        locked = std::pair{location, house};
        locked_level = level;
      }
    }
  }
  return locked;
}

// The fallback of CreateFindItemAdvice when no enabled, visible house has a location with a black
// cat: the way leads to the shop instead.
Advice CreateBuyBlackCatAdvice() {
  Advice advice;
  advice.hints.push_back(BottomBarHint(Action_QuestInfoDialogClosed, "main_shop_btn"));
  Hint cell = ButtonHint(Action_MainShopDialogOpened, GetItemShopPath(KeyItemId::BlackCat), "left");
  cell.on_show = [](const ActionContext& context, const Hint&) {
    if (auto* shop = dynamic_cast<ItemGrid*>(context.active_dialog)) {
      // The section is opened before the page is set, as the item's page is looked for within it,
      // and both run before the hint's control is looked up.
      shop->openSection("other");
      // Only the rows in view have cells: the cat's row is brought into view.
      shop->setPageForItem(KeyItemId::BlackCat);
    }
  };
  advice.hints.push_back(std::move(cell));
  return advice;
}

}  // namespace

// Builds the whole way at once from the present state of the locations: the house badge, the
// location's card, any purchases for its lock, and the play image once it is open. The way ends
// early where a step has no control to point at.
Advice CreateFindItemAdvice(const FindItemData& data) {
  std::string house = data.select_object_id;
  std::optional<std::string> cat_location;
  // For the black cat the house given by the caller is replaced by the one where a cat was found,
  // which is why the check for an empty house comes after this.
  if (data.item_id == KeyItemId::BlackCat) {
    const auto found = getBlackCatLocation();
    if (!found) return CreateBuyBlackCatAdvice();
    cat_location = found->first;
    house = found->second;
  }
  Assert(!house.empty(), "There is no house id in CreateFindItemAdvice");

  std::optional<std::string> preferred;
  // A find-item task names its scene location only when it has no condition location; with one,
  // and no cat, nothing is preferred and mastery decides below. Other task types prefer the
  // condition location. A cat's location wins in both cases.
  if (data.task_type == QuestType::FIND_ITEM) {
    if (!data.ho_scene_id && !cat_location)
      preferred = data.ho_scene_data;
    else if (cat_location)
      preferred = cat_location;
  } else {
    preferred = cat_location ? cat_location : data.ho_scene_id;
  }
  const std::vector<std::string> locations = Locations::GetHouseLocationsList(house);
  // 0 means not chosen yet, as real positions start at 1. The preferred location counts only when
  // the balance setting allows it and it belongs to this very house; otherwise the open location
  // of lowest mastery is taken.
  std::size_t position = 0;
  if (preferred && Balance::isQuestFoundItemAdviserEnabled()) {
    const std::optional<Locations::HouseOfLocation> home = Locations::GetHouseId(*preferred);
    if (home && home->house_id == house) position = home->position;
  }
  if (position == 0) position = getOpenedLocationIndexWithMinimumMastering(house);

  Advice advice;
  Hint badge;
  badge.start_condition = StartsTheFindItemWay;
  badge.on_show = ZoomToHouse;
  badge.house_id = house;
  badge.item_id = data.item_id;
  // The pointer goes to the plate, but a tap on the building counts as well.
  badge.places = HouseButtons(house, {HouseButton::PlateTap, HouseButton::Building});
  badge.direction = Locations::GetHouseAdviserDirection(house);
  badge.offset = Locations::GetHouseAdviserOffset(house);
  badge.attach_up_level = 2;
  advice.hints.push_back(std::move(badge));
  // A house with no locations gets position 1 from the fallback, beyond its empty list, and the
  // advice stops at the badge.
  if (position == 0 || position > locations.size()) return advice;

  const std::string& location = locations[position - 1];
  const bool is_last = position == locations.size();
  const int page = CardPage(position, locations.size());
  // The state is read once, here: the card's control, its offset and the hints that follow all
  // rest on it and are not chosen anew if the lock changes later.
  const LocationLockState state = User::GetLocationState(location);
  Hint card = CardHint(location, CardControlOf(location, state), is_last, page);
  card.start_action = Action_LocationDialogOpened;
  card.on_show = ScrollHouseDialog;
  card.offset = CardOffset(state == LocationLockState::OPEN, is_last);
  card.house_id = house;
  // Must be read before the card is moved into the list, since the moved-from hint no longer tells
  // whether it had places.
  const bool has_control = static_cast<bool>(card.places);
  advice.hints.push_back(std::move(card));
  // For an open location the card hint already points at the play image, so no unlocking steps
  // follow.
  if (!has_control || state == LocationLockState::OPEN) return advice;
  if (state == LocationLockState::ITEMS && !User::isLocationReadyForUnlock(location))
    AddLockedByItemsHints(advice, location, is_last);
  // After the unlock the same card is pointed at again, now at its play image.
  Hint play = CardHint(location, kPlayImage, is_last, page);
  // Opening some other location must not start this hint, so the id in the parameters is compared
  // with the hint's own; an action without parameters, or with an id that is not a string, does
  // not match.
  play.start_condition = [](const ActionContext& context, const Hint& self) {
    if (context.action != Action_LocationOpen || !context.params) return false;
    const Value id = context.params->Get("location_id");
    return id.IsString() && id.AsString() == self.location_id;
  };
  advice.hints.push_back(std::move(play));
  return advice;
}

Advice CreateVisitLocationAdvice(std::string_view location_id) {
  const std::optional<Locations::HouseOfLocation> home = Locations::GetHouseId(location_id);
  Assert(home.has_value(), "There is no house for the location '" + std::string(location_id) + "'");
  const std::string house = home->house_id;
  // Stays "down" when the current screen is not the town map or the badge has no rectangle there.
  std::string direction = "down";
  // Advices are built ahead of any tap: the badge's side is read off the map that shows.
  if (const TownMap* map = TownMapOf(engine::CurrentScreen()); map && map->houses)
    if (const auto badge = map->houses->HouseButtonPlace(house, HouseButton::PlateTap).rect())
      direction = BadgeDirection(badge->Center());

  Advice advice;
  Hint first = ButtonHint("", "", direction);
  // Drops the empty path that ButtonHint stored; the control is found by its places.
  first.control_ids.clear();
  first.places = HouseButtons(house, {HouseButton::PlateTap});
  first.start_condition = [](const ActionContext& context, const Hint&) {
    return context.action == Action_MainEventDialogClosed ||
           context.action == Action_QuestInfoDialogClosed;
  };
  first.on_show = ZoomToHouse;
  first.house_id = house;
  advice.hints.push_back(std::move(first));
  const std::size_t count = Locations::getNumberOfLocationsInHouse(house);
  const bool is_last = home->position == count;
  Hint card =
      CardHint(std::string(location_id), kPlayImage, is_last, CardPage(home->position, count));
  // Removes the exemption CardHint has set, so taps on the page buttons are not ignored for this
  // card.
  card.ignore_places = nullptr;
  card.start_action = Action_LocationDialogOpened;
  card.on_show = ScrollHouseDialog;
  card.house_id = house;
  advice.hints.push_back(std::move(card));
  return advice;
}

Advice CreateOpenNotebookAdvice() {
  Advice advice;
  advice.hints.push_back(BottomBarHint(Action_QuestInfoDialogClosed, "diary_btn"));
  return advice;
}

Advice CreateOpenKithavenAdvice() {
  Advice advice;
  advice.hints.push_back(BottomBarHint(Action_QuestInfoDialogClosed, "friends_btn"));
  return advice;
}

Advice CreateOpenCollectionAdvice() {
  Advice advice;
  // Asked on every action while the advice is current, so scrolling the collections ends it at
  // whichever hint it stands.
  advice.finish_condition = [](const ActionContext& context, const Hint&) {
    return context.action == Action_CollectionScrollingBegan;
  };
  advice.hints.push_back(BottomBarHint(Action_QuestInfoDialogClosed, "collections_btn"));
  Hint ask = ButtonHint(Action_CollectionsDialogOpened, "", "down");
  ask.control_ids.clear();
  ask.control_fn = [] { return std::string(kAskFriendButtonPath); };
  // The tab is switched before the button is looked up; another kind of active dialog is left as
  // it is.
  ask.on_show = [](const ActionContext& context, const Hint&) {
    if (auto* dialog = dynamic_cast<CollectionRows*>(context.active_dialog))
      dialog->ShowCollectionsTab();
  };
  advice.hints.push_back(std::move(ask));
  return advice;
}

Advice CreateAdviceForDailyAwardItemUse(std::string_view item_id) {
  Advice advice;
  advice.hints.push_back(ButtonHint(Action_InventoryDialogOpened,
                                    GetItemInventoryPath(DailyAwardManager::kAwardAmulet),
                                    ColumnDirection(ItemPlaces::InventoryPlace(item_id))));
  return advice;
}

void activateAdviceFindCollectionItem(const std::string& item_id,
                                      const Balance::ItemLocations& where, const Value& season) {
  // Only the first house is used, so the list must not be empty. Its locations may be missing or
  // empty, and then no location is passed on.
  Assert(!where.houses.empty(), "no house given for the collection item's advice");
  const std::string& house = where.houses.front();
  std::optional<std::string> location;
  if (auto it = where.locations.find(house); it != where.locations.end() && !it->second.empty())
    location = it->second.front();
  // The one location fills both the condition and the scene field, in the order FindItemData
  // declares them.
  FindItemData data{item_id, house, location, std::string(QuestType::FIND_ITEM), location};
  // This changes the choice in CreateFindItemAdvice: with the condition location gone, the scene
  // location becomes the preferred one, while with both set the open location of lowest mastery is
  // taken.
  if (Truthy(season)) data.ho_scene_id.reset();
  activateAdvice(CreateFindItemAdvice(data));
}

void ActivateAdviceFindEventKeyItem(const std::string& item_id, const std::string& house_id,
                                    const std::string& location_id) {
  Assert(!item_id.empty() && !house_id.empty() && !location_id.empty(), "NIL_VALUE");
  activateAdvice(CreateFindItemAdvice(
      {item_id, house_id, location_id, std::string(QuestType::FIND_ITEM), std::nullopt}));
}

void activateAdviceForLocation(const std::string& location_id) {
  // Returns before anything is built, so a standing advice is kept and the house check in the
  // builder is not reached.
  if (!IsIdle()) return;
  activateAdvice(CreateVisitLocationAdvice(location_id));
}

// Unlike activateAdviceForLocation, this does not ask IsIdle first, so it goes ahead even while
// another advice is current; the next two do the same.
void ActivateOpenNotebookAdvice() {
  activateAdvice(CreateOpenNotebookAdvice());
}

void ActivateOpenKithavenAdvice() {
  activateAdvice(CreateOpenKithavenAdvice());
}

void ActivateOpenCollectionAdvice() {
  activateAdvice(CreateOpenCollectionAdvice());
}

void activateAdviceForDailyAwardItemUse(const std::string& item_id) {
  // A standing advice is kept and this request is dropped, not queued.
  if (!IsIdle()) return;
  activateAdvice(CreateAdviceForDailyAwardItemUse(item_id));
}

}  // namespace qm::Adviser
