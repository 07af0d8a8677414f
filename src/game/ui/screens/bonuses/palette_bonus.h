// `PaletteBonus`: for the bonus's time the list of things to find shows coloured pictures: a word
// list turns into the picture list and silhouettes take their colours. The change follows the
// colour effect by a moment, and the list changes back a moment after the finishing effect.
#pragma once

#include "engine/timer.h"
#include "game/ui/screens/bonuses/bonus.h"

namespace qm {

class PaletteBonus : public TimedBonus {
 public:
  // Milliseconds between an effect's start and the list's change.
  static constexpr double kEffectDelay = 1650;

  PaletteBonus(TableRef save, TableRef statistics, HOScene* scene);
  bool DoActivate() override;
  void Unload() override;

  bool IsStartProcess() const { return is_start_process_; }

 protected:
  bool DoCanBeActivated() override;
  void DoRestore() override;
  void DoFinish(bool instant) override;

 private:
  void StartEffect();
  void OnEffectTimer();
  void ApplyColours(bool instant);
  void Undo();
  void EnablePauseButton(bool on);

  engine::Timer* effect_timer_ = nullptr;
  bool is_start_process_ = false;
};

}  // namespace qm
