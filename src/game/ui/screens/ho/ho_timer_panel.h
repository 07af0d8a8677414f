// `HOTimerPanel`: the scene's timer display at the top right (aligned to the safe area's right
// edge): the remaining time as "%02d:%02d", the plus button that buys time (raising
// `on_buy_time_btn_click_callback`), the effect fired when bought seconds arrive, and the alarm
// look: the label in its alarm font under a blinking overlay.
#pragma once

#include <memory>

#include "core/delegate.h"
#include "engine/button.h"
#include "engine/entity_holder.h"
#include "engine/label.h"
#include "engine/particle_emitter.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"
#include "game/ui/screens/flashing_entity.h"

namespace qm {

class HOTimerPanel : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kLayoutUnit = "assets/data/scripts/screens/desc/ho_timer_panel_desc";

  static std::shared_ptr<HOTimerPanel> Make();

  Delegate<> on_buy_time_btn_click_callback;

  // The label shows both as whole numbers (fractions dropped).
  void SetTime(double minutes, double seconds);
  void BuyTimeEnable(bool value);
  void FirePanelEffect();
  void StartTimeEndEffect();
  void StopTimeEndEffect();
  void SetAlarmView();
  void SetNormalView();
  void RemoveAllDelegates() { on_buy_time_btn_click_callback.RemoveAll(); }

  engine::Label* timer_label() const { return label_.get(); }
  engine::Button* buy_time_button() const { return buy_btn_.get(); }
  FlashingEntity* time_end_effect() const { return time_end_.get(); }
  bool IsAlarmView() const { return alarm_view_; }

 protected:
  HOTimerPanel();
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

 private:
  std::shared_ptr<engine::Label> label_;
  std::shared_ptr<engine::Button> buy_btn_;
  std::shared_ptr<engine::ParticleEmitter> panel_effect_;
  std::shared_ptr<FlashingEntity> time_end_;
  std::string normal_font_;
  std::string alarm_font_;
  bool alarm_view_ = false;
};

}  // namespace qm
