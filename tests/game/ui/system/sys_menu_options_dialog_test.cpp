// The options dialog: its build and the button places by auto-update mode and button layout on
// each device class, the game-service button of each store and its half-second refresh, the
// Facebook button with and without network, the credits button with and without its content
// pack, the automatic-download switch and the release of waiting downloads when it closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/run.h"
#include "engine/audio.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/html_log.h"
#include "engine/input.h"
#include "game/common/constants/game_constants.h"
#include "game/common/constants/store_info.h"
#include "game/data/downloads/dlc_table.h"
#include "game/kit/base/base_fixture.h"
#include "game/kit/base/ui_steps.h"
#include "game/kit/managers/audio_manager.h"
#include "game/kit/managers/screen_manager.h"
#include "game/kit/screens/screen_registry.h"
#include "game/profile/user/user_small_records.h"
#include "game/ui/dialogs/connection_error_dialog.h"
#include "game/ui/downloads/download_dialogs.h"
#include "game/ui/system/sys_menu_options_dialog.h"
#include "services/local_downloads.h"
#include "services/local_game_service.h"
#include "services/local_social.h"
#include "services/services.h"

namespace qm::testing {
namespace {

using Modes = SysMenuOptionsDialog::Modes;

class OptionsTest : public BaseTest {
 protected:
  void SetUp() override { Start(kTablet43); }

  // Services and the two target screens are registered before the screen manager starts and the
  // first screen loads. The default store is Apple, so a test that says nothing about stores gets
  // the dialog with the auto-update group shown.
  void Start(const DeviceCase& d) {
    StartOn(d);
    Constants::Initialize();
    UseStore(Store::APPLE);
    for (const char* file : {"assets/data/scripts/dialogs/desc/sys_options_desc.tbl",
                             "assets/data/scripts/dialogs/desc/connection_error_dialog_desc.tbl",
                             "assets/data/scripts/dialogs/desc/base_info_dialog_desc.tbl",
                             "assets/data/scripts/dialogs/desc/khvl_notification_dialog_desc.tbl",
                             "assets/data/scripts/loading/loading_screen_desc.tbl",
                             "assets/data/scripts/loading/loading_facebook_screen_desc.tbl"})
      CopySourceFile(file);
    for (const char* unit : kDownloadDialogsLayouts) CopySourceFile(std::string(unit) + ".tbl");
    facebook_->Init("");
    services::InstallFacebook(facebook_);
    services::Install(game_service_);
    services::Install(downloads_);
    // The login and the credits fade to these screens, so both ids need a row in the registry.
    for (const char* id : {"FacebookLoginScreen", "CreditsScreen"}) Register(id);
    ScreenManager::Initialize();
    screen_ = LoadPlayScreen("SelectorScreen", &journal_);
    ASSERT_NE(screen_, nullptr);
  }

  void Register(const std::string& id) {
    ScreenRegistry::Row row;
    row.id = id;
    row.type = "adventure";
    // The closure copies the id but holds the fixture by pointer, so it may run only while the
    // fixture lives. The journal line it writes is the one Noted looks for when a test waits for a
    // fade to build its screen.
    row.create = [this, id] {
      journal_.push_back("create " + id);
      return engine::MakeScreen<PlayScreen>(id, &journal_);
    };
    ScreenRegistry::Register(std::move(row));
  }

  // Replaces the installed store. Call it before opening the dialog: one that is already open
  // keeps the auto-update group it was opened with.
  static void UseStore(std::string_view id) {
    StoreInfo::Install(Table::Map({{"id", std::string(id)},
                                   {"url", "https://store.example/quillmarsh"},
                                   {"bundle_id", Table::Map({{"tablet", "com.example.qm"}})},
                                   {"purchases", Table::New()}}),
                       "options test store");
  }

  // Content downloads on, with the credits' pack listed.
  static void UseContentPacks() {
    // Works on a copy of the current profile, so the screen size and the other device settings
    // chosen by Start stay as they are.
    engine::DeviceProfile device = engine::Device();
    device.downloads_enabled = true;
    engine::SetDevice(device);
    Dlc::Set(Table::Map({{"downloads", Table::Map({{"CommonInterface", Table::New()}})}}));
  }

  // Opens the dialog and waits until it is fully open. The check is an EXPECT because a fatal
  // assertion cannot be used in a function that returns a value, so a failed opening is recorded
  // and the test goes on.
  SysMenuOptionsDialog* OpenOptions(Modes mode = Modes::FourButtons) {
    SysMenuOptionsDialog* dialog = SysMenuOptionsDialog::OpenInstance(screen_, mode);
    Settle();
    EXPECT_TRUE(dialog->IsOpened());
    return dialog;
  }
  static void CloseAndSettle(SysMenuOptionsDialog* dialog) {
    dialog->Close();
    Settle();
  }

  // The dialog takes 300 to open, so 400 leaves a margin of 100 for the animation to end.
  static void Settle() { engine::Pump(400); }
  bool Noted(const std::string& what) const {
    return std::find(journal_.begin(), journal_.end(), what) != journal_.end();
  }
  // Reads the screen the manager has been asked to go to, which is known before the fade has built
  // that screen.
  static const std::string& NextScreen() {
    return qm::Run().Get<ScreenManager::State>().NextScreen;
  }
  // Searches by fragment, so a test can name the event without spelling out the whole analytics
  // entry.
  bool Reported(const std::string& fragment) const {
    for (const auto& e : analytics_->entries())
      if (e.text.find(fragment) != std::string::npos) return true;
    return false;
  }

  // The installed service and this handle are the same object: what a test sets here is what the
  // dialog sees, and what the dialog asks for can be read back here.
  std::shared_ptr<services::LocalSocial> facebook_ =
      std::make_shared<services::LocalSocial>("facebook");
  std::shared_ptr<services::LocalGameService> game_service_ =
      std::make_shared<services::LocalGameService>();
  std::shared_ptr<services::LocalDownloads> downloads_ =
      std::make_shared<services::LocalDownloads>("");
  PlayScreen* screen_ = nullptr;
  BaseJournal journal_;
};

TEST_F(OptionsTest, TheDialogIsBuiltInItsOrderWithItsFlagsAndTexts) {
  SysMenuOptionsDialog* dialog = OpenOptions();
  EXPECT_EQ(dialog->id(), "sys_options_dlg");
  EXPECT_FALSE(dialog->DoSerialize());
  EXPECT_TRUE(dialog->QueueProcess());
  EXPECT_TRUE(dialog->WaitQueueFree());
  EXPECT_FALSE(dialog->CloseOnFocusLost());
  EXPECT_TRUE(dialog->IsShaded());
  EXPECT_EQ(dialog->ShadingColor(), 0x88000000u);
  EXPECT_EQ(dialog->OpenDurationMs(), 300);
  // The whole list is compared, so a child that is added, dropped or moved fails the test.
  EXPECT_EQ(ChildIds(*dialog),
            (std::vector<std::string>{"UI_disable_btn", "sys_menu_options_dialog_back", "title_lbl",
                                      "music_volume_lbl", "sound_volume_lbl", "music_volume_trb",
                                      "sound_volume_trb", "ok_btn", "close_btn", "fb_btn",
                                      "social_btn", "credits_btn", "autoupdate_img",
                                      "autoupdate_chk", "autoupdate_lbl", "autoupdate_btn"}));
  EXPECT_EQ(dialog->title_lbl()->text(), "menu_options_panel_label");
  EXPECT_EQ(dialog->ok_btn()->text(), "btn_menu_ok");
  EXPECT_EQ(dialog->ok_btn()->sprites().hit, "medium_green_btn_up_spr");
  EXPECT_EQ(dialog->credits_btn()->text(), "menu_btn");
  EXPECT_EQ(dialog->credits_btn()->sprites().over, "credits_btn_over_spr");
  EXPECT_EQ(dialog->credits_btn()->caption().shadow_font, "game_center_btn_shd_fnt");
  EXPECT_EQ(dialog->fb_btn()->caption().font, "fb_btn_fnt");
  EXPECT_EQ(dialog->fb_btn()->caption_offset(), (engine::Point{20, 0}));
  // The game-service button takes the Facebook button's text offset.
  EXPECT_EQ(dialog->social_btn()->caption_offset(), (engine::Point{20, 0}));
  EXPECT_EQ(dialog->autoupdate_img()->sprite(), "autoupdate_spr");
  EXPECT_EQ(dialog->autoupdate_lbl()->text(), "autoupdate_lbl");
  EXPECT_EQ(Sounds("int_dialog_open_snd"), 1);
}

// The places depend on two things: whether the store shows the auto-update group, and how many
// buttons the mode asks for. Each case opens a dialog with its own store and mode.
TEST_F(OptionsTest, ButtonsTakeTheirRectsForTheAutoUpdateModeAndTheButtonLayout) {
  struct Case {
    const char* name;
    std::string_view store;
    Modes mode;
    bool autoupdate_shown;
    engine::Rect fb;
    engine::Rect social;
    // False in the three-button cases; the credits rectangle is then left empty and is not
    // compared.
    bool credits_shown;
    engine::Rect credits;
  };
  // The two upper buttons stand side by side with a gap of 20: 292 + 210 + 20 = 522. Credits is
  // centred below them: the pair spans 292 to 732, its middle is 512, and 512 - 105 = 407. Where
  // the auto-update group is shown the rows sit higher and closer: with four buttons on Apple the
  // gap between rows is 430 - (368 + 56) = 6, on Google it is 452 - (376 + 60) = 16.
  const Case cases[] = {
      {"apple, three",
       Store::APPLE,
       Modes::ThreeButtons,
       true,
       {292, 380, 210, 60},
       {522, 380, 210, 60},
       false,
       {}},
      {"apple, four",
       Store::APPLE,
       Modes::FourButtons,
       true,
       {292, 368, 210, 56},
       {522, 368, 210, 56},
       true,
       {407, 430, 210, 56}},
      {"apple, five",
       Store::APPLE,
       Modes::FiveButtons,
       true,
       {292, 366, 210, 52},
       {522, 366, 210, 52},
       true,
       {407, 424, 210, 52}},
      {"google, three",
       Store::GOOGLE,
       Modes::ThreeButtons,
       false,
       {292, 392, 210, 60},
       {522, 392, 210, 60},
       false,
       {}},
      {"google, four",
       Store::GOOGLE,
       Modes::FourButtons,
       false,
       {292, 376, 210, 60},
       {522, 376, 210, 60},
       true,
       {407, 452, 210, 60}},
      {"amazon, five",
       Store::AMAZON,
       Modes::FiveButtons,
       false,
       {292, 372, 210, 56},
       {522, 372, 210, 56},
       true,
       {407, 440, 210, 56}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseStore(c.store);
    SysMenuOptionsDialog* dialog = OpenOptions(c.mode);
    EXPECT_EQ(dialog->GetMode(), c.mode);
    EXPECT_EQ(dialog->autoupdate_btn()->IsVisible(), c.autoupdate_shown);
    EXPECT_EQ(dialog->autoupdate_chk()->IsVisible(), c.autoupdate_shown);
    EXPECT_EQ(dialog->fb_btn()->rect(), c.fb);
    EXPECT_EQ(dialog->social_btn()->rect(), c.social);
    EXPECT_EQ(dialog->credits_btn()->IsVisible(), c.credits_shown);
    if (c.credits_shown) {
      EXPECT_EQ(dialog->credits_btn()->rect(), c.credits);
    }
    // Closing is needed before the next case, because opening an instance that is still open would
    // keep the mode of this one.
    CloseAndSettle(dialog);
  }
}

TEST_F(OptionsTest, OpeningAnInstanceThatIsOpenChangesNeitherItsModeNorItsAutoUpdateGroup) {
  SysMenuOptionsDialog* dialog = OpenOptions(Modes::FourButtons);
  // Store and mode both change while the dialog is open. Taken over, Google would hide the
  // auto-update group and three buttons would hide the credits, so both still being visible shows
  // that neither was applied.
  UseStore(Store::GOOGLE);
  EXPECT_EQ(SysMenuOptionsDialog::OpenInstance(screen_, Modes::ThreeButtons), dialog);
  Settle();
  EXPECT_EQ(dialog->GetMode(), Modes::FourButtons);
  EXPECT_EQ(dialog->GetAutoupdateMode(), SysMenuOptionsDialog::Autoupdate::Enabled);
  EXPECT_TRUE(dialog->credits_btn()->IsVisible());
  EXPECT_TRUE(dialog->autoupdate_btn()->IsVisible());
}

TEST_F(OptionsTest, OpeningWithoutAScreenOrAModeIsRefused) {
  EXPECT_THROW(SysMenuOptionsDialog::OpenInstance(nullptr, Modes::FourButtons), GameAssertion);
  // The mode is passed as an optional; an empty one is refused and no default layout is chosen for
  // it.
  EXPECT_THROW(SysMenuOptionsDialog::OpenInstance(screen_, std::nullopt), GameAssertion);
}

// The dialog is looked up through the screen's field afterwards, which also shows that it was
// attached to the screen that was passed in.
TEST_F(OptionsTest, TheSupportModeOpensTheThreeButtonLayoutOnTheScreenItIsHanded) {
  SysMenuOptionsDialog::SupportOpenInstance(*screen_);
  Settle();
  auto* dialog = screen_->GetField<SysMenuOptionsDialog>(DialogId::SysMenuOptionsDialog);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsOpened());
  EXPECT_EQ(dialog->GetMode(), Modes::ThreeButtons);
  EXPECT_FALSE(dialog->credits_btn()->IsVisible());
}

TEST_F(OptionsTest, EveryWayOfClosingSoundsAtTheTapAndAgainWhenTheClosingStarts) {
  for (const char* widget : {"ok_btn", "close_btn", "UI_disable_btn"}) {
    SCOPED_TRACE(widget);
    SysMenuOptionsDialog* dialog = OpenOptions();
    // Cleared after the opening, so the count below covers the closing sounds alone.
    engine::ClearAudioRecord();
    if (std::string(widget) == "UI_disable_btn") {
      // The catcher lies behind the dialog and is hit by its uncovered part: the point 5, 5 is far
      // outside the panel, whose corner is at 257, 120.
      Tap(5, 5);
    } else {
      Tap(dialog->GetField(widget));
    }
    // One sound comes from the tap and one from the start of the closing, and both have been
    // played before any time is pumped.
    EXPECT_EQ(Sounds("int_dialog_close_snd"), 2);
    Settle();
    EXPECT_TRUE(dialog->IsClosed());
    // A timer left armed would go on refreshing the game-service button of a closed dialog.
    EXPECT_FALSE(dialog->GetTimer(SysMenuOptionsDialog::kRefreshTimer)->IsArmed());
  }
}

TEST_F(OptionsTest, TheVolumeSlidersShowTheVolumesOfNowAndSetThemInTheSave) {
  AudioManager::SetMusicVolume(40);
  AudioManager::SetSoundVolume(58);
  SysMenuOptionsDialog* dialog = OpenOptions();
  EXPECT_DOUBLE_EQ(dialog->music_volume_trb()->value(), 40);
  EXPECT_DOUBLE_EQ(dialog->sound_volume_trb()->value(), 58);
  engine::TrackBar* sound = dialog->sound_volume_trb();
  const double y = sound->y() + sound->height() / 2;
  // The drag starts 10 inside the left edge and ends in the middle of the bar. Half of the width
  // gives 50 on the volume scale, which replaces the 58 set above.
  engine::DragFromTo({sound->x() + 10, y}, {sound->x() + sound->width() / 2, y});
  engine::Frame(16);
  EXPECT_DOUBLE_EQ(AudioManager::GetSoundVolume(), 50);
  // Dragging inside the panel must not count as a tap that closes it.
  EXPECT_TRUE(dialog->IsOpened());
  // Saving and loading again makes the next two checks read what was stored and not what was still
  // in memory. The sound volume is stored under the key effects_volume, and the music volume must
  // keep its 40.
  ASSERT_TRUE(UserSaves::SaveData());
  ASSERT_TRUE(UserSaves::LoadUserData());
  EXPECT_EQ(GetPath(Value(UserSaves::Data()), {"settings", "effects_volume"}), Value(50));
  EXPECT_EQ(GetPath(Value(UserSaves::Data()), {"settings", "music_volume"}), Value(40));
}

// Three behaviours are covered. Google shows the button signed in or out and changes only the
// sprite; Amazon and Windows hide it even when signed in; Apple shows it signed in and hides it
// signed out.
TEST_F(OptionsTest, TheGameServiceButtonOfEachStore) {
  struct Case {
    std::string_view store;
    bool signed_in;
    bool shown;
    const char* up;
    const char* text;
    const char* font;
  };
  // The pointers of a hidden button are null, so they may be read only under the shown check in
  // the loop.
  const Case cases[] = {
      {Store::GOOGLE, true, true, "google_play_btn_logout_spr", "google_play_btn_lbl",
       "google_play_btn_fnt"},
      {Store::GOOGLE, false, true, "google_play_btn_spr", "google_play_btn_lbl",
       "google_play_btn_fnt"},
      {Store::AMAZON, true, false, nullptr, nullptr, nullptr},
      {Store::WIN, true, false, nullptr, nullptr, nullptr},
      {Store::APPLE, true, true, "game_center_btn_spr", "game_center_btn_lbl",
       "game_center_btn_fnt"},
      {Store::APPLE, false, false, nullptr, nullptr, nullptr},
      {Store::MAC, true, true, "game_center_btn_spr", "game_center_btn_lbl", "game_center_btn_fnt"},
      {Store::NOOK, false, false, nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.store) + (c.signed_in ? " signed in" : " signed out"));
    UseStore(c.store);
    game_service_->SetSignedIn(c.signed_in);
    SysMenuOptionsDialog* dialog = OpenOptions();
    engine::Button* button = dialog->social_btn();
    EXPECT_EQ(button->IsVisible(), c.shown);
    if (c.shown) {
      EXPECT_EQ(button->sprites().up, c.up);
      // The disabled look is the same sprite as the normal one.
      EXPECT_EQ(button->sprites().disabled, c.up);
      EXPECT_EQ(button->text(), c.text);
      EXPECT_EQ(button->caption().font, c.font);
      Tap(button);
      EXPECT_GE(game_service_->achievements_shown(), 1);
    }
    CloseAndSettle(dialog);
  }
}

// The dialog polls the sign-in state with a timer, so a change made while it is open appears after
// a delay of at most one period.
TEST_F(OptionsTest, TheGameServiceButtonFollowsTheSignInWithinHalfASecondWhileOpen) {
  struct Case {
    std::string_view store;
    bool before;
    const char* up_after;
  };
  // Elsewhere the button shows and hides with the sign-in; on Google Play it changes its look.
  for (const Case& c : {Case{Store::APPLE, false, "game_center_btn_spr"},
                        Case{Store::GOOGLE, true, "google_play_btn_logout_spr"}}) {
    SCOPED_TRACE(std::string(c.store));
    UseStore(c.store);
    game_service_->SetSignedIn(false);
    SysMenuOptionsDialog* dialog = OpenOptions();
    engine::Button* button = dialog->social_btn();
    EXPECT_EQ(button->IsVisible(), c.before);
    engine::Pump(1000);  // the refresh keeps running
    game_service_->SetSignedIn(true);
    engine::Frame(16);
    // One frame after the sign-in the visibility is still the old one; on Apple this shows that
    // the button waits for the refresh.
    EXPECT_EQ(button->IsVisible(), c.before);
    // Starts at 16 for the frame already run and grows by 10, so the loop gives up when the count
    // first passes 500, at 506. Both the sprite and the visibility must be right before it ends,
    // since Apple changes from hidden to shown and Google only changes its sprite.
    double waited = 16;
    while (button->sprites().up != c.up_after || !button->IsVisible()) {
      ASSERT_LE(waited, 500) << "no refresh within half a second";
      engine::Frame(10);
      waited += 10;
    }
    CloseAndSettle(dialog);
    // Closed, the refresh stops.
    game_service_->SetSignedIn(false);
    engine::Pump(1000);
    // On Google a refresh that was still running would by now have put back the signed-out sprite.
    EXPECT_EQ(button->sprites().up, c.up_after);
  }
}

// The fields up to logout_fails set the scene before the dialog opens; the rest are what must hold
// one frame after the click.
struct FacebookCase {
  const char* name;
  bool reachable;
  bool logged_in;
  bool logout_fails;
  bool enabled_after;
  bool logged_in_after;
  const char* text_after;
  // True only for a logout that succeeded; a failed one leaves no logout event in the analytics.
  bool reported;
  // Empty when the click must not lead to another screen.
  const char* next_screen;
  bool connection_error;
};
// GoogleTest finds this overload by the type's namespace and prints the case name in its messages
// in place of the raw bytes.
void PrintTo(const FacebookCase& c, std::ostream* os) {
  *os << c.name;
}

class OptionsFacebookTest : public OptionsTest,
                            public ::testing::WithParamInterface<FacebookCase> {};

// The click goes one of three ways. Without network it raises the connection notice and changes
// nothing else; with network a logged-in user is logged out on the spot, and a logged-out user is
// sent to the login screen.
TEST_P(OptionsFacebookTest, TheFacebookButtonLogsOutLogsInOrReportsTheMissingNetwork) {
  const FacebookCase& c = GetParam();
  engine::DeviceProfile device = engine::Device();
  device.network_reachable = c.reachable;
  engine::SetDevice(device);
  facebook_->SetLoggedIn(c.logged_in);
  // Queued before the click, so the one logout that the click asks for is the one that fails.
  if (c.logout_fails) facebook_->logout_answers().FailNext();
  SysMenuOptionsDialog* dialog = OpenOptions();
  // The login fades away from this screen; the dialog is kept for the checks below.
  engine::WidgetRef keep = dialog->shared_from_this();
  engine::Button* fb = dialog->fb_btn();
  EXPECT_EQ(fb->text(), c.logged_in ? "sys_fb_logout_lbl" : "sys_fb_login_lbl");
  EXPECT_EQ(fb->sprites().over,
            c.logged_in ? "facebook_btn_logout_spr" : "facebook_btn_login_over_spr");
  engine::ClearAudioRecord();
  engine::ClearLogRecord();
  // The event is sent straight to the button, so neither pointer input nor a frame comes between
  // the click and the checks that follow it.
  fb->Dispatch(engine::kEventClick);
  EXPECT_EQ(Sounds("all_button_click_snd"), 1);
  // With network the button is disabled at once, which keeps a second click from starting another
  // request. Without network nothing was started and it stays enabled.
  EXPECT_EQ(fb->IsEnabled(), !c.reachable);
  engine::Frame(16);  // the logout answers
  // A logout enables the button again whether it succeeded or failed. After a login click it stays
  // disabled, as the screen is on its way out.
  EXPECT_EQ(fb->IsEnabled(), c.enabled_after);
  EXPECT_EQ(facebook_->IsLoggedIn(), c.logged_in_after);
  EXPECT_EQ(fb->text(), c.text_after);
  EXPECT_EQ(Reported("facebook_logout"), c.reported);
  // The callback is logged for a failed logout too, so this depends only on whether a logout was
  // asked for.
  EXPECT_EQ(engine::LogContains("[options] Facebook Logout callback"), c.reachable && c.logged_in);
  EXPECT_EQ(NextScreen(), c.next_screen);
  // Checked only where the dialog's own screen stays. A notice that does not exist and one that
  // exists but is not open both count as no connection error.
  if (c.next_screen[0] == 0) {
    ConnectionErrorDialog* notice = ConnectionErrorDialog::GetInstance(screen_);
    EXPECT_EQ(notice != nullptr && notice->IsOpen(), c.connection_error);
  }
}

// In the failed logout the session, the label and the enabled button all come back as they were
// before the click, so the user can try again.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsFacebookTest,
    ::testing::Values(FacebookCase{"logout", true, true, false, true, false, "sys_fb_login_lbl",
                                   true, "", false},
                      FacebookCase{"failed logout", true, true, true, true, true,
                                   "sys_fb_logout_lbl", false, "", false},
                      FacebookCase{"login", true, false, false, false, false, "sys_fb_login_lbl",
                                   false, "FacebookLoginScreen", false},
                      FacebookCase{"no network", false, true, false, true, true,
                                   "sys_fb_logout_lbl", false, "", true}),
    ByName());

// The first four settings decide whether the credits open or a download dialog does, and opened
// names the expected one.
struct CreditsCase {
  const char* name;
  bool packs;
  bool pack_complete;
  std::string_view store;
  // Marks the credits pack as waiting for the user's confirmation in the download service.
  bool suspended;
  const char* opened;  // the download dialog asked for; empty: the fade
};
void PrintTo(const CreditsCase& c, std::ostream* os) {
  *os << c.name;
}

class OptionsCreditsTest : public OptionsTest, public ::testing::WithParamInterface<CreditsCase> {};

TEST_P(OptionsCreditsTest, TheCreditsFadeOnlyWhenTheirContentIsThere) {
  const CreditsCase& c = GetParam();
  // Store, packs and download state are all in place before the dialog opens and the button is
  // tapped.
  UseStore(c.store);
  if (c.packs) UseContentPacks();
  if (c.pack_complete) downloads_->SetState("CommonInterface", services::DownloadState::Completed);
  if (c.suspended) downloads_->Suspend("CommonInterface");
  SysMenuOptionsDialog* dialog = OpenOptions();
  engine::ClearAudioRecord();
  Tap(dialog->credits_btn());
  // The credits button plays no click of its own (a download dialog plays its opening sound).
  for (const std::string& played : engine::AudioRecord())
    EXPECT_NE(played, "sound all_button_click_snd");
  // The download dialog that opened on the screen, for the credits pack.
  std::vector<std::string> asked;
  if (DownloadNeedContentDownloadDialog::GetInstance(screen_))
    asked.push_back("confirm CommonInterface");
  if (DownloadContentDialog::GetInstance(screen_)) asked.push_back("progress CommonInterface");
  // The two outcomes exclude each other: a fade must come without a download dialog, and a
  // download dialog must leave the next screen unset.
  if (std::string(c.opened).empty()) {
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(NextScreen(), "CreditsScreen");
    // The fade needs time before it creates its screen. The loop runs up to 100 frames of 16, 1600
    // in all, and stops as soon as the journal has the entry.
    for (int i = 0; i < 100 && !Noted("create CreditsScreen"); ++i) engine::Frame(16);
    EXPECT_TRUE(Noted("create CreditsScreen"));
  } else {
    // The list must hold exactly one entry, so confirmation and progress opening together would
    // fail.
    EXPECT_EQ(asked, (std::vector<std::string>{std::string(c.opened) + " CommonInterface"}));
    EXPECT_EQ(NextScreen(), "");
  }
}

// The rows follow the decision in order. With content downloads off the pack's state does not
// matter, and the credits fade although the pack is suspended. A complete pack fades as well. A
// missing pack asks for confirmation only when it is suspended and the store is Apple; the same
// suspended pack on Google goes straight to the progress dialog.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsCreditsTest,
    ::testing::Values(CreditsCase{"content downloads off", false, false, Store::APPLE, true, ""},
                      CreditsCase{"pack complete", true, true, Store::APPLE, true, ""},
                      CreditsCase{"pack missing, confirmation needed", true, false, Store::APPLE,
                                  true, "confirm"},
                      CreditsCase{"pack missing, nothing waits", true, false, Store::APPLE, false,
                                  "progress"},
                      CreditsCase{"pack missing, no request on this store", true, false,
                                  Store::GOOGLE, true, "progress"}),
    ByName());

// The switch writes its state to the user record at the tap, while the downloads themselves are
// handled at closing. The test closes twice, first with the switch off and then with it on, and
// compares what happens to one suspended pack.
TEST_F(OptionsTest, TheAutoUpdateSwitchStoresTheConfirmationStateAndClosingReleasesDownloads) {
  // The checkbox is read from the save when the instance is made.
  User::setDownloadConfirmationState(services::kDownloadAutomatically);
  SysMenuOptionsDialog* dialog = OpenOptions();
  EXPECT_TRUE(dialog->IsAutoupdateChecked());
  EXPECT_EQ(dialog->autoupdate_chk()->sprite(), "check_icon_spr");

  // Off: downloads wait for confirmation; closing keeps them waiting and the request date.
  engine::ClearAudioRecord();
  Tap(dialog->autoupdate_btn());
  EXPECT_EQ(Sounds("all_button_click_snd"), 1);
  EXPECT_FALSE(dialog->IsAutoupdateChecked());
  EXPECT_EQ(dialog->autoupdate_chk()->sprite(), "checkbox_spr");
  EXPECT_EQ(User::getDownloadConfirmationState(), services::kDownloadConfirmationNeeded);
  // The pack and the request date are set up while the switch is off; the first closing must leave
  // both untouched, and the second must release the one and clear the other.
  downloads_->Suspend("PoliceLocation");
  User::setLastDownloadRequestDate();
  CloseAndSettle(dialog);
  EXPECT_TRUE(downloads_->IsSuspended("PoliceLocation"));
  EXPECT_TRUE(downloads_->confirmations().empty());
  EXPECT_FALSE(User::getLastDownloadRequestDate().IsNil());

  // On again and closed: the waiting downloads are released for the options dialog.
  OpenOptions();
  // This tap turns the switch back on. The pack is still suspended at this point; it is the
  // closing below that releases it.
  Tap(dialog->autoupdate_btn());
  EXPECT_EQ(User::getDownloadConfirmationState(), services::kDownloadAutomatically);
  EXPECT_EQ(dialog->autoupdate_chk()->sprite(), "check_icon_spr");
  CloseAndSettle(dialog);
  EXPECT_FALSE(downloads_->IsSuspended("PoliceLocation"));
  EXPECT_EQ(downloads_->State("PoliceLocation"), services::DownloadState::Downloading);
  // The service records who confirmed the release. A single entry shows that the first closing
  // confirmed nothing and the second did so once.
  EXPECT_EQ(downloads_->confirmations(), (std::vector<std::string>{"options_dlg"}));
  EXPECT_TRUE(User::getLastDownloadRequestDate().IsNil());
}

// Expected places of the main parts on one device, in that device's own screen coordinates.
struct LayoutCase {
  DeviceCase device;
  engine::Rect title;
  engine::Rect fb;
  engine::Rect ok;
  engine::Rect back;
  engine::Rect close;
};
void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.device.name;
}

// Overrides SetUp so that the game is started once, on the case's device, and not first on the
// default tablet.
class OptionsLayoutTest : public OptionsTest, public ::testing::WithParamInterface<LayoutCase> {
 protected:
  void SetUp() override { Start(GetParam().device); }
};

TEST_P(OptionsLayoutTest, TheWholeDialogTakesItsDeviceLayoutCentredOnAWideScreen) {
  const LayoutCase& c = GetParam();
  // Google hides the auto-update group, so the Facebook rectangle on the 4:3 tablet is the one of
  // the "google, four" case above: 292, 376, 210, 60.
  UseStore(Store::GOOGLE);
  SysMenuOptionsDialog* dialog = OpenOptions(Modes::FourButtons);
  EXPECT_EQ(dialog->title_lbl()->rect(), c.title);
  EXPECT_EQ(dialog->fb_btn()->rect(), c.fb);
  EXPECT_EQ(dialog->ok_btn()->rect(), c.ok);
  EXPECT_EQ(dialog->close_btn()->rect(), c.close);
  // The background image is a child of a group, so it takes two lookups: the group by its field on
  // the dialog, then the image inside it.
  EXPECT_EQ(dialog->GetField("sys_menu_options_dialog_back")->FindChild("back_img")->rect(),
            c.back);
  // The tap catcher still covers the whole screen.
  engine::Widget* catcher = dialog->FindChild("UI_disable_btn");
  ASSERT_NE(catcher, nullptr);
  EXPECT_EQ(catcher->rect().x, 0);
  // The catcher must not move with the centred panel: if it did, taps in the margins of a wide
  // screen would miss it.
  EXPECT_GE(catcher->rect().x + catcher->rect().w, c.device.width);
}

// On the wide tablet every x moves right by 171 and nothing else changes: the panel's middle goes
// from 257 + 255 = 512 to 683. The phone has a layout of its own and not a scaled one; title, OK
// button and background all share the middle 240, for example 130 + 110 and 190 + 50. The close
// button overhangs the panel's top right corner on each device, by 10 on the tablets, where 722 +
// 55 = 777 stands against 257 + 510 = 767.
INSTANTIATE_TEST_SUITE_P(Devices, OptionsLayoutTest,
                         ::testing::Values(LayoutCase{kTablet43,
                                                      {312, 136, 400, 44},
                                                      {292, 376, 210, 60},
                                                      {432, 556, 160, 50},
                                                      {257, 120, 510, 520},
                                                      {722, 110, 55, 55}},
                                           LayoutCase{kTablet169,
                                                      {312 + 171, 136, 400, 44},
                                                      {292 + 171, 376, 210, 60},
                                                      {432 + 171, 556, 160, 50},
                                                      {257 + 171, 120, 510, 520},
                                                      {722 + 171, 110, 55, 55}},
                                           LayoutCase{kPhone,
                                                      {130, 30, 220, 24},
                                                      {125, 166, 110, 34},
                                                      {190, 258, 100, 32},
                                                      {105, 22, 270, 276},
                                                      {350, 14, 32, 32}}),
                         ByDeviceName());

}  // namespace
}  // namespace qm::testing
