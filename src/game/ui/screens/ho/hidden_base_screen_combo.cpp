// The combo chain of a scene: the chain with its points panel in the corner and its progress bar
// at the top, built with the scene, and what the finds, the holds and the result dialogs ask of
// them.
#include "game/profile/user/user_tutorial.h"
#include "game/ui/screens/combo/combo_particles.h"
#include "game/ui/screens/combo/combo_points_panel.h"
#include "game/ui/screens/combo/combo_progress_panel.h"
#include "game/ui/screens/ho/hidden_base_screen.h"
#include "game/ui/screens/ho/ho_bottom_panel.h"

namespace qm {

void HiddenBaseScreen::CreateComboPanels() {
  visit_->CreateCombo();
  ComboSystem* combo = visit_->GetComboSystem();
  combo_points_panel_ = ComboPointsPanel::Make();
  combo_points_panel_->SetZ(GetDialogOrder("combo_points_panel"));
  Attach(combo_points_panel_);
  SetField("combo_points_panel", combo_points_panel_);
  combo_progress_panel_ = ComboProgressPanel::Make(GetId(), combo);
  combo_progress_panel_->SetZ(GetDialogOrder("combo_progress_panel"));
  Attach(combo_progress_panel_);
  SetField("combo_progress_panel", combo_progress_panel_);
  combo->AttachPointsPanel(combo_points_panel_.get());
  combo->AttachProgressPanel(combo_progress_panel_.get());
  // The early tutorial keeps the combo out of sight; it still counts.
  if (User::isHideCombo()) {
    combo_points_panel_->Hide();
    combo_progress_panel_->Hide();
  }
}

void HiddenBaseScreen::ReleaseComboPanels() {
  if (combo_points_panel_ && combo_points_panel_->parent()) combo_points_panel_->Detach();
  if (combo_progress_panel_ && combo_progress_panel_->parent()) combo_progress_panel_->Detach();
  combo_points_panel_.reset();
  combo_progress_panel_.reset();
  visit_->ReleaseCombo();
}

ComboProgressPanel* HiddenBaseScreen::GetComboProgressPanel() {
  return combo_progress_panel_.get();
}

void HiddenBaseScreen::StartComboParticles(engine::Point at) {
  if (ComboSystem* combo = visit_->GetComboSystem(); combo && ho_bottom_panel_)
    ComboParticles::Start(*combo, ho_bottom_panel_->GetComboParticleLayer(), at);
}

void HiddenBaseScreen::HideComboPointsPanel() {
  if (combo_points_panel_) combo_points_panel_->Hide();
}

void HiddenBaseScreen::ShowComboValueInstant() {
  if (combo_points_panel_) combo_points_panel_->UpdateCurrentComboValueInstant();
}

void HiddenBaseScreen::PauseComboTimer(bool paused) {
  if (combo_progress_panel_) combo_progress_panel_->PauseTimer(paused);
}

void HiddenBaseScreen::ResetComboValue() {
  if (ComboSystem* combo = visit_->GetComboSystem()) combo->resetComboValue();
}

void HiddenBaseScreen::ResetComboSystem() {
  ComboSystem* combo = visit_->GetComboSystem();
  if (!combo) return;
  combo->resetComboSystem();
  if (combo_progress_panel_) combo_progress_panel_->StopFuseEffectQuick();
}

}  // namespace qm
