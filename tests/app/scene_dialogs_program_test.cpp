// The dialogs a scene opens over itself, on the quillmarsh program as a tester reaches them: the
// leave confirmation from the scene's exit button, kept or confirmed, and the time-up dialog once
// the clock passes the search time, with more time bought or given up. Each button is tapped where
// the player taps it, so a layer above the dialog that swallows its taps shows here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_play.h"
#include "program_run.h"
#include "support/case_names.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

using qm::testing::TempDir;

// From the start of the game into the kitchen's scene by day, its loading done.
constexpr const char* kDialogsEnter = "wait 4000\nscene KitchenLocation text\nwait 3000\n";
// Past every search time of a visit.
constexpr const char* kTimeUp = "wait 400000\nwait 1000\n";

// The last line of the transcript that starts with `prefix`.
std::string LastLine(const std::string& out, const std::string& prefix) {
  const std::vector<std::string> lines = testing::LinesStartingWith(out, prefix);
  return lines.empty() ? std::string() : lines.back();
}

std::string Play(const std::string& script) {
  TempDir dir;
  testing::ProgramRun run =
      testing::PlayQuillmarsh({"--home", dir.File("home"), "--log-echo", "off"}, script);
  EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
  return run.out;
}

TEST(SceneDialogsProgramTest, LeavingIsConfirmedOrKept) {
  const std::string out =
      Play(std::string(kDialogsEnter) + "tap ho_bottom_panel.back_btn\nwait 1000\nshow\n" +
           "tap ho_exit_confirm_dlg.cancel_btn\nwait 1000\nshow\n" +
           "tap ho_bottom_panel.back_btn\nwait 1000\ntap ho_exit_confirm_dlg.ok_btn\nwait 4000\n"
           "show\nquit\n");
  // The confirmation asks with its own words.
  EXPECT_NE(out.find("text=\"Do you really want to leave?\""), std::string::npos) << out;
  EXPECT_NE(out.find("text=\"What you found in this visit will be lost.\""), std::string::npos);
  // Kept: the confirmation closes, the scene goes on; confirmed: the visit ends in the result.
  const std::size_t kept = out.find("> tap ho_exit_confirm_dlg.cancel_btn");
  const std::size_t closed = out.find("dialog closed ho_exit_confirm_dlg", kept);
  ASSERT_NE(closed, std::string::npos) << out;
  const std::size_t shown_after = out.find("\ndialogs ", closed);
  ASSERT_NE(shown_after, std::string::npos) << out;
  EXPECT_EQ(out.substr(shown_after + 1, out.find('\n', shown_after + 1) - shown_after - 1),
            "dialogs scene (opened)");
  const std::size_t confirmed = out.find("> tap ho_exit_confirm_dlg.ok_btn");
  ASSERT_NE(confirmed, std::string::npos) << out;
  EXPECT_NE(out.find("dialog opened ho_complete_dlg", confirmed), std::string::npos) << out;
  EXPECT_EQ(LastLine(out, "dialogs "), "dialogs ho_complete_dlg (opened), scene (opened)");
}

TEST(SceneDialogsProgramTest, TimeUpOffersMoreTimeAndTheBoughtSecondsAreAdded) {
  const std::string out = Play(std::string(kDialogsEnter) + kTimeUp + "show\n" +
                               "tap ho_time_up_dlg.buy_time_01_btn\nwait 2000\nshow\nquit\n");
  EXPECT_NE(out.find("dialog opened ho_time_up_dlg"), std::string::npos) << out;
  EXPECT_NE(out.find("text=\"Time is up! Need a little more?\""), std::string::npos) << out;
  EXPECT_NE(out.find("text=\"+60 seconds\""), std::string::npos) << out;
  const std::size_t bought = out.find("> tap ho_time_up_dlg.buy_time_01_btn");
  ASSERT_NE(bought, std::string::npos) << out;
  const std::size_t before = out.rfind("\nscene time ", bought);
  ASSERT_NE(before, std::string::npos) << out;
  EXPECT_EQ(out.compare(before + 1, 14, "scene time 0 s"), 0) << out.substr(before, 80);
  EXPECT_EQ(LastLine(out, "scene time ").rfind("scene time 60 s,", 0), 0u)
      << LastLine(out, "scene time ");
}

// Giving up when no last-chance offer can be shown ends the visit in the result dialog.
TEST(SceneDialogsProgramTest, GivingUpWhenTimeIsUpEndsTheVisit) {
  const std::string out = Play(std::string(kDialogsEnter) + kTimeUp +
                               "tap ho_time_up_dlg.buy_time_cancel_btn\nwait 3000\nshow\nquit\n");
  const std::size_t given_up = out.find("> tap ho_time_up_dlg.buy_time_cancel_btn");
  ASSERT_NE(given_up, std::string::npos) << out;
  EXPECT_NE(out.find("dialog closed ho_time_up_dlg", given_up), std::string::npos) << out;
  EXPECT_NE(out.find("dialog opened ho_complete_dlg", given_up), std::string::npos) << out;
  EXPECT_EQ(LastLine(out, "dialogs "), "dialogs ho_complete_dlg (opened), scene (opened)");
}

}  // namespace
}  // namespace qm::app
