// Links to other modules: a connected link calls its target; an empty one fails
// the test that reaches it, and in the game answers with its stand-in and is logged once.
#include "game/common/base/link.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error.h"
#include "core/link_policy.h"
#include "core/run.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "game/profile/user/user_events.h"
#include "game/profile/user/user_resources.h"
#include "game/store/user_saves.h"
#include "support/test_run.h"

namespace qm {
namespace {

// The match is on the whole text of the line, so rewording the link's report makes this count 0.
int ReportLines(const std::string& name) {
  int lines = 0;
  for (const engine::LogLine& line : engine::LogRecord())
    if (line.text == "[link] " + name + " is not connected; its stand-in answers") ++lines;
  return lines;
}

class LinkTest : public testing::RunTest {
 protected:
  // Starting from an empty record, the counts below cover only what the test itself logs.
  void SetUp() override { engine::ClearLogRecord(); }
  // Changes the policy held by the current run: from here on an empty link answers instead of
  // raising.
  static void AsInTheGame() { qm::Run().Get<LinkPolicy>().empty_link_fails = false; }
};

TEST_F(LinkTest, AConnectedLinkCallsItsTarget) {
  Link<int(int)> twice{"Module::Twice", [](int) { return -1; }};
  twice = [](int n) { return 2 * n; };
  EXPECT_TRUE(twice.connected());
  EXPECT_EQ(twice(21), 42);
  twice = nullptr;
  EXPECT_FALSE(twice.connected());
}

TEST_F(LinkTest, AnEmptyLinkFailsTheTestNamingIt) {
  Link<int(int)> with_stand_in{"Module::WithStandIn", [](int n) { return n; }};
  Link<void()> without{"Module::Without"};
  try {
    with_stand_in(1);
    ADD_FAILURE() << "an empty link answered in a test";
  } catch (const GameAssertion& e) {
    EXPECT_EQ(std::string(e.what()), "[link] Module::WithStandIn is not connected");
  }
  EXPECT_THROW(without(), GameAssertion);
  // The run notes both, so the test fails at its end even where a boundary caught the raise.
  std::vector<std::string>& reached = qm::Run().Get<LinkPolicy>().reached;
  // Names are noted in the order of the calls.
  EXPECT_EQ(reached, (std::vector<std::string>{"Module::WithStandIn", "Module::Without"}));
  // Both raises were wanted, so their notes are removed before the end of the test looks at them.
  reached.clear();
}

TEST_F(LinkTest, AProfileCallThatReachesAnEmptyLinkFailsTheTest) {
  engine::SetGameFolder(testing::InstallShippedFiles(home_.path() / "game"));
  UserSaves::Prepare();
  UserSaves::CreateNewUserData();
  User::SetMoney(50);
  auto map = engine::MakeScreen<engine::Screen>("SelectorScreen");
  map->SetType("adventure");
  // The screen is passed as a raw pointer while `map` owns it, so the current screen is set back
  // to null before `map` goes out of scope.
  engine::SetCurrentScreen(map.get());
  try {
    // The map's particles ask the particle skins, whose link nobody connected.
    User::addSkinParticles();
    ADD_FAILURE() << "the particle skins' empty link answered in a test";
  } catch (const GameAssertion& e) {
    EXPECT_EQ(std::string(e.what()), "[link] ParticleSkinManager is not connected");
  }
  qm::Run().Get<LinkPolicy>().reached.clear();
  engine::SetCurrentScreen(nullptr);
}

TEST_F(LinkTest, InTheGameAnEmptyLinkAnswersItsStandInAndIsLoggedOnce) {
  AsInTheGame();
  Link<int(int)> with_stand_in{"Module::WithStandIn", [](int n) { return n + 1; }};
  Link<std::string()> without{"Module::Without"};
  EXPECT_EQ(with_stand_in(1), 2);
  EXPECT_EQ(with_stand_in(5), 6);
  EXPECT_EQ(without(), "");
  EXPECT_EQ(without(), "");
  EXPECT_EQ(ReportLines("Module::WithStandIn"), 1);
  EXPECT_EQ(ReportLines("Module::Without"), 1);
}

TEST_F(LinkTest, EachRunLogsItsEmptyLinksAfresh) {
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    // A new run has to report the link again, although the previous round already reported the
    // same name.
    ScopedRun game;
    engine::ClearLogRecord();
    Link<void()> absent{"Module::Absent"};
    absent();
    absent();
    EXPECT_EQ(ReportLines("Module::Absent"), 1);
  }
}

TEST_F(LinkTest, ALinkConnectedToItsStandInAnswersWithoutAReport) {
  Link<bool(int)> allowed{"Module::Allowed", [](int) { return true; }};
  Link<int()> counted{"Module::Counted"};
  allowed.ConnectStandIn();
  counted.ConnectStandIn();
  EXPECT_TRUE(allowed(3));
  EXPECT_EQ(counted(), 0);
  EXPECT_EQ(ReportLines("Module::Allowed"), 0);
}

}  // namespace
}  // namespace qm
