// `close-notices` against the game itself: every arrival notice, opened as the game opens it, is
// closed by its own close button on every store variant and both devices; the notices that only
// the game's own road brings (a new location, a house's badge) close where a player meets them;
// and on the homes a tester starts from (a fresh one, one past the tutorial, a super user's, a
// signed-in player's, each shipped checkpoint), on the four devices, no dialog of the arrival is
// left open and the session ends cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <regex>
#include <sstream>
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

// The notices that `open` cannot open alone: they open only where the game brings them, on the
// road ArrivalRoadTest plays.
constexpr const char* kNoticesOfTheRoad[] = {"new_location_unlocked_dialog",
                                             "house_badge_update_dlg"};

class ArrivalNoticeTest : public ::testing::TestWithParam<StoreCase> {};

// Each notice of the table opens on the town map of a player past the tutorial, and
// `close-notices` closes it, and nothing else, by a tap on its own close button.
TEST_P(ArrivalNoticeTest, EachNoticeClosesByItsOwnCloseButton) {
  TempDir dir;
  std::string script = "wait 4000\nclose-notices\n";
  for (const ArrivalNotice& notice : ArrivalNotices())
    script += std::string("open ") + notice.dialog + "\nwait 1000\nclose-notices\n";
  const testing::ProgramRun run = testing::PlayQuillmarsh(
      {"--home", dir.File("home"), "--skip-tutorial", "--device", GetParam().device.device,
       "--store", GetParam().store, "--log-echo", "off"},
      script);
  // A notice the runner cannot open alone (it opens only where the game brings it) is left to
  // the road below; every one that opens must close.
  for (const ArrivalNotice& notice : ArrivalNotices()) {
    const std::string opened = std::string("open ") + notice.dialog + "\n";
    ASSERT_NE(run.out.find("> " + opened), std::string::npos) << notice.dialog;
    const std::string after = testing::Between(run.out, opened, "open ");
    if (after.find(std::string("dialog opened ") + notice.dialog + "\n") == std::string::npos) {
      EXPECT_NE(std::find_if(std::begin(kNoticesOfTheRoad), std::end(kNoticesOfTheRoad),
                             [&](const char* id) { return id == std::string(notice.dialog); }),
                std::end(kNoticesOfTheRoad))
          << notice.dialog << " opens neither alone nor on the road\n"
          << after;
      continue;
    }
    EXPECT_NE(after.find(std::string("close-notices: closed ") + notice.dialog), std::string::npos)
        << notice.dialog << "\n"
        << after;
    EXPECT_EQ(after.find("script error"), std::string::npos) << after;
  }
}

std::vector<StoreCase> StoreCases() {
  std::vector<StoreCase> cases;
  for (const PlayDevice& device : testing::kPlayDevices)
    for (const std::string& store : GameStoreIds()) cases.push_back({device, store});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Stores, ArrivalNoticeTest, ::testing::ValuesIn(StoreCases()),
                         [](const auto& info) { return CaseName(info.param); });

// A player past the tutorial unlocks two of the railway station's locations with stamps and
// closes the house: a new-location notice opens for each, one after the other. The Platform's
// first win then brings its medal, and the house's medals counting one level for each of its five
// locations raise its badge: close-notices closes each where the player meets it, by its own
// close button.
class ArrivalRoadTest : public ::testing::TestWithParam<PlayDevice> {};

TEST_P(ArrivalRoadTest, TheNoticesOfTheRoadClose) {
  TempDir dir;
  const std::string house = "tap railway_station_cnt.house_big_btn\nwait 600\n";
  std::string script =
      "wait 80\ntap skip_btn\nwait 10000\nclose-notices\nwait 1000\n"
      // The map drawn up a little: the house stands clear of the bottom bar on a phone too.
      "drag 240 200 240 100 400\nwait 500\n" +
      house +
      "tap railway_station_dlg.RailDepotLocation_premium_lock_object.lock_premium_buy_btn\n"
      "wait 2000\ntap railway_station_dlg.location_right_btn\nwait 1000\n"
      "tap railway_station_dlg.RailwayStationLocation_premium_lock_object.lock_premium_buy_btn\n"
      "wait 2000\ntap railway_station_dlg.cancel_btn\nwait 2000\nclose-notices\n" +
      house + "tap railway_station_dlg.PlatformLocation_object.location_btn\nwait 3000\n";
  for (int i = 0; i < 8; ++i) script += "find\nwait 600\n";
  script +=
      "wait 7000\ntap ho_complete_dlg.complete_level_ok_btn\nwait 4000\nclose-notices\n"
      "wait 2000\nclose-notices\nexpect screen SelectorScreen\n";
  const testing::ProgramRun run =
      testing::PlayProgram({"--home", dir.File("home"), "--skip-tutorial", "--device",
                            GetParam().device, "--hold-daily-award", "--log-echo", "off"},
                           script);
  EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find("script error"), std::string::npos) << run.out;
  const std::vector<std::string> looks = testing::LinesStartingWith(run.out, "close-notices: ");
  ASSERT_EQ(looks.size(), 4u) << run.out;
  EXPECT_EQ(looks[1],
            "close-notices: closed new_location_unlocked_dialog, "
            "new_location_unlocked_dialog")
      << run.out;
  EXPECT_NE(looks[2].find("upgrade_house_notify_dlg, house_badge_update_dlg"), std::string::npos)
      << run.out;
  EXPECT_EQ(looks[3], "close-notices: no notice open") << run.out;
}

INSTANTIATE_TEST_SUITE_P(Devices, ArrivalRoadTest, ::testing::ValuesIn(testing::kPlayDevices),
                         [](const auto& info) { return std::string(info.param.name); });

// The homes a tester starts from, on the four devices: after close-notices no dialog of the
// arrival is left open, whatever opened on top (the signed-in player's sign-up notice among them).
struct HomeCase {
  testing::PlayerDevice device;
  // "fresh", "skip", "support", "account" (signed in, past the tutorial), "account_KEY"
  // (signed in, from a checkpoint) or a checkpoint's key
  std::string home;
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

// The options of a home of the table.
std::vector<std::string> HomeArgs(std::string home) {
  std::vector<std::string> args;
  if (home.rfind("account", 0) == 0) {
    args.insert(args.end(), {"--account", "tess"});
    home = home == "account" ? "skip" : home.substr(std::string("account_").size());
  }
  if (home == "skip") {
    args.push_back("--skip-tutorial");
  } else if (home == "support") {
    args.insert(args.end(), {"--skip-tutorial", "--support"});
  } else if (home != "fresh") {
    args.insert(args.end(), {"--checkpoint", home});
  }
  return args;
}

// The modal dialogs the last `show` of a transcript lists in its widget tree: those a player must
// answer or close before the town map is theirs.
std::vector<std::string> ModalDialogIds(const std::string& out) {
  std::vector<std::string> ids;
  const std::size_t shown = out.rfind("\n> show\n");
  if (shown == std::string::npos) return ids;
  std::istringstream lines(out.substr(shown));
  const std::regex dialog(R"re(^\s*dialog "([^"]+)" .* state=\w+ modal( |$).*)re");
  std::smatch m;
  for (std::string line; std::getline(lines, line);)
    if (std::regex_match(line, m, dialog)) ids.push_back(m[1]);
  return ids;
}

// The first items bought bring two trophies once the shop has closed, one after the other:
// close-notices closes both, by the round close button that confirms as OK does.
TEST(LaterNoticeTest, TheTrophiesOfTheFirstPurchasesClose) {
  TempDir dir;
  const testing::ProgramRun run = testing::PlayQuillmarsh(
      {"--home", dir.File("home"), "--log-echo", "off"},
      "wait 4000\ntap sel_bottom_pnl.main_shop_btn\nwait 1500\n"
      "tap shop_main_dlg.shop_item_object_1.item_buy_btn\nwait 600\n"
      "tap shop_main_dlg.shop_item_object_3.item_buy_btn\nwait 600\n"
      "tap shop_main_dlg.close_btn\nwait 1000\nexpect dialog achievement_info_dlg\n"
      "close-notices\nshow\n");
  EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("close-notices: closed achievement_info_dlg, achievement_info_dlg\n"),
            std::string::npos)
      << run.out;
  EXPECT_TRUE(ModalDialogIds(run.out).empty()) << run.out;
}

class ArrivalHomeTest : public ::testing::TestWithParam<HomeCase> {};

TEST_P(ArrivalHomeTest, NoDialogOfTheArrivalIsLeftOpen) {
  TempDir dir;
  std::vector<std::string> args = {
      "--home", dir.File("home"), "--service", dir.File("service"), "--log-echo", "off"};
  for (const std::string& arg : GetParam().device.Args()) args.push_back(arg);
  for (const std::string& arg : HomeArgs(GetParam().home)) args.push_back(arg);
  // A player's arrival: the daily award decides too (no --hold-daily-award). A super user answers
  // the support mode's question first, as a tester does.
  const std::string answer =
      GetParam().home == "support" ? "wait 3000\ntap? skip_tutorial_dlg.skip_tutorial_btn\n" : "";
  const testing::ProgramRun run =
      testing::PlayProgram(args, answer +
                                     "wait 5000\nclose-notices\nwait 2000\nclose-notices\nshow\n"
                                     "expect screen SelectorScreen\n");
  EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find("script error"), std::string::npos) << run.out;
  // The second look finds none left open, and none is: of the dialogs a player must close, the
  // tutorial's own pages alone may stay, and the look names them.
  const std::vector<std::string> looks = testing::LinesStartingWith(run.out, "close-notices: ");
  ASSERT_EQ(looks.size(), 2u) << run.out;
  EXPECT_EQ(looks.back().rfind("close-notices: no notice open", 0), 0u) << run.out;
  for (const std::string& id : ModalDialogIds(run.out)) {
    EXPECT_EQ(id.rfind("tutorial_", 0), 0u) << id << " is left open\n" << run.out;
    EXPECT_EQ(looks.back(), "close-notices: no notice open; covered by " + id) << run.out;
  }
}

// Every kind of home on every device; every shipped checkpoint on a tablet and a phone, and the
// first and the last of them on the wide ones.
std::vector<HomeCase> HomeCases() {
  std::vector<HomeCase> cases;
  for (const testing::PlayerDevice& device : testing::kPlayerDevices) {
    for (const char* home : {"fresh", "skip", "support", "account", "account_1.5.all"})
      cases.push_back({device, home});
    const bool wide = device.safe_area || std::string(device.name) == "wide_tablet";
    const auto& rows = Support::GameSaveFilesList;
    for (std::size_t i = 0; i < std::size(rows); ++i)
      if (!wide || i == 0 || i + 1 == std::size(rows))
        cases.push_back({device, std::string(rows[i].key)});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Homes, ArrivalHomeTest, ::testing::ValuesIn(HomeCases()),
                         [](const auto& info) { return HomeName(info.param); });

}  // namespace close_notices_program
}  // namespace qm::app
