// Collection records: compiled flags, badges, dialog flags and ready counters.
#include "game/profile/user/user_collections.h"

#include <string>

#include "core/error.h"
#include "game/common/constants/game_constants.h"
#include "game/data/items_data/artifacts_items_base.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/utils/utils_version.h"
#include "game/profile/user/user_items.h"
#include "game/store/user_save_records.h"
#include "game/store/user_saves.h"

namespace qm::User {

namespace {

// Records what the player has done with collections and counts which ones are ready to compile.
// The databases supply the ids and item lists, the item records supply the quantities held, and
// the save keeps the flags under those ids. The ready counters are stored results: reading one
// does not recount, so an Update call has to follow a change in items before the number reflects
// it.
constexpr const char* kNoCollectionId = "no collection id specified";
constexpr const char* kCompiled = "complete_collection_upgrade_notify";
constexpr const char* kDialogs = "collection_complete_dialog";

const TableRef& Save() {
  return UserSaves::Data();
}

TableRef Collections() {
  // Creates the record when it is missing, so even a getter that goes through here can add an
  // empty `collections` to the save.
  return UserRecords::Ensure(Save(), "collections", "");
}

// The string id of a record's field (`id` of the record itself, or of a child record).
std::optional<std::string> IdOf(const Value& record) {
  // Gives nothing for a value that is not a table, so callers can pass a missing `final_item`
  // straight in. An empty id is treated like a missing one.
  Table* t = record.TablePtr();
  if (!t) return std::nullopt;
  Value id = t->Get("id");
  if (!id.IsString() || id.AsString().empty()) return std::nullopt;
  return id.AsString();
}

std::vector<Value> Records(const Value& database) {
  Table* list = database.TablePtr();
  return list ? list->ListPart() : std::vector<Value>();
}

// The released records of a database that are ready.
double CountReady(const Value& database) {
  double count = 0;
  for (const Value& record : Records(database)) {
    Table* t = record.TablePtr();
    if (!t) continue;
    Value version = t->Get("update_ver");
    const std::string ver =
        version.IsString() ? version.AsString() : std::string(DefaultVersionValue);
    // The version is tested first, so unreleased records are left out without looking up their
    // items.
    if (Utils::IsProperVersion(ver) && IsCollectionReady(record)) count += 1;
  }
  return count;
}

}  // namespace

void CollectionItemsInitialize() {
  for (const Value& collection : Records(Value(CollectionsItemsBase::CollectionsDataBase()))) {
    std::optional<std::string> id = IdOf(collection);
    // Item records are made under the collection's id, so a collection without one is skipped
    // together with its items.
    if (!id) continue;
    if (Table* items = collection.TablePtr()->Get("items").TablePtr())
      for (const Value& item : items->ListPart())
        if (std::optional<std::string> item_id = IdOf(item))
          CollectionItemInitialize(*id, *item_id);
    // The final item is a record of its own beside the `items` list, so it needs its own call. It
    // is still set up when the list is missing.
    if (std::optional<std::string> final_id = IdOf(collection.TablePtr()->Get("final_item")))
      CollectionItemInitialize(*id, *final_id);
  }
  for (const Value& set : Records(Value(ArtifactsItemsBase::ArtifactsDataBase()))) {
    std::optional<std::string> id = IdOf(set);
    if (!id) continue;
    if (std::optional<std::string> final_id = IdOf(set.TablePtr()->Get("final_item")))
      ArtifactInitialize(*id, *final_id);
  }
}

void setCollectionCompleteDialogStatus(std::string_view collection_id, bool value) {
  Assert(!collection_id.empty(), kNoCollectionId);
  UserRecords::Ensure(Collections(), kDialogs, "collections")->Set(Value(collection_id), value);
}

bool getCollectionCompleteDialogStatus(std::string_view collection_id) {
  Assert(!collection_id.empty(), kNoCollectionId);
  TableRef dialogs = UserRecords::Child(Collections(), kDialogs, "collections");
  return dialogs && UserRecords::Flag(*dialogs, Value(collection_id));
}

void resetCollectionCompleteDialogStatus() {
  // Looks the record up without creating it, so a reset on a save without collections writes
  // nothing. Storing nil drops the whole map in one step.
  if (TableRef collections = UserRecords::Child(Save(), "collections", ""))
    collections->Set(kDialogs, Value());
}

void setCompleteCollection(std::string_view collection_id) {
  Assert(!collection_id.empty(), kNoCollectionId);
  // This map sits at the root of the save, not under `collections` like the dialog and badge maps.
  UserRecords::Ensure(Save(), kCompiled, "")->Set(Value(collection_id), true);
}

bool getCompleteCollection(std::string_view collection_id) {
  Assert(!collection_id.empty(), "assertion failed!");
  TableRef compiled = UserRecords::Child(Save(), kCompiled, "");
  return compiled && UserRecords::Flag(*compiled, Value(collection_id));
}

TableRef GetCompleteCollectionList() {
  TableRef compiled = UserRecords::Child(Save(), kCompiled, "");
  return compiled ? DeepCopy(compiled) : Table::New();
}

void SetNewCollectionFlagShown(std::string_view collection_id) {
  Assert(!collection_id.empty(), "assertion failed!");
  UserRecords::Ensure(Collections(), "new_collection_flag", "collections")
      ->Set(Value(collection_id), true);
}

bool DoShowNewCollectionFlag(std::string_view collection_id) {
  Assert(!collection_id.empty(), "assertion failed!");
  TableRef seen = UserRecords::Child(Collections(), "new_collection_flag", "collections");
  // The stored flag means "seen", hence the negation: with no map or no entry yet, the badge is
  // shown.
  return !(seen && IsTrue(seen->Get(Value(collection_id))));
}

double GetCollectionsReadyQuantity() {
  return Save()->Get("collections_ready_quantity").Number().value_or(0);
}

double GetArtifactsReadyQuantity() {
  return Save()->Get("artifacts_ready_quantity").Number().value_or(0);
}

void UpdateCollectionReadyQuantity() {
  // Replaces the old number with a full recount, so repeated calls do not add up. If 4 was stored
  // and 3 collections are ready now, 3 is stored.
  Save()->Set("collections_ready_quantity",
              CountReady(Value(CollectionsItemsBase::CollectionsDataBase())));
}

void UpdateArtifactReadyQuantity() {
  Save()->Set("artifacts_ready_quantity",
              CountReady(Value(ArtifactsItemsBase::ArtifactsDataBase())));
}

bool IsCollectionReady(const Value& collection_data) {
  Table* record = collection_data.TablePtr();
  // CountReady skips entries that are not tables before calling this; other callers must pass a
  // record themselves.
  Assert(record != nullptr);
  Table* items = record->Get("items").TablePtr();
  if (!items) return false;  // a record without its list is not a collection
  for (const Value& item : items->ListPart()) {
    std::optional<std::string> id = IdOf(item);
    // One item that is not held settles the answer. Quantities of 2, 1 and 0 are not ready, while
    // 2, 1 and 1 are. The id is tested first because the lookup dereferences it.
    if (!id || GetItemQuantity(*id) == 0) return false;
  }
  return true;
}

}  // namespace qm::User
