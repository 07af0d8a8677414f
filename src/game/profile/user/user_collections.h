// The collection records of the profile: which collections and artifact sets were compiled
// (`complete_collection_upgrade_notify`), which new-collection badges were seen
// (`collections.new_collection_flag`), which collection-complete dialogs were shown during the
// current award drop (`collections.collection_complete_dialog`), and how many collections and
// artifact sets are ready to compile, as last counted. The item quantities themselves are item
// records (user_items.h).
#pragma once

#include <string_view>

#include "core/value.h"

namespace qm::User {

// A zero quantity record, where missing, for every item and final item of every collection and for
// the final item of every artifact set, in database order.
void CollectionItemsInitialize();

// The collection's entry of `collection_complete_dialog` (Truthy; false when the map or entry is
// missing). Both make `collections` when missing; the setter makes the map. The id is asserted with
// "no collection id specified".
void setCollectionCompleteDialogStatus(std::string_view collection_id, bool value);
bool getCollectionCompleteDialogStatus(std::string_view collection_id);
// Removes the whole `collection_complete_dialog` map (nothing when absent).
void resetCollectionCompleteDialogStatus();

// The compiled flag of a collection or artifact set: set true ("no collection id specified"),
// read (false when missing; the id is asserted). Never cleared.
void setCompleteCollection(std::string_view collection_id);
bool getCompleteCollection(std::string_view collection_id);
// A deep copy of `complete_collection_upgrade_notify` (empty when absent): changing it changes
// nothing in the save.
TableRef GetCompleteCollectionList();

// The new-collection badge: marked seen; shown unless its entry is exactly true.
void SetNewCollectionFlagShown(std::string_view collection_id);
bool DoShowNewCollectionFlag(std::string_view collection_id);

// `collections_ready_quantity` / `artifacts_ready_quantity`, 0 when absent.
double GetCollectionsReadyQuantity();
double GetArtifactsReadyQuantity();
// Recount over the databases: the records released for this game version (`update_ver`, else
// "1.0.0") that are ready; stored in the two counters.
void UpdateCollectionReadyQuantity();
void UpdateArtifactReadyQuantity();
// True when every element of the record's `items` list is held (quantity not 0); tools and the
// final item are not looked at; an empty list is ready. An element without an item id is not held,
// and a record without an `items` list is not ready.
bool IsCollectionReady(const Value& collection_data);

}  // namespace qm::User
