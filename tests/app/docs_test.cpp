// The README and the docs it leads to hold what they promise: a short README that names exactly
// two commands, each of which a test runs (scripts/play here; scripts/test is the suite's own
// runner, which continuous integration runs), every guide it names present, and the developer's
// guide naming every module folder of the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

namespace fs = std::filesystem;
using qm::testing::TempDir;

std::string SourceFile(const std::string& path) {
  return TempDir::Read(std::string(QM_SOURCE_DIR) + "/" + path);
}

TEST(DocsTest, TheReadmeIsShortNamesTwoCommandsAndLeadsToEveryGuide) {
  const std::string readme = SourceFile("README.md");
  ASSERT_FALSE(readme.empty());
  std::size_t lines = 0;
  for (char c : readme) lines += c == '\n';
  EXPECT_LT(lines, 200u);
  // A command the README names: the first word of a span in backticks that is a program of the
  // project (an executable file of its tree; a script's .qms file is none).
  std::set<std::string> commands;
  const std::regex span(R"(`([^`\s]+)[^`]*`)");
  for (std::sregex_iterator it(readme.begin(), readme.end(), span), end; it != end; ++it) {
    const fs::path file = fs::path(QM_SOURCE_DIR) / (*it)[1].str();
    std::error_code ec;
    if (fs::is_regular_file(file, ec) &&
        (fs::status(file, ec).permissions() & fs::perms::owner_exec) != fs::perms::none)
      commands.insert((*it)[1].str());
  }
  EXPECT_EQ(commands, (std::set<std::string>{"scripts/play", "scripts/test"}));
  for (const char* guide : {"docs/runner.md", "docs/testers.md", "docs/developers.md"}) {
    EXPECT_NE(readme.find(std::string("`") + guide + "`"), std::string::npos) << guide;
    EXPECT_TRUE(fs::exists(std::string(QM_SOURCE_DIR) + "/" + guide)) << guide;
  }
}

TEST(DocsTest, TheDevelopersGuideNamesEveryModuleFolder) {
  const std::string guide = SourceFile("docs/developers.md");
  ASSERT_FALSE(guide.empty());
  const fs::path game = fs::path(QM_SOURCE_DIR) / "src/game";
  for (const auto& floor : fs::directory_iterator(game)) {
    if (!floor.is_directory()) continue;
    for (const auto& module : fs::directory_iterator(floor.path())) {
      if (!module.is_directory()) continue;
      const std::string name = "`src/game/" + floor.path().filename().string() + "/" +
                               module.path().filename().string() + "`";
      EXPECT_NE(guide.find(name), std::string::npos) << name << " is not named";
    }
  }
}

// scripts/play with no arguments plays the demonstration and its second run, on the program of
// this build in place of the optimised one it would build.
TEST(DocsTest, ThePlayCommandPlaysTheDemonstrationAndItsSecondRun) {
  TempDir dir;
  const testing::ProgramRun run = testing::RunCommand(
      dir, {std::string(QM_SOURCE_DIR) + "/scripts/play"}, "",
      {std::string("QM_PLAY_PROGRAM=") + QM_PROGRAM, "QM_PLAY_HOME=" + dir.File("demo-home")});
  EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
  std::size_t ends = 0;
  for (std::size_t at = run.out.find("\nexit 0\n"); at != std::string::npos;
       at = run.out.find("\nexit 0\n", at + 1))
    ++ends;
  EXPECT_EQ(ends, 2u) << run.out;
  EXPECT_NE(run.err.find(dir.File("demo-home")), std::string::npos) << run.err;
}

}  // namespace
}  // namespace qm::app
