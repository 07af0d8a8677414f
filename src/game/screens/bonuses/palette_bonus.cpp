// The palette: coloured pictures in the list of things to find while the bonus runs.
#include "game/screens/bonuses/palette_bonus.h"

#include "core/error.h"
#include "engine/audio.h"
#include "game/constants/game_constants.h"
#include "game/screens/ho/hidden_base_screen.h"
#include "game/screens/ho/ho_bottom_panel.h"
#include "game/screens/ho/ho_search_item_image_panel.h"
#include "game/utils/layout_fields.h"
#include "game/utils/ui.h"

namespace qm {

namespace {

// Switches the search list to coloured pictures and back, each time behind a particle effect.
// Activation and an ordinary finish share StartEffect and its timer; is_start_process_ tells the
// timer's handler whether to apply the colours or undo them. The regime found at activation is
// kept in the save, so Undo can return to it even after a restore. An instant finish and a restore
// skip the effect and change the list directly.
constexpr const char* kSound = "loc_bonus_toimage_snd";
constexpr const char* kEffect = "toimage_effect_panel";
constexpr const char* kTimerId = "palette_effect_timer";

}  // namespace

PaletteBonus::PaletteBonus(TableRef save, TableRef statistics, BonusScene* scene)
    : TimedBonus(std::string(GameBonusId::PALETTE), std::move(save), std::move(statistics), scene) {
  if (HiddenBaseScreen* screen = ho()) {
    // The timer is added to the screen and only pointed to here, and its handler captures this
    // bonus; Unload has to take the handler off again.
    effect_timer_ = &screen->AddTimer(kTimerId);
    effect_timer_->SetHandler([this](engine::Timer&) { OnEffectTimer(); });
  }
}

bool PaletteBonus::DoCanBeActivated() {
  const auto [diff, allowed] = DiffHOModeActivate();
  if (diff) return allowed;
  HiddenBaseScreen* screen = ho();
  if (!screen) return false;
  // Without a regime both comparisons below are false and the bonus is refused. Pictures already
  // in colour are refused too, as only silhouettes have something to gain.
  const std::optional<int> regime = VisitRegime();
  if (regime == EnumNumber(HORegime::Text)) return true;
  return regime == EnumNumber(HORegime::Image) &&
         screen->GetBottomPanel()->GetSIImagePanel()->GetImageMode() == HOImageMode::Silhouette;
}

bool PaletteBonus::DoActivate() {
  Assert(IsCanBeActivated());
  HiddenBaseScreen* screen = ho();
  if (!screen) return true;
  // Must be stored before the effect's timer changes the regime, otherwise Undo would read back
  // the bonus's own picture mode.
  save()->Set("prev_mode", VisitRegime().value_or(EnumNumber(HORegime::Text)));
  is_start_process_ = true;
  StartEffect();
  return true;
}

void PaletteBonus::StartEffect() {
  HiddenBaseScreen* screen = ho();
  EnablePauseButton(false);
  // Restarting the timer gives a finish that comes during the opening effect its own full delay.
  effect_timer_->Stop();
  effect_timer_->Run(kEffectDelay);
  engine::PlaySound(kSound);
  const TableRef entry = LayoutFields::TableOrEmpty(OwnLayout("palette_bonus"), "toimage_effect");
  const engine::Point at = LayoutFields::PairAt(entry, "position");
  const engine::Point offset = UI::GetAlignmentOffset(entry);
  screen->GetMagicParticleLayer()->startParticle(std::string(kEffect), at.x + offset.x,
                                                 at.y + offset.y,
                                                 LayoutFields::NumberAt(entry, "scale", 1));
}

void PaletteBonus::OnEffectTimer() {
  if (!ho()) return;
  EnablePauseButton(true);
  if (is_start_process_)
    ApplyColours(false);
  else
    Undo();
}

void PaletteBonus::ApplyColours(bool instant) {
  HiddenBaseScreen* screen = ho();
  // A list already in pictures needs no regime switch, only the change from silhouettes to colour.
  if (VisitRegime() == EnumNumber(HORegime::Text))
    screen->SwitchHiddenObjectMode(EnumNumber(HORegime::Image), instant);
  screen->SetImageMode(EnumNumber(HOImageMode::Color));
}

void PaletteBonus::Undo() {
  HiddenBaseScreen* screen = ho();
  const std::optional<double> saved = save()->Get(Value("prev_mode")).Number();
  // Anything but the saved picture regime, a missing value included, falls back to text.
  const int regime = saved == EnumNumber(HORegime::Image) ? EnumNumber(HORegime::Image)
                                                          : EnumNumber(HORegime::Text);
  screen->SwitchHiddenObjectMode(regime, false);
  screen->SetImageMode(EnumNumber(HOImageMode::Silhouette));
}

void PaletteBonus::DoRestore() {
  HiddenBaseScreen* screen = ho();
  if (!screen) return;
  screen->SwitchHiddenObjectMode(EnumNumber(HORegime::Image), true);
  screen->SetImageMode(EnumNumber(HOImageMode::Color));
}

void PaletteBonus::DoFinish(bool instant) {
  // Cleared before the branch, so a timer still pending from the activation undoes the colours
  // instead of applying them.
  is_start_process_ = false;
  if (!ho()) return;
  if (instant)
    Undo();
  else
    StartEffect();
}

void PaletteBonus::EnablePauseButton(bool on) {
  HOBottomPanel* panel = ho() ? ho()->GetBottomPanel() : nullptr;
  if (panel && panel->pause_btn()) panel->pause_btn()->SetEnabled(on);
}

void PaletteBonus::Unload() {
  if (effect_timer_) {
    effect_timer_->Stop();
    effect_timer_->SetHandler(nullptr);
  }
  TimedBonus::Unload();
}

}  // namespace qm
