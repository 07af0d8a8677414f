// The seasonal event records of the profile: whether an event may start now and which is running,
// and each event's records in its section of `skins` (task rewards given, amulet and starting drop
// items given, the leftover exchange dialog still wanted, the event-is-coming and loading-screen
// flags), plus the few records only the Halloween 2014 and Winter 2014 events use, the content
// download fallback of the current skin and the particle files of the skin.
//
// Events without a section (AUTUMN, EASTER, VALENTINE) read as nothing done and ignore writes.
// Event times use the corrected clock (Utils::GetCorrectOsTime).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/value.h"
#include "game/common/constants/game_constants.h"

namespace qm::User {

// The first implemented event of the balance that is the current skin; nothing otherwise.
std::optional<SelectorSkins> GetCurrentEventId();
// The event's amulet (balance) is in the amulet panel's filtered view, which shows an event amulet
// only while its event is the current skin and may start.
bool IsEventAmuletActive(SelectorSkins event_id);
// The event is enabled, the player's level reaches its start level, not all its tasks are
// completed and the corrected time lies between its start and end dates (both inclusive, to the
// minute, seconds 0). The support mode's forced event overrides all that: true for it, false for
// every other event.
bool CheckEventStartCondition(SelectorSkins event_id);

// Event tasks (`event_tasks`, positions from 1; index is asserted at least 1).
void InitializeEventTasks(SelectorSkins event_id, int64_t number_of_tasks);
void SetEventTaskRewardGiven(SelectorSkins event_id, int64_t index);
bool IsEventTaskRewardGiven(SelectorSkins event_id, int64_t index);
// False without a task list; otherwise whether every record from position 1 up to the first gap
// has `reward_given` exactly true (an empty list gives true).
bool IsAllEventTasksCompleted(SelectorSkins event_id);

// `need_to_show_spring_exchange_dialog` of the event's section: enabled unless exactly false.
bool ExchangeDialogEnabled(SelectorSkins event_id);
void EnableExchangeDialog(SelectorSkins event_id, bool flag);

// `amulet_given` / `initial_drop_items_given` (Truthy).
void SetEventAmuletGiven(SelectorSkins event_id);
bool IsEventAmuletGiven(SelectorSkins event_id);
void SetEventInitialDropItemGiven(SelectorSkins event_id);
bool IsEventInitialDropItemGiven(SelectorSkins event_id);

// The event-is-coming flag, in the event's section or, for WINTER_2014, the save root
// (`winter_coming_dlg_shown`). An event without one is the assertion "\n\nEvent coming dialog
// save path not found.". The `...In` form writes another save tree (the save patches).
bool IsEventComingDialogShown(SelectorSkins event_id);
void SetEventComingDialogShown(SelectorSkins event_id, bool flag = true);
void SetEventComingDialogShownIn(const TableRef& save, SelectorSkins event_id, bool flag);

// When the current skin's content pack is not downloaded: its coming flag becomes false and the
// skin AUTUMN.
void OnDownloadMissingResetEvent();

// The event's loading-screen flag (a top-level key); false for an event without one.
bool IsEventLoadingScreenShown(SelectorSkins event_id);
void SetEventLoadingScreenShown(SelectorSkins event_id, bool flag);

// Halloween 2014: the drop progress of the sweets amulet (0 when absent), its given flags, the
// progress step of a won visit (only while the event amulet is in the panel view, and, with the
// balance check on, only while the sweets amulet is not) and the drop test (progress at least the
// balance's threshold: progress back to 0 and true; otherwise false and nothing changes).
double GetCurrentHalloweenAmuletDropParam();
void SetCurrentHalloweenAmuletDropParam(double value);
bool IsHalloweenSweetsAmuletGiven();
void SetHalloweenSweetsAmuletGiven();
bool IsHalloweenAmuletInitialDropDone();
void SetHalloweenAmuletInitialDropDone();
void HalloweenEventIncreaseLocationCompleteParam(double value);
bool HalloweenEventDoGiveAmulet();

// Winter 2014 (`winter` section): second amulet done; exchange dialog wanted unless exactly false;
// the event's start (the device time now when absent, not stored).
void SetWinterSecondAmuletCompleted();
bool IsNeedToShowWinterExchangeDialog();
void SetNeedToShowWinterExchangeDialog(bool flag);
double GetWinterStartTime();
void SetWinterStartTime(double seconds);

// The particle files of the current skin (the AUTUMN list when the skin has none), and a new list:
// the common screen particles followed by the skin's.
std::vector<std::string> addSkinParticles();
std::vector<std::string> addCommonScreensParticles();

}  // namespace qm::User
