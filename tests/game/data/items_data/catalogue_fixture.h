// Small catalogues for tests: items of a kind, collection and artifact entries, locations placed in
// houses and shop records, put straight into the real registries so that the code under test asks
// them as the game does.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/run.h"
#include "core/value.h"
#include "game/common/constants/game_constants.h"
#include "game/data/items_data/artifacts_items_base.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/common_items.h"
#include "game/data/items_data/common_items_data.h"
#include "game/data/items_data/common_locations.h"
#include "game/data/items_data/common_shop_data.h"
#include "game/data/items_data/locations.h"
#include "game/data/items_data/totem_items.h"

namespace qm::testing {

// Appends a record with the id (and the fields, when given) to the kind's list and registers it.
inline void AddCatalogueItem(std::string_view kind, const std::string& id,
                             TableRef record = nullptr, CommonItemsData::ItemOperations ops = {}) {
  if (!record) record = Table::New();
  record->RawSet(Value("id"), Value(id));
  auto& lists = Run().Get<CommonItemsData::State>().lists;
  auto list = lists.begin();
  while (list != lists.end() && list->first != kind) ++list;
  if (list == lists.end()) list = lists.insert(lists.end(), {std::string(kind), {}});
  list->second.push_back({record, ops});
  CommonItems::Entry entry;
  entry.data = record;
  entry.type = std::string(kind);
  entry.index = static_cast<int64_t>(list->second.size());
  entry.ops = std::move(ops);
  CommonItems::PutItem(id, std::move(entry));
}

inline void AddCatalogueItem(std::string_view kind, const std::string& id,
                             std::initializer_list<std::pair<Value, Value>> fields) {
  AddCatalogueItem(kind, id, Table::Map(fields));
}

// Takes an item out of the item registry again.
inline void RemoveCatalogueItem(const std::string& id) {
  Run().Get<CommonItems::State>().item_data.erase(id);
}

// A collection or artifact as the data module writes it: item ids, final item id, more fields.
struct SetSpec {
  std::string id;
  std::vector<std::string> items;
  std::string final_item;
  std::vector<std::pair<std::string, Value>> fields = {};
};

inline TableRef SetList(const std::vector<SetSpec>& sets) {
  TableRef list = Table::New();
  for (const SetSpec& spec : sets) {
    TableRef items = Table::New();
    for (const std::string& item : spec.items) items->Append(Table::Map({{"id", Value(item)}}));
    TableRef set = Table::Map({{"id", Value(spec.id)},
                               {"name", Value(spec.id + " name")},
                               {"items", items},
                               {"final_item", Table::Map({{"id", Value(spec.final_item)}})}});
    for (const auto& [key, value] : spec.fields) set->RawSet(Value(key), value);
    list->Append(set);
  }
  return list;
}

// Loads the collections (and their items into the item registry) from the specs.
inline void InstallCollections(const std::vector<SetSpec>& sets) {
  CollectionsItemsBase::Load(SetList(sets));
}
inline void InstallArtifacts(const std::vector<SetSpec>& sets) {
  ArtifactsItemsBase::Load(SetList(sets));
}

// Enters one item of a collection (or its final item) in the collection and item registries, the
// collection standing as a record with only its id. For tests that need the lookup of an item's
// collection, not a whole collection.
inline void AddCollectionItem(const std::string& item, const std::string& collection,
                              bool final_item = false) {
  TableRef record = Table::Map({{"id", Value(item)}});
  CollectionsItemsBase::Entry entry{
      record, Table::Map({{"id", Value(collection)}}),
      std::string(final_item ? ItemType::COLLECTION_FINAL : ItemType::COLLECTIONS), 1,
      final_item ? std::nullopt : std::optional<int64_t>(1)};
  Run().Get<CollectionsItemsBase::State>().item_data[item] = entry;
  CommonItems::Entry common;
  common.data = record;
  common.type = entry.type;
  CommonItems::PutItem(item, std::move(common));
}

// Enters an artifact's final item in the artifact and item registries.
inline void AddArtifactFinalItem(const std::string& item, const std::string& artifact) {
  TableRef record = Table::Map({{"id", Value(item)}});
  Run().Get<ArtifactsItemsBase::State>().item_data[item] = ArtifactsItemsBase::Entry{
      record, Table::Map({{"id", Value(artifact)}}), std::string(ItemType::ARTIFACT), 1};
  CommonItems::Entry common;
  common.data = record;
  common.type = ItemType::ARTIFACT;
  CommonItems::PutItem(item, std::move(common));
}

// Registers a location of a house (a record with only its id, or the given record) in the index of
// locations, after the house's locations entered so far. For tests that need a location's house or
// record, not a whole town.
inline void PlaceLocation(const std::string& location, const std::string& house,
                          TableRef record = nullptr) {
  if (!record) record = Table::Map({{"id", Value(location)}});
  auto& index = Run().Get<CommonLocations::State>().location_data;
  std::size_t position = 1;
  for (const auto& [id, entry] : index)
    if (entry.house_id == house && id != location) ++position;
  index[location] =
      CommonLocations::Entry{record, position, house, std::string(ScreenType::HO_SCENE)};
}

// Installs a town from a registry table (see Locations::SetRegistry) and builds its index.
inline void InstallTown(const TableRef& registry) {
  Locations::SetRegistry(registry);
  Run().Get<CommonLocations::State>() = {};
  CommonLocations::Initialize();
}

// A town of houses, each with its locations (records with only an id), in the given order.
inline void InstallTown(
    const std::vector<std::pair<std::string, std::vector<std::string>>>& houses) {
  TableRef order = Table::New(), records = Table::New(), lists = Table::New();
  for (const auto& [house, locations] : houses) {
    order->Append(Value(house));
    records->RawSet(Value(house), Table::Map({{"id", Value(house)}}));
    TableRef list = Table::New();
    for (const std::string& location : locations)
      list->Append(Table::Map({{"id", Value(location)}}));
    lists->RawSet(Value(house), list);
  }
  InstallTown(
      Table::Map({{"HousesListId", order}, {"Houses", records}, {"LocationsInHouse", lists}}));
}

// Enters a shop record under its shop id, as the shop registry indexes the balance's lists.
inline void AddShopRecord(const TableRef& record, const std::string& section = "other") {
  CommonShopData::Entry entry{Balance::Ref(Value(record)), section, 1};
  Run().Get<CommonShopData::State>().item_data[record->RawGet("id").AsString()] = entry;
}

// Installs a totem catalogue of the totems (id, house), each with three pictures and no other
// field, and no placements.
inline void InstallTotems(const std::vector<std::pair<std::string, std::string>>& totems) {
  TableRef records = Table::New();
  for (const auto& [id, house] : totems)
    records->RawSet(
        Value(id),
        Table::Map({{"id", Value(id)},
                    {"house_id", Value(house)},
                    {"item_name", Value(id + " name")},
                    {"sprites", Table::List({id + "_1_spr", id + "_2_spr", id + "_3_spr"})}}));
  TotemItems::Load(records, nullptr);
}

}  // namespace qm::testing
