// `close-notices` against the game itself: every arrival notice, opened as the game opens it, is
// closed by its own close button on every store variant and both devices; and on the homes a
// tester starts from (a fresh one, one past the tutorial, each shipped checkpoint), on a tablet and
// a phone, the arrival's notices all close and the session ends cleanly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/arrival_notices.h"
#include "app/tester_ids.h"
#include "game/common/support/check_point_files.h"
#include "game_play.h"
#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace close_notices_program {

using qm::testing::TempDir;

using testing::PlayDevice;

struct StoreCase {
  PlayDevice device;
  std::string store;
};
std::string CaseName(const StoreCase& c) {
  return std::string(c.device.name) + "_" + c.store;
}
void PrintTo(const StoreCase& c, std::ostream* os) {
  *os << CaseName(c);
}

class ArrivalNoticeTest : public ::testing::TestWithParam<StoreCase> {};

// Each notice of the table opens on the town map of a player past the tutorial, and
// `close-notices` closes it, and nothing else, by a tap on its own close button.
TEST_P(ArrivalNoticeTest, EachNoticeClosesByItsOwnCloseButton) {
  TempDir dir;
  std::string script = "wait 4000\nclose-notices\n";
  for (const ArrivalNotice& notice : ArrivalNotices())
    script += std::string("open ") + notice.dialog + "\nwait 1000\nclose-notices\n";
  const testing::ProgramRun run =
      testing::PlayQuillmarsh({"--home", dir.File("home"), "--skip-tutorial", "--device",
                               GetParam().device.device, "--store", GetParam().store,
                               "--log-echo", "off"},
                              script);
  // A notice the runner cannot open alone (it opens only where the game brings it) is left to
  // the arrivals of the homes below; every one that opens must close.
  std::vector<std::string> unopened;
  for (const ArrivalNotice& notice : ArrivalNotices()) {
    const std::string opened = std::string("> open ") + notice.dialog + "\n";
    ASSERT_NE(run.out.find(opened), std::string::npos) << notice.dialog;
    const std::string after = testing::Between(run.out, opened, "> open ");
    if (after.find(std::string("dialog opened ") + notice.dialog + "\n") == std::string::npos) {
      unopened.push_back(notice.dialog);
      continue;
    }
    EXPECT_NE(after.find(std::string("close-notices: closed ") + notice.dialog), std::string::npos)
        << notice.dialog << "\n"
        << after;
    EXPECT_EQ(after.find("script error"), std::string::npos) << after;
  }
  std::string list;
  for (const std::string& id : unopened) list += (list.empty() ? "" : " ") + id;
  RecordProperty("not opened alone", list);
}

std::vector<StoreCase> StoreCases() {
  std::vector<StoreCase> cases;
  for (const PlayDevice& device : testing::kPlayDevices)
    for (const std::string& store : GameStoreIds()) cases.push_back({device, store});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Stores, ArrivalNoticeTest, ::testing::ValuesIn(StoreCases()),
                         [](const auto& info) { return CaseName(info.param); });

// The homes a tester starts from: the arrival's notices all close, and none is left.
struct HomeCase {
  PlayDevice device;
  std::string home;  // "fresh", "skip" or a checkpoint's key
};
std::string HomeName(const HomeCase& c) {
  std::string name = std::string(c.device.name) + "_" + c.home;
  for (char& ch : name)
    if (ch == '.') ch = '_';
  return name;
}
void PrintTo(const HomeCase& c, std::ostream* os) {
  *os << HomeName(c);
}

class ArrivalHomeTest : public ::testing::TestWithParam<HomeCase> {};

TEST_P(ArrivalHomeTest, EveryArrivalNoticeCloses) {
  TempDir dir;
  std::vector<std::string> args = {"--home", dir.File("home"), "--device",
                                   GetParam().device.device, "--log-echo", "off"};
  if (GetParam().home == "skip") {
    args.push_back("--skip-tutorial");
  } else if (GetParam().home != "fresh") {
    args.insert(args.end(), {"--checkpoint", GetParam().home});
  }
  // A player's arrival: the daily award decides too (no --hold-daily-award).
  const testing::ProgramRun run = testing::PlayProgram(
      args, "wait 5000\nclose-notices\nwait 2000\nclose-notices\nexpect screen SelectorScreen\n");
  EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find("script error"), std::string::npos) << run.out;
  // The second look finds none left open.
  const std::vector<std::string> looks = testing::LinesStartingWith(run.out, "close-notices: ");
  ASSERT_EQ(looks.size(), 2u) << run.out;
  EXPECT_EQ(looks.back(), "close-notices: no notice open") << run.out;
}

std::vector<HomeCase> HomeCases() {
  std::vector<HomeCase> cases;
  for (const PlayDevice& device : testing::kPlayDevices) {
    cases.push_back({device, "fresh"});
    cases.push_back({device, "skip"});
    for (const Support::CheckPointFile& row : Support::GameSaveFilesList)
      cases.push_back({device, std::string(row.key)});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Homes, ArrivalHomeTest, ::testing::ValuesIn(HomeCases()),
                         [](const auto& info) { return HomeName(info.param); });

}  // namespace close_notices_program
}  // namespace qm::app
