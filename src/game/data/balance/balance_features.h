// What the balance getters of single features share: the player state they read beside the one
// of balance_player_state.h, the reward record of quests and visits, and the registration of
// every feature's checks. The getters themselves are in the feature's own header:
// balance_amulets.h, balance_bonuses.h, balance_collection_values.h, balance_kithaven.h,
// balance_puzzles.h, balance_quests.h, balance_totems.h and balance_visits.h.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"

namespace qm::Balance {

// What the feature getters need besides the player state of balance_player_state.h. The player
// profile implements it and installs it at start-up; a getter that needs it before then stops
// with a clear assertion. (The collection and artifact registries are called directly.)

class FeaturePlayerState {
 public:
  virtual ~FeaturePlayerState() = default;
  // `User`: true when the save marks the collection (or artifact) as compiled.
  virtual bool getCompleteCollection(std::string_view collection_id) = 0;
  // `UserSaves`: the task record the save keeps for an assigned quest (`quests` -> `data` ->
  // quest id -> `tasks` -> task id); nil when the quest is not assigned or has no such task.
  virtual Value GetSavedQuestTask(std::string_view quest_id, std::string_view task_id) = 0;
};

struct FeatureLinksState {
  std::shared_ptr<FeaturePlayerState> player;
};

// Install for the current run (nullptr removes).
void SetFeaturePlayerState(std::shared_ptr<FeaturePlayerState> player);
// The installed implementation; a GameAssertion when there is none yet.
FeaturePlayerState& FeaturePlayer();

// Registers the checks a downloaded balance copy passes for the getters of every feature.
void RegisterFeatureValidators();

// A reward record made new from a stored award (quests, visit rewards): absent amounts are 0.
struct RewardItem {
  std::optional<std::string> id;
  double quantity = 0;
};
struct RewardRecord {
  double money = 0;
  double premium = 0;
  double experience = 0;
  double energy = 0;
  RewardItem item;
};

}  // namespace qm::Balance
