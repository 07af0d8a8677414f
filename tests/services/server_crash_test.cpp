// The friends service on a PostgreSQL server that crashes: while two installations play, the
// postmaster is killed (SIGKILL) during each kind of write (a gift, its acceptance, a help
// request and its answer, visit actions, a cloud upload, a sign-in) at a random point and started
// again, many times; then the rows on the server are counted against what the service told the
// game. Nothing the game was told as sent is missing, nothing is there twice, and everything
// handed over is credited once.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "own_postgres_server.h"
#include "service_test.h"
#include "services/local_friends.h"
#include "services/postgres_db.h"

namespace qm::services {
namespace {

using testing::OwnPostgresServer;

// What the game does with what the service hands over: a receipt it does not hold is credited,
// every one handed is held and confirmed, and a confirmed one is forgotten; one whose
// confirmation failed is confirmed again.
class GameSide {
 public:
  void Take(const std::string& receipt) {
    if (!held_.count(receipt)) ++credited_[receipt];
    held_.insert(receipt);
    ready_.push_back(receipt);
  }
  void Confirm(LocalFriends& friends) {
    if (ready_.empty()) return;
    friends.ConfirmReceipts(std::exchange(ready_, {}),
                            [this](const std::vector<std::string>& confirmed) {
                              for (const std::string& r : confirmed) held_.erase(r);
                              if (confirmed.empty()) failed_ = true;
                            });
  }
  // Confirms again what a failed confirmation left held.
  void ConfirmHeldAgain(LocalFriends& friends) {
    if (!std::exchange(failed_, false)) return;
    for (const std::string& r : held_) ready_.push_back(r);
    Confirm(friends);
  }
  const std::map<std::string, int>& credited() const { return credited_; }
  bool holds_any() const { return !held_.empty(); }

 private:
  std::map<std::string, int> credited_;  // receipt -> times credited
  std::set<std::string> held_;
  std::vector<std::string> ready_;
  bool failed_ = false;
};

// Where the next crash comes: the n-th statement of a write from now, or the n-th commit sent,
// with its answer read from the session that made it or lost with the connection.
class Crasher {
 public:
  enum class At { Statement, CommitAnswered, CommitAnswerLost };

  explicit Crasher(OwnPostgresServer& server) : server_(server) {}

  void Arm(At at, int countdown) {
    std::lock_guard<std::mutex> lock(mutex_);
    at_ = at;
    countdown_ = countdown;
  }
  // A hook's point on a database thread: a statement run, or a commit sent (true drops its
  // answer).
  bool AtStatement() { return Point(false); }
  bool AtCommit() { return Point(true); }
  // A crash armed and not met yet comes now, between writes.
  void Flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (countdown_ > 0) CrashLocked();
  }
  int crashes() {
    std::lock_guard<std::mutex> lock(mutex_);
    return crashes_;
  }
  std::string errors() {
    std::lock_guard<std::mutex> lock(mutex_);
    return errors_;
  }

 private:
  bool Point(bool commit) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (countdown_ <= 0 || commit != (at_ != At::Statement) || --countdown_ > 0) return false;
    CrashLocked();
    return commit && at_ == At::CommitAnswerLost;
  }
  void CrashLocked() {
    countdown_ = 0;
    ++crashes_;
    const std::string error = server_.Crash();
    if (!error.empty()) errors_ += error + "\n";
    if (server_.Run("start") != 0) errors_ += "the server did not start again\n";
  }

  OwnPostgresServer& server_;
  std::mutex mutex_;
  At at_ = At::Statement;
  int countdown_ = 0;
  int crashes_ = 0;
  std::string errors_;
};

class ServerCrashTest : public testing::ServiceTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(server_.Missing(), "");
    ASSERT_EQ(server_.Run("start"), 0);
    WriteGame("assets/downloadable/khv_config/config.tbl",
              "khv_config = { gifts = { \"energy_03\" } }\n");
    engine::SetFramePacing(engine::FramePacing::WallClock);
  }
  std::shared_ptr<LocalFriends> Install(const std::string& home, const std::string& account) {
    auto f = std::make_shared<LocalFriends>(
        std::vector<std::filesystem::path>{home_.path() / home, game()}, home_.path() / "service",
        home_.path() / home / "services/kithaven/device.json", server_.Connection());
    f->SetStepHook([this] { crasher_.AtStatement(); });
    f->SetCommitHook([this] { return crasher_.AtCommit(); });
    f->SignIn(account);
    EXPECT_TRUE(f->Init("assets/downloadable/khv_config"));
    installed_.push_back(f);
    return f;
  }
  // Every write queued so far done, and the answers of each installation delivered.
  void Settle(int frames = 3) {
    for (const auto& f : installed_) f->FinishWrites();
    for (int i = 0; i < frames; ++i) Frame();
  }
  int64_t Count(const std::string& sql) {
    sql::PostgresDb db(server_.Connection(), sql::PostgresDb::Use::Reads);
    return db.QueryInt(sql).value_or(-1);
  }
  // The ids of a table's rows, as the receipts of that kind name them.
  std::set<std::string> Receipts(const std::string& kind, const std::string& sql) {
    sql::PostgresDb db(server_.Connection(), sql::PostgresDb::Use::Reads);
    std::set<std::string> out;
    sql::Statement s(db, sql);
    while (s.Step()) out.insert(kind + std::to_string(s.Int(0)));
    return out;
  }

  OwnPostgresServer server_{home_.path() / "server"};
  Crasher crasher_{server_};
  std::vector<std::shared_ptr<LocalFriends>> installed_;
};

TEST_F(ServerCrashTest, NothingToldAsSentIsLostOrDoubledWhenTheServerCrashesDuringAWrite) {
  auto ann = Install("a", "Ann");
  auto bob = Install("b", "Bob");
  Settle();
  ASSERT_EQ(ann->Befriend("Bob"), "");
  Settle();

  // What the service told the game.
  int gifts_sent = 0, help_sent = 0, actions_sent = 0;
  std::vector<std::size_t> visit_batches;  // actions in each send, in order
  ann->SetOnGiftSentCallback([&](const std::string&, const std::string&) { ++gifts_sent; });
  ann->SetOnHelpRequestSentCallback([&](const std::string&) { ++help_sent; });
  ann->SetOnVisitActionsSentCallback([&](const SendResponse& r) {
    if (r.code == 0 && !visit_batches.empty()) actions_sent += static_cast<int>(visit_batches.front());
    if (!visit_batches.empty()) visit_batches.erase(visit_batches.begin());
  });
  GameSide bob_game, ann_game;
  bob->SetOnGiftAccepted([&](const std::string&, const std::string& r) { bob_game.Take(r); });
  bob->SetOnReceiveVisitActionsCallback([&](const std::vector<ReceivedAction>& actions) {
    for (const ReceivedAction& a : actions) bob_game.Take(a.receipt);
  });
  ann->SetOnHelpRequestConfirmed(
      [&](const std::string&, const std::string&, const std::string& r) { ann_game.Take(r); });
  auto confirm = [&] {
    bob_game.Confirm(*bob);
    ann_game.Confirm(*ann);
  };

  std::mt19937 random(92);
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  // One crash for a batch of writes of one kind, at a random point of its `jobs` writes.
  auto arm = [&](int jobs) {
    const auto at = static_cast<Crasher::At>(pick(0, 2));
    crasher_.Arm(at, pick(1, std::max(1, jobs)));
  };
  auto end_batch = [&] {
    Settle();
    crasher_.Flush();
    Settle();
    confirm();
  };

  int uploads = 0;
  std::string last_upload;
  int signed_in = 0;
  constexpr int kRounds = 5;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Gifts.
    const int gifts = pick(4, 12);
    arm(gifts);
    for (int i = 0; i < gifts; ++i) ann->SendGift("Bob", "energy_03");
    end_batch();
    // Their acceptance, and the confirmations of what it handed over.
    arm(2);
    bob->AcceptGifts();
    end_batch();
    // Help requests and their answers.
    const int requests = pick(2, 5);
    arm(requests + 1);
    for (int i = 0; i < requests; ++i) ann->SendHelpRequest("tool_item_hook");
    ann->FinishWrites();
    bob->AnswerHelpRequests();
    end_batch();
    ann->SyncIngameData();
    end_batch();
    // Visit actions.
    const int sends = pick(2, 4);
    arm(sends);
    for (int i = 0; i < sends; ++i) {
      std::vector<std::string> actions;
      for (int a = pick(1, 3); a > 0; --a) actions.push_back("clean:" + std::to_string(pick(1, 9)));
      visit_batches.push_back(actions.size());
      ann->SendVisitActions("Bob", actions);
    }
    end_batch();
    bob->SyncIngameData();
    end_batch();
    // A cloud upload.
    arm(1);
    last_upload = "return { version = \"1.10.60\", round = " + std::to_string(round) + " }\n";
    ASSERT_EQ(ann->SetIngameData(std::make_shared<const std::string>(last_upload)), "true");
    ++uploads;
    end_batch();
    // A sign-in of a new installation.
    arm(3);
    Install("c" + std::to_string(round), "Cal" + std::to_string(round));
    ++signed_in;
    end_batch();
  }
  EXPECT_EQ(crasher_.errors(), "");
  EXPECT_EQ(crasher_.crashes(), kRounds * 6);

  // Everything left waiting is accepted, answered, handed over and confirmed.
  crasher_.Arm(Crasher::At::Statement, 0);
  for (int i = 0; i < 20 && (bob_game.holds_any() || ann_game.holds_any() ||
                             Count("SELECT COUNT(*) FROM gifts WHERE taken = 0") != 0 ||
                             Count("SELECT COUNT(*) FROM help_requests WHERE delivered = 0") != 0 ||
                             Count("SELECT COUNT(*) FROM visit_actions WHERE delivered = 0") != 0);
       ++i) {
    bob->AcceptGifts();
    bob->AnswerHelpRequests();
    Settle();
    ann->SyncIngameData();
    bob->SyncIngameData();
    Settle();
    confirm();
    bob_game.ConfirmHeldAgain(*bob);
    ann_game.ConfirmHeldAgain(*ann);
    Settle();
  }

  // Gifts: each one told as sent is there once, accepted, taken and credited once.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM gifts"), gifts_sent);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM gifts WHERE accepted = 1 AND taken = 1"), gifts_sent);
  const std::set<std::string> gift_rows = Receipts("gift:", "SELECT id FROM gifts");
  // Help requests: each one told as sent is there once, answered, delivered and credited once.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM help_requests"), help_sent);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM help_requests WHERE helper IS NOT NULL AND delivered = 1"),
            help_sent);
  const std::set<std::string> help_rows = Receipts("help:", "SELECT id FROM help_requests");
  // Visit actions: each one of a send told as made is there once, delivered and credited once.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM visit_actions"), actions_sent);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM visit_actions WHERE delivered = 1"), actions_sent);
  const std::set<std::string> visit_rows = Receipts("visit:", "SELECT id FROM visit_actions");
  std::map<std::string, int> expected_bob, expected_ann;
  for (const std::string& r : gift_rows) expected_bob[r] = 1;
  for (const std::string& r : visit_rows) expected_bob[r] = 1;
  for (const std::string& r : help_rows) expected_ann[r] = 1;
  EXPECT_EQ(bob_game.credited(), expected_bob);
  EXPECT_EQ(ann_game.credited(), expected_ann);
  // Each upload counted once, the last one kept.
  EXPECT_EQ(Count("SELECT revision FROM cloud_saves c JOIN accounts a ON a.id = c.account "
                  "WHERE a.name = 'Ann'"),
            uploads);
  EXPECT_EQ(ann->CloudSave("Ann"), last_upload);
  // Each sign-in made its account once, and each installation registered one device.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM accounts WHERE name LIKE 'Cal%'"), signed_in);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM devices"), static_cast<int64_t>(installed_.size()));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM devices d JOIN accounts a ON a.id = d.account "
                  "WHERE a.name LIKE 'Cal%'"),
            signed_in);
  std::printf("[ server crashes ] %d crashes: %d gifts, %d help requests, %d visit actions, "
              "%d uploads, %d sign-ins; %zu gifts credited\n",
              crasher_.crashes(), gifts_sent, help_sent, actions_sent, uploads, signed_in,
              gift_rows.size());
}

}  // namespace
}  // namespace qm::services
