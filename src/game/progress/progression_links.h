// What the scene results, the level-up dialog and the top-bar panels ask through links: the player
// card, the tutorial's actions, the achievements and the social
// posts. Their stand-ins do nothing.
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
  Link<void(const std::string& location_id)> CountWonVisitAchievements{
      "AchievementSystem::IncreaseAchievementCounterBasedOnLocationMode"};
  // The social block's level-up post: Facebook, then Twitter.
  Link<void(const std::string& message)> PostLevelUp{"SocialWebObject::sendFacebookInfo"};
};

// The links of the current run.
Links& Get();

}  // namespace qm::ProgressionLinks
