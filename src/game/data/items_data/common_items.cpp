// The item registry of the current run.
#include "game/data/items_data/common_items.h"

#include <functional>

#include "core/error.h"
#include "core/run.h"
#include "engine/html_log.h"
#include "game/data/balance/balance_proxy.h"
#include "game/data/items_data/artifacts_items_base.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/common_shop_data.h"
#include "game/data/utils/utils_downloads.h"

namespace qm::CommonItems {

namespace {

// Prefix of the assertion text; Initialize appends the offending id, so the failing record can be
// found in the data.
constexpr const char* kDuplicate = "\n\nThe item with such id already exists: ";

// The registry lives in the run's state, not in a global, so a new run starts with empty maps and
// `loaded` false.
State& S() {
  return Run().Get<State>();
}

// Looks at the text alone and never asks the registry: "tool_" by itself or "tool_x" passes IsTool
// even when no such item is registered. The empty test only matters for an empty prefix, which
// starts_with would accept.
bool HasPrefix(std::string_view text, std::string_view prefix) {
  return !text.empty() && text.starts_with(prefix);
}

// The entry of a given id; an unknown one is logged once and answers nullptr.
const Entry* Known(std::string_view item_id) {
  // An empty id is a caller's mistake, so it stops here instead of being logged as unknown.
  Assert(!item_id.empty());
  State& state = S();
  auto it = state.item_data.find(std::string(item_id));
  if (it != state.item_data.end()) return &it->second;
  // `insert(...).second` is true only the first time an id goes in, which limits the log to one
  // line per id. Reaload does not empty this set, so an id refused before a rebuild stays silent
  // after it.
  if (state.logged_unknown.insert(std::string(item_id)).second)
    engine::LogWarning("[common items] unknown item '" + std::string(item_id) + "' is refused");
  return nullptr;
}

// Nil stands both for an unknown id and for a record that lacks the field; callers that must tell
// the two apart ask Known first, as ShowInfo does.
Value Field(std::string_view item_id, const char* field) {
  const Entry* entry = Known(item_id);
  return entry ? entry->data->RawGet(field) : Value();
}

std::optional<std::string> TextField(std::string_view item_id, const char* field) {
  return Field(item_id, field).String();
}

bool FlagField(std::string_view item_id, const char* field) {
  return Truthy(Field(item_id, field));
}

void OnBalanceChange() {
  Reaload();
}

}  // namespace

// ---- building

void LoadData() {
  State& state = S();
  // Guards the listener as well as the data: a second pass would register OnBalanceChange again
  // and trip the duplicate assertion in Initialize.
  if (state.loaded) return;
  engine::WriteLog("[common items] loading data");
  CommonItemsData::Build();
  Initialize();
  // Set only after the build and the indexing, so a GameError thrown by Build leaves it false and
  // a later call tries again.
  state.loaded = true;
  Balance::OnChange().Add(&state, std::function<void()>(OnBalanceChange));
}

void Initialize() {
  engine::WriteLog("[common items] initializing data");
  State& state = S();
  for (const std::string& kind : CommonItemsData::Kinds()) {
    // Counts from 1 and restarts for each kind: the first "energy" record has index 1 however many
    // "other" records came before it.
    int64_t index = 0;
    for (const CommonItemsData::ItemRecord& record : CommonItemsData::Get(kind)) {
      ++index;
      const std::string id = record.data->RawGet("id").AsString();
      // One map holds every kind, so an id must be unique over all lists and not just within its
      // own. The check comes before emplace, which would silently keep the first entry.
      Assert(state.item_data.count(id) == 0, kDuplicate + id);
      Entry entry;
      entry.data = record.data;
      entry.type = kind;
      entry.index = index;
      entry.ops = record.ops;
      state.item_data.emplace(id, std::move(entry));
    }
  }
}

void Reaload() {
  engine::WriteLog("[common items] reloading data");
  // Build comes before the clearing: if a module fails to load, it throws here and the old entries
  // are still in place.
  CommonItemsData::Build();
  // Without this, the first id registered again would hit the duplicate assertion. It ends the
  // life of every Entry pointer handed out by Find or Known, so none may be held across a reload.
  S().item_data.clear();
  Initialize();
  // The clearing also dropped the collection and artifact entries, so both registries run again.
  // They come after Initialize because it asserts on an id that is already present, while PutItem
  // just overwrites.
  CollectionsItemsBase::Reload();
  ArtifactsItemsBase::Reload();
  CommonShopData::Initialize();
}

void PutItem(const std::string& item_id, Entry entry) {
  Assert(!item_id.empty());
  // Readers such as Field use `entry->data` without a null test, so a null record must never get
  // in.
  Assert(entry.data != nullptr);
  S().item_data[item_id] = std::move(entry);
}

// The quiet lookup: unlike Known, it neither logs an unknown id nor asserts on an empty one. The
// pointer holds until the registry is next cleared.
const Entry* Find(std::string_view item_id) {
  const State& state = S();
  auto it = state.item_data.find(std::string(item_id));
  return it == state.item_data.end() ? nullptr : &it->second;
}

// ---- prefix tests

bool IsTool(std::string_view item_id) {
  return HasPrefix(item_id, "tool_");
}
bool IsHint(std::string_view item_id) {
  return HasPrefix(item_id, "hint_");
}
bool IsAmulet(std::string_view item_id) {
  return HasPrefix(item_id, "amulet_");
}
bool IsEnergy(std::string_view item_id) {
  return HasPrefix(item_id, "energy_");
}
bool IsStrength(std::string_view item_id) {
  return HasPrefix(item_id, "strength_");
}
bool IsTotem(std::string_view item_id) {
  return HasPrefix(item_id, "totem_");
}
bool IsComplect(std::string_view item_id) {
  return HasPrefix(item_id, "complect_");
}
bool IsSpecial(std::string_view item_id) {
  return HasPrefix(item_id, "special_");
}
bool IsKeyItem(std::string_view item_id) {
  return HasPrefix(item_id, "key_item_");
}
bool IsArtifact(std::string_view collection_id) {
  return HasPrefix(collection_id, "artifact_");
}

// ---- lookups

std::optional<std::string> GetItemType(std::string_view item_id) {
  Assert(!item_id.empty());
  // Uses Find and not Known, because an id missing here may still belong to the artifact registry
  // and should not be logged as unknown.
  if (const Entry* entry = Find(item_id)) return entry->type;
  if (const ArtifactsItemsBase::Entry* part = ArtifactsItemsBase::Find(item_id)) return part->type;
  return std::nullopt;
}

bool CheckItemValid(std::string_view item_id) {
  Assert(!item_id.empty());
  return Find(item_id) != nullptr;
}

std::optional<ItemInfo> GetItemInfo(std::string_view item_id) {
  const Entry* entry = Known(item_id);
  if (!entry) return std::nullopt;
  return ItemInfo{entry->type, entry->data};
}

TableRef GetItemData(std::string_view item_id) {
  const Entry* entry = Known(item_id);
  return entry ? entry->data : nullptr;
}

std::optional<std::string> GetItemSprite(std::string_view item_id) {
  return TextField(item_id, "sprite");
}

std::optional<std::string> GetItemName(std::string_view item_id) {
  return TextField(item_id, "item_name");
}

std::optional<std::string> GetItemDescription(std::string_view item_id) {
  const Entry* entry = Known(item_id);
  if (!entry) return std::nullopt;
  const std::string id(item_id);
  // A text made here ends the search even when it is empty; only nullopt moves on to `item_info`.
  if (entry->ops.getItemInfo)
    if (std::optional<std::string> text = entry->ops.getItemInfo(id)) return text;
  // This operation returns a plain string, so once it is present the record's own `item_info`
  // field is not read, whatever the operation answers.
  if (entry->ops.item_info) return entry->ops.item_info(id);
  return entry->data->RawGet("item_info").String();
}

std::optional<std::string> GetItemUpdateVersion(std::string_view item_id) {
  return TextField(item_id, "update_ver");
}

std::optional<std::string> GetDownloadPackId(std::string_view item_id) {
  return TextField(item_id, "download_pack_id");
}

std::optional<std::string> GetItemDLCSprite(std::string_view item_id) {
  if (!Known(item_id)) return std::nullopt;
  std::optional<std::string> pack = GetDownloadPackId(item_id);
  // Nothing is returned both for a record without a pack and for one whose pack is not missing.
  if (!pack || !Utils::IsDLCPackMissing(*pack)) return std::nullopt;
  return std::string(CollectionsItemsBase::kDLCPlaceholderSprite);
}

std::optional<std::string> GetItemExchangeAmuletId(std::string_view item_id) {
  return TextField(item_id, "amulet_id");
}

Value GetItemSupportType(std::string_view item_id) {
  return Field(item_id, "support_type");
}

Value GetItemEventType(std::string_view item_id) {
  return Field(item_id, "event_type");
}

bool ShowInfo(std::string_view item_id) {
  // The Known test is needed: for an unknown id the flag reads as false, and its negation alone
  // would answer true.
  return Known(item_id) && !FlagField(item_id, "no_info");
}

SpriteOffset GetItemSpriteOffset(std::string_view item_id) {
  return SpriteOffsetOf(Field(item_id, "offset_in_collection"));
}

SpriteOffset SpriteOffsetOf(const Value& pair) {
  const Table* table = pair.TablePtr();
  if (!table) return {};
  // Table elements count from 1. Each coordinate falls back to 0 by itself, so a pair holding just
  // 12 gives {12, 0}.
  return SpriteOffset{table->RawGet(1).Number().value_or(0), table->RawGet(2).Number().value_or(0)};
}

bool ShouldShowOverlay(std::string_view item_id) {
  return FlagField(item_id, "show_overlay");
}

bool ShouldAmuletUseRealTimer(std::string_view item_id) {
  return FlagField(item_id, "enable_real_timer");
}

std::vector<std::string> GetAmuletTypeTable(std::string_view amulet_id) {
  std::vector<std::string> kinds;
  // A `type` that is not a table gives an empty list, and elements that are not texts are skipped
  // without a log line.
  if (const Table* list = Field(amulet_id, "type").TablePtr())
    for (const Value& kind : list->ListPart())
      if (kind.IsString()) kinds.push_back(kind.AsString());
  return kinds;
}

bool StartAmuletCustomFunction(std::string_view amulet_id) {
  const Entry* entry = Known(amulet_id);
  if (!entry || !entry->ops.custom_func) return false;
  auto custom = entry->ops.custom_func;  // a copy: the action may rebuild the registry
  // `entry` must not be read after this call, since a rebuild inside the action clears the map
  // that holds it.
  custom(std::string(amulet_id));
  return true;
}

bool StartAmuletOnStart(std::string_view amulet_id) {
  const Entry* entry = Known(amulet_id);
  if (!entry || !entry->ops.on_start) return false;
  auto start = entry->ops.on_start;  // a copy: the start may rebuild the registry
  start(std::string(amulet_id));
  return true;
}

std::optional<std::string> GetSpecialItemDescription(std::string_view item_id) {
  const Entry* entry = Known(item_id);
  if (!entry) return std::nullopt;
  // As in GetItemDescription, nullopt from the operation falls through to the record's text field.
  if (entry->ops.getSpecialItemInfo)
    if (std::optional<std::string> text = entry->ops.getSpecialItemInfo(std::string(item_id)))
      return text;
  return entry->data->RawGet("special_item_info").String();
}

void UseItem(std::string_view item_id) {
  const Entry* entry = Known(item_id);
  if (!entry || !entry->ops.use_item_func) return;
  auto use = entry->ops.use_item_func;  // a copy: using may rebuild the registry
  use(std::string(item_id));
}

bool IsUsable(std::string_view item_id) {
  const Entry* entry = Known(item_id);
  // Tests the same member that UseItem calls, so true means UseItem has an operation to run.
  return entry && static_cast<bool>(entry->ops.use_item_func);
}

std::optional<std::string> GetCollectionIdByItemId(std::string_view item_id) {
  Assert(!item_id.empty());
  // Collections are asked before artifacts, so an id held by both answers with its collection. The
  // item registry is not consulted, and an id neither knows gives nothing without a log line.
  if (auto collection = CollectionsItemsBase::GetCollectionIdByItemId(item_id)) return collection;
  return ArtifactsItemsBase::GetCollectionIdByItemId(item_id);
}

}  // namespace qm::CommonItems
