// What the player profile asks of the modules beside it that keep their own state: the quest
// manager's task counters, the achievement system's counters and notices, the running event, the
// completed-quest count, the screen registry, the house of a collection and the two dialogs that
// announce a compiled collection. Start-up installs the real modules as they come; until then the
// defaults below stand: counters and notices do nothing, the running event is the analytics
// facade's (none by default), the completed quests are `statistics.quest_completed`, no screen is
// registered, no house lists a collection and no dialog opens.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/value.h"
#include "game/constants/game_constants.h"

namespace qm::engine {
class Screen;
}

namespace qm::User {

struct ProfileLinks {
  // QuestManager
  std::function<void(const std::string& item_id, double count)> IncreaseTaskCounterByAddItem;
  std::function<void(const std::string& item_id)> IncreaseTaskCounterByItemUse;
  std::function<void(const std::string& final_item_id)> IncreaseTaskCounterByCollectCollection;
  std::function<void(const std::string& final_item_id)> IncreaseTaskCounterByCollectArtifact;
  // AchievementSystem
  std::function<void(const std::string& item_id, double count)> addItemManagement;
  std::function<void(const std::string& item_id, double count)> removeItemManager;
  std::function<void(const std::string& group)> onAchievementCounterIncreased;
  std::function<void(const std::string& group)> onAchievementGained;
  // Records kept by other parts of the profile.
  std::function<std::optional<SelectorSkins>()> GetCurrentEventId;
  std::function<double()> GetNumberOfCompletedQuests;
  // Locations: the screen registry has a row for the id.
  std::function<bool(const std::string& screen_id)> IsScreenRegistered;
  // HouseMastering
  std::function<std::optional<std::string>(const std::string& final_item_id)>
      GetHouseIdBasedOnCollectionItem;
  std::function<Value(const std::string& house_id, const std::string& final_item_id)>
      GetHouseCollectionEffects;
  // OpenInstance of CollectionUpgradeHouseDialog / CollectionCompiledNotifyDialog.
  std::function<void(engine::Screen* screen, const std::string& final_item_id)>
      OpenCollectionUpgradeHouseDialog;
  std::function<void(engine::Screen* screen, const std::string& final_item_id)>
      OpenCollectionCompiledNotifyDialog;
};

struct ProfileLinksState {
  ProfileLinks links;
  bool ready = false;
};

// The links of the run, their missing members filled with the defaults.
ProfileLinks& Links();

// A notice to the achievement system: its counter notice for the group, then its gained notice.
void NotifyAchievement(const std::string& group);

}  // namespace qm::User
