// The balance of achievements, the daily award, quest-panel values and feature switches.
#include "game/data/balance/balance_switches.h"

#include <string>
#include <utility>

#include "game/common/constants/game_constants.h"
#include "game/common/constants/store_info.h"
#include "game/common/support/support_values.h"
#include "game/data/balance/balance_player_state.h"
#include "game/data/balance/balance_proxy.h"
#include "game/data/balance/balance_quests.h"
#include "game/data/balance/balance_read.h"

namespace qm::Balance {

namespace {

// Used when `download_content_delta` is absent or is not a number.
constexpr double kDefaultDownloadContentDelta = 5;

// The achievement getters all go through this lookup, so an unknown id fails with a message
// instead of reading as an empty record.
Ref Achievement(std::string_view id) {
  Ref record = At({"achievements", Value(id)});
  Check(!record.IsNil(), std::string(id) + " not found in balance");
  return record;
}

// The update-notice record of the running store, else the "apple" one.
Ref UpdateRecord() {
  const Ref table = Key("update_game_needed");
  if (StoreInfo::IsInstalled())
    if (Ref own = table.Get(Value(StoreInfo::Id())); !own.IsNil()) return own;
  // Reached in two cases: no store variant is installed, or the installed one has no record of its
  // own.
  return table.Get(Value(Store::APPLE));
}

}  // namespace

double getAchievementCompletionValue(std::string_view id) {
  return Read::Number(Achievement(id), Value("amount"), std::string(id) + ".amount");
}

Ref getAchievementReward(std::string_view id) {
  return Achievement(id).Get(Value("reward"));
}

bool isAchievementObtainable(std::string_view id) {
  const Ref obtainable = Achievement(id).Get(Value("obtainable"));
  // Absence means obtainable, so the data needs the field only for achievements that are withheld.
  return obtainable.IsNil() || obtainable.Truthy();
}

bool DoCountAchievements() {
  // An absent or non-numeric threshold reads as 1. With a threshold of 5, level 4 gives false and
  // level 5 gives true.
  const double from = Key("achievements_wait_until_level").Number().value_or(1);
  return static_cast<double>(Player().GetUserLevel()) >= from;
}

double getDailyAwardMinDaysToNotif() {
  return Read::TopNumber("daily_awards_min_days_to_notif");
}

// The balance flag alone is enough; the support mode is asked only when the flag is off.
bool IsDailyAwardFailModeAllowed() {
  if (Read::TopFlag("daily_awards_fail_mode_allowed")) return true;
  return Support::DailyRewardBuyAllowed();
}

DailyAwardPrice GetDailyAwardFailPriceByDay(std::optional<int64_t> day) {
  // Must precede the lookup, which dereferences `day`.
  Check(day.has_value(), "Wrong day");
  DailyAwardPrice price;
  const Ref entry = At({"daily_award_fail_price", *day});
  // A day without an entry has no price, which the caller sees as both fields absent.
  if (entry.IsNil()) return price;
  // Coins take precedence: an entry with both `money` and `premium` is priced in coins, and the
  // premium price is ignored.
  if (auto coins = entry.Get(Value("money")).Number()) {
    price.price = coins;
    price.type = "money";
  } else {
    // The type becomes "premium" even when the entry has no premium number, so callers must test
    // `price` and not rely on `type` alone.
    price.price = entry.Get(Value("premium")).Number();
    price.type = "premium";
  }
  return price;
}

double getMinimumNumberOfQuestsInPanel() {
  return Read::TopNumber("minimum_number_of_quests_in_panel");
}

Ref getParentQuestsFromUpdate() {
  return Key("update_parent_quests");
}

// A constant answer; no balance key can switch it on.
bool IsQuestPanelEnableSpetialQuest() {
  return false;
}

std::vector<Ref> getActionsToKill() {
  return Key("kill_the_action").List();
}

bool isNotebookAvailable() {
  return Read::TopFlag("notebook_available");
}

bool isFriendsAvailable() {
  return Read::TopFlag("is_friends_available");
}

bool isUniversalLoginEnable() {
  return Read::TopFlag("khvl_universal_login_enable");
}

double GetSocialWebUnlockValue() {
  return Read::TopNumber("social_web_unlock_value");
}

Ref getFacebookPostReward() {
  return Key("on_facebook_post_reward");
}

Ref getTwitterPostReward() {
  return Key("on_twitter_post_reward");
}

double GetUserInactivityTime() {
  return Read::TopNumber("user_inactivity_time");
}

double GetDownloadContentDelta() {
  return Key("download_content_delta").Number().value_or(kDefaultDownloadContentDelta);
}

std::optional<std::string> GetScriptsAssetLink() {
  return Key("scripts_asset_link").String();
}

// There is no default here, so the caller must handle an absent limit. The same holds for
// `GetScriptsAssetLink`.
std::optional<double> GetActiveDownloadsCount() {
  return Key("active_downloads_count").Number();
}

double GetMinRequiredFreeSpace() {
  return Read::TopNumber("minimum_free_space");
}

bool CheckVersionsOnSwitchingAccounts() {
  return Read::TopFlag("check_versions_on_switching_accounts");
}

bool DoAllowSupport() {
  return Read::TopFlag("allow_support");
}

bool IsCheatsOnPCEnabled() {
  return Read::TopFlag("pc_cheats_enabled");
}

double GetCurrentRevision() {
  return Read::TopNumber("revision");
}

// Takes its record from `UpdateRecord`, as `getGameUpdateVersion` does, so the flag and the
// version belong to the same store. The fallback is for the whole record: a store record without a
// `version` does not borrow the one of "apple".
bool isGameUpdateNeeded() {
  return UpdateRecord().Get(Value("key")).Truthy();
}

std::optional<std::string> getGameUpdateVersion() {
  return UpdateRecord().Get(Value("version")).String();
}

void ApplyDynamicFix() {
  balanceApplyDynamicFix();
}

void WriteDebugStatistics() {}

// The "apple" record is required because `UpdateRecord` falls back to it, while other stores'
// records stay optional. Keys with a default in code, such as `achievements_wait_until_level` and
// `download_content_delta`, are not listed.
void RegisterSwitchValidators() {
  AddRequiredKeys("switches", {{"achievements"},
                               {"daily_awards_min_days_to_notif"},
                               {"daily_award_fail_price"},
                               {"minimum_number_of_quests_in_panel"},
                               {"update_parent_quests"},
                               {"social_web_unlock_value"},
                               {"user_inactivity_time"},
                               {"minimum_free_space"},
                               {"update_game_needed", std::string(Store::APPLE)}});
}

}  // namespace qm::Balance
