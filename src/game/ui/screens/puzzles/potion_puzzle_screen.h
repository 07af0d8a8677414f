// `PotionPuzzleScreen`: the packing kind of mini-game. A board of free cells (a potion bag, a
// bottle crate) is filled with shaped pieces that the player drags from their start places; a
// piece snaps to the nearest cell, one that does not fit flies back to its start place, and a drop
// on another cell than the one it left costs a move. At some levels pieces stand fixed on the
// board. When no free cell is left the bag closes and the game completes. The skip carries one
// misplaced piece home, sending away what stands in its way. The rules are the model's
// (`PackingBoard`, packing_board.h); this screen builds the level's picture, the holder of the
// draggable pieces, the fixed pieces' images, the solved picture and the final particle, moves
// the pieces and plays the model's answers. A concrete mini-game of this kind is a data record of
// kind "packing" (PotionPuzzle, BottlePuzzle); the balance's skill level names its picture set
// and board.
//
// Layout: the kind's entries over the mini-game screen's, "assets/data/scripts/puzzles/desc/
// potion_puzzle_screen_desc": `poition_holder`, `entity_smart_tap_delta`,
// `min_distance_for_rotate`; the record adds `poition_piece` (the pieces' scale) and
// `final_effect` (the final particle's place).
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
#include "game/rules/screens/puzzles/packing_board.h"
#include "game/ui/screens/puzzles/puzzle_screen.h"

namespace qm {

class PotionPuzzleScreen : public PuzzleScreen {
 public:
  static constexpr const char* kKind = "packing";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/puzzles/desc/potion_puzzle_screen_desc";
  static constexpr double TransformSpeed = 700;  // px/s
  static constexpr const char* kUpSound = "pzl_01_up_engredient";
  static constexpr const char* kDownSound = "pzl_01_down_engredient";
  static constexpr const char* kClickSound = "pzl_potion_pzl_click";
  static constexpr const char* kFullSound = "pzl_firework_exp_snd";

  static void RegisterKind();
  // The picture set and board that the balance names for the mini-game now, read from a record
  // laid out for the device; none, with what is wrong, when the record does not hold them.
  static std::shared_ptr<const PackingData> ReadLevel(const std::string& puzzle_id,
                                                      const TableRef& record,
                                                      const std::string& source, int* level,
                                                      std::string& error);

  PackingBoard& Board() { return board_; }
  const PackingBoard& Board() const { return board_; }
  void LockPuzzleUI(std::optional<bool> lock);
  bool IsUILocked() const;
  bool IsMoving() const { return moving_ > 0; }
  engine::Entity* PieceEntity(const std::string& id) const;
  engine::Image* FixedImage(const std::string& id) const;
  engine::EntityHolder* entity_holder() const { return holder_; }
  engine::Image* puzzle_solved_image() const { return solved_image_; }
  // The screen point a drag of a movable piece starts from (its box's centre), while it can be
  // picked up.
  std::optional<engine::Point> GrabPoint(const std::string& id) const;
  // The screen point where a drag must end to drop the piece with its anchor on the cell.
  engine::Point DropPoint(const std::string& id, PackingCell cell) const;
  std::vector<std::string> BoardLines() const override;

 protected:
  PotionPuzzleScreen(std::string puzzle_id, TableRef data,
                     std::shared_ptr<const PackingData> packing, int level);

  PuzzleGame::Kind& KindModel() override { return board_; }
  TableRef getUIDescTable() const override;
  void doCreate() override;
  void doSkip() override;
  bool doCanSkip() const override;
  bool doIsCompleting() const override;
  void Unload() override;

 private:
  engine::Point ToScreen(engine::Point board_point) const;
  engine::Point ToBoard(engine::Point screen_point) const;
  engine::Point PieceSize(const std::string& id) const;
  void OnPress(const engine::Event& event);
  void OnDrag(const engine::Event& event);
  void OnRelease(const engine::Event& event);
  void KeepInBoundary(engine::Entity& entity) const;
  // Moves a piece's widget to a board place; `spin` turns it once when the way is long.
  void MovePiece(const std::string& id, engine::Point board_to, bool spin);
  void OnMotionEnd();
  void StartCompletion();

  std::shared_ptr<const PackingData> packing_;
  PackingBoard board_;
  engine::Point offset_;  // the board's shift on the screen (wide screens)
  engine::Point scale_{1, 1};
  double min_distance_for_rotate_ = 150;
  engine::Rect boundary_;
  int moving_ = 0;
  std::map<std::string, engine::Entity*> pieces_;
  std::map<std::string, engine::Image*> fixed_;
  engine::Image* mastering_layer_ = nullptr;
  engine::EntityHolder* holder_ = nullptr;
  engine::Image* solved_image_ = nullptr;
  engine::ParticleEmitter* final_effect_ = nullptr;
  engine::Timer* complete_delay_ = nullptr;
  engine::Timer* close_bag_delay_ = nullptr;
};

}  // namespace qm
