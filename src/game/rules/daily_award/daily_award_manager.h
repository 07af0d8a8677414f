// The daily award manager: once per calendar day, on the corrected clock, it decides whether the
// 25-day streak of the daily award goes on, was broken or has nothing due, and queues the daily
// award dialog on the town map in the matching mode. The streak itself lives in the save's
// `daily_award` section; only the dialog moves it on when it pays.
#pragma once

namespace qm {
class DailyAwardDialog;
namespace engine {
class Screen;
}
}  // namespace qm

namespace qm::DailyAwardManager {

struct State {
  // The town map makes no daily award decision, so that the scripts of other features meet no
  // award (the runner's --hold-daily-award).
  bool map_checks_held = false;
};

// Whether the town map's arrival and focus gain leave the daily award alone, and setting it.
bool MapChecksHeld();
void HoldMapChecks(bool on = true);

// The date rule on the stored date and today: the next day queues the award, a gap resets the
// streak (fail mode when the balance allows it), the same day does nothing. The award's dialog
// queues on the map that asks.
void Initialize(engine::Screen& map);
// The award of a new day: the dialog in normal mode, today stored.
void NextDailyAward(engine::Screen& map);
// A broken streak: fail mode when allowed, else back to the first day of the current part with
// the dialog in normal mode; today stored.
void ResetDailyAward(engine::Screen& map);
// The screen's daily award dialog, made on first use (also for the saved dialog queue).
DailyAwardDialog* createDailyAwardDialog(engine::Screen* screen);
// Registers the dialog's creator with the dialog creation links.
void RegisterCreationLink();

}  // namespace qm::DailyAwardManager
