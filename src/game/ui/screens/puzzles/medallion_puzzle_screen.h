// `MedallionPuzzleScreen`: the medallion kind of mini-game. Rings of a medallion lie on a board,
// each turned to a random multiple of its step; a tap on a ring turns it by a step and turns the
// rings it links by whole steps of their own. When every ring stands at 0 the board vanishes under
// the completion effect and the completion dialog follows after its delay. The skip turns the
// first ring that is not home the short way back. Taps and skips spend no moves. The rules are the
// model's (`MedallionRings`, medallion_rings.h); this screen builds the board and its rings (the
// level's list, by the skill level), turns them and plays the model's answers. A concrete
// mini-game of this kind is a data record of kind "medallion" (MedallionPuzzle): the rings of each
// skill level with their pictures, places, steps and links, the common step and the completion
// effect, with the phone's entries under its layout key.
//
// Layout: the kind's entries over the mini-game screen's, "assets/data/scripts/puzzles/desc/
// medallion_puzzle_screen_desc": `entity_holder` (the board), `entity` (the rings' scale) and
// `transform_time` (the seconds of a turn after a tap and after a skip).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/entity_holder.h"
#include "engine/particle_emitter.h"
#include "engine/timer.h"
#include "game/rules/screens/puzzles/medallion_rings.h"
#include "game/ui/screens/puzzles/puzzle_screen.h"

namespace qm {

class PzlPiece;

class MedallionPuzzleScreen : public PuzzleScreen {
 public:
  static constexpr const char* kKind = "medallion";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/puzzles/desc/medallion_puzzle_screen_desc";
  static constexpr const char* kSolveParticle = "locket_puzzle_complite_particle";

  static void RegisterKind();
  // The rings of the skill level in a record laid out for the device; none, with what is wrong,
  // when the record does not hold them.
  static std::optional<std::vector<MedallionRings::Ring>> ReadLevel(const TableRef& record,
                                                                    int64_t skill_level,
                                                                    const std::string& source,
                                                                    std::string& error);
  static std::string GetPieceId(int ring) { return "piece_" + std::to_string(ring); }

  MedallionRings& Rings() { return rings_; }
  const MedallionRings& Rings() const { return rings_; }
  PzlPiece* Ring(int ring) const;
  engine::EntityHolder* board() const { return board_; }
  bool IsTurning() const { return turning_ > 0; }
  // A screen point where a tap reaches the ring (none while the board is hidden).
  std::optional<engine::Point> TapPoint(int ring) const;
  std::vector<std::string> BoardLines() const override;
  void onSolve() override;

 protected:
  MedallionPuzzleScreen(std::string puzzle_id, TableRef data,
                        std::vector<MedallionRings::Ring> rings, int64_t skill_level);

  PuzzleGame::Kind& KindModel() override { return rings_; }
  TableRef getUIDescTable() const override;
  void doCreate() override;
  void doSkip() override;
  bool doCanSkip() const override;
  bool doIsCompleting() const override;
  void Unload() override;

 private:
  void OnBoardClick(const engine::Event& event);
  void RotatePieceOnAngle(const MedallionRings::Turn& turn, double seconds);
  void OnPieceFinishTransform(int ring);
  void UIdisabled(bool flag);

  MedallionRings rings_;
  int64_t skill_level_ = 1;
  double click_seconds_ = 0.1;
  double skip_seconds_ = 0.1;
  int turning_ = 0;
  std::map<int, PzlPiece*> pieces_;
  std::map<int, TableRef> records_;
  engine::EntityHolder* board_ = nullptr;
  engine::ParticleEmitter* solve_effect_ = nullptr;
  engine::Timer* complete_timer_ = nullptr;
};

}  // namespace qm
