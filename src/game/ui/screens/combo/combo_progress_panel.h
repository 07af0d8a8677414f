// `ComboProgressPanel`: the bar at the top of a hidden-object scene that shows the combo chain and
// runs its timer. A level bar fills level by level; the chain timer's bar drains tick by tick with
// a burning fuse at the end of its fill; the first reward (paid at level 3) shows as an icon with
// its amount, covered by a closed box when the location's reward is the box; the final reward
// (paid from level 6) shows under a lock that opens while a chain holds it. The panel plays the
// reward effects the combo system starts: prize and ice particles, the hops of reward icons, the
// max-combo effect with its looping sound, and the relocking of the final reward.
//
// The chain timer is a one-shot engine timer re-armed by its own handler: each tick takes one tick
// of chain time, at 1000/60 ms normally, slower while a used bonus's pause mode lasts or the
// palette bonus is active. Dialogs, the time-up dialog and the tutorial hold it.
#pragma once

#include <memory>
#include <string>

#include "engine/image.h"
#include "engine/label.h"
#include "engine/particle_emitter.h"
#include "engine/progress_bar.h"
#include "engine/timer.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"
#include "game/rules/screens/combo/combo_views.h"

namespace qm {

class BonusManager;
class ComboRewardEffectContainer;
class ComboSystem;

class ComboProgressPanel : public engine::Widget, public UI::Buildable, public ComboProgressView {
 public:
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/screens/desc/combo_progress_panel_desc";
  // The level bar's value per level for levels 1 to 6.
  static constexpr double ComboLevelsProgressBarModifier[6] = {100, 100, 100, 98.5, 98.4, 100};
  // Chain-timer ticks per second of the balance's combo time.
  static constexpr double ComboTimeFillTime = 40;
  // The base period of a tick, in ms.
  static constexpr double ComboPanelUpdateTime = 1000.0 / 60.0;
  // The delays of the first reward's and the lock's refresh after a find, of the final reward's
  // start after its unlock, and the lock's fade-in when a chain ends, in ms.
  static constexpr double kFirstRewardDelay = 900;
  static constexpr double kFinalRewardLockDelay = 400;
  static constexpr double kFinalRewardStartDelay = 300;
  static constexpr double kLockFadeIn = 1000;
  // Ticks left at which the fuse goes out.
  static constexpr double kFuseOutTicks = 10;

  // The panel of the location's chain, built from its layout.
  static std::shared_ptr<ComboProgressPanel> Make(std::string location_id, ComboSystem* combo);

  const std::string& LocationId() const { return location_id_; }
  // The scene's bonuses, for the palette's slowing; none while the scene has no bottom panel.
  void SetBonusManager(const BonusManager* bonuses) { bonuses_ = bonuses; }

  // The start of a visit: the bars for the saved chain, and the timer started.
  void Initialize();
  // At fade-in, once the location's reward type is known: the reward icons, amounts and the two
  // layers of reward hops.
  void RewardImageManagement();

  // ---- the chain timer ----
  // Ticks of a full chain timer for the location's look and mastery, with the combo amulet.
  double ComboTimerFillTimeSelection() const;
  static double GetComboTimerAmuletModifier();
  bool isComboActive() const;
  void StartTimer() override;
  void ResetTimer() override;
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

  // ---- the bars ----
  double getProgressBarModifier() const;
  void UpdateComboLevelsProgressBar() override;
  void UpdateComboLevelsProgressBarFast() override { UpdateComboLevelsProgressBar(); }
  void UpdateComboTimerProgressBar() override;
  double LevelBarValue() const;
  double TimerBarValue() const;

  // ---- the fuse ----
  void StartFuseEffect();
  // Ends the fuse's emission. The headless particles leave nothing to play out, so the quick stop
  // is the same.
  void StopFuseEffect();
  void StopFuseEffectQuick() { StopFuseEffect(); }
  void UpdateFusePosition();
  void UpdateFuseTutorialPosition();

  // ---- the rewards ----
  struct RewardSprites {
    std::string first;
    std::string final;
    std::string locked;
  };
  // The icons of a reward type (for the box, those of its current content and the locked box).
  static RewardSprites GetRewardSpriteForType(const std::string& reward_type);
  // The icons of the location's reward type.
  RewardSprites GetFinalComboImgSprite() const;
  // The final label shows the amount of the location's reward (the level changes nothing).
  void UpdateFinalComboLbl(int level = 0) override;
  void UpdateFinalItemIcon() override;
  void UpdateFirstReward();
  void TimedUpdateFirstReward() override;
  void UpdateFinalReward();
  void TimedUpdateFinalReward() override;
  // Arms the timer that starts the final reward's hop and the max-combo effect.
  void TimedStartFinalReward() override;
  void StartTransformForFinalReward();
  void StartMaxComboEffect() override;
  void StopMaxComboEffect() override;
  void StartComboTransformEffectFinalItem(int level) override;
  void StartComboTransformEffectFirstItem(int level) override;
  void StartFinalRewardRestorationEffect();
  void FinalRewardLockOpenTransform();
  // The first reward's prize particles and the final reward's ice particles.
  void StartFirstRewardEffect() override;
  void StartFinalRewardIceEffect() override;
  // The open box shown over the first or the final reward; the closed box over the first hides.
  void ShowFirstBoxOpen() override;
  void ShowFinalBoxOpen() override;
  void StartBoxContentEffect(const std::string& content, bool first, int level) override;
  // A level-3 hop at its top: the first reward's label, icon and open box close.
  void HideFirstRewardAtHop();

  bool IsFirstRewardShown() const;
  bool IsFinalRewardLocked() const;
  bool IsMaxComboEffectPlaying() const { return fireplace_channel_ >= 0; }

  // ---- widgets ----
  engine::ProgressBar* level_bar() const { return level_pb_.get(); }
  engine::ProgressBar* timer_bar() const { return timer_pb_.get(); }
  engine::Image* first_reward_img() const { return first_reward_img_.get(); }
  engine::Image* first_box_open() const { return first_box_open_.get(); }
  engine::Image* first_box_close() const { return first_box_close_.get(); }
  engine::Label* first_lbl() const { return first_lbl_.get(); }
  engine::Image* final_reward_img() const { return final_reward_img_.get(); }
  engine::Image* final_box_open() const { return final_box_open_.get(); }
  engine::Label* final_lbl() const { return final_lbl_.get(); }
  engine::Image* final_lock_img() const { return final_lock_img_.get(); }
  engine::ParticleEmitter* fuse() const { return fuse_.get(); }
  engine::ParticleEmitter* first_reward_effect() const { return first_reward_effect_.get(); }
  engine::ParticleEmitter* max_progress_effect() const { return max_progress_.get(); }
  engine::ParticleEmitter* ice_effect() const { return effect_ice_.get(); }
  engine::ParticleEmitter* ice_over_effect() const { return ice_over_.get(); }
  ComboRewardEffectContainer* reward_effects() const { return reward_effect_cnt_.get(); }
  ComboRewardEffectContainer* pandora_reward_effects() const { return pandora_effect_cnt_.get(); }
  engine::Point AlignmentOffset() const { return offset_; }

 protected:
  ComboProgressPanel(std::string location_id, ComboSystem* combo);
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

 private:
  std::shared_ptr<engine::Image> AddImage(const char* id, const char* entry, std::string sprite);
  std::shared_ptr<engine::Label> AddLabel(const char* id);
  std::shared_ptr<engine::ParticleEmitter> AddEmitter(const char* id, const char* effect,
                                                      bool loop);
  engine::Point FusePoint(double extra) const;
  std::string ModeKey() const;

  std::string location_id_;
  ComboSystem* combo_;
  const BonusManager* bonuses_ = nullptr;
  TableRef desc_;
  engine::Point offset_;
  engine::Timer* combo_timer_ = nullptr;
  engine::Timer* first_reward_timer_ = nullptr;
  engine::Timer* final_reward_lock_timer_ = nullptr;
  engine::Timer* final_reward_start_timer_ = nullptr;
  double timer_cycle_ = ComboPanelUpdateTime;
  bool is_combo_timer_paused_ = false;
  double combo_timer_pause_time_ = 1;
  int fireplace_channel_ = -1;

  std::shared_ptr<engine::ProgressBar> level_pb_;
  std::shared_ptr<engine::ProgressBar> timer_pb_;
  std::shared_ptr<engine::Image> first_box_open_;
  std::shared_ptr<engine::Image> first_reward_img_;
  std::shared_ptr<engine::Image> first_box_close_;
  std::shared_ptr<engine::Label> first_lbl_;
  std::shared_ptr<engine::Image> final_box_open_;
  std::shared_ptr<engine::Image> final_reward_img_;
  std::shared_ptr<engine::Label> final_lbl_;
  std::shared_ptr<engine::Image> final_lock_img_;
  std::shared_ptr<engine::ParticleEmitter> first_reward_effect_;
  std::shared_ptr<engine::ParticleEmitter> max_progress_;
  std::shared_ptr<engine::ParticleEmitter> effect_ice_;
  std::shared_ptr<engine::ParticleEmitter> fuse_;
  std::shared_ptr<engine::ParticleEmitter> ice_over_;
  std::shared_ptr<ComboRewardEffectContainer> reward_effect_cnt_;
  std::shared_ptr<ComboRewardEffectContainer> pandora_effect_cnt_;
};

}  // namespace qm
