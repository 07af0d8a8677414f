// `DiffScreenBase`: what both differences kinds (`DiffPuzzleScreen`, `DiffModPuzzleScreen`) build
// alike on the mini-game screen: the caption and counter of the differences found, the two
// completion emitters, the solved check that locks the screen and runs the completion (1000 ms to
// the effects and the completion sound, 3000 ms more to the solve), the full-screen "ui_disabled"
// button that swallows taps, and the miss's particle at the tap point.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/button.h"
#include "engine/label.h"
#include "engine/particle_emitter.h"
#include "engine/timer.h"
#include "game/ui/screens/puzzles/puzzle_screen.h"

namespace qm {

class DiffScreenBase : public PuzzleScreen {
 public:
  static constexpr double CompleteDelay[2] = {1000, 3000};
  static constexpr const char* kCompleteSound = "found_pair_puzzle_item_complete";
  static constexpr const char* kWrongEffect = "wrong_click";
  static constexpr int kUiDisabledOrder = 12;

  void CheckSolve() override;
  void LockPuzzleUI(std::optional<bool> lock);
  void UIdisabled(bool flag);
  // Taps are blocked by the "ui_disabled" button or the screen's lock.
  virtual bool IsTapBlocked() const;
  virtual int getFoundItemsCount() const = 0;
  virtual int getSearchItemsCount() const = 0;
  // The counter: the found count and the number to find.
  void UpdateInterface();

 protected:
  DiffScreenBase(std::string puzzle_id, TableRef data) : PuzzleScreen(puzzle_id, std::move(data)) {}

  std::map<std::string, int, std::less<>> KindDialogsOrder() const override;
  // The caption and counter, the completion emitters (scaled by `emitter_scale`), the completion
  // timers and the "ui_disabled" button, open.
  void CreateCommonParts(const TableRef& desc, double emitter_scale);
  // Restarts both completion emitters with the data's `final_particle`.
  void StartCompletionEffects();
  // The miss's particle at a screen point.
  void ShowWrongClick(engine::Point at);
  bool IsCompletionRunning() const;

 private:
  engine::ParticleEmitter* final_effects_[2] = {nullptr, nullptr};
  engine::Timer* complete_effect_timer_ = nullptr;
  engine::Timer* complete_delay_timer_ = nullptr;
  engine::Button* ui_disabled_ = nullptr;
  engine::Label* found_lbl_ = nullptr;
  engine::Label* game_result_lbl_ = nullptr;
};

}  // namespace qm
