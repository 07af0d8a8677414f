// The screen manager: changes of screen through the registry copy, what they record in the save,
// the playing screen's saving points, keys and focus through a real change of screen, the exit
// step, the reloads and the initial screen.
#include "game/kit/managers/screen_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/error.h"
#include "core/save_text.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/html_log.h"
#include "engine/input.h"
#include "engine/screen_loader.h"
#include "engine/text_files.h"
#include "game/data/units/startup_values.h"
#include "game/kit/base/base_fixture.h"
#include "game/kit/managers/audio_manager.h"
#include "game/kit/screens/screen_registry.h"
#include "game/profile/user/user_delegates.h"
#include "game/ui/loading/loading_screen.h"

namespace qm::testing {
namespace {

// Runs real changes of screen frame by frame and checks what they leave in the live save, in the
// save file and in a journal of calls. SetUp registers three rows whose preload and create write
// to that journal, then lets the manager take its copy of the registry; a row registered later
// stays unknown to the manager until Initialize runs again. A test starts a change with
// ScreenManager::Fade, which returns while the loading is still to come, and calls Settle to run
// frames until the new screen has faded in.
class ScreenManagerTest : public BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    CopySource("assets/data/scripts/loading/loading_screen_desc.tbl");
    for (const char* id : {"SelectorScreen", "PoliceLocation", "FriendSelectorScreen"})
      Register(id);
    ScreenManager::Initialize();
  }

  // Copies a file from the source tree to the same relative path in the test's own game folder,
  // making the directories first. With overwrite_existing a repeated copy succeeds instead of
  // failing on the file already there.
  void CopySource(const std::string& relative) {
    std::filesystem::path to = home_.path() / "game" / relative;
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(std::string(QM_SOURCE_DIR) + "/" + relative, to,
                               std::filesystem::copy_options::overwrite_existing);
  }

  void Register(const std::string& id) {
    ScreenRegistry::Row row;
    row.id = id;
    row.type = "adventure";
    // The kind follows from the end of the id: PoliceLocation becomes Hidden, while SelectorScreen
    // keeps the row's default kind. The type is "adventure" for all of them.
    if (id.ends_with("Location")) row.kind = ScreenRegistry::RowKind::Hidden;
    // The id is captured by value because the callback runs long after Register has returned and
    // its reference parameter is gone.
    row.preload = [this, id] { journal_.push_back("preload " + id); };
    row.create = [this, id] {
      journal_.push_back("create " + id);
      return engine::MakeScreen<PlayScreen>(id, &journal_);
    };
    ScreenRegistry::Register(std::move(row));
  }

  // Frames until no loading runs and the current screen has faded in.
  PlayScreen* Settle() {
    // The null check has to come before the question about the fade-in. The limit of 300 frames of
    // 16 each, 4800 in all, ends a loading that never finishes, and the caller's checks then fail
    // instead of the test hanging.
    for (int i = 0; i < 300 && (engine::IsLoading() || !engine::CurrentScreen() ||
                                !engine::CurrentScreen()->IsFadeInCompleted());
         ++i)
      engine::Frame(16);
    // Null when no screen is current or when the current one is not a PlayScreen, so callers that
    // use the result assert it first.
    return dynamic_cast<PlayScreen*>(engine::CurrentScreen());
  }

  bool Noted(const std::string& what) const {
    return std::find(journal_.begin(), journal_.end(), what) != journal_.end();
  }
  long Count(const std::string& what) const {
    return std::count(journal_.begin(), journal_.end(), what);
  }

  // Reads the live save in memory, while SaveFile reads what reached the disk. Comparing both
  // tells a value that was recorded from one that was also written.
  static Value Saved(std::initializer_list<Value> path) {
    return RawGetPath(UserSaves::Data(), path);
  }
  // The save file as written, read back.
  TableRef SaveFile() const {
    SaveReadResult read = engine::ReadSaveFile(UserPath(UserSaves::UserFileName));
    return read ? read.root : nullptr;
  }

  // The rows' callbacks and every PlayScreen they make write to this one journal, which is what
  // lets a test compare the order of calls across screens.
  BaseJournal journal_;
};

TEST_F(ScreenManagerTest, AScreenFadesInAndOutThroughTheManager) {
  // Emptied first, so that the value found after the fade can only come from the fade itself.
  UserSaves::Data()->Set("next_screen", Value());
  ScreenManager::Fade("PoliceLocation");
  // Recorded at once, so that a game killed while loading comes back here.
  EXPECT_EQ(UserSaves::Data()->Get("next_screen"), Value("PoliceLocation"));
  EXPECT_EQ(ScreenManager::NextScreen(), "PoliceLocation");

  // The back key during the fade-in does nothing.
  engine::Frame(16);
  engine::Frame(16);
  PlayScreen* police = nullptr;
  // Stops at the first frame on which the new screen is current. Settle would run past the
  // fade-in, the only time in which the ignored back key can be tried.
  for (int i = 0; i < 50 && !police; ++i) {
    engine::Frame(16);
    police = dynamic_cast<PlayScreen*>(engine::CurrentScreen());
  }
  ASSERT_NE(police, nullptr);
  // Without this the key press could land after the fade-in and the check below would mean
  // nothing.
  ASSERT_FALSE(police->IsFadeInCompleted());
  engine::PressKey(engine::Key::Back);
  engine::Frame(16);
  EXPECT_FALSE(Noted("processBackPressed"));

  ASSERT_EQ(Settle(), police);
  // A preload that never ran gives end(), which is not less than any position, so this fails for a
  // missing preload as well as for a late one.
  EXPECT_LT(std::find(journal_.begin(), journal_.end(), "preload PoliceLocation"),
            std::find(journal_.begin(), journal_.end(), "create PoliceLocation"));
  // The fade-in recorded the history and the current screen, cleared the next screen, saved.
  TableRef history = Saved({"screen_history"}).AsTable();
  // Entries are numbered from 1, so the length is itself the key of the newest one.
  TableRef last = history->Get(static_cast<double>(history->Length())).AsTable();
  EXPECT_EQ(last->Get("id"), Value("PoliceLocation"));
  EXPECT_EQ(last->Get("type"), Value("adventure"));
  EXPECT_EQ(Saved({"current_screen", "screen_id"}), Value("PoliceLocation"));
  EXPECT_TRUE(UserSaves::Data()->Get("next_screen").IsNil());
  TableRef file = SaveFile();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(RawGetPath(file, {"current_screen", "screen_id"}), Value("PoliceLocation"));
  // The whole arrival saves exactly once.
  EXPECT_EQ(Count("Serialize"), 1);

  engine::PressKey(engine::Key::Back);
  engine::Frame(16);
  EXPECT_EQ(Count("processBackPressed"), 1);

  // Focus: the screen's steps, then the profile's delegates, in order.
  User::GetDelegates().onFocusLost.Add(this, [this] { journal_.push_back("profile lost"); });
  User::GetDelegates().onFocusGain.Add(this, [this] { journal_.push_back("profile gained"); });
  journal_.clear();
  engine::LoseFocus();
  engine::Frame(16);
  engine::GainFocus();
  engine::Frame(16);
  // On losing focus the screen finishes its own steps and saves before the profile's delegates
  // hear of it; on gaining focus nothing is saved.
  EXPECT_EQ(journal_, (BaseJournal{"FocusLost", "onFocusLostAction", "OnFocusLost", "Serialize",
                                   "profile lost", "FocusGain", "profile gained"}));
  // The delegates are reached through the static User and so outlast this fixture. Handlers left
  // behind would write to a journal that no longer exists; the owner passed to Add is the key that
  // removes them.
  User::GetDelegates().onFocusLost.Remove(this);
  User::GetDelegates().onFocusGain.Remove(this);

  // Leaving: the old screen saves at its fade-out; the new one records itself.
  journal_.clear();
  ScreenManager::Fade("SelectorScreen");
  ASSERT_NE(Settle(), nullptr);
  EXPECT_EQ(engine::CurrentScreen()->GetId(), "SelectorScreen");
  // The first entry is the old screen's save, so not even the new screen's preload comes before
  // it.
  EXPECT_EQ(journal_.front(), "Serialize");  // PoliceLocation's fade-out
  EXPECT_EQ(Saved({"current_screen", "screen_id"}), Value("SelectorScreen"));
  EXPECT_EQ(RawGetPath(SaveFile(), {"current_screen", "screen_id"}), Value("SelectorScreen"));
}

// Two values are compared here. The manager's NextScreen is the target in both cases, but the
// save's next_screen changes only for a target outside the resume list: fading to
// FriendSelectorScreen leaves SelectorScreen in the save, while PoliceLocation replaces it.
TEST_F(ScreenManagerTest, OnlyScreensOutsideTheResumeListBecomeTheNextScreen) {
  struct Case {
    const char* target;
    Value expected;
  };
  for (const Case& c : {Case{"FriendSelectorScreen", Value("SelectorScreen")},
                        Case{"PoliceLocation", Value("PoliceLocation")}}) {
    SCOPED_TRACE(c.target);
    UserSaves::Data()->Set("next_screen", "SelectorScreen");
    ScreenManager::Fade(c.target);
    EXPECT_EQ(UserSaves::Data()->Get("next_screen"), c.expected);
    EXPECT_EQ(ScreenManager::NextScreen(), c.target);
    // Ends this change completely, so that the next case does not start its fade while a loading
    // is running.
    Settle();
  }
  for (std::string_view id : ScreenManager::kResumeList)
    EXPECT_TRUE(ScreenManager::IsInResumeList(id)) << id;
  EXPECT_FALSE(ScreenManager::IsInResumeList("SelectorScreen"));
}

// A restart never resumes on a support or test screen: fading to any of them leaves the save's
// next screen as it was.
TEST_F(ScreenManagerTest, SupportAndTestScreensNeverBecomeTheNextScreen) {
  const char* const support[] = {
      "SupportSplashScreen",   "SupportNewGameSplashScreen", "SupportReloadScreen",
      "SupportReloadHOScreen", "SupportGodModeScreen",       "TestScreen",
      "TestFriendsScreen",     "TestCollectionsScreen",      "TestDialogScreen"};
  for (const char* id : support) Register(id);
  // The manager works on its own copy, so the rows just added need a second Initialize. The three
  // rows from SetUp are met again as duplicates, which are only logged.
  ScreenManager::Initialize();
  for (const char* id : support) {
    SCOPED_TRACE(id);
    // Set anew for each id, because the fade-in that ends the previous round clears the next
    // screen.
    UserSaves::Data()->Set("next_screen", "PoliceLocation");
    ScreenManager::Fade(id);
    EXPECT_EQ(UserSaves::Data()->Get("next_screen"), Value("PoliceLocation"));
    Settle();
  }
}

TEST_F(ScreenManagerTest, AFadeWithoutAKnownScreenFailsBeforeAnythingChanges) {
  ScreenManager::Fade("PoliceLocation");
  Settle();
  engine::ClearAudioRecord();
  // The arrival above has cleared this value, so it is filled again to show that the failing fades
  // leave it alone.
  UserSaves::Data()->Set("next_screen", "PoliceLocation");
  try {
    ScreenManager::Fade("Nowhere");
    FAIL() << "no error";
  } catch (const GameError& e) {
    EXPECT_STREQ(e.what(), "\n\nCan't find screen with ID 'Nowhere'.");
  }
  try {
    // An absent id is refused with a message of its own, different from that of an unknown id.
    ScreenManager::Fade(std::nullopt);
    FAIL() << "no error";
  } catch (const GameError& e) {
    EXPECT_STREQ(e.what(), "\n\nNil value passed while trying to fade to another screen.");
  }
  // No music fade, no loading and no new next screen: both errors are raised before the first side
  // effect.
  EXPECT_TRUE(engine::AudioRecord().empty());
  EXPECT_FALSE(engine::IsLoading());
  EXPECT_EQ(ScreenManager::NextScreen(), "PoliceLocation");
  EXPECT_EQ(UserSaves::Data()->Get("next_screen"), Value("PoliceLocation"));
}

TEST_F(ScreenManagerTest, AChangeOfScreenShowsTheLoadingViewOverTheScreenItLeaves) {
  // The run's first screen has nothing to cover.
  ScreenManager::Fade("SelectorScreen");
  engine::Frame(16);
  EXPECT_EQ(engine::Stage().FindChild(LoadingScreen::kId), nullptr);
  Settle();
  ScreenManager::Fade("PoliceLocation");
  engine::Frame(16);
  auto* view = dynamic_cast<LoadingScreen*>(engine::Stage().FindChild(LoadingScreen::kId));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->next_screen_id(), "PoliceLocation");
  Settle();
  EXPECT_EQ(engine::CurrentScreen()->GetId(), "PoliceLocation");
}

TEST_F(ScreenManagerTest, TheExitStepCountsTheGameTimeOnce) {
  ScreenManager::Fade("PoliceLocation");
  PlayScreen* screen = Settle();
  ASSERT_NE(screen, nullptr);
  engine::Pump(5000);
  // The time not counted yet, in seconds: with the clock at 7000 and 2000 already counted it is 5.
  // It must be taken before the exit, which counts it.
  const double played = (engine::GameTimeMs() - AllGameTime()) / 1000;  // seconds
  EXPECT_GE(played, 5);
  // The statistic may not exist in the save yet; it then counts as 0.
  const double before = Saved({"statistics", "all_game"}).Number().value_or(0);
  screen->Exit();
  EXPECT_DOUBLE_EQ(Saved({"statistics", "all_game"}).AsNumber(), before + played);
  EXPECT_TRUE(engine::Display().close_requested);
  EXPECT_EQ(ScreenManager::NextScreen(), "");
  // A second exit (the window's own) adds nothing that was counted already.
  screen->OnExit();
  EXPECT_DOUBLE_EQ(Saved({"statistics", "all_game"}).AsNumber(), before + played);
  EXPECT_DOUBLE_EQ(RawGetPath(SaveFile(), {"statistics", "all_game"}).AsNumber(), before + played);
}

TEST_F(ScreenManagerTest, ReloadingRebuildsTheCurrentScreenInPlace) {
  std::vector<bool> outcomes;
  ScreenManager::ReloadCurrentScreen([&](bool ok) { outcomes.push_back(ok); });
  EXPECT_EQ(outcomes, std::vector<bool>{true});  // no screen: at once

  ScreenManager::Fade("PoliceLocation");
  PlayScreen* first = Settle();
  ASSERT_NE(first, nullptr);
  // A value that differs from the current screen, so that a reload recording itself as Fade does
  // would be noticed: it would put PoliceLocation here.
  UserSaves::Data()->Set("next_screen", "SelectorScreen");
  engine::ClearAudioRecord();
  journal_.clear();
  ScreenManager::ReloadCurrentScreen([&](bool ok) { outcomes.push_back(ok); });
  EXPECT_EQ(UserSaves::Data()->Get("next_screen"), Value("SelectorScreen"));
  EXPECT_EQ(engine::Stage().FindChild(LoadingScreen::kId), nullptr);
  Settle();
  EXPECT_EQ(outcomes, (std::vector<bool>{true, true}));
  // The journal was cleared after the first arrival, so this entry proves that the screen was
  // built a second time.
  EXPECT_TRUE(Noted("create PoliceLocation"));
  EXPECT_EQ(engine::CurrentScreen()->GetId(), "PoliceLocation");
  EXPECT_EQ(ScreenManager::NextScreen(), "PoliceLocation");
  EXPECT_TRUE(engine::LogContains("[game] Reloading screen with ID 'PoliceLocation'."));

  // The same reload, but covered by the loading view that the plain one leaves out.
  ScreenManager::ReloadCurrentScreenWithLoadingView([&](bool ok) { outcomes.push_back(ok); });
  engine::Frame(16);
  EXPECT_NE(engine::Stage().FindChild(LoadingScreen::kId), nullptr);
  Settle();
  EXPECT_EQ(outcomes.size(), 3u);
}

TEST_F(ScreenManagerTest, ASecondInitializeKeepsTheFirstRowsAndLogsEachDuplicate) {
  // SetUp has already initialized the manager once; clearing the log makes sure the duplicates
  // found below come from the second call.
  engine::ClearLogRecord();
  ScreenManager::Initialize();
  for (const char* id : {"SelectorScreen", "PoliceLocation", "FriendSelectorScreen"})
    EXPECT_TRUE(engine::LogContains(std::string("Screen '") + id + "' dublicate found")) << id;
  EXPECT_NE(ScreenManager::FindScreen("PoliceLocation"), nullptr);
}

TEST_F(ScreenManagerTest, TheInitialScreenIsTheSavedOneThatCanBeOpened) {
  struct Case {
    const char* name;
    Value next;
    Value current;
    const char* expected;
  };
  // The next screen wins if it has a row, then the current screen if it has one and is not the
  // friend's town; otherwise SelectorScreen opens. The row is filled in every case, including the
  // fallback.
  const Case cases[] = {
      {"the next screen", Value("PoliceLocation"), Value("SelectorScreen"), "PoliceLocation"},
      {"the current screen with a row", Value(), Value("PoliceLocation"), "PoliceLocation"},
      // A start resumes a scene, never a friend's town.
      {"a friend's town", Value(), Value("FriendSelectorScreen"), "SelectorScreen"},
      {"a current screen without a row", Value(), Value("GoneLocation"), "SelectorScreen"},
      {"nothing saved", Value(), Value(), "SelectorScreen"},
      // A next screen this build does not have opens the town map rather than nothing.
      {"a next screen without a row", Value("GoneLocation"), Value(), "SelectorScreen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserSaves::Data()->Set("next_screen", c.next);
    UserSaves::Data()->Set("current_screen", Table::Map({{"screen_id", c.current}}));
    ScreenManager::InitialScreenData data = ScreenManager::GetInitialScreenData();
    EXPECT_EQ(data.screen_id, c.expected);
    ASSERT_NE(data.row, nullptr);
    EXPECT_EQ(data.row->id, c.expected);
  }
}

}  // namespace
}  // namespace qm::testing
