// The strength panel (`StrengthPanel`) of a friend's town: a bar with the strength and its cap as
// text, the countdown to the next point while strength is below the cap, a burst when points are
// granted, a buy button that opens the strength shop, a help card behind the strength icon and the
// season's decoration. Strength regenerates in real time
// without a background process: whichever panel runs its step next turns the time since the
// count's start into points.
#pragma once

#include <memory>
#include <string_view>

#include "core/value.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/particle_emitter.h"
#include "engine/progress_bar.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"

namespace qm {

class StrengthPanel : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kId = "strength_panel";
  static constexpr std::string_view kLayoutUnit = "assets/data/scripts/desc/strength_panel_desc";
  static constexpr double kTickMs = 1000;

  static std::shared_ptr<StrengthPanel> Make();
  ~StrengthPanel() override;

  // The regeneration step, then the display.
  void Update();
  void FocusGain() { Update(); }

  engine::Label* progress_label() const { return progress_lbl_; }
  engine::Label* countdown_label() const { return timer_lbl_; }
  engine::ProgressBar* progress_bar() const { return bar_; }
  engine::Button* buy_button() const { return buy_btn_; }
  engine::Button* hint_button() const { return hint_btn_; }
  engine::ParticleEmitter* restore_effect() const { return restore_effect_; }

  // The burst over the bar and its sound, played when points are granted.
  void startFillEffect();

  // The strength shop on the panel's screen, unless it is open there already (the panel inside
  // the shop does nothing), closing the screen's bank first.
  void onBuyButtonClick();
  // The help card: the layout's hint settings centred on the screen, with their texts.
  void onHintButtonClick();

 protected:
  StrengthPanel();

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void Refresh();

  TableRef desc_;
  engine::ProgressBar* bar_ = nullptr;
  engine::Label* progress_lbl_ = nullptr;
  engine::Label* timer_lbl_ = nullptr;
  engine::Widget* timer_back_ = nullptr;
  engine::Button* hint_btn_ = nullptr;
  engine::Button* buy_btn_ = nullptr;
  engine::ParticleEmitter* restore_effect_ = nullptr;
  bool listening_ = false;
};

}  // namespace qm
