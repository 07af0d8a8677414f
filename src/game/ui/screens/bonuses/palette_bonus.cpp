// The palette: coloured pictures in the list of things to find while the bonus runs.
#include "game/ui/screens/bonuses/palette_bonus.h"

#include "core/error.h"
#include "engine/audio.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/layout_fields.h"
#include "game/kit/utils/ui.h"
#include "game/rules/screens/ho/ho_scene.h"
#include "game/ui/dialogs/particle_layer.h"
#include "game/ui/screens/ho/ho_search_item_image_panel.h"

namespace qm {

namespace {

// Switches the scene's list to coloured pictures and back, each time behind a short effect.
// `StartEffect` plays it and runs a timer, and `OnEffectTimer` then applies or undoes the colours
// depending on `is_start_process_`. The list's earlier regime is kept in the save, so the way back
// does not depend on this object's memory.
constexpr const char* kSound = "loc_bonus_toimage_snd";
constexpr const char* kEffect = "toimage_effect_panel";
constexpr const char* kTimerId = "palette_effect_timer";

}  // namespace

PaletteBonus::PaletteBonus(TableRef save, TableRef statistics, HOScene* scene)
    : TimedBonus(std::string(GameBonusId::PALETTE), std::move(save), std::move(statistics), scene) {
  if (view()) {
    effect_timer_ = &this->scene()->AddPartTimer(kTimerId);
    effect_timer_->SetHandler([this](engine::Timer&) { OnEffectTimer(); });
  }
}

// A text list always qualifies outside the difference mode; a picture list does so only while it
// shows silhouettes, as there is nothing to colour otherwise.
bool PaletteBonus::DoCanBeActivated() {
  const auto [diff, allowed] = DiffHOModeActivate();
  if (diff) return allowed;
  if (!view()) return false;
  const std::optional<int> regime = VisitRegime();
  if (regime == EnumNumber(HORegime::Text)) return true;
  return regime == EnumNumber(HORegime::Image) && scene()->ListShowsSilhouettes();
}

bool PaletteBonus::DoActivate() {
  Assert(IsCanBeActivated());
  if (!view()) return true;
  // Must be stored before the effect's timer switches the list, or `Undo` would read the bonus's
  // own regime. An unknown regime is stored as text.
  save()->Set("prev_mode", VisitRegime().value_or(EnumNumber(HORegime::Text)));
  is_start_process_ = true;
  StartEffect();
  return true;
}

void PaletteBonus::StartEffect() {
  HOScene* screen = scene();
  // The pause button stays off until the timer fires and `OnEffectTimer` turns it on again.
  EnablePauseButton(false);
  // Restarting the timer leaves one pending switch when a finish comes during the opening effect;
  // the flag is false by then, so that switch undoes.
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
  if (!view()) return;
  EnablePauseButton(true);
  if (is_start_process_)
    ApplyColours(false);
  else
    Undo();
}

void PaletteBonus::ApplyColours(bool instant) {
  HOScene* screen = scene();
  // A list already in pictures only needs its colours.
  if (VisitRegime() == EnumNumber(HORegime::Text))
    screen->SwitchHiddenObjectMode(EnumNumber(HORegime::Image), instant);
  screen->SetImageMode(EnumNumber(HOImageMode::Color));
}

void PaletteBonus::Undo() {
  HOScene* screen = scene();
  const std::optional<double> saved = save()->Get(Value("prev_mode")).Number();
  // Anything but the stored picture regime, a missing value included, goes back to text.
  const int regime = saved == EnumNumber(HORegime::Image) ? EnumNumber(HORegime::Image)
                                                          : EnumNumber(HORegime::Text);
  screen->SwitchHiddenObjectMode(regime, false);
  screen->SetImageMode(EnumNumber(HOImageMode::Silhouette));
}

// Applies the end state directly, without effect or wait, and leaves `prev_mode` as the activation
// stored it.
void PaletteBonus::DoRestore() {
  if (!view()) return;
  HOScene* screen = scene();
  screen->SwitchHiddenObjectMode(EnumNumber(HORegime::Image), true);
  screen->SetImageMode(EnumNumber(HOImageMode::Color));
}

void PaletteBonus::DoFinish(bool instant) {
  // Cleared before the effect starts, because the timer's handler reads it to choose the
  // direction.
  is_start_process_ = false;
  if (!view()) return;
  if (instant)
    Undo();
  else
    StartEffect();
}

void PaletteBonus::EnablePauseButton(bool on) {
  if (view()) scene()->EnablePauseButton(on);
}

void PaletteBonus::Unload() {
  // The handler holds `this`, so it is removed from the scene's timer before the bonus goes.
  if (effect_timer_) {
    effect_timer_->Stop();
    effect_timer_->SetHandler(nullptr);
  }
  TimedBonus::Unload();
}

}  // namespace qm
