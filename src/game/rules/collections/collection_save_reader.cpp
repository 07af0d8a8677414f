// Reads of set records and of the save behind an access key.
#include "game/rules/collections/collection_save_reader.h"

#include <cmath>

#include "core/error.h"
#include "engine/screen.h"
#include "engine/widget.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_access.h"
#include "game/data/version/in_game_version.h"
#include "game/profile/kithaven/kithaven_friend.h"
#include "game/profile/user/user_collections.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/utils_save_access.h"

namespace qm::CollectionSaveReader {

namespace {

// Answers the collections widgets' questions about a set record and about the save an access key
// names. The record readers work on the set alone, while ItemQuantity and IsComplete branch on
// IsUser: the player's key goes to the profile, any other key to the friend's data. IsReady
// combines the two sides, taking ids from the record and counts from the save. Nothing here writes
// to a save.
constexpr const char* kCompleteMarks = "complete_collection_upgrade_notify";

// The finite test turns NaN and infinity into 0 as well: -3 and infinity give 0, while 2.5 stays
// 2.5.
double Count(double quantity) {
  return std::isfinite(quantity) && quantity > 0 ? quantity : 0;
}

}  // namespace

std::string SetId(const TableRef& set) {
  Assert(set != nullptr);
  return set->RawGet("id").String().value_or(std::string());
}

std::vector<TableRef> Items(const TableRef& set) {
  std::vector<TableRef> items;
  // A null set gives an empty list here, whereas SetId asserts on one.
  const Value list = set ? set->RawGet("items") : Value();
  if (!list.IsTable()) return items;
  for (std::size_t i = 1; i <= list.AsTable()->Length(); ++i) {
    const Value item = list.AsTable()->RawGet(static_cast<double>(i));
    if (item.IsTable()) items.push_back(item.AsTable());
  }
  return items;
}

std::vector<std::string> ItemIds(const TableRef& set) {
  std::vector<std::string> ids;
  for (const TableRef& item : Items(set))
    if (std::optional<std::string> id = item->RawGet("id").String()) ids.push_back(*id);
  return ids;
}

std::optional<std::string> FinalItemId(const TableRef& set) {
  const Value final_item = set ? set->RawGet("final_item") : Value();
  if (!final_item.IsTable()) return std::nullopt;
  return final_item.AsTable()->RawGet("id").String();
}

bool IsUser(std::string_view access_key) {
  return access_key == SaveAccessKey::USER;
}

double ItemQuantity(std::string_view item_id, std::string_view access_key) {
  Assert(!item_id.empty());
  if (IsUser(access_key)) return Count(User::GetItemQuantity(item_id));
  Utils::GetSaveDataAccess(access_key);
  return Count(KithavenFriend::GetItemQuantity(item_id));
}

bool IsComplete(std::string_view set_id, std::string_view access_key) {
  if (IsUser(access_key)) return User::getCompleteCollection(set_id);
  const TableRef& save = Utils::GetSaveDataTable(access_key);
  // A save without a table of marks, or no save at all, counts as not complete.
  const Value marks = save ? save->RawGet(kCompleteMarks) : Value();
  return marks.IsTable() && IsTrue(marks.AsTable()->RawGet(std::string(set_id)));
}

bool IsReady(const TableRef& set, std::string_view access_key) {
  const std::vector<std::string> ids = ItemIds(set);
  // Without this an empty set would pass the loop unchecked and count as ready.
  if (ids.empty()) return false;
  for (const std::string& id : ids)
    if (ItemQuantity(id, access_key) < 1) return false;
  return true;
}

std::optional<std::string> VersionOf(const TableRef& set) {
  return set ? set->RawGet("update_ver").String() : std::nullopt;
}

bool IsOfCurrentVersion(const TableRef& set) {
  const auto mine = InGameVersion::Create(VersionOf(set).value_or("1.0.0"));
  const auto game = InGameVersion::Create(Balance::RunningGameVersion());
  // The third number is ignored: 2.3.1 matches a game at 2.3.7, but 2.2.9 does not. A version that
  // cannot be parsed on either side gives false.
  return mine && game && mine->major == game->major && mine->minor == game->minor;
}

}  // namespace qm::CollectionSaveReader
