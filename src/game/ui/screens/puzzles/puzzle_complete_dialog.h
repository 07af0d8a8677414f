// `PuzzleCompleteDialog`: the result of a solved mini-game. It shows the mini-game's name, the
// success title, the medal and rank of the location's mastery, the mastery bar, the award of
// experience and coins (with the amulet's and a friend's bonus) and the strip of found items. While
// it opens the bar fills by the completion's sub-levels and, when it overflows, the medal and rank
// change to the next level. The game draws the found items once (the first opening; a reopening
// after a restart shows the same) and settles the completion once when the dialog closes, however
// it is closed (OK, the close button, a tap beside it, the back key): the award stored as the
// pending one of the town map, the mastery raised, the statistics and reports; then the way leads
// to the town map, where the award is poured out.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/particle_emitter.h"
#include "engine/timer.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/ui/screens/puzzles/puzzle_result_dialog.h"

namespace qm {

class DialogBackEffect;
class MagicParticleLayer;
class ScrollViewItemsContainer;

class PuzzleCompleteDialog : public PuzzleResultDialog,
                             public DialogInstance<PuzzleCompleteDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::PuzzleCompleteDialog;
  static constexpr DialogCreationLinks::ShowcaseScreen kShowcaseScreen =
      DialogCreationLinks::ShowcaseScreen::Puzzle;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/pzl_complete_dialog_desc";
  static constexpr double kMedalFadeMs = 500;
  static constexpr double kCompleteEffectMs = 1000;
  static constexpr int kVisibleItems = 4;

  // Its own opening: a new instance gets its puzzle screen and tells it of its closing.
  // The screen's instance, made on first use, opened through the queue.
  static PuzzleCompleteDialog* OpenInstance(PuzzleScreen* screen);
  // The next completion adds a whole mastery level's sub-levels (the support mode's solve).
  static void EnableSupportMode(PuzzleScreen* screen);
  // The support mode's sample: the current mini-game's completion.
  static void SupportOpenInstance(engine::Screen& screen);

  double sub_mastering_increment() const { return sub_mastering_increment_; }
  bool new_mastering_level() const { return new_mastering_level_; }
  ScrollViewItemsContainer* found_items_strip() const { return strip_.get(); }
  const TableRef& found_items() const { return found_items_; }

 protected:
  explicit PuzzleCompleteDialog(std::string id);
  ~PuzzleCompleteDialog() override;
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void OnOpening() override;
  void OnOpened() override;
  void OnClosing() override;
  void onPreviousItemButtonClick() override;
  void onNextItemButtonClick() override;

 private:
  static PuzzleCompleteDialog* Instance(PuzzleScreen* screen);
  void FadeMedalAndRank(double from, double to, std::function<void()> done);
  void ShowNextLevel();

  double sub_mastering_increment_ = 1;
  bool new_mastering_level_ = false;
  TableRef found_items_;
  DialogBackEffect* back_effect_ = nullptr;
  engine::ParticleEmitter* mastering_location_bar_ = nullptr;
  engine::Timer* complete_effect_timer_ = nullptr;
  MagicParticleLayer* magic_particle_layer_ = nullptr;
  std::unique_ptr<ScrollViewItemsContainer> strip_;
};

}  // namespace qm
