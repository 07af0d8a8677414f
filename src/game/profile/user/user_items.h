// The player's item records and delayed rewards. Every item has one quantity record in `items`,
// placed by its kind: catalogue items under `items` → kind → id, collection items and collection
// final items under `items` → `collections` → collection id → id, artifact-set final items under
// `items` → `artifacts` → set id → id. Every item change goes through AddItem, AddItemWithoutKHVL
// and RemoveItem, which bring the side effects the rest of the game expects in a fixed order
// (quest task counters, the friend-visit stack, the running event's item panel, achievements,
// analytics, the friends service's mirrors). Rewards that the current screen cannot show wait in
// `delayed_items` until the town map hands them out.
//
// Outside input (a gift, an offer or a service payload naming an item no registry knows, or a
// count that is not a number) gets a log line and changes nothing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "game/common/constants/game_constants.h"
#include "game/profile/user/user_held_items.h"
#include "game/profile/user/user_item_screen_hooks.h"

namespace qm::User {

// The held quantity; 0 for an item without a record or that no registry knows. An empty id is an
// assertion ("\n\nnil value passed.").
double GetItemQuantity(std::string_view item_id);
// The same in another save of the same form (a friend's copy): collection items under
// `items.collections.<collection>`, artifacts under `items.artifacts.<set>`, others under their
// kind.
double GetItemQuantityIn(const TableRef& save, std::string_view item_id);
// The items of the kind's catalogue list that the player holds (a quantity other than 0), in list
// order, as they are now (a list handed out does not follow later changes). Kept by kind as the
// item records change, so asking costs nothing however long the list (user_held_items.h).
HeldItems GetHeldItemsOfKind(std::string_view kind);
// The item's place (from 1) among the held items of the kind; nothing when it is not held.
std::optional<std::size_t> GetHeldItemPlace(std::string_view kind, std::string_view item_id);

// Adds items with every side effect but the friends service's mirrors, in this order: the
// collection tasks of a set or collection final item, the count, the visit event "add_item", the
// add-item tasks, the event item notice, the achievements, the analytics reports. False (and
// nothing changed, the error "[user] Can't add item '<id>' cause its type is undefined." logged)
// for an id that no registry knows or a count that is not a finite number.
bool AddItemWithoutKHVL(std::string_view item_id, double count,
                        const std::optional<std::string>& cause = std::nullopt);
// AddItemWithoutKHVL, then tells the friends service the resource, gift and help-request counts.
bool AddItem(std::string_view item_id, double count,
             const std::optional<std::string>& cause = std::nullopt);
// Removes up to the held quantity and returns the shortfall (0 when all could be removed). The
// visit event "remove_item" records the count asked for and, third, the count removed, so that
// undoing the visit gives back only what was taken. An unknown id or a count that is not a finite
// number changes nothing and returns the count (or 0).
double RemoveItem(std::string_view item_id, double count,
                  const std::optional<std::string>& cause = std::nullopt);

// Fires onChangeEventItem when an event is running, its balance drop item is the item and the
// count is not 0.
void CallEventItemChangeDelegate(std::string_view item_id, double count);

// Creates `items` → kind → item id when missing; a record without a quantity gets the balance's
// initial quantity of the item (0 when it has none), reported as "initial" when not 0 (the
// player's save only). An existing quantity is never changed. The access key selects the save:
// "user" the player's, "friend" the visited friend's copy (KithavenFriend::ItemInitialize).
void ItemInitialize(std::string_view kind, std::string_view item_id,
                    std::string_view access_key = SaveAccessKey::USER);
// Create the collection / artifact-set record with quantity 0 when missing.
void CollectionItemInitialize(std::string_view collection_id, std::string_view item_id);
void ArtifactInitialize(std::string_view set_id, std::string_view item_id);
// ItemInitialize for every item of every catalogue section.
void ShopItemsInitialize();

// Overwrites a collection item's quantity (gifts counted by the friends service): reports the
// removal of old − new with the cause and sends the service's counts; no visit event, no quest
// or achievement counter. False (nothing changed) for an id of no collection or a quantity that
// is not a finite number of at least 0.
bool SetCollectionItemQuantity(std::string_view item_id, double quantity,
                               const std::optional<std::string>& cause = std::nullopt);

// Asks the screens to announce the compiled collection or artifact (onCollectionCompiled): the
// house-upgrade dialog when a house's collection effects list the final item and the collection
// is not complete yet, else the compiled-collection notice.
void CallCollectionCompileDialog(std::string_view final_item_id, bool is_collection_complete);

// Uses the chest item count times (its catalogue use function), then lets the current screen open
// the unpacked chest offers when it can. A count that is not a whole number of at least 0 uses
// nothing.
void AddUnpackedChest(std::string_view item_id, double count);

// Adds a reward to `delayed_items` (amounts added to what waits, the cause replaced, each found
// item's quantity added with its cause) and saves the game at once. Found items that no registry
// knows, or that name one of the entry keys, and amounts that are not finite numbers are left out
// with a log line.
void AddCertainDelayedObjects(double money, double premium_money, double experience,
                              const std::vector<FoundItem>& found_items, double energy,
                              const std::string& cause);
// Hands the waiting rewards to the current screen's AddCertainObjects, one call per item record
// with a quantity above 0 (then zeroed), and one call for the four resource amounts when all are
// present and one is above 0 (then all zeroed). Without a screen that takes them, nothing moves.
void ProcessDelayedItems();
// The waiting quantity of one item of `delayed_items` when it is above 0, which is then set to 0
// (the dialogs that wait for an offer take its item themselves); nothing otherwise.
std::optional<double> TakeDelayedItem(std::string_view item_id);

// Sets every held quantity to 0 (a support tool).
void RemoveAllItems();

}  // namespace qm::User
