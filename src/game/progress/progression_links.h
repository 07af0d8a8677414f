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
  Link<void(const std::string& action)> TutorialProcessAction{"Tutorial::processAction"};
  // Starts the result dialog's tutorial when a first mastery level fills; true when a tutorial
  // now leads the reveal (it starts the reveal and the medal's change itself). With no tutorial
  // to lead, the dialog plays the reveal on its own.
  Link<bool()> InitializeHOCompleteTutorial{"Tutorial::InitializeHOCompleteTutorial",
                                            [] { return false; }};
  // The current stage's "search_items" setting: the list a tutorial scene looks for, or nil.
  Link<Value()> TutorialSearchItems{"Tutorial::getStageSettingsItem"};
  Link<void(const std::string& location_id)> CountWonVisitAchievements{
      "AchievementSystem::IncreaseAchievementCounterBasedOnLocationMode"};
  // The social block's level-up post: Facebook, then Twitter.
  Link<void(const std::string& message)> PostLevelUp{"SocialWebObject::sendFacebookInfo"};
};

// The links of the current run.
Links& Get();

}  // namespace qm::ProgressionLinks
