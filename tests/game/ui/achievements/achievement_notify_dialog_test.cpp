// The toasts of achievement levels on a playing screen over the shipped groups and balance, on the
// virtual clock: levels toasted in turn, three seconds each between quarter-second slides; a
// level completed during the slide-out waits for it; the notice line; the manual-close mode; and
// a level toasted or congratulated before is never toasted again.
#include "game/ui/achievements/achievement_notify_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/kit/base/base_fixture.h"
#include "game/kit/base/ui_steps.h"
#include "game/profile/user/user.h"
#include "game/rules/achievements/achievement_fixture.h"
#include "game/rules/achievements/achievement_system.h"
#include "support/expect_assertion.h"

namespace qm::testing {
namespace {

using Strings = std::vector<std::string>;

class AchievementNotifyDialogTest : public BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    CopySourceFile("assets/data/scripts/system/string-table.tbl");
    PublishShippedBalance();
    if (HasFatalFailure()) return;
    LoadAchievementGroups();
    screen_ = LoadPlayScreen("HOScene", nullptr);
    ASSERT_NE(screen_, nullptr);
  }
  AchievementNotifyDialog* Toast() const { return AchievementNotifyDialog::GetInstance(screen_); }
  // Runs the clock on by that many milliseconds, in frames of 50 ms.
  static void Run(double ms) {
    for (double t = 0; t < ms; t += 50) engine::Frame(50);
  }
  // The level the toast shows when it stands fully open, else "".
  std::string Shown() const {
    return Toast() && Toast()->IsOpened() ? Toast()->level_id() : std::string();
  }
  static void Complete(const std::string& level) { User::setAchievementCompeleted(level, true); }

  PlayScreen* screen_ = nullptr;
};

TEST_F(AchievementNotifyDialogTest, LevelsAreToastedInTurnForThreeSecondsEach) {
  Complete(Level("black_cats", 1));
  Complete(Level("level_up", 1));
  AchievementNotifyDialog::OpenInstance(screen_);
  ASSERT_NE(Toast(), nullptr);
  EXPECT_TRUE(User::isAchievementNotifyShown(Level("level_up", 1)));
  Run(300);
  EXPECT_EQ(Shown(), Level("black_cats", 1));
  EXPECT_EQ(Toast()->achievement_desc()->text(), "You have collected 5 black cats!");
  EXPECT_EQ(Toast()->WaitingLevels(), Strings{Level("level_up", 1)});
  Run(2650);  // 2.95 s: still open
  EXPECT_EQ(Shown(), Level("black_cats", 1));
  Run(100);  // 3.05 s: sliding out
  EXPECT_EQ(Toast()->GetViewState(), engine::ViewState::Closing);
  Run(500);  // the second slid in at once
  EXPECT_EQ(Shown(), Level("level_up", 1));
  EXPECT_EQ(Toast()->achievement_desc()->text(), "You have reached level 5!");
  Run(3500);
  EXPECT_TRUE(Toast()->IsClosed());
}

TEST_F(AchievementNotifyDialogTest, ALevelCompletedDuringTheSlideOutWaitsForIt) {
  Complete(Level("black_cats", 1));
  AchievementNotifyDialog::OpenInstance(screen_);
  Run(3100);
  ASSERT_EQ(Toast()->GetViewState(), engine::ViewState::Closing);
  Complete(Level("black_cats", 2));
  AchievementSystem::onAchievementGained()(std::string("black_cats"));
  EXPECT_EQ(Toast()->level_id(), Level("black_cats", 1));
  EXPECT_EQ(Toast()->WaitingLevels(), Strings{Level("black_cats", 2)});
  Run(400);
  EXPECT_EQ(Shown(), Level("black_cats", 2));
}

TEST_F(AchievementNotifyDialogTest,
       TheScreenListensFromTheFirstOpeningOnAndMakesTheToastOnlyWhenNeeded) {
  AchievementNotifyDialog::OpenInstance(screen_);
  EXPECT_EQ(Toast(), nullptr);
  Complete(Level("energy_spent", 1));
  AchievementSystem::onAchievementGained()(std::nullopt);
  Run(300);
  EXPECT_EQ(Shown(), Level("energy_spent", 1));
}

TEST_F(AchievementNotifyDialogTest, ALevelToastedOrCongratulatedBeforeIsNeverToasted) {
  Complete(Level("black_cats", 1));
  User::SetAchievementNotifyShown(Level("black_cats", 1));
  AchievementNotifyDialog::OpenInstance(screen_);
  EXPECT_EQ(Toast(), nullptr);
}

TEST_F(AchievementNotifyDialogTest, AGroupWithoutItsOwnNoticeShowsItsDescriptionWithTheTarget) {
  CommonAchievementsData::Achievements()->RawGet(1).AsTable()->Set("notify_desc", Value());
  Complete(Level("black_cats", 2));
  AchievementNotifyDialog::OpenInstance(screen_);
  Run(300);
  EXPECT_EQ(Toast()->achievement_desc()->text(), "Collect 15 of the town's black cats.");
}

TEST_F(AchievementNotifyDialogTest, InManualCloseModeTheToastWaitsForATap) {
  Complete(Level("black_cats", 1));
  AchievementNotifyDialog::OpenInstance(screen_, {}, true);
  Run(300);
  EXPECT_TRUE(Toast()->close_btn()->IsVisible());
  Run(5000);
  EXPECT_EQ(Shown(), Level("black_cats", 1));
  Tap(500, 600);
  Run(400);
  EXPECT_TRUE(Toast()->IsClosed());
}

TEST_F(AchievementNotifyDialogTest, AToastWithoutALevelIdIsRefused) {
  Complete(Level("black_cats", 1));
  AchievementNotifyDialog::OpenInstance(screen_);
  ExpectAssertion([&] { Toast()->SetGivenAchievement(std::nullopt); },
                  "\n\n achievement id is nil value");
}

}  // namespace
}  // namespace qm::testing
