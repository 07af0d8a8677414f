// What the scene does for its bonus panel: the buttons and locks the bonuses change, the
// countdown rings held with the scene, and the steps of the tutorial's bonus hint.
#include <algorithm>

#include "core/error.h"
#include "game/common/constants/game_constants.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_small_records.h"
#include "game/profile/user/user_tutorial.h"
#include "game/ui/screens/ho/hidden_base_screen.h"
#include "game/ui/screens/ho/ho_bottom_panel.h"
#include "game/ui/tutorial/tutorial_bonus_hints.h"

namespace qm {

// Passes bonus requests on to the bottom panel and reads or updates the user's bonus records
// around them. The button, state and ring calls do nothing while there is no bottom panel, but the
// tutorial steps use it directly and need it built first. Those steps share the user's records,
// which remember across calls that a charge was given or a hint shown.
void HiddenBaseScreen::EnablePanelButton(const std::string& bonus_id, bool enabled) {
  if (ho_bottom_panel_) ho_bottom_panel_->bonuses_panel()->EnablePanelButton(bonus_id, enabled);
}

void HiddenBaseScreen::UpdateAllBonusState() {
  if (ho_bottom_panel_) ho_bottom_panel_->UpdateAllBonusState();
}

void HiddenBaseScreen::HoldBonusRings(bool hold) {
  if (!ho_bottom_panel_) return;
  std::vector<std::string> ran;
  // The ids are copied out first, so the panel calls below do not run while the user's record is
  // being iterated.
  for (const auto& [id, record] : User::getActiveBonuses()->Entries())
    if (id.IsString()) ran.push_back(id.AsString());
  for (const std::string& id : ran) {
    // A bonus in the record may have no container on this panel; it is skipped.
    if (!ho_bottom_panel_->bonuses_panel()->GetBonusContainer(id)) continue;
    if (hold) {
      ho_bottom_panel_->StopRadialProgressBar(id);
    } else {
      ho_bottom_panel_->ResumeRadialProgressBar(id);
    }
  }
}

// ---- the tutorial's bonus hint

bool HiddenBaseScreen::CheckBonusesActive(const std::optional<std::string>& bonus_id) const {
  return ho_bottom_panel_->GetBonusById(bonus_id)->IsActive();
}

void HiddenBaseScreen::manageScrollingBonusPanel(const std::optional<std::string>& bonus_id) {
  Assert(bonus_id.has_value());
  if (!ho_bottom_panel_->bonuses_panel()->IsScrolling(GameBonusId::HINT)) return;
  const auto& second = Tutorial::BonusHintSmartphoneSecondPage;
  // An id on the second-page list turns the strip forward; any other id turns it back.
  if (std::find(second.begin(), second.end(), *bonus_id) != second.end()) {
    ho_bottom_panel_->ScrollBonusPanelForward();
  } else {
    ho_bottom_panel_->ScrollBonusPanelBackward();
  }
}

void HiddenBaseScreen::manageBonusCharges(const std::optional<std::string>& bonus_id) {
  Assert(bonus_id.has_value());
  // A repeated call ends here, so the gift is added once per bonus.
  if (User::isBonusChargeGiven(*bonus_id)) return;
  User::AddItem(*bonus_id, 1, std::string(KalvoLogCause::GIFT));
  User::setBonusChargeGiven(*bonus_id);
  ho_bottom_panel_->UpdateCounters();
}

void HiddenBaseScreen::onBonusTutorialBtnClick(const std::optional<std::string>& bonus_id) {
  Bonus* bonus = ho_bottom_panel_->GetBonusById(bonus_id);
  // Activate runs only if the first check passes; either refusal gives false, which the panel is
  // still told.
  const bool activated = bonus->IsCanBeActivated() && bonus->Activate();
  ho_bottom_panel_->onTryActivateBonus(bonus_id, activated);
  ho_bottom_panel_->UpdateCounters();
  // Recorded even when the activation was refused.
  User::setBonusHintTutorialShown(*bonus_id);
}

}  // namespace qm
