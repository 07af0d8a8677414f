// The scene's feature introductions and the mini-games' tours on the quillmarsh program, each
// replayed from its script beside this file on the home of a player past the first run.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/value.h"
#include "game_play.h"
#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
// Named for this file: the test programs build several files to a unit.
namespace intro_program {

using qm::testing::TempDir;

struct IntroCase {
  const char* name;
  const char* script;  // in tests/app/scripts
  // What the player's save holds beyond a first run behind them.
  std::function<void(const TableRef& root)> save;
};
void PrintTo(const IntroCase& c, std::ostream* os) {
  *os << c.name;
}

class IntroProgramTest : public ::testing::TestWithParam<IntroCase> {};

TEST_P(IntroProgramTest, ItsScriptHoldsEveryExpectation) {
  const IntroCase& c = GetParam();
  std::string error;
  const std::string save = testing::FirstSessionSave(
      [&c](const TableRef& root) {
        root->Set("__skip_tutorial", false);
        root->Set("__tutorial_is_completed", true);
        TableRef tutorial = root->Get("tutorial").AsTable();
        tutorial->Set("stage", 24);
        tutorial->Set("is_active", false);
        if (c.save) c.save(root);
      },
      error);
  ASSERT_FALSE(save.empty()) << error;
  TempDir dir;
  testing::WriteHomeSave(dir, "home", save);
  const testing::ProgramRun run =
      testing::PlayProgram({"--hold-daily-award", "--home", dir.File("home"), "--service",
                            dir.File("service"), "--log-echo", "off", "--script",
                            std::string(QM_SOURCE_DIR) + "/tests/app/scripts/" + c.script},
                           "");
  EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find("expect failed"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("script error"), std::string::npos) << run.out;
}

// The black-cat quest done, cats shown; the photo bonus counted past its wait.
void CatsAndPhotoDue(const TableRef& root) {
  TableRef tutorial = root->Get("tutorial").AsTable();
  tutorial->Set("show_cats", true);
  tutorial->Set("bonuses", Table::Map({{"hint_item_photo", Table::Map({{"wait_time", 10}})}}));
  TableRef quests = root->Get("quests").IsTable() ? root->Get("quests").AsTable() : Table::New();
  root->Set("quests", quests);
  TableRef data = quests->Get("data").IsTable() ? quests->Get("data").AsTable() : Table::New();
  quests->Set("data", data);
  data->Set("SmallStoryQuest_FoundBlackCat", Table::Map({{"completed", true}}));
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, IntroProgramTest,
    ::testing::Values(IntroCase{"puzzle_tours", "tutorial_puzzle_tours.qms", nullptr},
                      IntroCase{"scene_intros", "tutorial_scene_intros.qms", CatsAndPhotoDue},
                      IntroCase{"porch_cat", "tutorial_porch_cat.qms", CatsAndPhotoDue}),
    [](const ::testing::TestParamInfo<IntroCase>& info) { return std::string(info.param.name); });

}  // namespace intro_program
}  // namespace qm::app
