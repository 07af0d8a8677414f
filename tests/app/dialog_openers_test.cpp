// The runner's list of dialogs: the pause dialog, then whatever the dialog creation links hold,
// each opened through its sample opening.
#include "app/dialog_openers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/screen.h"
#include "engine/stage.h"
#include "game/kit/base/dialog_creation_links.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

// Both tests begin with no screen made current by the fixture; a test that needs one calls
// ShowScreen itself.
class DialogOpenersTest : public qm::testing::RunTest {
 protected:
  // The screen is attached to the stage first, then made current; its name "Plain" comes back in
  // the pause dialog's refusal.
  void ShowScreen() {
    screen_ = engine::Stage().Attach(engine::MakeScreen<engine::Screen>("Plain"));
    engine::SetCurrentScreen(screen_);
  }
  engine::Screen* screen_ = nullptr;
};

TEST_F(DialogOpenersTest, TheListIsThePauseDialogThenTheGameDialogModules) {
  const std::vector<std::string> ids = OpenableDialogIds();
  // Stops the test on a shorter list, since begin() + 5 below would run past its end.
  ASSERT_GE(ids.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.begin() + 5),
            (std::vector<std::string>{"pause_dlg", "sys_options_dlg", "exit_game_dlg",
                                      "connection_error_dlg", "message_dlg"}));
}

TEST_F(DialogOpenersTest, ADialogWithALinkAndASampleOpensThroughTheSample) {
  int opened = 0;
  // Only the sample opening counts; the creation function does nothing, so the count tells which
  // of the two ran.
  DialogCreationLinks::AddLink(
      "new_dlg", [](engine::Screen*) {}, [&](engine::Screen&) { ++opened; });
  DialogCreationLinks::AddLink("bare_dlg", [](engine::Screen*) {});
  const std::vector<std::string> ids = OpenableDialogIds();
  EXPECT_NE(std::find(ids.begin(), ids.end(), "new_dlg"), ids.end());
  // A link without a sample opening is not listed.
  EXPECT_EQ(std::find(ids.begin(), ids.end(), "bare_dlg"), ids.end());

  EXPECT_EQ(OpenDialogById("new_dlg"), "there is no current screen");
  ShowScreen();
  EXPECT_EQ(OpenDialogById("new_dlg"), "");
  // One, not two: the call refused before ShowScreen never reached the sample.
  EXPECT_EQ(opened, 1);
  // rfind from position 0 can match only at the start, so the rest of the known list stays free to
  // change.
  EXPECT_EQ(OpenDialogById("bare_dlg").rfind("unknown dialog 'bare_dlg' (known: pause_dlg, ", 0),
            0u);
  // Being listed is not enough for the pause dialog: the current screen must have one.
  EXPECT_EQ(OpenDialogById("pause_dlg"), "the screen Plain has no pause dialog");
}

}  // namespace
}  // namespace qm::app
