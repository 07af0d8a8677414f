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

}  // namespace qm::Support
