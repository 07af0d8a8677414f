// The strength panel (`StrengthPanel`) of a friend's town: a bar with the strength and its cap as
// text, and the countdown to the next point while strength is below the cap. Strength regenerates
// in real time without a background process: whichever panel runs its step next turns the time
// since the count's start into points.
#pragma once

#include <memory>
#include <string_view>

#include "core/value.h"
#include "engine/label.h"
#include "engine/progress_bar.h"
#include "engine/widget.h"
#include "game/utils/ui.h"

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
  bool listening_ = false;
};

}  // namespace qm
