// `EnergyUIContainer`: the energy widget of the top bar (the town map's, the house dialog's and the
// energy shop's): the energy over its cap ("35/80") with a bar and a candle, a buy button, and the
// countdown bubble to the next point. It is the one place where energy regenerates: every step
// (its `Initialize`, a focus gain, its one-second tick and every change of the energy value) grants
// at once the whole intervals served since the shared timer in the save started, also those that
// passed while no panel existed. All panels alive at one time share that timer.
//
// Layout: "assets/data/scripts/desc/energy_container_desc" (frame_img, progress_bar,
// frame_candle_img, progress_lbl with font, small_font and min_len_for_small_font, buy_btn,
// candle_effect, restore_effect, energy_timer_back_img, energy_timer_lbl, skin).
#pragma once

#include <memory>
#include <string>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/particle_emitter.h"
#include "engine/progress_bar.h"
#include "engine/timer.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"
#include "game/profile/user/user_delegates.h"
#include "game/ui/shop/energy_timer_dialog.h"

namespace qm {

class EnergyUIContainer : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kId = "energy_cnt";
  static constexpr const char* kLayoutUnit = "assets/data/scripts/desc/energy_container_desc";
  static constexpr const char* kRecoverTimerId = "recover_timer";
  static constexpr double kRecoverTickMs = 1000;
  static constexpr const char* kFillSound = "tool_obtain_dialog_open_snd";
  static constexpr const char* kClickSound = "all_button_click_snd";

  // A built panel; with `energy_timer_disabled` the countdown never shows (the house dialog and
  // the energy shop).
  static std::shared_ptr<EnergyUIContainer> Make(bool energy_timer_disabled = false);

  // The regeneration step.
  void Initialize();
  void FocusGain();
  // Bar and label from the energy and its cap.
  void Update();
  // The restore effect and its sound: energy was granted.
  void startEnergyFillEffect();
  // The buy button: nothing while the energy shop is open on the current screen; otherwise closes
  // the screen's bank dialog when it has one, raises USER_BUY_ENERGY_EVENT on the panel and plays
  // the click.
  void onBuyButtonClick();

  const TableRef& desc_t() const { return desc_t_; }
  EnergyTimerDialog* energy_timer_dlg() const { return timer_dlg_; }
  engine::ProgressBar* progress_bar() const { return progress_bar_; }
  engine::Label* progress_lbl() const { return progress_lbl_; }
  engine::Button* buy_btn() const { return buy_btn_; }
  engine::ParticleEmitter* candle_effect() const { return candle_effect_; }
  engine::ParticleEmitter* restore_effect() const { return restore_effect_; }
  engine::Timer* recover_timer() const { return recover_timer_; }
  bool energy_timer_disabled() const { return energy_timer_disabled_; }

 protected:
  explicit EnergyUIContainer(bool energy_timer_disabled);
  void OnDeleted() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  bool ReadsLayoutOnly() const override { return true; }
  void Step();
  void OnEnergyChanged(const std::string& key);

  bool energy_timer_disabled_ = false;
  User::ChangeListening listening_{&User::Delegates::onChangeEnergy};
  TableRef desc_t_;
  EnergyTimerDialog* timer_dlg_ = nullptr;
  engine::Image* frame_img_ = nullptr;
  engine::ProgressBar* progress_bar_ = nullptr;
  engine::Image* frame_candle_img_ = nullptr;
  engine::Label* progress_lbl_ = nullptr;
  engine::Button* buy_btn_ = nullptr;
  engine::ParticleEmitter* candle_effect_ = nullptr;
  engine::ParticleEmitter* restore_effect_ = nullptr;
  engine::Timer* recover_timer_ = nullptr;
};

}  // namespace qm
