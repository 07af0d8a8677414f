// What the player sees of the friends service on a playing screen: its pending pop-ups and tabs,
// the notices with their do-not-remind box, the once-a-run no-internet notice, the sync throbber
// that leaves the bridge when it goes, the download confirmation notice and the purchase payloads
// reported while uploads are blocked.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/data_text.h"
#include "engine/engine.h"
#include "engine/html_log.h"
#include "game/bridges/kithaven/kithaven.h"
#include "game/bridges/system/khvl_popup_manager.h"
#include "game/data/balance/balance_access.h"
#include "game/kit/base/base_fixture.h"
#include "game/kit/managers/screen_manager.h"
#include "game/profile/user/user_khvl.h"
#include "game/profile/user/user_small_records.h"
#include "game/store/user_saves.h"
#include "game/top/main/seams.h"
#include "game/ui/dialogs/khvl_notification_dialogs.h"
#include "game/ui/downloads/download_dialogs.h"
#include "services/local_downloads.h"
#include "services/local_friends.h"
#include "services/services.h"

namespace qm::testing {
namespace {

class NoticesTest : public BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    // The dialogs are opened for real, so their layouts are copied from the source tree before any
    // screen or dialog is made.
    CopySourceFile("assets/data/scripts/dialogs/desc/base_info_dialog_desc.tbl");
    CopySourceFile("assets/data/scripts/dialogs/desc/khvl_notification_dialog_desc.tbl");
    for (const char* unit : kDownloadDialogsLayouts) CopySourceFile(std::string(unit) + ".tbl");
    DataReadResult read = ReadDataText("balance = { khvl_universal_login_enable = true }\n",
                                       "balance.tbl", {"balance", false});
    ASSERT_TRUE(read) << read.error;
    Balance::Publish(Balance::Ref(Value(read.table)));
    // Both services are in place before the seams are connected and the screen is loaded.
    services::Install(friends_);
    services::Install(downloads_);
    Seams::ConnectAll();
    screen_ = LoadPlayScreen("PlayScreen", &journal_);
  }
  // A frame is 16 ms, so Frames(30) lets 480 ms pass, enough for the notices here to finish
  // opening or closing.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Frame(16);
  }
  // True only for a stored true. A missing section, a missing id or a value of another kind all
  // read as not waiting.
  static bool Waiting(const char* section, const char* id) {
    Value v = GetPath(Value(UserSaves::Data()), {section, id});
    return v == Value(true);
  }

  // Member initializers run after the base class is built, so home_ exists here, and before SetUp,
  // which installs these objects. The root is the "game" folder, so files meant for the service
  // are written under "game/".
  std::shared_ptr<services::LocalFriends> friends_ = std::make_shared<services::LocalFriends>(
      std::vector<std::filesystem::path>{home_.path() / "game"});
  std::shared_ptr<services::LocalDownloads> downloads_ =
      std::make_shared<services::LocalDownloads>("");
  BaseJournal journal_;
  // Belongs to the game, not to the fixture. It is the screen from SetUp and is not updated when a
  // test loads another.
  PlayScreen* screen_ = nullptr;
};

TEST_F(NoticesTest, RequestsWaitOnAPlayingScreenOnceEachAndAStartDropsThem) {
  KHVLTabManager::ProcessTab("gifts");
  // A request is stored under its id in the save, so asking twice leaves one entry and the tab is
  // shown once.
  KHVLTabManager::ProcessTab("gifts");
  KHVLPopupManager::ProcessPopup("profile");
  EXPECT_TRUE(Waiting("khvl_tabs", "gifts"));
  EXPECT_TRUE(Waiting("khvl_popups", "profile"));
  // Tabs are processed before pop-ups, which fixes the order of the list expected below.
  KHVLTabManager::Process();
  KHVLPopupManager::Process();
  EXPECT_EQ(friends_->shown(), (std::vector<std::string>{"tab gifts", "popup profile"}));
  EXPECT_FALSE(Waiting("khvl_tabs", "gifts"));
  KHVLTabManager::Process();
  EXPECT_EQ(friends_->shown().size(), 2u);  // shown once
  KHVLPopupManager::ProcessPopup("choose_language");
  // Init stands for a new start: it drops the waiting request without showing it.
  KHVLPopupManager::Init();
  EXPECT_FALSE(Waiting("khvl_popups", "choose_language"));
}

TEST_F(NoticesTest, ANoticeRecordsTheBoxAsThePlayerLeftItWithOk) {
  // The two records exclude each other: OK with the box ticked sets the first, OK with it empty
  // sets the second.
  struct Case {
    const char* name;
    bool untick;
    bool shown;
    bool no_resemble;
  };
  for (const Case c : {Case{"ticked", false, true, false}, Case{"left empty", true, false, true}}) {
    SCOPED_TRACE(c.name);
    // Clears what the previous round recorded; otherwise the first round's answer would still be
    // there in the second.
    UserSaves::Data()->Set("kithaven", Table::New());
    KHVLNoRegistrationDialog* notice = KHVLNoRegistrationDialog::OpenInstance(screen_);
    Frames(30);
    ASSERT_TRUE(notice->IsOpened());
    // With nothing recorded the box comes ticked, so one click empties it.
    if (c.untick) notice->onCheckboxButtonClick();
    notice->onOkButtonClick();
    Frames(30);
    EXPECT_FALSE(notice->IsOpened());
    EXPECT_EQ(User::IsNotRegisteredNotificationShown(), c.shown);
    EXPECT_EQ(User::IsNotRegisteredNoResemble(), c.no_resemble);
  }
  // Shown again after an empty box, the box comes empty.
  KHVLNoRegistrationDialog* notice = KHVLNoRegistrationDialog::OpenInstance(screen_);
  Frames(30);
  EXPECT_FALSE(notice->dont_notify());
  // The round close button records nothing.
  UserSaves::Data()->Set("kithaven", Table::New());
  // The record was emptied just before, so a value found afterwards could come only from this
  // button.
  notice->onCloseRoundButtonClick();
  Frames(30);
  EXPECT_FALSE(User::IsNotRegisteredNotificationShown());
  EXPECT_FALSE(User::IsNotRegisteredNoResemble());
}

TEST_F(NoticesTest, TheNoInternetNoticeOpensOnceUntilASwitchResetsIt) {
  // Set directly because this test does not run Kithaven::Init. Connection states count only under
  // universal login.
  Kithaven::GetState().universal_login = true;
  Kithaven::OnConnectionStateChanged(services::kConnectionNetworkError);
  Frames(30);
  ASSERT_TRUE(KHVLNoInternetNotificationDialog::IsInstanceOpen(screen_));
  KHVLNoInternetNotificationDialog::CloseInstance(screen_);
  Frames(30);
  // The same error again. Closing the notice did not clear its once-a-run mark, so it stays away.
  Kithaven::OnConnectionStateChanged(services::kConnectionNetworkError);
  Frames(30);
  EXPECT_FALSE(KHVLNoInternetNotificationDialog::IsInstanceOpen(screen_));
  KHVLNoInternetNotificationDialog::SetShown(false);
  Kithaven::OnConnectionStateChanged(services::kConnectionNetworkError);
  Frames(30);
  EXPECT_TRUE(KHVLNoInternetNotificationDialog::IsInstanceOpen(screen_));
}

TEST_F(NoticesTest, TheSyncThrobberClosesWhenNoSyncStartsAndLeavesTheBridgeWhenItGoes) {
  KHVLSyncIngameDataDialog* throbber = KHVLSyncIngameDataDialog::OpenInstance(screen_);
  // Steps frame by frame and stops at the first one that finds the throbber open. It closes itself
  // about 200 ms later, so a fixed wait of 30 frames, 480 ms, could miss it.
  for (int i = 0; i < 60 && !throbber->IsOpened(); ++i) Frames(1);
  ASSERT_TRUE(throbber->IsOpened());
  // 5 frames are 80 ms, still inside the 200 ms. The 20 that follow bring the total to 400 ms,
  // well past it.
  Frames(5);
  EXPECT_TRUE(throbber->IsOpened());
  Frames(20);  // 200 ms after opening: the tutorial is not completed, so no sync starts
  EXPECT_FALSE(throbber->IsOpened());
  // Once its screen is gone, a late end of a sync reaches nobody.
  EXPECT_EQ(Kithaven::GetState().onSyncIngameData.Size(), 1u);
  // The closed throbber still has its one handler on the bridge. Replacing the screen is what
  // takes it off.
  LoadPlayScreen("OtherScreen", &journal_);
  Frames(5);
  EXPECT_TRUE(Kithaven::GetState().onSyncIngameData.Empty());
  // Nothing is checked after this call: the test passes if the event with no handlers left runs
  // through harmlessly.
  Kithaven::OnSyncIngameData();
}

TEST_F(NoticesTest, TheDownloadConfirmationKeepsThePlayersChoice) {
  struct Case {
    const char* name;
    bool tick;
    bool ok;
    // The box takes effect only through OK: ticking it and then cancelling leaves confirmation
    // needed.
    int state;
    // Only the cancelled request leaves a date behind.
    bool dated;
  };
  const Case cases[] = {
      {"tick and OK", true, true, services::kDownloadAutomatically, false},
      {"OK alone", false, true, services::kDownloadConfirmationNeeded, false},
      {"tick and cancel", true, false, services::kDownloadConfirmationNeeded, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The date is cleared for each round, so one found later was written in that round.
    User::clearLastDownloadRequestDate();
    downloads_->Suspend("VisitFriend");
    auto* notice = DownloadNeedContentDownloadDialog::OpenInstance(screen_, "app_init", false);
    Frames(30);
    // The box may open in either state, since an earlier round can have stored a choice. It is
    // clicked only when it differs from what the case wants.
    if (notice->checkbox_set() != c.tick) notice->onCheckboxButtonClick();
    if (c.ok)
      notice->onOkButtonClick();
    else
      notice->onCancelButtonClick();
    Frames(30);
    EXPECT_EQ(User::getDownloadConfirmationState(), c.state);
    EXPECT_EQ(
        !GetPath(Value(UserSaves::Data()), {"download_data", "last_download_request_date"}).IsNil(),
        c.dated);
    EXPECT_FALSE(DownloadContentDialog::IsInstanceOpen(screen_));  // "app_init" opens no progress
  }
  EXPECT_EQ(downloads_->prompts().size(), 3u);
  // Three prompts but two confirmations: the cancelled round confirms nothing.
  EXPECT_EQ(downloads_->confirmations(), (std::vector<std::string>{"app_init", "app_init"}));
  // From a feature's gate, OK opens the progress dialog for its download.
  downloads_->Suspend("VisitFriend");
  auto* notice = DownloadNeedContentDownloadDialog::OpenInstance(screen_, "VisitFriend", true);
  Frames(30);
  notice->onOkButtonClick();
  Frames(30);
  EXPECT_TRUE(DownloadContentDialog::IsInstanceOpen(screen_));
}

TEST_F(NoticesTest, PurchasesAreReportedAsPayloadsAndKeptInTheSaveWhileUploadsAreBlocked) {
  Kithaven::GetState().universal_login = true;
  home_.Write("game/assets/downloadable/khv_config/config.tbl", "");
  ASSERT_TRUE(friends_->Init(Kithaven::DefaultPath));
  // A checksum of 0 is left out of the payload along with its bar, giving "goldpack_1|return {
  // money = 500 }". The next purchase has a checksum but no info and keeps its closing bar:
  // "goldpack_2|77|".
  Kithaven::Purchase("goldpack_1", 0, "return { money = 500 }");
  Kithaven::Purchase("goldpack_2", 77, "");
  // Uploads are blocked from here on, so only the third purchase goes into the save, while the
  // service keeps all three.
  Kithaven::GetState().DoSendSaveData = false;
  UserSaves::Data()->Set("purchase_payload", "damaged");  // a record of another kind is replaced
  Kithaven::Purchase("goldpack_3", 78, "info");
  EXPECT_TRUE(engine::LogContains(
      "[user] save record 'purchase_payload' is string \"damaged\", not a table: replaced by its "
      "default"));
  EXPECT_EQ(friends_->kept_purchases(),
            (std::vector<std::string>{"goldpack_1|return { money = 500 }", "goldpack_2|77|",
                                      "goldpack_3|78|info"}));
  Value kept = UserSaves::Data()->Get("purchase_payload");
  ASSERT_TRUE(kept.IsTable());
  EXPECT_EQ(kept.AsTable()->Length(), 1u);
  // Lists count from 1, and the only entry is the purchase made while uploads were blocked.
  EXPECT_EQ(kept.AsTable()->Get(1.0), Value("goldpack_3|78|info"));
}

}  // namespace
}  // namespace qm::testing

namespace qm::testing {
namespace {

TEST_F(NoticesTest, TheMapsRuleChoosesTheNoticeForThePlayer) {
  Kithaven::GetState().universal_login = true;
  ScreenManager::SetInitialLoading(true);
  // Without a connection only 2.4 opens.
  Kithaven::GetState().ConnectionStateQueue = {services::kConnectionNetworkError};
  // Process reads the queue set above; each step replaces the whole queue or reuses the last one.
  KHVLNotifications::Process(screen_, false);
  Frames(30);
  EXPECT_TRUE(KHVLNoInternetNotificationDialog::IsInstanceOpen(screen_));
  EXPECT_FALSE(KHVLNoRegistrationDialog::IsInstanceOpen(screen_));
  KHVLNoInternetNotificationDialog::CloseInstance(screen_);
  // Connected, a guest without e-mail: 2.1; registered with the cloud save applied: 2.3 only.
  Kithaven::GetState().ConnectionStateQueue = {services::kConnectionConnected};
  KHVLNotifications::Process(screen_, false);
  Frames(30);
  EXPECT_TRUE(KHVLNoRegistrationDialog::IsInstanceOpen(screen_));
  // Closed before the last step, so that finding it closed at the end shows it was not opened
  // again.
  KHVLNoRegistrationDialog::CloseInstance(screen_);
  Frames(30);
  home_.Write("game/assets/downloadable/khv_config/config.tbl", "");
  // The sign-in comes before the service starts, so the player is already registered when the rule
  // is asked again. The queue still says connected.
  friends_->SignIn("Ann");
  ASSERT_TRUE(friends_->Init(Kithaven::DefaultPath));
  Kithaven::SetApplyCloudIngameData(true);
  UserSaves::SetDataFound(true);
  KHVLNotifications::Process(screen_, false);
  Frames(30);
  EXPECT_TRUE(KHVLCloudDataRegistrationDialog::IsInstanceOpen(screen_));
  // The two registration notices are alternatives: with the cloud save applied, only the cloud one
  // opens.
  EXPECT_FALSE(KHVLRegistrationDialog::IsInstanceOpen(screen_));
  EXPECT_FALSE(KHVLNoRegistrationDialog::IsInstanceOpen(screen_));
}

}  // namespace
}  // namespace qm::testing
