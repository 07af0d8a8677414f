// The rules of the zodiac mini-game, apart from the widgets that show them.
//
// Twelve signs start on twelve start slots beside a disk that carries one slot per sign. Slots 1
// to 12 are the start slots, slots 13 to 24 the disk's (slot 12 + i is sign i's own, at its place
// `index` around the disk). Each game turns the disk by a random number of steps, shuffles the
// start slots' places, draws a view of the signs' pictures and opens the balance's number of disk
// slots at the player's skill level (the others are locked). A sign is dragged onto an available
// empty slot (a drop onto a disk slot other than the one it left costs a move); a sign on its own
// slot locks there. The game is finished when every open disk slot holds its own sign. The skip
// sets signs on their own slots, moving a sign that stands there to a free start slot first.
//
// The board's key in the save record is `__data` = { skipped, pieces = { [sign id] =
// { holder_index } }, rotate, mastering = { [place] = level }, start_position, view }, checked
// when it comes back.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/value.h"
#include "game/rules/screens/puzzles/puzzle_game.h"

namespace qm {

class ZodiacDisk : public PuzzleGame::Kind {
 public:
  static constexpr int N = 12;

  struct Move {
    int sign = 0;  // from 1
    int to = 0;    // slot, from 1
  };

  // The signs' ids (and their own slots' ids), the start slots' ids, the disk slots' places
  // (`index`, by slot 13 to 24), the skill level, the open slots (cut into 1 to 12), the largest
  // turn and the number of views.
  ZodiacDisk(std::vector<std::string> sign_ids, std::vector<std::string> start_ids,
             std::vector<int> places, int skill_level, int open_slots, int max_steps, int views);

  // The balance's open slots cut into 1 to 12.
  static int CutOpenSlots(int open_slots) {
    return open_slots < 1 ? 1 : open_slots > N ? N : open_slots;
  }

  // ---- PuzzleGame::Kind
  void Reset() override;
  bool Restore(const TableRef& section, std::string& why) override;
  void Save(const TableRef& section) const override;
  bool IsComplete() const override { return BoardSolved(); }

  int SkillLevel() const { return skill_; }
  int Rotate() const { return rotate_; }
  int View() const { return view_; }
  bool Finished() const { return finished_; }
  void SetFinished(bool finished) { finished_ = finished; }
  const std::vector<std::string>& StartOrder() const { return start_order_; }
  int Place(int slot) const { return places_.at(slot - N - 1); }
  // The level of a slot: 0 for a start slot, the drawn mark of a disk slot.
  int LevelOf(int slot) const;
  bool IsStart(int slot) const { return slot >= 1 && slot <= N; }
  bool IsAvailable(int slot) const;
  bool IsOpenDiskSlot(int slot) const { return !IsStart(slot) && IsAvailable(slot); }
  // The slot a sign stands on.
  int SlotOf(int sign) const { return holder_.at(sign - 1); }
  std::optional<int> SignOn(int slot) const;
  bool IsSolved(int slot) const;  // a disk slot holding its own sign
  bool IsSignLocked(int sign) const { return IsSolved(SlotOf(sign)); }
  bool BoardSolved() const;
  int OpenDiskSlots() const;

  // A drop of a lifted sign on a slot (none: over no slot that takes it): where it ends and
  // whether the drop costs a move.
  struct Drop {
    int to = 0;
    bool costs_move = false;
  };
  Drop DropOn(int sign, std::optional<int> slot);
  // Whether a slot takes a sign being dragged (its own slot of the lift counts empty).
  bool Takes(int slot, int dragged) const;
  // One sign of the skip: the first sign whose own slot is open and not solved, with the sign
  // moved off that slot first; none when every open slot holds its own sign.
  std::vector<Move> SkipOne();
  // The first sign whose own slot is open and not solved.
  std::optional<int> NextToSkip() const;

 private:
  std::vector<std::string> signs_;
  std::vector<std::string> start_ids_;
  std::vector<int> places_;
  int skill_ = 1;
  int open_ = 1;
  int max_steps_ = 1;
  int views_ = 1;
  bool finished_ = false;
  std::vector<int> holder_;  // by sign - 1
  int rotate_ = 1;
  std::vector<int> marks_;  // by place - 1
  std::vector<std::string> start_order_;
  int view_ = 1;
};

}  // namespace qm
