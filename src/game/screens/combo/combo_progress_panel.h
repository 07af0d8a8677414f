// `ComboProgressPanel`: the bar at the top of a hidden-object scene that runs the combo chain's
// timer. The timer is a one-shot engine timer re-armed by its own handler: each tick takes one tick
// of chain time, at 1000/60 ms normally, slower while a used bonus's pause mode lasts or the
// palette bonus is active. The level bar's value, the final reward's lock and the first reward's
// icons follow the chain; dialogs, the time-up dialog and the tutorial hold the timer.
#pragma once

#include <memory>
#include <string>

#include "engine/timer.h"
#include "engine/widget.h"

namespace qm {

class BonusManager;
class ComboSystem;

class ComboProgressPanel : public engine::Widget {
 public:
  // The level bar's value per level for levels 1 to 6.
  static constexpr double ComboLevelsProgressBarModifier[6] = {100, 100, 100, 98.5, 98.4, 100};
  // Chain-timer ticks per second of the balance's combo time.
  static constexpr double ComboTimeFillTime = 40;
  // The base period of a tick, in ms.
  static constexpr double ComboPanelUpdateTime = 1000.0 / 60.0;

  // The location whose chain the panel shows and the chain it runs.
  ComboProgressPanel(std::string location_id, ComboSystem* combo);
  // The scene's bonuses, for the palette's slowing; none while the scene has no bottom panel.
  void SetBonusManager(const BonusManager* bonuses) { bonuses_ = bonuses; }

  // The start of a visit: the bars for the saved chain, and the timer started.
  void Initialize();

  // ---- the chain timer ----
  // Ticks of a full chain timer for the location's look and mastery, with the combo amulet.
  double ComboTimerFillTimeSelection() const;
  static double GetComboTimerAmuletModifier();
  bool isComboActive() const;
  void StartTimer();
  void ResetTimer();
  // True holds the timer with what is left of its period; false resumes it.
  void PauseTimer(bool pause);
  void onTimeElapsed();
  void ComboPauseManagement();
  void PaletteSlowComboTimer();
  void resetTimerCycleValue() { timer_cycle_ = ComboPanelUpdateTime; }
  double getSlowCycleTimerValue() const;
  void setTimerCycleValue(double ms) { timer_cycle_ = ms; }
  double getTimerCycleValue() const { return timer_cycle_; }
  void setPauseComboTimerMode(bool on) { is_combo_timer_paused_ = on; }
  bool isComboTimerPauseMode() const { return is_combo_timer_paused_; }
  void setComboTimerPauseTime(double seconds) { combo_timer_pause_time_ = seconds; }
  double getComboTimerPauseTime() const { return combo_timer_pause_time_; }
  engine::Timer& ComboTimer() const { return *combo_timer_; }

  // ---- the bars and rewards ----
  double getProgressBarModifier() const;
  void UpdateComboLevelsProgressBar();
  void UpdateComboLevelsProgressBarFast() { UpdateComboLevelsProgressBar(); }
  void UpdateComboTimerProgressBar();
  double LevelBarValue() const { return level_bar_value_; }
  double TimerBarValue() const { return timer_bar_value_; }
  void UpdateFirstReward();
  void TimedUpdateFirstReward();
  void UpdateFinalReward();
  void TimedUpdateFinalReward();
  void StartFinalRewardRestorationEffect();
  void StartMaxComboEffect();
  void StopMaxComboEffect();
  bool IsFirstRewardShown() const { return first_reward_shown_; }
  bool IsFinalRewardLocked() const { return final_reward_locked_; }
  bool IsMaxComboEffectPlaying() const { return fireplace_channel_ >= 0; }

 private:
  std::string location_id_;
  ComboSystem* combo_;
  const BonusManager* bonuses_ = nullptr;
  engine::Timer* combo_timer_;
  engine::Timer* first_reward_timer_;
  engine::Timer* final_reward_lock_timer_;
  double timer_cycle_ = ComboPanelUpdateTime;
  bool is_combo_timer_paused_ = false;
  double combo_timer_pause_time_ = 1;
  double level_bar_value_ = 0;
  double timer_bar_value_ = 0;
  bool first_reward_shown_ = true;
  bool final_reward_locked_ = true;
  int fireplace_channel_ = -1;
};

}  // namespace qm
