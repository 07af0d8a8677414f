// What the scene does for its bonus panel: the buttons and locks the bonuses change and the
// countdown rings held with the scene.
#include "game/screens/ho/hidden_base_screen.h"
#include "game/screens/ho/ho_bottom_panel.h"
#include "game/user/user_small_records.h"

namespace qm {

void HiddenBaseScreen::EnablePanelButton(const std::string& bonus_id, bool enabled) {
  if (ho_bottom_panel_) ho_bottom_panel_->bonuses_panel()->EnablePanelButton(bonus_id, enabled);
}

void HiddenBaseScreen::UpdateAllBonusState() {
  if (ho_bottom_panel_) ho_bottom_panel_->UpdateAllBonusState();
}

void HiddenBaseScreen::HoldBonusRings(bool hold) {
  if (!ho_bottom_panel_) return;
  std::vector<std::string> ran;
  for (const auto& [id, record] : User::getActiveBonuses()->Entries())
    if (id.IsString()) ran.push_back(id.AsString());
  for (const std::string& id : ran) {
    if (!ho_bottom_panel_->bonuses_panel()->GetBonusContainer(id)) continue;
    if (hold) {
      ho_bottom_panel_->StopRadialProgressBar(id);
    } else {
      ho_bottom_panel_->ResumeRadialProgressBar(id);
    }
  }
}

}  // namespace qm
