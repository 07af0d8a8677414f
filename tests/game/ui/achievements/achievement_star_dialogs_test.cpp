// What the stars of the player's own trophy room open on the town map: a level still to reach
// tells about its reward (the about dialog, refilled at every opening, closed by a tap outside
// over the room that stays open), a completed level offers its re-post (which posts through the
// tell-your-friends block and changes no achievement flag, or with posting off or during the
// tutorial shows its other type and posts nothing).
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "core/safe_format.h"
#include "core/save_text.h"
#include "engine/input.h"
#include "game/bridges/social/recording_social.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_switches.h"
#include "game/data/items_data/common_achievements.h"
#include "game/data/items_data/common_items.h"
#include "game/profile/user/user_achievements.h"
#include "game/profile/user/user_social.h"
#include "game/profile/user/user_tutorial.h"
#include "game/store/user_saves.h"
#include "game/ui/achievements/achievement_about_dialog.h"
#include "game/ui/achievements/achievement_object.h"
#include "game/ui/achievements/achievement_social_post_dialog.h"
#include "game/ui/achievements/achievements_dialog.h"
#include "game/ui/selectors/map_fixture.h"
#include "game/ui/social/social_web_object.h"

namespace qm::testing {
namespace {

// The first group's levels ("black_cats": level 1 pays a hint pack, level 2 an energy item).
std::string CatsLevel(int level) {
  return CommonAchievements::GetAchievementId(1, level).value_or("");
}

// Fixture for the stars of the room on the town map. Tests open dialogs through the helpers below
// or directly on `map_`, and what reaches the recording network ends up in `posts_`, so a test can
// tell "posted" from "only closed" without looking inside a dialog.
class AchievementStarDialogsTest : public MapTest {
 protected:
  void SetUp() override {
    map_ = StartOnMap();
    ASSERT_NE(map_, nullptr) << "the game did not reach the town map";
    // Posting needs both settings: the tutorial over and the social web on. The test of the
    // posting-off cases turns each of them the other way and finds the friends block hidden.
    User::setTutorialActive(false);
    User::setSocialWeb(true);
    facebook_ = InstallTickedFacebook();
    // The hook captures this fixture and appends to `posts_` in posting order, so `posts_[0]` is
    // the first post of the test, and an empty vector means that nothing was sent.
    facebook_->on_post = [this](const services::SocialPost& post) { posts_.push_back(post.text); };
  }
  // The checks here are EXPECT because an ASSERT cannot leave a function that returns a value. A
  // failed opening may therefore come back as null, and callers must test the pointer before using
  // it.
  AchievementsDialog* OpenRoom() {
    AchievementsDialog::OpenForUserInstance(map_);
    Frames(800);
    AchievementsDialog* room = AchievementsDialog::GetInstance(map_);
    EXPECT_TRUE(room && room->IsOpened());
    return room;
  }
  // Taps the star of the level in the first row (the first group) and plays the opening.
  void TapStar(AchievementsDialog& room, int level) {
    // `star_button` is addressed by level, counted from 1, and the null check keeps the read of
    // its rectangle from crashing the test run.
    engine::Button* star = room.row(1)->star_button(level);
    ASSERT_NE(star, nullptr);
    const engine::Rect r = star->rect();
    engine::TapAt(r.x + r.w / 2, r.y + r.h / 2);
    Frames(800);
  }
  // Completes the level before the room opens, so the tap lands on the star of a completed level
  // and brings the post dialog, not the one about the reward. The result is null when the room or
  // the dialog is missing.
  AchievementSocialPostDialog* OpenPost(int level) {
    User::setAchievementCompeleted(CatsLevel(level), true);
    AchievementsDialog* room = OpenRoom();
    if (!room) return nullptr;
    TapStar(*room, level);
    return AchievementSocialPostDialog::GetInstance(map_);
  }
  // The player's achievement records as save text, so that two moments can be compared as strings.
  // A save without that table gives the text of an empty one, which keeps the comparison valid
  // before the first record exists.
  static std::string Achievements() {
    return WriteSaveText(UserSaves::Data()->Get("achievements").TablePtr()
                             ? UserSaves::Data()->Get("achievements").AsTable()
                             : Table::New());
  }

  SelectorScreen* map_ = nullptr;
  std::shared_ptr<RecordingSocial> facebook_;
  std::vector<std::string> posts_;
};

struct StarCase {
  const char* name;
  int level;
  bool completed;
  const char* opens;  // the dialog id on the map
};

// GoogleTest finds this overload by the argument's type and prints the case's name in failure
// messages, where it would otherwise dump the struct's bytes.
void PrintTo(const StarCase& c, std::ostream* os) {
  *os << c.name;
}

class AchievementStarTaps : public AchievementStarDialogsTest,
                            public ::testing::WithParamInterface<StarCase> {};

TEST_P(AchievementStarTaps, OpenTheDialogOfTheLevelsState) {
  const StarCase& c = GetParam();
  // Set before the room opens, so the row is built with the level's final state.
  if (c.completed) User::setAchievementCompeleted(CatsLevel(c.level), true);
  AchievementsDialog* room = OpenRoom();
  ASSERT_NE(room, nullptr);
  // An ASSERT failing inside `TapStar` ends only that helper; the null check on the opened dialog
  // below then stops the test.
  TapStar(*room, c.level);
  auto* opened = map_->GetField<engine::Dialog>(c.opens);
  ASSERT_NE(opened, nullptr) << c.opens;
  EXPECT_TRUE(opened->IsOpened());
  // Outside the dialog queue, over the room that stays open.
  EXPECT_TRUE(room->IsOpened());
  // The dialogs that should stay away may never have been created or may exist closed; both count
  // as not open.
  for (const char* other :
       {"achievement_about_dlg", "achievement_social_post_dlg", "not_available_dlg"}) {
    // Converted to a string so that the ids are compared by content and not by pointer.
    if (std::string(other) == c.opens) continue;
    auto* d = map_->GetField<engine::Dialog>(other);
    EXPECT_TRUE(!d || d->IsClosed()) << other;
  }
}

const StarCase kStarCases[] = {
    {"a_level_still_to_reach_tells_its_reward", 2, false, "achievement_about_dlg"},
    {"a_completed_level_offers_its_post_again", 1, true, "achievement_social_post_dlg"},
};

INSTANTIATE_TEST_SUITE_P(Levels, AchievementStarTaps, ::testing::ValuesIn(kStarCases),
                         [](const ::testing::TestParamInfo<StarCase>& info) {
                           // Test names may hold only letters, digits and underscores, which is
                           // why the case names are written with underscores in place of spaces.
                           return std::string(info.param.name);
                         });

TEST_F(AchievementStarDialogsTest, TheAboutDialogShowsTheRewardOfTheLevelItWasOpenedFor) {
  // Level 2 pays an energy item: its text holds the energy the balance gives.
  AchievementAboutDialog::OpenInstance(map_, 1, 2);
  Frames(800);
  AchievementAboutDialog* about = AchievementAboutDialog::GetInstance(map_);
  ASSERT_NE(about, nullptr);
  const std::string energy_item =
      Balance::getAchievementReward(CatsLevel(2)).Get(Value("id")).String().value_or("");
  // Checks the premise first: if the balance paid another kind of item for level 2, the search for
  // an energy figure below would mean nothing.
  ASSERT_EQ(CommonItems::GetItemType(energy_item), "energy");
  EXPECT_EQ(about->reward_title()->text(), CommonItems::GetItemName(energy_item).value_or("?"));
  // Formatted as text and then searched for within the description, so the test depends on the
  // figure and not on the wording around it.
  const std::string energy = FormatNumber14(Balance::getItemEnergy(energy_item));
  EXPECT_NE(about->reward_info()->text().find(energy), std::string::npos)
      << about->reward_info()->text();
  EXPECT_EQ(about->reward_img()->sprite(), CommonItems::GetItemSprite(energy_item).value_or("?"));
  about->onOkBtnClick();
  Frames(800);
  EXPECT_TRUE(about->IsClosed());

  // Opened again for level 1 (a hint pack) it shows that reward instead.
  AchievementAboutDialog::OpenInstance(map_, 1, 1);
  Frames(800);
  const std::string hints =
      Balance::getAchievementReward(CatsLevel(1)).Get(Value("id")).String().value_or("");
  // `about` is still the pointer from the first opening: the map keeps one dialog, and the second
  // opening has to replace the contents of the first. A hint pack shows its description as it
  // stands, with no figure to look for.
  EXPECT_EQ(about->reward_title()->text(), CommonItems::GetItemName(hints).value_or("?"));
  EXPECT_EQ(about->reward_info()->text(), CommonItems::GetItemDescription(hints).value_or("?"));
}

TEST_F(AchievementStarDialogsTest, ATapOutsideTheAboutDialogClosesItAndLeavesTheRoomOpen) {
  AchievementsDialog* room = OpenRoom();
  ASSERT_NE(room, nullptr);
  TapStar(*room, 2);
  AchievementAboutDialog* about = AchievementAboutDialog::GetInstance(map_);
  ASSERT_TRUE(about && about->IsOpened());
  // A point near the left edge of the screen, off the dialog. The same tap must not reach through
  // and close the room below.
  engine::TapAt(8, 760);
  Frames(800);
  EXPECT_TRUE(about->IsClosed());
  EXPECT_TRUE(room->IsOpened());
}

TEST_F(AchievementStarDialogsTest, OkPostsTheLevelAgainAndChangesNoAchievementFlag) {
  AchievementSocialPostDialog* post = OpenPost(1);
  ASSERT_TRUE(post && post->IsOpened());
  EXPECT_EQ(post->dialog_type(), 1);
  EXPECT_TRUE(post->social_web()->IsVisible());
  EXPECT_FALSE(post->social_web_cover()->IsVisible());
  const std::string title = CommonAchievements::GetAchievementTitle(1).value_or("?");
  EXPECT_EQ(post->title_lbl()->text(), title);
  // Taken after `OpenPost` has completed the level, so that change is already in the snapshot and
  // a difference found later could come only from posting.
  const std::string before = Achievements();
  post->OnOkButtonClick();
  Frames(800);
  EXPECT_TRUE(post->IsClosed());
  // Fatal, because the next check reads the first element.
  ASSERT_EQ(posts_.size(), 1u);
  EXPECT_NE(posts_[0].find(title), std::string::npos) << posts_[0];
  EXPECT_EQ(Achievements(), before);

  // The same level can be posted again.
  AchievementsDialog* room = AchievementsDialog::GetInstance(map_);
  ASSERT_NE(room, nullptr);
  // The room stayed open under the post dialog, so its star can be tapped again without reopening
  // anything, and `post` still points to the dialog that comes back.
  TapStar(*room, 1);
  ASSERT_TRUE(post->IsOpened());
  post->OnOkButtonClick();
  Frames(800);
  EXPECT_EQ(posts_.size(), 2u);
}

TEST_F(AchievementStarDialogsTest, WithoutPostingOrDuringTheTutorialOkOnlyCloses) {
  struct Case {
    const char* name;
    bool social;
    bool tutorial;
    int type;
    bool cover;
  };
  // The two reasons differ in look: with posting off the dialog is of type 2 and shows the cover,
  // while during the tutorial it keeps type 1 without the cover. The friends block is hidden in
  // both.
  const Case cases[] = {
      {"posting off", false, false, 2, true},
      {"during the tutorial", true, true, 1, false},
  };
  for (const Case& c : cases) {
    // Both settings are written on each pass, before the opening, so nothing of the previous case
    // carries over into this one.
    User::setSocialWeb(c.social);
    User::setTutorialActive(c.tutorial);
    AchievementSocialPostDialog::OpenInstance(map_, CatsLevel(1));
    Frames(800);
    AchievementSocialPostDialog* post = AchievementSocialPostDialog::GetInstance(map_);
    ASSERT_TRUE(post && post->IsOpened()) << c.name;
    EXPECT_EQ(post->dialog_type(), c.type) << c.name;
    EXPECT_EQ(post->social_web_cover()->IsVisible(), c.cover) << c.name;
    EXPECT_FALSE(post->social_web()->IsVisible()) << c.name;
    post->OnOkButtonClick();
    Frames(800);
    EXPECT_TRUE(post->IsClosed()) << c.name;
  }
  // Checked after the loop, so it covers the OK of both cases at once.
  EXPECT_TRUE(posts_.empty());
}

TEST_F(AchievementStarDialogsTest, TheCloseButtonClosesThePostWithoutPosting) {
  AchievementSocialPostDialog* post = OpenPost(1);
  ASSERT_TRUE(post && post->IsOpened());
  const engine::Rect r = post->close_btn()->rect();
  engine::TapAt(r.x + r.w / 2, r.y + r.h / 2);
  Frames(800);
  EXPECT_TRUE(post->IsClosed());
  EXPECT_TRUE(posts_.empty());
}

TEST_F(AchievementStarDialogsTest, AGroupWithoutANoticeShowsItsDescriptionWithTheTarget) {
  const TableRef group = CommonAchievements::GetAchievementData(1);
  ASSERT_NE(group, nullptr);
  // Has to come before the opening, since the dialog's text is expected to fall back to the
  // description once the group has no notice of its own.
  group->Set("notify_desc", Value());
  AchievementSocialPostDialog* post = OpenPost(2);
  ASSERT_TRUE(post && post->IsOpened());
  const std::string target = FormatNumber14(Balance::getAchievementCompletionValue(CatsLevel(2)));
  EXPECT_EQ(post->info_lbl()->text(),
            SafeFormat(CommonAchievements::GetAchievementDescription(1).value_or("?"),
                       Balance::getAchievementCompletionValue(CatsLevel(2))));
  // The equality above would also hold if the description had no place for a number; this check
  // makes sure the target really appears in the text.
  EXPECT_NE(post->info_lbl()->text().find(target), std::string::npos);
}

}  // namespace
}  // namespace qm::testing
