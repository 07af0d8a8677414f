// The tell-your-friends block on the town map: the ticks and the login, the posts and the texts
// that reach each network, the daily posting reward (the login value first, one post value a
// day), the cancelled and failed posts that pay nothing, a platform with one network alone, and
// a reward dialog that posts before it pays.
#include "game/ui/social/social_web_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/device.h"
#include "game/bridges/social/recording_social.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_social.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/utils/utils_social.h"
#include "game/ui/progress/experience_level_up_dialog.h"
#include "game/ui/selectors/map_fixture.h"
#include "game/ui/social/facebook_object.h"
#include "game/ui/social/twitter_login_dialog.h"
#include "game/ui/social/twitter_object.h"
#include "services/json.h"
#include "services/local_analytics.h"

namespace qm::testing {
namespace {

// Puts the game on the town map with the tutorial off, both networks logged in and ticked, and the
// clock on a fixed day. The recording bridges are shared between the fixture and the installed
// services, so a test can make the next login or post fail and then read what was sent. Tests
// attach a block with Block, move the clock with OnDay and let Frames run the work.
class SocialWebTest : public MapTest {
 protected:
  void SetUp() override { Begin(Device("tablet", 1024, 768)); }
  void Begin(const engine::DeviceProfile& device) {
    map_ = StartOnMap(device);
    // A failed ASSERT leaves only this function, but a fatal failure during SetUp also makes the
    // test framework skip the test body, so no test runs with a null map_.
    ASSERT_NE(map_, nullptr) << "the game did not reach the town map";
    // Must be off for the usual tests, since nothing can be ticked while the tutorial is active.
    User::setTutorialActive(false);
    User::setSocialWeb(true);
    // Loops over the addresses of the two fields, so the assignment in the body fills the fields
    // themselves and not copies.
    for (auto* bridge : {&facebook_, &twitter_}) {
      const char* network = bridge == &facebook_ ? "facebook" : "twitter";
      *bridge = std::make_shared<RecordingSocial>(network, install_.users() / "social" / network);
      (*bridge)->Init("app");
      (*bridge)->SetLoggedIn(true);
    }
    // The service receives the same object the fixture keeps, which is how failures set by a test
    // reach the game's posts.
    services::InstallFacebook(facebook_);
    services::InstallTwitter(twitter_);
    User::setFacebookCheckboxStatus(true);
    User::setTwitterCheckboxStatus(true);
    OnDay(10);
  }
  static void OnDay(int day) {
    // Only the day varies, so two calls with the same day set the same instant.
    engine::SetDeviceTime(engine::FromUtcCalendar({2026, 5, day, 12, 0, 0}));
  }
  // A block on the map, laid out and initialised as a dialog does.
  SocialWebObject* Block() {
    std::shared_ptr<SocialWebObject> block = SocialWebObject::Make("social_web");
    SocialWebObject* raw = map_->Attach(block);
    // The rectangle comes before initialize, as in a dialog. Its left edge of 362 and width of 300
    // are what the test with one network works its numbers from.
    raw->setRect(362, 500, 300, 40);
    raw->initialize();
    Frames(100);
    // The block stays on the map until Detach, so a test that makes several removes each one
    // before the next.
    return raw;
  }
  static std::vector<std::string> SocialReports() {
    std::vector<std::string> reports;
    // The cast is to a reference, so it throws if another kind of analytics is installed. The
    // rfind with position 0 keeps only entries that start with the prefix.
    for (const auto& entry :
         dynamic_cast<services::LocalAnalytics&>(services::Analytics()).entries())
      if (entry.text.rfind("social_action(", 0) == 0) reports.push_back(entry.text);
    return reports;
  }

  SelectorScreen* map_ = nullptr;
  std::shared_ptr<RecordingSocial> facebook_;
  std::shared_ptr<RecordingSocial> twitter_;
};

TEST_F(SocialWebTest, EachNetworkGetsTheMessageCleanedItsOwnWay) {
  struct Case {
    const char* name;
    std::string message;
    std::string facebook;
    std::string twitter;
  };
  // Both networks turn double quotes into single ones and a line feed into a space. Only Facebook
  // also changes a tab to a space and a vertical tab to a hyphen; Twitter keeps both.
  const Case cases[] = {
      {"plain", "Ann reached level 5", "Ann reached level 5", "Ann reached level 5"},
      {"double quotes", "the \"Home\" set", "the 'Home' set", "the 'Home' set"},
      {"line feed and tab", "a\nb\tc", "a b c", "a b\tc"},
      {"vertical tab", "a\vb", "a-b", "a\vb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FacebookObject::CleanMessage(c.message), c.facebook);
    EXPECT_EQ(TwitterObject::CleanMessage(c.message), c.twitter);
  }
  // What the cleaning leaves (a backslash, a carriage return) is escaped: the feed stays JSON.
  const std::string feed = FacebookObject::FeedText("a \\ b\r\"c\"", "level", false);
  // Validity is asserted before decoding, so a broken feed stops the test here with its text
  // shown.
  ASSERT_TRUE(services::json::IsValid(feed)) << feed;
  const TableRef fields = services::json::Decode(feed).AsTable();
  EXPECT_EQ(fields->Get("name"), Value("a \\ b\r'c'"));
  EXPECT_EQ(fields->Get("picture"), Value(SocialPostImage::GetImageUrlById("level")));
  EXPECT_EQ(feed.rfind("{\"name\":", 0), 0u)
      << "name first, then caption, description, picture, link";
}

TEST_F(SocialWebTest, TheFirstPostPaysTheLoginValueThenOnePostValueADay) {
  SocialWebObject* block = Block();
  ASSERT_TRUE(block->facebook_object()->checked());
  ASSERT_TRUE(block->twitter_object()->checked());
  EXPECT_EQ(block->facebook_object()->premium_money_lbl()->text(), "+10") << "the login value";
  const double stamps = User::GetPremiumValue();
  struct Step {
    const char* name;
    int day;
    double paid;  // by both networks together
  };
  // Each network pays 10 for its first post and 2 on a later day, so both together pay 20, 0, 4
  // and 0, which makes 24 stamps.
  for (const Step& step : {Step{"first post", 10, 20}, Step{"same day", 10, 0},
                           Step{"next day", 11, 4}, Step{"again that day", 11, 0}}) {
    SCOPED_TRACE(step.name);
    OnDay(step.day);
    const double before = User::GetPremiumValue();
    // Initialised again after the clock moves, so the block takes up the new day before it posts.
    block->initialize();
    Frames(100);
    block->Post("Ann reached level 5", "level", "level_up");
    Frames(200);
    EXPECT_EQ(User::GetPremiumValue(), before + step.paid);
  }
  EXPECT_EQ(User::GetPremiumValue(), stamps + 24);
  block->initialize();
  Frames(100);
  EXPECT_FALSE(block->facebook_object()->reward_shown()) << "posted today: no reward to show";
  // Four posts for two paid days: a post that earns nothing is still sent.
  EXPECT_EQ(facebook_->sent_posts().size(), 4u);
  EXPECT_EQ(twitter_->sent_posts().size(), 4u);
  EXPECT_EQ(twitter_->sent_posts()[0].post.text, "Ann reached level 5");
  const std::vector<std::string> reports = SocialReports();
  // Post was given "level_up" and the report reads "post_level_up". The tests that call a
  // network's send method directly pass the longer name themselves.
  EXPECT_EQ(
      std::count(reports.begin(), reports.end(), "social_action('facebook', 'post_level_up')"), 4);
  // The tester's list of the posts, beside the photos.
  EXPECT_EQ(facebook_->PostLog().size(), 4u);
}

TEST_F(SocialWebTest, ACancelledOrFailedPostPaysNothingAndRecordsNoDay) {
  struct Case {
    const char* name;
    bool facebook;
    bool cancel;
    bool notice;  // the Twitter login-failure notice opens
  };
  // Only a failed Twitter post opens the notice; a cancelled one stays silent, as does Facebook in
  // both cases.
  for (const Case& c :
       {Case{"Facebook cancelled", true, true, false}, Case{"Facebook failed", true, false, false},
        Case{"Twitter cancelled", false, true, false},
        Case{"Twitter failed", false, false, true}}) {
    SCOPED_TRACE(c.name);
    SocialWebObject* block = Block();
    RecordingSocial& bridge = c.facebook ? *facebook_ : *twitter_;
    if (c.cancel)
      bridge.CancelNextLoginOrPost();
    else
      bridge.FailNextLoginOrPost();
    const double stamps = User::GetPremiumValue();
    // Calls one network directly, so the other cannot post and pay. The award function is handed
    // over with the message, and the unchanged stamps show that it did not pay.
    if (c.facebook)
      block->sendFacebookInfo("hello", &Utils::addFacebookAward, "level", "post_level_up");
    else
      block->sendTwitterInfo("hello", &Utils::addTwitterAward, "post_level_up");
    Frames(200);
    EXPECT_EQ(User::GetPremiumValue(), stamps);
    // These getters return true while no post is recorded for the day, so true is the result
    // wanted after a failure.
    EXPECT_TRUE(c.facebook ? User::getFacebookPostStatus() : User::getTwitterPostStatus())
        << "no post day recorded";
    EXPECT_FALSE(c.facebook ? User::getFacebookStatus() : User::getTwitterStatus());
    TwitterLoginDialog* notice = TwitterLoginDialog::GetInstance(map_);
    // An instance may still be found after it has closed, so finding one is not enough to say that
    // the notice is open.
    EXPECT_EQ(notice != nullptr && !notice->IsClosed(), c.notice);
    // The log lists unsuccessful attempts too, with their outcome. It must not be empty before
    // back() is called.
    ASSERT_FALSE(bridge.PostLog().empty());
    EXPECT_NE(bridge.PostLog().back().find(c.cancel ? "cancelled" : "failed"), std::string::npos);
    // The notice and the block are removed so that the next case cannot find them.
    TwitterLoginDialog::CloseInstance(map_);
    block->Detach();
    Frames(500);
  }
}

TEST_F(SocialWebTest, NothingCanBeTickedDuringTheTutorial) {
  // Set before the block is made. The saved ticks are still on from the fixture, so the unticked
  // boxes show that the tutorial overrides them.
  User::setTutorialActive(true);
  SocialWebObject* block = Block();
  EXPECT_FALSE(block->facebook_object()->checked());
  EXPECT_FALSE(block->twitter_object()->checked());
  block->facebook_object()->onButtonClick();
  block->twitter_object()->onButtonClick();
  Frames(100);
  EXPECT_FALSE(block->facebook_object()->checked());
  EXPECT_FALSE(block->twitter_object()->checked());
}

TEST_F(SocialWebTest, AFacebookLoginFromATapTicksOnlyWhenItSucceeds) {
  // The failure runs first. A successful login makes the one-time post, so a single post after
  // both runs also shows that the failed login sent none.
  for (bool succeeds : {false, true}) {
    SCOPED_TRACE(succeeds ? "login succeeds" : "login fails");
    User::setFacebookCheckboxStatus(false);
    // Logged out and unticked again for each run, so the tap has to go through a login.
    facebook_->SetLoggedIn(false);
    SocialWebObject* block = Block();
    ASSERT_FALSE(block->facebook_object()->checked());
    if (!succeeds) facebook_->FailNextLoginOrPost();
    block->facebook_object()->onButtonClick();
    Frames(200);
    EXPECT_EQ(block->facebook_object()->checked(), succeeds);
    EXPECT_EQ(User::getFacebookCheckboxStatus(), succeeds) << "a failed login leaves the tick off";
    block->Detach();
  }
  // The first login made the one-time first-login post.
  ASSERT_EQ(facebook_->sent_posts().size(), 1u);
  EXPECT_EQ(ReadFeedEntry(facebook_->sent_posts()[0].post.text).picture_id, "first_login");
  EXPECT_TRUE(User::IsFirstFacebookLoginDone());
}

TEST_F(SocialWebTest, TheLevelUpDialogPostsBeforeItPays) {
  std::vector<std::string> steps;
  // This first hook catches a post made while the dialog is merely opening. Such a post would make
  // two steps and fail the count below.
  facebook_->on_post = [&](const services::SocialPost& post) {
    steps.push_back("post " + ReadFeedEntry(post.text).name);
  };
  // Taken before the level changes, so the hook can tell at the moment of posting whether any
  // coins have been paid.
  const double coins = User::GetMoneyValue();
  User::SetUserLevel(2);
  ExperienceLevelUpDialog* dialog = ExperienceLevelUpDialog::OpenInstance(map_);
  Frames(1000);
  ASSERT_TRUE(dialog->IsOpened());
  // Replaces the hook just before OK is pressed. Only posts from here on carry the coin state, so
  // finding "coins unpaid" places the post after the press and before the payment.
  facebook_->on_post = [&](const services::SocialPost& post) {
    steps.push_back("post " + ReadFeedEntry(post.text).name + ", coins " +
                    (User::GetMoneyValue() == coins ? "unpaid" : "paid"));
  };
  dialog->onOkBtnClick();
  Frames(1000);
  // Confirms that the payment does follow; without it, a dialog that never paid would also pass as
  // unpaid.
  EXPECT_GT(User::GetMoneyValue(), coins);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].rfind("post ", 0), 0u);
  EXPECT_NE(steps[0].find("coins unpaid"), std::string::npos) << steps[0];
}

// Runs the same setup on a device without Twitter. The profile is changed before Begin, because
// the game is started with it.
class SocialWebAloneTest : public SocialWebTest {
 protected:
  void SetUp() override {
    engine::DeviceProfile device = Device("tablet", 1024, 768);
    device.twitter_available = false;
    Begin(device);
  }
};

TEST_F(SocialWebAloneTest, FacebookAloneStandsInTheMiddleOfTheArea) {
  SocialWebObject* block = Block();
  EXPECT_EQ(block->twitter_object(), nullptr);
  // One network takes half of the 300 width, 150, and the other 150 is split into margins of 75,
  // so the area starts at 437.
  EXPECT_EQ(block->area().x, 362 + 75);
  EXPECT_EQ(block->area().w, 150);
  // A recording Twitter bridge is installed and logged in even here, so the empty list shows that
  // the block itself sends nothing to a network it does not have.
  block->sendTwitterInfo("hello", &Utils::addTwitterAward, "post_level_up");
  Frames(200);
  EXPECT_TRUE(twitter_->sent_posts().empty());
}

}  // namespace
}  // namespace qm::testing
