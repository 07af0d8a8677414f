// The notices around the house dialog: a badge announcement per house and level, each request
// keeping its own house; a location bought open announced once however often the map looks; the
// missing-item notice's Cancel and Find; the badge, medal and new-location notices post through
// their small tell-your-friends block before anything else, only with social posting on and no
// tutorial.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/bridges/social/recording_social.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/items_data/locations.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_social.h"
#include "game/profile/user/user_tutorial.h"
#include "game/ui/selectors/house_notices.h"
#include "game/ui/selectors/location_dialog.h"
#include "game/ui/selectors/map_fixture.h"
#include "game/ui/social/social_web_object.h"

namespace qm::testing {
namespace {

// Drives the notices on a running town map and checks which of them open, in what order, and what
// they leave in the player's save. A test sets levels, purchases or social flags through the
// static User calls, asks a notice to open, plays frames until it shows and then presses its
// buttons. Notices are looked up by map, so a test that leaves the map and returns must fetch them
// again from the new one. The static lookups of message, sprite and dialog type need no map and
// are tested outside this fixture.
class HouseNoticesTest : public MapTest {
 protected:
  void SetUp() override {
    map_ = StartOnMap();
    ASSERT_NE(map_, nullptr) << "the game did not reach the town map";
    // A running tutorial holds back the social block, so tests start without one; those that need
    // it switch it on themselves.
    User::setTutorialActive(false);
  }
  // Raises every location of the house to the level, so the house's badge is that level.
  static void RaiseHouse(const std::string& house, int64_t level) {
    for (const std::string& location : Locations::GetHouseLocationsList(house))
      User::SetLocationMasteringLevel(location, level);
  }
  // Plays frames until the dialog is open (at most 3 s).
  static bool WaitOpen(engine::Dialog* dialog) {
    // The loop stops at the first frame that finds the dialog open, so an open one costs no frame;
    // 200 frames of 16 ms bound the wait when it never opens.
    for (int i = 0; i < 200 && !dialog->IsOpened(); ++i) engine::Frame(16);
    return dialog->IsOpened();
  }
  // Replaced by the result of ReturnFrom in the medal test, since the notices are then asked of
  // the map the player comes back to.
  SelectorScreen* map_ = nullptr;
};

// The two houses get different levels, 2 and 3, so the records checked at the end cannot be
// mistaken for each other.
TEST_F(HouseNoticesTest, TwoHousesAnnouncedInARowEachShowTheirOwnHouse) {
  const std::vector<std::string>& houses = Locations::HousesListId();
  const std::string first = houses[0];
  const std::string second = houses[1];
  RaiseHouse(first, 2);
  RaiseHouse(second, 3);
  HouseBadgeUpdateDialog::OpenInstance(map_, first);
  HouseBadgeUpdateDialog::OpenInstance(map_, second);
  HouseBadgeUpdateDialog::OpenInstance(map_, first);  // already waiting: ignored
  // One dialog instance serves both requests: the same pointer shows the first house, closes on OK
  // and opens again for the second.
  HouseBadgeUpdateDialog* dialog = HouseBadgeUpdateDialog::GetInstance(map_);
  ASSERT_TRUE(WaitOpen(dialog));
  EXPECT_EQ(dialog->house_id(), first);
  dialog->onOkBtnClick();
  Frames(600);
  ASSERT_TRUE(WaitOpen(dialog));
  EXPECT_EQ(dialog->house_id(), second);
  dialog->onOkBtnClick();
  Frames(600);
  // Had the repeated request for the first house been queued, the dialog would be open a third
  // time here.
  EXPECT_FALSE(dialog->IsOpened());
  EXPECT_TRUE(User::IsHouseBadgeUpdateDlgShown(first, 2));
  EXPECT_TRUE(User::IsHouseBadgeUpdateDlgShown(second, 3));
  // The same house at the same level is never announced again.
  HouseBadgeUpdateDialog::OpenInstance(map_, first);
  Frames(600);
  EXPECT_FALSE(dialog->IsOpened());
}

// The medal is announced on arrival at the map, so the level is raised first and the map is then
// entered from that scene.
TEST_F(HouseNoticesTest, ANewMedalOfTheSceneLeftIsAnnouncedOnceAndAsksForTheBadge) {
  const std::string house = Locations::HousesListId()[0];
  std::string location;
  for (const std::string& id : Locations::GetHouseLocationsList(house))
    if (location.empty() && !Locations::IsPuzzle(id)) location = id;
  User::SetLocationMasteringLevel(location, 3);
  map_ = ReturnFrom(location);
  ASSERT_NE(map_, nullptr);
  UpgradeHouseNotifyDialog* medal = UpgradeHouseNotifyDialog::GetInstance(map_);
  ASSERT_NE(medal, nullptr);
  // Up to 300 frames of 16 ms, 4.8 s, longer than WaitOpen allows, because other notices may have
  // to open and be closed before the medal's turn.
  for (int i = 0; i < 300 && !medal->IsOpened(); ++i) {
    // Whatever else the arrival announces opens first; each is acknowledged as the player would.
    if (engine::Dialog* top = ScriptBaseDialog::GetTopDialogFromOpenedQueue();
        top && top != medal && top->IsOpened())
      top->Close();
    engine::Frame(16);
  }
  ASSERT_TRUE(medal->IsOpened());
  EXPECT_EQ(medal->location_id(), location);
  // The sprite's number is not the level: level 3 takes picture 04, and level 8 takes 10 in the
  // type test below.
  EXPECT_EQ(UpgradeHouseNotifyDialog::MedalSprite(3), "house_master_level_large_04_spr");
  medal->onOkBtnClick();
  medal->onOkBtnClick();  // a second OK while it closes does nothing more
  // This record, kept per location and level, is what tells the second return apart from the
  // first.
  EXPECT_TRUE(User::getCompleteLocation(location, 3));
  Frames(600);
  // Back from the same scene at the same level: no medal again.
  map_ = ReturnFrom(location);
  Frames(1000);
  // Either outcome counts as silence: the new map has no such dialog, or has one that is not open.
  EXPECT_FALSE(UpgradeHouseNotifyDialog::GetInstance(map_) &&
               UpgradeHouseNotifyDialog::GetInstance(map_)->IsOpened());
}

TEST_F(HouseNoticesTest, TheBadgeAndMedalNoticesPostFirstOnlyWithSocialPostingOn) {
  std::shared_ptr<RecordingSocial> facebook = InstallTickedFacebook();
  std::vector<std::string> posts;
  const std::vector<std::string>& houses = Locations::HousesListId();
  // Runs at the moment of posting and notes whether the badge was already recorded as shown. It
  // asks about level 2 because the one case that posts runs at that level.
  facebook->on_post = [&](const services::SocialPost& post) {
    // The post goes out while the notice is still unacknowledged.
    posts.push_back(ReadFeedEntry(post.text).picture_id +
                    (User::IsHouseBadgeUpdateDlgShown(houses[0], 2) ? " after" : " before"));
  };
  struct Case {
    const char* name;
    bool social;
    bool tutorial;
    std::size_t posts;
  };
  const Case cases[] = {{"social posting on", true, false, 1},
                        {"social posting off", false, false, 0},
                        {"a tutorial runs", true, true, 0}};
  // Raised before use, so the cases run at levels 2, 3 and 4. A fresh level each time is needed,
  // as a badge already announced at its level would not open again.
  int64_t level = 1;
  for (const Case& c : cases) {
    ++level;
    posts.clear();
    User::setSocialWeb(c.social);
    User::setTutorialActive(c.tutorial);
    RaiseHouse(houses[0], level);
    HouseBadgeUpdateDialog::OpenInstance(map_, houses[0]);
    HouseBadgeUpdateDialog* badge = HouseBadgeUpdateDialog::GetInstance(map_);
    ASSERT_TRUE(WaitOpen(badge)) << c.name;
    EXPECT_EQ(badge->social_web()->IsVisible(), c.posts > 0) << c.name;
    EXPECT_NE(badge->post_text().find(Locations::GetHouseName(houses[0])), std::string::npos)
        << c.name;
    badge->onOkBtnClick();
    // The second OK must not post again: the count below still has to be 1 with posting on.
    badge->onOkBtnClick();
    Frames(600);
    // Stops the test on a wrong count, so posts[0] below is read only when an entry exists.
    ASSERT_EQ(posts.size(), c.posts) << c.name;
    if (c.posts) {
      EXPECT_EQ(posts[0], houses[0] + "_house_2 before") << c.name;
    }
  }
}

// The first argument is the social block, the second the hint: with the block the types are 1 and
// 2, without it 3 and 4, the hint taking the lower of each pair.
TEST(MedalDialogType, SocialBlockAndHintChooseOneOfFourTypes) {
  EXPECT_EQ(UpgradeHouseNotifyDialog::DialogType(true, true), 1);
  EXPECT_EQ(UpgradeHouseNotifyDialog::DialogType(true, false), 2);
  EXPECT_EQ(UpgradeHouseNotifyDialog::DialogType(false, true), 3);
  EXPECT_EQ(UpgradeHouseNotifyDialog::DialogType(false, false), 4);
  EXPECT_EQ(UpgradeHouseNotifyDialog::MessageId(1), "house_upgrade_msg_wood_lbl");
  EXPECT_EQ(UpgradeHouseNotifyDialog::MedalSprite(8), "house_master_level_large_10_spr");
}

struct BadgeCase {
  const char* name;
  int64_t level;
  const char* message;
  const char* frame;
};

// Lets GoogleTest name the case in its messages instead of dumping the struct's bytes.
void PrintTo(const BadgeCase& c, std::ostream* os) {
  *os << c.name;
}

class BadgeTextsTest : public ::testing::TestWithParam<BadgeCase> {};

TEST_P(BadgeTextsTest, EachLevelHasItsMessageAndFrame) {
  EXPECT_EQ(HouseBadgeUpdateDialog::MessageId(GetParam().level), GetParam().message);
  EXPECT_EQ(HouseBadgeUpdateDialog::FrameSprite(GetParam().level), GetParam().frame);
}

// The numbers in the keys do not follow the level evenly (level 2 gives message 03 and frame 04,
// level 6 gives 08 for both), so the strings are written out in full. Level 0 has no message but
// still gets frame 01.
INSTANTIATE_TEST_SUITE_P(
    Levels, BadgeTextsTest,
    ::testing::Values(
        BadgeCase{"paper", 1, "house_badge_upgrade_msd_01_lbl", "house_badge_upgrade_frame_02_spr"},
        BadgeCase{"wood", 2, "house_badge_upgrade_msd_03_lbl", "house_badge_upgrade_frame_04_spr"},
        BadgeCase{"sapphire", 6, "house_badge_upgrade_msd_08_lbl",
                  "house_badge_upgrade_frame_08_spr"},
        BadgeCase{"taaffeite", 8, "house_badge_upgrade_msd_11_lbl",
                  "house_badge_upgrade_frame_11_spr"},
        BadgeCase{"outside_the_table", 0, "", "house_badge_upgrade_frame_01_spr"}),
    [](const ::testing::TestParamInfo<BadgeCase>& info) { return std::string(info.param.name); });

TEST_F(HouseNoticesTest, ALocationBoughtOpenIsAnnouncedOnceHoweverOftenTheMapLooks) {
  std::string location;
  // Takes the first location the balance marks for this notice; the empty() test keeps later
  // matches from replacing it.
  for (const std::string& house : Locations::HousesListId())
    for (const std::string& id : Locations::GetHouseLocationsList(house))
      if (location.empty() && Balance::IsNeedToShowLocationUnlockedDialog(id)) location = id;
  ASSERT_FALSE(location.empty());
  User::SetLocationPurchase(location);
  User::SetLocationMasteringLevel(location, 1);
  NewLocationUnlockedDialog::OpenInstance(map_);
  NewLocationUnlockedDialog::OpenInstance(map_);
  NewLocationUnlockedDialog* dialog = NewLocationUnlockedDialog::GetInstance(map_);
  // Checked before any frame is played, while the request still waits: two looks at the map leave
  // one entry, not two.
  ASSERT_EQ(dialog->waiting().size(), 1u);
  ASSERT_TRUE(WaitOpen(dialog));
  dialog->onOkBtnClick();
  Frames(600);
  EXPECT_TRUE(User::IsNewLocationDialogShown(location));
  EXPECT_FALSE(dialog->IsOpened());
  NewLocationUnlockedDialog::OpenInstance(map_);
  // The location stays bought and open, so it is the shown record that keeps it out of the queue
  // now.
  EXPECT_TRUE(dialog->waiting().empty());
}

// The new-location notice shows its block (type 2) only with social posting on and no tutorial,
// and its OK posts the location's picture before the location counts as announced (the posting
// case comes first, while the location is not announced yet).
TEST_F(HouseNoticesTest, TheNewLocationNoticePostsFirstOnlyWithSocialPostingOn) {
  std::shared_ptr<RecordingSocial> facebook = InstallTickedFacebook();
  const std::string location(LocationsId::PlatformLocation);
  std::vector<std::string> posts;
  facebook->on_post = [&](const services::SocialPost& post) {
    const FeedEntry entry = ReadFeedEntry(post.text);
    posts.push_back(entry.picture_id +
                    (User::IsNewLocationDialogShown(location) ? " after" : " before"));
  };
  struct Case {
    const char* name;
    bool social;
    bool tutorial;
    int type;
  };
  // All three cases use the same location. The later two still expect the dialog to open after the
  // first has marked it as shown, so SupportOpenInstance must not be held back by that record.
  for (const Case& c :
       {Case{"social posting on", true, false, 2}, Case{"social posting off", false, false, 1},
        Case{"a tutorial runs", true, true, 1}}) {
    SCOPED_TRACE(c.name);
    posts.clear();
    User::setSocialWeb(c.social);
    User::setTutorialActive(c.tutorial);
    NewLocationUnlockedDialog::SupportOpenInstance(*map_);
    NewLocationUnlockedDialog* dialog = NewLocationUnlockedDialog::GetInstance(map_);
    ASSERT_TRUE(WaitOpen(dialog));
    EXPECT_EQ(dialog->dialog_type(), c.type);
    EXPECT_EQ(dialog->social_web()->IsVisible(), c.type == 2);
    dialog->onOkBtnClick();
    dialog->onOkBtnClick();
    Frames(600);
    EXPECT_TRUE(User::IsNewLocationDialogShown(location));
    if (c.type == 2) {
      ASSERT_EQ(posts.size(), 1u);
      // " before" proves the order: the post went out while the location was not yet recorded as
      // shown. The size check above also covers the doubled OK.
      EXPECT_EQ(posts[0], location + "_0 before");
    } else {
      EXPECT_TRUE(posts.empty());
    }
  }
}

// Both buttons close the notice; what differs is the house dialog beneath it, so that is opened
// first and checked after each.
TEST_F(HouseNoticesTest, CancelLeavesTheHouseDialogOpenAndFindClosesIt) {
  const std::string house = Locations::HousesListId()[0];
  const std::string location = Locations::GetHouseLocationsList(house)[0];
  engine::Dialog* house_dialog = OpenHouseDialog(*map_, house);
  ASSERT_TRUE(house_dialog->IsOpened());
  NotEnoughItemsDialog* notice = NotEnoughItemsDialog::OpenInstance(map_, location);
  Frames(600);
  ASSERT_TRUE(notice->IsOpened());
  notice->OnCancel();
  Frames(600);
  EXPECT_FALSE(notice->IsOpened());
  EXPECT_TRUE(house_dialog->IsOpened());
  // The result is not kept: the checks below go on using the earlier pointer, which relies on the
  // map reusing one notice instance.
  NotEnoughItemsDialog::OpenInstance(map_, location);
  Frames(600);
  notice->OnFind();
  Frames(600);
  EXPECT_FALSE(notice->IsOpened());
  EXPECT_FALSE(house_dialog->IsOpened());
}

}  // namespace
}  // namespace qm::testing
