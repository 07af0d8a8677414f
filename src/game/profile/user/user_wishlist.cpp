// The wishlist and its mirror on the friends service.
#include "game/profile/user/user_wishlist.h"

#include "core/error.h"
#include "game/common/constants/game_constants.h"
#include "game/profile/user/user_khvl.h"
#include "game/profile/user/user_seams.h"
#include "game/store/user_save_records.h"

namespace qm::User {

namespace {

// The functions below reach the list through this helper, so even a plain read creates the section
// and the list when they are missing. What comes back is the save's own table: appending to it or
// removing from it changes the save directly.
TableRef List() {
  return UserRecords::Ensure(GetKithavenSection(), "wishlist", "kithaven");
}

// Sends the whole list as it stands now, so callers change the list first and call this
// afterwards.
void SendToService() {
  Tell(GetSeams().friends_service.wishlist_changed, GetWishlist());
}

}  // namespace

void InitWishlist() {
  List();
}

std::vector<std::string> GetWishlist() {
  std::vector<std::string> ids;
  for (const Value& v : List()->ListPart())
    if (v.IsString()) ids.push_back(v.AsString());
  return ids;
}

bool IsInWishlist(std::string_view item_id) {
  Assert(!item_id.empty());
  for (const Value& v : List()->ListPart())
    if (v.IsString() && v.AsString() == item_id) return true;
  return false;
}

// Counts raw entries, including non-text ones that GetWishlist leaves out, so it can exceed the
// size of that copy.
int GetWishlistSize() {
  return static_cast<int>(List()->Length());
}

bool AddItemInWishlist(std::string_view item_id) {
  Assert(!item_id.empty());
  TableRef list = List();
  if (list->Length() >= static_cast<std::size_t>(KithavenWishlistSize)) return false;
  list->Append(Value(item_id));
  SendToService();
  return true;
}

bool RemoveItemFromWishlist(std::string_view item_id) {
  Assert(!item_id.empty());
  TableRef list = List();
  const auto& entries = list->ListPart();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i].IsString() || entries[i].AsString() != item_id) continue;
    // The loop index starts at 0 but list positions start at 1: a match at i = 0 removes position
    // 1.
    list->RemoveAt(i + 1);
    SendToService();
    return true;
  }
  return false;
}

std::optional<std::string> WishlistPopItem() {
  TableRef list = List();
  if (list->Length() == 0) return std::nullopt;
  Value last = list->RemoveAt(list->Length());
  // A last entry that is not text has been removed by now as well, and the caller gets nothing, as
  // for an empty list.
  return last.String();
}

}  // namespace qm::User
