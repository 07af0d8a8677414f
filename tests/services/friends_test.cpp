// The local friends service: start from a configuration folder, the first connection state, the
// account, payloads, purchases kept for restore, resource counts and server time.
#include "services/local_friends.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/clock.h"
#include "engine/disk_wait.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "own_postgres_server.h"
#include "service_test.h"
#include "services/postgres_db.h"
#include "services/sqlite_db.h"
#include "support/test_postgres.h"

namespace qm::services {
namespace {

using qm::testing::Storage;

// One installation, on each storage.
class FriendsTest : public testing::StorageTest, public ::testing::WithParamInterface<Storage> {
 protected:
  FriendsTest() : StorageTest(GetParam()) {}
  void SetUp() override {
    StorageTest::SetUp();
    if (HasFatalFailure()) return;
    WriteGame("assets/downloadable/khv_config/config/gifts.nut", "");
    friends_->SetOnConnectionStateChanged([this](int s) { states_.push_back(s); });
  }
  std::shared_ptr<LocalFriends> Make() {
    return std::make_shared<LocalFriends>(std::vector<std::filesystem::path>{user(), game()},
                                          home_.path() / "service",
                                          user() / "services/kithaven/device.json", Database());
  }

  std::shared_ptr<LocalFriends> friends_ = Make();
  std::vector<int> states_;
};

TEST_P(FriendsTest, StartsOnlyFromAnExistingConfigurationFolder) {
  EXPECT_FALSE(friends_->Init("cache/assets/downloadable/khv_config"));
  EXPECT_FALSE(friends_->Init("../game/assets/downloadable/khv_config"));
  EXPECT_FALSE(friends_->IsStarted());
  EXPECT_TRUE(friends_->Init("assets/downloadable/khv_config"));
  EXPECT_TRUE(friends_->IsStarted());
  WriteUser("cache/assets/downloadable/khv_config/config/gifts.nut", "");
  EXPECT_TRUE(friends_->Init("cache/assets/downloadable/khv_config"));
  EXPECT_EQ(friends_->started_folder(), "cache/assets/downloadable/khv_config");
  friends_->init_answers().FailNext();
  EXPECT_FALSE(friends_->Init("assets/downloadable/khv_config"));
}

TEST_P(FriendsTest, TheFirstConnectionStateFollowsTheStart) {
  friends_->SetFirstConnectionState(kConnectionNetworkError);
  ASSERT_TRUE(friends_->Init("assets/downloadable/khv_config"));
  EXPECT_TRUE(states_.empty());
  Frame();
  EXPECT_EQ(states_, std::vector<int>{kConnectionNetworkError});
  friends_->ReportConnectionState(kConnectionConnected);
  Frame();
  EXPECT_EQ(states_, (std::vector<int>{1, 0}));
}

TEST_P(FriendsTest, AccountGivesNameAndTesterMarkOnlyWhileStarted) {
  friends_->SetPlayer("Ann", true);
  EXPECT_EQ(friends_->GetPlayerName(), "");
  EXPECT_FALSE(friends_->IsCurrentPlayerTester());
  ASSERT_TRUE(friends_->Init("assets/downloadable/khv_config"));
  EXPECT_EQ(friends_->GetPlayerName(), "Ann");
  EXPECT_NE(friends_->GetPlayerEmail(), "");
  EXPECT_TRUE(friends_->IsCurrentPlayerTester());
  friends_->Destroy();
  EXPECT_EQ(friends_->GetPlayerName(), "");
}

TEST_P(FriendsTest, ADeviceThatNeverSignedInIsAGuestWithoutNameAndEMail) {
  ASSERT_TRUE(friends_->Init("assets/downloadable/khv_config"));
  EXPECT_EQ(friends_->GetPlayerName(), "");
  EXPECT_EQ(friends_->GetPlayerEmail(), "");
  WriteUser("services/kithaven/device.json", "{\"device\": ");
  auto damaged = Make();
  EXPECT_TRUE(damaged->Init("assets/downloadable/khv_config"));
  EXPECT_EQ(damaged->GetPlayerName(), "");
}

TEST_P(FriendsTest, PayloadIsKeptAcrossRunsAndMergeKeepsWhatTheServiceHolds) {
  ASSERT_TRUE(friends_->Init("assets/downloadable/khv_config"));
  friends_->MergeIngameDataPayload("cloud");
  EXPECT_EQ(friends_->GetIngameDataPayload(), "cloud");  // empty takes the merged one
  friends_->MergeIngameDataPayload("local");
  EXPECT_EQ(friends_->GetIngameDataPayload(), "cloud");
  friends_->SetIngameDataPayload("set");
  friends_->FinishWrites();
  auto next_run = Make();
  ASSERT_TRUE(next_run->Init("assets/downloadable/khv_config"));
  EXPECT_EQ(next_run->GetIngameDataPayload(), "set");
}

TEST_P(FriendsTest, RestoreHandsEachKeptPurchaseOnceOnLaterFrames) {
  std::vector<std::string> restored;
  friends_->SetOnRestorePurchaseCallback([&](const std::string& p) { restored.push_back(p); });
  friends_->Purchase("gold1|1234|return { money = 500 }");  // not started: not kept
  ASSERT_TRUE(friends_->Init("assets/downloadable/khv_config"));
  friends_->Purchase("gold1|1234|return { money = 500 }");
  friends_->Purchase("gold2|return { money = 50 }");
  friends_->RestorePurchases();
  EXPECT_TRUE(restored.empty());
  Frame();
  EXPECT_EQ(restored, (std::vector<std::string>{"gold1|1234|return { money = 500 }",
                                                "gold2|return { money = 50 }"}));
}

TEST_P(FriendsTest, ResourceCountsGoBothWays) {
  std::vector<std::string> changes;
  friends_->SetOnResourceCountChangedCallback([&](const std::string& id, double n) {
    changes.push_back(id + "=" + std::to_string(int(n)));
  });
  friends_->SetResourceItemCount("gold", 120);  // accepted before a start
  EXPECT_EQ(friends_->ResourceCount("gold"), 120);
  ASSERT_TRUE(friends_->Init("assets/downloadable/khv_config"));
  friends_->ChangeResourceCount("stamps", 30);
  EXPECT_TRUE(changes.empty());
  Frame();
  EXPECT_EQ(changes, std::vector<std::string>{"stamps=30"});
}

TEST_P(FriendsTest, ServerTimeIsTheDeviceTimePlusTheServerOffsetAtTheAnswer) {
  ServerTimeCallback never = [](const ServerTimeResponse&, double) { FAIL(); };
  EXPECT_FALSE(friends_->GetServerTime(never));  // not started
  ASSERT_TRUE(friends_->Init("assets/downloadable/khv_config"));
  friends_->SetServerTimeOffset(-3600);
  friends_->RefuseServerTimeRequests(true);
  EXPECT_FALSE(friends_->GetServerTime(never));
  friends_->RefuseServerTimeRequests(false);

  engine::SetDeviceTime(1800000000);
  std::vector<std::string> answers;
  auto record = [&](const ServerTimeResponse& r, double t) {
    answers.push_back(std::to_string(r.code) + " " + r.status + " " +
                      std::to_string(static_cast<long long>(t)));
  };
  friends_->time_answers().LateNext(2000);
  ASSERT_TRUE(friends_->GetServerTime(record));
  friends_->time_answers().FailNext("timeout");
  ASSERT_TRUE(friends_->GetServerTime(record));
  Frame();
  EXPECT_EQ(answers, std::vector<std::string>{"1 timeout 0"});
  Wait(2000);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[1],
            "0 OK " + std::to_string(static_cast<long long>(engine::DeviceTime()) - 3600));
}

TEST_P(FriendsTest, AnswersOfAStartThatWasDestroyedAreDropped) {
  ASSERT_TRUE(friends_->Init("assets/downloadable/khv_config"));
  int answers = 0;
  friends_->time_answers().LateNext(1000);
  ASSERT_TRUE(friends_->GetServerTime([&](const ServerTimeResponse&, double) { ++answers; }));
  friends_->Destroy();
  ASSERT_TRUE(friends_->Init("assets/downloadable/khv_config"));
  Wait(2000);
  EXPECT_EQ(answers, 0);
  EXPECT_EQ(states_.size(), 1u);  // only the second start's first state
}

// A first start on a new service folder, with frames that follow the wall clock: the database's
// set-up, the device's registration and the sign-in wait on the database's thread (held here)
// and no frame waits for them; meanwhile the player is nobody yet, with no failure reported. The
// first connection state comes on the first frame after the thread has made them, and the device
// keeps the id it was given at its next start.
TEST_P(FriendsTest, AFirstStartOnANewFolderMakesNoFrameWait) {
  engine::SetFramePacing(engine::FramePacing::WallClock);
  friends_->HoldWrites(true);
  friends_->SetPlayer("Ann", true);
  const double waited = engine::GameThreadDiskWaitMs();
  ASSERT_TRUE(friends_->Init("assets/downloadable/khv_config"));
  EXPECT_EQ(friends_->GetPlayerName(), "");
  EXPECT_EQ(friends_->GetFriendCount(), 0);
  EXPECT_EQ(friends_->GetIngameDataPayload(), "");
  friends_->SetIngameDataPayload("first");
  friends_->ConfirmReceipts({"gift:1"}, {});
  Wait(1000);
  EXPECT_TRUE(states_.empty());
  EXPECT_EQ(engine::GameThreadDiskWaitMs(), waited);

  friends_->HoldWrites(false);
  friends_->FinishWrites();  // the writes are made between two frames
  const double drained = engine::GameThreadDiskWaitMs();
  Frame();
  EXPECT_EQ(states_, std::vector<int>{kConnectionConnected});
  EXPECT_EQ(friends_->GetPlayerName(), "Ann");
  EXPECT_TRUE(friends_->IsCurrentPlayerTester());
  EXPECT_EQ(friends_->GetIngameDataPayload(), "first");  // set while the read was on its way
  Wait(100);
  EXPECT_EQ(engine::GameThreadDiskWaitMs(), drained);
  EXPECT_EQ(states_, std::vector<int>{kConnectionConnected});  // and no failure

  engine::WaitForAllFileWrites();
  const std::string device = ReadUser("services/kithaven/device.json");
  EXPECT_NE(device, "");
  auto next_run = Make();
  ASSERT_TRUE(next_run->Init("assets/downloadable/khv_config"));
  next_run->FinishWrites();
  Frame();
  EXPECT_EQ(next_run->GetPlayerName(), "Ann");
  EXPECT_EQ(next_run->GetIngameDataPayload(), "first");
  engine::WaitForAllFileWrites();
  EXPECT_EQ(ReadUser("services/kithaven/device.json"), device);
}

// With the frames of a session that replays the same, a read waits for the writes before it, so
// the first start answers as it always did: the player is known at once.
TEST_P(FriendsTest, WithVirtualPacingTheFirstStartKnowsThePlayerAtOnce) {
  friends_->SetPlayer("Ann", false);
  ASSERT_TRUE(friends_->Init("assets/downloadable/khv_config"));
  EXPECT_EQ(friends_->GetPlayerName(), "Ann");
  Frame();
  EXPECT_EQ(states_, std::vector<int>{kConnectionConnected});
}

// A receipt's confirmation is synced to the disk before its answer (the game forgets the receipt
// then); the connection's other commits go back to needing no sync.
TEST(SyncedCommitsTest, SyncEachCommitWhileTheyLive) {
  qm::testing::TempDir dir;
  sql::Db db(dir.path() / "synced.db");
  EXPECT_EQ(db.QueryInt("PRAGMA synchronous"), 1);  // NORMAL
  {
    sql::SyncedCommits synced(db);
    EXPECT_EQ(db.QueryInt("PRAGMA synchronous"), 2);  // FULL
  }
  EXPECT_EQ(db.QueryInt("PRAGMA synchronous"), 1);
}

// Two installations on one machine start at once on a new service folder: both connections open
// the file the first of them makes, neither refused while the other switches it to the log.
TEST(SqliteFileTest, TwoConnectionsMakingTheSameNewFileBothOpenIt) {
  qm::testing::TempDir dir;
  for (int round = 0; round < 40; ++round) {
    const std::filesystem::path file = dir.path() / ("new-" + std::to_string(round) + ".db");
    std::string errors[2];
    auto open = [&](std::string& error) {
      try {
        sql::Db db(file);
        db.Script("BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS t(x); COMMIT;");
      } catch (const sql::Error& e) {
        error = e.what();
      }
    };
    std::thread first(open, std::ref(errors[0]));
    std::thread second(open, std::ref(errors[1]));
    first.join();
    second.join();
    EXPECT_EQ(errors[0], "") << "round " << round;
    EXPECT_EQ(errors[1], "") << "round " << round;
    sql::Db db(file);
    EXPECT_EQ(db.QueryText("PRAGMA journal_mode"), "wal");
  }
}

TEST_P(FriendsTest, FocusGainReachesTheRegisteredCallbackOnALaterFrame) {
  int gains = 0;
  friends_->SetOnFocusGainCallback([&] { ++gains; });
  ASSERT_TRUE(friends_->Init("assets/downloadable/khv_config"));
  friends_->OnFocusGained();
  EXPECT_EQ(gains, 0);
  Frame();
  EXPECT_EQ(gains, 1);
}

INSTANTIATE_TEST_SUITE_P(Storages, FriendsTest, qm::testing::BothStorages(),
                         qm::testing::ByCaseName());

}  // namespace
}  // namespace qm::services

namespace qm::services {
namespace {

using qm::testing::Storage;

// Two installations on one service folder, or on one server, are two players.
class SharedServiceFixture : public testing::StorageTest {
 protected:
  explicit SharedServiceFixture(Storage storage) : StorageTest(storage) {}
  void SetUp() override {
    StorageTest::SetUp();
    if (HasFatalFailure()) return;
    WriteGame("assets/downloadable/khv_config/config.tbl",
              "khv_config = { gifts = { \"energy_03\", \"invest_01\" } }\n");
  }
  std::shared_ptr<LocalFriends> Make(const std::string& home) {
    return std::make_shared<LocalFriends>(
        std::vector<std::filesystem::path>{home_.path() / home, game()}, home_.path() / "service",
        home_.path() / home / "services/kithaven/device.json", Database());
  }
  std::shared_ptr<LocalFriends> Install(const std::string& home, const std::string& account) {
    auto f = Make(home);
    f->SignIn(account);
    EXPECT_TRUE(f->Init("assets/downloadable/khv_config"));
    return f;
  }
  // Ann and Bob installed in wall-clock pacing, Ann befriending Bob.
  struct Friends {
    std::shared_ptr<LocalFriends> ann, bob;
  };
  Friends InstallFriends() {
    engine::SetFramePacing(engine::FramePacing::WallClock);
    Friends f{Install("a", "Ann"), Install("b", "Bob")};
    f.ann->FinishWrites();
    f.bob->FinishWrites();
    EXPECT_EQ(f.ann->Befriend("Bob"), "");
    f.ann->FinishWrites();
    return f;
  }
};

// On each storage.
class SharedServiceTest : public SharedServiceFixture,
                          public ::testing::WithParamInterface<Storage> {
 protected:
  SharedServiceTest() : SharedServiceFixture(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(Storages, SharedServiceTest, qm::testing::BothStorages(),
                         qm::testing::ByCaseName());

// What only the service folder's file has: its earlier builds and its damage.
class SqliteServiceTest : public SharedServiceFixture {
 protected:
  SqliteServiceTest() : SharedServiceFixture(Storage::SQLite) {}
};

// What only the server has: answers lost while it stays up.
class PostgresServiceTest : public SharedServiceFixture {
 protected:
  PostgresServiceTest() : SharedServiceFixture(Storage::PostgreSQL) {}
};

TEST_P(SharedServiceTest, FriendsSendEachOtherGiftsAndHelp) {
  auto ann = Install("a", "Ann");
  auto bob = Install("b", "Bob");
  EXPECT_EQ(ann->SendGift("Bob", "energy_03"), "'Bob' is not a friend");
  EXPECT_EQ(ann->Befriend("Bob"), "");
  ann->FinishWrites();  // another installation sees a write once it is made
  EXPECT_EQ(bob->GetFriendData("Ann").type, FriendType::Actual);
  EXPECT_EQ(bob->GetFriendData("Nobody").type, FriendType::Unknown);
  EXPECT_EQ(ann->SendGift("Bob", "energy_03"), "");
  EXPECT_EQ(ann->SendHelpRequest("tool_hammer"), "");
  ann->FinishWrites();

  std::vector<std::string> seen;
  bob->SetOnGiftAccepted(
      [&](const std::string& g, const std::string&) { seen.push_back("gift " + g); });
  bob->SetOnMessageCountChanged(
      [&](double n) { seen.push_back("messages " + std::to_string(int(n))); });
  ann->SetOnHelpRequestConfirmed(
      [&](const std::string& f, const std::string& i, const std::string&) {
        seen.push_back("help " + f + " " + i);
      });
  // Bob's next start shows two messages; accepting and answering leaves none.
  bob = Install("b", "Bob");
  bob->SetOnGiftAccepted(
      [&](const std::string& g, const std::string&) { seen.push_back("gift " + g); });
  bob->SetOnMessageCountChanged(
      [&](double n) { seen.push_back("messages " + std::to_string(int(n))); });
  Frame();
  EXPECT_EQ(bob->AcceptGifts(), 1);
  EXPECT_EQ(bob->AcceptGifts(), 0);
  EXPECT_EQ(bob->AnswerHelpRequests(), 1);
  Frame();
  bob->FinishWrites();
  // Ann's help arrives with her next start.
  ann = Install("a", "Ann");
  ann->SetOnHelpRequestConfirmed(
      [&](const std::string& f, const std::string& i, const std::string&) {
        seen.push_back("help " + f + " " + i);
      });
  Frame();
  EXPECT_EQ(seen, (std::vector<std::string>{"messages 2", "gift energy_03", "messages 1",
                                            "messages 0", "help Bob tool_hammer"}));
}

// The panel sends the special gifts of its configuration and the game's gift items that are not
// locked; any other id is refused and nothing is stored for the friend.
TEST_P(SharedServiceTest, ThePanelSendsOnlyTheGiftsItOffers) {
  auto ann = Install("a", "Ann");
  auto bob = Install("b", "Bob");
  ASSERT_EQ(ann->Befriend("Bob"), "");
  ann->SetConsumableGiftItemCount("collection_passenger_ticket", 0);
  ann->SetGiftItemLocked("tool_item_hook", false);
  ann->SetGiftItemLocked("tool_item_saw", true);
  EXPECT_EQ(ann->GiftIds(),
            (std::vector<std::string>{"energy_03", "invest_01", "collection_passenger_ticket",
                                      "tool_item_hook"}));
  for (const char* gift : {"invest_01", "collection_passenger_ticket", "tool_item_hook"})
    EXPECT_EQ(ann->SendGift("Bob", gift), "") << gift;
  for (const char* gift : {"tool_item_saw", "nonsense", ""})
    EXPECT_EQ(ann->SendGift("Bob", gift), "the panel offers no gift '" + std::string(gift) + "'");
  bob = Install("b", "Bob");
  EXPECT_EQ(bob->AcceptGifts(), 3);
}

TEST_P(SharedServiceTest, ThePanelClosesOnlyWhenOpenAndSaysSoOnTheNextFrame) {
  auto ann = Install("a", "Ann");
  int closed = 0;
  ann->SetOnKithavenClosedCallback([&] { ++closed; });
  EXPECT_FALSE(ann->ClosePanel());
  ann->Open("friends");
  EXPECT_TRUE(ann->IsPanelOpen());
  EXPECT_TRUE(ann->ClosePanel());
  EXPECT_FALSE(ann->IsPanelOpen());
  EXPECT_EQ(closed, 0);
  Frame();
  EXPECT_EQ(closed, 1);
}

// A visit started from the open panel gives the screen to the game: the panel closes, and the game
// hears of the close before the visit.
TEST_P(SharedServiceTest, AVisitStartedFromThePanelClosesItFirst) {
  auto ann = Install("a", "Ann");
  Install("b", "Bob");
  ann = Install("a", "Ann");
  std::vector<std::string> seen;
  ann->SetOnKithavenClosedCallback([&] { seen.push_back("closed"); });
  ann->SetOnVisitFriendCallback(
      [&](const std::string& id, const std::string&, const std::vector<std::string>&) {
        seen.push_back("visit " + id);
      });
  for (bool open : {true, false}) {
    SCOPED_TRACE(open ? "from the open panel" : "with the panel closed");
    seen.clear();
    if (open) ann->Open("friends");
    EXPECT_EQ(ann->VisitFriend("Bob"), "");
    Frame();
    EXPECT_FALSE(ann->IsPanelOpen());
    const std::vector<std::string> expected = open ? std::vector<std::string>{"closed", "visit Bob"}
                                                   : std::vector<std::string>{"visit Bob"};
    EXPECT_EQ(seen, expected);
  }
}

TEST_P(SharedServiceTest, ACloudSaveUploadedOnOneDeviceIsHandedToAnotherAsAConflict) {
  auto first = Install("a", "Ann");
  const std::string save = "return { version = \"1.10.60\" }";
  for (const std::shared_ptr<const std::string>& none :
       {std::shared_ptr<const std::string>(), std::make_shared<const std::string>()})
    EXPECT_EQ(first->SetIngameData(none), "false (an empty save)");
  EXPECT_EQ(first->SetIngameData(std::make_shared<const std::string>(save)), "true");
  EXPECT_EQ(first->CloudSave("Ann"), std::optional<std::string>(save));

  std::vector<std::string> folders;
  auto second = Make("c");
  second->SignIn("Ann");
  second->SetOnIngameDataConflicted([&](const std::string& f) { folders.push_back(f); });
  ASSERT_TRUE(second->Init("assets/downloadable/khv_config"));
  Frame();  // the start's answer hands the save to the writer thread
  Frame();  // once it is on the disk, the game hears of it
  ASSERT_EQ(folders.size(), 1u);
  EXPECT_TRUE(folders[0].starts_with(second->HandOverFolder()));
  EXPECT_EQ(qm::testing::TempDir::Read(folders[0] + "/user.tbl"), save);
  // The device that uploaded it is not told of its own save.
  std::vector<std::string> own;
  first->SetOnIngameDataConflicted([&](const std::string& f) { own.push_back(f); });
  ASSERT_TRUE(first->Init("assets/downloadable/khv_config"));
  Frame();
  EXPECT_TRUE(own.empty());
}

TEST_P(SharedServiceTest, VisitActionsReachTheFriendOnceAndASwitchAsksToApply) {
  auto ann = Install("a", "Ann");
  auto bob = Install("b", "Bob");
  ann->Befriend("Bob");
  bob->SetIngameData(std::make_shared<const std::string>("return { version = \"1.10.60\" }"));
  bob->FinishWrites();
  std::vector<std::string> seen;
  ann->SetOnVisitFriendCallback(
      [&](const std::string& id, const std::string& folder, const std::vector<std::string>& done) {
        seen.push_back("visit " + id + " " + std::to_string(done.size()) + " " +
                       (std::filesystem::exists(folder + "/user.tbl") ? "save" : "none"));
      });
  ann->SetOnVisitActionsSentCallback(
      [&](const SendResponse& r) { seen.push_back("sent " + std::to_string(r.code)); });
  EXPECT_EQ(ann->VisitFriend("Bob"), "");
  Frame();
  ann->SendVisitActions("Bob", {"FriendActionLocation:PorchLocation"});
  Frame();
  EXPECT_EQ(ann->VisitFriend("Bob"), "");
  Frame();
  bob = Install("b", "Bob");
  bob->SetOnReceiveVisitActionsCallback([&](const std::vector<ReceivedAction>& actions) {
    for (const auto& a : actions) {
      seen.push_back("received " + a.payload + " " + a.sender_id);
      bob->ConfirmReceipts({a.receipt}, {});
    }
  });
  Frame();
  Frame();
  bob = Install("b", "Bob");
  bob->SetOnReceiveVisitActionsCallback(
      [&](const std::vector<ReceivedAction>&) { seen.push_back("again"); });
  bob->SetOnPlayerChanging([&] { seen.push_back("changing"); });
  bob->SetOnApplyIngameData([&](const std::string& folder) {
    seen.push_back(std::string("apply ") + (folder.empty() ? "fresh" : "save"));
    return -1;
  });
  bob->SetOnPlayerLogin([&] { seen.push_back("login"); });
  Frame();
  EXPECT_EQ(bob->SwitchAccount("Cid"), "");
  Frame();
  EXPECT_EQ(bob->GetPlayerName(), "Cid");
  bob->CompleteApplyIngameData(true);
  Frame();
  EXPECT_EQ(seen, (std::vector<std::string>{"visit Bob 0 save", "sent 0", "visit Bob 1 save",
                                            "received FriendActionLocation:PorchLocation Ann",
                                            "changing", "apply fresh", "login"}));
}

// What the service hands over stays waiting until its receipt is confirmed: each start hands it
// over again, a confirmed one never again, and only the player it was handed to can confirm it.
TEST_P(SharedServiceTest, HandedOverItemsWaitUntilTheirReceiptsAreConfirmed) {
  auto ann = Install("a", "Ann");
  auto bob = Install("b", "Bob");
  ASSERT_EQ(ann->Befriend("Bob"), "");
  ann->FinishWrites();
  ASSERT_EQ(bob->SendHelpRequest("tool_hammer"), "");
  bob->FinishWrites();
  ASSERT_EQ(ann->SendGift("Bob", "energy_03"), "");
  ASSERT_EQ(ann->SendGift("Bob", "invest_01"), "");
  ASSERT_EQ(ann->AnswerHelpRequests(), 1);
  ann->FinishWrites();
  std::vector<std::string> seen;
  auto listen = [&](LocalFriends& f) {
    f.SetOnGiftAccepted(
        [&](const std::string& g, const std::string& r) { seen.push_back(g + " " + r); });
    f.SetOnHelpRequestConfirmed(
        [&](const std::string& from, const std::string& item, const std::string& r) {
          seen.push_back(item + " from " + from + " " + r);
        });
  };
  listen(*bob);
  EXPECT_EQ(bob->AcceptGifts(), 2);
  Frame();
  EXPECT_EQ(seen, (std::vector<std::string>{"tool_hammer from Ann help:1", "energy_03 gift:1",
                                            "invest_01 gift:2"}));
  seen.clear();
  bob = Install("b", "Bob");
  listen(*bob);
  Frame();
  EXPECT_EQ(seen, (std::vector<std::string>{"tool_hammer from Ann help:1", "energy_03 gift:1",
                                            "invest_01 gift:2"}));
  // Ann cannot take what was handed to Bob; a receipt of no kind is nothing.
  std::vector<std::string> confirmed;
  ann->ConfirmReceipts({"gift:1", "help:1"}, {});
  bob->ConfirmReceipts({"gift:2", "help:1", "gift:x", "parcel:3"},
                       [&](const std::vector<std::string>& c) { confirmed = c; });
  EXPECT_TRUE(confirmed.empty());  // the answer comes on a later frame
  Frame();
  EXPECT_EQ(confirmed, (std::vector<std::string>{"gift:2", "help:1", "gift:x", "parcel:3"}));
  ann->FinishWrites();
  seen.clear();
  bob = Install("b", "Bob");
  listen(*bob);
  Frame();
  EXPECT_EQ(seen, std::vector<std::string>{"energy_03 gift:1"});
}

// A crash of the server, or a loss of power under the file, may take back a gift's acceptance
// after it handed the gift over (the acceptance is not synced): the confirmation of its receipt
// then accepts it as well, so that it is never handed over again.
TEST_P(SharedServiceTest, AGiftsReceiptTakesItEvenWhenItsAcceptanceWasTakenBack) {
  auto [ann, bob] = InstallFriends();
  ASSERT_EQ(ann->SendGift("Bob", "energy_03"), "");
  ann->FinishWrites();
  std::vector<std::string> handed;
  bob->SetOnGiftAccepted([&](const std::string&, const std::string& r) { handed.push_back(r); });
  EXPECT_EQ(bob->AcceptGifts(), 1);
  bob->FinishWrites();
  Frame();
  ASSERT_EQ(handed, std::vector<std::string>{"gift:1"});
  {
    std::unique_ptr<sql::Connection> side;
    if (storage() == Storage::PostgreSQL)
      side = storage_.schema()->Connect();
    else
      side = std::make_unique<sql::Db>(home_.path() / "service/kithaven.db");
    side->Exec("UPDATE gifts SET accepted = 0");
  }
  bob->ConfirmReceipts(handed, {});
  bob->FinishWrites();
  Frame();
  handed.clear();
  EXPECT_EQ(bob->AcceptGifts(), 0);
  bob = Install("b", "Bob");
  bob->SetOnGiftAccepted([&](const std::string&, const std::string& r) { handed.push_back(r); });
  bob->FinishWrites();
  Frame();
  Frame();
  EXPECT_EQ(handed, std::vector<std::string>{});
}

TEST_P(SharedServiceTest, VisitActionsAreHandedOverInBoundedBatchesOneAFrame) {
  auto ann = Install("a", "Ann");
  auto bob = Install("b", "Bob");
  ASSERT_EQ(ann->Befriend("Bob"), "");
  std::vector<std::string> actions;
  for (int i = 0; i < 1200; ++i) actions.push_back("FriendActionLocation:L" + std::to_string(i));
  ann->SendVisitActions("Bob", actions);
  Frame();
  ann->FinishWrites();
  std::vector<std::size_t> batches;
  std::set<std::string> receipts;
  bob = Install("b", "Bob");
  bob->SetOnReceiveVisitActionsCallback([&](const std::vector<ReceivedAction>& got) {
    batches.push_back(got.size());
    for (const ReceivedAction& a : got) receipts.insert(a.receipt);
  });
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(batches, (std::vector<std::size_t>{500, 500, 200}));
  EXPECT_EQ(receipts.size(), 1200u);
}

// Each account's wishlist lives in the shared database: every send replaces the whole list, and
// another installation reads it and shows a friend's list in its panel.
TEST_P(SharedServiceTest, AWishlistSentOnOneInstallationIsReadOnAnother) {
  auto ann = Install("a", "Ann");
  auto bob = Install("b", "Bob");
  ASSERT_EQ(ann->Befriend("Bob"), "");
  EXPECT_TRUE(ann->SetWishlistItems({"collection_a_1", "collection_b_2", "tool_item_hook"}));
  EXPECT_TRUE(ann->SetWishlistItems({"collection_b_2", "tool_item_hook"}));
  ann->FinishWrites();
  EXPECT_EQ(bob->Wishlist("Ann"), (std::vector<std::string>{"collection_b_2", "tool_item_hook"}));
  EXPECT_TRUE(bob->Wishlist("Bob").empty());
  EXPECT_NE(bob->Summary().find("kithaven: wishlist of Ann collection_b_2, tool_item_hook"),
            std::string::npos)
      << bob->Summary();
  // An empty list is kept as empty; a service that is not started keeps nothing.
  EXPECT_TRUE(ann->SetWishlistItems({}));
  ann->FinishWrites();
  EXPECT_TRUE(bob->Wishlist("Ann").empty());
  ann->Destroy();
  EXPECT_FALSE(ann->SetWishlistItems({"collection_a_1"}));
  EXPECT_TRUE(bob->Wishlist("Ann").empty());
}

TEST_P(SharedServiceTest, APurchasePayloadIsKeptOnceHoweverOftenItComes) {
  auto ann = Install("a", "Ann");
  ann->Purchase("gold1|1234|return { money = 500 }");
  ann->Purchase("gold1|1234|return { money = 500 }");
  ann->Purchase("gold2|99|return { }");
  EXPECT_EQ(ann->kept_purchases(),
            (std::vector<std::string>{"gold1|1234|return { money = 500 }", "gold2|99|return { }"}));
}

// Two installations send each other 1,500 gifts at once, their writes racing on two threads over
// two connections, while each accepts what has reached it so far and confirms each gift it was
// handed: every gift reaches its recipient once and is taken once, and none is lost.
TEST_P(SharedServiceTest, GiftsSentBothWaysAtOnceAreEachTakenOnce) {
  auto [ann, bob] = InstallFriends();
  ASSERT_FALSE(HasFailure());
  constexpr std::size_t kGifts = 1500;
  struct Inbox {
    std::multiset<std::string> receipts;
    std::set<std::string> gift_ids;
    std::vector<std::string> unconfirmed;
  };
  Inbox to_ann, to_bob;
  auto listen = [](LocalFriends& f, Inbox& inbox) {
    f.SetOnGiftAccepted([&inbox](const std::string& gift, const std::string& receipt) {
      inbox.receipts.insert(receipt);
      inbox.gift_ids.insert(gift);
      inbox.unconfirmed.push_back(receipt);
    });
  };
  listen(*ann, to_ann);
  listen(*bob, to_bob);
  // The game confirms what its save holds once a frame.
  auto confirm = [](LocalFriends& f, Inbox& inbox) {
    if (!inbox.unconfirmed.empty()) f.ConfirmReceipts(std::exchange(inbox.unconfirmed, {}), {});
  };
  for (std::size_t i = 1; i <= kGifts; ++i) {
    ASSERT_EQ(ann->SendGift("Bob", "energy_03"), "");
    ASSERT_EQ(bob->SendGift("Ann", "invest_01"), "");
    if (i % 100 == 0) {
      ann->AcceptGifts();
      bob->AcceptGifts();
      Frame();
      confirm(*ann, to_ann);
      confirm(*bob, to_bob);
    }
  }
  for (int round = 0;
       round < 400 && (to_ann.receipts.size() < kGifts || to_bob.receipts.size() < kGifts);
       ++round) {
    ann->FinishWrites();
    bob->FinishWrites();
    ann->AcceptGifts();
    bob->AcceptGifts();
    Frame();
    confirm(*ann, to_ann);
    confirm(*bob, to_bob);
  }
  ann->FinishWrites();
  bob->FinishWrites();
  for (const Inbox* inbox : {&to_ann, &to_bob}) {
    EXPECT_EQ(inbox->receipts.size(), kGifts);
    EXPECT_EQ(std::set<std::string>(inbox->receipts.begin(), inbox->receipts.end()).size(),
              inbox->receipts.size());
  }
  EXPECT_EQ(to_ann.gift_ids, std::set<std::string>{"invest_01"});
  EXPECT_EQ(to_bob.gift_ids, std::set<std::string>{"energy_03"});
  // Every one was taken: the next starts hand nothing over and show no message.
  for (const char* who : {"Ann", "Bob"}) {
    SCOPED_TRACE(who);
    auto again = Install(who == std::string("Ann") ? "a" : "b", who);
    int handed = 0;
    double messages = -1;
    again->SetOnGiftAccepted([&](const std::string&, const std::string&) { ++handed; });
    again->SetOnMessageCountChanged([&](double n) { messages = n; });
    again->FinishWrites();
    Frame();
    EXPECT_EQ(handed, 0);
    EXPECT_EQ(messages, 0);
    EXPECT_EQ(again->AcceptGifts(), 0);
  }
}

// SQLite's own file system, with the syncs of the write-ahead logs counted, made the default
// while it lives: every file it opens is the default file system's, its calls passed on.
class SyncCountingVfs {
 public:
  SyncCountingVfs() : base_(sqlite3_vfs_find(nullptr)), vfs_(*base_) {
    vfs_.zName = "qm_sync_counting";
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
    vfs_.pAppData = this;
    vfs_.pNext = nullptr;
    vfs_.xOpen = &Open;
    methods_.iVersion = 3;
    methods_.xClose =
        &Forward<decltype(sqlite3_io_methods::xClose)>::Call<&sqlite3_io_methods::xClose>;
    methods_.xRead =
        &Forward<decltype(sqlite3_io_methods::xRead)>::Call<&sqlite3_io_methods::xRead>;
    methods_.xWrite =
        &Forward<decltype(sqlite3_io_methods::xWrite)>::Call<&sqlite3_io_methods::xWrite>;
    methods_.xTruncate =
        &Forward<decltype(sqlite3_io_methods::xTruncate)>::Call<&sqlite3_io_methods::xTruncate>;
    methods_.xSync = &Sync;
    methods_.xFileSize =
        &Forward<decltype(sqlite3_io_methods::xFileSize)>::Call<&sqlite3_io_methods::xFileSize>;
    methods_.xLock =
        &Forward<decltype(sqlite3_io_methods::xLock)>::Call<&sqlite3_io_methods::xLock>;
    methods_.xUnlock =
        &Forward<decltype(sqlite3_io_methods::xUnlock)>::Call<&sqlite3_io_methods::xUnlock>;
    methods_.xCheckReservedLock = &Forward<decltype(sqlite3_io_methods::xCheckReservedLock)>::Call<
        &sqlite3_io_methods::xCheckReservedLock>;
    methods_.xFileControl = &Forward<decltype(sqlite3_io_methods::xFileControl)>::Call<
        &sqlite3_io_methods::xFileControl>;
    methods_.xSectorSize =
        &Forward<decltype(sqlite3_io_methods::xSectorSize)>::Call<&sqlite3_io_methods::xSectorSize>;
    methods_.xDeviceCharacteristics =
        &Forward<decltype(sqlite3_io_methods::xDeviceCharacteristics)>::Call<
            &sqlite3_io_methods::xDeviceCharacteristics>;
    methods_.xShmMap =
        &Forward<decltype(sqlite3_io_methods::xShmMap)>::Call<&sqlite3_io_methods::xShmMap>;
    methods_.xShmLock =
        &Forward<decltype(sqlite3_io_methods::xShmLock)>::Call<&sqlite3_io_methods::xShmLock>;
    methods_.xShmBarrier =
        &Forward<decltype(sqlite3_io_methods::xShmBarrier)>::Call<&sqlite3_io_methods::xShmBarrier>;
    methods_.xShmUnmap =
        &Forward<decltype(sqlite3_io_methods::xShmUnmap)>::Call<&sqlite3_io_methods::xShmUnmap>;
    methods_.xFetch =
        &Forward<decltype(sqlite3_io_methods::xFetch)>::Call<&sqlite3_io_methods::xFetch>;
    methods_.xUnfetch =
        &Forward<decltype(sqlite3_io_methods::xUnfetch)>::Call<&sqlite3_io_methods::xUnfetch>;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~SyncCountingVfs() { sqlite3_vfs_unregister(&vfs_); }
  SyncCountingVfs(const SyncCountingVfs&) = delete;
  SyncCountingVfs& operator=(const SyncCountingVfs&) = delete;

  int wal_syncs() const { return wal_syncs_.load(); }

 private:
  // An open file: the default file system's follows it in the same block.
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
    SyncCountingVfs* owner;
    bool wal;
  };
  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  template <class Method>
  struct Forward;
  template <class R, class... A>
  struct Forward<R (*)(sqlite3_file*, A...)> {
    template <R (*sqlite3_io_methods::*M)(sqlite3_file*, A...)>
    static R Call(sqlite3_file* f, A... a) {
      sqlite3_file* real = Real(f);
      return (real->pMethods->*M)(real, a...);
    }
  };

  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* out) {
    auto* self = static_cast<SyncCountingVfs*>(vfs->pAppData);
    auto* f = reinterpret_cast<File*>(file);
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    f->owner = self;
    f->wal = (flags & SQLITE_OPEN_WAL) != 0;
    const int rc = self->base_->xOpen(self->base_, name, f->real, flags, out);
    f->base.pMethods = f->real->pMethods ? &self->methods_ : nullptr;
    return rc;
  }
  static int Sync(sqlite3_file* file, int flags) {
    auto* f = reinterpret_cast<File*>(file);
    if (f->wal) ++f->owner->wal_syncs_;
    return f->real->pMethods->xSync(f->real, flags);
  }

  sqlite3_vfs* base_;
  sqlite3_vfs vfs_;
  sqlite3_io_methods methods_{};
  std::atomic<int> wal_syncs_{0};
};

// The commits on the file that the game cannot make good after a loss of power are on the disk
// before their answer: a cloud save (after a switch of accounts the device's save becomes the next
// account's, and the cloud save alone holds the progress of the one left) and a receipt's
// confirmation (the game forgets the receipt). A gift sent is sent again if it is lost: no sync.
TEST_F(SqliteServiceTest, ACloudSaveAndAReceiptsConfirmationAreOnTheDiskBeforeTheirAnswer) {
  SyncCountingVfs vfs;
  auto [ann, bob] = InstallFriends();
  auto syncs_of = [&](const std::function<void()>& step) {
    const int before = vfs.wal_syncs();
    step();
    ann->FinishWrites();
    bob->FinishWrites();
    return vfs.wal_syncs() - before;
  };
  EXPECT_EQ(syncs_of([&] { EXPECT_EQ(ann->SendGift("Bob", "energy_03"), ""); }), 0);
  EXPECT_GT(syncs_of([&] {
              EXPECT_EQ(ann->SetIngameData(std::make_shared<const std::string>(
                            "return { version = \"1.10.60\" }")),
                        "true");
            }),
            0);
  EXPECT_GT(syncs_of([&] { bob->ConfirmReceipts({"gift:1"}, {}); }), 0);
}

// A database of an earlier build: a payload kept twice is kept once, and a gift accepted there was
// credited at once, so it is not handed over again.
TEST_F(SqliteServiceTest, ADatabaseOfAnEarlierBuildIsBroughtUpToDate) {
  {
    std::filesystem::create_directories(home_.path() / "service");
    sql::Db old(home_.path() / "service/kithaven.db");
    old.Script(R"(
      CREATE TABLE accounts(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE,
        email TEXT NOT NULL DEFAULT '', tester INTEGER NOT NULL DEFAULT 0,
        payload TEXT NOT NULL DEFAULT '');
      CREATE TABLE gifts(id INTEGER PRIMARY KEY, sender INTEGER NOT NULL, recipient INTEGER NOT NULL,
        gift_id TEXT NOT NULL, accepted INTEGER NOT NULL DEFAULT 0);
      CREATE TABLE purchases(id INTEGER PRIMARY KEY, account INTEGER NOT NULL, payload TEXT NOT NULL);
      INSERT INTO accounts(id, name, email) VALUES(1, 'Ann', 'a'), (2, 'Bob', 'b');
      INSERT INTO gifts(sender, recipient, gift_id, accepted) VALUES(2, 1, 'energy_03', 1);
      INSERT INTO purchases(account, payload) VALUES(1, 'gold1|7|x'), (1, 'gold1|7|x'), (1, 'g2|8|y');
    )");
  }
  std::vector<std::string> gifts;
  auto ann = Install("a", "Ann");
  ann->SetOnGiftAccepted([&](const std::string& g, const std::string&) { gifts.push_back(g); });
  Frame();
  EXPECT_TRUE(gifts.empty());
  EXPECT_EQ(ann->kept_purchases(), (std::vector<std::string>{"gold1|7|x", "g2|8|y"}));
}

// An accounts table without the tester mark gets it, no account a tester.
TEST_F(SqliteServiceTest, AnAccountOfAnEarlierBuildWithoutATesterMarkIsNoTester) {
  {
    std::filesystem::create_directories(home_.path() / "service");
    sql::Db old(home_.path() / "service/kithaven.db");
    old.Script(R"(
      CREATE TABLE accounts(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE,
        email TEXT NOT NULL DEFAULT '', payload TEXT NOT NULL DEFAULT '');
      INSERT INTO accounts(id, name, email) VALUES(1, 'Ann', 'a');
    )");
  }
  auto ann = Install("a", "Ann");
  EXPECT_FALSE(ann->IsCurrentPlayerTester());
  ASSERT_EQ(ann->MarkTester("Ann", true), "");
  EXPECT_TRUE(ann->IsCurrentPlayerTester());
}

// The mark is the account's: the signed-in player's change is told on a later frame, another
// account's change and a change to the same mark are not, and an unknown account is refused.
TEST_P(SharedServiceTest, TheTesterMarkOfTheSignedInPlayerIsToldOnTheNextFrame) {
  auto ann = Install("a", "Ann");
  auto bob = Install("b", "Bob");
  int told = 0;
  ann->SetOnTesterChangedCallback([&] { ++told; });
  ASSERT_EQ(ann->MarkTester("Bob", true), "");
  ASSERT_EQ(ann->MarkTester("Ann", false), "");
  Frame();
  EXPECT_EQ(told, 0);
  EXPECT_FALSE(ann->IsCurrentPlayerTester());
  ASSERT_EQ(ann->MarkTester("Ann", true), "");
  EXPECT_TRUE(ann->IsCurrentPlayerTester());
  EXPECT_EQ(told, 0);
  Frame();
  EXPECT_EQ(told, 1);
  EXPECT_NE(ann->MarkTester("Carol", true), "");
  EXPECT_NE(ann->MarkTester("", true), "");
}

// No write commits on the thread that asked for it; the answers still come on a later frame.
TEST_P(SharedServiceTest, WritesAreCommittedOffTheCallingThread) {
  auto ann = Install("a", "Ann");
  auto bob = Install("b", "Bob");
  std::set<std::thread::id> writers;
  std::mutex lock;
  ann->SetStepHook([&] {
    std::lock_guard<std::mutex> guard(lock);
    writers.insert(std::this_thread::get_id());
  });
  ASSERT_EQ(ann->Befriend("Bob"), "");
  int sent = 0;
  ann->SetOnGiftSentCallback([&](const std::string&, const std::string&) { ++sent; });
  ASSERT_EQ(ann->SendGift("Bob", "energy_03"), "");
  ann->Purchase("gold1|1|x");
  ann->FinishWrites();
  EXPECT_EQ(sent, 0);
  Frame();
  EXPECT_EQ(sent, 1);
  std::lock_guard<std::mutex> guard(lock);
  ASSERT_FALSE(writers.empty());
  EXPECT_EQ(writers.count(std::this_thread::get_id()), 0u);
}

// A database that fails while the service runs: the player's account is what the service last
// knew, the failure is logged and reported once as a lost connection, and nothing throws.
TEST_F(SqliteServiceTest, ADatabaseThatFailsIsReportedOnceAsALostConnection) {
  Install("b", "Bob");
  Install("a", "Ann")->Befriend("Bob");
  // Closed again, so that the records are in the database file itself; its first pages are then
  // overwritten while the service runs.
  auto ann = Install("a", "Ann");
  std::vector<int> states;
  ann->SetOnConnectionStateChanged([&](int s) { states.push_back(s); });
  Frame();
  ASSERT_EQ(ann->GetPlayerName(), "Ann");
  ASSERT_EQ(ann->GetFriendCount(), 1);
  qm::testing::TempDir::Overwrite(home_.File("service/kithaven.db"), std::string(8192, 'x'));
  for (int i = 0; i < 3; ++i) {
    ann->SendGift("Bob", "energy_03");
    ann->ConfirmReceipts({"gift:1"}, {});
    Frame();
    ann->GetFriendCount();
    ann->AcceptGifts();
    EXPECT_EQ(ann->GetPlayerName(), "Ann");
    Frame();
  }
  EXPECT_EQ(states, (std::vector<int>{kConnectionConnected, kConnectionNetworkError}));
  EXPECT_TRUE(engine::LogContains("[kithaven] "));
}

// A service folder whose database cannot be opened: a sign-in says so and the start is refused,
// with nothing thrown.
TEST_F(SqliteServiceTest, ADatabaseThatCannotBeOpenedRefusesTheStart) {
  std::filesystem::create_directories(home_.path() / "service/kithaven.db");
  auto f = std::make_shared<LocalFriends>(std::vector<std::filesystem::path>{game()},
                                          home_.path() / "service");
  f->SignIn("Ann");
  EXPECT_FALSE(f->Init("assets/downloadable/khv_config"));
  EXPECT_TRUE(
      engine::LogContains("[kithaven] cannot sign in: the service's database cannot be used"));
  EXPECT_TRUE(engine::LogContains("[kithaven] the service's database cannot be used"));
}

// The answer of a gift's commit is lost while the server stays up and the commit still waits
// (for a lock another session holds): the look-up that follows waits until that session's
// transaction has ended, finds the gift made and does not send it again.
TEST_F(PostgresServiceTest, AnAnswerLostWhileItsCommitStillRunsIsLookedUpOnceTheCommitEnds) {
  auto [ann, bob] = InstallFriends();
  ASSERT_FALSE(HasFailure());
  std::vector<std::string> sent;
  ann->SetOnGiftSentCallback([&](const std::string&, const std::string& g) { sent.push_back(g); });
  std::atomic<int> cuts{0};
  std::atomic<int> steps_after{0};
  ann->SetStepHook([&] {
    if (cuts > 0) ++steps_after;
  });
  ann->SetCommitHook([&] { return cuts++ == 0; });
  // A session of the test's own holds the marks' table, so the gift's commit waits for it.
  std::unique_ptr<sql::PostgresDb> side = storage_.schema()->Connect();
  side->Begin();
  side->Script("LOCK TABLE write_marks IN EXCLUSIVE MODE");
  ASSERT_EQ(ann->SendGift("Bob", "energy_03"), "");
  // Until the commit waits for the table and another session waits for the lost session's
  // writer lock (the look-up, or the gift sent again).
  const char* waiting =
      "SELECT COUNT(*) FROM pg_locks w JOIN pg_locks h ON h.locktype = 'advisory' AND h.granted "
      "AND h.classid = w.classid AND h.objid = w.objid AND h.objsubid = w.objsubid "
      "WHERE w.locktype = 'advisory' AND NOT w.granted AND h.pid IN "
      "(SELECT pid FROM pg_locks WHERE relation = 'write_marks'::regclass AND NOT granted)";
  int asked = 0;
  while (side->QueryInt(waiting).value_or(0) == 0 && ++asked < 1000000) {
  }
  ASSERT_LT(asked, 1000000) << "nobody waited for the lost session's lock";
  side->Commit();
  ann->FinishWrites();
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(cuts, 1);
  EXPECT_EQ(steps_after, 0);  // found made: not run again
  EXPECT_EQ(sent, std::vector<std::string>{"energy_03"});
  EXPECT_EQ(side->QueryInt("SELECT COUNT(*) FROM gifts"), 1);
  EXPECT_EQ(bob->AcceptGifts(), 1);
}

// Links planted below the shared service folder: a hand-over through them is refused before
// anything is removed or written, and the folder they lead to stays as it was.
TEST_P(SharedServiceTest, AHandOverThroughALinkIsRefused) {
  auto ann = Install("a", "Ann");
  auto bob = Install("b", "Bob");
  bob->SetIngameData(std::make_shared<const std::string>("return { version = \"1.10.60\" }"));
  bob->FinishWrites();
  const std::string outside = home_.Write("victim/data/user.tbl", "the victim's save");
  const std::filesystem::path handover = home_.path() / "service/handover";
  const std::vector<std::pair<std::string, std::filesystem::path>> plants = {
      {"the hand-over folder", handover},
      {"the device's folder", handover / "device-1"},
      {"the visit's folder", handover / "device-1/visit"},
  };
  for (const auto& [name, at] : plants) {
    SCOPED_TRACE(name);
    std::filesystem::remove_all(handover);
    std::filesystem::create_directories(at.parent_path());
    std::filesystem::create_directory_symlink(home_.path() / "victim/data", at);
    engine::ClearLogRecord();
    EXPECT_EQ(ann->VisitFriend("Bob"), "the friend's town cannot be handed over");
    EXPECT_EQ(qm::testing::TempDir::Read(outside), "the victim's save");
    EXPECT_EQ(std::filesystem::directory_iterator(home_.path() / "victim/data")->path().filename(),
              "user.tbl");
    EXPECT_TRUE(engine::LogContains("a link in its path is not followed"));
  }
}

}  // namespace
}  // namespace qm::services

namespace qm::services {
namespace {

// A PostgreSQL server of the test's own, which the test stops and starts again while two
// installations play on it.
class ServerRestartTest : public testing::ServiceTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(server_.Missing(), "");
    ASSERT_EQ(Server("start"), 0);
    WriteGame("assets/downloadable/khv_config/config.tbl",
              "khv_config = { gifts = { \"energy_03\" } }\n");
  }
  int Server(const std::string& action) { return server_.Run(action); }
  std::shared_ptr<LocalFriends> Install(const std::string& home, const std::string& account) {
    auto f = std::make_shared<LocalFriends>(
        std::vector<std::filesystem::path>{home_.path() / home, game()}, home_.path() / "service",
        home_.path() / home / "services/kithaven/device.json", server_.Connection());
    f->SignIn(account);
    EXPECT_TRUE(f->Init("assets/downloadable/khv_config"));
    f->FinishWrites();
    Frame();
    return f;
  }

  testing::OwnPostgresServer server_{home_.path() / "server"};
};

// The server stops while both installations play and starts again: the service fails many times
// meanwhile and tells the lost connection once; the writes asked for meanwhile wait on the
// service's thread (no frame waits) and are made once the server is back; nothing from before
// the stop is lost, and the service works on as before.
TEST_F(ServerRestartTest, TheLostConnectionIsToldOnceAndNothingIsLost) {
  engine::SetFramePacing(engine::FramePacing::WallClock);
  auto ann = Install("a", "Ann");
  auto bob = Install("b", "Bob");
  std::vector<int> states;
  ann->SetOnConnectionStateChanged([&](int s) { states.push_back(s); });
  ASSERT_EQ(ann->Befriend("Bob"), "");
  ann->FinishWrites();
  for (int i = 0; i < 5; ++i) ASSERT_EQ(ann->SendGift("Bob", "energy_03"), "");
  ann->FinishWrites();
  Frame();
  ASSERT_TRUE(states.empty());  // the start's state came with the start

  ASSERT_EQ(Server("stop"), 0);
  const double waited = engine::GameThreadDiskWaitMs();
  ann->Purchase("gold1|77|return { money = 500 }");
  ann->SetIngameDataPayload("kept while the server was away");
  bob->SetWishlistItems({"tool_item_hook"});
  for (int i = 0; i < 5; ++i) {
    EXPECT_NE(ann->SendGift("Bob", "energy_03"), "");
    EXPECT_EQ(ann->GetFriendCount(), 0);
    EXPECT_EQ(ann->GetPlayerName(), "Ann");  // as last known
    Frame();
  }
  EXPECT_EQ(engine::GameThreadDiskWaitMs(), waited);
  ASSERT_EQ(Server("start"), 0);
  ann->FinishWrites();
  bob->FinishWrites();
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(states, std::vector<int>{kConnectionNetworkError});

  EXPECT_EQ(ann->GetFriendCount(), 1);
  ASSERT_EQ(ann->SendGift("Bob", "energy_03"), "");
  ann->FinishWrites();
  EXPECT_EQ(ann->kept_purchases(), std::vector<std::string>{"gold1|77|return { money = 500 }"});
  EXPECT_EQ(ann->Wishlist("Bob"), std::vector<std::string>{"tool_item_hook"});
  EXPECT_EQ(Install("c", "Ann")->GetIngameDataPayload(), "kept while the server was away");
  EXPECT_EQ(bob->AcceptGifts(), 6);
  EXPECT_EQ(states, std::vector<int>{kConnectionNetworkError});
}

// A write whose server stops and starts again in the middle of it is made once and answered as
// made: stopped before its commit, the write is undone and made again once the server is back;
// stopped once the server made it and before its answer came, the write is found made and not
// made again. The lost connection is told once.
TEST_F(ServerRestartTest, AWriteCutInTheMiddleIsMadeOnce) {
  engine::SetFramePacing(engine::FramePacing::WallClock);
  auto ann = Install("a", "Ann");
  auto bob = Install("b", "Bob");
  ASSERT_EQ(ann->Befriend("Bob"), "");
  ann->FinishWrites();
  std::vector<int> states;
  std::vector<std::string> answers;
  ann->SetOnConnectionStateChanged([&](int s) { states.push_back(s); });
  ann->SetOnGiftSentCallback(
      [&](const std::string&, const std::string& g) { answers.push_back(g); });
  ann->SetOnHelpRequestSentCallback([&](const std::string& item) { answers.push_back(item); });
  ann->SetOnVisitActionsSentCallback(
      [&](const SendResponse& r) { answers.push_back(std::to_string(r.code)); });

  enum class Cut { BeforeTheCommit, AfterTheServerMadeIt };
  // The cut armed (none, or kCut once it came), and the statements the write ran after it.
  constexpr int kNone = -1, kCut = -2;
  std::atomic<int> armed{kNone};
  std::atomic<int> steps_after{0};
  auto restart = [&] {
    ASSERT_EQ(Server("stop"), 0);
    ASSERT_EQ(Server("start"), 0);
  };
  ann->SetStepHook([&] {
    if (armed == kCut) ++steps_after;
    int cut = static_cast<int>(Cut::BeforeTheCommit);
    if (armed.compare_exchange_strong(cut, kCut)) restart();
  });
  ann->SetCommitHook([&] {
    int cut = static_cast<int>(Cut::AfterTheServerMadeIt);
    if (!armed.compare_exchange_strong(cut, kCut)) return false;
    // The commit is made once the write's transaction lets go of the tables it wrote.
    sql::PostgresDb side(server_.Connection(), sql::PostgresDb::Use::Reads);
    side.Script(
        "BEGIN; LOCK TABLE gifts, help_requests, visit_actions, cloud_saves IN SHARE MODE; "
        "COMMIT");
    restart();
    return true;
  });
  auto count = [&](const std::string& sql) {
    sql::PostgresDb db(server_.Connection(), sql::PostgresDb::Use::Reads);
    return db.QueryInt(sql).value_or(0);
  };
  struct Case {
    std::string name;
    std::function<void()> write;
    std::string count;   // what the write adds one to
    std::string answer;  // its answer, once made
  };
  const std::vector<Case> cases = {
      {"a gift", [&] { ASSERT_EQ(ann->SendGift("Bob", "energy_03"), ""); },
       "SELECT COUNT(*) FROM gifts", "energy_03"},
      {"a help request", [&] { ASSERT_EQ(ann->SendHelpRequest("tool_item_hook"), ""); },
       "SELECT COUNT(*) FROM help_requests", "tool_item_hook"},
      {"visit actions", [&] { ann->SendVisitActions("Bob", {"clean:3"}); },
       "SELECT COUNT(*) FROM visit_actions", "0"},
      {"a cloud save",
       [&] {
         ASSERT_EQ(ann->SetIngameData(
                       std::make_shared<const std::string>("return { version = \"1.10.60\" }\n")),
                   "true");
       },
       "SELECT COALESCE(MAX(revision), 0) FROM cloud_saves", ""},
  };
  for (Cut cut : {Cut::BeforeTheCommit, Cut::AfterTheServerMadeIt}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name + (cut == Cut::BeforeTheCommit ? ", cut before the commit"
                                                         : ", cut once the server made it"));
      answers.clear();
      const int64_t before = count(c.count);
      steps_after = 0;
      armed = static_cast<int>(cut);
      c.write();
      ann->FinishWrites();
      for (int i = 0; i < 3; ++i) Frame();
      EXPECT_EQ(armed, kCut);  // the cut came
      EXPECT_EQ(count(c.count), before + 1);
      if (!c.answer.empty()) {
        EXPECT_EQ(answers, std::vector<std::string>{c.answer});
      }
      // Made before its answer was lost, the write did not run again.
      if (cut == Cut::AfterTheServerMadeIt) {
        EXPECT_EQ(steps_after, 0);
      }
      armed = kNone;
    }
  }
  EXPECT_EQ(states, std::vector<int>{kConnectionNetworkError});
  EXPECT_EQ(ann->CloudSave("Ann"), "return { version = \"1.10.60\" }\n");
}

}  // namespace
}  // namespace qm::services
