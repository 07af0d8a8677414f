// `StonePuzzleScreen`: the stone-swap kind of mini-game. Four pictures, each cut into twelve
// stones, are scattered over the board; the player taps a stone and then another to swap them
// (one move each swap), a stone at home is fixed, a finished picture shows its image and effect,
// and when every stone is home the prize shows and the completion follows 3000 ms after the last
// motion. The skip brings one stone home. The rules are the model's (`StoneBoard`,
// stone_board.h); this screen lays out the cells (`StonePuzzleFieldCell`), moves them, and plays
// the model's answers. A concrete mini-game of this kind is a data record of kind "stone_swap"
// (StonePuzzle) with its stones' sprites; the board's places are the kind's layout,
// "assets/data/scripts/puzzles/desc/stone_puzzle_screen_desc".
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/particle_emitter.h"
#include "engine/timer.h"
#include "game/rules/screens/puzzles/stone_board.h"
#include "game/ui/screens/puzzles/puzzle_screen.h"

namespace qm {

// One stone on the board: its picture, the filter shown while it is not home, the highlight of a
// selection and the button that takes its taps.
class StonePuzzleFieldCell : public engine::Widget {
 public:
  struct Desc {
    int stone = 0;
    engine::Rect rect;
    std::string sprite;
    std::string highlight;
    std::string filter;
  };
  static std::shared_ptr<StonePuzzleFieldCell> Make(const Desc& desc);

  // Called with the stone number's text on a tap.
  std::function<void(const std::string&)> onPieceClick;
  void SetMarker();
  void DeleteMarker();
  void MarkAsFound();
  bool IsFound() const { return found_; }
  engine::Button* button() const { return button_; }
  engine::Image* filter() const { return filter_; }
  engine::Image* stroke() const { return stroke_; }

 protected:
  explicit StonePuzzleFieldCell(std::string id) : Widget(std::move(id)) {}

 private:
  bool found_ = false;
  engine::Image* piece_ = nullptr;
  engine::Image* filter_ = nullptr;
  engine::Image* stroke_ = nullptr;
  engine::Button* button_ = nullptr;
};

class StonePuzzleScreen : public PuzzleScreen {
 public:
  static constexpr const char* kKind = "stone_swap";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/puzzles/desc/stone_puzzle_screen_desc";
  static constexpr double TransformSpeed = 700;  // px/s
  static constexpr double SolveDelay = 1500;     // ms, each of the completion's two delays

  static void RegisterKind();
  // Whether a record holds the stones' sprites, the highlight and the filter; false, with what is
  // wrong, otherwise.
  static bool CheckRecord(const TableRef& record, const std::string& source, std::string& error);

  StoneBoard& Board() { return board_; }
  const StoneBoard& Board() const { return board_; }
  void LockPuzzleUI(std::optional<bool> lock);
  bool IsUILocked() const;
  StonePuzzleFieldCell* Cell(int stone) const;
  // The screen place of a board position.
  engine::Rect PositionRect(int position) const;
  // The screen point a tap on the stone reaches, while it can be selected.
  std::optional<engine::Point> TapPoint(int stone) const;
  bool IsMoving() const { return moving_ > 0; }
  engine::Image* PartImage(int picture) const;
  engine::Image* prize_image() const { return prize_image_; }
  std::vector<std::string> BoardLines() const override;

 protected:
  StonePuzzleScreen(std::string puzzle_id, TableRef data);

  PuzzleGame::Kind& KindModel() override { return board_; }
  TableRef getUIDescTable() const override;
  void doCreate() override;
  void doSkip() override;
  bool doCanSkip() const override;
  bool doIsCompleting() const override;
  void processCompleteDialogClosing() override;
  void Unload() override;

 private:
  void OnPieceClick(int stone);
  // Swaps two stones on the board and moves their cells.
  void ExchangePieces(int p, int q);
  void MoveCell(StonePuzzleFieldCell* cell, engine::Point to);
  void ShowPictureDone(int picture);
  void checkSolve();
  void StartPrizeEffect();
  void OnCompleteDelay();

  StoneBoard board_;
  std::array<engine::Point, StoneBoard::kPictures> blocks_{};
  std::array<double, 4> slot_x_{};
  std::array<double, 3> slot_y_{};
  engine::Point cell_size_;
  int moving_ = 0;
  std::map<int, StonePuzzleFieldCell*> cells_;
  engine::Widget* cells_cnt_ = nullptr;
  std::array<engine::Image*, StoneBoard::kPictures> part_images_{};
  std::array<engine::ParticleEmitter*, StoneBoard::kPictures> solve_effects_{};
  engine::Image* prize_image_ = nullptr;
  engine::ParticleEmitter* prize_effect_ = nullptr;
  engine::Timer* complete_delay_ = nullptr;
  engine::Timer* delay_timer_ = nullptr;
};

}  // namespace qm
