// The score box of a visit.
#include "game/ui/screens/combo/combo_points_panel.h"

#include <cmath>

#include "core/error.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/units/unit_lookup.h"
#include "game/profile/user/user_combo.h"

namespace qm {

namespace {

// Every rectangle keeps to the left edge, moved by the left safe-area margin only.
engine::Rect LeftRect(const TableRef& desc, const char* entry) {
  return UI::MakeRectWithAlignment(LayoutFields::TableOrEmpty(desc, entry)->Get("rect"), "NONE",
                                   "SAFEAREA_LEFT");
}

double VisitPoints() {
  // A visit without a combo value counts as 0, and so does an infinite or NaN one, so the label
  // gets a finite whole number: 12.9 points show as 12.
  const double points = User::GetCurrentComboValue().value_or(0);
  return std::isfinite(points) ? std::floor(points) : 0;
}

}  // namespace

std::shared_ptr<ComboPointsPanel> ComboPointsPanel::Make() {
  // Plain new is used because the constructor is protected, out of reach of std::make_shared. The
  // labels come into being in UI::Create on the next line, and the update methods use value_lbl_
  // without a null check, so a panel has to be built through here.
  std::shared_ptr<ComboPointsPanel> panel(new ComboPointsPanel());
  UI::Create(panel.get(), RequireUnit(kLayoutUnit));
  return panel;
}

ComboPointsPanel::ComboPointsPanel() : Widget("combo_points_panel") {
  SetMouseTransparent(true);
}

void ComboPointsPanel::CreateUIWithDesc(const TableRef& desc, const UI::Args&) {
  Assert(desc != nullptr);
  auto back = engine::Make<engine::Image>("combo_panel_back", "combo_points_panel_spr");
  back->SetRect(LeftRect(desc, "combo_panel_back"));
  back->SetMouseTransparent(true);
  Attach(back);
  SetField("combo_panel_back", back);

  value_lbl_ = engine::Make<engine::RollingNumberLabel>("combo_value_lbl");
  value_lbl_->SetRect(LeftRect(desc, "combo_value_lbl"));
  value_lbl_->SetAlignment("RIGHT|MIDDLE");
  value_lbl_->SetFormat("%5d");
  value_lbl_->SetRollTime(WinderTime);
  LayoutFields::ApplyFont(*value_lbl_,
                          LayoutFields::TableOrEmpty(desc, "combo_value_lbl")->Get("font"));
  // Sets the starting figure without a roll, so the first rolling update, such as the one in
  // Initialize, counts up from 0.
  value_lbl_->SetValueInstant(0);
  value_lbl_->SetMouseTransparent(true);
  Attach(value_lbl_);
  SetField("combo_value_lbl", value_lbl_);

  title_lbl_ = engine::Make<engine::Label>("score_title_lbl", GetString("score_title_lbl"));
  title_lbl_->SetRect(LeftRect(desc, "score_title_lbl"));
  title_lbl_->SetAlignment("CENTER|MIDDLE");
  LayoutFields::ApplyFont(*title_lbl_,
                          LayoutFields::TableOrEmpty(desc, "score_title_lbl")->Get("font"));
  title_lbl_->SetMouseTransparent(true);
  Attach(title_lbl_);
  SetField("score_title_lbl", title_lbl_);
}

void ComboPointsPanel::UpdateCurrentComboValue() {
  value_lbl_->SetValue(VisitPoints());
}

void ComboPointsPanel::UpdateCurrentComboValueInstant() {
  value_lbl_->SetValueInstant(VisitPoints());
}

void ComboPointsPanel::SetPointsValue(double value) {
  // The value goes to the label as given; the rounding down and the finite check belong to
  // VisitPoints, which this path does not use.
  value_lbl_->SetValue(value);
}

void ComboPointsPanel::SetWinderTime(double seconds) {
  // Replaces the one-second default set while building, for later rolls.
  value_lbl_->SetRollTime(seconds);
}

}  // namespace qm
