// The splash screen as the start-up reaches it: its widgets, the skip that acts once, and the
// decision after the pictures: the forced-update message, or the initial loading. Nothing of the
// save is read or written while it shows.
#include "game/ui/screens/splash_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/dialog.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/input.h"
#include "engine/screen_loader.h"
#include "engine/stage.h"
#include "game/kit/base/ui_steps.h"
#include "game/kit/managers/screen_manager.h"
#include "game/store/user_saves.h"
#include "game/top/main/entry.h"
#include "game/top/main/entry_fixture.h"
#include "services/local_analytics.h"

namespace qm::testing {
namespace {

services::LocalAnalytics& Analytics() {
  return dynamic_cast<services::LocalAnalytics&>(services::Analytics());
}

// The dynamic data with the same record for every store variant.
std::string DynamicData(bool key, const std::string& version) {
  std::string record =
      std::string("{ key = ") + (key ? "true" : "false") + ", version = \"" + version + "\" }";
  std::string text = "update_game_needed = {\n";
  for (const char* store : {"APPLE", "AMAZON", "GOOGLE", "MAC", "WIN"})
    text += std::string("  [Store.") + store + "] = " + record + ",\n";
  return text + "}\n";
}

class SplashTest : public EntryTest {
 protected:
  // Starts the game on a fresh user folder and runs frames until the splash fades in.
  void StartGame(const std::string& dynamic = DynamicData(false, "1.0.0")) {
    std::filesystem::remove_all(install_.users());
    install_.Write("assets/downloadable/dynamic.tbl", dynamic);
    install_.Write(kLoadingLayout, Installation::ReadSource(kLoadingLayout));
    Start(Device("tablet", 1024, 768));
    ASSERT_TRUE(Entry::main());
    for (int i = 0; i < 50 && !(Splash() && Splash()->phase() != engine::ScreenPhase::Created); ++i)
      engine::Frame(16);
    ASSERT_NE(Splash(), nullptr);
  }
  static constexpr const char* kLoadingLayout =
      "assets/data/scripts/loading/loading_screen_desc.tbl";
  static SplashScreen* Splash() { return dynamic_cast<SplashScreen*>(engine::CurrentScreen()); }
  // Frames until the pictures have faded out (at most `ms`).
  static void RunPicturesOut(double ms = 2000) {
    for (double t = 0; t < ms && !Splash()->container()->IsDone(); t += 16) engine::Frame(16);
  }
  // Frames until the splash's own loading has ended (at most `ms`).
  static void RunSplashLoaded(double ms = 2000) {
    for (double t = 0; t < ms && engine::LoadingScreenId() == "SplashScreen"; t += 16)
      engine::Frame(16);
  }
  bool SaveFileExists() const {
    return engine::FileExists(
        engine::ResolveFilePathIn(engine::FolderKind::User, UserSaves::UserFileName));
  }
};

TEST_F(SplashTest, ShowsThePicturesUnderATransparentSkipButtonOverTheDesignScreen) {
  StartGame();
  SplashScreen* splash = Splash();
  EXPECT_EQ(splash->GetId(), "SplashScreen");
  EXPECT_EQ(splash->GetType(), "splash");
  ASSERT_EQ(splash->children().size(), 2u);
  EXPECT_EQ(splash->children()[0].get(), splash->container());
  EXPECT_EQ(splash->children()[1].get(), splash->skip_btn());
  EXPECT_EQ(splash->container()->fade_time(), 50);
  EXPECT_EQ(splash->container()->delay(), 0);
  EXPECT_TRUE(splash->container()->IsRunning());
  EXPECT_EQ(splash->skip_btn()->rect(), (engine::Rect{0, 0, 1024, 768}));
  EXPECT_EQ(splash->skip_btn()->sprites().up, "nill_spr");
  EXPECT_TRUE(engine::LogContains("Creating Splash Screen"));
  EXPECT_TRUE(engine::LogContains("Fade in Splash Screen"));
}

TEST_F(SplashTest, TheFirstTapSkipsTheHoldAndTheSkipButtonGoes) {
  StartGame();
  SplashScreen* splash = Splash();
  // A long hold, so that only the skip can end the pictures soon.
  splash->container()->SetDelay(60000);
  engine::Pump(300);
  ASSERT_TRUE(splash->container()->IsRunning());

  Tap(700, 500);
  EXPECT_FALSE(splash->skip_btn()->IsVisible());
  EXPECT_EQ(splash->container()->delay(), 0);
  RunPicturesOut(1000);
  EXPECT_TRUE(splash->container()->IsDone());

  // The second tap finds no skip button and changes nothing.
  EXPECT_NE(engine::HitTestStage(700, 500), splash->skip_btn());
  splash->container()->SetDelay(60000);
  Tap(700, 500);
  EXPECT_EQ(splash->container()->delay(), 60000);
}

TEST_F(SplashTest, AfterThePicturesTheUpdateCheckDecidesBetweenTheMessageAndTheLoading) {
  struct Case {
    const char* name;
    bool key;
    const char* version;  // the running game is 1.10.60
    bool stops;
  };
  const Case cases[] = {
      {"check off", false, "9.0.0", false},
      {"older version required", true, "1.4.14", false},
      {"this version required", true, "1.10.60", false},
      {"newer version required", true, "1.10.61", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qm::testing::TestRun run;
    StartGame(DynamicData(c.key, c.version));
    RunPicturesOut();
    ASSERT_TRUE(Splash()->container()->IsDone());
    // The pictures end before the splash has loaded: the decision waits for its loading.
    ASSERT_EQ(engine::LoadingScreenId(), "SplashScreen");
    EXPECT_FALSE(ScreenManager::isInitialLoading());
    RunSplashLoaded();
    // Nothing of the save while the splash shows.
    EXPECT_FALSE(SaveFileExists());
    engine::Frame(16);
    EXPECT_FALSE(engine::LogContains("requested while"));
    if (!c.stops) {
      EXPECT_EQ(Analytics().update_messages_shown(), 0);
      EXPECT_TRUE(ScreenManager::isInitialLoading());
      EXPECT_TRUE(engine::IsLoading());
      continue;
    }
    EXPECT_EQ(Analytics().update_messages_shown(), 1);
    engine::Pump(5000);
    // The splash, faded in, stays: no loading, no loading view, no save.
    EXPECT_EQ(Analytics().update_messages_shown(), 1);
    EXPECT_FALSE(engine::IsLoading());
    EXPECT_FALSE(ScreenManager::isInitialLoading());
    EXPECT_EQ(engine::CurrentScreen(), Splash());
    EXPECT_TRUE(engine::OpenDialogsIn(engine::Stage()).empty());
    EXPECT_FALSE(SaveFileExists());
  }
}

TEST_F(SplashTest, ExitingDuringTheSplashClosesTheWindowAndSavesNothing) {
  struct Case {
    const char* name;
    bool update_message;
  };
  for (const Case& c : {Case{"during the pictures", false}, Case{"at the update message", true}}) {
    SCOPED_TRACE(c.name);
    qm::testing::TestRun run;
    StartGame(DynamicData(true, c.update_message ? "99.0.0" : "1.0.0"));
    if (c.update_message) {
      RunPicturesOut();
      RunSplashLoaded();
      engine::Frame(16);
      ASSERT_EQ(Analytics().update_messages_shown(), 1);
    }
    Entry::onExit();
    EXPECT_TRUE(engine::Display().close_requested);
    EXPECT_FALSE(SaveFileExists());
  }
}

}  // namespace
}  // namespace qm::testing
