// The rules of the find-a-pair mini-games, apart from the widgets that show them.
//
// `FindAPairData` is a concrete mini-game's data as its record gives it: the grid of each skill
// level (its origin, columns and rows, and how many pictures a skip removes), the cell size and
// sprites, the pictures by number, the countdown's first length and its growth, and the blind.
// `FindAPair` is one game over it: the field (every picture once but one, which is shown twice),
// the shuffle that carries each cell's enabled state with its picture, the taps (two equal
// pictures find the pair), the skip (pictures removed, or the find when too few are left), the
// countdown that closes the blind, and the board's keys in the save record (`__data`), checked
// against the data when they come back. Nothing here spends moves.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/value.h"
#include "engine/geometry.h"
#include "game/rules/screens/puzzles/puzzle_game.h"

namespace qm {

struct FindAPairData {
  struct Level {
    engine::Point field_start;
    int columns = 0;
    int rows = 0;
    int pieces_to_skip = 0;
    int Cells() const { return columns * rows; }
  };

  std::string source;
  std::vector<Level> levels;  // skill level l at l - 1
  engine::Point cell_size;
  std::string box_sprite;
  std::string highlight_sprite;
  std::vector<std::string> pictures;  // picture n at n - 1
  double mess_delay = 0;              // s, the first countdown
  double mess_delay_step = 0;         // s, what each later countdown adds
  TableRef blind_background;          // the blind's part list
  engine::Point blind_start;          // the blind away from the grid
  engine::Point blind_end;            // the blind over the grid
  double blind_time = 0;              // s, one slide

  // Reads the data from a record; none, with what is wrong, when the record does not hold it
  // (every grid needs a picture for each number up to its cells less one).
  static std::shared_ptr<const FindAPairData> Read(const TableRef& record,
                                                   const std::string& source, std::string& error);
  // The grid of a skill level (the last for a higher one).
  const Level& LevelOf(int64_t skill_level) const;
};

class FindAPair : public PuzzleGame::Kind {
 public:
  enum class Tap {
    Ignored,   // the first cell again, a cell out of play, or the pair is found
    First,     // the first cell of a pair
    Mismatch,  // a second, different picture: it becomes the highlighted one
    Found,     // the pair
  };
  struct Skip {
    bool finds = false;        // too few pictures were left: the pair is found
    std::vector<int> removed;  // the cells whose pictures left the grid
  };
  struct Tick {
    double shown = 0;    // the seconds the countdown shows
    bool close = false;  // the countdown ran out: the blind closes and the cells shuffle
  };

  FindAPair(std::string puzzle_id, std::shared_ptr<const FindAPairData> data);

  const FindAPairData& Data() const { return *data_; }
  int64_t SkillLevel() const { return skill_level_; }
  const FindAPairData::Level& Level() const { return data_->LevelOf(skill_level_); }
  int Cells() const { return Level().Cells(); }

  // ---- PuzzleGame::Kind
  void Reset() override;
  bool Restore(const TableRef& section, std::string& why) override;
  void Save(const TableRef& section) const override;
  // The pair was found (by the player or the skip).
  bool IsComplete() const override { return skipped_; }

  // ---- the field
  bool HasField() const { return !field_.empty(); }
  // A new field: the pair's picture drawn when it has none, every picture placed, all in play,
  // shuffled.
  void NewField();
  // Draws the cells' pictures anew, each cell's enabled state travelling with its picture.
  void Shuffle();
  // The picture of a cell (0 when there is no field or no such cell).
  int Picture(int cell) const;
  bool Enabled(int cell) const;
  std::optional<int> FindId() const { return find_id_; }
  // The two cells that hold the pair's picture, and the other cells still in play, in order.
  const std::vector<int>& Solution() const { return solution_; }
  const std::vector<int>& EnabledList() const { return enabled_list_; }
  // The sprite a cell shows: its picture's while in play, none otherwise.
  std::string Sprite(int cell) const;
  std::optional<int> FirstCell() const { return first_; }
  void ForgetFirst() { first_.reset(); }

  // ---- play
  Tap TapCell(int cell);
  // The skip, after the skip item was taken.
  Skip UseSkip();
  // The pair is found: no more countdown.
  void MarkFound() {
    skipped_ = true;
    first_.reset();
  }

  // ---- the countdown
  std::optional<double> MessTime() const { return mess_time_; }
  double SumMessTime() const { return sum_mess_time_; }
  // Gives a countdown that has none its first length.
  void StartCountdown();
  Tick CountdownTick();

 private:
  // The solution and the list of other cells in play, from the field; asserts the pair.
  void RebuildLists();

  std::string id_;
  std::shared_ptr<const FindAPairData> data_;
  int64_t skill_level_ = 1;
  std::optional<int> find_id_;
  std::vector<int> field_;     // cell i at i - 1
  std::vector<bool> enabled_;  // cell i at i - 1
  std::vector<int> solution_;
  std::vector<int> enabled_list_;
  std::optional<double> mess_time_;
  double sum_mess_time_ = 0;
  bool skipped_ = false;
  std::optional<int> first_;
};

}  // namespace qm
