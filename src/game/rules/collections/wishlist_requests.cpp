// The wishlist strip's requests.
#include "game/rules/collections/wishlist_requests.h"

#include "core/error.h"
#include "game/data/balance/balance_kithaven.h"
#include "game/data/items_data/common_items.h"
#include "game/profile/user/user_wishlist.h"

namespace qm::WishlistRequests {

// Turns a toggle request into calls on the profile's wishlist and reports which ids changed. Add
// leaves the result Refused and `changed` empty when the wishlist is off or already holds the id;
// otherwise it tries a plain append before it gives up the newest item.
Added Add(std::string_view item_id) {
  Assert(!item_id.empty());
  Added out;
  if (!Balance::IsWishlistEnable()) return out;
  if (User::IsInWishlist(item_id)) return out;
  if (User::AddItemInWishlist(item_id)) {
    out.result = AddResult::Added;
  } else {
    std::optional<std::string> newest = User::WishlistPopItem();
    if (!User::AddItemInWishlist(item_id)) return out;
    out.result = AddResult::Replaced;
    // The replaced id goes in before the new one: with a full list a, b, c, d, e, adding f pops e
    // and gives `changed` = {e, f}.
    if (newest) out.changed.push_back(*newest);
  }
  out.changed.push_back(std::string(item_id));
  return out;
}

std::optional<std::string> Remove(std::string_view item_id) {
  Assert(!item_id.empty());
  if (!User::RemoveItemFromWishlist(item_id)) return std::nullopt;
  return std::string(item_id);
}

bool IsEligible(std::string_view item_id) {
  if (CommonItems::GetItemType(item_id) != "collections") return false;
  const TableRef record = CommonItems::GetItemData(item_id);
  // An id without a record is not eligible, and this check must come before the field is read.
  if (!record || Truthy(record->RawGet("exclude_from_wishlist"))) return false;
  return CommonItems::GetItemSupportType(item_id).IsNil() &&
         CommonItems::GetItemEventType(item_id).IsNil();
}

}  // namespace qm::WishlistRequests
