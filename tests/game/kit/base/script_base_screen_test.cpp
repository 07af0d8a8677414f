// The playing-screen base: its saving points, the back key, focus changes, the exit step, the
// default hooks of the current screen, the dialog stack and DebugMessage.
#include "game/kit/base/script_base_screen.h"

#include <gtest/gtest.h>

#include "core/error.h"
#include "core/save_text.h"
#include "engine/callbacks.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/html_log.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/text_files.h"
#include "game/bridges/system/kalvo_offer_manager.h"
#include "game/data/balance/balance_access.h"
#include "game/data/units/startup_values.h"
#include "game/kit/base/base_fixture.h"
#include "game/kit/managers/screen_manager.h"
#include "game/kit/support/support_seams.h"
#include "game/profile/user/user_delegates.h"
#include "game/top/main/seams.h"
#include "services/local_game_service.h"
#include "services/notifications.h"
#include "services/services.h"

namespace qm::testing {
namespace {

// Loads real screens through the engine and checks what the playing-screen base does at the points
// of their life: fade-in, focus changes, back key, fade-out and exit. PlayScreen reports its hooks
// into journal_, so the order of steps can be compared as a list, and tests clear the journal
// first to drop what loading wrote. Where saving matters, the checks look at the live save and at
// the file read back from disk. Key presses, focus changes and loads are taken up by engine
// frames, so a Frame or Pump stands between the cause and its check.
class ScriptBaseScreenTest : public BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    Seams::ConnectAll();
  }
  // The save as it stands in the file.
  TableRef SavedFile() {
    // Read back from disk, so a check on it proves that a write took place and not just that the
    // live save changed.
    SaveReadResult read = engine::ReadSaveFile(UserPath(UserSaves::UserFileName));
    return read.root;
  }
  static void BecomeSuperUser() {
    Balance::Publish(Balance::Ref(Value(Table::Map({{"allow_support", true}}))));
    SetSupportEnabled(true);
  }
  // Notes the profile's focus delegates in the journal.
  void ListenToProfile() {
    // The handlers are registered under the fixture as owner and write into its journal_, so they
    // add the profile's turn to the same ordered list as the screen's own steps.
    User::GetDelegates().onFocusLost.Add(this, [this] { journal_.push_back("profile lost"); });
    User::GetDelegates().onFocusGain.Add(this, [this] { journal_.push_back("profile gain"); });
  }

  BaseJournal journal_;
};

TEST_F(ScriptBaseScreenTest, FadeInRecordsHistoryAndCurrentScreenThenSaves) {
  // Set beforehand so that its removal by the fade-in can be seen.
  UserSaves::Data()->Set("next_screen", "HistoryScreen");
  PlayScreen* screen = LoadPlayScreen("HistoryScreen", &journal_);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(journal_[0], "OnFadeIn");
  EXPECT_EQ(journal_[1], "Serialize");

  TableRef file = SavedFile();
  ASSERT_NE(file, nullptr);
  // The same checks on the live save and on the file show that the history and current screen were
  // recorded before the save was written, not after.
  for (const TableRef& save : {UserSaves::Data(), file}) {
    EXPECT_TRUE(save->Get("next_screen").IsNil());
    EXPECT_EQ(RawGetPath(Value(save), {"current_screen", "screen_id"}), Value("HistoryScreen"));
    Value history = save->Get("screen_history");
    ASSERT_TRUE(history.IsTable());
    // Lists count from 1, so Length is the index of the newest entry.
    Value last = history.TablePtr()->RawGet(history.TablePtr()->Length());
    EXPECT_EQ(RawGetPath(last, {"id"}), Value("HistoryScreen"));
    EXPECT_EQ(RawGetPath(last, {"type"}), Value("adventure"));
  }
  EXPECT_EQ(RawGetPath(UserSaves::Data(), {"last_adventure", "id"}), Value("HistoryScreen"));
}

TEST_F(ScriptBaseScreenTest, TheBackKeyActsOnlyOnceTheFadeInHasCompleted) {
  // Loaded by hand so that the test can stop the frames in the middle of the fade-in.
  engine::LoadRequest request;
  request.screen_id = "BackScreen";
  request.create = [this] { return engine::MakeScreen<PlayScreen>("BackScreen", &journal_); };
  engine::LoadScreen(std::move(request));
  while (!engine::CurrentScreen() ||
         engine::CurrentScreen()->phase() != engine::ScreenPhase::FadingIn)
    engine::Frame(16);
  auto* screen = dynamic_cast<PlayScreen*>(engine::CurrentScreen());
  ASSERT_NE(screen, nullptr);
  screen->OnBackPressed();
  EXPECT_FALSE(screen->IsBackAllowed());
  EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "processBackPressed"), 0);

  engine::Pump(200);
  ASSERT_TRUE(screen->IsFadeInCompleted());
  engine::PressKey(engine::Key::Back);
  engine::Frame(16);
  // Exactly one: the press during the fade-in was dropped, not kept for later.
  EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "processBackPressed"), 1);
}

TEST_F(ScriptBaseScreenTest, FocusLostAndGainedRunTheirStepsInOrder) {
  PlayScreen* screen = LoadPlayScreen("FocusScreen", &journal_);
  ListenToProfile();
  services::Notifications().Schedule("come back",
                                     engine::LocalCalendar(engine::DeviceTime() + 3600));
  // Starts the session now; with the clock moved 30 seconds on below, the focus loss must bring
  // game_play_time to about 30.
  UserSaves::Data()->Set("session_start_time", engine::DeviceTime());
  journal_.clear();

  engine::SetDeviceTime(engine::DeviceTime() + 30);
  engine::LoseFocus();
  engine::Frame(16);
  EXPECT_EQ(journal_, (std::vector<std::string>{"FocusLost", "onFocusLostAction", "OnFocusLost",
                                                "Serialize", "profile lost"}));
  EXPECT_NEAR(UserSaves::Data()->Get("game_play_time").AsNumber(), 30, 1);
  // The focus loss wrote the save (the root keeps watched keys in their stored "__" form).
  TableRef file = SavedFile();
  ASSERT_NE(file, nullptr);
  Value written = file->RawGet("game_play_time");
  // RawGet looks a key up as it is stored, so the plain name is tried first and the prefixed one
  // next.
  if (written.IsNil()) written = file->RawGet("__game_play_time");
  EXPECT_NEAR(written.AsNumber(), UserSaves::Data()->Get("game_play_time").AsNumber(), 1e-9);

  journal_.clear();
  engine::GainFocus();
  engine::Frame(16);
  EXPECT_EQ(journal_, (std::vector<std::string>{"FocusGain", "profile gain"}));
  EXPECT_TRUE(services::Notifications().List().empty());
  // Gaining focus restarts the session at the current time. Left at its old value, the 30 seconds
  // already added would be counted again at the next loss.
  EXPECT_NEAR(UserSaves::Data()->Get("session_start_time").AsNumber(), engine::DeviceTime(), 1);
  (void)screen;
}

TEST_F(ScriptBaseScreenTest, FocusLossInDevModeOrWhileLoadingOnlyReports) {
  PlayScreen* screen = LoadPlayScreen("FocusScreen", &journal_);
  engine::DeviceProfile dev = engine::Device();
  dev.dev_mode = true;
  engine::SetDevice(dev);
  journal_.clear();
  screen->FocusLost();
  EXPECT_EQ(journal_, std::vector<std::string>{"FocusLost"});

  // Dev mode is switched off again, so that in the second half the loading alone can be what holds
  // the steps back.
  dev.dev_mode = false;
  engine::SetDevice(dev);
  // A 500 ms fade-out keeps the old screen current after one 16 ms frame while the load is already
  // under way; the two asserts below confirm it.
  screen->SetFadeOutTime(500);
  engine::LoadRequest next;
  next.screen_id = "Next";
  next.create = [] { return engine::MakeScreen<engine::Screen>("Next"); };
  engine::LoadScreen(std::move(next));
  engine::Frame(16);
  ASSERT_TRUE(engine::IsLoading());
  ASSERT_EQ(engine::CurrentScreen(), screen);
  journal_.clear();
  screen->FocusLost();
  EXPECT_EQ(journal_, std::vector<std::string>{"FocusLost"});
}

TEST_F(ScriptBaseScreenTest, TheExitStepCountsEachStretchOfGameTimeOnce) {
  PlayScreen* screen = LoadPlayScreen("ExitScreen", &journal_);
  ScreenManager::SetNextScreen("PoliceLocation");
  // Moves the mark for counted time to now, so the time spent loading the screen stays out of the
  // sums below.
  SetAllGameTime(engine::GameTimeMs());
  auto all_game = [] { return RawGetPath(UserSaves::Data(), {"statistics", "all_game"}); };
  const double before = all_game().AsNumber();

  engine::Pump(1500);
  EXPECT_TRUE(screen->OnExit());
  EXPECT_DOUBLE_EQ(all_game().AsNumber(), before + 1.5);  // seconds, as game_play_time
  const double after_first = all_game().AsNumber();
  EXPECT_TRUE(screen->OnExit());  // the exit dialog, then the engine's exit
  // The first exit step moved the mark forward, so a second one with no frames between adds 0.
  // After 500 ms more, Exit adds 0.5, which makes 2.0 over the start.
  EXPECT_DOUBLE_EQ(all_game().AsNumber(), after_first);
  engine::Pump(500);
  screen->Exit();
  EXPECT_DOUBLE_EQ(all_game().AsNumber(), after_first + 0.5);

  EXPECT_TRUE(engine::Display().close_requested);
  EXPECT_EQ(ScreenManager::NextScreen(), "");  // no fade is under way after an exit
  EXPECT_EQ(UserSaves::Data()->Get("real_time_elapsed"), Value(engine::DeviceTime()));
  EXPECT_EQ(RawGetPath(Value(SavedFile()), {"statistics", "all_game"}), all_game());
}

// One row per request hook. Holding the hook as a member pointer lets a single loop run the same
// checks on the four methods.
struct RequestCase {
  const char* name;
  void (ScriptBaseScreen::*hook)(const std::string&);
  const char* log;
  const char* section;  // the save's pending marks; none for PrepareForOffer
};

TEST_F(ScriptBaseScreenTest, OffersPopupsAndTabsAreLoggedAndKeptPending) {
  PlayScreen* screen = LoadPlayScreen("OfferScreen", &journal_);
  const RequestCase cases[] = {
      {"offer", &ScriptBaseScreen::ProcessOffer, "Kalvo Store Offer: 'place_1'", "kalvo_events"},
      {"prepare", &ScriptBaseScreen::PrepareForOffer, "Kalvo Store PrepareForOffer: 'place_1'",
       nullptr},
      {"popup", &ScriptBaseScreen::ProcessPopup, "KHVL popup: 'place_1'", "khvl_popups"},
      {"tab", &ScriptBaseScreen::ProcessTab, "KHVL tab: 'place_1'", "khvl_tabs"},
  };
  for (const RequestCase& c : cases) {
    SCOPED_TRACE(c.name);
    (screen->*c.hook)("place_1");
    EXPECT_TRUE(engine::LogContains(c.log));
    // A null section stands for the hook that leaves no pending mark, and it must not reach
    // RawGetPath as a key.
    if (c.section) {
      EXPECT_EQ(RawGetPath(UserSaves::Data(), {c.section, "place_1"}), Value(true));
    }
  }
  EXPECT_FALSE(Truthy(RawGetPath(UserSaves::Data(), {"kalvo_events", "place_2"})));
}

TEST_F(ScriptBaseScreenTest, TheDialogStackReopensTheDialogTheBankClosed) {
  PlayScreen* screen = LoadPlayScreen("StackScreen", &journal_);
  screen->OpenDialogPopStack();  // empty: nothing
  EXPECT_EQ(screen->DialogStackSize(), 0u);

  DialogA* shop = DialogA::OpenInstance(screen);
  shop->Close();
  // Goes through the delegate and not the method, as an outside caller would. The dialog is
  // already closed, and popping has to open it again and take it off the stack.
  screen->onOpenDialogPushStack()(shop->SharedSelf());
  EXPECT_EQ(screen->DialogStackSize(), 1u);
  screen->onOpenDialogPopStack()();
  EXPECT_TRUE(shop->IsOpened());
  EXPECT_EQ(screen->DialogStackSize(), 0u);
}

TEST_F(ScriptBaseScreenTest, FadeOutDropsTheStackAndItsListeners) {
  PlayScreen* screen = LoadPlayScreen("StackScreen", &journal_);
  int empties = 0;
  screen->SubscribeToEmptyDialogCallback(this, [&] { ++empties; });
  screen->OpenDialogPushStack(DialogA::CreateInstance(screen)->SharedSelf());
  ListenToProfile();
  // Makes the fade-out outlast the 16 ms frame, so the test can look while the screen is still in
  // that phase.
  screen->SetFadeOutTime(200);
  engine::LoadRequest next;
  next.screen_id = "Next";
  next.create = [] { return engine::MakeScreen<engine::Screen>("Next"); };
  engine::LoadScreen(std::move(next));
  engine::Frame(16);  // the fade-out starts
  ASSERT_EQ(screen->phase(), engine::ScreenPhase::FadingOut);
  EXPECT_EQ(screen->DialogStackSize(), 0u);
  EXPECT_TRUE(screen->onEmptyDialogQueueCallback().Empty());
  EXPECT_TRUE(screen->onOpenDialogPushStack().Empty());
  EXPECT_TRUE(User::GetDelegates().onFocusLost.Empty());
  // The listener was dropped without being called: clearing the stack and the callbacks does not
  // count as the queue running empty.
  EXPECT_EQ(empties, 0);
}

TEST_F(ScriptBaseScreenTest, DebugMessageShowsOnlyForTheSuperUserOnAScreenWithAPopup) {
  PlayScreen* screen = LoadPlayScreen("DebugScreen", &journal_);
  DebugMessage("hidden");
  EXPECT_TRUE(screen->GetDebugPopup()->Messages().empty());

  BecomeSuperUser();
  DebugMessage("shown", 3);
  // One message, not two: the one sent before the super-user rights were granted was discarded,
  // not held back.
  ASSERT_EQ(screen->GetDebugPopup()->Messages().size(), 1u);
  EXPECT_EQ(screen->GetDebugPopup()->Messages()[0].count, 3);
  EXPECT_EQ(screen->GetField<DebugPopup>(ScriptBaseScreen::kDebugField), screen->GetDebugPopup());

  LoadPlainScreen("Plain");
  DebugMessage("nowhere");  // a screen without a pop-up: nothing, no failure
}

TEST_F(ScriptBaseScreenTest, ScriptErrorsAndWarningsAreLoggedAndShown) {
  PlayScreen* screen = LoadPlayScreen("ErrorScreen", &journal_);
  BecomeSuperUser();
  screen->OnScriptError("quest.tbl", 12, "bad key");
  screen->OnScriptWarning("shop.tbl", 3, "old field");
  // File, line and text are joined with nothing between them: quest.tbl, 12 and bad key give
  // quest.tbl12bad key.
  EXPECT_TRUE(engine::LogContains("[ERROR] quest.tbl12bad key"));
  EXPECT_TRUE(engine::LogContains("[WARNING] shop.tbl3old field"));
  const auto& messages = screen->GetDebugPopup()->Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].count, 2);
  EXPECT_EQ(messages[1].count, 3);
}

// Failures caught at the frame's boundaries and offer text that does not decode reach the super
// user's debug pop-up of the current screen; other players see nothing.
TEST_F(ScriptBaseScreenTest, BoundaryFailuresShowInTheSuperUsersPopup) {
  PlayScreen* screen = LoadPlayScreen("ErrorScreen", &journal_);
  // The exception is thrown from a posted callback inside the next frame. The test carries on
  // after Frame, so it was caught there and did not reach the caller.
  auto fail = [] { engine::Post([] { throw GameError("the quest has no task"); }); };
  fail();
  engine::Frame(16);
  EXPECT_TRUE(screen->GetDebugPopup()->Messages().empty());

  BecomeSuperUser();
  fail();
  engine::Frame(16);
  // The JSON text breaks off after the colon, so reading it fails and the error goes to the
  // pop-up.
  KalvoOfferManager::OnOfferTouched("appOpen", R"({"type": )", "Regular");
  const auto& messages = screen->GetDebugPopup()->Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].label->text(), "the quest has no task");
  EXPECT_EQ(messages[0].count, 2);
  EXPECT_FALSE(messages[1].label->text().empty());  // the reader's own error text
  EXPECT_EQ(messages[1].count, 5);
}

class BackgroundScreen : public PlayScreen {
 public:
  using PlayScreen::PlayScreen;

 protected:
  std::optional<std::string> BackgroundSprite() const override { return "map_back_spr"; }
};

TEST_F(ScriptBaseScreenTest, TheSceneLayerHoldsTheBackgroundAndCanRefuseInput) {
  auto* screen = LoadPlayScreen<BackgroundScreen>("BackScreen", &journal_, false);
  ASSERT_NE(screen, nullptr);
  engine::Dialog* scene = screen->GetSceneLayer();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->id(), "scene");
  EXPECT_TRUE(scene->IsOpened());
  EXPECT_FALSE(scene->IsModal());
  auto* back = dynamic_cast<engine::Image*>(screen->GetBackground());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->id(), "screen_background");
  EXPECT_EQ(back->parent(), scene);
  // The sprite is changed on the existing image, so the back pointer taken earlier is still the
  // one to look at.
  screen->ChangeBackSprite("winter_back_spr");
  EXPECT_EQ(back->sprite(), "winter_back_spr");

  auto button = engine::Make<engine::Widget>("tap_me");
  button->SetRect(10, 10, 50, 50);
  button->AddListener(engine::kEventClick, [](const engine::Event&) {});
  screen->AttachToScene(button);
  EXPECT_EQ(engine::HitTestStage(20, 20), button.get());
  screen->Enable(false);
  // Checked as not the button instead of null, because another widget may take the hit.
  EXPECT_NE(engine::HitTestStage(20, 20), button.get());
  screen->Enable(true);
  EXPECT_EQ(engine::HitTestStage(20, 20), button.get());
}

TEST_F(ScriptBaseScreenTest, ThePauseDialogAndThePopupComeWithTheScreen) {
  PlayScreen* screen = LoadPlayScreen("PauseScreen", &journal_);
  engine::Dialog* pause = screen->GetPauseDialog();
  ASSERT_NE(pause, nullptr);
  EXPECT_EQ(pause->id(), "pause_dlg");
  EXPECT_EQ(pause->GetScreen(), screen);
  EXPECT_FALSE(pause->IsModal());
  DebugPopup* popup = screen->GetDebugPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->id(), "debug_popup");
  EXPECT_EQ(popup->z(), 32000);
}

// The support mode attaches itself through the seams: a recorder in their place hears the
// overlay's turns for the super user, the keys and the dialogs, in the order they come.
TEST_F(ScriptBaseScreenTest, TheSupportModeHearsTheScreenThroughItsSeams) {
  BaseJournal heard;
  // A reference to the live seams, so the assignments below take effect for the screens loaded
  // afterwards.
  SupportSeams::State& seams = SupportSeams::Get();
  seams.create_overlay = [&](const TesterView& view) {
    heard.push_back("create " + view.screen->GetId());
  };
  seams.check_super_user = [&](engine::Screen* s) { heard.push_back("check " + s->GetId()); };
  seams.destroy_overlay = [&](engine::Screen* s) { heard.push_back("destroy " + s->GetId()); };
  seams.press_key = [&](const TesterView& view, std::string_view key) {
    heard.push_back("key " + std::string(key) + " " + view.screen->GetId());
  };
  seams.process_action = [&](std::string_view action, SupportSeams::CompiledSetNotice*) {
    heard.emplace_back(action);
  };

  // A player who is no super user gets no overlay at the fade-in.
  LoadPlayScreen("PlainPlayer", &journal_);
  EXPECT_EQ(heard, (BaseJournal{}));
  BecomeSuperUser();
  PlayScreen* screen = LoadPlayScreen("SupportScreen", &journal_);
  ASSERT_NE(screen, nullptr);
  // PlainPlayer got no overlay, yet its unload still calls destroy_overlay, so that function has
  // to accept a screen without one. The old screen's destroy comes before the new one's create.
  EXPECT_EQ(heard, (BaseJournal{"destroy PlainPlayer", "create SupportScreen"}));

  heard.clear();
  // Logging out takes the overlay off the current screen, and logging in puts it back and then
  // runs the check, with no new load.
  User::GetDelegates().onSuperUserLogout();
  User::GetDelegates().onSuperUserLogin();
  engine::PressKey(engine::Key::F11);
  engine::Frame(16);
  DialogA::OpenInstance(screen);
  engine::Pump(1000);
  DialogA::CloseInstance(screen);
  engine::Pump(1000);
  EXPECT_EQ(heard,
            (BaseJournal{"destroy SupportScreen", "create SupportScreen", "check SupportScreen",
                         "key f11 SupportScreen", "DIALOG_OPENED", "DIALOG_CLOSED"}));

  // Its unload detaches the overlay; the next screen's fade-in attaches its own.
  heard.clear();
  LoadPlayScreen("NextScreen", &journal_);
  EXPECT_EQ(heard, (BaseJournal{"destroy SupportScreen", "create NextScreen"}));
}

TEST_F(ScriptBaseScreenTest, TheGameServiceSignInStartsAfterTheInitialLoading) {
  auto game_service = std::make_shared<services::LocalGameService>();
  services::Install(game_service);
  // Set ahead of the load, so that the first screen finds it on; the frames pumped afterwards give
  // the sign-in time to run.
  ScreenManager::SetInitialLoading(true);
  LoadPlayScreen("FirstScreen", &journal_);
  engine::Pump(100);
  EXPECT_TRUE(game_service->IsSignedIn());
}

TEST_F(ScriptBaseScreenTest, TheDefaultHooksOfTheCurrentScreenDoNothing) {
  PlayScreen* screen = LoadPlayScreen("HookScreen", &journal_);
  // The hooks are reached by casting the current screen to an interface, so one object has to
  // answer to all three.
  auto* pause_host = dynamic_cast<PauseHostScreen*>(engine::CurrentScreen());
  auto* profile_host = dynamic_cast<ProfileHooksScreen*>(engine::CurrentScreen());
  auto* dialog_host = dynamic_cast<DialogHostScreen*>(engine::CurrentScreen());
  ASSERT_TRUE(pause_host && profile_host && dialog_host);
  pause_host->onDialogOpening();
  pause_host->UpdatePauseButton(true);
  pause_host->startPauseTransform(false, true);
  pause_host->onDialogClose();
  profile_host->OnSetTutorialActive(true);
  profile_host->PushEventToStack("money", {Value(5)});
  EXPECT_TRUE(dialog_host->IsDialogQueueEmpty());
  EXPECT_EQ(dialog_host->GetDialogOrder("anything"), 1);
  // Compares addresses: the interface must hand out the screen's own queue, not a copy.
  EXPECT_EQ(&dialog_host->GetDialogQueue(), &screen->GetDialogQueue());
}

}  // namespace
}  // namespace qm::testing
