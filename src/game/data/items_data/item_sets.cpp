// Reading and preparing the lists of collections and artifacts.
#include "game/data/items_data/item_sets.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/error.h"
#include "engine/html_log.h"
#include "game/common/support/support_values.h"
#include "game/common/utils/data_texts.h"
#include "game/common/utils/utils_platform.h"
#include "game/data/balance/balance_access.h"
#include "game/data/support/support_versions.h"
#include "game/data/units/unit_lookup.h"
#include "game/data/utils/utils_version.h"

namespace qm::ItemSets {

namespace {

// False for a record that is not a table, and for an id that is missing, empty or not a string.
bool HasId(const Value& record) {
  const Table* table = record.TablePtr();
  if (!table) return false;
  const Value id = table->RawGet("id");
  return id.IsString() && !id.AsString().empty();
}

// The phone field stays in the record, so running this twice leaves the same offset as running it
// once.
void PhoneOffset(const Value& record) {
  Table* table = record.TablePtr();
  if (!table) return;
  const Value phone = table->RawGet("offset_in_collection_iphone");
  if (!phone.IsNil()) table->RawSet(Value("offset_in_collection"), phone);
}

}  // namespace

// Needs a non-null record whose id has passed CheckSets, since the id is read as a string without
// a test.
std::string IdOf(const TableRef& record) {
  return record->RawGet("id").AsString();
}

TableRef FindSet(const TableRef& sets, std::string_view id) {
  std::optional<int64_t> index = SetIndex(sets, id);
  // SetIndex counts from 1 as the table does, so its result indexes the list directly.
  return index ? sets->RawGet(*index).AsTable() : nullptr;
}

std::optional<int64_t> SetIndex(const TableRef& sets, std::string_view id) {
  // An empty id finds nothing, and a null list counts as one without sets.
  if (!sets || id.empty()) return std::nullopt;
  int64_t index = 0;
  for (const Value& set : sets->ListPart()) {
    ++index;
    // Each entry is taken as a table with a string id, which holds for lists that went through
    // CheckSets. When two sets share an id, the first one wins.
    if (IdOf(set.AsTable()) == id) return index;
  }
  return std::nullopt;
}

void CopySetFields(const TableRef& set, const TableRef& item) {
  // An absent field reads as nil, and it is that nil which clears the item's own value.
  for (const char* field : {"update_ver", "support_type", "event_type"})
    item->RawSet(Value(field), set->RawGet(field));
}

TableRef Items(const TableRef& set) {
  Value items = set ? set->RawGet("items") : Value();
  return items.IsTable() ? items.AsTable() : nullptr;
}

TableRef FinalItem(const TableRef& set) {
  Value final_item = set ? set->RawGet("final_item") : Value();
  return final_item.IsTable() ? final_item.AsTable() : nullptr;
}

// Stops at the first fault. Later code leans on these checks and reads ids, items and final items
// without testing them again.
void CheckSets(const TableRef& sets, std::string_view where, bool five_items) {
  std::size_t position = 0;
  for (const Value& set : sets->ListPart()) {
    ++position;
    // Until the id is known to be good, the error can name the set only by its place, counted from
    // 1; after that `named` uses the id.
    const std::string at = std::string(where) + ": set " + std::to_string(position);
    if (!HasId(set)) throw GameError("[item sets] " + at + " has no id");
    const TableRef& record = set.AsTable();
    const std::string named = std::string(where) + ": " + record->RawGet("id").AsString();
    if (!HasId(Value(FinalItem(record))))
      throw GameError("[item sets] " + named + " has no final item with an id");
    TableRef items = Items(record);
    if (!items) throw GameError("[item sets] " + named + " has no items");
    if (five_items && items->Length() != kItemsPerSet)
      throw GameError("[item sets] " + named + " does not have five items");
    for (const Value& item : items->ListPart())
      if (!HasId(item)) throw GameError("[item sets] " + named + " has an item without an id");
  }
}

TableRef LoadSets(std::string_view unit) {
  // Looked up first because RequireUnitCopy is for units that must exist; here an absent unit is
  // only worth a warning.
  if (!FindUnit(unit)) {
    engine::LogWarning("[item sets] '" + std::string(unit) + "' is not shipped");
    return Table::New();
  }
  const std::string path = RequireUnitPath(unit);
  TableRef sets = RequireUnitCopy(unit);
  CheckSets(sets, path);
  return sets;
}

void PrepareSets(const TableRef& sets, std::string_view where, bool item_texts) {
  // Must come first: the loop below uses each set's final item and items without a null test. Ids
  // already present are required, but the item count is left free.
  CheckSets(sets, where, false);
  for (const Value& set : sets->ListPart()) {
    ResolveTextFields(set.AsTable());
    ResolveTextFields(FinalItem(set.AsTable()));
    if (item_texts)
      for (const Value& item : Items(set.AsTable())->ListPart()) ResolveTextFields(item.AsTable());
    UsePhoneOffsets(set.AsTable());
  }
}

void UsePhoneOffsets(const TableRef& set) {
  // Leaves before any record is touched, so on other devices the phone field has no effect.
  if (!Utils::isIphone()) return;
  PhoneOffset(Value(FinalItem(set)));
  if (TableRef items = Items(set))
    for (const Value& item : items->ListPart()) PhoneOffset(item);
}

bool IsProperVersion(const TableRef& set) {
  const std::optional<std::string> version =
      set ? set->RawGet("update_ver").String() : std::nullopt;
  // The view points into `version`, so that string has to stay alive until the calls below return.
  const std::optional<std::string_view> key =
      version ? std::optional<std::string_view>(*version) : std::nullopt;
  // Once the override is on, only the chosen version decides; the two tests are not combined.
  if (Support::CollectionVersionOverride()) return Support::IsProperVersion(key);
  return Utils::IsProperVersion(key);
}

// The prefix keeps the two sources apart: "chosen 1.5" and "running 1.5" differ, so
// Registry::CurrentListing reads its listing again when the override is switched on, even if the
// version number is the same.
std::string DecidingVersion() {
  if (Support::CollectionVersionOverride())
    return "chosen " + Support::getGameVersion().value_or(std::string());
  return "running " + Balance::RunningGameVersion();
}

std::shared_ptr<const Listing> Listing::Of(std::vector<TableRef> records,
                                           const std::function<bool(const TableRef&)>& is_newer,
                                           std::string version) {
  auto listing = std::make_shared<Listing>();
  listing->version = std::move(version);
  listing->records.reserve(records.size());
  for (TableRef& record : records) {
    // Null records are left out of both vectors, so `records` and `newer` keep the same length and
    // a shared index.
    if (!record) continue;
    // Has to be asked before the record is moved into the listing, since `record` must not be used
    // afterwards. Without a test function no record is marked newer.
    const bool newer = is_newer && is_newer(record);
    listing->records.push_back(std::move(record));
    listing->newer.push_back(newer);
    if (newer) ++listing->newer_count;
  }
  return listing;
}

std::shared_ptr<const Listing> ReadListing(const TableRef& sets) {
  std::vector<TableRef> records;
  const std::size_t length = sets ? sets->Length() : 0;
  records.reserve(length);
  // Table places start at 1. Entries that are not tables are skipped, so a listing index can fall
  // behind the list's place: with a non-table second of three entries, the third becomes
  // records[1].
  for (std::size_t i = 1; i <= length; ++i) {
    const Value record = sets->RawGet(static_cast<double>(i));
    if (record.IsTable()) records.push_back(record.AsTable());
  }
  // A list holds few versions: each is held against the deciding one once.
  std::unordered_map<std::string, bool> proper;
  // The test holds `proper` by reference; this is sound because Of calls it before returning and
  // does not store it.
  return Listing::Of(
      std::move(records),
      [&proper](const TableRef& set) {
        const Value version = set->RawGet("update_ver");
        // Without a string version there is no key to remember the answer under, so the test is
        // run for each such set.
        if (!version.IsString()) return !IsProperVersion(set);
        // The false is a placeholder, overwritten at once when the version is new to the map. Ten
        // sets of two versions thus cost two version tests.
        auto [at, added] = proper.try_emplace(version.AsString(), false);
        if (added) at->second = IsProperVersion(set);
        // The map stores "proper" while the listing marks "newer", hence the negation.
        return !at->second;
      },
      DecidingVersion());
}

}  // namespace qm::ItemSets
