// The friends service's storage on a PostgreSQL server, through libpq: installations on several
// machines share one database. Statements are sent with their values as parameters, never as
// text of the statement; one with values is prepared on its session the first time it is sent,
// in the same trip, so that the server parses and plans it once a session.
//
// A connection that writes runs every transaction SERIALIZABLE: each sees and keeps the database
// as if it ran alone, as a writer of the SQLite file does, so a rule that holds there (a gift
// accepted once, a payload kept once, a revision counted once) holds here with the same
// statements. The transaction that loses a race is undone by the server and reported as a
// Conflict, and the write queue runs its job again. A connection that only reads sees what is
// committed, one statement at a time.
//
// A writer's commit is on the server's disk before it is answered (synchronous_commit on): what
// the game was told is made outlasts a crash of the server, and SyncedCommits asks for nothing
// more. (A commit answered from the server's memory alone would go with the crash, after the
// game was told it was made: the gift told as sent lost, the gift taken handed over again.) The
// exceptions are a job whose loss harms nothing (CommitJobUnsynced): gifts accepted, since the
// confirmation of a gift's receipt accepts it as well, and the server syncs its log in order, so
// a synced commit after it takes it to the disk too; and a job the write queue keeps until the
// server's log is on the disk past its commit (CommitJobKeptLater: the receipts' confirmation),
// which it makes again under the job's serial when the server took it back.
//
// A connection whose server went away is made good again (Restore) before the next statement;
// while it cannot be, each statement raises LostConnection. A statement whose effect is not
// known (a commit, or a write of its own, whose answer the lost server did not send) raises
// LostAnswer instead.
//
// A job of the write queue is one transaction: its first statement goes to the server in one
// trip with the BEGIN and a lock of the connection's own (a random number, the writer), its first
// write with a mark of the job in write_marks (the writer and the job's serial, which every try of
// the job carries), and its commit in one trip, pipelined. The writes whose answers the job does
// not read (ExecLater) wait for the next trip, so that a job of such writes alone (a cloud upload,
// a gift sent) is one trip: BEGIN, the lock, its mark, its writes and COMMIT. A mark is kept once
// (a unique key): of two tries of one job only the first to commit is made, and the other fails
// at its mark before it writes (AlreadyMade), whenever the server runs it; a try that a stopped
// server process holds past its lost connection cannot make the job twice. After a lost answer, a
// look-up takes the writer's lock, so it waits for a transaction the lost server still runs, and
// then finds the mark or not: the job was made, or it runs again under its serial. The marks of a
// writer are cleared after an hour, and those of writers gone for a day at each set-up.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "services/sql_connection.h"

struct pg_conn;

namespace qm::services::sql {

class PostgresDb : public Connection {
 public:
  enum class Use { Writes, Reads };
  // Connects with a libpq connection string ("postgresql://…" or "host=… dbname=…").
  PostgresDb(const std::string& connection, Use use);
  ~PostgresDb() override;
  PostgresDb(const PostgresDb&) = delete;
  PostgresDb& operator=(const PostgresDb&) = delete;

  Dialect dialect() const override { return Dialect::PostgreSQL; }
  void Script(std::string_view sql) override;
  std::unique_ptr<Rows> Query(std::string_view sql, const std::vector<Param>& params) override;
  int Exec(std::string_view sql, const std::vector<Param>& params = {}) override;
  void ExecLater(std::string_view sql, std::vector<Param> params) override;
  void Begin() override;
  void Commit() override;
  void Rollback() noexcept override;
  void SetSyncedCommits(bool synced) override;
  bool Restore() override;
  void BeginJob(int64_t serial) override;
  void CommitJob() override;
  void CommitJobUnsynced() override;
  void CommitJobKeptLater() override;
  std::optional<int64_t> UnkeptAt() override;
  LogPlaces LogOnDisk() override;
  void SyncLog() override;
  int64_t Session() const override { return sessions_; }
  void EndJob() noexcept override;
  bool JobCommitted() override;

 private:
  // Sets the session up after each connect.
  void Prepare();
  struct Result;
  struct Sent;
  // What a lost answer of a trip means: nothing of it was made, or it may have been.
  enum class IfLost { Undone, MaybeMade };
  Result Run(std::string_view sql, const std::vector<Param>& params, bool whole_script);
  Result RunOnce(std::string_view sql, const std::vector<Param>& params, bool whole_script);
  // Sends the statements in one trip (pipelined when several, or when `commits`: a job's commit)
  // and reads their answers, in order; raises the first failure.
  std::vector<Result> Trip(const std::vector<Sent>& statements, IfLost if_lost,
                           bool commits = false);
  [[noreturn]] void Lost(const std::string& message, IfLost if_lost);
  // Clears the writer's marks that no try can meet any more.
  void ClearMarks() noexcept;
  // Whether the connection is good, as far as it is known without asking the server.
  bool Connected() const;
  // Rolls back a transaction left open on a good connection.
  void EndOpenTransaction() noexcept;

  // The job being run: whether its BEGIN still waits for its first statement, whether it wrote,
  // whether its commit may go without waiting for the server's log (CommitJobUnsynced), whether
  // its mark is sent.
  struct Job {
    bool active = false;
    bool begin_pending = false;
    bool wrote = false;
    bool unsynced = false;
    bool marked = false;
  };

  pg_conn* conn_ = nullptr;
  Use use_;
  bool in_transaction_ = false;
  bool dropped_ = false;  // an answer was dropped: the connection is made anew
  Job job_;
  bool committing_ = false;  // the job's commit is being sent
  // The job's commit does not wait for the disk and is kept by the write queue until it is there
  // (CommitJobKeptLater), and the place in the log its commit reached.
  bool keep_later_ = false;
  std::optional<int64_t> unkept_at_;
  int64_t sessions_ = 1;
  // The job's writes sent later (ExecLater), waiting for its next trip.
  struct Later {
    std::string sql;
    std::vector<Param> params;
  };
  std::vector<Later> later_;
  int64_t writer_ = 0;
  int64_t serial_ = 0;  // of the job run last, the queue's
  // The statements prepared on this session, by text and types of values, and the names given.
  std::unordered_map<std::string, std::string> prepared_;
  int64_t statements_named_ = 0;
};

// A connection string fit for a log: every field it sets, its password masked.
std::string MaskedConnection(const std::string& connection);

// Whether a setting names a PostgreSQL server rather than a folder.
bool IsPostgresConnection(const std::string& setting);

}  // namespace qm::services::sql
