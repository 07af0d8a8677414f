// The trophy room on a playing screen over the shipped groups and balance: every group's row at its
// current level on the player's save; the new tab filling its first rows and its notice when
// empty; the visited friend's save, fixed for the screen's instance; the stars' taps; and its
// close, which leaves nothing in the saved queue.
#include "game/ui/achievements/achievements_dialog.h"
#include "game/top/main/seams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/kit/base/base_fixture.h"
#include "game/kit/base/ui_steps.h"
#include "game/profile/user/user.h"
#include "game/rules/achievements/achievement_fixture.h"
#include "game/store/kithaven/friend_saves.h"
#include "game/store/user_saves.h"
#include "game/ui/achievements/achievement_object.h"
#include "game/ui/selectors/selector_not_available_dialog.h"

namespace qm::testing {
namespace {

class AchievementsDialogTest : public BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    Seams::ConnectAll();
    CopySourceFile("assets/data/scripts/system/string-table.tbl");
    CopySourceFile("assets/data/scripts/dialogs/desc/friends_dialog_desc.tbl");
    PublishShippedBalance();
    // A fatal failure in a helper returns only from that helper, so the set-up has to stop here
    // itself instead of going on without the balance.
    if (HasFatalFailure()) return;
    LoadAchievementGroups();
    User::SetUserLevel(5);
    screen_ = LoadPlayScreen("SelectorScreen", nullptr, true);
    ASSERT_NE(screen_, nullptr);
  }
  // Opens the room as the player's own or as a friend's and plays 60 frames of 16 ms, about 0.96
  // s, for it to stand open. The argument only picks the call: a room the screen already has keeps
  // the view it was made with.
  AchievementsDialog* Open(bool friend_view = false) {
    if (friend_view)
      AchievementsDialog::OpenForFriendInstance(screen_);
    else
      AchievementsDialog::OpenForUserInstance(screen_);
    Frames();
    AchievementsDialog* dialog = AchievementsDialog::GetInstance(screen_);
    EXPECT_TRUE(dialog && dialog->IsOpened());
    return dialog;
  }
  static void Frames(int n = 60) {
    for (int i = 0; i < n; ++i) engine::Frame(16);
  }
  // A missing widget gives "(none)", so the comparison fails with a readable value instead of a
  // crash on a null pointer. `Text` does the same for labels.
  static std::string Sprite(const AchievementObject& row, const char* id) {
    const auto* image = row.GetField<engine::Image>(id);
    return image ? image->sprite() : std::string("(none)");
  }
  static std::string Text(const AchievementObject& row, const char* id) {
    const auto* label = row.GetField<engine::Label>(id);
    return label ? label->text() : std::string("(none)");
  }

  PlayScreen* screen_ = nullptr;
};

TEST_F(AchievementsDialogTest, EveryGroupShowsAtItsCurrentLevelOnThePlayersSave) {
  // The shipped targets are 5, 15 and 40 cats, so 22 passes the first two levels and leaves the
  // row at level 3 with 22/40, two stars in colour and the third grey.
  User::IncreaseNumberOfBlackCatsCollected(22);
  AchievementsDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->listed().size(),
            static_cast<std::size_t>(CommonAchievements::GetNumberOfAchievements()));
  const AchievementObject& cats = *dialog->row(1);
  EXPECT_EQ(cats.row().level, 3);
  EXPECT_EQ(Text(cats, "achievement_info_lbl"), "Level 3: Collect 40 of the town's black cats.");
  EXPECT_EQ(Text(cats, "achievement_pb_lbl"), "22/40");
  EXPECT_EQ(Sprite(cats, "medal_2_img"), "achievements_info_dialog_star_color_spr");
  EXPECT_EQ(Sprite(cats, "medal_3_img"), "achievements_info_dialog_star_grey_spr");
  EXPECT_EQ(Sprite(cats, "background_icon_img"), "common_dlg_ui_back_yellow_up_spr");
  const AchievementObject& level_up = *dialog->row(2);
  EXPECT_EQ(Sprite(level_up, "background_icon_img"), "common_dlg_ui_back_yellow_bw_up_spr");
  // The expected name is derived from the group's own sprite, so new art in the data does not
  // break the test; only the step to black and white is checked.
  EXPECT_EQ(
      Sprite(level_up, "achievement_img"),
      AchievementRows::BlackAndWhite(CommonAchievements::GetAchievementSprite(2).value_or("")));
  EXPECT_FALSE(dialog->empty_notice()->IsVisible());
}

TEST_F(AchievementsDialogTest, TheNewTabFillsItsFirstRowsAndSaysWhenItHasNone) {
  // Five cats reach the first level of group 1, which takes that group off the new tab.
  User::IncreaseNumberOfBlackCatsCollected(5);
  AchievementsDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  Tap(dialog->new_tab_btn());
  EXPECT_EQ(dialog->tab(), AchievementsDialog::Tab::New);
  ASSERT_FALSE(dialog->listed().empty());
  EXPECT_EQ(dialog->listed().front(), 2);
  // Rows are filled from the top, so a row's number is not its group's: group 2 now stands in row
  // 1. With group 1 gone the list is shorter than the set of rows, and the last row has to be
  // hidden.
  EXPECT_EQ(dialog->row(1)->row().group, 2);
  EXPECT_TRUE(dialog->row(1)->IsVisible());
  EXPECT_FALSE(
      dialog->row(static_cast<int>(CommonAchievements::GetNumberOfAchievements()))->IsVisible());
  // One completed level is enough for a group to stop being new, so completing level 1 everywhere
  // empties the tab.
  for (int64_t g = 1; g <= CommonAchievements::GetNumberOfAchievements(); ++g)
    User::setAchievementCompeleted(CommonAchievements::GetAchievementId(g, 1).value_or(""), true);
  // The flags were changed behind the open dialog; going to the other tab and back has the list
  // made again from them.
  Tap(dialog->all_tab_btn());
  Tap(dialog->new_tab_btn());
  EXPECT_TRUE(dialog->listed().empty());
  EXPECT_TRUE(dialog->empty_notice()->IsVisible());
}

TEST_F(AchievementsDialogTest, TheFriendsRoomReadsTheFriendsSaveAndItsStarsTakeNoTaps) {
  // Far above the 40 cats of level 3, so a room reading the viewer's save by mistake would not
  // show level 2.
  User::IncreaseNumberOfBlackCatsCollected(300);  // the viewer's own cats
  // The flag is stored once as true and once as the number 1, so the room meets both forms in a
  // friend's save.
  FriendSaves::SetData(Table::Map(
      {{"achievements", Table::Map({{Level("black_cats", 1), Table::Map({{"completed", true}})},
                                    {Level("black_cats", 2), Table::Map({{"completed", 1}})}})}}));
  AchievementsDialog* dialog = Open(true);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->friend_view());
  const AchievementObject& cats = *dialog->row(1);
  EXPECT_EQ(cats.row().level, 2);
  // The friend's row shows no progress figure, so the label is blank and not a count from either
  // player.
  EXPECT_EQ(Text(cats, "achievement_pb_lbl"), "");
  Tap(cats.star_button(2));
  Frames();
  EXPECT_EQ(SelectorNotAvailableDialog::GetInstance(screen_), nullptr);
  // The screen's room keeps the friend's save.
  dialog->Close();
  Frames();
  // Asks for the player's own room on purpose: the screen's existing instance answers, and it
  // still shows the friend.
  EXPECT_TRUE(Open(false)->friend_view());
}

TEST_F(AchievementsDialogTest, ALevelTheBalanceNeverGivesAnswersItsTapWithTheNotAvailableNotice) {
  AchievementsDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  // `listed()` counts from 0 and rows count from 1, hence the `i + 1`; that leaves 0 free to mean
  // that the group was not found.
  int slot = 0;
  for (int i = 0; i < static_cast<int>(dialog->listed().size()); ++i)
    if (CommonAchievements::GetAchievementGroupId(dialog->listed()[static_cast<std::size_t>(i)]) ==
        "artifacts_compiled")
      slot = i + 1;
  ASSERT_NE(slot, 0);
  EXPECT_EQ(Sprite(*dialog->row(slot), "reward_5_img"), "achievement_lock_spr");
  // The row may lie below the visible part of the list, and a tap works on screen positions, so it
  // is scrolled into view first. Pages count from 0, so slot 1 is page 0.
  dialog->list()->ScrollToPage(0, slot - 1);
  Frames();
  Tap(dialog->row(slot)->star_button(5));
  Frames();
  SelectorNotAvailableDialog* notice = SelectorNotAvailableDialog::GetInstance(screen_);
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->IsOpened());
}

TEST_F(AchievementsDialogTest, ItClosesByItsButtonAndLeavesNothingInTheSavedQueue) {
  AchievementsDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  // Serialized while the room is still open, the moment at which a queued dialog would be written
  // to the save.
  screen_->GetDialogQueue().Serialize();
  EXPECT_TRUE(SavedQueueIds("SelectorScreen").empty());
  Tap(dialog->close_btn());
  Frames();
  EXPECT_TRUE(dialog->IsClosed());
  EXPECT_TRUE(screen_->IsDialogQueueEmpty());
}

}  // namespace
}  // namespace qm::testing
