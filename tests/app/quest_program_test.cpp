// The first quest played on the runner by a new player past the tutorial: given at the
// map's fade-in with its cell in the column, its condition dialog, its visits counted when each
// award is poured on the map and kept through a restart, its complete dialog kept through a restart
// and paid once, and the quests that follow it given.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "game_play.h"
#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

using qm::testing::TempDir;

constexpr const char* kCell = "quests_cnt.quest_pnl.quests.StoryLineQuest_FoundKey";
// One visit of the platform from the map and back, the award collected.
constexpr const char* kVisit =
    "tap railway_station_cnt.house_big_btn\nwait 600\n"
    "tap railway_station_dlg.PlatformLocation_object.location_btn\nwait 3000\n"
    "@find every\nwait 7000\ntap ho_complete_dlg.complete_level_ok_btn\nwait 4000\n"
    "show\n@close notices\nwait 9000\n";

class QuestProgramTest : public ::testing::Test {
 protected:
  int Play(const std::string& script) { return testing::PlayGame(home_, script, out_); }
  bool Has(const std::string& text) const { return out_.find(text) != std::string::npos; }
  // The count of the first quest's task as the last `show` before the echo of `before` gave it.
  std::string CountBefore(const std::string& before) const {
    const std::size_t end = before.empty() ? out_.size() : out_.find("> " + before);
    const std::size_t at =
        out_.rfind("quest ", out_.rfind(std::string(" path=") + kCell + "\n", end));
    std::smatch m;
    const std::string line = out_.substr(at, out_.find('\n', at) - at);
    return std::regex_search(line, m, std::regex(R"(play_platform ([0-9]+/[0-9]+))")) ? m[1].str()
                                                                                      : "(none)";
  }
  double Money(std::size_t index) const {
    const std::vector<std::string> sections = testing::SavedSections(out_, "__money");
    std::smatch m;
    if (index >= sections.size() ||
        !std::regex_search(sections[index], m, std::regex(R"(= (-?[0-9.]+))")))
      return -1;
    return std::stod(m[1].str());
  }

  // A new player past the tutorial, whose stages would otherwise give the first quest.
  void PastTheTutorial() {
    ASSERT_EQ(Play("wait 3000\nquit\n"), kExitOk) << out_;
    std::string error;
    ASSERT_TRUE(testing::EditSave(
        home_,
        [](const TableRef& save) { save->Get("tutorial").AsTable()->Set("is_active", false); },
        error))
        << error;
  }

  TempDir home_;
  std::string out_;
};

TEST_F(QuestProgramTest, TheFirstQuestFromItsCellToItsRewardAcrossRestarts) {
  PastTheTutorial();
  if (HasFatalFailure()) return;
  // The map's fade-in gives the first quest; its cell opens the condition dialog.
  ASSERT_EQ(Play(std::string("wait 6000\nshow\ntap ") + kCell +
                 ".quest_btn\nwait 600\nshow\ntap quest_condition_dlg.ok_btn\nwait 600\n" + kVisit +
                 "show\nquit\n"),
            kExitOk)
      << out_;
  EXPECT_FALSE(Has("script error")) << out_;
  EXPECT_EQ(CountBefore("tap " + std::string(kCell) + ".quest_btn"), "0/4") << out_;
  EXPECT_TRUE(Has("dialog opened quest_condition_dlg")) << out_;
  const std::string dialog =
      testing::Between(out_, "tap " + std::string(kCell), "tap quest_condition_dlg");
  for (const char* part : {"path=quest_condition_dlg.task_01_cnt.task_desc_lbl",
                           "text=\"Search Platform\"", "text=\"0/4\"", "text=\"Old Tobias\"",
                           "sprite=portrait_old_man_spr", "path=quest_condition_dlg.reward_cnt",
                           "tap=quest_condition_dlg.task_01_cnt.task_buy_button"})
    EXPECT_NE(dialog.find(part), std::string::npos) << part << "\n" << dialog;
  EXPECT_EQ(CountBefore(""), "1/4") << out_;

  // A restart keeps the count; a second visit raises it.
  ASSERT_EQ(Play(std::string("wait 6000\nshow\n") + kVisit + "show\nquit\n"), kExitOk) << out_;
  EXPECT_EQ(CountBefore("tap railway_station_cnt.house_big_btn"), "1/4") << out_;
  EXPECT_EQ(CountBefore(""), "2/4") << out_;

  // The fourth visit completes it on the map; the complete dialog waits through a restart.
  ASSERT_EQ(Play(std::string("wait 6000\n") + kVisit +
                 "tap railway_station_cnt.house_big_btn\nwait 600\n"
                 "tap railway_station_dlg.PlatformLocation_object.location_btn\nwait 3000\n"
                 "@find every\nwait 7000\ntap ho_complete_dlg.complete_level_ok_btn\nwait 4000\n"
                 "show\nquit\n"),
            kExitOk)
      << out_;
  EXPECT_TRUE(Has("dialog opened quest_complete_dlg")) << out_;
  ASSERT_EQ(Play("wait 6000\nshow\nfocus lost\nfocus gained\nsave __money\n"
                 "tap quest_complete_dlg.ok_btn\ntap quest_complete_dlg.ok_btn\nwait 3000\n"
                 "focus lost\nfocus gained\nsave __money\n@close notices\nwait 3000\nshow\nquit\n"),
            kExitOk)
      << out_;
  EXPECT_TRUE(Has("dialog opened quest_complete_dlg")) << out_;
  EXPECT_NE(
      out_.find("text=\"The key! It was under the bench all along. Welcome to Quill Marsh.\""),
      std::string::npos)
      << out_;
  // Paid once, whatever the second tap during the closing does.
  EXPECT_EQ(Money(1), Money(0) + 200) << out_;
  // Its cell is gone and the quests that follow it have theirs.
  const std::string after = out_.substr(out_.rfind("> show"));
  EXPECT_EQ(after.find(std::string("path=") + kCell + "\n"), std::string::npos) << after;
  EXPECT_NE(after.find("container \"StoryLineQuest_ZoomInOut\""), std::string::npos) << after;
  EXPECT_NE(after.find("container \"SmallStoryQuest_CompleteCollectionHomeReturn\""),
            std::string::npos)
      << after;
}

// The road of a new player who skips the tutorial, on the program with the scenario scripts of
// scripts/scenarios: the first two quests get their cells at the first arrival, the first one
// counts its visits, keeps them through a restart, completes, is paid once, and the quests that
// follow it come into the column.
TEST(QuestSkippedTutorialTest, TheFirstQuestsAreShownCountedAndPaidOnce) {
  TempDir dir;
  std::string all;
  for (const char* script : {"quest_skip_play.qms", "quest_skip_resume.qms"}) {
    const testing::ProgramRun run =
        testing::PlayProgram({"--home", dir.File("home"), "--service", dir.File("service"),
                              "--log-echo", "off", "--skip-tutorial", "--script",
                              std::string(QM_SOURCE_DIR) + "/scripts/scenarios/" + script},
                             "");
    EXPECT_EQ(run.exit_code, 0) << script << "\n" << run.out << run.err;
    EXPECT_EQ(run.out.find("expect failed"), std::string::npos) << script << "\n" << run.out;
    EXPECT_EQ(run.out.find("script error"), std::string::npos) << script << "\n" << run.out;
    all += run.out;
  }
  std::size_t paid = 0;
  for (std::size_t at = all.find("(earned_quest)"); at != std::string::npos;
       at = all.find("(earned_quest)", at + 1))
    if (all.rfind("\n", at) == all.rfind("\nmoney ", at)) ++paid;
  EXPECT_EQ(paid, 1u) << all;
  EXPECT_NE(all.find("money 2355 -> 2555 (earned_quest)"), std::string::npos) << all;
}

// The skip of a quest's task, paid for in coins, names its reason in the change line.
TEST(QuestSkipTest, TheSkipsCoinsAreToldWithTheirReason) {
  TempDir dir;
  const testing::ProgramRun run = testing::PlayProgram(
      {"--home", dir.File("home"), "--service", dir.File("service"), "--skip-tutorial",
       "--hold-daily-award", "--log-echo", "off"},
      std::string("wait 6000\nclose-notices\ntap ") + kCell +
          ".quest_btn\nwait 600\ntap quest_condition_dlg.task_01_cnt.task_buy_button\n"
          "wait 1000\n");
  EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
  const std::regex paid(R"(\nmoney \d+ -> \d+ \(skip_quest_goal\)\n)");
  EXPECT_TRUE(std::regex_search(run.out, paid)) << run.out;
}

// The adviser's way to the first quest's task, from its script beside this file: the task's
// position button closes the quest's dialog and the pointer goes to the railway station's badge,
// then to the platform's card in the house dialog; another dialog's opening ends it.
TEST_F(QuestProgramTest, TheAdviserPointsAtEachControlOfTheTaskInTurn) {
  PastTheTutorial();
  if (HasFatalFailure()) return;
  const std::string script =
      TempDir::Read(std::string(QM_SOURCE_DIR) + "/tests/app/scripts/adviser_quest_task.qms");
  ASSERT_FALSE(script.empty());
  ASSERT_EQ(Play(script), kExitOk) << out_;
  EXPECT_FALSE(Has("expect failed")) << out_;
  EXPECT_FALSE(Has("script error")) << out_;
  for (const char* after :
       {"tap railway_station_dlg.cancel_btn", "tap sel_bottom_pnl.main_shop_btn"}) {
    const std::string ended = testing::Between(out_, after, "tap quests_cnt");
    EXPECT_EQ(ended.find("adviser "), std::string::npos) << ended;
    EXPECT_NE(ended.find("dialog closed adviser_hint_dlg"), std::string::npos) << ended;
  }
}

}  // namespace
}  // namespace qm::app
