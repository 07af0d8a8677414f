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
#include "play_under_faults.h"
#include "service_test.h"
#include "services/local_friends.h"
#include "services/postgres_db.h"

namespace qm::services {
namespace {

using testing::OwnPostgresServer;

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
  constexpr int kRounds = 5;
  testing::FaultyStorage storage;
  storage.install = [this](const std::string& home, const std::string& account) {
    return Install(home, account);
  };
  storage.settle = [this] { Settle(); };
  storage.count = [this](const std::string& sql) { return Count(sql); };
  storage.receipts = [this](const std::string& kind, const std::string& sql) {
    return Receipts(kind, sql);
  };
  // One crash for a batch of writes of one kind, at a random point of its writes.
  storage.arm = [this](std::mt19937& random, int writes) {
    const auto at = static_cast<Crasher::At>(std::uniform_int_distribution<int>(0, 2)(random));
    crasher_.Arm(at, std::uniform_int_distribution<int>(1, writes)(random));
  };
  storage.end_fault = [this] { crasher_.Flush(); };
  storage.disarm = [this] { crasher_.Arm(Crasher::At::Statement, 0); };
  testing::PlayUnderFaults(storage, kRounds, 92, "server crashes");
  EXPECT_EQ(crasher_.errors(), "");
  EXPECT_EQ(crasher_.crashes(), kRounds * 6);
}

// A receipt's confirmation commits without waiting for the server's disk, and the server crashes
// right after it answered: the write queue, which keeps it until the disk holds it, makes it again
// on the server started anew, so the gift is taken and the game, told it is, forgets it.
TEST_F(ServerCrashTest, AConfirmationTheServerTookBackIsMadeAgain) {
  auto ann = Install("a", "Ann");
  auto bob = Install("b", "Bob");
  Settle();
  ASSERT_EQ(ann->Befriend("Bob"), "");
  Settle();
  testing::GameSide bob_game;
  bob->SetOnGiftAccepted([&](const std::string&, const std::string& r) { bob_game.Take(r); });
  constexpr int kGifts = 3;
  for (int gift = 1; gift <= kGifts; ++gift) {
    SCOPED_TRACE("gift " + std::to_string(gift));
    ASSERT_EQ(ann->SendGift("Bob", "energy_03"), "");
    Settle();
    bob->AcceptGifts();
    Settle();
    ASSERT_TRUE(bob_game.holds_any());
    crasher_.Arm(Crasher::At::CommitAnswered, 1);
    bob_game.Confirm(*bob);
    Settle();
    EXPECT_EQ(crasher_.crashes(), gift);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM gifts WHERE taken = 1"), gift);
    EXPECT_FALSE(bob_game.holds_any());
  }
  EXPECT_EQ(crasher_.errors(), "");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM gifts"), kGifts);
}

}  // namespace
}  // namespace qm::services
