// One row of the zoom settings tool.
#include "game/top/support/support_zoom_setting_container.h"

#include <fmt/format.h>

#include <utility>

#include "core/error.h"
#include "engine/button.h"
#include "engine/label.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"

namespace qm {

namespace {

// Stops the build with an error naming the absent entry, so the methods that build the row can use
// the result without a null test.
TableRef RowEntry(const TableRef& desc, const char* id) {
  TableRef entry = LayoutFields::TableAt(desc, id);
  if (!entry)
    throw GameError(std::string("support_zoom_setting_container_desc has no entry ") + id);
  return entry;
}

}  // namespace

// Works in two steps: the constructor leaves the row without widgets, and UI::Create then builds
// them from the layout. UpdateLabels and the tap handlers use the label and button pointers
// untested, so they may run only after this.
std::shared_ptr<SupportZoomSettingContainer> SupportZoomSettingContainer::Make(std::string id) {
  std::shared_ptr<SupportZoomSettingContainer> row(new SupportZoomSettingContainer(std::move(id)));
  UI::Create(row.get(), RequireUnit(kLayoutUnit));
  return row;
}

std::string SupportZoomSettingContainer::NameText(const std::string& name) {
  return name + ": ";
}

// The caller chooses the sign, so `step` is expected to be positive: '+' and 0.1 give "+0.10". Two
// decimals are for display only; a step of 0.001 reads "+0.00" yet a tap still adds 0.001.
std::string SupportZoomSettingContainer::StepText(char sign, double step) {
  return fmt::format("{}{:.2f}", sign, step);
}

std::string SupportZoomSettingContainer::ValueText(double value) {
  // A value that rounds to zero from below reads 0.000, not -0.000.
  std::string text = fmt::format("{:.3f}", value);
  // For example, -0.0004 is formatted as "-0.000" and corrected here, while -0.0006 rounds to
  // "-0.001" and keeps its sign.
  if (text == "-0.000") text = "0.000";
  return text;
}

void SupportZoomSettingContainer::CreateUIWithDesc(const TableRef& desc, const UI::Args&) {
  SetRect(LayoutFields::RectAt(RowEntry(desc, "container")));
  name_lbl_ = AddRowLabel(desc, "name_lbl");
  inc_btn_ = AddRowButton(desc, "inc_btn", &SupportZoomSettingContainer::onIncBtnClick);
  value_lbl_ = AddRowLabel(desc, "value_lbl");
  dec_btn_ = AddRowButton(desc, "dec_btn", &SupportZoomSettingContainer::onDecBtnClick);
}

engine::Label* SupportZoomSettingContainer::AddRowLabel(const TableRef& desc, const char* id) {
  engine::Label* label =
      GUICreator::KeepAsField(*this, GUICreator::AddLabel(this, id, RowEntry(desc, id)));
  label->SetAlignment("CENTER|MIDDLE");
  label->SetFont("all_black_normal_04_fnt", "all_white_normal_04_fnt", {1, 1});
  label->SetMouseTransparent(true);
  return label;
}

// `tap` is a pointer to a member, which lets both buttons share this builder and differ only in
// the method called on this row.
engine::Button* SupportZoomSettingContainer::AddRowButton(
    const TableRef& desc, const char* id, void (SupportZoomSettingContainer::*tap)()) {
  engine::Button* button = GUICreator::KeepAsField(
      *this, GUICreator::AddButton(
                 this, id, RowEntry(desc, id),
                 [this, tap](engine::Widget*, const engine::Event&) { (this->*tap)(); }));
  button->SetSprites("medium_green_btn_up_spr", "medium_green_btn_over_spr",
                     "medium_green_btn_down_spr", "medium_green_btn_up_spr",
                     "medium_green_btn_up_spr");
  button->SetFont("all_white_normal_04_fnt", "all_black_normal_04_fnt", {1, 1});
  button->SetAlignment("CENTER|MIDDLE");
  return button;
}

// Writes the name, both steps and the value from the fields. It has to be called after the name or
// step changes, since the tap handlers refresh the value alone.
void SupportZoomSettingContainer::UpdateLabels() {
  name_lbl_->SetText(NameText(setting_name_));
  inc_btn_->SetText(StepText('+', step_));
  value_lbl_->SetText(ValueText(curr_val_));
  dec_btn_->SetText(StepText('-', step_));
}

// The stored value keeps its full precision and only the label is rounded. From 1.0 with a step of
// 0.05, one tap shows "1.050". No upper limit is applied here.
void SupportZoomSettingContainer::onIncBtnClick() {
  curr_val_ += step_;
  value_lbl_->SetText(ValueText(curr_val_));
}

// The value may pass below zero: from 0.05 with a step of 0.1 the label reads "-0.050".
void SupportZoomSettingContainer::onDecBtnClick() {
  curr_val_ -= step_;
  value_lbl_->SetText(ValueText(curr_val_));
}

}  // namespace qm
