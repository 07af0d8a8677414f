// Items to find of the houses and quest item tracking.
#include "game/profile/user/user_search_items.h"

#include <algorithm>

#include "core/error.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_drops.h"
#include "game/data/balance/balance_events.h"
#include "game/data/balance/balance_quests.h"
#include "game/data/items_data/common_items.h"
#include "game/data/items_data/locations.h"
#include "game/data/utils/utils_version.h"
#include "game/profile/user/user_amulets.h"
#include "game/profile/user/user_events.h"
#include "game/profile/user/user_locations.h"
#include "game/store/user_save_records.h"
#include "game/store/user_saves.h"

namespace qm::User {

namespace {

// Keeps two linked parts of the save: the list of things to find in each house, and the records
// that count failed attempts per item. Edits go straight into the stored tables, while the panel
// and search readers build a new list. The attempt functions walk a house's stored list and look
// each id up among the records, so a listed item without a record is skipped there. Adding to a
// list needs the house's record first, which InitializeHouseData creates.
const TableRef& Save() {
  return UserSaves::Data();
}

std::string ListPath(std::string_view house_id) {
  return "house_data." + std::string(house_id);
}

// With create, both levels are made on the way; without it, a missing house_data ends the lookup
// with nullptr before the house is looked for.
TableRef HouseRecordIn(const TableRef& save, std::string_view house_id, bool create) {
  Assert(!house_id.empty());
  TableRef houses = create ? UserRecords::Ensure(save, "house_data", "")
                           : UserRecords::Child(save, "house_data", "");
  if (!houses) return nullptr;
  return create ? UserRecords::Ensure(houses, Value(house_id), "house_data")
                : UserRecords::Child(houses, Value(house_id), "house_data");
}

// Uses Ensure for readers too, so a house record without item_for_obtain gains an empty list when
// first read and callers need not test for one.
TableRef ListOf(const TableRef& record, std::string_view house_id) {
  return UserRecords::Ensure(record, "item_for_obtain", ListPath(house_id));
}

// The stored list of a house that has a record; nullptr without one.
TableRef StoredList(std::string_view house_id) {
  TableRef record = HouseRecordIn(Save(), house_id, false);
  return record ? ListOf(record, house_id) : nullptr;
}

std::string Text(const Value& v) {
  return v.IsString() ? v.AsString() : std::string();
}

// A field that is absent or not a string reads as empty text, so a damaged entry simply fails the
// comparison with a non-empty id.
std::string EntryText(const Value& entry, const char* field) {
  return Text(GetPath(entry, {field}));
}

// The entry for the front of a search list.
TableRef FrontEntry(const std::string& id) {
  // Carries no scene, which is why FindItemsLocation has no location to give for such an entry.
  return Table::Map({{"id", id}, {"quantity", 1}});
}

bool HasEventSettings(SelectorSkins event) {
  return !Balance::GetEventSkinSettings(event).IsNil();
}

// The running event, when the balance knows it.
std::optional<SelectorSkins> RunningEvent() {
  std::optional<SelectorSkins> event = GetCurrentEventId();
  if (event && !HasEventSettings(*event)) return std::nullopt;
  return event;
}

// The event an item belongs to: its support type, else its event type (catalogue items only).
Value ItemEvent(const std::string& item_id) {
  // The validity check guards both catalogue lookups. An id outside the catalogue yields nil,
  // which UpdateQuestItems then treats as not belonging to the event.
  if (item_id.empty() || !CommonItems::CheckItemValid(item_id)) return Value();
  Value type = CommonItems::GetItemSupportType(item_id);
  return type.IsNil() ? CommonItems::GetItemEventType(item_id) : type;
}

bool Usable(const std::string& item_id) {
  if (item_id.empty() || !CommonItems::GetItemType(item_id)) return false;
  if (!CommonItems::CheckItemValid(item_id)) return true;  // collection items name no version
  std::optional<std::string> version = CommonItems::GetItemUpdateVersion(item_id);
  // A missing version is handed on as nullopt for IsProperVersion to judge. The view points into
  // the local string, which lives until the call returns.
  return Utils::IsProperVersion(version ? std::optional<std::string_view>(*version) : std::nullopt);
}

TableRef QuestItems(bool create) {
  return create ? UserRecords::Ensure(Save(), "quest_items", "")
                : UserRecords::Child(Save(), "quest_items", "");
}

double Field(const TableRef& record, const char* field, std::string_view item_id) {
  if (!record) return 0;
  return UserRecords::Number(*record, field, "quest_items." + std::string(item_id)).value_or(0);
}

// Scans the records because no counter is stored. Indexes 1, 4 and 2 give 4, so the next new item
// gets 5; with nothing tracked the result is 0 and the first item gets 1.
double HighestIndex() {
  TableRef items = QuestItems(false);
  double highest = 0;
  if (!items) return highest;
  items->ForEach([&](const Value&, const Value& record) {
    Value index = GetPath(record, {"index"});
    if (index.IsNumber()) highest = std::max(highest, index.AsNumber());
  });
  return highest;
}

// The attempts and the limit of a tracked item; no limit when the record names none.
struct Attempts {
  double count = 0;
  // Empty differs from 0: without a limit an item neither collects failed attempts nor drops for
  // certain, while a limit of 0 is reached at once.
  std::optional<double> limit;
};
// Dereferences the record, so the caller must have ruled out nullptr.
Attempts AttemptsOf(const TableRef& record, const std::string& item_id) {
  const std::string path = "quest_items." + item_id;
  return {UserRecords::Number(*record, "attempts_count", path).value_or(0),
          UserRecords::Number(*record, "max_attempts_count", path)};
}

}  // namespace

// ---------------------------------------------------------------- house lists

void InitializeHouseData(std::string_view house_id) {
  ListOf(HouseRecordIn(Save(), house_id, true), house_id);
}

TableRef GetHouseData(std::string_view house_id) {
  return HouseRecordIn(Save(), house_id, false);
}

TableRef GetHouseItemsForObtain(std::string_view house_id) {
  TableRef list = StoredList(house_id);
  Assert(list != nullptr, "[user] house_data has no record for " + std::string(house_id));
  return list;
}

void RemoveHouseItem(std::string_view house_id, std::size_t position) {
  TableRef list = GetHouseItemsForObtain(house_id);
  if (position >= 1 && position <= list->Length()) list->RemoveAt(position);
}

void InsertHouseItem(std::string_view house_id, const TableRef& entry) {
  Assert(entry != nullptr);
  // Does not look for the id first, so keeping an item listed only once is up to the caller here,
  // unlike in AddItemForObtainInHouseTableIn.
  GetHouseItemsForObtain(house_id)->Append(Value(entry));
}

void AddItemForObtainInHouseTable(std::string_view house_id, std::string_view location_id,
                                  std::string_view item_id, std::string_view type) {
  AddItemForObtainInHouseTableIn(Save(), house_id, location_id, item_id, type);
}

void AddItemForObtainInHouseTableIn(const TableRef& save, std::string_view house_id,
                                    std::string_view location_id, std::string_view item_id,
                                    std::string_view type) {
  Assert(!house_id.empty() && !location_id.empty() && !item_id.empty() && !type.empty());
  TableRef houses = UserRecords::Require(save, "house_data", "");
  TableRef list = ListOf(UserRecords::Require(houses, Value(house_id), "house_data"), house_id);
  // The id alone decides. An item listed with quest_type for one scene is not added again with
  // balance_loc_type for another, and the listed entry keeps its type and scene.
  for (const Value& entry : list->ListPart())
    if (EntryText(entry, "id") == item_id) return;
  list->Append(Table::Map({{"id", std::string(item_id)},
                           {"quantity", 1},
                           {"remove_type", std::string(type)},
                           {"scene", std::string(location_id)}}));
}

void RemoveBalanceTypeItems(std::string_view house_id, std::string_view location_id,
                            std::string_view type) {
  Assert(!location_id.empty() && !type.empty());
  TableRef list = GetHouseItemsForObtain(house_id);
  // Runs from the end because a removal shifts the entries behind it: with matches at 2 and 3,
  // removing 3 first leaves 2 in place, while a forward walk would step over the second match.
  // Positions start at 1, hence the at - 1, and the unsigned counter ends at 0 without wrapping.
  for (std::size_t at = list->Length(); at >= 1; --at) {
    // A reference into the list, not to be used once RemoveAt has run.
    const Value& entry = list->ListPart()[at - 1];
    if (EntryText(entry, "remove_type") == type && EntryText(entry, "scene") == location_id)
      list->RemoveAt(at);
  }
}

void DeleteQuestHouseItems(std::string_view quest_id, std::string_view task_id) {
  Assert(!quest_id.empty() && !task_id.empty());
  if (Balance::GetQuestTaskType(quest_id, task_id) != QuestType::FIND_ITEM) return;
  std::optional<std::string> item = Balance::GetQuestTaskConditionItemId(quest_id, task_id);
  std::optional<std::string> house = Balance::GetQuestTaskBalanceObjectId(quest_id, task_id);
  if (!item || !house) return;
  // StoredList instead of GetHouseItemsForObtain, so a task whose house has no record ends quietly
  // here and not in an assertion.
  TableRef list = StoredList(*house);
  if (!list) return;
  for (std::size_t at = list->Length(); at >= 1; --at) {
    const Value& entry = list->ListPart()[at - 1];
    // The source must match as well as the id, so a balance entry for the same item stays listed.
    if (EntryText(entry, "id") == *item &&
        EntryText(entry, "remove_type") == HouseItemType::QUEST_TYPE)
      list->RemoveAt(at);
  }
}

TableRef GetHouseItemsInPanel(std::string_view house_id) {
  // A fresh table, so the entries GetHouseSearchItems puts in front never reach the save.
  TableRef usable = Table::New();
  TableRef list = StoredList(house_id);
  if (!list) return usable;
  for (const Value& entry : list->ListPart())
    if (Usable(EntryText(entry, "id"))) usable->Append(entry);
  return usable;
}

TableRef GetHouseSearchItems(std::string_view house_id) {
  Assert(!house_id.empty(), "\n\n nil value house_id");
  TableRef items = GetHouseItemsInPanel(house_id);
  // One open location is enough; with none, the usable stored entries are returned without
  // seasonal additions.
  bool open = false;
  for (const std::string& location : Locations::AllLocationsInHouse(house_id))
    if (GetLocationState(location) == LocationLockState::OPEN) {
      open = true;
      break;
    }
  if (!open) return items;

  // Asks for the balance's Halloween settings, not for the running event, so these entries can
  // appear while another event runs. The second amulet brings in the Halloween items, and the
  // event's amulet brings in the second one. Each insertion goes to position 1, so later ones end
  // up first: stored x, Halloween items a and b, second amulet s and event drop d give d, s, b, a,
  // x.
  if (HasEventSettings(SelectorSkins::HALLOWEEN_2014)) {
    std::optional<std::string> sweet = Balance::GetHalloweenSecondAmuletId();
    if (sweet && IsAmuletInPanel(*sweet))
      for (const Balance::Ref& entry : Balance::GetHalloweenItemsInfo().List())
        if (std::optional<std::string> id = entry.Get(Value("id")).String())
          items->Insert(1, FrontEntry(*id));
    std::optional<std::string> amulet = Balance::GetEventAmuletId(SelectorSkins::HALLOWEEN_2014);
    if (sweet && amulet && IsAmuletInPanel(*amulet)) items->Insert(1, FrontEntry(*sweet));
  }
  if (std::optional<SelectorSkins> event = RunningEvent()) {
    std::optional<std::string> amulet = Balance::GetEventAmuletId(*event);
    // The event's own house is excluded, so its drop item is offered only in the other houses.
    if (amulet && IsAmuletInPanel(*amulet) && Balance::GetEventHouseId(*event) != house_id)
      items->Insert(1, FrontEntry(Balance::GetEventDropItemId(*event)));
  }
  return items;
}

std::optional<std::string> FindItemsLocation(std::string_view item_id, std::string_view house_id) {
  Assert(!item_id.empty());
  TableRef items = GetHouseSearchItems(house_id);
  for (const Value& entry : items->ListPart()) {
    if (EntryText(entry, "id") != item_id) continue;
    Value scene = GetPath(entry, {"scene"});
    // The first match decides. An id that stands both in front as a seasonal entry and further
    // down with a scene still gives nothing.
    if (!scene.IsString()) return std::nullopt;
    return scene.AsString();
  }
  return std::nullopt;
}

QuestItemLocations GetQuestItemLocations(std::string_view item_id) {
  Assert(!item_id.empty());
  QuestItemLocations out;
  TableRef houses = UserRecords::Child(Save(), "house_data", "");
  if (!houses) return out;
  houses->ForEach([&](const Value& house, const Value& record) {
    if (!house.IsString()) return;
    // Reads the path directly and not through ListOf, so a record without a list is passed over
    // instead of gaining one. Usability is not tested either: entries that the panel leaves out
    // are reported too.
    Value list = GetPath(record, {"item_for_obtain"});
    if (!list.IsTable()) return;
    for (const Value& entry : list.AsTable()->ListPart()) {
      if (EntryText(entry, "id") != item_id ||
          EntryText(entry, "remove_type") != HouseItemType::QUEST_TYPE)
        continue;
      out.houses.push_back(house.AsString());
      out.scenes[house.AsString()].push_back(EntryText(entry, "scene"));
    }
  });
  return out;
}

// ---------------------------------------------------------------- quest item tracking

TableRef GetQuestFoundItem(std::string_view item_id) {
  Assert(!item_id.empty());
  TableRef items = QuestItems(false);
  return items ? UserRecords::Child(items, Value(item_id), "quest_items") : nullptr;
}

void SetQuestFoundItem(std::string_view item_id, const TableRef& record) {
  Assert(!item_id.empty());
  QuestItems(true)->Set(Value(item_id), record ? Value(record) : Value());
}

double GetQuestFoundItemCount(std::string_view item_id) {
  return Field(GetQuestFoundItem(item_id), "attempts_count", item_id);
}

void SetQuestFoundItemCount(std::string_view item_id, double value) {
  if (TableRef record = GetQuestFoundItem(item_id)) record->Set("attempts_count", value);
}

double GetQuestFoundItemMaxCount(std::string_view item_id) {
  return Field(GetQuestFoundItem(item_id), "max_attempts_count", item_id);
}

void SetQuestFoundItemMaxCount(std::string_view item_id, double value) {
  if (TableRef record = GetQuestFoundItem(item_id)) record->Set("max_attempts_count", value);
}

void AddQuestItem(std::string_view item_id, double amount, std::optional<double> max_attempts,
                  bool obligatory) {
  Assert(!item_id.empty());
  TableRef record = GetQuestFoundItem(item_id);
  // Taken before the new record is stored. With indexes 1 and 3 in use the new item gets 4, and
  // UpdateQuestItems, which prefers the lowest index, comes to it last.
  const double highest = HighestIndex();
  if (!record) {
    if (amount == 0) return;
    record = Table::Map({{"index", highest + 1}, {"count", 0}, {"attempts_count", 0}});
    QuestItems(true)->Set(Value(item_id), record);
  } else if (record->Get("index").IsNil()) {
    // Joins at the highest index, not one above it, so it ties with the youngest item; if no
    // record has an index, this is 0.
    record->Set("index", highest);
  }
  std::optional<double> limit =
      max_attempts ? max_attempts
                   : Balance::GetQuestItemMaxAttemptsCount(Balance::GetItemGroup(item_id));
  // Written before the amount is tested, so a call with amount 0 still refreshes the maximum of an
  // existing record. Without a limit the field becomes nil, which AttemptsOf reads as no limit.
  record->Set("max_attempts_count", limit ? Value(*limit) : Value());
  if (amount == 0) return;
  record->Set("count", Field(record, "count", item_id) + amount);
  // Attempts equal to the limit make GetImmediateQuestItems list the item straight away: a limit
  // of 5 stores 5, and 5 >= 5 holds. A task that is not obligatory keeps the attempts already
  // counted.
  if (obligatory) record->Set("attempts_count", limit ? Value(*limit) : Value());
}

void PopQuestItem(std::string_view item_id) {
  Assert(!item_id.empty());
  if (TableRef items = QuestItems(false)) items->Set(Value(item_id), Value());
}

void UpdateQuestItems(std::string_view location_id, std::string_view house_id) {
  Assert(!location_id.empty());
  std::optional<SelectorSkins> event = RunningEvent();
  std::optional<std::string> event_location =
      event ? Balance::GetEventLocationId(*event) : std::nullopt;
  // An event without a location leaves this false everywhere, so its items then collect no
  // attempts while it runs.
  const bool at_event_location = event_location && *event_location == location_id;

  TableRef best;
  double best_index = 0;
  for (const Value& entry : GetHouseItemsForObtain(house_id)->ListPart()) {
    const std::string id = EntryText(entry, "id");
    if (id.empty()) continue;
    TableRef record = GetQuestFoundItem(id);
    if (!record) continue;
    // Puts a record without an index among the oldest. The value is stored even when the item is
    // passed over below.
    if (record->Get("index").IsNil()) record->Set("index", 1);
    const Attempts attempts = AttemptsOf(record, id);
    // Items at their maximum are skipped, so the count does not grow past it and the attempt goes
    // to the next oldest item.
    if (!attempts.limit || attempts.count >= *attempts.limit) continue;
    // With no running event this filter is off and items of any kind compete. The entry's scene
    // matters only at the event's location; elsewhere an entry qualifies whatever its scene.
    if (event) {
      const Value type = ItemEvent(id);
      const bool event_item = type.IsNumber() && type.AsNumber() == EnumNumber(*event);
      const bool fits =
          at_event_location ? event_item && EntryText(entry, "scene") == location_id : !event_item;
      if (!fits) continue;
    }
    const double index = Field(record, "index", id);
    // The strict comparison leaves ties to list order: indexes 4, 2, 2 select the first 2.
    if (!best || index < best_index) {
      best = record;
      best_index = index;
    }
  }
  if (best) best->Set("attempts_count", Field(best, "attempts_count", "") + 1);
}

std::vector<std::string> GetImmediateQuestItems(std::string_view house_id) {
  std::vector<std::string> out;
  // Goes over the stored list, not the panel's, so neither the item's version nor the event is
  // considered here.
  TableRef list = StoredList(house_id);
  if (!list) return out;
  for (const Value& entry : list->ListPart()) {
    const std::string id = EntryText(entry, "id");
    if (id.empty()) continue;
    TableRef record = GetQuestFoundItem(id);
    if (!record) continue;
    const Attempts attempts = AttemptsOf(record, id);
    if (attempts.limit && attempts.count >= *attempts.limit) out.push_back(id);
  }
  return out;
}

}  // namespace qm::User
