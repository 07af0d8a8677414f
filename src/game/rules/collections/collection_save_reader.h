// What the collections dialog's widgets read of a set record and of the save an access key names:
// the player's own save through the profile, or the visited friend's copy. A friend's copy comes
// from outside and is read defensively: a count that is negative or not a number reads as 0 and a
// complete mark counts only when it is exactly true.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"

namespace qm::CollectionSaveReader {

// The record's id, its items' ids in order and its final item's id.
std::string SetId(const TableRef& set);
std::vector<std::string> ItemIds(const TableRef& set);
std::optional<std::string> FinalItemId(const TableRef& set);
// The record's item records in order (tables only).
std::vector<TableRef> Items(const TableRef& set);

bool IsUser(std::string_view access_key);
double ItemQuantity(std::string_view item_id, std::string_view access_key);
// The set's complete mark (set when it was first compiled).
bool IsComplete(std::string_view set_id, std::string_view access_key);
// One of each of the set's items held.
bool IsReady(const TableRef& set, std::string_view access_key);

// The record's version (`update_ver`, "1.0.0" when absent) has the game version's major and minor
// numbers: the set is new in this version.
bool IsOfCurrentVersion(const TableRef& set);

}  // namespace qm::CollectionSaveReader
