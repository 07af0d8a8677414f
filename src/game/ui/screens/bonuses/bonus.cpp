// The common rules of the scene bonuses: charges, activation, countdown, finish and restore.
#include "game/ui/screens/bonuses/bonus.h"

#include <cmath>

#include "core/error.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/balance/balance_bonuses.h"
#include "game/data/support/support_scene_switches.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/ui.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_scene_regime.h"
#include "game/rules/screens/ho/ho_scene.h"
#include "game/rules/screens/ho/ho_visit.h"
#include "game/ui/screens/bonuses/bonus_manager.h"
#include "game/ui/screens/combo/combo_progress_panel.h"

namespace qm {

namespace {

// Runs a bonus from activation to its end, keeping its state in the save table so that it outlives
// the object. Activate applies the effect through DoActivate, then spends a charge and, when the
// bonus has a duration, marks it active. Update counts the saved time down and calls Finish, which
// runs the closing effect and resets the state; Restore re-applies the effect of a bonus still
// marked active. Subclasses supply the effects through the Do methods.
constexpr const char* kLayoutUnit = "assets/data/scripts/screens/desc/ho_bonuses_desc";

// The analytics cause of a charge spent in a scene.
constexpr const char* kSpentInScene = "ho_scene";

// A saved number that can be trusted: a damaged value reads as none.
double SavedNumber(const TableRef& section, const char* key) {
  // A NaN or infinite time left would never count down to 0 in Update, so the bonus would never
  // finish.
  std::optional<double> value = section->Get(Value(key)).Number();
  return value && std::isfinite(*value) ? *value : 0;
}

}  // namespace

Bonus::Bonus(std::string id, TableRef save, TableRef statistics, HOScene* scene)
    : id_(std::move(id)),
      save_(std::move(save)),
      statistics_(std::move(statistics)),
      scene_(scene) {
  Assert(!id_.empty() && save_ != nullptr && statistics_ != nullptr && scene_ != nullptr);
  if (!save_->Get(Value("is_active")).IsBool()) save_->Set("is_active", false);
  if (!save_->Get(Value("timeleft")).IsNumber() || !std::isfinite(SavedNumber(save_, "timeleft")))
    save_->Set("timeleft", 0);
  if (!statistics_->Get(Value("used")).IsNumber()) statistics_->Set("used", 0);
}

double Bonus::GetCharges() const {
  return User::GetItemQuantity(id_);
}

double Bonus::GetTimeLeft() const {
  return SavedNumber(save_, "timeleft");
}

bool Bonus::IsActive() const {
  return IsTrue(save_->Get(Value("is_active")));
}

bool Bonus::IsCanBeActivated() {
  return DoCanBeActivated() && GetCharges() > 0 && !IsActive();
}

std::pair<bool, bool> Bonus::DiffHOModeActivate() const {
  const bool diff = scene_ && User::IsDiffMode(scene_->Visit().LocationId());
  // The support override allows the bonus even outside the difference mode, so the pair can be
  // {false, true}.
  const bool allowed =
      (diff && Balance::getBonusIsCanBeActivated(id_, static_cast<int>(HOMode::Diff))) ||
      Support::HOModes().override;
  return {diff, allowed};
}

bool Bonus::IsClicked(engine::Point /*point*/) const {
  return false;
}

bool Bonus::Activate() {
  if (!IsCanBeActivated()) return false;
  // The effect runs before anything is spent, so a bonus that finds nothing to act on keeps its
  // charge.
  if (!DoActivate()) return false;
  ReportUse();
  // When a subclass declines the spending, the charge, the use count, the active state and the
  // combo timer stay untouched, yet the result is true because the effect has run and been
  // reported.
  if (!SpecialBonusFunc()) return true;
  User::RemoveItem(id_, 1, std::string(kSpentInScene));
  User::GetDelegates().onChangeBonus();
  statistics_->Set("used", SavedNumber(statistics_, "used") + 1);
  // A bonus with no duration is never marked active, so Update, Finish and Restore pass it by.
  if (time_ > 0) {
    save_->Set("is_active", true);
    save_->Set("timeleft", time_);
  }
  ActiveComboSlowTime();
  return true;
}

void Bonus::ReportUse() const {
  if (!scene_) return;
  const std::string location = scene_->Visit().LocationId();
  std::optional<std::string> mastery = User::GetMasteringLvlId(location);
  // A location without a mastery level reports nothing; the charge is still spent by Activate.
  if (!mastery) return;
  const std::string mode = User::GetHoModeTextValue(location);
  KalvoLogUseHint(id_, mode);
  KalvoLogHintSpent(id_, location, *mastery, mode);
}

bool Bonus::SpecialBonusFunc() {
  if (scene_) scene_->EnablePanelButton(id_, false);
  return true;
}

void Bonus::ActiveComboSlowTime() {
  ComboProgressPanel* panel = scene_ ? scene_->GetComboProgressPanel() : nullptr;
  if (!panel) return;
  panel->setPauseComboTimerMode(true);
  panel->setComboTimerPauseTime(Balance::getBonusComboPauseTime(id_).value_or(0));
}

void Bonus::Update(double dt) {
  if (!IsActive()) return;
  const double left = GetTimeLeft() - dt;
  save_->Set("timeleft", left);
  // The time may pass below 0: 0.5 left and a tick of 0.7 store -0.2, which Finish resets to 0.
  // Listeners are told afterwards, so they read the final state.
  if (left <= 0) Finish();
  User::GetDelegates().onChangeBonus();
}

void Bonus::Finish(bool instant) {
  if (!IsActive()) return;
  if (scene_) scene_->EnablePanelButton(id_, true);
  // DoFinish runs while the bonus still counts as active, so an override can read the time left;
  // SetInactive then erases it. A second Finish stops at the guard above.
  DoFinish(instant);
  SetInactive();
}

void Bonus::Clear() {
  if (!IsActive()) return;
  SetInactive();
}

void Bonus::SetInactive() {
  save_->Set("is_active", false);
  save_->Set("timeleft", 0);
}

TimedBonus::TimedBonus(std::string id, TableRef save, TableRef statistics, HOScene* scene)
    : Bonus(id, std::move(save), std::move(statistics), scene) {
  SetTime(Balance::getBonusActiveTime(id).value_or(0));
}

HOModeContainer* Bonus::view() const {
  return scene_ ? scene_->View() : nullptr;
}

bool Bonus::VisitHasMode(int mode) const {
  return scene_ && User::IsCurrentHOModeActive(scene_->Visit().LocationId(), mode);
}

std::optional<int> Bonus::VisitRegime() const {
  if (!scene_) return std::nullopt;
  return User::GetCurrentScreenHORegimeAndMode(scene_->Visit().LocationId()).regime;
}

TableRef Bonus::OwnLayout(std::string_view section) {
  const TableRef device = UI::ChooseLayoutEx(RequireUnit(kLayoutUnit));
  return LayoutFields::TableOrEmpty(device, Value(std::string(section)));
}

// A scene without a picture yields no sibling; testing view() first also ensures that scene_ is
// set before its manager is asked for.
Bonus* Bonus::Sibling(std::string_view bonus_id) const {
  BonusManager* bonuses = view() ? scene_->Bonuses() : nullptr;
  return bonuses ? bonuses->FindBonus(bonus_id) : nullptr;
}

void Bonus::Restore() {
  // The saved time is left as it is, so the countdown goes on from where it stood.
  if (IsActive()) DoRestore();
}

}  // namespace qm
