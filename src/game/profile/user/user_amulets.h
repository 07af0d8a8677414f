// The amulet records of the profile (`amulets`): one record per amulet assigned to the panel of
// the town map (`in_panel`: slot, state, remaining time, start, wall-clock timer), the panel's
// page and motion state, the player's level at each amulet's last start (`user_level`) and the
// two flag maps of the marketing amulets. Which stored amulets count as present is decided here:
// an amulet of a content version newer than the game, or the amulet of an event that is not
// running, stays in the save but is hidden from every reader of the filtered view.
//
// Amulet ids must be given. The setters that "need the record" raise a GameError for an amulet
// without one; the view getters give nothing for an amulet outside the view.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"

namespace qm::User {

// Creates the record (or re-initialises it, logging "Amulet '<id>' has been already
// initialized"): an empty wall-clock timer, state Undefine, the balance's action time, slot -1;
// `start_time` and `elapsed_time` of an existing record stay. Stores the player's level as the
// amulet's last start. The id is asserted with "\n\nNil value passed while trying to initialize
// amulet.".
void AmuletInitialize(std::string_view amulet_id);

// `in_panel` itself, unfiltered (made empty when missing).
TableRef GetAmuletInPanelData();
// A new map of the save's own records (not copies) of the amulets the catalogue knows, whose
// content version is released, and which belong to no event, are an event's download amulet, or
// belong to the current skin's event while it may start.
TableRef GetAmuletInPanelBasedOnGameVersion();
// The amulet's record from the view; nullptr when the amulet is not in it.
TableRef GetAmuletData(std::string_view amulet_id);
// The common test whether an amulet is active.
bool IsAmuletInPanel(std::string_view amulet_id);

// Record setters (need the record): slot, one slot up, state, remaining time, start, used time.
void SetAmuletInPanelIndex(std::string_view amulet_id, double index);
void AmuletPanelRemoveAmuletIndexInPanel(std::string_view amulet_id);
void SetAmuletInPanelState(std::string_view amulet_id, double state);
void SetAmuletItemActionTime(std::string_view amulet_id, double seconds);
void SetAmuletItemStartTime(std::string_view amulet_id, double seconds);
void SetAmuletElapsedTime(std::string_view amulet_id, double seconds);
// View getters: the remaining time and start (nothing when absent), the used time (0 when absent).
std::optional<double> GetAmuletItemActionTime(std::string_view amulet_id);
std::optional<double> GetAmuletItemStartTime(std::string_view amulet_id);
double GetAmuletElapsedTime(std::string_view amulet_id);
// The `real_time_timer` record itself (made empty when missing). Needs the record.
TableRef GetAmuletRealTimeTimer(std::string_view amulet_id);
// `index`, `state`, `action_time` in this order. Needs the record.
void AmuletItemSerialize(std::string_view amulet_id, double index, double state,
                         double action_time);
// Deletes the record.
void RemoveAmuletUseData(std::string_view amulet_id);

// The first amulet of the view (in stored order) with one of the kinds whose state is not Delete.
std::optional<std::string> GetAmuletFromPanelByType(const std::vector<std::string>& kinds);

// The panel: page {x, y}, page counter step, motion state.
void AmuletPanelSetPage(double x, double y);
void AmuletPanelUpdatePageCounter(double page);
TableRef GetAmuletPanelPage();
void SaveAmuletPanelState(double state);
// No motion state stored (the panel was making a cell).
void ClearAmuletPanelState();
std::optional<double> AmuletPanelGetState();

// Marketing amulets: the first kind of the amulet's list is "marketing" or "marketing_bank"; the
// number of such amulets in the view (also the first slot after them).
bool IsAmuletMarketing(std::string_view amulet_id);
double GetMarketingAmuletsCount();
double GetFirstNonMarketingAmuletIdx();
// `marketing_complete` / `marketing_done` (each map made when absent; absent entries read false).
bool GetMarketingAmuletComplete(std::string_view amulet_id);
void SetMarketingAmuletComplete(std::string_view amulet_id);
void SetMarketingAmuletDone(std::string_view amulet_id);  // both flags true
bool GetMarketingAmuletDone(std::string_view amulet_id);
void ClearMarketingAmuletComplete(std::string_view amulet_id);  // both flags false
// The balance's start and end of a marketing amulet as local calendar seconds (seconds 0), nothing
// when the balance names none; the start test: both exist and the corrected time lies between
// them, both inclusive.
std::optional<double> GetMarketingAmuletStartTime(std::string_view amulet_id);
std::optional<double> GetMarketingAmuletEndTime(std::string_view amulet_id);
bool IsTimeToStartMarketingAmulet(std::string_view amulet_id);

}  // namespace qm::User
