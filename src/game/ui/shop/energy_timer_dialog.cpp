// The countdown bubble of the energy and strength panels.
#include "game/ui/shop/energy_timer_dialog.h"

#include <cmath>
#include <utility>

#include "core/error.h"
#include "core/safe_format.h"
#include "game/common/utils/layout_fields.h"
#include "game/kit/utils/widget_builder.h"

namespace qm {

std::shared_ptr<EnergyTimerDialog> EnergyTimerDialog::Make(const TableRef& owner_layout) {
  // The check comes before construction because Create reads both widget entries from this layout.
  Assert(owner_layout != nullptr);
  return engine::MakeDialog<EnergyTimerDialog>(owner_layout);
}

EnergyTimerDialog::EnergyTimerDialog(TableRef owner_layout)
    : engine::Dialog(kId), layout_(std::move(owner_layout)) {}

void EnergyTimerDialog::Create() {
  engine::Dialog::Create();
  SetModal(false);
  // The bubble is neither modal nor a target for taps, so what lies under it stays usable while it
  // counts down.
  SetMouseTransparent(true);
  const engine::Point anchor{512, 384};
  // Each key frame is {time in ms, x shift, y shift}: opening starts 20 units lower and reaches
  // its place at 250 ms, and closing runs the same path backwards.
  SetOpenTransform({{0, 0, kSlide}, {kSlideMs, 0, 0}}, anchor);
  SetCloseTransform({{0, 0, 0}, {kSlideMs, 0, kSlide}}, anchor);
  back_ = GUICreator::AddImage(this, "energy_timer_back_img",
                               LayoutFields::TableOrEmpty(layout_, "energy_timer_back_img"));
  label_ = GUICreator::AddLabel(this, "energy_timer_lbl",
                                LayoutFields::TableOrEmpty(layout_, "energy_timer_lbl"));
  // A placeholder until the first Update replaces it.
  label_->SetText(kInitialText);
  SetField("energy_timer_back_img", back_->shared_from_this());
  SetField("energy_timer_lbl", label_->shared_from_this());
}

std::string EnergyTimerDialog::CountdownText(double seconds_left) {
  // Negative, infinite and NaN inputs all count as 0 and show "00:00".
  const double seconds = std::isfinite(seconds_left) && seconds_left > 0 ? seconds_left : 0;
  // Fractions are dropped, not rounded: 157.8 gives floor(2.63) = 2 minutes and 157 mod 60 = 37
  // seconds, so "02:37". Minutes do not wrap into hours: 6000 gives "100:00".
  return SafeFormat(kFormat, std::floor(seconds / 60), std::fmod(std::floor(seconds), 60));
}

void EnergyTimerDialog::Update(double seconds_left) {
  if (!enabled_) return;
  label_->SetText(CountdownText(seconds_left));
}

void EnergyTimerDialog::TryOpen() {
  const engine::ViewState state = GetViewState();
  // A bubble that is still closing counts as not open, so it is opened again.
  if (enabled_ && state != engine::ViewState::Opening && state != engine::ViewState::Opened) Open();
}

void EnergyTimerDialog::TryClose() {
  const engine::ViewState state = GetViewState();
  // Disabling an open bubble does not close it, since this request is then ignored too.
  if (enabled_ && (state == engine::ViewState::Opening || state == engine::ViewState::Opened))
    Close();
}

}  // namespace qm
