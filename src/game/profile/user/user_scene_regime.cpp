// Scene regime and mode rotation.
#include "game/profile/user/user_scene_regime.h"

#include <algorithm>

#include "core/error.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_access.h"
#include "game/data/balance/balance_scene.h"
#include "game/data/support/support_scene_switches.h"
#include "game/profile/tutorial/tutorial_ho_mode_dialog_modes.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_tutorial.h"
#include "game/store/user_save_records.h"
#include "game/store/user_saves.h"

namespace qm::User {

namespace {

constexpr int kText = EnumNumber(HORegime::Text);
constexpr int kImage = EnumNumber(HORegime::Image);
constexpr int kDay = EnumNumber(HOMode::Day);

const TableRef& Save() {
  return UserSaves::Data();
}

// Keeps "nothing stored" apart from a number so that each caller picks its own fallback: the
// initializer writes 1, UpdateHOModeIndex counts on from 0, and GetCurrentHoRegimeModeIndex starts
// over.
std::optional<int64_t> StoredIndex(std::string_view location_id) {
  return UserRecords::WholeNumber(*GetLocationData(location_id), "ho_mode_index",
                                  "ho_scenes." + std::string(location_id));
}

void StoreIndex(std::string_view location_id, int64_t index) {
  GetLocationData(location_id)->Set("ho_mode_index", index);
}

// One mode number of a balance or save list; a value of another kind is a data error.
int ModeNumber(const Value& v, std::string_view where) {
  // Stops with the place of the bad entry in the message, such as "ho_mode.level_2.3.mode",
  // instead of letting a wrong mode reach the scene.
  if (!v.IsInteger())
    throw GameError("[user] " + std::string(where) + " holds a mode that is not a number");
  return static_cast<int>(v.AsInt());
}

bool HasMode(std::string_view location_id, HOMode mode) {
  return IsCurrentHOModeActive(location_id, EnumNumber(mode));
}

}  // namespace

void InitializeLocation(std::string_view location_id) {
  // Called for its side effect of creating the record; the result is not needed.
  GetLocationData(location_id);
}

void LocationHOModeInitialize(std::string_view location_id) {
  Assert(!location_id.empty());
  // Writes only when no position is stored, so calling it again does not lose the place in the
  // rotation, unlike LocationResetHoModeIndex.
  if (!StoredIndex(location_id)) StoreIndex(location_id, 1);
}

void LocationResetHoModeIndex(std::string_view location_id) {
  StoreIndex(location_id, 1);
}

void UpdateHOModeIndex(std::string_view location_id) {
  TableRef list = GetCurrentHORegimeModeTable(location_id);
  // With no stored position this gives 1, the first entry. In a list of 3 the position goes 1, 2,
  // 3, 1; a position of 5 left from a longer list becomes 6 and also wraps to 1.
  int64_t next = StoredIndex(location_id).value_or(0) + 1;
  if (!list || next > static_cast<int64_t>(list->Length())) next = 1;
  StoreIndex(location_id, next);
}

TableRef GetCurrentHORegimeModeTable(std::string_view location_id) {
  Assert(!location_id.empty());
  // The level is read on every call, so a new mastery level switches the list at once while the
  // stored position stays. That is why the position is checked against the list wherever it is
  // used.
  const int64_t level = GetLocationMasteringLevel(location_id);
  return BalanceDeepCopy(Balance::At({"ho_mode", "level_" + std::to_string(level)}));
}

int64_t GetCurrentHoRegimeModeIndex(std::string_view location_id) {
  TableRef list = GetCurrentHORegimeModeTable(location_id);
  std::optional<int64_t> index = StoredIndex(location_id);
  // This getter may write to the save: a position of 5 in a list of 3 is replaced by 1, and so is
  // any position when the level has no list.
  if (!list || !index || list->RawGet(static_cast<double>(*index)).IsNil()) {
    StoreIndex(location_id, 1);
    return 1;
  }
  return *index;
}

HORegimeAndMode GetCurrentScreenHORegimeAndMode(std::string_view location_id) {
  // Both stay unset until a source supplies them, which lets the assertion at the end tell
  // "nothing found" from a regime of None or an empty mode list.
  std::optional<int> regime;
  std::optional<std::vector<int>> modes;
  if (TableRef list = GetCurrentHORegimeModeTable(location_id)) {
    const int64_t index = GetCurrentHoRegimeModeIndex(location_id);
    // An unknown tutorial state counts as not completed. The position has already been corrected
    // above, even when the tutorial pair is used.
    if (isTutorialCompleted().value_or(false)) {
      Value entry = list->RawGet(static_cast<double>(index));
      const std::string where = "ho_mode.level_" +
                                std::to_string(GetLocationMasteringLevel(location_id)) + "." +
                                std::to_string(index);
      Value stored_regime = GetPath(entry, {"regime"});
      if (!stored_regime.IsNil()) regime = ModeNumber(stored_regime, where + ".regime");
      Value stored_modes = GetPath(entry, {"mode"});
      // An empty table is a valid entry with no modes, so the list is created before the loop; a
      // missing or non-table `mode` leaves it unset.
      if (stored_modes.IsTable()) {
        modes.emplace();
        for (const Value& m : stored_modes.AsTable()->ListPart())
          modes->push_back(ModeNumber(m, where + ".mode"));
      }
    } else {
      regime = kText;
      modes.emplace();
    }
  }
  // Applied last, so it replaces both halves and also serves a level without a list. A malformed
  // balance entry still throws above, before the override is reached.
  if (Support::IsLookForced()) {
    HORegimeAndMode forced = Support::GetHOOverrideRegimeAndMode();
    regime = forced.regime;
    modes = forced.modes;
  }
  Assert(regime.has_value() && modes.has_value(),
         "[user] no scene regime and mode for " + std::string(location_id));
  return HORegimeAndMode{*regime, std::move(*modes)};
}

bool IsCurrentHORegimeActive(std::string_view location_id, std::optional<int> regime) {
  Assert(!location_id.empty() && regime.has_value());
  return GetCurrentScreenHORegimeAndMode(location_id).regime == *regime;
}

bool IsCurrentHOModeActive(std::string_view location_id, int mode) {
  Assert(!location_id.empty());
  // Kept in a local because both iterators must come from the same vector; each call of the getter
  // returns a new one.
  const std::vector<int> modes = GetCurrentScreenHORegimeAndMode(location_id).modes;
  return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

bool IsImageRegime(std::string_view location_id) {
  return IsCurrentHORegimeActive(location_id, kImage);
}

bool IsTextRegime(std::string_view location_id) {
  return IsCurrentHORegimeActive(location_id, kText);
}

bool IsNightMode(std::string_view location_id) {
  return HasMode(location_id, HOMode::Night);
}

bool IsIceMode(std::string_view location_id) {
  return HasMode(location_id, HOMode::Ice);
}

bool IsMirrorMode(std::string_view location_id) {
  return HasMode(location_id, HOMode::Mirror);
}

bool IsDiffMode(std::string_view location_id) {
  return HasMode(location_id, HOMode::Diff);
}

bool MatchingHOModeTable(const std::vector<int>& first, const std::vector<int>& second) {
  if (first.size() != second.size()) return false;
  // Sorts copies, since the order of the caller's list carries meaning: GetHoModeTextValue uses
  // the first mode and GetHOSearchTime the last.
  std::vector<int> a = first;
  std::vector<int> b = second;
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  return a == b;
}

std::vector<int> ModeList(const Value& list) {
  std::vector<int> out;
  if (!list.IsTable()) return out;
  // Unlike ModeNumber, an entry that is not an integer becomes 0 instead of throwing. It still
  // counts towards the length, so the list does not match a shorter one.
  for (const Value& m : list.AsTable()->ListPart())
    out.push_back(m.IsInteger() ? static_cast<int>(m.AsInt()) : 0);
  return out;
}

bool MatchingHOModeTable(const Value& first, const Value& second) {
  return MatchingHOModeTable(ModeList(first), ModeList(second));
}

std::string getHOModeIconSprite(std::string_view location_id) {
  const HORegimeAndMode pair = GetCurrentScreenHORegimeAndMode(location_id);
  auto has = [&](HOMode mode) {
    return std::find(pair.modes.begin(), pair.modes.end(), EnumNumber(mode)) != pair.modes.end();
  };
  std::string sprite;
  // Independent tests rather than an else chain, so the last match wins: Text with Ice and Mirror
  // passes through the text and ice sprites and ends with "icon_mirror_mode_spr".
  if (pair.regime == kText) sprite = "icon_text_mode_spr";
  if (pair.regime == kImage) sprite = "icon_silhouette_mode_spr";
  if (has(HOMode::Night)) sprite = "icon_night_mode_spr";
  if (has(HOMode::Ice)) sprite = "icon_ice_mode_spr";
  if (has(HOMode::Mirror)) sprite = "icon_mirror_mode_spr";
  if (has(HOMode::Diff)) sprite = "icon_two_differences_mode_spr";
  return sprite;
}

std::string GetHoModeTextValue(std::string_view location_id) {
  Assert(!location_id.empty());
  const HORegimeAndMode pair = GetCurrentScreenHORegimeAndMode(location_id);
  const int first = pair.modes.empty() ? kDay : pair.modes.front();
  return std::string(HORegimeGetTextValue(Value(pair.regime))) + "_" +
         std::string(HOModeGetTextValue(Value(first)));
}

double GetHOSearchTime(std::string_view location_id) {
  Assert(!location_id.empty());
  const int64_t level = GetLocationMasteringLevel(location_id);
  // The Day time is the answer only for an empty list. Each mode then overwrites the previous
  // time, so Night followed by Ice yields the time of Ice, not a sum.
  double time = Balance::GetHOModeSearchTime(kDay, level);
  for (int mode : GetCurrentScreenHORegimeAndMode(location_id).modes)
    time = Balance::GetHOModeSearchTime(mode, level);
  return time;
}

std::optional<std::string> getHoMode(std::string_view location_id) {
  const HORegimeAndMode pair = GetCurrentScreenHORegimeAndMode(location_id);
  for (const auto& dialog : TutorialHoModes::Modes) {
    // A dialog regime of 0 fits any regime. A dialog mode of 0 is no such wildcard: it leaves the
    // list empty and so fits only a pair without modes.
    if (dialog.regime != 0 && dialog.regime != pair.regime) continue;
    std::vector<int> modes;
    if (dialog.mode != 0) modes.push_back(dialog.mode);
    // The whole list must match, and a dialog names at most one mode, so a pair with two modes
    // gets no explanation.
    if (!MatchingHOModeTable(pair.modes, modes)) continue;
    // A dialog that was already shown is passed over and the search goes on, so a later entry
    // fitting the same pair can still be returned.
    if (getHoModeDialogStatus(dialog.id)) continue;
    return std::string(dialog.id);
  }
  return std::nullopt;
}

int64_t GetNumberOfMisclicks() {
  std::optional<int64_t> count = UserRecords::WholeNumber(*Save(), "number_of_misclicks", "");
  if (count) return *count;
  Save()->Set("number_of_misclicks", 0);
  return 0;
}

void SetNumberOfMisclicks(int64_t value) {
  // Kept at the root of the save, not in a location record, so there is one count for all
  // locations and a new visit has to set it back itself.
  Save()->Set("number_of_misclicks", value);
}

bool IsHOIceModeInstant() {
  return UserRecords::Flag(*Save(), "ho_mode_ice_instant");
}

void SetHoModeIceInstant(bool value) {
  // Also one value for the whole save: it stays on across locations until it is set to false.
  Save()->Set("ho_mode_ice_instant", value);
}

}  // namespace qm::User
