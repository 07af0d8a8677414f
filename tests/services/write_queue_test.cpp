// The write queue's answer to each way a job can fail on a database server: a race lost is run
// again, a server gone is waited for and the job run again once it is back (and told once), a
// write whose answer was lost is made again only by a job that may make it twice.
#include "services/sql_connection.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/case_names.h"

namespace qm::services::sql {
namespace {

// A connection whose statements fail as a case says, one failure a statement, and that stays
// unreachable for a number of tries to make it good.
class ScriptedConnection : public Connection {
 public:
  Dialect dialect() const override { return Dialect::PostgreSQL; }
  void Script(std::string_view) override { FailNext(); }
  std::unique_ptr<Rows> Query(std::string_view, const std::vector<Param>&) override {
    throw Error("this connection keeps no rows");
  }
  int Exec(std::string_view sql, const std::vector<Param>&) override {
    FailNext();
    made.emplace_back(sql);
    return 1;
  }
  void Begin() override {}
  void Commit() override {}
  void Rollback() noexcept override {}
  void SetSyncedCommits(bool) override {}
  bool Restore() override {
    if (unreachable == 0) return true;
    --unreachable;
    return false;
  }

  std::deque<std::function<void()>> failures;
  int unreachable = 0;
  std::vector<std::string> made;

 private:
  void FailNext() {
    if (failures.empty()) return;
    auto fail = std::move(failures.front());
    failures.pop_front();
    fail();
  }
};

struct QueueCase {
  std::string name;
  std::vector<std::function<void()>> failures;
  int unreachable;
  bool repeatable;
  std::size_t made;   // how often the write was made
  bool fails;         // whether the job ends with an error
  bool lost_told;     // whether a lost connection is told
};
void PrintTo(const QueueCase& c, std::ostream* out) { *out << c.name; }

template <class E>
std::function<void()> Raise() {
  return [] { throw E("scripted"); };
}

std::vector<std::function<void()>> Times(int n, std::function<void()> f) {
  return std::vector<std::function<void()>>(n, f);
}

class WriteQueueTest : public ::testing::TestWithParam<QueueCase> {};

TEST_P(WriteQueueTest, AFailedJobRunsAgainOnlyWhenThatIsSafe) {
  const QueueCase& c = GetParam();
  ScriptedConnection db;
  db.failures.assign(c.failures.begin(), c.failures.end());
  db.unreachable = c.unreachable;
  WriteQueue queue(db);
  WriteQueue::Job job = [](Connection& connection) {
    connection.Exec("INSERT INTO gifts VALUES(1)");
  };
  const std::string error = queue.Wait(queue.Queue(c.repeatable ? Repeatable(job) : job));
  EXPECT_EQ(db.made.size(), c.made);
  EXPECT_EQ(!error.empty(), c.fails) << error;
  EXPECT_EQ(!queue.TakeLostConnection().empty(), c.lost_told);
  EXPECT_EQ(queue.TakeLostConnection(), "");  // told once
}

INSTANTIATE_TEST_SUITE_P(
    Failures, WriteQueueTest,
    ::testing::Values(
        QueueCase{"ran_through", {}, 0, false, 1, false, false},
        QueueCase{"race_lost_runs_again", {Raise<Conflict>()}, 0, false, 1, false, false},
        QueueCase{"races_lost_fifty_times_fail", Times(50, Raise<Conflict>()), 0, false, 0, true,
                  false},
        QueueCase{"server_gone_runs_again_once_back", {Raise<LostConnection>()}, 1, false, 1,
                  false, true},
        QueueCase{"answer_lost_is_not_made_twice", {Raise<LostAnswer>()}, 0, false, 0, true,
                  false},
        QueueCase{"answer_lost_of_a_repeatable_write_runs_again", {Raise<LostAnswer>()}, 1, true,
                  1, false, true},
        QueueCase{"a_failing_statement_fails_the_job", {Raise<Error>()}, 0, true, 0, true,
                  false}),
    qm::testing::ByName());

}  // namespace
}  // namespace qm::services::sql
