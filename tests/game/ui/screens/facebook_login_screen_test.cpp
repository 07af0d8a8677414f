// The social login screen: its picture and status line on each device class, the login half a
// second after the fade-in, the first-login post and the analytics reports, a failed login, a
// Facebook that never answers (the time limit) or answers too late, and the support overlay that
// follows the super user while the screen is shown.
#include "game/ui/screens/facebook_login_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/dialog.h"
#include "engine/engine.h"
#include "engine/html_log.h"
#include "engine/screen_loader.h"
#include "engine/stage.h"
#include "game/bridges/social/social_post_image.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_access.h"
#include "game/data/units/startup_values.h"
#include "game/kit/managers/screen_manager.h"
#include "game/kit/screens/screen_registry.h"
#include "game/kit/screens/screens_fixture.h"
#include "game/kit/screens/stand_in_screen.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_social.h"
#include "game/profile/user/user_tutorial.h"
#include "game/top/screens/screen_classes.h"
#include "game/top/support/support_overlay.h"
#include "game/ui/loading/loading_facebook_screen.h"
#include "game/ui/selectors/selector_screen.h"
#include "game/ui/social/facebook_object.h"
#include "services/json.h"
#include "services/local_analytics.h"
#include "services/local_social.h"

namespace qm::testing {
namespace {

using engine::Rect;

class FacebookLoginTest : public ScreensTest {
 protected:
  // Each test starts the installation for its device.
  void SetUp() override {}

  void Start(const DeviceCase& device = kTablet43) {
    UseDevice(device);
    ScreensTest::SetUp();
    ScreenRegistry::Initialize();
    DefineGameScreens();
    ScreenManager::Initialize();
    services::Facebook().Init("facebook-app");
  }

  static services::LocalSocial& Facebook() {
    return dynamic_cast<services::LocalSocial&>(services::Facebook());
  }
  static std::vector<std::string> SocialReports() {
    std::vector<std::string> reports;
    for (const auto& entry :
         dynamic_cast<services::LocalAnalytics&>(services::Analytics()).entries()) {
      if (entry.text.rfind("social_action(", 0) == 0) reports.push_back(entry.text);
    }
    return reports;
  }
  static FacebookLoginScreen* LoginScreen() {
    return dynamic_cast<FacebookLoginScreen*>(engine::CurrentScreen());
  }

  // Fades to the login screen and runs frames until its fade-in has completed (with
  // `whole_loading`, until the loading has ended as well).
  FacebookLoginScreen* OpenLogin(bool whole_loading = true) {
    ScreenManager::Fade("FacebookLoginScreen");
    if (whole_loading) {
      Settle();
    } else {
      for (int i = 0; i < 200 && !(LoginScreen() && LoginScreen()->IsFadeInCompleted()); ++i)
        engine::Frame(16);
    }
    return LoginScreen();
  }
  // Runs frames until the town map has faded in again (at most `ms`).
  static engine::Screen* RunToTownMap(double ms = 5000) {
    for (double t = 0; t < ms; t += 16) {
      engine::Screen* s = engine::CurrentScreen();
      if (s && s->GetId() == "SelectorScreen" && s->IsFadeInCompleted() && !engine::IsLoading())
        return s;
      engine::Frame(16);
    }
    return engine::CurrentScreen();
  }
  // The id of the screen that RunToTownMap ends on ("" when none is shown).
  static std::string RunToTownMapId() {
    engine::Screen* s = RunToTownMap();
    return s ? s->GetId() : std::string();
  }
  // The status line of the social-login loading view that is open now, or none.
  static std::optional<std::string> LoadingViewText() {
    for (engine::Dialog* d : engine::OpenDialogsIn(engine::Stage())) {
      if (auto* view = dynamic_cast<LoadingFacebookScreen*>(d)) return view->status_lbl()->text();
    }
    return std::nullopt;
  }
  static bool BackToSelectorLogged() {
    return engine::LogContains("[facebook] Facebook Login Screen - Back to Selector");
  }

  // The feed entries that went out, their texts read as JSON.
  static std::vector<TableRef> Posts() {
    std::vector<TableRef> posts;
    for (const auto& sent : Facebook().sent_posts())
      if (sent.post.kind == "feed")
        posts.push_back(services::json::Decode(sent.post.text).AsTable());
    return posts;
  }
};

// ---- layout ----

TEST_F(FacebookLoginTest, BuildsTheLoadingPictureAndTheStatusLineForEachDevice) {
  struct Case {
    DeviceCase device;
    Rect status;
    const char* shade;
    double throbber_size;
  };
  const Case cases[] = {
      {kTablet43, {262, 620, 500, 40}, "loading_hint_ho_lbl_shd", 42},
      // Centred across the extra width, and down by the extra height (none here).
      {kTablet169, {262 + 171, 620, 500, 40}, "loading_hint_ho_lbl_shd", 42},
      {kPhone, {58, 260, 364, 30}, "", 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device.name);
    qm::testing::TestRun run;
    Start(c.device);
    FacebookLoginScreen* screen = OpenLogin();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->status_lbl()->rect(), c.status);
    EXPECT_EQ(screen->status_lbl()->text(), "connection_facebook_progress_lbl");
    EXPECT_EQ(screen->status_lbl()->font(), "game_version_fnt");
    EXPECT_EQ(screen->status_lbl()->shadow_font(), c.shade);
    ASSERT_NE(screen->layout(), nullptr);

    LoadingContainer* container = screen->container();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->back_img()->sprite(), "loading_screen_back_spr");
    EXPECT_EQ(container->image_img()->sprite(), "loading_screen_facebook_spr");
    // The throbber is centred on the point (0.49, 0.625) of the fitted picture.
    const Rect picture = container->image_img()->rect();
    const Rect throbber = container->throbber_img()->rect();
    EXPECT_DOUBLE_EQ(throbber.x + throbber.w / 2, picture.x + picture.w * 0.49);
    EXPECT_DOUBLE_EQ(throbber.y + throbber.h / 2, picture.y + picture.h * 0.625);
    EXPECT_EQ(throbber.w, c.throbber_size);
  }
}

// ---- the login ----

TEST_F(FacebookLoginTest, LogsInHalfASecondAfterTheFadeInAndGoesBackToTheTownMap) {
  Start();
  ASSERT_NE(OpenLogin(/*whole_loading=*/false), nullptr);
  engine::Pump(480);
  EXPECT_EQ(LoginScreen()->login_phase(), FacebookLoginScreen::LoginPhase::Idle);
  engine::Pump(48);
  EXPECT_NE(LoginScreen(), nullptr);
  EXPECT_NE(LoginScreen()->login_phase(), FacebookLoginScreen::LoginPhase::Idle);

  engine::Screen* map = RunToTownMap();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->GetId(), "SelectorScreen");
  EXPECT_NE(dynamic_cast<SelectorScreen*>(map), nullptr);
  EXPECT_TRUE(BackToSelectorLogged());
  // A restart never comes back to the login screen.
  EXPECT_NE(UserSaves::Data()->Get("next_screen"), Value("FacebookLoginScreen"));
}

TEST_F(FacebookLoginTest, TheFirstLoginIsPostedOnceAndOnlyOutsideATutorial) {
  struct Case {
    const char* name;
    bool tutorial_active;
    bool first_login_done;
    bool posts;
    std::vector<std::string> reports;
  };
  const Case cases[] = {
      {"first login",
       false,
       false,
       true,
       {"social_action('facebook', 'first_login')", "social_action('facebook', 'facebook_login')"}},
      {"first login in a tutorial",
       true,
       false,
       false,
       {"social_action('facebook', 'facebook_login')"}},
      {"a later login", false, true, false, {"social_action('facebook', 'facebook_login')"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qm::testing::TestRun run;
    Start();
    User::setTutorialActive(c.tutorial_active);
    if (c.first_login_done) User::SetFirstFacebookLoginDone();
    ASSERT_NE(OpenLogin(), nullptr);
    ASSERT_EQ(RunToTownMapId(), "SelectorScreen");

    EXPECT_EQ(SocialReports(), c.reports);
    EXPECT_TRUE(User::IsFirstFacebookLoginDone());
    const std::vector<TableRef> posts = Posts();
    ASSERT_EQ(posts.size(), c.posts ? 1u : 0u);
    if (c.posts) {
      EXPECT_EQ(posts[0]->Get("name"), Value(GetString("fb_post_name")));
      EXPECT_EQ(posts[0]->Get("description"),
                Value(GetString("other", "khvl_facebook_message_invite")));
      EXPECT_EQ(posts[0]->Get("picture"), Value(SocialPostImage::GetImageUrlById("first_login")));
    }
  }
}

TEST_F(FacebookLoginTest, AFirstLoginDuringTheTutorialIsNeverPostedLater) {
  Start();
  User::setTutorialActive(true);
  ASSERT_NE(OpenLogin(), nullptr);
  ASSERT_EQ(RunToTownMapId(), "SelectorScreen");
  User::setTutorialActive(false);
  ASSERT_NE(OpenLogin(), nullptr);
  ASSERT_EQ(RunToTownMapId(), "SelectorScreen");
  EXPECT_TRUE(Posts().empty());
  EXPECT_EQ(SocialReports(), (std::vector<std::string>{
                                 "social_action('facebook', 'facebook_login')",
                                 "social_action('facebook', 'facebook_login')",
                             }));
}

TEST_F(FacebookLoginTest, AFailedLoginReportsAndRecordsNothingAndGoesBack) {
  struct Case {
    const char* name;
    bool fails;        // the bridge answers with a failure
    bool initialized;  // a bridge that was never initialised cannot log in
  };
  for (const Case& c : {Case{"refused", true, true}, Case{"bridge not started", false, false}}) {
    SCOPED_TRACE(c.name);
    qm::testing::TestRun run;
    Start();
    if (!c.initialized) Facebook().Shutdown();
    if (c.fails) Facebook().login_answers().FailNext("cancelled");
    ASSERT_NE(OpenLogin(), nullptr);
    engine::Pump(600);
    // The fade back has started: its loading view tells the player the login failed.
    EXPECT_EQ(LoadingViewText(), "connection_facebook_failure_lbl");
    ASSERT_EQ(RunToTownMapId(), "SelectorScreen");
    EXPECT_TRUE(SocialReports().empty());
    EXPECT_TRUE(Posts().empty());
    EXPECT_FALSE(User::IsFirstFacebookLoginDone());
    EXPECT_TRUE(BackToSelectorLogged());
  }
}

TEST_F(FacebookLoginTest, ASuccessfulLoginIsShownOnTheWayBack) {
  Start();
  ASSERT_NE(OpenLogin(), nullptr);
  engine::Pump(600);
  EXPECT_EQ(LoadingViewText(), "connection_facebook_success_lbl");
}

// ---- the time limit ----

TEST_F(FacebookLoginTest, AFacebookThatNeverAnswersCountsAsAFailedLoginAfterTheTimeLimit) {
  Start();
  Facebook().login_answers().NeverAnswerNext();
  ASSERT_NE(OpenLogin(), nullptr);
  engine::Pump(600);
  ASSERT_EQ(LoginScreen()->login_phase(), FacebookLoginScreen::LoginPhase::Waiting);
  engine::Pump(FacebookLoginScreen::kLoginTimeLimitMs - 200);
  // Still waiting just before the limit.
  ASSERT_NE(LoginScreen(), nullptr);
  EXPECT_EQ(LoginScreen()->login_phase(), FacebookLoginScreen::LoginPhase::Waiting);
  EXPECT_FALSE(BackToSelectorLogged());

  engine::Pump(400);
  EXPECT_TRUE(BackToSelectorLogged());
  EXPECT_EQ(LoadingViewText(), "connection_facebook_failure_lbl");
  ASSERT_EQ(RunToTownMapId(), "SelectorScreen");
  EXPECT_TRUE(SocialReports().empty());
  EXPECT_FALSE(User::IsFirstFacebookLoginDone());
}

TEST_F(FacebookLoginTest, AnAnswerAfterTheTimeLimitIsIgnored) {
  struct Case {
    const char* name;
    double answer_after_ms;  // from the login request
  };
  const Case cases[] = {
      {"while the screen fades out", FacebookLoginScreen::kLoginTimeLimitMs + 100},
      {"after the screen has gone", FacebookLoginScreen::kLoginTimeLimitMs + 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qm::testing::TestRun run;
    Start();
    Facebook().login_answers().LateNext(c.answer_after_ms);
    ASSERT_NE(OpenLogin(), nullptr);
    engine::Pump(FacebookLoginScreen::kLoginDelayMs + c.answer_after_ms + 1000);
    ASSERT_EQ(RunToTownMapId(), "SelectorScreen");
    // Facebook did log in, but too late for the screen: nothing reported, posted or recorded,
    // and no second fade.
    EXPECT_TRUE(Facebook().IsLoggedIn());
    EXPECT_TRUE(SocialReports().empty());
    EXPECT_TRUE(Posts().empty());
    EXPECT_FALSE(User::IsFirstFacebookLoginDone());
    EXPECT_FALSE(engine::IsLoading());
  }
}

// ---- support mode ----

TEST_F(FacebookLoginTest, TheSupportOverlayFollowsTheSuperUserWhileTheScreenIsShown) {
  Start();
  Facebook().login_answers().NeverAnswerNext();
  FacebookLoginScreen* screen = OpenLogin();
  ASSERT_NE(screen, nullptr);
  Balance::Publish(Balance::Ref(Value(Table::Map({{"allow_support", true}}))));
  SetSupportEnabled(true);
  // Unlike the game screens it makes no overlay at its fade-in.
  EXPECT_FALSE(Support::HasOverlay(screen));

  User::GetDelegates().onSuperUserLogin();
  EXPECT_TRUE(Support::HasOverlay(screen));
  User::GetDelegates().onSuperUserLogout();
  EXPECT_FALSE(Support::HasOverlay(screen));

  // After the screen has gone, the notices reach only the town map.
  User::GetDelegates().onSuperUserLogin();
  ASSERT_TRUE(Support::HasOverlay(screen));
  engine::Pump(FacebookLoginScreen::kLoginTimeLimitMs + 1000);
  engine::Screen* map = RunToTownMap();
  ASSERT_EQ(map->GetId(), "SelectorScreen");
  User::GetDelegates().onSuperUserLogout();
  User::GetDelegates().onSuperUserLogin();
  EXPECT_TRUE(Support::HasOverlay(map));
}

}  // namespace
}  // namespace qm::testing
