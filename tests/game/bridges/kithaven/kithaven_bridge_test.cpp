// The friends-service bridge's handlers on a started game: refused account switches, folders
// from the service, gifts without a screen, counts from the service, visit actions, the
// re-creation the service asks for, the bound on connection states, the upload of each save as
// the cloud save and the cloud save applied by the loading.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/data_text.h"
#include "core/save_text.h"
#include "engine/disk_wait.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/settings_file.h"
#include "game/bridges/kithaven/kithaven.h"
#include "game/bridges/kithaven/kithaven_cloud.h"
#include "game/bridges/kithaven/kithaven_counts.h"
#include "game/bridges/kithaven/kithaven_visit_actions.h"
#include "game/data/balance/balance_access.h"
#include "game/data/items_data/catalogue_fixture.h"
#include "game/kit/base/base_fixture.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_khvl.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_totems.h"
#include "game/profile/user/user_tutorial.h"
#include "game/store/user_saves.h"
#include "game/ui/loading/kithaven_sync_command.h"
#include "services/local_friends.h"
#include "services/services.h"
#include "services/sqlite_db.h"

namespace qm::testing {
namespace {

namespace fs = std::filesystem;

class BridgeTest : public BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    DataReadResult read = ReadDataText(
        "balance = { khvl_universal_login_enable = true, check_versions_on_switching_accounts = "
        "true, allow_support = true }\n",
        "balance.tbl", {"balance", false});
    ASSERT_TRUE(read) << read.error;
    Balance::Publish(Balance::Ref(Value(read.table)));
    home_.Write("game/assets/downloadable/khv_config/config.tbl",
                "khv_config = { gifts = { \"energy_03\", \"invest_01\" } }\n");
    friends_ = std::make_shared<services::LocalFriends>(
        std::vector<fs::path>{home_.path() / "game"}, home_.path() / "service");
    services::Install(friends_);
    ASSERT_TRUE(friends_->Init(Kithaven::DefaultPath));
    Kithaven::GetState().universal_login = true;
  }
  std::string HandOver(const std::string& kind) const {
    return (fs::path(friends_->HandOverFolder()) / "device-1" / kind).string();
  }
  static void ExpectIdle() {
    const Kithaven::State& s = Kithaven::GetState();
    EXPECT_FALSE(s.PlayerChanging);
    EXPECT_FALSE(s.PlayerAppliesIngameData);
    EXPECT_FALSE(s.ApplyCloudIngameData);
  }

  std::shared_ptr<services::LocalFriends> friends_;
};

TEST_F(BridgeTest, OnlyFoldersInsideTheServicesHandOverFolderAreTaken) {
  fs::create_directories(HandOver("cloud"));
  EXPECT_EQ(Kithaven::CheckedHandOver(""), std::optional<std::string>(""));
  EXPECT_TRUE(Kithaven::CheckedHandOver(HandOver("cloud")).has_value());
  EXPECT_FALSE(Kithaven::CheckedHandOver(home_.File("user")).has_value());
  EXPECT_FALSE(Kithaven::CheckedHandOver(HandOver("cloud") + "/../../../../user").has_value());
  EXPECT_FALSE(Kithaven::CheckedHandOver(friends_->HandOverFolder()).has_value());
}

TEST_F(BridgeTest, ARefusedSwitchEndsTheSwitchSoThatSavingGoesOn) {
  // A folder the service does not hand over.
  EXPECT_EQ(Kithaven::OnApplyIngameData(home_.File("user")), 0);
  ExpectIdle();
  // A save of a newer game version (a newer major counts too).
  home_.Write(fs::path(HandOver("apply")).lexically_relative(home_.path()).string() + "/user.tbl",
              WriteSaveText(Table::Map({{"version", "2.0.0"}})));
  EXPECT_EQ(Kithaven::OnApplyIngameData(HandOver("apply")), 0);
  ExpectIdle();
  EXPECT_TRUE(UserSaves::SaveData());
}

// The switch ends when the screen has reloaded for the new account; with nothing to reload it
// ends at once, so that saving goes on.
TEST_F(BridgeTest, AnAccountResetEndsTheSwitchOnceTheScreenReloaded) {
  Kithaven::OnResetIngameData("");
  ExpectIdle();
  std::function<void(bool)> reloaded;
  Kithaven::GetScreenSeams().reload_screen = [&](std::function<void(bool)> done) {
    reloaded = std::move(done);
  };
  Kithaven::OnResetIngameData("");
  EXPECT_TRUE(Kithaven::GetState().PlayerChanging);
  ASSERT_TRUE(reloaded);
  reloaded(true);
  ExpectIdle();
  EXPECT_TRUE(UserSaves::SaveData());
}

TEST_F(BridgeTest, AGiftAcceptedWithoutAScreenIsInTheSaveAndWaitsForTheMap) {
  const double energy = User::GetValueEnergy();
  Kithaven::OnGiftAccepted("energy_03");
  EXPECT_EQ(User::GetValueEnergy(), energy + 3);
  std::vector<Kithaven::GiftVisual> visuals = Kithaven::TakeQueuedGiftVisuals();
  ASSERT_EQ(visuals.size(), 1u);
  EXPECT_EQ(visuals[0].energy, 3);
  EXPECT_TRUE(Kithaven::TakeQueuedGiftVisuals().empty());
  // An id that is no item of this game gives nothing.
  Kithaven::OnGiftAccepted("no_such_item");
  EXPECT_TRUE(Kithaven::TakeQueuedGiftVisuals().empty());
}

TEST_F(BridgeTest, CountsFromTheServiceBelowZeroAreTakenAsZero) {
  Kithaven::OnResourceCountChangedCallback(User::GetMoneyName(), -50);
  EXPECT_EQ(User::GetMoneyValue(), 0);
  Kithaven::OnResourceCountChangedCallback(User::GetPremiumName(), 7);
  EXPECT_EQ(User::GetPremiumValue(), 7);
  Kithaven::OnMessageCountChanged(-3);
  EXPECT_EQ(User::GetKithavenMessageCount(), 0);
}

TEST_F(BridgeTest, VisitActionsCountOnlyFromFriendsAndForWhatTheGameKnows) {
  friends_->SignIn("Ann");
  auto other = std::make_shared<services::LocalFriends>(
      std::vector<fs::path>{home_.path() / "game"}, home_.path() / "service");
  other->SignIn("Bob");
  other->SignIn("Cid");  // an account that is no friend of Ann
  other->FinishWrites();
  ASSERT_EQ(friends_->Befriend("Bob"), "");
  InstallTotems({{"totem_porch", "porch"}});
  User::TotemsSystemInit();
  // An empty or unknown key is dropped and the batch goes on.
  Kithaven::OnReceiveVisitActionsCallback({
      {"FriendActionTotem:totem_porch", "Cid", "visit:1"},
      {"FriendActionLocation:", "Bob", "visit:2"},
      {"FriendActionTotem:totem_unknown", "Bob", "visit:3"},
      {"FriendActionLocation:NoSuchLocation", "Bob", "visit:4"},
      {"FriendActionTotem:", "Bob", "visit:5"},
  });
  EXPECT_EQ(User::AllGuestList(), std::vector<std::string>{"Bob"});
  EXPECT_FALSE(User::IsTotemBoosted("totem_porch"));
  EXPECT_TRUE(engine::LogContains(
      "received 5 visit actions: 0 applied, 1 from players who are no friends, 4 naming nothing of "
      "this game (such as 'FriendActionLocation:')"));
  Kithaven::OnReceiveVisitActionsCallback({{"FriendActionTotem:totem_porch", "Bob", "visit:6"},
                                           {"FriendActionTotem:totem_porch", "Bob", "visit:7"}});
  EXPECT_TRUE(User::IsTotemBoosted("totem_porch"));
  EXPECT_TRUE(engine::LogContains("received 2 visit actions: 1 applied"));
  // An action whose receipt the save holds counts no more.
  User::SetTotemBoost("totem_porch", false);
  Kithaven::OnReceiveVisitActionsCallback({{"FriendActionTotem:totem_porch", "Bob", "visit:6"}});
  EXPECT_FALSE(User::IsTotemBoosted("totem_porch"));
}

// The bridge over a second player on the same service folder, who sends this one gifts.
class HandOverTest : public BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    home_.Write("game/settings.ini", "[game]\nkhv_enabled = true\nkhv_login = true\n");
    engine::SetGameFolder((home_.path() / "game").string());
    ASSERT_TRUE(engine::SetSettingsFile("settings.ini"));
    friends_->SignIn("Bob");
    Kithaven::Init();
    ASSERT_TRUE(Kithaven::Initialized());
    friends_->FinishWrites();
    ann_ = std::make_shared<services::LocalFriends>(std::vector<fs::path>{home_.path() / "game"},
                                                    home_.path() / "service");
    ann_->SignIn("Ann");
    ASSERT_TRUE(ann_->Init(Kithaven::DefaultPath));
    ASSERT_EQ(ann_->Befriend("Bob"), "");
    engine::Pump(100);
  }
  void SendGifts(int count) {
    for (int i = 0; i < count; ++i) ASSERT_EQ(ann_->SendGift("Bob", "energy_03"), "");
    ann_->FinishWrites();
  }
  // The gifts the service holds as taken.
  int64_t Taken() {
    friends_->FinishWrites();
    services::sql::Db db(home_.path() / "service/kithaven.db");
    return db.QueryInt("SELECT COUNT(*) FROM gifts WHERE taken = 1").value_or(-1);
  }
  static Value Receipts() { return UserSaves::Data()->Get("khvl_receipts"); }

  std::shared_ptr<services::LocalFriends> ann_;
};

TEST_F(HandOverTest, AGiftIsConfirmedOnlyOnceTheSaveThatHoldsItIsOnDisk) {
  SendGifts(2);
  const double energy = User::GetValueEnergy();
  EXPECT_EQ(friends_->AcceptGifts(), 2);
  engine::Frame(16);  // handed over and credited, the receipts listed
  EXPECT_EQ(User::GetValueEnergy(), energy + 6);
  ASSERT_TRUE(Receipts().IsTable());
  EXPECT_EQ(Taken(), 0);
  engine::Frame(16);  // the save is asked for and written in the background
  EXPECT_EQ(Taken(), 0);
  engine::Pump(400);  // its result taken, the receipts confirmed and their answer back
  EXPECT_EQ(Taken(), 2);
  EXPECT_TRUE(Receipts().IsNil());
  EXPECT_EQ(User::GetValueEnergy(), energy + 6);
}

// A start after a session stopped between the save and the confirmation hands the gift over
// again: the save holds its receipt, so it is confirmed and not credited twice.
TEST_F(HandOverTest, AGiftTheSaveHoldsIsConfirmedWithoutBeingCreditedAgain) {
  SendGifts(1);
  friends_->AcceptGifts();
  engine::Frame(16);
  const double energy = User::GetValueEnergy();
  ASSERT_TRUE(UserSaves::SaveData());
  ASSERT_TRUE(UserSaves::FinishSaving());
  Kithaven::Init();  // the service's start before the confirmation went out
  engine::Pump(500);
  EXPECT_EQ(User::GetValueEnergy(), energy);
  EXPECT_EQ(Taken(), 1);
  EXPECT_TRUE(Receipts().IsNil());
}

// A save that cannot be written keeps the gift waiting in the service; the next one that can
// confirms it.
TEST_F(HandOverTest, AGiftWaitsWhileTheSaveCannotBeWritten) {
  SendGifts(1);
  engine::SimulateFreeSpaceMb(0.5);
  friends_->AcceptGifts();
  engine::Pump(1000);
  EXPECT_EQ(Taken(), 0);
  EXPECT_TRUE(engine::IsMessageBoxOpen());
  engine::SimulateFreeSpaceMb(std::nullopt);
  ASSERT_TRUE(UserSaves::SaveData());
  engine::Pump(500);
  EXPECT_EQ(Taken(), 1);
}

// The service's database damaged in the middle of a session: the saves go on for 150 s of game
// time, what the service last knew of the player stays, and the player is told once.
TEST_F(HandOverTest, ADatabaseDamagedMidSessionStopsNoSave) {
  const std::string name = friends_->GetPlayerName();
  ASSERT_EQ(name, "Bob");
  friends_->FinishWrites();
  ann_.reset();
  // Its records moved from the log into the database file, whose first pages are overwritten.
  const fs::path database = home_.path() / "service/kithaven.db";
  services::sql::Db(database).Script("PRAGMA wal_checkpoint(TRUNCATE)");
  TempDir::Overwrite(database.string(), std::string(8192, 'x'));
  std::vector<std::string> reported;
  engine::SetErrorSink([&](const std::string& m) { reported.push_back(m); });
  int saves = 0;
  for (int second = 0; second < 150; second += 5) {
    UserSaves::Data()->Set("money", second);
    friends_->AcceptGifts();
    if (UserSaves::SaveData() && UserSaves::FinishSaving()) ++saves;
    engine::Pump(5000);
  }
  engine::SetErrorSink(nullptr);
  EXPECT_EQ(saves, 30);
  EXPECT_EQ(friends_->GetPlayerName(), name);
  EXPECT_NE(TempDir::Read(home_.File("user/data/user.tbl")).find("[\"__money\"]=145,"),
            std::string::npos);
  // Told once: the service reports one lost connection, which opens the game's notice.
  EXPECT_EQ(Kithaven::ConnectionStateQueue(),
            (std::vector<int>{services::kConnectionConnected, services::kConnectionNetworkError}));
  EXPECT_TRUE(reported.empty()) << reported.front();
}

// Bob's saves reach the cloud as the bytes the save wrote, and another device that signs in as
// Bob takes the same save; the cloud save replaces the local one during the loading.
class CloudUploadTest : public HandOverTest {
 protected:
  void SetUp() override {
    HandOverTest::SetUp();
    User::SetTutorialCompleted(true);
    User::setTutorialActive(false);
  }
  void Save(double coins) {
    UserSaves::Data()->Set("money", coins);
    ASSERT_TRUE(UserSaves::SaveData());
    ASSERT_TRUE(UserSaves::FinishSaving());
    friends_->FinishWrites();
  }
  std::string OnDisk() const { return TempDir::Read(home_.File("user/data/user.tbl")); }
};

TEST_F(CloudUploadTest, TheUploadIsTheSaveAsWrittenWithoutAReadAndAnotherDeviceTakesIt) {
  UserSaves::Data()->Set("money", 321);
  ASSERT_TRUE(UserSaves::SaveData());
  // From the save's write to its upload the game reads no file.
  engine::PlanFileFault(engine::FailFileCall(1000000, EIO, engine::FileCall::Read));
  engine::Pump(400);
  EXPECT_EQ(engine::FileCallCount(), 0u);
  engine::PlanFileFault(std::nullopt);
  friends_->FinishWrites();
  ASSERT_NE(OnDisk().find("[\"__money\"]=321,"), std::string::npos);
  EXPECT_EQ(friends_->CloudSave("Bob"), std::optional<std::string>(OnDisk()));

  auto other = std::make_shared<services::LocalFriends>(
      std::vector<fs::path>{home_.path() / "game"}, home_.path() / "service");
  std::vector<std::string> folders;
  other->SetOnIngameDataConflicted([&](const std::string& f) { folders.push_back(f); });
  other->SignIn("Bob");
  ASSERT_TRUE(other->Init(Kithaven::DefaultPath));
  engine::Pump(100);
  ASSERT_EQ(folders.size(), 1u);
  EXPECT_EQ(TempDir::Read(folders[0] + Kithaven::UserFileName), OnDisk());
}

// A kill at any file call of a save leaves the cloud with the save uploaded before it, which the
// disk still holds whole (as the main file or its backup): the upload follows a whole write only.
// The game's next save goes up again.
TEST_F(CloudUploadTest, AKillAtAnyCallOfASaveLeavesAWholeSaveInTheCloud) {
  Save(100);
  engine::PlanFileFault(engine::FileFaultPlan{});
  Save(150);
  const std::size_t calls = engine::FileCallCount();
  engine::PlanFileFault(std::nullopt);
  ASSERT_GE(calls, 8u);
  for (std::size_t at = 1; at <= calls; ++at) {
    SCOPED_TRACE("killed at call " + std::to_string(at) + " of " + std::to_string(calls));
    Save(200);
    const std::optional<std::string> uploaded = friends_->CloudSave("Bob");
    ASSERT_EQ(uploaded, std::optional<std::string>(OnDisk()));
    engine::PlanFileFault(engine::KillAtFileCall(at));
    UserSaves::Data()->Set("money", 300);
    ASSERT_TRUE(UserSaves::SaveData());
    UserSaves::FinishSaving();
    engine::PlanFileFault(std::nullopt);
    friends_->FinishWrites();
    EXPECT_EQ(friends_->CloudSave("Bob"), uploaded);
    const std::string backup = TempDir::Read(home_.File("user/data/user.tbl.bak"));
    EXPECT_TRUE(OnDisk() == *uploaded || backup == *uploaded);
  }
  Save(400);
  EXPECT_EQ(friends_->CloudSave("Bob"), std::optional<std::string>(OnDisk()));
  EXPECT_NE(OnDisk().find("[\"__money\"]=400,"), std::string::npos);
}

// A cloud copy handed over in play is judged against the save the store made last, from memory:
// no frame reads the save file, nor waits for its write.
TEST_F(CloudUploadTest, TheCloudCopyIsJudgedWithoutReadingTheSaveFile) {
  home_.Write("cloud/user.tbl", WriteSaveText(DeepCopy(UserSaves::Data())));
  ASSERT_TRUE(KithavenCloud::LoadSaveFile(home_.File("cloud/user.tbl")).first);
  UserSaves::Data()->Set("money", 640);
  ASSERT_TRUE(UserSaves::SaveData());
  engine::PlanFileFault(engine::FailFileCall(1000000, EIO, engine::FileCall::Read));
  KithavenCloud::NeedOverwriteUserSaveData();
  EXPECT_EQ(engine::FileCallCount(), 0u);
  engine::PlanFileFault(std::nullopt);
  EXPECT_FALSE(engine::LogContains("Failed to load user data file"));
}

// With a window's pacing the sync step of the loading asks on each frame until the saves being
// written are on the disk, and only then puts the cloud save in place of the local one: no frame
// waits on the writer.
TEST_F(CloudUploadTest, TheLoadingStepAsksUntilTheSavesAreWrittenBeforeTheCloudSaveReplacesThem) {
  TableRef cloud = DeepCopy(UserSaves::Data());
  cloud->RawSet("__money", 777);
  home_.Write("service/handover/device-9/apply/user.tbl", WriteSaveText(cloud));
  Kithaven::State& s = Kithaven::GetState();
  ASSERT_EQ(Kithaven::FirstConnectionState(), std::optional<int>(services::kConnectionConnected));
  s.ApplyCloudIngameData = true;
  s.IngameDataPath = home_.File("service/handover/device-9/apply/user.tbl");

  engine::SetFramePacing(engine::FramePacing::WallClock);
  engine::HoldFileWrites(true);
  UserSaves::Data()->Set("money", 555);
  ASSERT_TRUE(UserSaves::SaveData());
  KithavenSyncCommand step;
  const double waited = engine::GameThreadDiskWaitMs();
  for (int frame = 0; frame < 5; ++frame) {
    engine::Frame(16);
    EXPECT_FALSE(step.Execute());
  }
  EXPECT_EQ(engine::GameThreadDiskWaitMs(), waited);
  EXPECT_EQ(UserSaves::Data()->Get("money"), Value(555));
  engine::HoldFileWrites(false);
  engine::WaitForAllFileWrites();  // the test's own wait for the writer
  // The local save is written whole before the cloud save takes its place (whose own write the
  // writer may make at any time after).
  EXPECT_NE(OnDisk().find("[\"__money\"]=555,"), std::string::npos);
  const double written = engine::GameThreadDiskWaitMs();
  engine::Frame(16);
  EXPECT_TRUE(step.Execute());
  EXPECT_EQ(engine::GameThreadDiskWaitMs(), written);
  EXPECT_EQ(UserSaves::Data()->Get("money"), Value(777));
  ASSERT_NE(Kithaven::GetLocalSave(), nullptr);
  EXPECT_EQ(Kithaven::GetLocalSave()->Get("money"), Value(555));
}

// What Bob did since his last upload goes up as the service leaves his account, before it signs
// the next one in, whatever save of the next account follows in the same frame: a fresh game for
// Cid (who has no cloud save) or Bob's own cloud save on the way back.
TEST_F(CloudUploadTest, AnAccountSwitchUploadsTheProgressOfTheAccountLeft) {
  Save(15);
  UserSaves::Data()->Set("money", 9);  // spent since the upload, not yet saved
  ASSERT_EQ(friends_->SwitchAccount("Cid"), "");
  engine::Pump(1000);
  friends_->FinishWrites();
  EXPECT_EQ(friends_->GetPlayerName(), "Cid");
  const std::optional<std::string> bob = friends_->CloudSave("Bob");
  ASSERT_TRUE(bob.has_value());
  EXPECT_NE(bob->find("[\"__money\"]=9,"), std::string::npos);
  EXPECT_NE(UserSaves::Data()->Get("money"), Value(9)) << "Cid plays a fresh game";
  // Cid's progress goes up too, once Cid is past the tutorial.
  User::SetTutorialCompleted(true);
  User::setTutorialActive(false);
  UserSaves::Data()->Set("money", 4);
  ASSERT_EQ(friends_->SwitchAccount("Bob"), "");
  engine::Pump(1000);
  friends_->FinishWrites();
  EXPECT_EQ(friends_->GetPlayerName(), "Bob");
  EXPECT_EQ(UserSaves::Data()->Get("money"), Value(9));
  const std::optional<std::string> cid = friends_->CloudSave("Cid");
  ASSERT_TRUE(cid.has_value());
  EXPECT_NE(cid->find("[\"__money\"]=4,"), std::string::npos);
  EXPECT_FALSE(Kithaven::GetState().PlayerChanging);
}

TEST_F(BridgeTest, TheServiceIsRecreatedOnTheFrameAfterItAsked) {
  Kithaven::OnServiceBeginRecreationCallback();
  EXPECT_TRUE(friends_->IsStarted());  // not destroyed inside its own callback
  home_.Write("game/settings.ini", "[game]\nkhv_enabled = true\n");
  engine::SetGameFolder((home_.path() / "game").string());
  ASSERT_TRUE(engine::SetSettingsFile("settings.ini"));
  engine::Frame(16);
  EXPECT_TRUE(Kithaven::Initialized());
  EXPECT_TRUE(friends_->IsStarted());
}

TEST_F(BridgeTest, OnlyTheFirstConnectionStatesAreKept) {
  for (int i = 0; i < 1000; ++i) Kithaven::OnConnectionStateChanged(i % 2);
  EXPECT_EQ(Kithaven::ConnectionStateQueue().size(), Kithaven::kConnectionStateLimit);
  EXPECT_EQ(Kithaven::FirstConnectionState(), std::optional<int>(0));
}

}  // namespace
}  // namespace qm::testing
