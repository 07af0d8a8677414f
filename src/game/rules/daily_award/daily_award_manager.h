// The daily award manager: once per calendar day, on the corrected clock, it decides whether the
// 25-day streak of the daily award goes on, was broken or has nothing due, and has the daily award
// dialog queued on the town map in the matching mode (through `show_award`, filled at start-up).
// The streak itself lives in the save's `daily_award` section; only the dialog moves it on when it
// pays.
#pragma once

#include <functional>

namespace qm::engine {
class Screen;
}

namespace qm::DailyAwardManager {

// The amulet a completed week of daily awards gives.
inline constexpr const char* kAwardAmulet = "amulet_item_dove";

struct State {
  // The town map makes no daily award decision, so that the scripts of other features meet no
  // award (the runner's --hold-daily-award).
  bool map_checks_held = false;
  // Shows the award in normal or fail mode; filled at start-up by the award's dialog. Empty,
  // nothing is shown (the date is stored all the same).
  std::function<void(engine::Screen& screen, bool fail_mode)> show_award;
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

}  // namespace qm::DailyAwardManager
