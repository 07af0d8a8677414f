// The loading steps and views a change of screen gets, and the time limits of the game steps that
// wait for the friends service or for a download.
#include "game/ui/loading/loading_proxy.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "core/data_text.h"
#include "core/error.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "engine/screen_loader.h"
#include "game/bridges/downloads/download_scripts_command.h"
#include "game/bridges/kithaven/kithaven.h"
#include "game/bridges/kithaven/kithaven_time.h"
#include "game/data/balance/balance_access.h"
#include "game/data/balance/balance_proxy.h"
#include "game/ui/loading/kithaven_init_command.h"
#include "game/ui/loading/kithaven_sync_command.h"
#include "game/ui/loading/kithaven_time_sync_command.h"
#include "game/ui/loading/loading_facebook_screen.h"
#include "game/ui/loading/loading_screen.h"
#include "services/friends.h"
#include "services/local_downloads.h"
#include "services/local_friends.h"
#include "services/services.h"
#include "support/test_run.h"

namespace qm::testing {
namespace {

// Reduces the step objects to their names, so that a whole list can be compared at once, with a
// missing, extra or misplaced step failing the comparison.
std::vector<std::string> Names(const engine::LoadingSteps& steps) {
  std::vector<std::string> names;
  for (const auto& step : steps) names.push_back(step->Name());
  return names;
}

// The nine steps in the order they run. The vector is compared element by element, so a reordering
// in the proxy fails the tests as surely as a missing step does.
const std::vector<std::string> kStandard = {"pre-cache", "preload",   "particles",
                                            "create",    "fade-in",   "pre-render",
                                            "textures",  "post-load", "friends-sync"};

class LoadingProxyTest : public RunTest {
 protected:
  // The game folder is the temporary home, so the two layout files are copied there from the
  // source tree under the same relative paths. The tests thus read the shipped layouts without
  // touching the source tree.
  void SetUp() override {
    engine::SetGameFolder(home_.path().string());
    for (const char* unit : {"assets/data/scripts/loading/loading_screen_desc.tbl",
                             "assets/data/scripts/loading/loading_facebook_screen_desc.tbl"})
      home_.Write(unit, TempDir::Read(std::string(QM_SOURCE_DIR) + "/" + unit));
  }

  // Makes a plain screen with that id current.
  void Show(const std::string& id) {
    // The request is moved into the loader, so the factory captures the id by value and does not
    // depend on the caller's string. Both fades are set to 0 to keep the change of screen short.
    engine::LoadRequest request;
    request.screen_id = id;
    request.create = [id] {
      auto screen = engine::MakeScreen<engine::Screen>(id);
      screen->SetFadeInTime(0);
      screen->SetFadeOutTime(0);
      return screen;
    };
    engine::LoadScreen(std::move(request));
    // The loop is bounded at 100 frames, which is 1.6 s of frame time, so a loading that hangs
    // ends in the failed assertion below and not in an endless test. That assertion returns from
    // this helper only, and the calling test goes on.
    for (int i = 0; i < 100 && engine::IsLoading(); ++i) engine::Frame(16);
    ASSERT_EQ(engine::CurrentScreen()->GetId(), id);
  }
};

// The target and the initial flag choose the list together. The flag puts the eight game steps in
// front for an empty target and for an ordinary screen alike, but the splash screen keeps its five
// steps even with the flag set. The social login has no particles and no friends-sync step.
TEST_F(LoadingProxyTest, EachTargetGetsItsListOfSteps) {
  std::vector<std::string> initial = {"DownloadScriptsCommand",  "CommonInitCommand",
                                      "LoadUserDataCommand",     "BuildSettingsLoadCommand",
                                      "KithavenInitCommand",     "KithavenSyncCommand",
                                      "KithavenTimeSyncCommand", "DownloadContentCommand"};
  // Appending the nine standard steps to the eight game steps gives the 17 that the last check of
  // this test expects.
  initial.insert(initial.end(), kStandard.begin(), kStandard.end());
  struct Case {
    const char* target;
    bool initial;
    std::vector<std::string> steps;
  };
  const Case cases[] = {
      {"", true, initial},
      {"PoliceLocation", false, kStandard},
      {"PoliceLocation", true, initial},
      {"SplashScreen", true, {"pre-cache", "create", "fade-in", "pre-render", "textures"}},
      {"FacebookLoginScreen",
       false,
       {"pre-cache", "preload", "create", "fade-in", "pre-render", "textures", "post-load"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.target) + (c.initial ? " initial" : ""));
    EXPECT_EQ(Names(LoadingProxy::CreateCommandsTable(c.target, c.initial)), c.steps);
  }
  EXPECT_EQ(LoadingProxy::CreateCommandsTable("", true).size(), 17u);
}

TEST_F(LoadingProxyTest, NoTargetIsTheNilValueError) {
  // The unary plus turns each lambda into a plain function pointer. Without it the two would have
  // different types and the braced list could not be deduced.
  for (auto call : {+[] { LoadingProxy::CreateCommandsTable(std::nullopt); },
                    +[] { LoadingProxy::CreateLoadingView(std::nullopt); }}) {
    // The error is caught by hand because its exact text is part of the check, including the two
    // leading line breaks.
    try {
      call();
      FAIL() << "no error";
    } catch (const GameError& e) {
      EXPECT_STREQ(e.what(), "\n\nnil value passed.");
    }
  }
}

// The order of the checks matters: the case with nothing shown has to come before the first Show,
// as each Show leaves a current screen behind for the checks after it.
TEST_F(LoadingProxyTest, TheViewDependsOnTheTargetAndTheScreenShown) {
  EXPECT_EQ(LoadingProxy::CreateLoadingView("SplashScreen"), nullptr);
  EXPECT_EQ(LoadingProxy::CreateLoadingView("PoliceLocation"), nullptr);  // nothing shown yet

  Show("SelectorScreen");
  EXPECT_EQ(LoadingProxy::CreateLoadingView("SplashScreen"), nullptr);
  EXPECT_NE(dynamic_cast<LoadingScreen*>(LoadingProxy::CreateLoadingView("PoliceLocation").get()),
            nullptr);
  EXPECT_NE(dynamic_cast<LoadingFacebookScreen*>(
                LoadingProxy::CreateLoadingView("FacebookLoginScreen").get()),
            nullptr);

  Show("FacebookLoginScreen");
  // The view is kept in a local because the raw pointer taken from it is used in later statements.
  // The casts above need no such owner, since their temporaries live until the end of the
  // comparison. Leaving the social-login screen gives the social view too, even for an ordinary
  // target.
  auto view = LoadingProxy::CreateLoadingView("SelectorScreen");
  auto* social = dynamic_cast<LoadingFacebookScreen*>(view.get());
  ASSERT_NE(social, nullptr);
  EXPECT_EQ(social->next_screen_id(), "SelectorScreen");
}

// ---------------------------------------------------------------- the game steps' waits

// A friends service that answers the server-time request only when the test says so.
class ManualFriends : public services::LocalFriends {
 public:
  ManualFriends() : services::LocalFriends({}) {}
  bool Init(const std::string&) override { return started = true; }
  void Destroy() override { started = false; }
  bool IsStarted() const override { return started; }
  // Returning false stands for a request that was refused, and then no callback is stored.
  // Otherwise the callback is parked in pending and nothing happens until a test calls it, which
  // lets a test place the answer before, at or after the time limit.
  bool GetServerTime(services::ServerTimeCallback cb) override {
    if (refuse) return false;
    pending = std::move(cb);
    return true;
  }

  bool started = false;
  bool refuse = false;
  services::ServerTimeCallback pending;
};

// The fixture keeps its own pointer to the installed service, so a test can reach the parked
// callback.
class GameStepTest : public RunTest {
 protected:
  void SetUp() override {
    friends_ = std::make_shared<ManualFriends>();
    services::Install(friends_);
  }
  // Polls the step once per 16 ms frame until it is done; the number of polls.
  template <class Step>
  int PollUntilDone(Step& step, int limit = 2000) {
    // The frame comes before the poll, so the clock has moved by 16 ms each time the step looks at
    // it. The count starts at 1, and -1 means that the limit was reached; the default of 2000
    // polls covers 32 s.
    for (int polls = 1; polls <= limit; ++polls) {
      engine::Frame(16);
      if (step.Execute()) return polls;
    }
    return -1;
  }
  std::shared_ptr<ManualFriends> friends_;
};

TEST_F(GameStepTest, TheTimeStepEndsOnEveryKindOfAnswerAndOnSilence) {
  struct Case {
    const char* name;
    bool refuse;
    std::optional<int> code;  // none: no answer
    const char* line;
    bool focus_gain;
  };
  // An answer with the code -1 has to end the wait like other failures, so the step cannot tell
  // "no answer yet" from the code alone. The focus handler is expected after each answer, good or
  // bad, but not after a refusal or silence.
  const Case cases[] = {
      {"refused", true, std::nullopt, "[kithaven] server time request failed", false},
      {"success", false, 0, "[kithaven] server time response succeeded - status", true},
      {"failure", false, 3, "[kithaven] server time response failed - status", true},
      {"a negative code", false, -5, "[kithaven] server time response failed - status", true},
      {"the initial -1 as an answer", false, -1, "[kithaven] server time response failed - status",
       true},
      {"silence", false, std::nullopt,
       "[kithaven] no response for time - waiting too long, continue loading...", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qm::testing::TestRun run;
    // Each case installs a service of its own, so neither the refusal flag nor a parked callback
    // carries over from the case before.
    auto friends = std::make_shared<ManualFriends>();
    friends->refuse = c.refuse;
    services::Install(friends);
    KithavenTimeSyncCommand step;
    engine::Frame(16);
    // The first poll sends the request. Only a refusal ends the step here; the other cases have to
    // come back with false and wait.
    bool done = step.Execute();
    EXPECT_EQ(done, c.refuse);
    if (c.code) {
      ASSERT_TRUE(friends->pending);
      friends->pending(services::ServerTimeResponse{*c.code, "status"}, engine::DeviceTime() + 60);
    }
    if (!done) done = PollUntilDone(step) > 0;
    EXPECT_TRUE(done);
    EXPECT_TRUE(engine::LogContains(c.line));
    EXPECT_EQ(static_cast<bool>(friends->handlers().focus_gain), c.focus_gain);
    // An answered case takes two frames, one before the first poll and one in PollUntilDone, so 32
    // ms. The bound of 100 ms is far below the limit of seven seconds and tells the two endings
    // apart.
    if (c.code) {
      EXPECT_LE(engine::GameTimeMs(), 100);  // ended on the answer, not on the limit
    }
  }
}

TEST_F(GameStepTest, TheTimeStepGivesUpAfterSevenSecondsOfFrameTime) {
  KithavenTimeSyncCommand step;
  engine::Frame(16);
  ASSERT_FALSE(step.Execute());
  // The frame before the first poll is not part of the wait. From there 437 polls make 6992 ms,
  // which is still within the limit, and the next makes 7008 ms.
  const int polls = PollUntilDone(step);
  // More than 7 s counted: 7000 / 16 = 437.5 polls.
  EXPECT_EQ(polls, 438);
  EXPECT_GT(step.elapsed_seconds(), KithavenTimeSyncCommand::kWaitSeconds);
  // The late answer still corrects the clock, with a server time above 0 only.
  friends_->pending(services::ServerTimeResponse{0, "OK"}, 0);
  EXPECT_DOUBLE_EQ(KithavenTime::GetCorrection(), 0);
}

TEST_F(GameStepTest, TheSyncStepDoesNotWaitWithoutTheServiceOrUniversalLogin) {
  KithavenSyncCommand step;
  EXPECT_TRUE(step.Execute());
  // With the service marked as initialized, only the universal login is left as a reason not to
  // wait, so the second poll checks that condition by itself.
  Kithaven::GetState().Initialized = true;
  EXPECT_TRUE(step.Execute());  // universal login off
}

TEST_F(GameStepTest, TheLogicPackStepNeverWaitsWithoutEndAndRunsNothing) {
  struct Case {
    const char* name;
    const char* link;  // none: the balance names no pack
    services::DownloadState state;
    int polls;
    const char* line;
  };
  // A missing and an empty link both end on the first poll. A finished pack takes two, one to
  // start and one to see the result. The pack that never comes ends after 1877 polls, or 30032 ms
  // of frames.
  const Case cases[] = {
      {"no link", nullptr, services::DownloadState::None, 1, nullptr},
      {"an empty link", "", services::DownloadState::None, 1, nullptr},
      {"a pack that never comes", "https://packs.example/scripts.tzar",
       services::DownloadState::Downloading, 1877,
       "[download] scripts asset pack - waiting too long, continue loading..."},
      // The manager goes on with a failed pack; without a content server it fails again at once.
      {"a failed pack", "https://packs.example/scripts.tzar", services::DownloadState::Failed,
       1 + static_cast<int>(std::ceil(services::LocalDownloads::kTickMs / 16)),
       "[download] failed to download scripts asset pack"},
      {"a downloaded pack", "https://packs.example/scripts.tzar",
       services::DownloadState::Completed, 2,
       "[download] downloaded logic packs are kept as data and not run"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qm::testing::TestRun run;
    // The null link is tested before the text is joined, as a string must not be built from a null
    // pointer. Null leaves the field out of the balance, while an empty link writes the field with
    // an empty value.
    std::string fields = c.link ? std::string("scripts_asset_link = \"") + c.link + "\"" : "";
    DataReadResult read =
        ReadDataText("balance = { " + fields + " }\n", "balance.tbl", {"balance", false});
    ASSERT_TRUE(read) << read.error;
    Balance::Publish(Balance::Ref(Value(read.table)));
    auto downloads = std::make_shared<services::LocalDownloads>(std::filesystem::path());
    downloads->SetState(DownloadScriptsCommand::kDownloadId, c.state);
    services::Install(downloads);
    DownloadScriptsCommand step;
    // The limit of 3000 polls lies well above the longest case, so a step that does not end gives
    // -1 and fails here.
    EXPECT_EQ(PollUntilDone(step, 3000), c.polls);
    if (c.line) {
      EXPECT_TRUE(engine::LogContains(c.line));
    }
  }
}

// A balance applied while the game runs asks for its logic pack again, neither mounted nor run;
// a balance without a link asks for nothing.
TEST_F(GameStepTest, ABalanceAppliedLaterAsksForItsLogicPackAgain) {
  // The lambda returns nothing, which the fatal assertion inside it requires. A failed read leaves
  // only the lambda, not the test.
  auto publish = [](const std::string& fields) {
    DataReadResult read =
        ReadDataText("balance = { " + fields + " }\n", "balance.tbl", {"balance", false});
    ASSERT_TRUE(read) << read.error;
    Balance::Publish(Balance::Ref(Value(read.table)));
  };
  publish("");
  auto downloads = std::make_shared<services::LocalDownloads>(std::filesystem::path());
  services::Install(downloads);
  DownloadScriptsCommand step;
  EXPECT_TRUE(step.Execute());
  // The first call fetches the handler and the second pair of parentheses runs it. The step has
  // been executed before, as in a game whose loading is over.
  Balance::OnChange()();
  // An empty optional means that no download was requested under this id.
  EXPECT_FALSE(downloads->LastOptions(DownloadScriptsCommand::kDownloadId).has_value());

  publish("scripts_asset_link = \"https://packs.example/scripts-r16.tzar\"");
  Balance::OnChange()();
  const std::optional<services::DownloadOptions> options =
      downloads->LastOptions(DownloadScriptsCommand::kDownloadId);
  ASSERT_TRUE(options.has_value());
  EXPECT_FALSE(options->mount);
  EXPECT_TRUE(options->restart);
  EXPECT_TRUE(options->requested_by_player);
  EXPECT_FALSE(engine::LogContains("[download] downloaded logic packs are kept as data"));
}

TEST_F(GameStepTest, TheFacebookBridgeTakesTheApplicationIdOfTheBuild) {
  EXPECT_EQ(KithavenInitCommand::FacebookAppId("com.vosk.quillmarsh"),
            KithavenInitCommand::kStudioFacebookAppId);
  EXPECT_EQ(KithavenInitCommand::FacebookAppId("com.zqe.quillmarshkv"),
            KithavenInitCommand::kPublisherFacebookAppId);
}

}  // namespace
}  // namespace qm::testing
