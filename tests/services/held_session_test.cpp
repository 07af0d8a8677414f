// The friends service on a PostgreSQL server that stays up while a game's connection breaks with
// a trip of a write on its way: the server's process for the session is stopped (SIGSTOP) before
// the trip reaches it, the game's connection is cut once the trip is sent, and the process is let
// go a while later, before the look-up that follows, between the look-up and the write's next
// try, or after it. Each kind of write (a gift, its acceptance and confirmation, a help request
// and its answer, visit actions, a cloud upload, a sign-in) is cut at a random trip, many times;
// then the rows are counted against what the service told the game.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "play_under_faults.h"
#include "service_test.h"
#include "services/local_friends.h"
#include "services/postgres_db.h"

namespace qm::services {
namespace {

// Where the next cut comes: the n-th trip of a write from now. The server's process for it is
// stopped before the trip is sent and let go after a number of milliseconds, on a thread of its
// own; the end of a batch waits until every process let go has ended.
class Cutter {
 public:
  ~Cutter() { EndHolds(); }

  void Arm(int countdown, int release_ms) {
    std::lock_guard<std::mutex> lock(mutex_);
    countdown_ = countdown;
    release_ms_ = release_ms;
  }
  // A trip of a write about to be sent by the server's process `process`: true cuts it.
  bool AtTrip(int64_t process) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (countdown_ <= 0 || --countdown_ > 0) return false;
    const pid_t pid = static_cast<pid_t>(process);
    if (::kill(pid, SIGSTOP) != 0) {
      errors_ += "the server's process " + std::to_string(pid) + " cannot be stopped\n";
      return false;
    }
    ++cuts_;
    held_.push_back(pid);
    releases_.emplace_back([pid, ms = release_ms_] {
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
      ::kill(pid, SIGCONT);
    });
    return true;
  }
  // Disarms a cut not met, lets every held process go and waits until each has ended.
  void EndHolds() {
    std::vector<std::thread> releases;
    std::vector<pid_t> held;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      countdown_ = 0;
      releases.swap(releases_);
      held.swap(held_);
    }
    for (std::thread& t : releases) t.join();
    for (pid_t pid : held)
      if (!AwaitEnd(pid)) {
        std::lock_guard<std::mutex> lock(mutex_);
        errors_ += "the server's process " + std::to_string(pid) + " did not end\n";
      }
  }
  int cuts() {
    std::lock_guard<std::mutex> lock(mutex_);
    return cuts_;
  }
  std::string errors() {
    std::lock_guard<std::mutex> lock(mutex_);
    return errors_;
  }

 private:
  // Whether the process (not the test's own) has ended within ten seconds.
  static bool AwaitEnd(pid_t pid) {
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0) return true;  // ended already
    pollfd end{fd, POLLIN, 0};
    const int ready = ::poll(&end, 1, 10000);
    ::close(fd);
    return ready == 1;
  }

  std::mutex mutex_;
  int countdown_ = 0;
  int release_ms_ = 0;
  int cuts_ = 0;
  std::vector<std::thread> releases_;
  std::vector<pid_t> held_;
  std::string errors_;
};

class HeldSessionTest : public testing::StorageTest {
 protected:
  HeldSessionTest() : StorageTest(qm::testing::Storage::PostgreSQL) {}
  void SetUp() override {
    StorageTest::SetUp();
    if (HasFatalFailure()) return;
    WriteGame("assets/downloadable/khv_config/config.tbl",
              "khv_config = { gifts = { \"energy_03\" } }\n");
    engine::SetFramePacing(engine::FramePacing::WallClock);
  }
  std::shared_ptr<LocalFriends> Install(const std::string& home, const std::string& account) {
    auto f = std::make_shared<LocalFriends>(
        std::vector<std::filesystem::path>{home_.path() / home, game()}, home_.path() / "service",
        home_.path() / home / "services/kithaven/device.json", Database());
    f->SetTripHook([this](int64_t process) { return cutter_.AtTrip(process); });
    f->SignIn(account);
    EXPECT_TRUE(f->Init("assets/downloadable/khv_config"));
    installed_.push_back(f);
    return f;
  }
  void Settle() {
    for (const auto& f : installed_) f->FinishWrites();
    for (int i = 0; i < 3; ++i) Frame();
  }

  Cutter cutter_;
  std::vector<std::shared_ptr<LocalFriends>> installed_;
};

TEST_F(HeldSessionTest, NothingToldAsSentIsLostOrDoubledWhenAHeldTripGoesOnAfterItsCut) {
  std::unique_ptr<sql::PostgresDb> reader = storage_.schema()->Connect();
  testing::FaultyStorage storage;
  storage.install = [this](const std::string& home, const std::string& account) {
    return Install(home, account);
  };
  storage.settle = [this] { Settle(); };
  storage.count = [&](const std::string& sql) { return reader->QueryInt(sql).value_or(-1); };
  storage.receipts = [&](const std::string& kind, const std::string& sql) {
    std::set<std::string> out;
    sql::Statement s(*reader, sql);
    while (s.Step()) out.insert(kind + std::to_string(s.Int(0)));
    return out;
  };
  // The write queue looks again for a lost server after 50 ms; the held process is let go
  // before that, while the look-up and the next try run, or after them.
  storage.arm = [this](std::mt19937& random, int writes) {
    cutter_.Arm(std::uniform_int_distribution<int>(1, writes)(random),
                std::uniform_int_distribution<int>(0, 80)(random));
  };
  storage.end_fault = [this] { cutter_.EndHolds(); };
  storage.disarm = [this] { cutter_.EndHolds(); };
  constexpr int kRounds = 8;
  testing::PlayUnderFaults(storage, kRounds, 18, "held sessions");
  cutter_.EndHolds();
  EXPECT_EQ(cutter_.errors(), "");
  // Most batches meet their cut; one armed past a batch's last trip is dropped.
  EXPECT_GE(cutter_.cuts(), kRounds * 4);
  std::printf("[ held sessions ] %d cuts\n", cutter_.cuts());
}

}  // namespace
}  // namespace qm::services
