// `FindAPairPuzzleScreen`: the find-a-pair kind of mini-game. A grid of cells shows pictures that
// all differ but one, which is shown twice; the player taps the two equal pictures to win. On a
// countdown, each longer than the one before, a blind slides over the grid, the cells are
// shuffled and the blind slides away. The skip removes pictures, or finds the pair when too few
// are left. The rules are the model's (`FindAPair`, find_a_pair.h); this screen lays out the cells
// (a box, a hidden highlight and a button each), the blind, the countdown's caption and text and
// the find's particles, and plays the model's answers. A concrete mini-game of this kind is a
// data record of kind "find_a_pair" (FindAPairPuzzle).
//
// Layout: the kind's entries over the mini-game screen's, "assets/data/scripts/puzzles/desc/
// find_a_pair_screen_desc": `emitter` (the particles' scale), `timer_hint_lbl`, `mess_time_lbl`.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/particle_emitter.h"
#include "engine/timer.h"
#include "game/rules/screens/puzzles/find_a_pair.h"
#include "game/ui/screens/puzzles/puzzle_screen.h"

namespace qm {

class DynamicComplexBackground;

class FindAPairPuzzleScreen : public PuzzleScreen {
 public:
  static constexpr const char* kKind = "find_a_pair";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/puzzles/desc/find_a_pair_screen_desc";
  static constexpr double SolveDelay = 1500;         // ms, from the find to the solve
  static constexpr double AlphaTransformTime = 0.5;  // s, a removed picture's fade
  static constexpr double kTickMs = 1000;
  static constexpr const char* kFindParticle = "find_a_pair_complite_effect";

  static void RegisterKind();

  FindAPair& Board() { return game_; }
  const FindAPair& Board() const { return game_; }
  std::string GetSkipInfo() const override;
  int GetNumberOfPiecesToSkip() const { return game_.Level().pieces_to_skip; }
  void LockPuzzleUI(std::optional<bool> lock);
  bool IsUILocked() const;
  void RunMessTimer(std::optional<bool> run);
  std::vector<std::string> BoardLines() const override;

  engine::Button* CellButton(int cell) const;
  engine::Image* Highlight(int cell) const;
  engine::Label* mess_time_lbl() const { return mess_time_lbl_; }
  DynamicComplexBackground* blind() const { return blind_; }
  // The blind covers the grid (at its closed place, or on its way there).
  bool IsBlindClosed() const;
  // The screen point a tap on the cell reaches, while it is in play and the grid is open.
  std::optional<engine::Point> TapPoint(int cell) const;

 protected:
  FindAPairPuzzleScreen(std::string puzzle_id, TableRef data,
                        std::shared_ptr<const FindAPairData> pair_data);

  PuzzleGame::Kind& KindModel() override { return game_; }
  TableRef getUIDescTable() const override;
  void doCreate() override;
  void doSkip() override;
  bool doCanSkip() const override;
  bool doIsCompleting() const override;
  void doOnDialogOpening() override;
  void doOnDialogClosed() override;
  void doPauseAllTimers() override;
  void doResumeAllTimers() override;
  void OnFadeIn() override;

 private:
  engine::Rect CellRect(int cell) const;
  void OnCellClick(int cell);
  // Shows each cell's picture (in play) or nothing.
  void ShowPictures();
  void HideHighlights();
  // The grid shown and the blind slid away (the countdown then runs).
  void Reveal();
  void SlideBlindOpen();
  void CloseAndReopen();
  void Find(int a, int b);
  void FadeOut(int cell);
  void OnTick();

  FindAPair game_;
  engine::Point origin_;
  engine::Point blind_start_;
  engine::Point blind_end_;
  double emitter_scale_ = 1;
  bool revealed_ = false;
  bool closing_ = false;
  std::map<int, engine::Button*> buttons_;
  std::map<int, engine::Image*> highlights_;
  engine::Label* timer_hint_lbl_ = nullptr;
  engine::Label* mess_time_lbl_ = nullptr;
  DynamicComplexBackground* blind_ = nullptr;
  engine::ParticleEmitter* effects_[2] = {nullptr, nullptr};
  engine::Timer* solve_delay_timer_ = nullptr;
  engine::Timer* mess_field_timer_ = nullptr;
};

}  // namespace qm
