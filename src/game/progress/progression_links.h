// What the scene results, the level-up dialog and the top-bar panels ask through links: the player
// card, the tutorial's actions, the achievements, the amulet assignments and the chest offer,
// and the social posts. Their stand-ins do nothing.
#pragma once

#include <cstdint>
#include <string>

#include "core/value.h"
#include "engine/screen.h"
#include "game/base/link.h"

namespace qm::ProgressionLinks {

struct Links {
  // The player card with the player's own save (the experience panel's tap).
  Link<void(engine::Screen* screen)> OpenPlayerCard{"FriendInfoDialog::OpenInstance"};
  // The map's AssignChestOffer: the chest-offer amulet put on the panel when the offer suits the
  // player, and its dialog opened while it is there.
  Link<void()> AssignChestOffer{"AmuletManager::AssignChestOffer"};
  // AssignByLevelUp, then AssignByDate.
  Link<void()> AssignAmuletsOnLevelUp{"AmuletManager::AssignByLevelUp"};
  // The social block's level-up post: Facebook, then Twitter.
  Link<void(const std::string& message)> PostLevelUp{"SocialWebObject::sendFacebookInfo"};
};

// The links of the current run.
Links& Get();

}  // namespace qm::ProgressionLinks
