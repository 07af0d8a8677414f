// Small records that single features keep in the save through the player profile: the remaining
// time of running scene bonuses, the answer to the content-download request and the hour of the
// last request, the game-update notice flag and two one-time update flags (marketing quests,
// amulets for owned artifact sets), the winter event's start, the tab last shown in the shop and
// in the inventory, the wheel of fortune's free-token timer and the game-quantum timer record.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"

namespace qm::User {

// `bonuses.active_bonuses`, created empty when absent.
TableRef getActiveBonuses();
// Creates the bonus's entry when absent and stores `time_left`.
void setBonusActiveTime(std::string_view bonus_id, double time_left);
// The entry's `time_left`; nothing (and nothing created) when the bonus has no entry.
std::optional<double> getBonusActiveTime(std::string_view bonus_id);
// For each id: `bonuses[id]` and `statistics.bonuses[id]` as empty records when missing.
void InitializeBonuses(const std::vector<std::string>& bonus_ids);

// True when no request date is stored or a later calendar hour has begun since it.
bool getLastDownloadRequestStatus();
// Stores now (year, month, day, hour, min, sec of local device time) when no date is stored or a
// later calendar hour has begun since it; otherwise keeps the stored date.
void setLastDownloadRequestDate();
void clearLastDownloadRequestDate();
Value getLastDownloadRequestDate();
// `download_data.download_confirmation_state`: the download manager's state as stored; the
// confirmation-needed state when absent or not a number.
void setDownloadConfirmationState(int state);
int getDownloadConfirmationState();

// `update_notificatin_shown` (Truthy): the game-update notice may be shown.
bool isUpdateNotifyDialogShown();
void DisableUpdateGameNotification();
void EnableUpdateGameNotification();

// `winter_start_date`: the device time when stored.
void saveWinterStartTime();
std::optional<double> readWinterStartTime();

// `marketing_quests_need_update` (Truthy); the setter removes it.
bool isMarketingQuestsNeedUpdate();
void setMarketingQuestsUpdated();

// While `on_update_give_amulets` is set: for every owned artifact-set final item whose set names
// an amulet, adds that many of the amulet with cause "convertion"; then clears the flag.
void GiveAmuletsForArtifacts();

// `shop_container` / `inventory_container`: the tab shown last (nothing when absent).
std::optional<std::string> GetShopContainer();
void SetShopContainer(std::string_view section_id);
std::optional<std::string> GetInventoryContainer();
void SetInventoryContainer(std::string_view section_id);

// `wheel_of_fortune.data_timer_token` (created empty when absent); the setter needs a record
// ("\n\nnil value passed.").
TableRef GetDataTimerToken();
void SetDataTimerToken(const TableRef& record);
// `game_quantum_timer_data` (created empty when absent).
TableRef GetGameQuantumTimerData();

}  // namespace qm::User
