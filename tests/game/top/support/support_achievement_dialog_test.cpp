// The achievement editor on the town map of a game: its cells in columns of the layout's row count
// (a table of places), each showing its group's title and the level the save reaches; "Complete"
// closing the editor and completing that level as play does, with the toast and the map's
// congratulation; a group whose levels are all completed showing its last and bringing nothing
// new; and the cells refreshed at each opening.
#include "game/top/support/support_achievement_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "game/data/items_data/common_achievements.h"
#include "game/kit/support/tester_view_of.h"
#include "game/profile/user/user_achievements.h"
#include "game/top/support/support_container.h"
#include "game/ui/achievements/achievement_info_dialog.h"
#include "game/ui/achievements/achievement_notify_dialog.h"
#include "game/ui/screens/ho/scene_fixture.h"

namespace qm::testing {
namespace {

TEST(SupportAchievementPlaceTest, CellsFillAColumnOfTheRowCountBeforeTheNext) {
  struct Case {
    int64_t index;
    int64_t rows;
    int64_t column;
    int64_t row;
  };
  for (const Case& c : {Case{1, 5, 0, 0}, Case{5, 5, 0, 4}, Case{6, 5, 1, 0}, Case{42, 5, 8, 1},
                        Case{3, 4, 0, 2}, Case{4, 4, 0, 3}, Case{9, 4, 2, 0}, Case{2, 1, 1, 0}}) {
    SCOPED_TRACE(std::to_string(c.index) + " of " + std::to_string(c.rows));
    const SupportAchievementDialog::Place p = SupportAchievementDialog::PlaceOf(c.index, c.rows);
    EXPECT_EQ(p.column, c.column);
    EXPECT_EQ(p.row, c.row);
  }
}

class SupportAchievementTest : public SceneTest {
 protected:
  void SetUp() override {
    StartGame();
    map_ = engine::CurrentScreen();
    ASSERT_NE(map_, nullptr);
    overlay_ = map_->GetField<SupportContainer>(SupportContainer::kId);
    if (!overlay_) {
      std::shared_ptr<SupportContainer> made = SupportContainer::Make(ViewOf(map_));
      overlay_ = made.get();
      map_->Attach(made);
      map_->SetField(SupportContainer::kId, made);
    }
  }
  SupportAchievementDialog* Open() {
    overlay_->OpenTool(SupportTool::Achievements);
    Frames(400);
    return static_cast<SupportAchievementDialog*>(overlay_->Tool("support_achievements_dlg"));
  }
  static std::string Title(int64_t group, int64_t level) {
    return CommonAchievements::GetAchievementTitle(group).value_or("") + " : " +
           std::to_string(level);
  }

  engine::Screen* map_ = nullptr;
  SupportContainer* overlay_ = nullptr;
};

TEST_F(SupportAchievementTest, ACellPerGroupInColumnsThatScrollSideways) {
  SupportAchievementDialog* editor = Open();
  ASSERT_NE(editor, nullptr);
  const int64_t groups = CommonAchievements::GetNumberOfAchievements();
  ASSERT_GT(groups, 5);
  ASSERT_EQ(static_cast<int64_t>(editor->cells().size()), groups);
  const SupportAchievementObject& first = *editor->cells()[0];
  const SupportAchievementObject& sixth = *editor->cells()[5];
  EXPECT_EQ(first.title_lbl()->text(), Title(1, 1));
  EXPECT_EQ(first.complete_btn()->text(), "Complete");
  // The sixth cell heads the second column of a tablet's five rows of 320 by 140.
  EXPECT_EQ(sixth.complete_btn()->rect().x - first.complete_btn()->rect().x, 320);
  EXPECT_EQ(sixth.complete_btn()->rect().y, first.complete_btn()->rect().y);
  EXPECT_EQ(editor->cells()[1]->complete_btn()->rect().y - first.complete_btn()->rect().y, 140);
  // Room for every column, and paged by one cell.
  const int64_t columns = (groups - 1) / 5 + 1;
  EXPECT_GE(editor->scroll_view()->ContentSize().x, static_cast<double>(columns) * 320);
  EXPECT_EQ(editor->scroll_view()->PageSize().x, 320);
  EXPECT_TRUE(editor->scroll_view()->scrolls_x());
  EXPECT_FALSE(editor->scroll_view()->scrolls_y());
}

TEST_F(SupportAchievementTest, CompleteClosesTheEditorAndCompletesTheLevelWithItsToastAndReward) {
  SupportAchievementDialog* editor = Open();
  ASSERT_NE(editor, nullptr);
  SupportAchievementObject& cell = *editor->cells()[0];
  const std::string level = cell.achievement_id();
  ASSERT_EQ(level, CommonAchievements::GetAchievementId(1, 1).value_or(""));
  ASSERT_FALSE(User::isAchievementCompleted(level));
  engine::ClearAudioRecord();
  cell.complete_btn()->Dispatch(engine::kEventClick);
  EXPECT_FALSE(editor->IsOpened());
  EXPECT_TRUE(User::isAchievementCompleted(level));
  EXPECT_EQ(cell.title_lbl()->text(), Title(1, 2));
  EXPECT_TRUE(Played(SupportAchievementObject::kClickSound));
  // The toast shows the level, and the map's congratulation follows with its reward.
  AchievementNotifyDialog* toast = AchievementNotifyDialog::GetInstance(map_);
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->level_id(), level);
  EXPECT_TRUE(User::isAchievementNotifyShown(level));
  Frames(2000);
  EXPECT_TRUE(AchievementInfoDialog::IsInstanceOpen(map_));
  // Opened again, the cell shows the next level.
  EXPECT_EQ(Open()->cells()[0]->title_lbl()->text(), Title(1, 2));
}

TEST_F(SupportAchievementTest, AGroupAllCompletedShowsItsLastLevelAndBringsNothingNew) {
  const int64_t levels = CommonAchievements::GetNumberOfAchievementLevels(1);
  for (int64_t l = 1; l <= levels; ++l) {
    const std::string id = CommonAchievements::GetAchievementId(1, l).value_or("");
    User::setAchievementCompeleted(id, true);
    User::SetAchievementNotifyShown(id);
    User::SetAchievementGiven(id);
  }
  SupportAchievementDialog* editor = Open();
  SupportAchievementObject& cell = *editor->cells()[0];
  EXPECT_EQ(cell.title_lbl()->text(), Title(1, levels));
  cell.complete_btn()->Dispatch(engine::kEventClick);
  Frames(2000);
  EXPECT_EQ(cell.title_lbl()->text(), Title(1, levels));
  const AchievementNotifyDialog* toast = AchievementNotifyDialog::GetInstance(map_);
  EXPECT_TRUE(toast == nullptr || toast->IsClosed());
  EXPECT_FALSE(AchievementInfoDialog::IsInstanceOpen(map_));
}

}  // namespace
}  // namespace qm::testing
