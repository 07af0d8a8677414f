// Reads of the visited friend's save.
#include "game/kithaven/kithaven_friend.h"

#include "game/constants/game_constants.h"
#include "game/kithaven/friend_saves.h"
#include "game/user/user_experience.h"
#include "game/user/user_items.h"

namespace qm::KithavenFriend {

// Applies the player's own level and item functions to the visited friend's save, reached through
// FriendSaves::Data for the level and the FRIEND access key for items.
std::optional<int64_t> GetUserLevel() {
  return User::GetUserLevelIn(FriendSaves::Data());
}

void ItemInitialize(std::string_view kind, std::string_view item_id) {
  User::ItemInitialize(kind, item_id, SaveAccessKey::FRIEND);
}

}  // namespace qm::KithavenFriend
