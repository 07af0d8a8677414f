// The collections and their registry of the current run.
#include "game/data/items_data/collections_items_base.h"

#include "core/error.h"
#include "core/run.h"
#include "core/safe_format.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/data_texts.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_collections.h"
#include "game/data/items_data/common_items.h"
#include "game/data/items_data/item_sets.h"
#include "game/data/utils/utils_downloads.h"

namespace qm::CollectionsItemsBase {

namespace {

// Registers each collection's items and final item twice: in a per-run index that remembers the
// owning collection and slot, and in the general item registry. Load passes the list to ItemSets
// with createItemsInfo for the texts and Initialize for the registration. Questions about an item
// go through GetCollectionItemData and then read the owning collection's record. Questions about a
// collection id search the list directly and do not touch the index.
constexpr const char* kDuplicate = "\n\nThe item with such id already exists: ";

State& S() {
  return Run().Get<State>();
}

using ItemSets::IdOf;

// Writes one entry to both registries, so that they hold the same record, kind and indexes. It
// replaces whatever is under the id, which leaves the duplicate check to the caller.
void Register(const std::string& id, Entry entry) {
  CommonItems::Entry common;
  common.data = entry.record;
  common.type = entry.type;
  common.collection_index = entry.collection_index;
  common.item_index = entry.item_index;
  CommonItems::PutItem(id, std::move(common));
  // The move comes last because the fields copied above are read from the entry.
  S().item_data[id] = std::move(entry);
}

}  // namespace

void Load() {
  Load(ItemSets::LoadSets(kUnit));
}

void Load(const TableRef& database) {
  ItemSets::TakeSets(S(), database, kUnit, true, createItemsInfo, Initialize);
}

// Adds to the index without clearing it, so calling it twice on the same list ends in the
// duplicate assertion; Reload is the way to register again.
void Initialize() {
  State& state = S();
  if (!state.database) return;
  int64_t index = 0;
  for (const Value& value : state.database->ListPart()) {
    ++index;
    const TableRef& collection = value.AsTable();
    // The slot restarts at 1 for each collection. The second item of the third collection gets
    // index 3 and slot 2, and that collection's final item gets index 3 and no slot.
    int64_t slot = 0;
    for (const Value& item : ItemSets::Items(collection)->ListPart()) {
      ++slot;
      const std::string id = IdOf(item.AsTable());
      // Has to precede Register, which would overwrite the earlier item in both registries.
      Assert(state.item_data.count(id) == 0, kDuplicate + id);
      ItemSets::CopySetFields(collection, item.AsTable());
      Register(id,
               Entry{item.AsTable(), collection, std::string(ItemType::COLLECTIONS), index, slot});
    }
    const TableRef final_item = ItemSets::FinalItem(collection);
    ItemSets::CopySetFields(collection, final_item);
    Register(IdOf(final_item), Entry{final_item, collection,
                                     std::string(ItemType::COLLECTION_FINAL), index, std::nullopt});
  }
}

void Reload() {
  ItemSets::Reregister(S(), Initialize);
}

void createItemsInfo() {
  const State& state = S();
  if (!state.database) return;
  // Items and final items use different templates, each read once before the loop and filled with
  // the collection's name.
  const std::string item_template = GetString("collections", "collection_item_template_lbl");
  const std::string final_template = GetString("collections", "collection_final_item_template_lbl");
  for (const Value& value : state.database->ListPart()) {
    const TableRef& collection = value.AsTable();
    const Value name = collection->RawGet("name");
    for (const Value& item : ItemSets::Items(collection)->ListPart())
      item.AsTable()->RawSet(Value("item_info"), Value(SafeFormat(item_template, name)));
    ItemSets::FinalItem(collection)
        ->RawSet(Value("item_info"), Value(SafeFormat(final_template, name)));
  }
}

TableRef CollectionsDataBase() {
  return S().Database();
}

std::shared_ptr<const ItemSets::Listing> Listing() {
  return S().CurrentListing();
}

// An empty id asserts, whereas an unknown one gives nullptr. The pointer leads into the index and
// must not outlive a Reload.
const Entry* GetCollectionItemData(std::string_view item_id) {
  Assert(!item_id.empty());
  const State& state = S();
  auto it = state.item_data.find(std::string(item_id));
  return it == state.item_data.end() ? nullptr : &it->second;
}

bool isCollectionItem(std::string_view item_id) {
  // The emptiness test comes first because the lookup asserts on an empty id.
  return !item_id.empty() && GetCollectionItemData(item_id) != nullptr;
}

std::optional<std::string> GetCollectionIdByItemId(std::string_view item_id) {
  const Entry* entry = GetCollectionItemData(item_id);
  if (!entry) return std::nullopt;
  return IdOf(entry->collection);
}

std::optional<int64_t> GetItemIndexInCollection(std::string_view item_id) {
  const Entry* entry = GetCollectionItemData(item_id);
  // An empty result has two meanings: the id is unknown, or it names a final item, which has no
  // slot.
  return entry ? entry->item_index : std::nullopt;
}

std::optional<std::string> GetCollectionName(std::string_view item_id) {
  const Entry* entry = GetCollectionItemData(item_id);
  if (!entry) return std::nullopt;
  return entry->collection->RawGet("name").String();
}

// Works through the owning collection, so a final item's id gives back that same id.
std::optional<std::string> GetCollectionFinalItemId(std::string_view item_id) {
  const Entry* entry = GetCollectionItemData(item_id);
  if (!entry) return std::nullopt;
  return IdOf(ItemSets::FinalItem(entry->collection));
}

// Unlike the slot, this is set for final items too, so an empty result means only that the id is
// unknown.
std::optional<int64_t> GetCollectionIndexByItemId(std::string_view item_id) {
  const Entry* entry = GetCollectionItemData(item_id);
  if (!entry) return std::nullopt;
  return entry->collection_index;
}

std::optional<std::string> GetItemDLCSprite(std::string_view item_id) {
  // Returns early because the lookup below asserts on an empty id, while this function accepts
  // one.
  if (item_id.empty()) return std::nullopt;
  std::optional<std::string> collection = GetCollectionIdByItemId(item_id);
  if (!collection) return std::nullopt;
  // A collection has a single pack id here, not a list as artifacts do. A balance value that is
  // not a string counts as no pack.
  std::optional<std::string> pack = Balance::GetCollectionDownloadPackId(*collection).String();
  if (!pack || !Utils::IsDLCPackMissing(*pack)) return std::nullopt;
  return std::string(kDLCPlaceholderSprite);
}

TableRef GetCollectionData(std::string_view collection_id) {
  return ItemSets::FindSet(S().database, collection_id);
}

std::optional<int64_t> GetCollectionIndex(std::string_view collection_id) {
  Assert(!collection_id.empty());
  return ItemSets::SetIndex(S().database, collection_id);
}

// An unknown collection and a known one without the field both give an empty value, so a caller
// cannot tell them apart by this result.
Value GetCollectionSupportType(std::string_view collection_id) {
  Assert(!collection_id.empty());
  TableRef collection = GetCollectionData(collection_id);
  return collection ? collection->RawGet("support_type") : Value();
}

Value GetCollectionEventType(std::string_view collection_id) {
  Assert(!collection_id.empty());
  TableRef collection = GetCollectionData(collection_id);
  return collection ? collection->RawGet("event_type") : Value();
}

std::optional<std::string> GetFinalItemIdByCollectionId(std::string_view collection_id) {
  Assert(!collection_id.empty());
  TableRef collection = GetCollectionData(collection_id);
  // Tested before the final item is read, since an unknown id leaves no record to read it from.
  if (!collection) return std::nullopt;
  return IdOf(ItemSets::FinalItem(collection));
}

}  // namespace qm::CollectionsItemsBase
