// The scene's verbs for the support mode's tools, and what it hands them.
#include "game/ui/screens/combo/combo_points_panel.h"
#include "game/ui/screens/ho/hidden_base_screen.h"
#include "game/ui/screens/ho/ho_bottom_panel.h"
#include "game/ui/screens/ho/ho_mode_container.h"

namespace qm {

TesterView HiddenBaseScreen::SupportView() {
  // The base fills the view first; the scene then sets its own kind and offers itself for each
  // role.
  TesterView view = ScriptBaseScreen::SupportView();
  view.kind = TesterView::Kind::Scene;
  view.scene = this;
  view.result = this;
  view.scene_tester = this;
  view.zoom = this;
  return view;
}

void HiddenBaseScreen::TutorialHintShown(bool shown) {
  // Holds under the screen itself as holder, so a hint announced twice is still released by one
  // close. Passing true keeps the picture lit while the clock waits.
  if (shown)
    onDialogOpening(true);
  else
    onDialogClose(true, false);
  if (HOModeContainer* view = View()) view->EnableTutorialFadeShift(shown);
}

void HiddenBaseScreen::ScrollBonusPanelTo(const std::string& bonus_id) {
  manageScrollingBonusPanel(bonus_id);
}

void HiddenBaseScreen::FinishBonuses() {
  // Passes true, as processCompleted does, but does not end the visit.
  if (ho_bottom_panel_) ho_bottom_panel_->FinishBonuses(true);
}

void HiddenBaseScreen::UpdateComboPoints() {
  if (combo_points_panel_) combo_points_panel_->UpdateCurrentComboValue();
}

}  // namespace qm
