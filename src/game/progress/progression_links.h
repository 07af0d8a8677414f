// What the scene results, the level-up dialog and the top-bar panels ask of modules that are not
// in place yet: the player card, the tutorial's actions, the quest manager, the town map's
// dialogs, effects and drops, the achievements, the seasonal events and the social posts. Each
// module fills its slot when it installs; until then an empty slot logs its request once in the
// game log and does nothing.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/screen.h"

namespace qm::ProgressionLinks {

struct Links {
  // FriendInfoDialog::OpenInstance with the player's own save (the experience panel's tap).
  std::function<void(engine::Screen* screen)> OpenPlayerCard;
  // Tutorial::processAction with the action's name.
  std::function<void(const std::string& action)> TutorialProcessAction;
  // QuestManager::AssignQuestByLevelUp.
  std::function<void(int64_t level)> AssignQuestByLevelUp;
  // AchievementSystem::IncreaseAchievementCounterBasedOnLocationMode.
  std::function<void(const std::string& location_id)> CountWonVisitAchievements;
  // LevelCapReachedDialog::OpenInstance on the screen.
  std::function<void(engine::Screen* screen)> OpenLevelCapDialog;
  // LocationInfoDialog::OpenInstance on the screen for the location.
  std::function<void(engine::Screen* screen, const std::string& location_id)> OpenLocationInfo;
  // SelectorScreen::AddItemInScene: drops award entities on the map (display only).
  std::function<void(double energy, double coins, double stamps, double experience,
                     const TableRef& items)>
      AddItemInScene;
  // SelectorScreen::startLocationUnlockEffect (house) and startMasteringLevelEffect (location).
  std::function<void(const std::string& house_id)> StartLocationUnlockEffect;
  std::function<void(const std::string& location_id)> StartMasteringLevelEffect;
  // SelectorScreen::AssignChestOffer, EventManager::OnLevelUpManageEvents,
  // AmuletManager::AssignByLevelUp then AssignByDate.
  std::function<void()> AssignChestOffer;
  std::function<void()> OnLevelUpManageEvents;
  std::function<void()> AssignAmuletsOnLevelUp;
  // The social block's level-up post (Facebook, then Twitter) with the message.
  std::function<void(const std::string& message)> PostLevelUp;
};

struct State {
  Links links;
  std::set<std::string> logged;
};

Links& Get();

// Logs once per run that the named request found no module to answer it.
void Unanswered(std::string_view slot);

// Calls the slot when it is filled, else logs the request once.
template <class F, class... A>
void Call(const F& slot, std::string_view name, A&&... args) {
  if (slot) {
    slot(std::forward<A>(args)...);
    return;
  }
  Unanswered(name);
}

}  // namespace qm::ProgressionLinks
