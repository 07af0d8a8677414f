// The tutorial's dialogs whose texts change with what they explain, under the layout check on a
// tablet and on a phone in every form they take: the scene-mode dialog for each mode, the black
// cats' box, and each mini-game's explanation with its tour at every step of both limit kinds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/dialog.h"
#include "engine/stage.h"
#include "game/kit/managers/screen_manager.h"
#include "game/kit/screens/screen_registry.h"
#include "game/layout_check/layout_check.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/ui/screens/ho/hidden_base_screen.h"
#include "game/ui/screens/ho/scene_fixture.h"
#include "game/ui/screens/ho/tutorial_black_cats_dialog.h"
#include "game/ui/screens/ho/tutorial_ho_mode_dialog.h"
#include "game/ui/screens/puzzles/puzzle_screen.h"
#include "game/ui/screens/puzzles/tutorial_puzzle_dialog.h"
#include "game/ui/screens/puzzles/tutorial_puzzle_hints_dialog.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

class TutorialDialogTextsTest : public SceneTest, public ::testing::WithParamInterface<DeviceCase> {
 protected:
  // Frames until the dialog has opened (at most 3 s).
  static bool Opened(const engine::Dialog* dialog) {
    for (int i = 0; i < 190 && dialog && !(dialog->IsOpened() && !dialog->IsTransformRunning());
         ++i)
      engine::Frame(kFrameMs);
    return dialog && dialog->IsOpened();
  }
  // What the layout check finds in the open dialog, each line led by `form`.
  void Check(const engine::Dialog* dialog, const std::string& form) {
    if (!Opened(dialog)) {
      findings_.push_back(form + ": the dialog did not open");
      return;
    }
    for (const LayoutCheck::Layer& layer : LayoutCheck::StageLayers())
      if (layer.root == dialog)
        for (const std::string& finding : LayoutCheck::CheckLayer(layer))
          findings_.push_back(form + ": " + finding);
  }
  std::vector<std::string> findings_;
};

TEST_P(TutorialDialogTextsTest, EveryFormReads) {
  StartGame(GetParam());
  HiddenBaseScreen* scene = Enter("PlatformLocation", SceneLook{EnumNumber(HORegime::Text), {}});
  ASSERT_NE(scene, nullptr);
  for (const auto& mode : TutorialHoModeDialog::Modes) {
    TutorialHoModeDialog* dialog = TutorialHoModeDialog::OpenInstance(scene, std::string(mode.id));
    Check(dialog, "mode " + std::string(mode.id));
    if (dialog) dialog->Close();
    Frames(1000);
  }
  TutorialBlackCatsDialog::ShowcaseOpenInstance(*scene);
  TutorialBlackCatsDialog* cats = TutorialBlackCatsDialog::GetInstance(scene);
  Check(cats ? cats->description_dialog() : nullptr, "black cats");
  if (cats) cats->Close();
  Frames(1000);

  // Every mini-game met for the first time: its explanation, then its tour; the first of each
  // limit kind tours all three steps.
  Tutorial::HoldMapStages(false);
  for (const ScreenRegistry::Row& row : ScreenRegistry::Rows()) {
    if (row.kind != ScreenRegistry::RowKind::Puzzle) continue;
    if (User::GetMasteringLvlValue(row.id).value_or(0) < 1)
      User::SetLocationMasteringLevel(row.id, 1);
    ScreenManager::Fade(row.id);
    Settle();
    engine::Screen* screen = engine::CurrentScreen();
    if (!PuzzleScreen::Current() || !screen || screen->GetId() != row.id) continue;
    TutorialPuzzleDialog* explanation = TutorialPuzzleDialog::GetInstance(screen);
    Check(explanation, row.id + " explanation");
    if (explanation) explanation->onOkButtonClick();
    Frames(1000);
    TutorialPuzzleHintsDialog* tour = TutorialPuzzleHintsDialog::GetInstance(screen);
    for (int shown = 0; tour && tour->IsOpen() && shown < 3; ++shown) {
      Check(tour, row.id + " tour step " + std::to_string(tour->step()));
      tour->onOkButtonClick();
      Frames(1000);
    }
  }
  for (const std::string& finding : findings_) ADD_FAILURE() << finding;
}

INSTANTIATE_TEST_SUITE_P(Devices, TutorialDialogTextsTest, ::testing::Values(kTablet43, kPhone),
                         [](const ::testing::TestParamInfo<DeviceCase>& info) {
                           return NameOf(info.param.name);
                         });

}  // namespace
}  // namespace qm::testing
