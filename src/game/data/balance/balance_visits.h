// The balance of friend visits, reputation and strength. Every getter reads the published data at
// the moment of the call; lists and records are shared with it unless a getter says it makes a new
// one.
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

// Friend visits, reputation and strength. A missing section is a data error in its getters.

double GetStartingStrength();
double GetLevelUpStrengthGained();
double GetStrengthRecoverTime();
double GetStrengthActionCost();
// Total reputation at which the reputation level is reached: step x (level - 1).
double GetLevelUpNecessaryReputation(int64_t reputation_level);
// starting + level / levels_by_gain (rounded down), at most the maximum.
int64_t GetActionPoints(int64_t reputation_level);
// The action kind's record for the key (a totem or scene id) when listed, else its `Default`.
// An empty kind is an assertion; a kind without a record the plain assertion.
std::optional<double> GetVisitFriendActionCost(std::string_view action_type,
                                               std::optional<std::string_view> key);
std::optional<double> GetVisitFriendActionReputation(std::string_view action_type,
                                                     std::optional<std::string_view> key);
// New records made from the level's `user_reward` / `friend_reward`, else the `Default` row's.
RewardRecord GetVisitFriendUserReward(int64_t reputation_level);
RewardRecord GetVisitFriendFriendReward(int64_t reputation_level);
std::optional<double> GetFriendReputationReward();
std::optional<double> GetFriendCoinsReward();
std::optional<double> GetFriendExperienceReward();
std::optional<double> GetFriendItemRewardDropChance();
std::optional<double> GetFriendItemRewardDropLevelLimit();
std::optional<double> GetFriendExperienceRewardLevelLimit();
Ref GetStrengthSmallShopItems();
// Strength the item restores; the assertion "\nstrength value does not exist for <id>" without.
double GetItemStrength(std::string_view item_id);

// The checks a downloaded balance copy passes for the getters above.
void RegisterVisitValidators();

}  // namespace qm::Balance
