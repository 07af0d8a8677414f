// The daily award manager.
#include "game/rules/daily_award/daily_award_manager.h"

#include "core/run.h"
#include "game/data/balance/balance_switches.h"
#include "game/profile/user/user_daily_award.h"

namespace qm::DailyAwardManager {

namespace {

// Turns the profile's date check into at most one call of `show_award` and a stored date. Both
// award paths show first and store today afterwards, so another Initialize on the same day ends in
// SameDay.
void Activate(engine::Screen& screen, bool fail_mode) {
  if (const auto& show = Run().Get<State>().show_award) show(screen, fail_mode);
}

void StoreToday() {
  User::SetDailyAwardDate(User::DailyAwardToday());
}

}  // namespace

bool MapChecksHeld() {
  return Run().Get<State>().map_checks_held;
}

// Only keeps the flag: Initialize does not look at it, so a caller has to ask MapChecksHeld first.
void HoldMapChecks(bool on) {
  Run().Get<State>().map_checks_held = on;
}

void Initialize(engine::Screen& map) {
  switch (User::DailyAwardCheckDate(Value(User::DailyAwardToday()))) {
    case User::DailyAwardDay::Continue:
      NextDailyAward(map);
      break;
    case User::DailyAwardDay::Break:
      ResetDailyAward(map);
      break;
    case User::DailyAwardDay::SameDay:
      break;
  }
}

void NextDailyAward(engine::Screen& map) {
  Activate(map, false);
  StoreToday();
}

void ResetDailyAward(engine::Screen& map) {
  const bool fail_mode = Balance::IsDailyAwardFailModeAllowed();
  // Reset before the dialog is shown; in fail mode the streak is left as it stands and the dialog
  // gets the flag.
  if (!fail_mode) User::DailyAwardResetAward();
  Activate(map, fail_mode);
  StoreToday();
}

}  // namespace qm::DailyAwardManager
