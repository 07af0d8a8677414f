// The tour of a mini-game's controls (`TutorialPuzzleHintsDialog`): under a dark layer with a
// see-through spot and a pointing hand it shows, step by step, the limit panel (moves or time),
// the extra-moves or extra-time bonus and the skip. The whole tour is shown once for each limit
// kind; a later mini-game met for the first time shows the skip step alone. Each step closes the
// dialog and opens it again through the screen's queue; the last OK records the tour as seen.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/button.h"
#include "engine/night_layer.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"
#include "game/ui/tutorial/tutorial_text_box.h"

namespace qm {

class PointerObject;

namespace Tutorial {

inline constexpr int kPuzzleTourSteps = 3;

// How far a tour step's spot and pointer move right on a screen wider than the base width: the
// excess width, less the right safe-area margin at the steps after the first; none on a screen
// that is not wider.
double PuzzleTourShift(int step, double screen_width, double base_width, double right_margin);

struct PuzzleTourTexts {
  std::string title;
  std::string info;
  std::string hint;
};
// The texts of a step for the limit kind ("move" or "time"); step 3 shows the skip info given.
PuzzleTourTexts PuzzleTourStepTexts(int step, std::string_view kind, const std::string& skip_info);

}  // namespace Tutorial

class TutorialPuzzleHintsDialog : public ScriptBaseDialog,
                                  public DialogInstance<TutorialPuzzleHintsDialog>,
                                  public UI::Buildable,
                                  public BackKeyOkDialog {
 public:
  static constexpr std::string_view kDialogId = DialogId::TutorialPuzzleHintsDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/tutorial_puzzle_hints_dialog_desc";
  static constexpr double kDarkTime = 0.6;
  static constexpr DialogCreationLinks::ShowcaseScreen kShowcaseScreen =
      DialogCreationLinks::ShowcaseScreen::Puzzle;

  // Its own opening: it opens only when a step is due.
  // Makes the screen's instance when needed and opens the step that is due: the whole tour while
  // the mini-game's limit kind has not had it, else the skip step while the mini-game's tour is
  // unseen, else nothing.
  static TutorialPuzzleHintsDialog* OpenInstance(engine::Screen* screen);
  // The skip step alone.
  static void SupportOpenInstance(engine::Screen& screen);

  // OK, a tap beside the box and the touch lock, and the back key.
  void onOkButtonClick();
  void onOkBtnClick(bool /*back_key*/) override { onOkButtonClick(); }

  int step() const { return step_; }
  const TutorialTextBox::Parts& parts() const { return parts_; }
  engine::NightLayer* faded_container() const { return dark_; }
  engine::Button* touch_lock() const { return touch_lock_; }
  PointerObject* pointer() const { return pointer_; }

 protected:
  explicit TutorialPuzzleHintsDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosing() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void CallDialog();
  std::string LimitKind() const;
  // The step's rectangle of a layout list, moved for a wide screen.
  engine::Rect StepRect(const TableRef& list, const char* key) const;

  TableRef desc_;
  int step_ = 1;
  TutorialTextBox::Parts parts_;
  engine::NightLayer* dark_ = nullptr;
  engine::Button* touch_lock_ = nullptr;
  PointerObject* pointer_ = nullptr;
};

}  // namespace qm
