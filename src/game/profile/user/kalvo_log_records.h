// The save records that the analytics facade and the offers bridge read and write: resource
// bookkeeping flags, received-coin and received-stamp counters, spending, the first session, the
// per-location visit figures and mastery, and the pending offer placements. Each function reads or
// writes the save tree exactly as the player profile function it is named after does; those of the
// profile's coin, energy, experience and purchase records call the profile's functions.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "game/profile/user/user_resources.h"

namespace qm::KalvoLogRecords {

// The seven received-amount sources in their order: purchased, dailyreward, level_up,
// quest_complete, social_post, totem, kithaven.
inline constexpr std::array<const char*, 7> kReceivedSources = {
    "purchased", "dailyreward", "level_up", "quest_complete", "social_post", "totem", "kithaven"};
using ReceivedCounters = std::array<double, 7>;

// User::GetMoneyName: "gold".
inline constexpr const char* kMoneyName = User::kMoneyName;

// User::ResetCommonResourceInfo: spent, earned, purchased and gifted of the record become 0.
void ResetCommonResourceInfo(std::string_view resource_id);
// User::SetNewFlagCommonResourceInfo: stores the record's `is_new`.
void SetNewFlagCommonResourceInfo(std::string_view resource_id, bool flag);

// User::GetMoneyValue, GetValueEnergy, GetStrengthValue, getExperienceValue: the current coins
// (`money`) and the `value` of the `energy`, `strength` and `experience` records; 0 when the save
// holds no number there.
double GetMoneyValue();
double GetValueEnergy();
double GetStrengthValue();
double getExperienceValue();

// User::GetReceivedStampsTable / GetReceivedCoinsTable: the seven counters of the statistics
// ("stamps_received_<source>", "coins_received_<source>"), 0 where absent.
ReceivedCounters GetReceivedStampsTable();
ReceivedCounters GetReceivedCoinsTable();
// User::ReceivedStampsDataChanged / ReceivedCoinsDataChanged: the changed flag counts as set when
// present and not false (the number 0 a fresh save stores counts as set).
bool ReceivedStampsDataChanged();
bool ReceivedCoinsDataChanged();
// User::SetReceivedStampsDataChanged / SetReceivedCoinsDataChanged.
void SetReceivedStampsDataChanged(bool flag);
void SetReceivedCoinsDataChanged(bool flag);

// User::GetCommonSpentDollars: `spent_dollars`, 0 when unset.
double GetCommonSpentDollars();
// User::GetUserConverted: `user_converted`, false when unset.
bool GetUserConverted();
// User::GetMarketingAmuletDone: the action's entry in `marketing_done` of the `amulets` record
// (that table made when missing); false when unset.
bool GetMarketingAmuletDone(std::string_view action_id);

// User::GetFirstSessionTime / SetFirstSessionTime: `first_session_time` in seconds, absent until
// set.
std::optional<double> GetFirstSessionTime();
void SetFirstSessionTime(double seconds);
// User::getGamePlayTime: `game_play_time` in seconds, 0 when unset.
double getGamePlayTime();

// User::GetLocationGameQuantum / GetLocationGameGrind: `game_quantum` (start value 1) and
// `game_grind` (start value 0) of the location's record in `locations` of the statistics.
double GetLocationGameQuantum(std::string_view location_id);
double GetLocationGameGrind(std::string_view location_id);
// User::GetLocationMasteringLevel: `mastering_level` of the location's record in `ho_scenes`, 0
// when there is no record or level. Reading makes no record.
int GetLocationMasteringLevel(std::string_view location_id);
// User::GetMasteringLvlId: the analytics name of that level (capped at 8); nothing at level 0.
std::optional<std::string> GetMasteringLvlId(std::string_view location_id);

// User::getKalvoOffers: the save's `kalvo_events` (placement to pending flag); made empty when the
// save holds no table there.
TableRef getKalvoOffers();
// User::setKalvoOffer: stores the flag under the placement.
void setKalvoOffer(std::string_view placement, bool flag);

}  // namespace qm::KalvoLogRecords
