// The artifacts and their registry of the current run.
#include "game/data/items_data/artifacts_items_base.h"

#include "core/error.h"
#include "core/run.h"
#include "core/safe_format.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/data_texts.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_collections.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/item_sets.h"
#include "game/data/utils/utils_downloads.h"

namespace qm::ArtifactsItemsBase {

namespace {

// Keeps a per-run index from item id to the item's record, its owning artifact and that artifact's
// place in the list, and answers lookups from it. Load hands the list to ItemSets together with
// createItemsInfo, which writes the descriptions, and Initialize, which fills the index. Lookups
// by item id go through Find on that index, while lookups by artifact id search the list itself,
// so the two agree only after registration.
constexpr const char* kDuplicate = "\n\nThe item with such id already exists: ";

State& S() {
  return Run().Get<State>();
}

using ItemSets::IdOf;

}  // namespace

void Load() {
  Load(ItemSets::LoadSets(kUnit));
}

void Load(const TableRef& database) {
  // Parts keep their collections' texts.
  ItemSets::TakeSets(S(), database, kUnit, false, createItemsInfo, Initialize);
}

// Only adds entries and never clears, so a second call on a filled index stops at the first part
// with the duplicate assertion. Reload goes through ItemSets::Reregister for that reason.
void Initialize() {
  State& state = S();
  if (!state.database) return;
  // Places count from 1, and the parts and final item of one artifact share the number: everything
  // in the third record gets 3.
  int64_t index = 0;
  for (const Value& value : state.database->ListPart()) {
    ++index;
    const TableRef& artifact = value.AsTable();
    for (const Value& part : ItemSets::Items(artifact)->ListPart()) {
      const std::string id = IdOf(part.AsTable());
      // Checked before the write because operator[] below would replace an existing entry without
      // a word.
      Assert(state.item_data.count(id) == 0, kDuplicate + id);
      // The kind stored here is what later tells a part from a final item, since both live in the
      // same map.
      state.item_data[id] =
          Entry{part.AsTable(), artifact, std::string(ItemType::COLLECTIONS), index};
    }
    const TableRef final_item = ItemSets::FinalItem(artifact);
    // Only the final item receives the artifact's set fields; the part entries are left as they
    // are.
    ItemSets::CopySetFields(artifact, final_item);
    const std::string id = IdOf(final_item);
    state.item_data[id] = Entry{final_item, artifact, std::string(ItemType::ARTIFACT), index};
    CommonItems::Entry common;
    // The item registry and this index refer to the same record, so a later change to it shows in
    // both.
    common.data = final_item;
    common.type = ItemType::ARTIFACT;
    CommonItems::PutItem(id, std::move(common));
  }
}

void Reload() {
  ItemSets::Reregister(S(), Initialize);
}

void createItemsInfo() {
  const State& state = S();
  if (!state.database) return;
  // The template is read once and filled for each artifact. Running this again overwrites the
  // earlier `item_info` with text from the current template.
  const std::string description = GetString("artifacts", "artifact_description_lbl");
  for (const Value& value : state.database->ListPart()) {
    const TableRef& artifact = value.AsTable();
    ItemSets::FinalItem(artifact)->RawSet(Value("item_info"),
                                          Value(SafeFormat(description, artifact->RawGet("name"))));
  }
}

TableRef ArtifactsDataBase() {
  return S().Database();
}

std::shared_ptr<const ItemSets::Listing> Listing() {
  return S().CurrentListing();
}

// The pointer leads into the index itself, so it must not be kept across a Reload.
const Entry* Find(std::string_view item_id) {
  if (item_id.empty()) return nullptr;
  const State& state = S();
  auto it = state.item_data.find(std::string(item_id));
  return it == state.item_data.end() ? nullptr : &it->second;
}

const Entry* GetArtefactItemData(std::string_view item_id) {
  Assert(!item_id.empty());
  return Find(item_id);
}

const Entry* GetCollectionItemData(std::string_view item_id) {
  return GetArtefactItemData(item_id);
}

TableRef GetArtifactData(std::string_view artifact_id) {
  return ItemSets::FindSet(S().database, artifact_id);
}

std::optional<int64_t> GetArtifactIndex(std::string_view artifact_id) {
  Assert(!artifact_id.empty());
  return ItemSets::SetIndex(S().database, artifact_id);
}

CommonItems::SpriteOffset GetItemSpriteOffset(std::string_view item_id) {
  const Entry* entry = GetArtefactItemData(item_id);
  if (!entry) return {};
  return CommonItems::SpriteOffsetOf(entry->record->RawGet("offset_in_collection"));
}

std::optional<std::string> GetCollectionIdByItemId(std::string_view item_id) {
  const Entry* entry = Find(item_id);
  if (!entry) return std::nullopt;
  return IdOf(entry->collection);
}

std::optional<std::string> GetArtifactIdByFinalItemId(std::string_view item_id) {
  const Entry* entry = Find(item_id);
  // Parts are found by the same lookup, so the kind has to be compared before the owner is given
  // out.
  if (!entry || entry->type != ItemType::ARTIFACT) return std::nullopt;
  return IdOf(entry->collection);
}

bool IsArtifact(std::string_view item_id) {
  // Find accepts an empty id quietly, so the requirement is enforced here.
  Assert(!item_id.empty());
  return Find(item_id) != nullptr;
}

std::optional<std::string> GetArtifactItemLinkedWithAmulet(std::string_view amulet_id) {
  Assert(!amulet_id.empty(), "Wrong amulet id");
  const State& state = S();
  if (!state.database) return std::nullopt;
  // A scan in list order that stops at the first match. An artifact without `amulet_id` yields
  // nil, which does not equal the string, and is passed over.
  for (const Value& value : state.database->ListPart()) {
    const TableRef final_item = ItemSets::FinalItem(value.AsTable());
    if (final_item->RawGet("amulet_id") == Value(amulet_id)) return IdOf(final_item);
  }
  return std::nullopt;
}

std::optional<std::string> GetItemDLCSprite(std::string_view item_id) {
  Assert(!item_id.empty());
  // A part resolves to the artifact here, not to its own collection, so the artifact's packs
  // decide its picture.
  std::optional<std::string> artifact = GetCollectionIdByItemId(item_id);
  if (!artifact) return std::nullopt;
  const Balance::Ref packs = Balance::GetCollectionDownloadPackId(*artifact);
  // One missing pack is enough: with two packs, the first present and the second missing, the
  // second turn returns the placeholder. Entries that are not strings are skipped, and an empty
  // list falls through to nothing.
  for (const Balance::Ref& pack : packs.List()) {
    std::optional<std::string> id = pack.String();
    if (id && Utils::IsDLCPackMissing(*id))
      return std::string(CollectionsItemsBase::kDLCPlaceholderSprite);
  }
  return std::nullopt;
}

}  // namespace qm::ArtifactsItemsBase
