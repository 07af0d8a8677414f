// The item records, their additions and removals, and the delayed rewards.
#include "game/profile/user/user_items.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "core/error.h"
#include "core/number_text.h"
#include "core/safe_format.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_events.h"
#include "game/data/items_data/artifacts_items_base.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/common_items.h"
#include "game/data/items_data/common_items_data.h"
#include "game/profile/achievements/achievement_item_counters.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_events.h"
#include "game/profile/user/user_held_items.h"
#include "game/profile/user/user_item_counts.h"
#include "game/profile/user/user_seams.h"
#include "game/profile/user/user_visit_events.h"
#include "game/profile/user/utils_save_access.h"
#include "game/store/user_save_records.h"
#include "game/store/user_saves.h"

namespace qm::User {

namespace {

// The order is fixed. AddCertainDelayedObjects pairs these names by index with its amounts array,
// and ProcessDelayedItems passes amounts[0] to amounts[3] on by position, so reordering the names
// alone would credit one resource as another.
constexpr std::array<const char*, 4> kDelayedResources = {"money", "premium_money", "experience",
                                                          "energy"};
constexpr const char* kItemsKey = "items";
constexpr const char* kDelayedKey = "delayed_items";

// Where an item's record lives below `items`: kind (or "collections" / "artifacts"), then the
// collection or set id when there is one, then the item id. Nothing for an unknown id.
std::optional<std::vector<std::string>> RecordPath(std::string_view item_id) {
  std::optional<std::string> kind = CommonItems::GetItemType(item_id);
  if (!kind) return std::nullopt;
  const std::string id(item_id);
  if (*kind == ItemType::ARTIFACT) {
    auto set = ArtifactsItemsBase::GetCollectionIdByItemId(item_id);
    if (!set) return std::nullopt;
    return std::vector<std::string>{std::string(CollectionType::ARTIFACT), *set, id};
  }
  // Collection items and the final item share one table per collection, so both kinds resolve to
  // the same parent and differ only in the last step.
  if (*kind == ItemType::COLLECTIONS || *kind == ItemType::COLLECTION_FINAL) {
    auto collection = CollectionsItemsBase::GetCollectionIdByItemId(item_id);
    if (!collection) return std::nullopt;
    return std::vector<std::string>{std::string(CollectionType::COLLECTION), *collection, id};
  }
  return std::vector<std::string>{*kind, id};
}

// The record at the path below the save's `items`, created on the way.
TableRef EnsureRecord(const TableRef& save, const std::vector<std::string>& path) {
  TableRef table = UserRecords::Ensure(save, kItemsKey, "");
  // The trail names the parent of the key being ensured. For the path {collections, c, x} the
  // calls get "items", then "items.collections", then "items.collections.c".
  std::string where = kItemsKey;
  for (const std::string& key : path) {
    table = UserRecords::Ensure(table, key, where);
    where += "." + key;
  }
  return table;
}

// The record at the path in the save, or nullptr when a step is missing (nothing is created).
Table* FindRecord(const TableRef& save, const std::vector<std::string>& path) {
  // The save must not be null here; GetItemQuantityIn checks that before calling. The pointer
  // returned owns nothing and is good only while the record stays in the save.
  Value v = save->Get(kItemsKey);
  for (const std::string& key : path) {
    Table* t = v.TablePtr();
    if (!t) return nullptr;
    v = t->Get(key);
  }
  return v.TablePtr();
}

// The single place where additions and removals reach the saved quantity. The path is resolved
// before anything is created, so an unknown id leaves no empty tables behind.
bool ChangeCount(std::string_view item_id, double delta) {
  auto path = RecordPath(item_id);
  if (!path) return false;
  TableRef record = EnsureRecord(UserSaves::Data(), *path);
  // A missing or non-numeric quantity counts as 0. The sum may go below 0: 3 held with a delta of
  // -5 stores -2. RemoveItem avoids this by cutting its count down to what is held first.
  const double held = record->Get("quantity").Number().value_or(0);
  record->Set("quantity", held + delta);
  // The index must be told after the write, because it reads the new quantity back from the save
  // to decide whether the item enters or leaves the list. Three-step paths are left out, since
  // those kinds are not served from the index.
  if (path->size() == 2) HeldIndex::Note((*path)[0], item_id);
  return true;
}

void LogUnknownItem(std::string_view verb, std::string_view item_id) {
  engine::LogError("[user] Can't " + std::string(verb) + " item '" + std::string(item_id) +
                   "' cause its type is undefined.");
}

void LogBadCount(std::string_view verb, std::string_view item_id, double count) {
  engine::LogError("[user] Can't " + std::string(verb) + " item '" + std::string(item_id) +
                   "': the count " + FormatNumber14(count) + " is not a number.");
}

// The friends service's mirrors of an item: resource, gift and help-request counts.
void SendServiceCounts(std::string_view item_id) {
  // Only the id is passed, without a quantity, so the callers make this call after the save has
  // been written.
  Tell(GetSeams().friends_service.item_counts_changed, std::string(item_id));
}

bool IsDelayedResource(const Value& key) {
  // Keys come from the entries of a saved table and need not be strings, so the type is tested
  // before the text is read.
  if (!key.IsString()) return false;
  for (const char* name : kDelayedResources)
    if (key.AsString() == name) return true;
  return false;
}

void LogDelayed(const std::string& text) {
  engine::WriteLog("[offer] User.ProcessDelayedItems() " + text);
}

// The kinds whose records lie below a collection or set rather than below the kind.
bool IsGroupedKind(std::string_view kind) {
  // This must agree with RecordPath. A kind that gets a three-step path there but is not listed
  // here would be looked up in the index directly below `items`, where its records do not lie.
  return kind == ItemType::ARTIFACT || kind == ItemType::COLLECTIONS ||
         kind == ItemType::COLLECTION_FINAL;
}

}  // namespace

bool increaseItemCount(std::string_view item_id, double quantity) {
  return ChangeCount(item_id, quantity);
}

bool decreaseItemCount(std::string_view item_id, double quantity) {
  return ChangeCount(item_id, -quantity);
}

double GetItemQuantity(std::string_view item_id) {
  Assert(!item_id.empty());
  // The assertion on an empty id belongs to this entry point alone; GetItemQuantityIn makes none
  // and answers 0 for a null save.
  return GetItemQuantityIn(UserSaves::Data(), item_id);
}

double GetItemQuantityIn(const TableRef& save, std::string_view item_id) {
  auto path = RecordPath(item_id);
  if (!path || !save) return 0;
  Table* record = FindRecord(save, *path);
  if (!record) return 0;
  return record->Get("quantity").Number().value_or(0);
}

HeldItems GetHeldItemsOfKind(std::string_view kind) {
  if (!IsGroupedKind(kind)) return HeldIndex::Of(kind);
  // Their records lie below their collection or set, one path an item.
  auto held = std::make_shared<std::vector<std::string>>();
  // Grouped kinds have no index, so each call walks the whole catalogue list and resolves a path
  // per item. The test is "not 0", as in the index, so a negative quantity counts as held too.
  for (const CommonItemsData::ItemRecord& record : CommonItemsData::Get(kind)) {
    std::string id = record.data->RawGet("id").AsString();
    if (GetItemQuantity(id) != 0) held->push_back(std::move(id));
  }
  return held;
}

std::optional<std::size_t> GetHeldItemPlace(std::string_view kind, std::string_view item_id) {
  if (!IsGroupedKind(kind)) return HeldIndex::PlaceOf(kind, item_id);
  // The local keeps the list alive while the iterator into it is used. With a, b, c held, b is
  // found at offset 1 and its place is 2.
  const HeldItems held = GetHeldItemsOfKind(kind);
  auto found = std::find(held->begin(), held->end(), item_id);
  if (found == held->end()) return std::nullopt;
  return static_cast<std::size_t>(found - held->begin()) + 1;
}

bool AddItemWithoutKHVL(std::string_view item_id, double count,
                        const std::optional<std::string>& cause) {
  Assert(!item_id.empty());
  std::optional<std::string> kind = CommonItems::GetItemType(item_id);
  // Both tests are needed: the kind is dereferenced below for the quest notice, and RecordPath
  // also refuses a collection or set item whose group is unknown. Checking here, before the first
  // notice, means a refused item has told nobody anything.
  if (!kind || !RecordPath(item_id)) {
    LogUnknownItem("add", item_id);
    return false;
  }
  if (!std::isfinite(count)) {
    LogBadCount("add", item_id, count);
    return false;
  }
  const std::string id(item_id);
  const QuestSeams& quests = GetSeams().quests;
  // This notice goes out before the count is written: with 2 held and 3 added, the save still says
  // 2 here, and 5 by the time item_added is told.
  Tell(quests.item_adding, id, *kind);
  increaseItemCount(id, count);
  PushEventToStack(VisitFriendEvent::ADD_ITEM, {Value(id), Value(count)});
  Tell(quests.item_added, id, count);
  CallEventItemChangeDelegate(id, count);
  AchievementSystem::addItemManagement(id, count);
  SendReport(Reports::GetItem{id, count, cause});
  SendReport(Reports::AddItem{id, count, cause});
  return true;
}

bool AddItem(std::string_view item_id, double count, const std::optional<std::string>& cause) {
  // A refused item stops here, so the service hears only of changes that were made.
  if (!AddItemWithoutKHVL(item_id, count, cause)) return false;
  SendServiceCounts(item_id);
  return true;
}

double RemoveItem(std::string_view item_id, double count, const std::optional<std::string>& cause) {
  Assert(!item_id.empty());
  if (!RecordPath(item_id)) {
    LogUnknownItem("remove", item_id);
    // For an unknown id the whole request is the shortfall: asking for 4 returns 4, while a
    // negative count returns 0.
    return count > 0 ? count : 0;
  }
  if (!std::isfinite(count)) {
    LogBadCount("remove", item_id, count);
    return 0;
  }
  const std::string id(item_id);
  // The held quantity must be read before the decrease, since both results derive from it. With 3
  // held and 5 asked for, the shortfall is 2, 3 are removed and the record ends at 0; with 5 held
  // and 3 asked for, the shortfall is 0 and 3 are removed.
  const double held = GetItemQuantity(id);
  const double shortfall = count - held > 0 ? count - held : 0;
  const double removed = shortfall > 0 ? held : count;
  decreaseItemCount(id, removed);
  AchievementSystem::removeItemManager(id, removed);
  PushEventToStack(VisitFriendEvent::REMOVE_ITEM, {Value(id), Value(count), Value(removed)});
  Tell(GetSeams().quests.item_used, id);
  // From here on the count asked for is used, not the count removed. The save and the achievements
  // above take the removed count, and the visit event takes both.
  CallEventItemChangeDelegate(id, count);
  SendReport(Reports::RemoveItem{id, count, cause});
  SendReport(Reports::ItemConsume{id, count});
  SendServiceCounts(id);
  return shortfall;
}

void CallEventItemChangeDelegate(std::string_view item_id, double count) {
  // The count serves only for this test; its size and sign do not reach the delegate.
  if (count == 0) return;
  std::optional<SelectorSkins> event = GetCurrentEventId();
  if (!event) return;
  std::string drop_item;
  // The balance lookup may throw, and AddItem and RemoveItem get here after the quantity has been
  // written. Letting the error through would skip their remaining steps, such as the reports and
  // the service counts, for a change already made.
  try {
    drop_item = Balance::GetEventDropItemId(*event);
  } catch (const GameError& e) {
    // An event without a drop item in the balance has no item panel to tell.
    engine::LogWarning(std::string("[user] the running event has no drop item: ") + e.what());
    return;
  }
  if (drop_item == item_id) GetDelegates().onChangeEventItem();
}

void ItemInitialize(std::string_view kind, std::string_view item_id, std::string_view access_key) {
  Assert(!kind.empty());
  Assert(!item_id.empty());
  const TableRef& save = Utils::GetSaveDataTable(access_key);  // asserts on any other key
  // The record is placed by the kind passed in, without asking the registry, so the caller must
  // give the kind under which RecordPath will later look for the item.
  TableRef record = EnsureRecord(save, {std::string(kind), std::string(item_id)});
  // The test is for nil, not for 0. An item used up to 0 keeps its record and does not receive the
  // initial quantity again.
  if (!record->Get("quantity").IsNil()) return;
  // Shop records come through the catalogue's links; before they are installed (a save patched at
  // start-up) no item has an initial quantity yet.
  const double quantity = Balance::getItemInitialQuantity(item_id);
  // A 0 is written as well, which marks the record as initialized and makes later calls return
  // early.
  record->Set("quantity", quantity);
  // The index covers the player's save only, so a write into a friend's copy must not be noted in
  // it.
  if (save == UserSaves::Data()) HeldIndex::Note(kind, item_id);
  if (quantity != 0 && access_key == SaveAccessKey::USER)
    SendReport(
        Reports::GetItem{std::string(item_id), quantity, std::string(KalvoLogCause::INITIAL)});
}

void CollectionItemInitialize(std::string_view collection_id, std::string_view item_id) {
  Assert(!collection_id.empty());
  Assert(!item_id.empty());
  TableRef record = EnsureRecord(
      UserSaves::Data(),
      {std::string(CollectionType::COLLECTION), std::string(collection_id), std::string(item_id)});
  // Nothing is noted in the held-item index, because collection quantities are read from their
  // records on each request.
  if (record->Get("quantity").IsNil()) record->Set("quantity", 0);
}

void ArtifactInitialize(std::string_view set_id, std::string_view item_id) {
  Assert(!set_id.empty());
  Assert(!item_id.empty());
  TableRef record = EnsureRecord(UserSaves::Data(), {std::string(CollectionType::ARTIFACT),
                                                     std::string(set_id), std::string(item_id)});
  if (record->Get("quantity").IsNil()) record->Set("quantity", 0);
}

void ShopItemsInitialize() {
  for (const std::string& kind : CommonItemsData::Kinds())
    for (const CommonItemsData::ItemRecord& record : CommonItemsData::Get(kind))
      ItemInitialize(kind, record.data->RawGet("id").AsString());
}

bool SetCollectionItemQuantity(std::string_view item_id, double quantity,
                               const std::optional<std::string>& cause) {
  Assert(!item_id.empty());
  std::optional<std::string> collection = CollectionsItemsBase::GetCollectionIdByItemId(item_id);
  if (!collection) {
    engine::LogError("[user] Can't set the quantity of '" + std::string(item_id) +
                     "': it is no collection item.");
    return false;
  }
  // The finite test is needed beside the sign test, since a NaN is not less than 0 and would pass
  // the second one.
  if (!std::isfinite(quantity) || quantity < 0) {
    engine::LogError("[user] Can't set the quantity of '" + std::string(item_id) + "' to " +
                     FormatNumber14(quantity) + ".");
    return false;
  }
  TableRef record = EnsureRecord(UserSaves::Data(), {std::string(CollectionType::COLLECTION),
                                                     *collection, std::string(item_id)});
  const double old = record->Get("quantity").Number().value_or(0);
  record->Set("quantity", quantity);
  // The difference is signed: going from 5 to 2 reports a removal of 3, going from 2 to 5 a
  // removal of -3.
  SendReport(Reports::RemoveItem{std::string(item_id), old - quantity, cause});
  SendServiceCounts(item_id);
  return true;
}

void CallCollectionCompileDialog(std::string_view final_item_id, bool is_collection_complete) {
  Assert(!final_item_id.empty());
  GetDelegates().onCollectionCompiled(std::string(final_item_id), is_collection_complete);
}

void AddUnpackedChest(std::string_view item_id, double count) {
  Assert(!item_id.empty());
  // Infinity equals its own floor, so without the finite test it would pass as a whole number and
  // the loop below would not end. A refused count still lets the screen open the offers that
  // already wait.
  if (!std::isfinite(count) || count < 0 || count != std::floor(count)) {
    LogBadCount("unpack", item_id, count);
  } else {
    for (double i = 0; i < count; ++i) CommonItems::UseItem(item_id);
  }
  // A capability hook of whichever screen shows; a screen without it skips.
  if (auto* screen = dynamic_cast<UnpackedChestOffersScreen*>(engine::CurrentScreen()))
    screen->ManageUnpackedChestOffers();
}

void AddCertainDelayedObjects(double money, double premium_money, double experience,
                              const std::vector<FoundItem>& found_items, double energy,
                              const std::string& cause) {
  TableRef delayed = UserRecords::Ensure(UserSaves::Data(), kDelayedKey, "");
  const std::array<double, 4> amounts = {money, premium_money, experience, energy};
  for (std::size_t i = 0; i < amounts.size(); ++i) {
    const char* key = kDelayedResources[i];
    if (!std::isfinite(amounts[i])) {
      engine::LogError(std::string("[offer] delayed ") + key + " left out: not a number");
      continue;
    }
    auto waiting = delayed->Get(key).Number();
    // Amounts of 0 are written too, because ProcessDelayedItems hands out resources only when all
    // four keys hold numbers. With 100 waiting and 50 added, 150 is stored.
    delayed->Set(key, waiting ? *waiting + amounts[i] : amounts[i]);
  }
  delayed->Set("cause", cause);
  for (const FoundItem& item : found_items) {
    // Item records share one table with the resource amounts and the cause, so an item with one of
    // those names would collide with that entry.
    if (item.item_id.empty() || IsDelayedResource(Value(item.item_id)) || item.item_id == "cause" ||
        !RecordPath(item.item_id)) {
      LogUnknownItem("delay", item.item_id);
      continue;
    }
    if (!std::isfinite(item.quantity)) {
      LogBadCount("delay", item.item_id, item.quantity);
      continue;
    }
    TableRef record = UserRecords::Ensure(delayed, item.item_id, kDelayedKey);
    const double waiting = record->Get("quantity").Number().value_or(0);
    record->Set("quantity", waiting + item.quantity);
    record->Set("cause", cause);
  }
  UserSaves::SaveData();
}

std::optional<double> TakeDelayedItem(std::string_view item_id) {
  TableRef delayed = UserRecords::Ensure(UserSaves::Data(), kDelayedKey, "");
  Table* record = delayed->Get(std::string(item_id)).TablePtr();
  // A missing record gives 0 and returns on the next line, so the record is known to exist when it
  // is zeroed.
  const double quantity = record ? record->Get("quantity").Number().value_or(0) : 0;
  if (!(quantity > 0)) return std::nullopt;
  record->Set("quantity", 0);
  LogDelayed("taken '" + std::string(item_id) + "'");
  return quantity;
}

void ProcessDelayedItems() {
  TableRef delayed = UserRecords::Ensure(UserSaves::Data(), kDelayedKey, "");
  // The map's award layer while it stands; without it the items keep waiting.
  CertainObjectsScreen* screen = ShownDrops();
  // Returning before any entry is touched keeps all rewards waiting for a later call.
  if (!screen) return;
  for (const auto& [key, value] : delayed->Entries()) {
    LogDelayed("process '" + ValueText(key) + "'");
    if (IsDelayedResource(key)) continue;
    Table* record = value.TablePtr();
    // This also passes over the shared "cause" entry, which holds text rather than a record.
    if (!record || !key.IsString()) continue;
    const double quantity = record->Get("quantity").Number().value_or(0);
    if (!(quantity > 0)) continue;
    LogDelayed("quantity '" + FormatNumber14(quantity) + "'");
    LogDelayed("success!");
    const std::string item_cause = record->Get("cause").String().value_or("");
    screen->AddCertainObjects(0, 0, 0, {FoundItem{key.AsString(), quantity}}, 0, item_cause);
    // Zeroed only once the screen has taken the item, so an error thrown by that call leaves the
    // quantity waiting. The emptied record stays in the table and is skipped next time by the test
    // above.
    record->Set("quantity", 0);
  }
  std::array<double, 4> amounts{};
  bool all_present = true;
  bool any_above_0 = false;
  for (std::size_t i = 0; i < amounts.size(); ++i) {
    auto n = delayed->Get(kDelayedResources[i]).Number();
    // One missing or non-numeric amount holds back the whole resource reward, and the other
    // amounts stay as they are.
    if (!n) {
      all_present = false;
      break;
    }
    amounts[i] = *n;
    if (*n > 0) any_above_0 = true;
  }
  // Amounts of 100, 0, 0 and 0 are handed out in one call; four zeros, as left by an earlier
  // hand-out, make none.
  if (!all_present || !any_above_0) return;
  const std::string cause = delayed->Get("cause").String().value_or("");
  screen->AddCertainObjects(amounts[0], amounts[1], amounts[2], {}, amounts[3], cause);
  for (const char* key : kDelayedResources) delayed->Set(key, 0);
}

void RemoveAllItems() {
  // Nothing below asks for an index, so the next reading builds it from the zeroed records. The
  // writes bypass ChangeCount, and without this call the kept lists would still name the old
  // items.
  HeldIndex::Forget();
  Table* items = UserSaves::Data()->Get(kItemsKey).TablePtr();
  if (!items) return;
  // Sets the quantity of each record one level below the given table and skips entries that are
  // not tables. The records themselves stay, so ItemInitialize will not refill them.
  auto zero_records = [](Table& section) {
    for (const auto& [id, record] : section.Entries())
      if (Table* r = record.TablePtr()) r->Set("quantity", 0);
  };
  for (const auto& [kind, section] : items->Entries()) {
    Table* t = section.TablePtr();
    if (!t) continue;
    const bool grouped =
        kind == Value(CollectionType::COLLECTION) || kind == Value(CollectionType::ARTIFACT);
    if (!grouped) {
      zero_records(*t);
      continue;
    }
    // Collections and artifact sets hold their records one level deeper, so each group is zeroed
    // as a section of its own.
    for (const auto& [group_id, group] : t->Entries())
      if (Table* g = group.TablePtr()) zero_records(*g);
  }
}

}  // namespace qm::User
