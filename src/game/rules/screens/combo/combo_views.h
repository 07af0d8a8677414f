// What the combo chain (`ComboSystem`) asks of the scene's two combo panels: the progress panel,
// which runs the chain timer and shows the levels and the rewards, and the points panel, which
// shows the visit's points. The panels implement these and are handed to the chain by the scene.
#pragma once

#include <string>

namespace qm {

class ComboProgressView {
 public:
  virtual ~ComboProgressView() = default;

  // ---- the chain timer and the bars
  virtual void StartTimer() = 0;
  virtual void ResetTimer() = 0;
  virtual void UpdateComboLevelsProgressBar() = 0;
  virtual void UpdateComboLevelsProgressBarFast() = 0;
  virtual void UpdateComboTimerProgressBar() = 0;

  // ---- the rewards
  // The final label shows the amount of the location's reward (the level changes nothing).
  virtual void UpdateFinalComboLbl(int level) = 0;
  virtual void UpdateFinalItemIcon() = 0;
  virtual void TimedUpdateFirstReward() = 0;
  virtual void TimedUpdateFinalReward() = 0;
  virtual void TimedStartFinalReward() = 0;
  virtual void StartMaxComboEffect() = 0;
  virtual void StopMaxComboEffect() = 0;
  virtual void StartComboTransformEffectFinalItem(int level) = 0;
  virtual void StartComboTransformEffectFirstItem(int level) = 0;
  virtual void StartFirstRewardEffect() = 0;
  virtual void StartFinalRewardIceEffect() = 0;
  virtual void ShowFirstBoxOpen() = 0;
  virtual void ShowFinalBoxOpen() = 0;
  // The box's content (a reward type) hops out of the first reward (`first`) or the final one at
  // the chain's level.
  virtual void StartBoxContentEffect(const std::string& content, bool first, int level) = 0;
};

class ComboPointsView {
 public:
  virtual ~ComboPointsView() = default;
  // Rolls the counter to the visit's points.
  virtual void UpdateCurrentComboValue() = 0;
};

}  // namespace qm
