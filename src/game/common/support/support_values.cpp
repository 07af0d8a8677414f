// The support mode's state of the current run.
#include "game/common/support/support_values.h"

#include <utility>

#include "core/run.h"
#include "game/common/constants/game_constants.h"

namespace qm::Support {

// Keeps the support mode's switches, names, tables and lists in one State per run, which the
// getters and setters reach through Get at every call. Most setters store what they are given;
// those for the data and event tables turn null into an empty table, and the version index is held
// to the positions of GameVersionsList or to nothing. HOModeEntry stands apart: it maps a number
// to a regime and mode without touching the state.
std::optional<HORegimeAndMode> HOModeEntry(int index) {
  const int text = EnumNumber(HORegime::Text);
  // Indices count from 1. Entries 1 and 2 choose a regime and leave the mode part empty; 3 to 6
  // keep the Text regime and vary the mode.
  switch (index) {
    case 1:
      return HORegimeAndMode{text, {}};
    case 2:
      return HORegimeAndMode{EnumNumber(HORegime::Image), {}};
    case 3:
      return HORegimeAndMode{text, {EnumNumber(HOMode::Night)}};
    case 4:
      return HORegimeAndMode{text, {EnumNumber(HOMode::Ice)}};
    case 5:
      return HORegimeAndMode{text, {EnumNumber(HOMode::Mirror)}};
    case 6:
      return HORegimeAndMode{text, {EnumNumber(HOMode::Diff)}};
    default:
      return std::nullopt;
  }
}

State& Get() {
  return Run().Get<State>();
}

bool LoadingCheckPoint() {
  return Get().loading_check_point;
}

void SetLoadingCheckPoint(bool loading) {
  Get().loading_check_point = loading;
}

bool AllHousesEnabled() {
  return Get().all_houses_enabled;
}

void SetAllHousesEnabled(bool enabled) {
  Get().all_houses_enabled = enabled;
}

bool QuickLocationComplete() {
  return Get().quick_location_complete;
}

void SetQuickLocationComplete(bool on) {
  Get().quick_location_complete = on;
}

const std::string& QuickLocationCompleteId() {
  return Get().quick_location_complete_id;
}

void SetQuickLocationCompleteId(std::string location_id) {
  Get().quick_location_complete_id = std::move(location_id);
}

bool DailyRewardBuyAllowed() {
  return Get().daily_reward_buy_allowed;
}

void SetDailyRewardBuyAllowed(bool allowed) {
  Get().daily_reward_buy_allowed = allowed;
}

std::optional<int> CurrentGameVersionIndex() {
  return Get().current_game_version_index;
}

void SetCurrentGameVersionIndex(std::optional<int> index) {
  // Positions count from 1, so 0 and size + 1 are both out of range; such an index becomes nothing
  // and is not clamped to the nearest end.
  if (index && (*index < 1 || *index > static_cast<int>(GameVersionsList.size()))) index.reset();
  Get().current_game_version_index = index;
}

void AdvanceGameVersionIndex() {
  std::optional<int>& index = Get().current_game_version_index;
  // Steps through the list in a circle: with three versions the index goes from nothing to 1, 2, 3
  // and back to 1. The reference makes the assignment write to the state.
  index = index && *index < static_cast<int>(GameVersionsList.size()) ? *index + 1 : 1;
}

bool CollectionVersionOverride() {
  return Get().collection_version_override;
}

void SetCollectionVersionOverride(bool on) {
  Get().collection_version_override = on;
}

bool CollectionLocDebug() {
  return Get().collection_loc_debug;
}

void SetCollectionLocDebug(bool on) {
  Get().collection_loc_debug = on;
}

bool AllowCollectionDebugMode() {
  return Get().allow_collection_debug_mode;
}

void SetAllowCollectionDebugMode(bool on) {
  Get().allow_collection_debug_mode = on;
}

const TableRef& Data() {
  return Get().data;
}

void SetData(TableRef data) {
  // After this call Data holds a table even when null was passed in.
  Get().data = data ? std::move(data) : Table::New();
}

const std::string& GlobalCheckPointFile() {
  return Get().global_check_point_file;
}

void SetGlobalCheckPointFile(std::string file_name) {
  Get().global_check_point_file = std::move(file_name);
}

const std::string& LocalCheckPointFile() {
  return Get().local_check_point_file;
}

void SetLocalCheckPointFile(std::string file_name) {
  Get().local_check_point_file = std::move(file_name);
}

const TableRef& LoadingLocation() {
  return Get().loading_location;
}

bool Cursor() {
  return Get().cursor;
}

void SetCursor(bool on) {
  Get().cursor = on;
}

// Returned by value, unlike Data: a handle taken earlier stays with its table when SetEventEnabled
// puts in another.
TableRef EventEnabled() {
  return Get().event_enabled;
}

void SetEventEnabled(TableRef events) {
  Get().event_enabled = events ? std::move(events) : Table::New();
}

bool CreateAllTotems() {
  return Get().create_all_totems;
}

void SetCreateAllTotems(bool on) {
  Get().create_all_totems = on;
}

const TableRef& ViewedQuests() {
  return Get().viewed_quests;
}

const std::string& QuestVersion() {
  return Get().quest_version;
}

void SetQuestVersion(std::string version) {
  Get().quest_version = std::move(version);
}

const std::string& QuestViewMode() {
  return Get().quest_view_mode;
}

void SetQuestViewMode(std::string_view mode) {
  // The text is copied into the state, so the caller's view need not outlive the call.
  Get().quest_view_mode = std::string(mode);
}

// There is no setter: callers change the run's own list through this reference, and a copy of it
// would not carry their changes back.
std::vector<std::string>& ViewQuestsByVersion() {
  return Get().view_quests_by_version;
}

std::vector<std::string>& ViewQuestsBySupportType() {
  return Get().view_quests_by_support_type;
}

HOModesState& HOModes() {
  return Get().ho_modes;
}

}  // namespace qm::Support
