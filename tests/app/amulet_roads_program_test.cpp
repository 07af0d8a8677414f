// The amulets' roads on the town map as a player meets them, on each of the four devices: an
// amulet bought in the shop and used from the inventory onto the panel, a scene visited while it
// runs (where the support mode's sample amulet finds no panel to go to), a restart that finds it
// running, its info dialog counting its time, and its end, which opens its buy-and-use offer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_play.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

using qm::testing::TempDir;

constexpr const char* kFrog = "amulet_item_monetary_anuran_small";
constexpr const char* kSample = "amulet_item_eye_wisdom_big";

class AmuletRoadsProgramTest : public ::testing::TestWithParam<testing::PlayerDevice> {
 protected:
  // A session on the test's home, on the device, started at the clock given.
  testing::ProgramRun Play(const std::string& clock, const std::string& script,
                           const std::vector<std::string>& flags = {}) {
    std::vector<std::string> args = {"--home", dir_.File("home"), "--log-echo",
                                     "off",    "--clock",         clock};
    for (const std::string& arg : GetParam().Args()) args.push_back(arg);
    args.insert(args.end(), flags.begin(), flags.end());
    return testing::PlayQuillmarsh(args, script);
  }
  static void ExpectHeld(const testing::ProgramRun& run) {
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    EXPECT_EQ(run.out.find("expect failed"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("script error"), std::string::npos) << run.out;
  }

  TempDir dir_;
};

TEST_P(AmuletRoadsProgramTest, ABoughtAmuletRunsThroughASceneAndARestartAndLeavesAtItsEnd) {
  const std::string cell = std::string("amulets_cnt.amulet_pnl.amulets.") + kFrog;
  // Bought for 8 stamps, used from the inventory: it goes onto the map's panel and counts there.
  // In a scene the sample amulet of the support mode finds no panel: nothing is placed and its
  // dialog shows no time. The scene left, the player quits on the map.
  const testing::ProgramRun first =
      Play("2026-01-01T00:00:00",
           std::string("wait 4000\nclose-notices\nwait 1000\n"
                       "tap sel_bottom_pnl.main_shop_btn\nwait 1500\n"
                       "tap shop_main_dlg.amulets_shop_btn\nwait 500\n"
                       "tap shop_main_dlg.shop_item_object_1.item_buy_btn\nwait 1000\n"
                       "expect save items.amulets.") +
               kFrog +
               ".quantity 1\n"
               "tap shop_main_dlg.close_btn\nwait 1000\nclose-notices\nwait 600\n"
               "open inventory_dlg\nwait 600\ntap inventory_dlg.amulets_shop_btn\nwait 300\n"
               "tap inventory_dlg.inventory_item_object_1.item_buy_btn\nwait 2900\n"
               "expect save items.amulets." +
               kFrog + ".quantity 0\nexpect save amulets.in_panel." + kFrog +
               ".index 0\n"
               "expect show path=" +
               cell +
               ".time_left_lbl\n"
               "scene KitchenLocation\nwait 4000\n"
               "open amulet_info_dialog\nwait 1500\n"
               "expect dialog amulet_info_dialog\n"
               "expect show text=\"Time left: \" font=amulet_is_already_used_time_message\n"
               "expect save amulets.in_panel." +
               kSample +
               " nil\n"
               "tap amulet_info_dialog.close_btn\nwait 600\n"
               "tap ho_bottom_panel.back_btn\nwait 1000\n"
               "tap ho_exit_confirm_dlg.ok_btn\nwait 6000\nquit\n",
           {"--skip-tutorial"});
  ExpectHeld(first);
  EXPECT_EQ(first.out.find("the amulet panel did not take"), std::string::npos) << first.out;

  // Half an hour later the restart's map shows it running on the corrected clock, alone; a tap
  // on its cell opens its info dialog with the same time. Its hour over, it leaves the panel and
  // its buy-and-use offer opens.
  const testing::ProgramRun second =
      Play("2026-01-01T00:30:00",
           "wait 4000\nclose-notices\nwait 600\n"
           "expect show text=\"00:30:09\" font=amulet_action_timer_lbl_fnt path=" +
               cell +
               ".time_left_lbl\n"
               "expect save amulets.in_panel." +
               kSample + " nil\ntap " + cell +
               ".amulet_btn\nwait 1500\n"
               "expect dialog amulet_info_dialog\n"
               "show\n"
               "tap amulet_info_dialog.close_btn\nwait 600\n"
               "clock +3600\nwait 6000\n"
               "expect save amulets.in_panel." +
               kFrog +
               " nil\n"
               "expect dialog amulet_buy_and_use_dlg\nquit\n");
  ExpectHeld(second);
  const std::string shown = testing::LastShow(second.out);
  EXPECT_NE(shown.find("text=\"Time left: \\n00:30:0"), std::string::npos) << shown;
}

INSTANTIATE_TEST_SUITE_P(Devices, AmuletRoadsProgramTest,
                         ::testing::ValuesIn(testing::kPlayerDevices),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::app
