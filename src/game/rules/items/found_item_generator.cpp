// The found-item draw of a successful visit and the balance entries of a house's items to find.
#include "game/rules/items/found_item_generator.h"

#include <array>
#include <cmath>
#include <vector>

#include "core/error.h"
#include "core/random.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/utils/range_random.h"
#include "game/data/balance/balance_drops.h"
#include "game/data/balance/balance_events.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/items_data/locations.h"
#include "game/profile/user/user_amulets.h"
#include "game/profile/user/user_chest_offers.h"
#include "game/profile/user/user_events.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_search_items.h"
#include "game/profile/user/user_tutorial.h"

namespace qm::FoundItemGenerator {

namespace {

// Builds the found list of a visit and refills a house's findable items from the balance.
// GenerateFoundItems sets the group weights from the house's pool, lets AddRemoveEventItems add
// seasonal drops and thin the pool, gives one waiting quest item and leaves the remaining slots to
// DrawSlots. The draws share the pool table, whose list positions start at 1, and they change the
// profile as they go, so a call cannot be repeated without effect.
constexpr int kGroups = 5;

TableRef Entry(std::string_view id, double quantity) {
  return Table::Map({{"id", Value(id)}, {"quantity", quantity}});
}

// An entry that is no table, or has no string id, gives the empty string.
std::string IdOf(const Value& entry) {
  const Table* record = entry.TablePtr();
  if (!record) return "";
  return record->RawGet("id").String().value_or("");
}

std::vector<double> Weights(const Balance::Ref& list) {
  std::vector<double> out;
  for (const Balance::Ref& w : list.List()) {
    const double v = w.Number().value_or(0);
    // A missing, negative or non-finite weight becomes 0 and is not skipped, because the position
    // in the list carries meaning: it is used as a quantity, a slot count or a group number.
    out.push_back(std::isfinite(v) && v > 0 ? v : 0);
  }
  return out;
}

// A position picked by the weights; nothing for an empty list.
std::optional<std::size_t> Pick(const std::vector<double>& weights) {
  if (weights.empty()) return std::nullopt;
  // The position counts from 1, so callers subtract 1 before they use it as an index.
  return range_random(weights);
}

// How many of the house's locations are open; 1 when none is.
int64_t OpenLocations(const std::string& house_id) {
  int64_t open = 0;
  for (const std::string& location : Locations::GetHouseLocationsList(house_id))
    if (User::GetLocationState(location) == LocationLockState::OPEN) ++open;
  return open == 0 ? 1 : open;
}

// Removes the first entry of the pool with the id.
void RemoveFirst(const TableRef& pool, const std::string& id) {
  for (std::size_t i = 1; i <= pool->Length(); ++i)
    if (IdOf(pool->Get(Value(static_cast<double>(i)))) == id) {
      pool->RemoveAt(i);
      // Stops here because the removal shifts the later positions; further entries with the same
      // id stay in the pool.
      return;
    }
}

// The event's key item; nothing when its settings name none.
std::optional<std::string> DropItemId(SelectorSkins event) {
  return Balance::GetEventSkinSettings(event).Path({"drop_item_id", "id"}).String();
}

// True for the second Halloween amulet, for the key item of a listed event and for a sweet. An
// event without a key item gives no value, which equals no id, not even an empty one.
bool IsEventBound(const std::string& id) {
  if (std::optional<std::string> sweet = Balance::GetHalloweenSecondAmuletId())
    if (id == *sweet) return true;
  for (SelectorSkins event :
       {SelectorSkins::WINTER_2014, SelectorSkins::SPRING, SelectorSkins::SUMMER,
        SelectorSkins::CIRCUS, SelectorSkins::HARVEST, SelectorSkins::HALLOWEEN,
        SelectorSkins::WINTER, SelectorSkins::FESTIVAL})
    if (DropItemId(event) == id) return true;
  for (const Balance::Ref& sweet : Balance::GetHalloweenItemsInfo().List())
    if (sweet.Get(Value("id")).String() == id) return true;
  return false;
}

// The random slots: each picks a group by the weights, falling back to the next lower group with
// entries when the picked one has none left, and takes one entry of it at random.
void DrawSlots(const TableRef& found, const TableRef& pool, int64_t slots,
               std::array<double, kGroups>& weights) {
  for (int64_t slot = 0; slot < slots; ++slot) {
    // Collected anew for each slot, since the removal of an entry shifts the positions behind it.
    std::array<std::vector<std::size_t>, kGroups> members;
    for (std::size_t i = 1; i <= pool->Length(); ++i) {
      const int64_t group = Balance::GetItemGroup(IdOf(pool->Get(Value(static_cast<double>(i)))));
      if (group >= 1 && group <= kGroups) members[static_cast<std::size_t>(group - 1)].push_back(i);
    }
    // The pick is a group number from 1 to 5 and becomes an index: group 4 gives index 3, and if
    // groups 4 and 3 have no entries the loop below stops at index 1, group 2.
    std::size_t group = range_random(std::vector<double>(weights.begin(), weights.end())) - 1;
    while (members[group].empty() && group > 0) --group;
    // Reached only when the picked group and all groups below it are empty; the draw ends even if
    // a higher group still has entries.
    if (members[group].empty()) return;
    const std::vector<std::size_t>& entries = members[group];
    const int64_t chosen = Random::NextInt(0, static_cast<int64_t>(entries.size()) - 1);
    const std::size_t position = entries[static_cast<std::size_t>(chosen)];
    const std::string id = IdOf(pool->Get(Value(static_cast<double>(position))));
    pool->RemoveAt(position);
    found->Append(Entry(id, 1));
    User::PopQuestItem(id);
    // `entries` was collected before the removal, so a size of 1 means the group has just run out.
    // Its weight goes to 0 while the others keep theirs: {60, 40, 0, 0, 0} becomes {0, 40, 0, 0,
    // 0} after the last entry of group 1.
    if (entries.size() == 1) {
      weights[group] = 0;
      bool any = false;
      for (double w : weights) any = any || w > 0;
      // Ends the draw before the next slot would pick from weights that are all 0.
      if (!any) return;
    }
  }
}

}  // namespace

void AddFoundItemInHouse(std::string_view location_id) {
  Assert(!location_id.empty(), "\n\n nil value location_id");
  std::optional<Locations::HouseOfLocation> house = Locations::GetHouseId(location_id);
  if (!house) return;
  User::InitializeHouseData(house->house_id);
  // Removing the old entries first keeps repeated calls from piling them up. It also comes before
  // the puzzle check, so a mini-game loses its old balance entries.
  User::RemoveBalanceTypeItems(house->house_id, location_id, HouseItemType::BALANCE_LOC_TYPE);
  if (Locations::IsPuzzle(location_id)) return;
  const int64_t level = User::GetLocationMasteringLevel(location_id);
  const Balance::Ref lists = Balance::GetItemsTableForLocation(location_id);
  Balance::Ref last;
  // With lists for levels 1 and 3 and a current level of 3, the passes add list 1, list 1 again
  // and list 3.
  for (int64_t at = 1; at <= level; ++at) {
    Balance::Ref list = lists.Get(Value(at));
    if (list.IsTable()) last = list;
    for (const Balance::Ref& item : last.List())
      if (std::optional<std::string> id = item.String())
        User::AddItemForObtainInHouseTable(house->house_id, location_id, *id,
                                           HouseItemType::BALANCE_LOC_TYPE);
  }
}

std::optional<std::string> GetHalloweenItemId() {
  std::vector<double> weights;
  std::vector<std::string> ids;
  for (const Balance::Ref& sweet : Balance::GetHalloweenItemsInfo().List()) {
    std::optional<std::string> id = sweet.Get(Value("id")).String();
    // A sweet without an id is left out of both lists, so a position in `weights` always names the
    // same sweet in `ids`.
    if (!id) continue;
    const double w = sweet.Get(Value("probability")).Number().value_or(0);
    weights.push_back(std::isfinite(w) && w > 0 ? w : 0);
    ids.push_back(*id);
  }
  std::optional<std::size_t> at = Pick(weights);
  if (!at) return std::nullopt;
  return ids[*at - 1];
}

// With three chances, picking the third gives a quantity of 3. A list with entries never gives 0;
// only an empty one does.
double GetEventKeyItemQuantity(SelectorSkins event_id) {
  std::optional<std::size_t> at = Pick(Weights(Balance::GetEventItemDropChance(event_id)));
  return at ? static_cast<double>(*at) : 0;
}

TableRef CreateHalloweenItem(std::string_view location_id) {
  std::optional<std::string> sweet_amulet = Balance::GetHalloweenSecondAmuletId();
  // Sweets drop only while the sweets amulet is in the panel; CreateHalloweenAmulet asks for the
  // opposite, so it gives the amulet only to a player who has yet to place it.
  if (!sweet_amulet || !User::IsAmuletInPanel(*sweet_amulet)) return nullptr;
  std::optional<std::string> item = GetHalloweenItemId();
  if (!item) return nullptr;
  const double quantity = GetEventKeyItemQuantity(SelectorSkins::HALLOWEEN_2014);
  KalvoLogEarnedSweets(location_id, *item, quantity);
  return Entry(*item, quantity);
}

// Not a pure query: a successful call logs the drop and may set the profile's flags, so call it
// only when the entry is really handed out.
TableRef CreateHalloweenAmulet(std::string_view /*location_id*/) {
  std::optional<std::string> event_amulet =
      Balance::GetEventAmuletId(SelectorSkins::HALLOWEEN_2014);
  std::optional<std::string> sweet_amulet = Balance::GetHalloweenSecondAmuletId();
  if (!event_amulet || !sweet_amulet || !User::IsAmuletInPanel(*event_amulet) ||
      User::IsAmuletInPanel(*sweet_amulet))
    return nullptr;
  const bool due = User::HalloweenEventDoGiveAmulet();
  // Tells the very first gift from one that is due by the profile's own rule; when both would
  // hold, it counts as due.
  const bool never_given = !due && !User::IsHalloweenSweetsAmuletGiven();
  if (!due && !never_given) return nullptr;
  double quantity = 1;
  // The first drop takes its quantity from the balance, or 1 when that names none; each later drop
  // gives 1.
  if (!User::IsHalloweenAmuletInitialDropDone()) {
    quantity = Balance::GetHalloweenSecondAmuletInitialDropValue().value_or(1);
    User::SetHalloweenAmuletInitialDropDone();
  }
  // Only a first gift that was not due sets the given flag and puts the drop parameter back to 0.
  if (never_given) {
    User::SetHalloweenSweetsAmuletGiven();
    User::SetCurrentHalloweenAmuletDropParam(0);
  }
  KalvoLogDropTalisman(*sweet_amulet);
  return Entry(*sweet_amulet, quantity);
}

TableRef CreateEventKeyItem(std::string_view location_id, SelectorSkins event_id) {
  if (!User::IsEventAmuletActive(event_id)) return nullptr;
  std::optional<std::string> event_location = Balance::GetEventLocationId(event_id);
  std::optional<Locations::HouseOfLocation> event_house =
      event_location ? Locations::GetHouseId(*event_location) : std::nullopt;
  std::optional<Locations::HouseOfLocation> house = Locations::GetHouseId(location_id);
  // The event's own house gives no key item. When either house is unknown, this test does not hold
  // the item back.
  if (event_house && house && event_house->house_id == house->house_id) return nullptr;
  const std::optional<std::string> item = DropItemId(event_id);
  if (!item || item->empty()) return nullptr;
  return Entry(*item, GetEventKeyItemQuantity(event_id));
}

void AddRemoveEventItems(std::string_view location_id, const TableRef& found_list,
                         const TableRef& pool) {
  Assert(!location_id.empty() && found_list != nullptr && pool != nullptr);
  if (TableRef sweets = CreateHalloweenItem(location_id)) found_list->Append(sweets);
  if (TableRef amulet = CreateHalloweenAmulet(location_id)) found_list->Append(amulet);
  const std::optional<SelectorSkins> event = User::GetCurrentEventId();
  // The Halloween drops above do not depend on the current event; without one, the pool stays as
  // it is.
  if (!event) return;
  if (TableRef key = CreateEventKeyItem(location_id, *event)) found_list->Append(key);
  const std::optional<std::string> event_location = Balance::GetEventLocationId(*event);
  const bool elsewhere = !event_location || *event_location != location_id;
  // Walks backwards so that a removal does not shift entries still to be looked at. An empty pool
  // ends the loop at once, and `i` stops at 0 without wrapping.
  for (std::size_t i = pool->Length(); i >= 1; --i) {
    const Value entry = pool->Get(Value(static_cast<double>(i)));
    const Table* record = entry.TablePtr();
    const std::optional<std::string> scene =
        record ? record->RawGet("scene").String() : std::nullopt;
    // `elsewhere` is also true when the event has no location, so `event_location` is tested
    // before it is read.
    if ((elsewhere && event_location && scene == *event_location) || IsEventBound(IdOf(entry)))
      pool->RemoveAt(i);
  }
}

TableRef GenerateFoundItems(std::string_view location_id) {
  std::optional<Locations::HouseOfLocation> house = Locations::GetHouseId(location_id);
  Assert(house.has_value(), "\n\nCan't find house data by location id " + std::string(location_id));
  const std::string& house_id = house->house_id;
  TableRef found = Table::New();
  User::InitializeHouseData(house_id);
  TableRef pool = User::GetHouseSearchItems(house_id);
  if (!pool) pool = Table::New();

  const std::optional<std::size_t> slot_pick =
      Pick(Weights(Balance::GetSlotsProbability(OpenLocations(house_id))));
  // Position 1 stands for no slot, so position 3 gives 2 slots; an empty table gives 0.
  int64_t slots = slot_pick ? static_cast<int64_t>(*slot_pick) - 1 : 0;

  std::array<double, kGroups> coefficients{};
  const std::vector<double> c = Weights(Balance::GetGroupsProbability());
  for (std::size_t g = 0; g < kGroups && g < c.size(); ++g) coefficients[g] = c[g];
  // Counted before event entries and the waiting quest item leave the pool, so a group may carry
  // weight and yet be empty later; the fallback in DrawSlots covers that.
  std::array<double, kGroups> counts{};
  for (const Value& entry : pool->ListPart()) {
    const int64_t group = Balance::GetItemGroup(IdOf(entry));
    if (group >= 1 && group <= kGroups) counts[static_cast<std::size_t>(group - 1)] += 1;
  }
  double total = 0;
  for (int g = 0; g < kGroups; ++g) total += counts[g] * coefficients[g];
  std::array<double, kGroups> weights{};
  // Each weight is the group's share in percent: counts {4, 1} with coefficients {1, 4} give a
  // total of 8 and weights {50, 50}. A total of 0 skips the division and leaves every weight at 0.
  if (total > 0)
    for (int g = 0; g < kGroups; ++g) weights[g] = counts[g] * coefficients[g] / total * 100;

  // Runs before the waiting quest items are read below, so the choice is made on the updated
  // tracking.
  User::UpdateQuestItems(location_id, house_id);
  AddRemoveEventItems(location_id, found, pool);

  const std::vector<std::string> sure = User::GetImmediateQuestItems(house_id);
  // In the tutorial the waiting items set the slot count: three of them give one sure item and two
  // random slots, none gives no slot at all.
  if (User::isTutorialActive().value_or(false)) slots = static_cast<int64_t>(sure.size());
  if (!sure.empty()) {
    // A waiting quest item is given even when the draw came out at 0 slots; it uses up one slot,
    // so 0 becomes 1 and then 0 again.
    slots = std::max<int64_t>(slots, 1);
    found->Append(Entry(sure.front(), 1));
    User::PopQuestItem(sure.front());
    // Taken out of the pool as well, so that this entry cannot be drawn again by a random slot.
    RemoveFirst(pool, sure.front());
    --slots;
  }

  bool weighted = false;
  for (double w : weights) weighted = weighted || w > 0;
  // DrawSlots needs at least one weight above 0 for its first pick.
  if (pool->Length() > 0 && weighted) DrawSlots(found, pool, slots, weights);

  User::CheckBankActionCondition(found);
  return found;
}

}  // namespace qm::FoundItemGenerator
