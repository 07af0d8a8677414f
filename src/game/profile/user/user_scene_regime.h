// Which regime (words, silhouettes or nothing) and which modes (night, day, ice, mirror,
// differences) a visit of a location plays. The balance gives each mastery level an ordered
// rotation of (regime, mode list) pairs (`ho_mode` → "level_<n>"); the location record keeps its
// place in it (`ho_mode_index`, from 1). While the tutorial is not completed every location plays
// Text with no modes, and the support mode may force a pair; every answer below goes through the
// current pair. Also two values of the current visit: the misclick count and the ice flag.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "game/data/balance/balance_player_state.h"

namespace qm::User {

using HORegimeAndMode = Balance::PlayerState::HORegimeAndMode;

// Makes sure the location has a record. Asserts the id.
void InitializeLocation(std::string_view location_id);
// `ho_mode_index` = 1 when absent. Asserts the id.
void LocationHOModeInitialize(std::string_view location_id);
// `ho_mode_index` = 1.
void LocationResetHoModeIndex(std::string_view location_id);
// Moves the rotation on by one, back to 1 past the end of the current level's list.
void UpdateHOModeIndex(std::string_view location_id);

// A copy of the rotation list of the location's current level; nullptr when the balance has
// none. Asserts the id.
TableRef GetCurrentHORegimeModeTable(std::string_view location_id);
// The stored position, first set to 1 when the current list has no entry there.
int64_t GetCurrentHoRegimeModeIndex(std::string_view location_id);
// The pair that applies now. Asserts that a regime and a mode list result.
HORegimeAndMode GetCurrentScreenHORegimeAndMode(std::string_view location_id);

bool IsCurrentHORegimeActive(std::string_view location_id, std::optional<int> regime);
bool IsCurrentHOModeActive(std::string_view location_id, int mode);
bool IsImageRegime(std::string_view location_id);
bool IsTextRegime(std::string_view location_id);
bool IsNightMode(std::string_view location_id);
bool IsIceMode(std::string_view location_id);
bool IsMirrorMode(std::string_view location_id);
bool IsDiffMode(std::string_view location_id);

// Whether two mode lists hold the same modes, in any order, each as often. A value that is not a
// list (absent, or the false of a cleared award) is an empty list.
bool MatchingHOModeTable(const std::vector<int>& first, const std::vector<int>& second);
bool MatchingHOModeTable(const Value& first, const Value& second);
// The mode numbers of a stored list; empty for a value that is not a list.
std::vector<int> ModeList(const Value& list);

// The card's mode icon: Text "icon_text_mode_spr", Image "icon_silhouette_mode_spr", then Night,
// Ice, Mirror, Diff in that order, each present mode replacing the earlier sprite; empty for None
// with no modes.
std::string getHOModeIconSprite(std::string_view location_id);
// "<regime name>_<first mode name>", the mode "Day" when the list is empty.
std::string GetHoModeTextValue(std::string_view location_id);
// The balance's search time of the last mode of the list (Day for an empty list) at the
// location's mastery level.
double GetHOSearchTime(std::string_view location_id);
// The id of the scene-mode explanation that matches the current pair and was not shown yet.
std::optional<std::string> getHoMode(std::string_view location_id);

// `number_of_misclicks` of the current visit (stored as 0 first when absent).
int64_t GetNumberOfMisclicks();
void SetNumberOfMisclicks(int64_t value);
// `ho_mode_ice_instant`: the current visit has switched its ice on.
bool IsHOIceModeInstant();
void SetHoModeIceInstant(bool value);

}  // namespace qm::User
