// What the collection and artifact registries share: reading a list of sets (a set is a record
// with an `id`, a `final_item` record and an `items` list of five records, each with an `id`),
// putting the phone offsets of its items in place, taking a list into a registry, and the listing
// of a list that the collections dialog reads: which sets are of a newer game version.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/error.h"
#include "core/value.h"

namespace qm::ItemSets {

// The number of items of every collection and every artifact.
inline constexpr std::size_t kItemsPerSet = 5;

// Reads the data module of a list of sets and checks its form. A module that is not shipped gives
// an empty list and a log line; one that cannot be read, or a set without an id, a final item
// with an id or exactly five items with ids, is a GameError naming the file and the set.
TableRef LoadSets(std::string_view unit);
// The checks on a list already read (`where` names it in the error); with `five_items` false a
// set may hold any number of items (a list made by code rather than shipped).
void CheckSets(const TableRef& sets, std::string_view where, bool five_items = true);

// Makes a list handed in ready to register: checks it (ids only), resolves the data texts of each
// set and its final item (and of its items, with `item_texts`), and puts the phone offsets in
// place.
void PrepareSets(const TableRef& sets, std::string_view where, bool item_texts);

// The set's version (`update_ver`) is not newer than the game's, or than the version the tester
// chose in the support menu once it has been changed there. A set without one is of every version.
bool IsProperVersion(const TableRef& set);
// Names the version IsProperVersion holds the sets against: the same text while it decides alike.
std::string DecidingVersion();

// A list of sets as the lists that show it read it: its sets in order, and which of them are of a
// game version newer than the one that decides.
struct Listing {
  std::vector<TableRef> records;
  std::vector<bool> newer;  // one a record
  int newer_count = 0;
  std::string version;  // the deciding version the marks were read against

  // The records that are tables, in order, each marked by `is_newer`.
  static std::shared_ptr<const Listing> Of(std::vector<TableRef> records,
                                           const std::function<bool(const TableRef&)>& is_newer,
                                           std::string version = {});
};
// The listing of a list of sets against the deciding version.
std::shared_ptr<const Listing> ReadListing(const TableRef& sets);

// The state of a registry of sets: the list it took, its entries by item id and its listing.
template <class Entry>
struct Registry {
  TableRef database;
  std::unordered_map<std::string, Entry> item_data;
  std::shared_ptr<const Listing> listing;  // read whenever the list is registered

  // The list taken; an empty one before any was.
  const TableRef& Database() {
    if (!database) database = Table::New();
    return database;
  }
  // The listing, read again when the deciding version has changed since.
  std::shared_ptr<const Listing> CurrentListing() {
    if (!listing || listing->version != DecidingVersion()) listing = ReadListing(Database());
    return listing;
  }
};

// Registers the registry's list anew: drops its entries, lets it register them again and reads its
// listing.
template <class Entry>
void Reregister(Registry<Entry>& registry, void (*initialize)()) {
  registry.item_data.clear();
  initialize();
  registry.listing = ReadListing(registry.Database());
}

// Takes a list into a registry: prepares it (PrepareSets), makes it the registry's list, lets the
// registry describe its items, then registers it (Reregister).
template <class Entry>
void TakeSets(Registry<Entry>& registry, const TableRef& sets, std::string_view where,
              bool item_texts, void (*describe)(), void (*initialize)()) {
  Assert(sets != nullptr);
  PrepareSets(sets, where, item_texts);
  registry.database = sets;
  registry.item_data.clear();
  describe();
  Reregister(registry, initialize);
}

// On phones: for the set's final item and then each item, `offset_in_collection_iphone` (when
// given) replaces `offset_in_collection`. Tablets keep their offsets.
void UsePhoneOffsets(const TableRef& set);

// The id of a set or item record (checked to be a text when the list was read).
std::string IdOf(const TableRef& record);
// The set of the list with the id (nullptr when none) and its place in the list, from 1.
TableRef FindSet(const TableRef& sets, std::string_view id);
std::optional<int64_t> SetIndex(const TableRef& sets, std::string_view id);
// Copies the set's `update_ver`, `support_type` and `event_type` onto one of its items (an absent
// value of the set clears the item's).
void CopySetFields(const TableRef& set, const TableRef& item);

// The set's items list (nullptr when it has none).
TableRef Items(const TableRef& set);
// The set's final item record (nullptr when it has none).
TableRef FinalItem(const TableRef& set);

}  // namespace qm::ItemSets
