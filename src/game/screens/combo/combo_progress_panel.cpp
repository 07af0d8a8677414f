// The combo chain's timer and its bar at the top of a scene.
#include "game/screens/combo/combo_progress_panel.h"

#include <cmath>

#include "engine/audio.h"
#include "game/balance/balance_amulets.h"
#include "game/balance/balance_bonuses.h"
#include "game/balance/balance_drops.h"
#include "game/constants/game_constants.h"
#include "game/screens/bonuses/bonus_manager.h"
#include "game/screens/combo/combo_system.h"
#include "game/user/user_amulets.h"
#include "game/user/user_combo.h"
#include "game/user/user_mastery.h"
#include "game/user/user_scene_regime.h"
#include "game/utils/ui.h"

namespace qm {

namespace {

// Counts the combo chain down and derives the bar values and reward flags from it. Each tick in
// onTimeElapsed lowers the chain's time, lets ComboPauseManagement choose the next period and then
// either runs the timer again or ends the chain. The time and level live in the ComboSystem, and
// the reward states are read from User by location. ResetTimer only refills the time and stops the
// timer, so StartTimer has to follow before the chain counts down.
constexpr double kFirstRewardDelayMs = 900;
constexpr double kFinalRewardLockDelayMs = 400;
constexpr const char* kComboAmuletType = "amulet_increase_combo_time";
constexpr const char* kFireplaceSound = "combo_panel_fireplace";
// The prefix of the phones' combo time keys.
constexpr const char* kPhoneModePrefix = "iphone_";
constexpr const char* kPhoneDescKey = "480x320";

}  // namespace

ComboProgressPanel::ComboProgressPanel(std::string location_id, ComboSystem* combo)
    : Widget("combo_progress_panel"), location_id_(std::move(location_id)), combo_(combo) {
  combo_timer_ = &AddTimer("combo_timer");
  combo_timer_->SetHandler([this](engine::Timer&) { onTimeElapsed(); });
  first_reward_timer_ = &AddTimer("first_combo_reward_timer");
  first_reward_timer_->SetHandler([this](engine::Timer&) { UpdateFirstReward(); });
  final_reward_lock_timer_ = &AddTimer("final_combo_reward_lock_timer");
  final_reward_lock_timer_->SetHandler([this](engine::Timer&) { UpdateFinalReward(); });
}

void ComboProgressPanel::Initialize() {
  UpdateComboLevelsProgressBar();
  StartTimer();
  UpdateFirstReward();
  UpdateFinalReward();
}

double ComboProgressPanel::GetComboTimerAmuletModifier() {
  std::optional<std::string> amulet = User::GetAmuletFromPanelByType({kComboAmuletType});
  if (!amulet) return 1;
  // The increase is a percentage: 25 gives a factor of 1.25. No amulet or no number gives 1.
  std::optional<double> increase =
      Balance::GetAmuletUseData(*amulet).Get(Value("increase_combo_time")).Number();
  return increase ? 1 + *increase / 100 : 1;
}

double ComboProgressPanel::ComboTimerFillTimeSelection() const {
  const char* mode = "day";
  // The first match wins, so a night scene in the picture regime uses the night time.
  if (User::IsNightMode(location_id_))
    mode = "night";
  else if (User::IsImageRegime(location_id_))
    mode = "silhouette";
  else if (User::IsMirrorMode(location_id_))
    mode = "mirror";
  else if (User::IsIceMode(location_id_))
    mode = "ice";
  else if (User::IsDiffMode(location_id_))
    mode = "diff";
  const std::string key =
      (UI::GetDescKey() == kPhoneDescKey ? std::string(kPhoneModePrefix) : std::string()) + mode;
  const double seconds =
      Balance::getComboTimeLength(key, User::GetMasteringLvlValue(location_id_)).value_or(0);
  // Seconds are rounded up before they become ticks: 10 s with a factor of 1.25 is 12.5, rounded
  // to 13, giving 520 ticks. The result is a whole number, so steps of 1 reach exactly 0. A time
  // missing from the balance gives 0 ticks.
  return ComboTimeFillTime * std::ceil(seconds * GetComboTimerAmuletModifier());
}

bool ComboProgressPanel::isComboActive() const {
  return combo_->combo_time_left > 0;
}

void ComboProgressPanel::StartTimer() {
  combo_timer_->Run(timer_cycle_);
}

void ComboProgressPanel::ResetTimer() {
  combo_->SetTimeLeft(ComboTimerFillTimeSelection());
  combo_timer_->Stop();
  UpdateComboTimerProgressBar();
}

void ComboProgressPanel::PauseTimer(bool pause) {
  if (pause)
    combo_timer_->Pause();
  else
    combo_timer_->Resume();
}

void ComboProgressPanel::onTimeElapsed() {
  combo_->SetTimeLeft(combo_->combo_time_left - 1);
  // Has to come before Run, which arms the next tick with the period chosen here.
  ComboPauseManagement();
  if (combo_->combo_time_left > 0) {
    combo_timer_->Run(timer_cycle_);
    UpdateComboTimerProgressBar();
    return;
  }
  // Only a count that lands on 0 ends the chain, with its level and final reward; a tick from 1
  // does that. A value below 0 is merely put back to 0, leaving level and rewards alone.
  if (combo_->combo_time_left == 0) {
    combo_->SetLevel(0);
    UpdateComboLevelsProgressBar();
    StopMaxComboEffect();
    StartFinalRewardRestorationEffect();
  } else {
    combo_->SetTimeLeft(0);
  }
  UpdateComboTimerProgressBar();
  setPauseComboTimerMode(false);
}

void ComboProgressPanel::ComboPauseManagement() {
  // The pause mode goes before the palette's slowing, so the two never add up.
  if (is_combo_timer_paused_) {
    timer_cycle_ = getSlowCycleTimerValue();
    // Charges the period about to run, turning seconds to ms and back. If the slow period were 50
    // ms, a pause of 1 s would last 20 ticks; the tick that uses it up still arms one slow period.
    combo_timer_pause_time_ = (combo_timer_pause_time_ * 1000 - timer_cycle_) / 1000;
    // Within a rounding error of the steps taken, the pause time is used up.
    if (combo_timer_pause_time_ <= 1e-9) is_combo_timer_paused_ = false;
    return;
  }
  const Bonus* palette = bonuses_ ? bonuses_->FindBonus(GameBonusId::PALETTE) : nullptr;
  if (palette && palette->IsActive()) {
    PaletteSlowComboTimer();
    return;
  }
  resetTimerCycleValue();
}

void ComboProgressPanel::PaletteSlowComboTimer() {
  // A factor of 2 would give ticks of about 33.3 ms; a missing one leaves the normal speed.
  timer_cycle_ = ComboPanelUpdateTime *
                 Balance::getBonusComboDelayTime(std::string(GameBonusId::PALETTE)).value_or(1);
}

double ComboProgressPanel::getSlowCycleTimerValue() const {
  return ComboPanelUpdateTime * Balance::getComboPanelUpdateSlowFactor();
}

double ComboProgressPanel::getProgressBarModifier() const {
  const double level = combo_->combo_level;
  if (level <= 0) return 0;
  // The table ends at level 6, and higher levels take its first entry, 100.
  if (level > 6) return ComboLevelsProgressBarModifier[0];
  return ComboLevelsProgressBarModifier[static_cast<int>(level) - 1];
}

void ComboProgressPanel::UpdateComboLevelsProgressBar() {
  const double levels = Balance::getNumberOfComboLevels();
  const double level = std::min(combo_->combo_level, levels);
  // Level 4, with at least 4 levels in the balance, gives 98.5 x 4 = 394. The cap applies to the
  // multiplied level only; the modifier is picked by the uncapped one.
  level_bar_value_ = std::floor(getProgressBarModifier() * level);
}

void ComboProgressPanel::UpdateComboTimerProgressBar() {
  timer_bar_value_ = combo_->combo_time_left;
}

void ComboProgressPanel::UpdateFirstReward() {
  first_reward_shown_ = !User::GetFirstRewardGivenStatus(location_id_);
}

void ComboProgressPanel::TimedUpdateFirstReward() {
  // The reward's state is read when the timer fires, not now, so a change made during the delay is
  // shown too.
  first_reward_timer_->Run(kFirstRewardDelayMs);
}

void ComboProgressPanel::UpdateFinalReward() {
  final_reward_locked_ = !User::GetFinalRewardUnlockedStatus(location_id_);
}

void ComboProgressPanel::TimedUpdateFinalReward() {
  final_reward_lock_timer_->Run(kFinalRewardLockDelayMs);
}

void ComboProgressPanel::StartFinalRewardRestorationEffect() {
  // The saved status is written only when it really changes, while the shown lock is refreshed
  // either way.
  if (User::GetFinalRewardUnlockedStatus(location_id_))
    User::SetFinalRewardUnlockedStatus(location_id_, false);
  UpdateFinalReward();
}

void ComboProgressPanel::StartMaxComboEffect() {
  // A channel below 0 means that nothing is playing, so repeated calls do not stack the sound.
  if (fireplace_channel_ < 0) fireplace_channel_ = engine::PlaySound(kFireplaceSound, true);
}

void ComboProgressPanel::StopMaxComboEffect() {
  if (fireplace_channel_ < 0) return;
  engine::StopSound(fireplace_channel_);
  // Forgetting the channel lets the effect start again and keeps a second call from stopping a
  // channel that is no longer this panel's.
  fireplace_channel_ = -1;
}

}  // namespace qm
