// The balance of achievements, the daily award's reminder and streak repair, a few quest-panel
// values, amulets withdrawn by date, and the switches and limits the balance sets for whole
// features (notebook, friends, social posts, idle pointer, downloads, support mode, cloud-save
// version checks, the soft update notice); the dynamic-fix hook and the support export of quest
// counts per location.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/balance/balance_access.h"

namespace qm::Balance {

// Achievements: the id must have a record (the id followed by " not found in balance").
double getAchievementCompletionValue(std::string_view id);
Ref getAchievementReward(std::string_view id);
bool isAchievementObtainable(std::string_view id);
// True once the player's level reaches `achievements_wait_until_level` (1 when absent).
bool DoCountAchievements();

// Daily award.
double getDailyAwardMinDaysToNotif();
bool IsDailyAwardFailModeAllowed();
struct DailyAwardPrice {
  std::optional<double> price;
  std::optional<std::string> type;  // "money" or "premium"
};
// "Wrong day" for an absent day.
DailyAwardPrice GetDailyAwardFailPriceByDay(std::optional<int64_t> day);

// Quests and amulets.
double getMinimumNumberOfQuestsInPanel();
Ref getParentQuestsFromUpdate();
bool IsQuestPanelEnableSpetialQuest();
// The amulets to remove by date; an empty list when the data has none.
std::vector<Ref> getActionsToKill();

// Feature switches and limits.
bool isNotebookAvailable();
bool isFriendsAvailable();
bool isUniversalLoginEnable();
double GetSocialWebUnlockValue();
Ref getFacebookPostReward();
Ref getTwitterPostReward();
double GetUserInactivityTime();
double GetDownloadContentDelta();
std::optional<std::string> GetScriptsAssetLink();
std::optional<double> GetActiveDownloadsCount();
double GetMinRequiredFreeSpace();
bool CheckVersionsOnSwitchingAccounts();
bool DoAllowSupport();
bool IsCheatsOnPCEnabled();
double GetCurrentRevision();
// The soft update notice of the running store, else of "apple".
bool isGameUpdateNeeded();
std::optional<std::string> getGameUpdateVersion();

// Runs the dynamic-fix hook.
void ApplyDynamicFix();
// Kept for the loading pipeline; does nothing.
void WriteDebugStatistics();

void RegisterSwitchValidators();

}  // namespace qm::Balance
