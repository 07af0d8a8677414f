// The PostgreSQL storage's own edges: a connection string fit for the log, statements whose
// values travel as parameters (a `?` inside a quoted text is text), bytes kept byte for byte, and
// a server that cannot be reached, logged without the setting's password.
#include "services/postgres_db.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/html_log.h"
#include "service_test.h"
#include "services/local_friends.h"
#include "support/case_names.h"
#include "support/test_postgres.h"

namespace qm::services {
namespace {

struct MaskCase {
  std::string name;
  std::string connection;
  std::string masked;  // what the log shows
};
void PrintTo(const MaskCase& c, std::ostream* out) {
  *out << c.name;
}

class MaskedConnectionTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskedConnectionTest, NamesEveryFieldButThePassword) {
  EXPECT_EQ(sql::MaskedConnection(GetParam().connection), GetParam().masked);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, MaskedConnectionTest,
    ::testing::Values(
        MaskCase{"uri_with_user_and_password", "postgresql://ann:s3cret@db.example:6432/quill",
                 "user=ann password=******** dbname=quill host=db.example port=6432"},
        MaskCase{"uri_with_password_as_parameter",
                 "postgresql:///quill?host=/run/pg&password=s3cret",
                 "password=******** dbname=quill host=/run/pg"},
        MaskCase{"key_value_pairs", "host=/run/pg dbname=quill password='s 3cret'",
                 "password=******** dbname=quill host=/run/pg"},
        MaskCase{"no_password", "postgresql:///quill?host=/run/pg", "dbname=quill host=/run/pg"},
        MaskCase{"unreadable", "host='/run/pg password=s3cret",
                 "(a connection string that cannot be read)"}),
    qm::testing::ByName());

TEST(PostgresSettingTest, OnlyAPostgresqlAddressNamesAServer) {
  EXPECT_TRUE(sql::IsPostgresConnection("postgresql://ann@db/quill"));
  EXPECT_TRUE(sql::IsPostgresConnection("postgres:///quill"));
  for (const char* folder : {"/srv/quillmarsh-service", "postgresql", "service/postgres://x"})
    EXPECT_FALSE(sql::IsPostgresConnection(folder)) << folder;
}

class PostgresDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!schema_.ok()) GTEST_FAIL() << schema_.error();
  }
  qm::testing::PostgresSchema schema_;
};

TEST_F(PostgresDbTest, ValuesTravelAsParametersAndBytesComeBackWhole) {
  auto db = schema_.Connect();
  db->Script(
      "CREATE TABLE notes(id BIGINT PRIMARY KEY, body TEXT, data BYTEA, weight DOUBLE PRECISION)");
  const std::string bytes("a\0b\xff\x01'?;", 8);
  const std::string hostile = "x'); DROP TABLE notes; --";
  EXPECT_EQ(db->Exec("INSERT INTO notes(id, body, data, weight) VALUES(?, ?, ?, ?)",
                     {int64_t(7), hostile, sql::Blob{bytes}, 0.1}),
            1);
  EXPECT_EQ(db->QueryText("SELECT body FROM notes WHERE id = ?", {int64_t(7)}), hostile);
  EXPECT_EQ(db->QueryText("SELECT data FROM notes WHERE id = ?", {int64_t(7)}), bytes);
  sql::Statement s(*db, "SELECT weight, '?' || ?, body IS NULL FROM notes", {std::string("!")});
  ASSERT_TRUE(s.Step());
  EXPECT_EQ(s.Real(0), 0.1);
  EXPECT_EQ(s.Text(1), "?!");
  EXPECT_FALSE(s.Step());
  EXPECT_EQ(db->QueryInt("SELECT COUNT(*) FROM notes WHERE body = ?", {std::monostate()}), 0);
}

// A gift's or a payload's race lost to another installation undoes the transaction whole and
// says so as a Conflict, which the write queue runs again.
TEST_F(PostgresDbTest, ATransactionThatLosesARaceIsAConflict) {
  auto setup = schema_.Connect();
  setup->Script(
      "CREATE TABLE counters(id INTEGER PRIMARY KEY, n INTEGER NOT NULL); "
      "INSERT INTO counters VALUES(1, 0)");
  sql::PostgresDb first(schema_.connection(), sql::PostgresDb::Use::Writes);
  sql::PostgresDb second(schema_.connection(), sql::PostgresDb::Use::Writes);
  sql::Transaction a(first);
  sql::Transaction b(second);
  EXPECT_EQ(first.QueryInt("SELECT n FROM counters WHERE id = 1"), 0);
  EXPECT_EQ(second.QueryInt("SELECT n FROM counters WHERE id = 1"), 0);
  first.Exec("UPDATE counters SET n = n + 1 WHERE id = 1");
  a.Commit();
  EXPECT_THROW(second.Exec("UPDATE counters SET n = n + 1 WHERE id = 1"), sql::Conflict);
  EXPECT_EQ(setup->QueryInt("SELECT n FROM counters WHERE id = 1"), 1);
}

// A transaction whose server connection was ended before its commit is reported lost (its commit
// may not be taken as made), and nothing of it is kept: the commit is never sent over a connection
// made anew, where it would find no transaction and pass.
TEST_F(PostgresDbTest, ACommitAfterTheConnectionWasLostIsNeverTakenAsMade) {
  auto admin = schema_.Connect();
  admin->Script("CREATE TABLE notes(id BIGINT PRIMARY KEY)");
  sql::PostgresDb db(schema_.connection(), sql::PostgresDb::Use::Writes);
  sql::Transaction t(db);
  db.Exec("INSERT INTO notes VALUES(1)");
  const std::optional<int64_t> backend = db.QueryInt("SELECT pg_backend_pid()");
  ASSERT_TRUE(backend);
  ASSERT_EQ(admin->QueryInt("SELECT pg_terminate_backend(?, 10000)::int", {*backend}), 1);
  EXPECT_THROW(t.Commit(), sql::LostAnswer);
  EXPECT_EQ(admin->QueryInt("SELECT COUNT(*) FROM notes"), 0);
  EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM notes"), 0);  // the connection is made good again
}

// A statement is prepared on its connection the first time it is sent: one the server refused is
// refused again, not taken as prepared, and runs once it can; one prepared on a session that was
// lost is prepared again on the session that follows.
TEST_F(PostgresDbTest, AStatementRunsAgainAfterItsPreparationFailedOrItsSessionWasLost) {
  auto admin = schema_.Connect();
  sql::PostgresDb db(schema_.connection(), sql::PostgresDb::Use::Writes);
  const std::string insert = "INSERT INTO notes(id) VALUES(?)";
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      db.Exec(insert, {int64_t(attempt)});
      ADD_FAILURE() << "an insert into a missing table passed";
    } catch (const sql::Error& e) {
      EXPECT_NE(std::string(e.what()).find("notes"), std::string::npos) << e.what();
    }
  }
  admin->Script("CREATE TABLE notes(id BIGINT PRIMARY KEY)");
  EXPECT_EQ(db.Exec(insert, {int64_t(1)}), 1);
  const std::string count = "SELECT COUNT(*) FROM notes WHERE id >= ?";
  EXPECT_EQ(db.QueryInt(count, {int64_t(0)}), 1);
  const std::optional<int64_t> backend = db.QueryInt("SELECT pg_backend_pid()");
  ASSERT_TRUE(backend);
  ASSERT_EQ(admin->QueryInt("SELECT pg_terminate_backend(?, 10000)::int", {*backend}), 1);
  EXPECT_EQ(db.QueryInt(count, {int64_t(0)}), 1);  // read again on a new session
  EXPECT_EQ(db.Exec(insert, {int64_t(2)}), 1);
  sql::Transaction t(db);
  EXPECT_EQ(db.Exec(insert, {int64_t(3)}), 1);
  t.Commit();
  EXPECT_EQ(admin->QueryInt(count, {int64_t(0)}), 3);
}

// A job's writes whose answers it does not read wait for its next trip: a read of the job sees
// them, in the order sent, a job that fails at one of them keeps none of its writes, and a job of
// such writes alone whose session was lost before it sent anything is made once on the next.
TEST_F(PostgresDbTest, AJobsWritesSentLaterAreMadeWithItsTransactionOrNotAtAll) {
  auto admin = schema_.Connect();
  admin->Script(
      "CREATE TABLE notes(id BIGINT PRIMARY KEY, n BIGINT NOT NULL); "
      "CREATE TABLE write_marks(writer BIGINT NOT NULL, serial BIGINT NOT NULL, "
      "made TIMESTAMPTZ NOT NULL DEFAULT now()); "
      "CREATE UNIQUE INDEX write_marks_once ON write_marks(writer, serial)");
  sql::PostgresDb db(schema_.connection(), sql::PostgresDb::Use::Writes);
  const std::string insert = "INSERT INTO notes(id, n) VALUES(?, ?)";
  const std::string count = "SELECT COUNT(*) FROM notes";
  struct End {
    sql::Connection& db;
    ~End() { db.EndJob(); }
  };
  {
    End end{db};
    db.BeginJob(1);
    db.ExecLater(insert, {int64_t(1), int64_t(10)});
    db.ExecLater("UPDATE notes SET n = n * 2 WHERE id = ?", {int64_t(1)});
    EXPECT_EQ(admin->QueryInt(count), 0);  // nothing sent yet
    EXPECT_EQ(db.QueryInt("SELECT n FROM notes WHERE id = ?", {int64_t(1)}), 20);
    db.ExecLater(insert, {int64_t(2), int64_t(30)});
    db.CommitJob();
  }
  EXPECT_EQ(admin->QueryInt("SELECT SUM(n) FROM notes"), 50);
  {
    End end{db};
    db.BeginJob(2);
    db.ExecLater(insert, {int64_t(3), int64_t(1)});
    db.ExecLater(insert, {int64_t(1), int64_t(1)});  // a key taken
    EXPECT_THROW(db.CommitJob(), sql::Conflict);
  }
  EXPECT_EQ(admin->QueryInt(count), 2);
  const std::optional<int64_t> backend = db.QueryInt("SELECT pg_backend_pid()");
  ASSERT_TRUE(backend);
  {
    End end{db};
    db.BeginJob(3);
    db.ExecLater(insert, {int64_t(4), int64_t(1)});
    ASSERT_EQ(admin->QueryInt("SELECT pg_terminate_backend(?, 10000)::int", {*backend}), 1);
    db.CommitJob();
  }
  EXPECT_EQ(admin->QueryInt("SELECT COUNT(*) FROM notes WHERE id = 4"), 1);
  EXPECT_EQ(admin->QueryInt("SELECT COUNT(*) FROM write_marks"), 2);  // one a job made
}

// Every try of a job carries the job's serial: a try of a job made already, whether its writes
// wait for the commit or go at once, is refused at its mark and writes nothing, while the next
// job's serial is made.
TEST_F(PostgresDbTest, ATryOfAJobMadeAlreadyIsRefusedAtItsMark) {
  auto admin = schema_.Connect();
  admin->Script(
      "CREATE TABLE notes(id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, n BIGINT); "
      "CREATE TABLE write_marks(writer BIGINT NOT NULL, serial BIGINT NOT NULL, "
      "made TIMESTAMPTZ NOT NULL DEFAULT now()); "
      "CREATE UNIQUE INDEX write_marks_once ON write_marks(writer, serial)");
  sql::PostgresDb db(schema_.connection(), sql::PostgresDb::Use::Writes);
  const std::string insert = "INSERT INTO notes(n) VALUES(?)";
  struct Try {
    std::string name;
    int64_t serial;
    bool at_once;  // the write goes with the job's first trip, not with its commit
    bool refused;
  };
  const std::vector<Try> tries = {
      {"the first try", 7, false, false},
      {"a second try, its write at the commit", 7, false, true},
      {"a second try, its write at once", 7, true, true},
      {"the next job", 8, true, false},
  };
  int64_t made = 0;
  for (const Try& t : tries) {
    SCOPED_TRACE(t.name);
    struct End {
      sql::Connection& db;
      ~End() { db.EndJob(); }
    } end{db};
    db.BeginJob(t.serial);
    auto job = [&] {
      if (t.at_once)
        db.Exec(insert, {t.serial});
      else
        db.ExecLater(insert, {t.serial});
      db.CommitJob();
    };
    if (t.refused) {
      EXPECT_THROW(job(), sql::AlreadyMade);
    } else {
      job();
      ++made;
    }
    EXPECT_EQ(admin->QueryInt("SELECT COUNT(*) FROM notes"), made);
  }
  EXPECT_EQ(admin->QueryInt("SELECT COUNT(*) FROM write_marks"), 2);
}

// A database an earlier build set up, whose marks had no key and one of them twice: the set-up
// keeps each mark once under its key, and a try of a job made already is refused there.
class PostgresEarlierBuildTest : public testing::StorageTest {
 protected:
  PostgresEarlierBuildTest() : StorageTest(qm::testing::Storage::PostgreSQL) {}
};

TEST_F(PostgresEarlierBuildTest, TheSetUpKeepsEachMarkOnceUnderItsKey) {
  WriteGame("assets/downloadable/khv_config/config.tbl", "khv_config = { gifts = { } }\n");
  auto admin = storage_.schema()->Connect();
  admin->Script(
      "CREATE TABLE write_marks(writer BIGINT NOT NULL, serial BIGINT NOT NULL, "
      "made TIMESTAMPTZ NOT NULL DEFAULT now()); "
      "CREATE INDEX write_marks_writer ON write_marks(writer, serial); "
      "INSERT INTO write_marks(writer, serial) VALUES(5, 1), (5, 1), (5, 2), (6, 1)");
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start == 0 ? "the first start" : "a start after it");
    auto f = std::make_shared<LocalFriends>(std::vector<std::filesystem::path>{game()},
                                            home_.path() / "service", home_.path() / "device.json",
                                            Database());
    f->SignIn("Ann");
    ASSERT_TRUE(f->Init("assets/downloadable/khv_config"));
    f->FinishWrites();
    EXPECT_EQ(admin->QueryInt("SELECT COUNT(*) FROM write_marks WHERE writer IN (5, 6)"), 3);
    EXPECT_EQ(admin->QueryText("SELECT string_agg(indexname, ',' ORDER BY indexname) FROM "
                               "pg_indexes WHERE tablename = 'write_marks' AND schemaname = ?",
                               {storage_.schema()->name()}),
              "write_marks_once");
  }
  EXPECT_THROW(admin->Exec("INSERT INTO write_marks(writer, serial) VALUES(5, 2)"), sql::Error);
}

// A server that cannot be reached refuses the start; the log names the setting's fields and
// never its password.
class PostgresUnreachableTest : public testing::ServiceTest {};

TEST_F(PostgresUnreachableTest, TheStartIsRefusedAndTheLogHoldsNoPassword) {
  WriteGame("assets/downloadable/khv_config/config.tbl", "khv_config = { gifts = { } }\n");
  auto f = std::make_shared<LocalFriends>(
      std::vector<std::filesystem::path>{game()}, home_.path() / "service", "",
      "postgresql://ann:s3cret@/quill?host=" + (home_.path() / "no-server").string());
  f->SignIn("Ann");
  EXPECT_FALSE(f->Init("assets/downloadable/khv_config"));
  EXPECT_TRUE(engine::LogContains("user=ann password=******** dbname=quill"));
  EXPECT_FALSE(engine::LogContains("s3cret"));
}

}  // namespace
}  // namespace qm::services
