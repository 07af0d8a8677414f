// The balance of quests and the tutorial. Every getter reads the published data at the moment of
// the call; lists and records are shared with it unless a getter says it makes a new one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "game/data/balance/balance_access.h"
#include "game/data/balance/balance_features.h"

namespace qm::Balance {

// Quests (`quests_settings`, keyed by quest id) and the tutorial. An empty quest or task id is an
// assertion ("no quest id specified" where the game says so). The getters that go through
// GetQuestSettings assert "There is no balance settings for <id>" for a quest without a record.

Ref getQuestData(std::string_view quest_id);
Ref GetQuestSettings(std::string_view quest_id);
// Fields of `awards`, which every quest record holds (a data error otherwise).
std::optional<double> getQuestExpAward(std::string_view quest_id);
std::optional<double> getQuestEnergyAward(std::string_view quest_id);
std::optional<double> getQuestMoneyAward(std::string_view quest_id);
std::optional<double> getQuestPremiumAward(std::string_view quest_id);
std::optional<std::string> GetQuestRewardItemId(std::string_view quest_id);
std::optional<double> GetQuestRewardItemQuantity(std::string_view quest_id);
// A new record; experience is 0 once the player has reached the level cap.
RewardRecord GetQuestReward(std::string_view quest_id);
bool GetQuestInstantCompleteValue(std::string_view quest_id);
bool IsQuestHasTimeLimit(std::string_view quest_id);
std::optional<double> GetQuestActionTime(std::string_view quest_id);
std::optional<double> getQuestStartingLevel(std::string_view quest_id);
std::optional<double> GetQuestStartLevel(std::string_view quest_id);
std::optional<double> GetQuestStartingEnergy(std::string_view quest_id);
// The follow-up quests; empty when none.
std::vector<std::string> GetNextAvailableQuests(std::string_view quest_id);
// The first quest of the balance whose completion starts this one; none when no quest does.
std::optional<std::string> GetQuestStartedAfter(std::string_view quest_id);
// A store id or a list of them; nil also for a quest without a record.
Ref getQuestStoreId(std::string_view quest_id);
struct LevelRange {
  double lowest = 0;
  double highest = 0;
};
// The lowest and highest `start_by_level_up` of all quests; (0, 0) when none has one.
LevelRange getQuestMinMaxLevels();
std::optional<std::string> GetFirstQuestId();

// Tasks. The balance task is the record in the quest's `tasks`; the save-rule getters fall back
// to the task record the player's save keeps for the assigned quest, and assert "Quest <id> task
// settings not found" when neither has it.
Ref GetQuestTaskBalanceSettings(std::string_view quest_id, std::string_view task_id);
Ref GetQuestTaskSettings(std::string_view quest_id, std::string_view task_id);
std::optional<std::string> GetQuestTaskType(std::string_view quest_id, std::string_view task_id);
std::optional<std::string> GetQuestTaskBalanceLocations(std::string_view quest_id,
                                                        std::string_view task_id);
Ref GetQuestSearchType(std::string_view quest_id, std::string_view task_id);
bool isTaskAutocompleteAllowed(std::string_view quest_id, std::string_view task_id);
std::optional<double> GetQuestTaskAmount(std::string_view quest_id, std::string_view task_id);
std::optional<std::string> GetQuestTaskBalanceObjectId(std::string_view quest_id,
                                                       std::string_view task_id);
std::optional<std::string> GetQuestTaskConditionItemId(std::string_view quest_id,
                                                       std::string_view task_id);
std::optional<std::string> GetQuestTaskConditionCollectionId(std::string_view quest_id,
                                                             std::string_view task_id);
std::optional<std::string> GetQuestTaskConditionLocationId(std::string_view quest_id,
                                                           std::string_view task_id);
std::optional<int64_t> GetQuestTaskConditionHORegime(std::string_view quest_id,
                                                     std::string_view task_id);
// The list of `HOMode` values as stored; nil when absent.
Ref GetQuestTaskConditionHOMode(std::string_view quest_id, std::string_view task_id);
std::optional<double> GetQuestTaskMaxAttemptCount(std::string_view quest_id,
                                                  std::string_view task_id);
bool ShouldSearchQuestTaskItem(std::string_view quest_id, std::string_view task_id);
// `item_not_add_in_house` itself: true means the item is NOT added to the house.
bool ShouldAddQuestTaskItemToHouse(std::string_view quest_id, std::string_view task_id);
bool IsShowQuestTaskAdviser(std::string_view quest_id, std::string_view task_id);   // else true
bool IsBuyQuestTaskEnabled(std::string_view quest_id, std::string_view task_id);    // else false
bool IsQuestTaskWithdrawItem(std::string_view quest_id, std::string_view task_id);  // else false
Ref GetQuestTaskPrice(std::string_view quest_id, std::string_view task_id);

// The tutorial.
Ref GetTutorialFirstHoAward();
bool DoShowQuestTutorial(std::string_view quest_id);
std::optional<std::string> GetGameVersionWhenQuestTutorialStart();
bool IsTutorialItem(std::string_view item_id);
Ref GetTutorialItemInfo(std::string_view item_id);
std::optional<double> GetChangeNameTutorialLevel();
std::optional<double> GetWheelOfFortuneTutorialLevel();

// The checks a downloaded balance copy passes for the getters above.
void RegisterQuestValidators();

}  // namespace qm::Balance
