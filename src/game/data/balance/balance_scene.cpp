// The hidden-object scene's balance: search time, items to find, ice mode, penalties, advisers.
#include "game/data/balance/balance_scene.h"

#include <algorithm>
#include <string>

#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_player_state.h"
#include "game/data/balance/balance_read.h"
#include "game/data/support/support_scene_switches.h"

namespace qm::Balance {

namespace {

// The modes for which the "scene modes" validator demands a list. A mode added here makes each
// balance without lists for it fail that check.
constexpr int kModes[] = {EnumNumber(HOMode::Night), EnumNumber(HOMode::Day),
                          EnumNumber(HOMode::Ice), EnumNumber(HOMode::Mirror),
                          EnumNumber(HOMode::Diff)};

bool SupportOverride() {
  return Support::HOModes().override;
}

// The list of a mode under a per-mode table; a data error when the mode has none.
Ref ModeList(const Ref& table, int mode, std::string_view key) {
  Ref list = table.Get(Value(mode));
  if (!list.IsTable())
    DataErrorAt(table, Value(mode),
                "'" + std::string(key) + "' has no list for mode " + std::to_string(mode));
  return list;
}

Ref FreezePoints() {
  return Read::TopTable("ho_freeze_points");
}

// Sets are addressed by number in the table that also holds the `default` point. An unknown set is
// a data error, whereas an unknown point inside a set falls back to that default.
Ref FreezeSet(int64_t set) {
  Ref points = FreezePoints().Get(Value(set));
  if (!points.IsTable())
    DataErrorAt(FreezePoints(), Value(set), "'ho_freeze_points' has no set " + std::to_string(set));
  return points;
}

}  // namespace

int64_t GetDefaultLoadingSkin() {
  return Read::Integer(Data(), Value("default_loading_skin"), "default_loading_skin");
}

// The balance value is read before the override is looked at, so a missing `default` is a data
// error even while the support value is in force.
double GetHODefaultSearchTime() {
  const double time =
      Read::Number(Key("ho_search_time"), Value("default"), "ho_search_time.default");
  if (SupportOverride()) return Support::HOModes().ho_default_search_time_day;
  return time;
}

// The time is found by device class, then mode, then mastery index. A missing device record or
// mode list is a data error, but a missing number at the index falls back to `default`.
double GetHOModeSearchTime(std::optional<int> mode, std::optional<int64_t> level) {
  CheckPlain(mode.has_value());
  CheckPlain(level.has_value());
  const int64_t index = MasteryIndex(level);
  const Ref table = Read::TopTable("ho_search_time");
  const double fallback = Read::Number(table, Value("default"), "ho_search_time.default");
  // The override replaces the result for every mode and level, and it comes before the device and
  // mode lookups, so those cannot fail while it is on.
  if (SupportOverride()) return Support::HOModes().ho_default_search_time_day;
  const Ref device = ForDevice(table);
  if (!device.IsTable())
    DataErrorAt(table, Value(DeviceClass()), "'ho_search_time' has no record for " + DeviceClass());
  const Ref time = ModeList(device, *mode, "ho_search_time").Get(Value(index));
  return time.Number().value_or(fallback);
}

// Starts with the day list, then lets the first mode of `modes` replace the count. The replacement
// is complete: if that mode has no number at the index the result is nothing, not the day count.
// The day list must exist even when another mode decides.
std::optional<double> GetNumberOfItemsPerMastering(std::optional<int64_t> level,
                                                   const std::vector<int>& modes) {
  CheckPlain(level.has_value());
  const Value index(MasteryIndex(level));
  const Ref table = Read::TopTable("ho_items_per_mastering");
  std::optional<double> count =
      ModeList(table, kHOModeDay, "ho_items_per_mastering").Get(index).Number();
  if (auto first = FirstMode(modes))
    count = ModeList(table, static_cast<int>(first->AsInt()), "ho_items_per_mastering")
                .Get(index)
                .Number();
  return count;
}

// Takes the day entry as a base and prefers the entry of the scene's first mode. Unlike
// GetNumberOfItemsPerMastering, it keeps the day entry when the mode's list has none at that
// level. A location without a mastery level counts as level 1.
Ref GetHOItemsMasteringSpreading(std::string_view location) {
  Check(!location.empty());
  const int64_t mastery = Player().GetMasteringLvlValue(location).value_or(1);
  const Ref table = Read::TopTable("ho_items_mastering_spreading");
  const Ref day = ModeList(table, kHOModeDay, "ho_items_mastering_spreading");
  int64_t level = ClampIndex(mastery, day.Length());
  Ref entry = day.Get(Value(level));
  const auto scene = Player().GetCurrentScreenHORegimeAndMode(location);
  if (auto first = FirstMode(scene.modes)) {
    const Ref list =
        ModeList(table, static_cast<int>(first->AsInt()), "ho_items_mastering_spreading");
    // The level already fitted to the day list is fitted again, since the mode's list may have
    // another length. It starts from the day result, not from the player's original mastery.
    level = ClampIndex(level, list.Length());
    if (Ref own = list.Get(Value(level)); !own.IsNil()) entry = own;
  }
  return entry;
}

// A mode without its own number uses the default entry, and so does a call without a mode.
std::optional<double> GetHoBackInactiveItems(std::optional<int> mode) {
  const Ref table = Key("ho_back_inactive_items");
  if (mode)
    if (auto own = table.Get(Value(*mode)).Number()) return own;
  return table.Get(Value(kDefaultKey)).Number();
}

// The default entry answers only a call without a mode. A mode that has no entry gives nothing, so
// the caller can tell "not set" from a stored false.
std::optional<bool> DoShowAllBackInactiveItems(std::optional<int> mode) {
  const Ref table = Key("ho_back_items_show_all");
  const Ref flag = mode ? table.Get(Value(*mode)) : table.Get(Value(kDefaultKey));
  if (flag.IsNil()) return std::nullopt;
  return flag.Truthy();
}

// The point's index must be given, and the set must exist, before the default settings can stand
// in for a missing point.
Ref GetHOFreezePointSettings(int64_t set, std::optional<int64_t> index) {
  Check(index.has_value(), "No index found");
  Ref point = FreezeSet(set).Get(Value(*index));
  if (point.IsNil()) return GetHOFreezePointDefaultSettings();
  return point;
}

Ref GetHOFreezePointDefaultSettings() {
  return FreezePoints().Get(Value("default"));
}

std::size_t GetNumberOfFreezePoints(int64_t set) {
  return FreezeSet(set).Length();
}

std::size_t GetNumberOfFreezeSets() {
  return FreezePoints().Length();
}

Ref GetIceModeSettings() {
  return Key("ice_mode_settings");
}

// The delay is stored per device class with no shared default, which is why the validator requires
// both the tablet and the smartphone entry.
double GetIceStartDelay() {
  return Read::Number(Key("ho_default_ice_start_delay"), Value(DeviceClass()),
                      "ho_default_ice_start_delay." + DeviceClass());
}

double getHOAlarmStartTime() {
  return Read::TopNumber("ho_alarm_start_time");
}

// The first misclick costs `penalty_time` and each further one adds `penalty_time_add`, up to the
// limit. With 5, 2 and a limit of 10, the counts 1, 3 and 4 give 5, 9 and 10, the last cut down
// from 11. A missing count is treated as 1.
double GetPenaltyTime(std::optional<int64_t> misclicks) {
  const int64_t count = misclicks.value_or(1);
  const double limit = Read::TopNumber("penalty_limit");
  const double penalty = Read::TopNumber("penalty_time") +
                         static_cast<double>(count - 1) * Read::TopNumber("penalty_time_add");
  return penalty >= limit ? limit : penalty;
}

double GetPenalyLimit() {
  return Read::TopNumber("penalty_limit");
}

double GetWrongClickDelay() {
  return Read::TopNumber("wrong_click_delay");
}

bool EnableZoomOverride() {
  return Read::TopFlag("ho_zoom_override");
}

double GetHoBonusAdviserTime() {
  return Read::TopNumber("bonus_adviser_time");
}

bool isQuestFoundItemAdviserEnabled() {
  return Read::TopFlag("ho_scene_data_adviser_enabled");
}

// Writes into the loaded balance itself, so isQuestFoundItemAdviserEnabled returns the new state
// from then on, and the published revision changes with it.
void setQuestFoundItemAdviserState(bool enabled) {
  StoreInLoadedData({"ho_scene_data_adviser_enabled"}, Value(enabled));
}

// Registers two layers: the keys that must be present, then the lists per mode. Keys read with
// TopFlag are left out because their absence already means false.
void RegisterSceneValidators() {
  AddRequiredKeys("scene", {{"default_loading_skin"},
                            {"ho_search_time", "default"},
                            {"ho_items_per_mastering"},
                            {"ho_items_mastering_spreading"},
                            {"ho_back_inactive_items", kDefaultKey},
                            {"ho_back_items_show_all", kDefaultKey},
                            {"ho_freeze_points", "default"},
                            {"ice_mode_settings"},
                            {"ho_default_ice_start_delay", "tablet"},
                            {"ho_default_ice_start_delay", "smartphone"},
                            {"ho_alarm_start_time"},
                            {"penalty_time"},
                            {"penalty_time_add"},
                            {"penalty_limit"},
                            {"wrong_click_delay"},
                            {"bonus_adviser_time"}});
  // Stops at the first missing list and names it. Only the lists are checked, not their entries;
  // for search times, GetHOModeSearchTime covers a missing entry with the default.
  AddValidator("scene modes", [](const Ref& root) -> std::optional<std::string> {
    for (const char* device : {"tablet", "smartphone"}) {
      const Ref record = root.Path({"ho_search_time", device});
      for (int mode : kModes)
        if (!record.Get(Value(mode)).IsTable())
          return "ho_search_time." + std::string(device) + " has no list for mode " +
                 std::to_string(mode);
    }
    for (const char* key : {"ho_items_per_mastering", "ho_items_mastering_spreading"})
      for (int mode : kModes)
        if (!root.Path({key, mode}).IsTable())
          return std::string(key) + " has no list for mode " + std::to_string(mode);
    const Ref sets = root.Get(Value("ho_freeze_points"));
    if (sets.Length() == 0) return std::string("ho_freeze_points has no freeze set");
    return std::nullopt;
  });
}

}  // namespace qm::Balance
