// `SeasonPuzzleScreen`: the seasons kind of mini-game. Twelve pictures of the four seasons lie on
// start slots; the player drags each into a target slot of its season (the free target slots of
// the open seasons light up while a piece is held); every piece put into a target slot costs a
// move, and one in a slot of its own season is fixed. The covered seasons take no piece. When
// every open season's slots hold their own pieces, the open seasons flash in turn and the
// completion follows. The skip carries one piece into its season, swapping out a wrong one. The
// rules are the model's (`SeasonBoard`, season_board.h); this screen builds the start and target
// slots, the covers and the pieces, flies the pieces and runs the flashes. A concrete mini-game of
// this kind is a data record of kind "seasons" (SeasonPuzzle) with its pieces' pictures in six
// sets, the target slots' seasons, the slots' sprites and effects, and its layout table (`layout`,
// "assets/data/scripts/puzzles/desc/pzl_season_desc": the slots' places and size, the grab point,
// the pieces' scale, the covers, the solve effects and the spike image), keyed by resolution.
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
#include "game/rules/screens/puzzles/season_board.h"
#include "game/ui/screens/puzzles/puzzle_screen.h"

namespace qm {

class SeasonPuzzleScreen : public PuzzleScreen {
 public:
  static constexpr const char* kKind = "seasons";

  static void RegisterKind();
  // The record's target slots' seasons and the layout of the device; none, with what is wrong,
  // when they do not read.
  static bool CheckRecord(const TableRef& record, const TableRef& layout, const std::string& source,
                          std::string& error);
  // The device's entries of the record's layout table, or none.
  static TableRef LayoutOf(const TableRef& record, const std::string& layout_key);

  SeasonBoard& Board() { return board_; }
  const SeasonBoard& Board() const { return board_; }
  engine::Entity* PieceEntity(int piece) const;
  engine::Image* Highlight(int target) const;
  bool IsFlashing() const { return left_flash_ > 0; }
  int LeftFlash() const { return left_flash_; }
  std::optional<engine::Point> GrabPoint(int piece) const;
  engine::Rect SlotRect(SeasonBoard::Slot slot) const;
  std::vector<std::string> BoardLines() const override;
  void CheckSolve() override;

 protected:
  SeasonPuzzleScreen(std::string puzzle_id, TableRef data, TableRef layout, int seasons, int sets);

  PuzzleGame::Kind& KindModel() override { return board_; }
  TableRef getUIDescTable() const override;
  void doCreate() override;
  void doSkip() override;
  bool doCanSkip() const override;
  void FocusLost() override;
  void Unload() override;

 private:
  void OnPress(const engine::Event& event);
  void OnRelease(const engine::Event& event);
  void HintHolders(bool on);
  void MovePieceToHolder(int piece, SeasonBoard::Slot slot, bool turn);
  void TryFlash(int target);
  void FlashPieces();
  std::optional<SeasonBoard::Slot> HolderUnder(engine::Point p) const;

  TableRef layout_;
  SeasonBoard board_;
  engine::Point offset_;
  engine::Point holder_size_;
  engine::Point piece_offset_;
  double piece_scale_ = 1;
  double speed_ = 1000;
  int flying_ = 0;
  int left_flash_ = 0;
  std::optional<int> selected_;
  std::vector<engine::Point> start_at_;
  std::vector<engine::Point> right_at_;
  std::map<int, engine::Entity*> pieces_;
  std::map<int, engine::Image*> highlights_;
  std::map<int, engine::ParticleEmitter*> target_effects_;
  std::map<std::string, engine::Image*> covers_;
  engine::EntityHolder* holder_ = nullptr;
  engine::ParticleEmitter* out_effect_ = nullptr;
  engine::ParticleEmitter* inner_effect_ = nullptr;
  engine::Timer* flash_timer_ = nullptr;
};

}  // namespace qm
