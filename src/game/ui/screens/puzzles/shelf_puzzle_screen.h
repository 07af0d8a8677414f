// `ShelfPuzzleScreen`: the shelf kind of mini-game. Pieces of different shapes stand on the
// boards of a cupboard and on each other, and a chalk mark outlines cells to empty. The player
// lifts a piece that nothing stands on (the cells where it may go light up while it is held) and
// sets it down on free cells with something below its lowest row: a piece set down in a new place
// costs a move, any other drop flies it back. When the marked cells are free the final effect
// plays and the completion follows after the data's delay. The skip fades away pieces that can be
// lifted, in an order drawn at every build. The rules are the grid's (`ShelfGrid`,
// shelf_grid.h); this screen builds the chalk mark, the cells' highlight images and the pieces,
// drags and flies them and plays the grid's answers. A concrete mini-game of this kind is a data
// record of kind "shelf" (ShelfPuzzle): the grids per skill level, the shapes, sizes and origins,
// the pieces with their levels and pictures, the skip's orders and the delays, with the phone's
// entries under its layout key.
//
// Layout: the kind's entries over the mini-game screen's, "assets/data/scripts/puzzles/desc/
// shelf_puzzle_screen_desc": `entity_smart_tap_delta`, `emitter_scale`, `shelf_piece` (the
// pieces' scale and the touch grab heights) and `shelf_holder`.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/entity.h"
#include "engine/entity_holder.h"
#include "engine/image.h"
#include "engine/particle_emitter.h"
#include "engine/timer.h"
#include "game/rules/screens/puzzles/shelf_grid.h"
#include "game/ui/screens/puzzles/puzzle_screen.h"

namespace qm {

class ShelfPuzzleScreen : public PuzzleScreen {
 public:
  static constexpr const char* kKind = "shelf";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/puzzles/desc/shelf_puzzle_screen_desc";
  static constexpr double TransformSpeed = 700;  // px/s
  static constexpr const char* kUpSound = "pzl_01_up_engredient";
  static constexpr const char* kDownSound = "pzl_01_down_engredient";
  static constexpr const char* kBuildSound = "pzl_firework_exp_snd";
  static constexpr const char* kChalkSprite = "shelf_pzl_chalk_spr";
  static constexpr const char* kNoSprite = "nill_spr";

  static void RegisterKind();
  static std::string IndexToString(int n);

  ShelfGrid& Grid() { return grid_; }
  const ShelfGrid& Grid() const { return grid_; }
  engine::Entity* PieceEntity(int piece) const;
  engine::Image* CellImage(int x, int y) const;
  std::optional<int> Chosen() const { return chosen_; }
  bool IsClosed() const { return closed_; }
  bool IsMoving() const { return moving_ > 0; }
  // The screen point a drag of a piece in play starts from, while it can be lifted.
  std::optional<engine::Point> GrabPoint(int piece) const;
  // Where a drag from the grab point must end to set the piece down with its anchor on the cell.
  std::optional<engine::Point> DropPoint(int piece, ShelfCell cell) const;
  std::vector<std::string> BoardLines() const override;

 protected:
  ShelfPuzzleScreen(std::string puzzle_id, TableRef data, std::shared_ptr<const ShelfData> shelf,
                    int level);

  PuzzleGame::Kind& KindModel() override { return grid_; }
  TableRef getUIDescTable() const override;
  void doCreate() override;
  void doSkip() override;
  bool doCanSkip() const override;
  bool doIsCompleting() const override { return closed_; }
  void FocusLost() override;
  void OnFadeIn() override;
  void Unload() override;

 private:
  int PieceOf(const engine::Entity& entity) const;
  void OnPress(const engine::Event& event);
  void OnRelease(const engine::Event& event);
  void LockPuzzleUI(std::optional<bool> lock);
  // The grab point of a piece pressed at a pointer position, in screen pixels from its corner.
  engine::Point GetHotSpot(int piece, engine::Point pointer) const;
  // The held piece let go where it stands: set down or sent back; whether a move is due.
  void ReleaseHeld();
  void placeShelfPiece(int piece);
  void PieceMoveBack(int piece);
  void MovePieceTo(int piece, engine::Point to);
  void FadePiece(int piece);
  void OnAnimationEnd();
  void MarkCorrectPosition(int piece);
  void ClearMarkCorrectPosition();
  void checkSolve();
  bool CanSkipAny() const;
  std::vector<int> PrepareSequenceOfPiecesToSkip() const;

  std::shared_ptr<const ShelfData> shelf_;
  ShelfGrid grid_;
  engine::Point scale_{1, 1};
  bool closed_ = false;
  std::optional<int> chosen_;
  int moving_ = 0;
  engine::Point hotspot_;
  std::optional<engine::Point> previos_pos_;
  std::vector<int> pieces_to_skip_;
  std::map<int, engine::Entity*> pieces_;
  std::vector<std::vector<engine::Image*>> cells_;
  std::vector<std::vector<bool>> marks_;
  engine::EntityHolder* holder_ = nullptr;
  engine::ParticleEmitter* fadein_effect_ = nullptr;
  engine::ParticleEmitter* final_effect_ = nullptr;
  engine::Timer* complete_delay_ = nullptr;
};

}  // namespace qm
