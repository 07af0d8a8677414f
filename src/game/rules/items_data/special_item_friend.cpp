// The friend avatar's description.
#include "game/rules/items_data/special_item_friend.h"

#include "core/error.h"
#include "game/bridges/kithaven/kithaven_visit_actions.h"
#include "game/data/items_data/special_items.h"

namespace qm::SpecialItems {

// Supplies the friend's name as an item description, looked up in the friends service at each call
// rather than stored.
std::string FriendName(const std::string& player_id) {
  Assert(!player_id.empty());
  return Kithaven::GetFriendName(player_id);
}

void GiveFriendName(CommonItemsData::ItemRecord& record) {
  // Other records pass through unchanged, so this can be called on any special item.
  if (IsFriendAvatar(record)) record.ops.item_info = FriendName;
}

}  // namespace qm::SpecialItems
