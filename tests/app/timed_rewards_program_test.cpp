// The daily award and the amulet strip on the runner as a player meets them: the award over
// several starts of one home on consecutive, skipped and month-end days (the day's coins or
// stamps, a part on its fifth day, the fail mode with its restore and its cancel, a fail-mode
// dialog that comes back after a restart), and an amulet placed on the strip that counts down,
// opens the active-amulet dialog, survives a restart on the corrected clock and leaves with its
// buy-and-use offer when the device clock is moved past its end.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game_play.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

using qm::testing::TempDir;

constexpr double kDay = 24 * 3600;

// "@past notices": after the last `show`, closes the notices that a start of this player opens
// over the daily award (the friends service's sign-up notice and the content download's
// question), when they are open.
const testing::Directives kPastNotices = {
    {"@past notices", [](const std::string& transcript) {
       const std::string shown = testing::LastShow(transcript);
       std::vector<std::string> lines;
       for (const char* button : {"khvl_noregistration_dlg.close_round_btn",
                                  "download_need_content_download_dlg.ok_btn"})
         if (shown.find(std::string("tap=") + button + "\n") != std::string::npos ||
             shown.find(std::string("path=") + button + "\n") != std::string::npos) {
           lines.push_back(std::string("tap ") + button);
           lines.push_back("wait 600");
         }
       return lines;
     }}};

class TimedRewardsProgramTest : public ::testing::Test {
 protected:
  // A new player past the tutorial, as a first session on the default clock leaves the save.
  void SetUp() override {
    ASSERT_EQ(testing::PlayGame(home_, "wait 3000\nquit\n", out_), kExitOk) << out_;
    std::string error;
    ASSERT_TRUE(testing::EditSave(
        home_,
        [](const TableRef& save) { save->Get("tutorial").AsTable()->Set("is_active", false); },
        error))
        << error;
  }

  // Plays a session on the home `days` days after the default start (at 10:00), the map's daily
  // award decided as in the game unless `award` is false.
  int PlayOn(double days, const std::string& script, bool award = true) {
    return testing::PlayGameAt(home_.path().string(), testing::OwnServiceFolder(home_), script,
                               out_, days * kDay + 36000, kPastNotices, award);
  }
  bool Has(const std::string& text) const { return out_.find(text) != std::string::npos; }
  void ExpectHeld() const {
    EXPECT_FALSE(Has("expect failed")) << out_;
    EXPECT_FALSE(Has("script error")) << out_;
  }

  // In fail mode the price's icon stands right after the centred "restore it for N", on its
  // middle (the tablet's price font: 18 px, a glyph half as wide).
  void ExpectThePriceIconFollowsItsText() const {
    std::string shown = testing::LastShow(out_);
    shown = shown.substr(0, shown.find("> save __money"));
    const std::size_t label_at = shown.find("label \"buy_info_line_2_lbl\" (");
    const std::size_t icon_at = shown.find("image \"item_price_obj\" (");
    ASSERT_NE(label_at, std::string::npos) << shown;
    ASSERT_NE(icon_at, std::string::npos) << shown;
    double lx = 0, ly = 0, lw = 0, lh = 0, ix = 0, iy = 0, iw = 0, ih = 0;
    ASSERT_EQ(std::sscanf(shown.c_str() + label_at,
                          "label \"buy_info_line_2_lbl\" (%lf,%lf %lfx%lf)", &lx, &ly, &lw, &lh),
              4);
    ASSERT_EQ(std::sscanf(shown.c_str() + icon_at, "image \"item_price_obj\" (%lf,%lf %lfx%lf)",
                          &ix, &iy, &iw, &ih),
              4);
    const std::size_t text_at = shown.find("text=\"", label_at) + 6;
    const std::string text = shown.substr(text_at, shown.find('"', text_at) - text_at);
    EXPECT_EQ(text.rfind("restore it for ", 0), 0u) << text;
    const double text_end = lx + (lw + static_cast<double>(text.size()) * 9) / 2;
    EXPECT_GE(ix, text_end) << shown.substr(label_at, 200);
    EXPECT_LE(ix, text_end + 12) << shown.substr(label_at, 200);
    EXPECT_NEAR(iy + ih / 2, ly + lh / 2, 1);
  }

  TempDir home_;
  std::string out_;
};

TEST_F(TimedRewardsProgramTest, TheDailyAwardOverConsecutiveSkippedAndMonthEndDays) {
  // 30 January, the first award: day 1 of part 1, 100 coins. Being the player's first, it ends
  // the tutorial's notices: the friends service's and the content download's follow it.
  ASSERT_EQ(PlayOn(29,
                   "wait 4000\n@past notices\nexpect dialog daily_award_dlg\n"
                   "expect show text=\"Day 1\"\n"
                   "tap daily_award_dlg.thanks_btn\nwait 1500\n@past notices\n"
                   "expect save daily_award.days_played_in_row 2\nquit\n"),
            kExitOk)
      << out_;
  ExpectHeld();
  EXPECT_TRUE(Has("(earned_dailyreward)")) << out_;
  // The same day again: nothing is due.
  ASSERT_EQ(PlayOn(29, "wait 4000\n@past notices\nquit\n"), kExitOk) << out_;
  EXPECT_FALSE(Has("dialog opened daily_award_dlg")) << out_;
  // 31 January, then 1 February across the month's end: the streak goes on; the back key takes
  // the award as the OK button does.
  for (int day : {30, 31}) {
    ASSERT_EQ(PlayOn(day,
                     "wait 4000\n@past notices\nexpect dialog daily_award_dlg\nkey back\n"
                     "wait 1500\n"
                     "expect save daily_award.days_played_in_row " +
                         std::to_string(day - 27) + "\nquit\n"),
              kExitOk)
        << out_;
    ExpectHeld();
  }
  // 2 February, day 4; 3 February, day 5: the first part of the dove amulet is paid.
  ASSERT_EQ(
      PlayOn(32, "wait 4000\n@past notices\ntap daily_award_dlg.thanks_btn\nwait 1500\nquit\n"),
      kExitOk)
      << out_;
  ASSERT_EQ(PlayOn(33,
                   "wait 4000\n@past notices\nexpect dialog daily_award_dlg\n"
                   "tap daily_award_dlg.thanks_btn\nwait 1500\n"
                   "expect save daily_award.days_played_in_row 6\n"
                   "expect save items.other.other_items_daily_amulet_part_1.quantity 1\nquit\n"),
            kExitOk)
      << out_;
  ExpectHeld();
  // 4 February, day 6 (the first of part 2); 6 February after a skipped day: fail mode for day 7,
  // restored for its price, then the day paid.
  ASSERT_EQ(
      PlayOn(34, "wait 4000\n@past notices\ntap daily_award_dlg.thanks_btn\nwait 1500\nquit\n"),
      kExitOk)
      << out_;
  ASSERT_EQ(PlayOn(36,
                   "wait 4000\n@past notices\nexpect dialog daily_award_dlg\n"
                   "expect save daily_award.fail_mode true\n"
                   "expect show tap=daily_award_dlg.cancel_btn\n"
                   "show\n"
                   "save __money\n"
                   "tap daily_award_dlg.thanks_btn\nwait 600\n"
                   "expect save daily_award.fail_mode false\n"
                   "expect dialog daily_award_dlg\n"
                   "save __money\n"
                   "tap daily_award_dlg.thanks_btn\nwait 1500\n"
                   "expect save daily_award.days_played_in_row 8\nquit\n"),
            kExitOk)
      << out_;
  ExpectHeld();
  EXPECT_TRUE(Has("(daily_award)")) << "the restore's price was not withdrawn\n" << out_;
  ExpectThePriceIconFollowsItsText();
  // 8 February after another skipped day: fail mode for day 8, left open at the end of the
  // session; the next start on the same day shows it again in fail mode, and its cancel goes back
  // to the first day of part 2 with nothing paid.
  ASSERT_EQ(PlayOn(38, "wait 4000\n@past notices\nexpect dialog daily_award_dlg\nquit\n"), kExitOk)
      << out_;
  ASSERT_EQ(PlayOn(38,
                   "wait 4000\n@past notices\nexpect dialog daily_award_dlg\n"
                   "expect save daily_award.fail_mode true\n"
                   "tap daily_award_dlg.cancel_btn\nwait 1500\n"
                   "expect save daily_award.days_played_in_row 6\nquit\n"),
            kExitOk)
      << out_;
  ExpectHeld();
  EXPECT_FALSE(Has("(earned_dailyreward)")) << out_;
}

TEST_F(TimedRewardsProgramTest, AnAmuletCountsDownThroughARestartAndLeavesAtItsEnd) {
  // The big eye of wisdom (3 hours of more experience) put on the strip as the support mode
  // does, its active-amulet dialog open and counting.
  ASSERT_EQ(PlayOn(0,
                   "wait 4000\nopen amulet_info_dialog\nwait 1500\n"
                   "expect dialog amulet_info_dialog\n"
                   "expect show text=\"02:59:59\"\n"
                   "wait 2000\nexpect show text=\"02:59:57\"\n"
                   "tap amulet_info_dialog.close_btn\nwait 600\n"
                   "expect save amulets.in_panel.amulet_item_eye_wisdom_big.index 0\nquit\n",
                   false),
            kExitOk)
      << out_;
  ExpectHeld();
  // An hour later the restart finds two hours left on the corrected clock (the first session
  // placed it four seconds after its start, the restart shows it four seconds after its own).
  ASSERT_EQ(PlayOn(0 + 3600 / kDay,
                   "wait 4000\nexpect show text=\"02:00:01\"\n"
                   "clock +7200\nwait 6000\n"
                   "expect save amulets.in_panel.amulet_item_eye_wisdom_big nil\n"
                   "expect dialog amulet_buy_and_use_dlg\nquit\n",
                   false),
            kExitOk)
      << out_;
  ExpectHeld();
}

// A visit of the platform from the map to its result dialog, played to success.
constexpr const char* kPlatformVisit =
    "tap railway_station_cnt.house_big_btn\nwait 600\n"
    "tap railway_station_dlg.PlatformLocation_object.location_btn\nwait 3000\n"
    "@find every\nwait 7000\nshow\n"
    "tap ho_complete_dlg.complete_level_ok_btn\nwait 4000\n@close notices\nwait 9000\n";

TEST_F(TimedRewardsProgramTest, AnExperienceAmuletAddsItsShareToASceneUntilItEnds) {
  // The big eye of wisdom (25% more experience) on the strip, then the platform played: the
  // result dialog shows the amulet's share beside the base experience.
  ASSERT_EQ(PlayOn(0,
                   std::string("wait 4000\nopen amulet_info_dialog\nwait 1500\n"
                               "tap amulet_info_dialog.close_btn\nwait 600\n") +
                       kPlatformVisit + "quit\n",
                   false),
            kExitOk)
      << out_;
  const std::string with = testing::Between(out_, "wait 7000", "tap ho_complete_dlg");
  EXPECT_NE(with.find("text=\"18\" font=ho_complete_exp_lbl_fnt"), std::string::npos) << with;
  EXPECT_NE(with.find("text=\"+ 5\" font=house_exp_prize_green_in_ho_lbl_fnt "
                      "path=ho_complete_dlg.location_complete_reward_object."
                      "amulet_profit_exp_prize_lbl"),
            std::string::npos)
      << with;
  // The amulet ended while the player was away: the restart removes it, and the next visit pays
  // the base alone.
  ASSERT_EQ(PlayOn(1,
                   std::string("wait 4000\n"
                               "expect save amulets.in_panel.amulet_item_eye_wisdom_big nil\n"
                               "tap amulet_buy_and_use_dlg.close_btn\nwait 600\n") +
                       kPlatformVisit + "quit\n",
                   false),
            kExitOk)
      << out_;
  ExpectHeld();
  const std::string without = testing::Between(out_, "wait 7000", "tap ho_complete_dlg");
  EXPECT_NE(without.find("font=ho_complete_exp_lbl_fnt"), std::string::npos) << without;
  EXPECT_EQ(without.find("text=\"+ 5\" font=house_exp_prize_green_in_ho_lbl_fnt"),
            std::string::npos)
      << without;
}

}  // namespace
}  // namespace qm::app
