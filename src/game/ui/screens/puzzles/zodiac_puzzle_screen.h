// `ZodiacPuzzleScreen`: the zodiac kind of mini-game. The signs start on slots beside a disk that
// is turned by a random number of steps for each game; some of its slots are open, the others
// locked. The player drags signs onto open disk slots (their strokes show while a sign is held); a
// sign set on its own slot locks there with its effect. When every open slot holds its own sign,
// the completion blink follows and then the completion dialog. The skip sets up to the data's
// number of signs on their own slots. The rules are the model's (`ZodiacDisk`, zodiac_disk.h);
// this screen builds the disk, the slots and the signs, flies the signs and plays the model's
// answers. A concrete mini-game of this kind is a data record of kind "zodiac" (ZodiacPuzzle)
// with its signs, slots, disk, steps, views, effects and delays, with the phone's entries under
// its layout key.
//
// Layout: the kind's entries over the mini-game screen's, "assets/data/scripts/puzzles/desc/
// zodiac_puzzle_screen_desc": `zodiac_holder` and `zodiac_piece` (the signs' scale).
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
#include "game/rules/screens/puzzles/zodiac_disk.h"
#include "game/ui/screens/puzzles/puzzle_screen.h"
#include "game/ui/screens/puzzles/pzl_piece.h"

namespace qm {

class ZodiacPuzzleScreen : public PuzzleScreen {
 public:
  static constexpr const char* kKind = "zodiac";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/puzzles/desc/zodiac_puzzle_screen_desc";
  static constexpr double TransformSpeed = 1400;  // px/s
  static constexpr const char* kUpSound = "pzl_01_up_engredient";
  static constexpr const char* kClickSound = "pzl_potion_pzl_click";
  static constexpr const char* kSetSound = "pzl_firework_exp_snd";
  static constexpr const char* kCompleteSound = "pzl_season_puzzle_complete_snd";

  // The record's signs and slots, laid out for a device; none, with what is wrong.
  static bool CheckRecord(const TableRef& record, const std::string& source, std::string& error);
  static void RegisterKind();

  ZodiacDisk& Disk() { return disk_; }
  const ZodiacDisk& Disk() const { return disk_; }
  engine::Entity* Sign(int sign) const;
  // Where a slot stands on the screen (turned and shuffled as this game's state has it).
  engine::Rect SlotRect(int slot) const;
  std::optional<engine::Point> GrabPoint(int sign) const;
  std::vector<std::string> BoardLines() const override;

  // The disk picture, turned with the disk, and the completion blink, turned alike.
  engine::Image* disk_img() const { return disk_img_; }
  EffectBlink* blink() const { return blink_; }

 protected:
  ZodiacPuzzleScreen(std::string puzzle_id, TableRef data, ZodiacDisk disk);

  PuzzleGame::Kind& KindModel() override { return disk_; }
  TableRef getUIDescTable() const override;
  void doCreate() override;
  void doSkip() override;
  bool doCanSkip() const override;
  bool doIsCompleting() const override { return disk_.Finished(); }
  void FocusLost() override;
  void Unload() override;

 private:
  void OnPress(const engine::Event& event);
  void OnRelease(const engine::Event& event);
  void ShowStrokes(bool on);
  void MoveSignTo(int sign, int slot, bool turn);
  void OnFlightEnd(int sign);
  void checkSolve();
  void SkipNext();
  std::optional<int> SlotUnderCentre(engine::Point corner, int dragged) const;

  ZodiacDisk disk_;
  engine::Point offset_;
  engine::Point cell_;
  engine::Point piece_offset_;
  double scale_ = 1;
  int flying_ = 0;
  std::optional<int> dragged_;
  std::optional<int> skipped_count_;    // signs placed by the current skip; none before a skip
  std::vector<engine::Point> slot_at_;  // by slot - 1, as this game places them
  std::map<int, engine::Entity*> signs_;
  std::map<int, engine::Image*> strokes_;
  std::map<int, engine::Image*> locks_;
  engine::EntityHolder* holder_ = nullptr;
  engine::ParticleEmitter* set_effect_ = nullptr;
  engine::Image* disk_img_ = nullptr;
  EffectBlink* blink_ = nullptr;
  engine::Timer* solved_timer_ = nullptr;
  engine::Timer* complete_timer_ = nullptr;
};

}  // namespace qm
