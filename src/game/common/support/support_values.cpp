// The support mode's switches of the current run.
#include "game/common/support/support_values.h"

#include <utility>

#include "core/run.h"

namespace qm::Support {

bool Cursor() {
  return Run().Get<State>().cursor;
}

void SetCursor(bool on) {
  Run().Get<State>().cursor = on;
}

TableRef EventEnabled() {
  return Run().Get<State>().event_enabled;
}

void SetEventEnabled(TableRef events) {
  Run().Get<State>().event_enabled = events ? std::move(events) : Table::New();
}

bool DailyRewardBuyAllowed() {
  return Run().Get<State>().daily_reward_buy_allowed;
}

void SetDailyRewardBuyAllowed(bool allowed) {
  Run().Get<State>().daily_reward_buy_allowed = allowed;
}

bool CreateAllTotems() {
  return Run().Get<State>().create_all_totems;
}

void SetCreateAllTotems(bool on) {
  Run().Get<State>().create_all_totems = on;
}

std::optional<int> CurrentGameVersionIndex() {
  return Run().Get<State>().current_game_version_index;
}

void SetCurrentGameVersionIndex(std::optional<int> index) {
  Run().Get<State>().current_game_version_index = index;
}

std::optional<std::string_view> getGameVersion() {
  const std::optional<int> index = CurrentGameVersionIndex();
  if (!index || *index < 1 || *index > static_cast<int>(GameVersionsList.size()))
    return std::nullopt;
  return GameVersionsList[static_cast<std::size_t>(*index) - 1];
}

bool CollectionVersionOverride() {
  return Run().Get<State>().collection_version_override;
}

void SetCollectionVersionOverride(bool on) {
  Run().Get<State>().collection_version_override = on;
}

bool CollectionLocDebug() {
  return Run().Get<State>().collection_loc_debug;
}

void SetCollectionLocDebug(bool on) {
  Run().Get<State>().collection_loc_debug = on;
}

bool AllowCollectionDebugMode() {
  return Run().Get<State>().allow_collection_debug_mode;
}

void SetAllowCollectionDebugMode(bool on) {
  Run().Get<State>().allow_collection_debug_mode = on;
}

}  // namespace qm::Support
