// The write queue's answer to each way a job can fail on a database server: a race lost is run
// again, a server gone is waited for and the job run again once it is back (and told once), a
// job whose commit's answer was lost is looked up once the server is back and run again only when
// it was not made, and every try of a job carries its serial (a try refused at its mark was made
// before); the set-up, which makes its tables when missing, runs again.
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
  void Script(std::string_view) override { FailNext(failures); }
  std::unique_ptr<Rows> Query(std::string_view, const std::vector<Param>&) override {
    throw Error("this connection keeps no rows");
  }
  int Exec(std::string_view sql, const std::vector<Param>&) override {
    FailNext(failures);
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
  void BeginJob(int64_t serial) override { serials.push_back(serial); }
  void CommitJob() override {
    FailNext(commit_failures);
    ++committed;
  }
  bool JobCommitted() override {
    ++looked_up;
    if (made_before_lost) ++committed;
    return made_before_lost;
  }

  std::deque<std::function<void()>> failures;         // of the job's statements
  std::deque<std::function<void()>> commit_failures;  // of the job's commits
  bool made_before_lost = false;                      // what a look-up after a lost answer finds
  int unreachable = 0;
  std::vector<std::string> made;
  int committed = 0;
  int looked_up = 0;
  std::vector<int64_t> serials;  // of each try of a job

 private:
  static void FailNext(std::deque<std::function<void()>>& from) {
    if (from.empty()) return;
    auto fail = std::move(from.front());
    from.pop_front();
    fail();
  }
};

struct QueueCase {
  std::string name;
  std::vector<std::function<void()>> failures;
  std::vector<std::function<void()>> commit_failures;
  bool made_before_lost;
  int unreachable;
  bool set_up;       // queued as the database's set-up
  std::size_t made;  // how often the job's write was run
  int committed;     // how often the job was made, as the server keeps it
  int looked_up;     // how often the queue asked whether it was made
  bool fails;        // whether the job ends with an error
  bool lost_told;    // whether a lost connection is told
};
void PrintTo(const QueueCase& c, std::ostream* out) {
  *out << c.name;
}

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
  db.commit_failures.assign(c.commit_failures.begin(), c.commit_failures.end());
  db.made_before_lost = c.made_before_lost;
  db.unreachable = c.unreachable;
  WriteQueue queue(db);
  WriteQueue::Job job = [](Connection& connection) {
    connection.Exec("INSERT INTO gifts VALUES(1)");
  };
  const std::string error = queue.Wait(c.set_up ? queue.QueueSetUp(job) : queue.Queue(job));
  EXPECT_EQ(db.made.size(), c.made);
  EXPECT_EQ(db.committed, c.committed);
  EXPECT_EQ(db.looked_up, c.looked_up);
  EXPECT_EQ(!error.empty(), c.fails) << error;
  EXPECT_EQ(!queue.TakeLostConnection().empty(), c.lost_told);
  EXPECT_EQ(queue.TakeLostConnection(), "");  // told once
  // Every try carries the job's serial.
  for (int64_t serial : db.serials) EXPECT_EQ(serial, db.serials.front());
}

TEST(WriteQueueSerialTest, EachJobHasASerialOfItsOwn) {
  ScriptedConnection db;
  db.commit_failures = {Raise<Conflict>()};
  WriteQueue queue(db);
  for (int i = 0; i < 2; ++i) queue.Queue([](Connection& c) { c.Exec("UPDATE gifts SET n = 1"); });
  ASSERT_EQ(db.serials.size(), 3u);
  EXPECT_EQ(db.serials[0], db.serials[1]);  // the same job tried again
  EXPECT_NE(db.serials[1], db.serials[2]);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, WriteQueueTest,
    ::testing::Values(QueueCase{"ran_through", {}, {}, false, 0, false, 1, 1, 0, false, false},
                      QueueCase{"race_lost_runs_again",
                                {Raise<Conflict>()},
                                {},
                                false,
                                0,
                                false,
                                1,
                                1,
                                0,
                                false,
                                false},
                      QueueCase{"race_lost_at_the_commit_runs_again",
                                {},
                                {Raise<Conflict>()},
                                false,
                                0,
                                false,
                                2,
                                1,
                                0,
                                false,
                                false},
                      QueueCase{"races_lost_fifty_times_fail",
                                Times(50, Raise<Conflict>()),
                                {},
                                false,
                                0,
                                false,
                                0,
                                0,
                                0,
                                true,
                                false},
                      QueueCase{"server_gone_runs_again_once_back",
                                {Raise<LostConnection>()},
                                {},
                                false,
                                1,
                                false,
                                1,
                                1,
                                0,
                                false,
                                true},
                      QueueCase{"answer_lost_of_a_job_made_is_not_made_again",
                                {},
                                {Raise<LostAnswer>()},
                                true,
                                1,
                                false,
                                1,
                                1,
                                1,
                                false,
                                true},
                      QueueCase{"answer_lost_of_a_job_not_made_runs_it_again",
                                {},
                                {Raise<LostAnswer>()},
                                false,
                                1,
                                false,
                                2,
                                1,
                                1,
                                false,
                                true},
                      QueueCase{"a_try_refused_at_its_mark_is_made_already",
                                {},
                                {Raise<AlreadyMade>()},
                                false,
                                0,
                                false,
                                1,
                                0,
                                0,
                                false,
                                false},
                      QueueCase{"answer_lost_then_the_try_after_it_refused_at_its_mark",
                                {},
                                {Raise<LostAnswer>(), Raise<AlreadyMade>()},
                                false,
                                1,
                                false,
                                2,
                                0,
                                1,
                                false,
                                true},
                      QueueCase{"answer_lost_of_the_set_up_runs_it_again",
                                {Raise<LostAnswer>()},
                                {},
                                false,
                                1,
                                true,
                                1,
                                0,
                                0,
                                false,
                                true},
                      QueueCase{"a_failing_statement_fails_the_job",
                                {Raise<Error>()},
                                {},
                                false,
                                0,
                                false,
                                0,
                                0,
                                0,
                                true,
                                false}),
    qm::testing::ByName());

}  // namespace
}  // namespace qm::services::sql
