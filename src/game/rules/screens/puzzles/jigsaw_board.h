// The rules of the jigsaw mini-games, apart from the widgets that show them.
//
// A picture is cut into pieces, each with a start place (one per start layout), a size and its
// place in the picture. A new game deals the balance's number of pieces, drawn one by one from
// the data's list; the pieces not dealt show in place from the start. A piece dropped with its
// top-left corner within `Delta` (20 px) of its place on both axes snaps in and stays; any other
// drop sends it back to its start place. The skip places the first dealt piece still loose. The
// game is solved when no dealt piece is loose. Drops and skips spend no moves. The board's keys in
// the save record are `pieces` (the deal, in deal order, each {id, enable}) and `__data`
// ({skipped}); positions come from the data at every build.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/value.h"
#include "engine/geometry.h"
#include "game/rules/screens/puzzles/puzzle_game.h"

namespace qm {

// The pieces of one picture set of a jigsaw, laid out for a device.
struct JigsawData {
  struct Piece {
    std::string id;
    std::string sprite;
    std::vector<engine::Point> starts;  // one per start layout
    engine::Point correct;
    engine::Point size;
    std::optional<std::string> particle;
    std::optional<engine::Point> particle_position;
  };
  std::vector<Piece> pieces;
  int start_layouts = 1;

  // The pieces of a record's `pieces` with their places from a layout (the entries "pieces" and
  // "magic_particles" of the device); none, with what is wrong, when they do not read.
  static std::shared_ptr<const JigsawData> Read(const Value& pieces, const Value& particles,
                                                const TableRef& layout, const std::string& source,
                                                std::string& error);
  const Piece* Find(const std::string& id) const;
};

class JigsawBoard : public PuzzleGame::Kind {
 public:
  static constexpr double Delta = 20;

  struct Dealt {
    std::string id;
    bool enable = true;
  };

  // `count` is the balance's number of pieces; it is cut to the data's pieces.
  JigsawBoard(std::shared_ptr<const JigsawData> data, int count);

  // Whether a top-left corner lies close enough to the piece's place to snap (each axis within
  // `Delta`, edges included).
  static bool Snaps(engine::Point corner, engine::Point correct);

  // ---- PuzzleGame::Kind
  void Reset() override;
  bool Restore(const TableRef& section, std::string& why) override;
  void Save(const TableRef& section) const override;
  bool IsComplete() const override;

  const JigsawData& Data() const { return *data_; }
  int Count() const { return count_; }
  const std::vector<Dealt>& Deal() const { return deal_; }
  // Loose: dealt and not placed yet.
  bool IsLoose(const std::string& id) const;
  // Shown in place: not dealt, or dealt and placed.
  bool IsInPlace(const std::string& id) const { return !IsLoose(id); }
  int LooseCount() const;
  bool skipped() const { return skipped_; }
  void SetSkipped(bool skipped) { skipped_ = skipped; }

  // A drop of a loose piece with its top-left corner there: true when it snapped (then placed).
  bool Drop(const std::string& id, engine::Point corner);
  // The skip: the first loose piece in deal order, placed at once; none when none is loose.
  std::optional<std::string> Skip();
  // Every loose piece placed (a saved state marked skipped).
  void PlaceAll();

 private:
  std::shared_ptr<const JigsawData> data_;
  int count_ = 0;
  std::vector<Dealt> deal_;
  bool skipped_ = false;
};

}  // namespace qm
