// The congratulation of achievement levels on a playing screen that takes rewards as the town map
// does, over the shipped groups and balance: levels completed together open one after another and
// each confirmation, whichever way it comes, pays its own reward once; the next-target line and the
// all-completed notice; the social block; and congratulations left waiting over a restart, shown
// again before those queued later and paid once.
#include "game/ui/achievements/achievement_info_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/kit/base/base_fixture.h"
#include "game/kit/base/ui_steps.h"
#include "game/profile/user/user.h"
#include "game/profile/user/user_item_screen_hooks.h"
#include "game/rules/achievements/achievement_fixture.h"
#include "game/store/user_saves.h"
#include "game/ui/social/social_web_object.h"
#include "support/case_names.h"
#include "support/expect_assertion.h"

namespace qm::testing {
namespace {

using Strings = std::vector<std::string>;

// A playing screen that takes rewards as the town map's award layer does, handed to each dialog
// attached to it that uses one; it notes each one.
class RewardScreen : public PlayScreen, public User::CertainObjectsScreen {
 public:
  // The list belongs to the fixture and is only pointed to, so the record goes on when Restart
  // makes a second screen with the same pointer.
  RewardScreen(std::string id, Strings* paid)
      : PlayScreen(std::move(id), nullptr, true), paid_(paid) {}
  // The cast picks out dialogs that pay through this interface; others pass untouched. Handing
  // over this screen is what brings a dialog's reward to AddCertainObjects below.
  void OnDialogAttached(engine::Dialog& dialog) override {
    PlayScreen::OnDialogAttached(dialog);
    if (auto* user = dynamic_cast<UsesMapSlice<User::CertainObjectsScreen>*>(&dialog))
      user->TakeMapSlice(this);
  }
  // Writes one line for each item, such as "hint_item_hint x2 achievement", with the quantity cut
  // to a whole number. Money, stamps, experience and energy share a single "resources" line
  // whatever the amounts, so an unexpected payment of them breaks the exact lists the tests
  // compare.
  void AddCertainObjects(double money, double stamps, double experience,
                         const std::vector<User::FoundItem>& items, double energy,
                         const std::string& cause) override {
    for (const User::FoundItem& item : items)
      paid_->push_back(item.item_id + " x" + std::to_string(static_cast<int>(item.quantity)) + " " +
                       cause);
    if (money || stamps || experience || energy) paid_->push_back("resources");
  }

 private:
  Strings* paid_;
};

class AchievementInfoDialogTest : public BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    CopySourceFile("assets/data/scripts/system/string-table.tbl");
    Prepare();
    // A fatal assertion inside a helper returns from that helper only, so SetUp has to stop by
    // itself before loading the screen.
    if (HasFatalFailure()) return;
    screen_ = LoadPlayScreen<RewardScreen>("SelectorScreen", &paid_);
    ASSERT_NE(screen_, nullptr);
  }
  // Kept apart from SetUp because Restart needs the same steps again for its new run, before it
  // loads a screen.
  void Prepare() {
    PublishShippedBalance();
    LoadAchievementGroups();
    User::setTutorialActive(false);
    AchievementInfoDialog::RegisterCreationLink();
  }

  // Only marks the level as completed; the congratulation waits for a call to OpenInstance.
  static void Complete(const std::string& level) { User::setAchievementCompeleted(level, true); }
  // The default of 60 frames of 16 ms is 960 ms, which the tests rely on for a dialog to finish
  // opening, or to close and let the next one open.
  static void Frames(int n = 60) {
    for (int i = 0; i < n; ++i) engine::Frame(16);
  }
  // Looked up afresh on each call, so it follows screen_ after a restart. It is null while the
  // screen has no such dialog, and the two lookups below do not check for that.
  AchievementInfoDialog* Dialog() const { return AchievementInfoDialog::GetInstance(screen_); }
  engine::Label* LabelOf(const char* id) const { return Dialog()->GetField<engine::Label>(id); }
  engine::Widget* WidgetOf(const char* id) const { return Dialog()->GetField(id); }

  // Confirms every opening with OK, noting the level each one showed.
  Strings ConfirmAll() {
    Strings shown;
    // The level is read before the click, since the frames after it may already open the next one.
    // The loop ends when the dialog stays closed or there is none; the limit of 20 keeps a dialog
    // that reopens endlessly from hanging the test.
    for (int i = 0; i < 20 && Dialog() && Dialog()->IsOpened(); ++i) {
      shown.push_back(Dialog()->level_id());
      Dialog()->onOkBtnClick();
      Frames();
    }
    return shown;
  }

  Strings paid_;
  RewardScreen* screen_ = nullptr;
};

TEST_F(AchievementInfoDialogTest, LevelsCompletedTogetherOpenInTurnAndEachPaysItsOwnRewardOnce) {
  // Completed in a different order from the one expected below: the levels open as black_cats 1,
  // black_cats 2, level_up 1, so the order of completion does not decide.
  Complete(Level("level_up", 1));
  Complete(Level("black_cats", 2));
  Complete(Level("black_cats", 1));
  AchievementInfoDialog::OpenInstance(screen_, std::nullopt);
  Frames();
  ASSERT_NE(Dialog(), nullptr);
  ASSERT_TRUE(Dialog()->IsOpened());
  // This level is the last to be shown, yet it already counts as given. Given is set when the
  // level is taken for showing; the notify-shown mark is checked after the confirmations.
  EXPECT_TRUE(User::isAchievementGiven(Level("level_up", 1)));
  EXPECT_EQ(User::getAchievementInfoDialogStatus(), Value(true));
  // The first level names the next one's target.
  EXPECT_EQ(LabelOf("next_achievement_info_lbl")->text(),
            "Collect 15 of the town's black cats. That is the next level.");
  EXPECT_EQ(LabelOf("achievement_info_lbl")->text(), "Collect 5 of the town's black cats.");
  EXPECT_EQ(LabelOf("title_lbl")->text(), "\"Cat Lover\"");
  EXPECT_EQ(LabelOf("achievement_complete_lbl")->text(), "Level 1 completed");
  EXPECT_EQ(LabelOf("reward_quantity_lbl")->text(), "x2");
  EXPECT_EQ(LabelOf("next_achievement_level_lbl")->text(), "2");

  // A second notice while the first is shown queues nothing twice.
  AchievementInfoDialog::OpenInstance(screen_, std::nullopt);
  EXPECT_EQ(ConfirmAll(),
            (Strings{Level("black_cats", 1), Level("black_cats", 2), Level("level_up", 1)}));
  EXPECT_EQ(paid_,
            (Strings{"hint_item_hint x2 achievement", "energy_item_box_of_matches x2 achievement",
                     "hint_item_hint x2 achievement"}));
  for (const std::string& level :
       {Level("black_cats", 1), Level("black_cats", 2), Level("level_up", 1)})
    EXPECT_TRUE(User::isAchievementNotifyShown(level)) << level;
  EXPECT_EQ(User::getAchievementInfoDialogStatus(), Value(false));
  EXPECT_TRUE(Dialog()->WaitingLevels().empty());
  EXPECT_TRUE(screen_->IsDialogQueueEmpty());
}

TEST_F(AchievementInfoDialogTest, AGroupsLastLevelShowsTheAllCompletedNoticeInPlaceOfTheNextStar) {
  // Level 5 is completed alone, without the four before it, so a single congratulation is enough
  // to reach the end of the group.
  Complete(Level("black_cats", 5));
  AchievementInfoDialog::OpenInstance(screen_, std::string("black_cats"));
  Frames();
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_TRUE(WidgetOf("all_stages_congratulation_lbl")->IsVisible());
  EXPECT_FALSE(WidgetOf("next_stages_congratulation_img")->IsVisible());
  EXPECT_FALSE(WidgetOf("next_achievement_level_lbl")->IsVisible());
  EXPECT_EQ(LabelOf("next_achievement_info_lbl")->text(),
            "You have completed every level of this trophy!");
  EXPECT_EQ(LabelOf("next_achievement_info_lbl")->alignment(),
            engine::ParseAlignment("CENTER|TOP"));
}

TEST_F(AchievementInfoDialogTest, AnOpenForOneGroupLeavesTheOthersWaiting) {
  Complete(Level("black_cats", 1));
  Complete(Level("level_up", 1));
  AchievementInfoDialog::OpenInstance(screen_, std::string("level_up"));
  Frames();
  EXPECT_EQ(ConfirmAll(), Strings{Level("level_up", 1)});
  // The level left out is not marked as given, so a later open can still pick it up.
  EXPECT_FALSE(User::isAchievementGiven(Level("black_cats", 1)));
}

TEST_F(AchievementInfoDialogTest, NoLevelWaitingMakesNoDialog) {
  AchievementInfoDialog::OpenInstance(screen_, std::nullopt);
  EXPECT_EQ(Dialog(), nullptr);
}

// Each way of confirming pays like OK, and only the first of several counts.
struct ConfirmCase {
  const char* name;
  // A plain function pointer is enough, since the lambdas in the table capture nothing and get the
  // dialog as an argument.
  void (*confirm)(AchievementInfoDialog& dialog);
};

// Lets a failure message show the case by its name.
void PrintTo(const ConfirmCase& c, std::ostream* os) {
  *os << c.name;
}

const ConfirmCase kConfirmCases[] = {
    {"Ok", [](AchievementInfoDialog& d) { Tap(d.ok_btn()); }},
    {"RoundClose", [](AchievementInfoDialog& d) { Tap(d.cancel_btn()); }},
    {"TapOutside", [](AchievementInfoDialog&) { Tap(8, 760); }},
    {"BackKey", [](AchievementInfoDialog& d) { d.onOkBtnClick(true); }},
};

class AchievementInfoConfirmTest : public AchievementInfoDialogTest,
                                   public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(AchievementInfoConfirmTest, PaysOnceAndCloses) {
  Complete(Level("black_cats", 1));
  AchievementInfoDialog::OpenInstance(screen_, std::nullopt);
  Frames();
  ASSERT_TRUE(Dialog()->IsOpened());
  // The test runs no frames of its own between these three confirmations, so the later ones can
  // reach a dialog that is still closing. One entry in paid_ shows that they were ignored.
  GetParam().confirm(*Dialog());
  GetParam().confirm(*Dialog());
  Dialog()->onOkBtnClick();
  Frames();
  EXPECT_TRUE(Dialog()->IsClosed());
  EXPECT_EQ(paid_, Strings{"hint_item_hint x2 achievement"});
  EXPECT_TRUE(User::isAchievementNotifyShown(Level("black_cats", 1)));
}

INSTANTIATE_TEST_SUITE_P(Ways, AchievementInfoConfirmTest, ::testing::ValuesIn(kConfirmCases),
                         ByName());

TEST_F(AchievementInfoDialogTest, TheSocialBlockShowsOnlyWithSocialPostingOutsideTheTutorial) {
  struct Case {
    bool social;
    bool tutorial;
    bool block;
  };
  for (const Case c :
       {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}}) {
    SCOPED_TRACE(::testing::Message() << "social " << c.social << " tutorial " << c.tutorial);
    User::setSocialWeb(c.social);
    User::setTutorialActive(c.tutorial);
    // Each round uses the same level again. The given mark left by the round before would keep it
    // from being taken, and no dialog would open.
    User::SetAchievementNotGiven(Level("black_cats", 1));
    Complete(Level("black_cats", 1));
    paid_.clear();
    AchievementInfoDialog::OpenInstance(screen_, std::nullopt);
    Frames();
    ASSERT_TRUE(Dialog()->IsOpened());
    EXPECT_EQ(Dialog()->social_web()->IsVisible(), c.block);
    // The back and the cover follow social posting alone, while the block also needs the tutorial
    // to be off. With both social and tutorial true, the block is hidden but the back is still
    // visible.
    EXPECT_EQ(WidgetOf("social_web_back")->IsVisible(), c.social);
    EXPECT_EQ(WidgetOf("social_web_cover")->IsVisible(), !c.social);
    Dialog()->onOkBtnClick();
    Frames();
    EXPECT_EQ(paid_, Strings{"hint_item_hint x2 achievement"});
  }
}

TEST_F(AchievementInfoDialogTest, AQueuedLevelWithoutAnIdIsRefused) {
  // CreateInstance is used because OpenInstance makes no dialog when no level is waiting.
  AchievementInfoDialog* dialog = AchievementInfoDialog::CreateInstance(screen_);
  ExpectAssertion([&] { dialog->SetGivenAchievement(std::nullopt); },
                  "\n\n achievement id is nil value");
}

class AchievementInfoRestartTest : public AchievementInfoDialogTest {
 protected:
  // The game stops with the screen's queue and the dialog's waiting levels saved, and starts
  // again over the same save.
  RewardScreen* Restart() {
    // The queue has to be written into the save data before SaveData stores it, and saving is
    // finished before the new run loads; otherwise the waiting dialog would be missing after the
    // restart.
    screen_->GetDialogQueue().Serialize();
    EXPECT_TRUE(UserSaves::SaveData());
    UserSaves::FinishSaving();
    next_run_ = std::make_unique<TestRun>();
    Configure(false);
    EXPECT_TRUE(UserSaves::LoadUserData());
    // Runs after the load, so the tutorial flag is set on the loaded data, and before the new
    // screen is made.
    Prepare();
    screen_ = LoadPlayScreen<RewardScreen>("SelectorScreen", &paid_);
    Frames();
    return screen_;
  }
  // A member, so that the new run lasts until the end of the test and not just until Restart
  // returns.
  std::unique_ptr<TestRun> next_run_;
};

TEST_F(AchievementInfoRestartTest, LevelsLeftWaitingComeBackFirstAndArePaidOnce) {
  Complete(Level("black_cats", 1));
  Complete(Level("black_cats", 2));
  AchievementInfoDialog::OpenInstance(screen_, std::nullopt);
  Frames();
  ASSERT_EQ(Dialog()->level_id(), Level("black_cats", 1));

  // Nothing has been confirmed yet, so both levels are marked as given but still unpaid when the
  // game stops.
  ASSERT_NE(Restart(), nullptr);
  // A level completed after the restart waits behind the restored ones.
  Complete(Level("level_up", 1));
  AchievementInfoDialog::OpenInstance(screen_, std::nullopt);
  Frames();
  EXPECT_EQ(ConfirmAll(),
            (Strings{Level("black_cats", 1), Level("black_cats", 2), Level("level_up", 1)}));
  // paid_ covers the time before and after the restart, so exactly three entries mean that nothing
  // was paid early or twice.
  EXPECT_EQ(paid_,
            (Strings{"hint_item_hint x2 achievement", "energy_item_box_of_matches x2 achievement",
                     "hint_item_hint x2 achievement"}));
  EXPECT_TRUE(screen_->IsDialogQueueEmpty());
}

TEST_F(AchievementInfoRestartTest, ASavedLevelTheGroupsNoLongerKnowIsNeverShown) {
  Complete(Level("black_cats", 1));
  AchievementInfoDialog::OpenInstance(screen_, std::nullopt);
  Frames();
  // Puts an id that no group has among the dialog's start variables and queues an opening for it,
  // so that the restart saves it along with the real level.
  Dialog()->PushStartVariable(Value(AchievementInfoDialog::kStartVariableKey),
                              Value("achievement_retired_01"));
  Dialog()->Open();

  ASSERT_NE(Restart(), nullptr);
  // No OpenInstance call is made after the restart, so the dialog comes from the saved queue
  // alone. The unknown id gives neither an opening nor a reward.
  EXPECT_EQ(ConfirmAll(), Strings{Level("black_cats", 1)});
  EXPECT_EQ(paid_, Strings{"hint_item_hint x2 achievement"});
}

}  // namespace
}  // namespace qm::testing
