// The storage the friends service keeps its records in, as one interface over two databases: an
// SQLite file in a shared folder (sqlite_db.h) or a PostgreSQL server (postgres_db.h). Statements
// take their values as bound parameters only, written with `?` for each; a transaction rolls back
// unless committed. The write queue makes a database's writes in order on a thread of its own.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

namespace qm::services::sql {

// A failed open, statement or commit, with the database's message.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A transaction that lost a race with another installation's and was undone whole: the job that
// ran it runs again.
class Conflict : public Error {
 public:
  using Error::Error;
};

// The database server cannot be reached, and nothing of the statement that found it out took
// effect: the job runs again once the server is back.
class LostConnection : public Error {
 public:
  using Error::Error;
};

// The server went away after a commit (or a write of its own) was sent and before it answered:
// the write may or may not have been made. The write queue asks the connection, once it is back,
// whether its job was made (JobCommitted) and runs it again only when it was not.
class LostAnswer : public Error {
 public:
  using Error::Error;
};

// A try of a job refused at its mark because an earlier try of the same job was made: the job is
// done, and this try made nothing.
class AlreadyMade : public Error {
 public:
  using Error::Error;
};

// A parameter or column value: absent, a whole number, a real, a text or bytes.
struct Blob {
  std::string bytes;
};
using Param = std::variant<std::monostate, int64_t, double, std::string, Blob>;

// The rows of one statement, read in order.
class Rows {
 public:
  virtual ~Rows() = default;
  // The next row: true while there is one.
  virtual bool Step() = 0;
  virtual int64_t Int(int column) const = 0;
  virtual double Real(int column) const = 0;
  // A text or the bytes of a blob.
  virtual std::string Text(int column) const = 0;
  virtual bool IsNull(int column) const = 0;
};

// Which database a connection speaks to, where their statements differ (the tables' set-up).
enum class Dialect { SQLite, PostgreSQL };

class Connection {
 public:
  virtual ~Connection() = default;

  virtual Dialect dialect() const = 0;
  // Runs statements that take no parameters (the schema).
  virtual void Script(std::string_view sql) = 0;
  // Runs one statement with parameters; its rows are read from what it returns.
  virtual std::unique_ptr<Rows> Query(std::string_view sql, const std::vector<Param>& params) = 0;
  // Runs one statement with parameters; returns the rows changed.
  virtual int Exec(std::string_view sql, const std::vector<Param>& params = {}) = 0;
  // Runs one statement with parameters whose answer the caller does not read, as one of the
  // writes of a job: a server's connection sends it with the job's next statement or with its
  // commit, in one trip, and its failure is that trip's (the job's). Elsewhere it runs at once.
  virtual void ExecLater(std::string_view sql, std::vector<Param> params) { Exec(sql, params); }
  // The first column of the first row, or nothing.
  std::optional<int64_t> QueryInt(std::string_view sql, const std::vector<Param>& params = {});
  std::optional<std::string> QueryText(std::string_view sql, const std::vector<Param>& params = {});

  // A transaction that writes: it sees and keeps the database as if it ran alone.
  virtual void Begin() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() noexcept = 0;
  // Whether each commit is on the disk before it returns (SyncedCommits).
  virtual void SetSyncedCommits(bool synced) = 0;
  // Tells the connection that the job it runs may commit without waiting for the disk: a crash
  // may take back what it makes without harm, since nothing is handed over on it alone that a
  // synced commit after it does not make again. A server's writer then commits that job without
  // waiting for its log; a file's commits need no sync but for SyncedCommits anyway.
  virtual void CommitJobUnsynced() {}
  // Tells the connection that the job it runs may commit without waiting for the disk although
  // its loss would harm (a confirmation after which the game forgets what it confirmed), since
  // the write queue keeps the job until the server's log is on the disk past its commit
  // (UnkeptAt, LogOnDisk) and makes it again, under its serial, when the server lost it. A
  // server's writer then commits it without waiting for its log; a file's commits are synced
  // anyway where SyncedCommits asks.
  virtual void CommitJobKeptLater() {}
  // After a job's commit: the place in the server's log that must be on the disk for the job to
  // be kept, when it committed without waiting (CommitJobKeptLater); nothing when it is kept.
  virtual std::optional<int64_t> UnkeptAt() { return std::nullopt; }
  // The places in the server's log written last and on the disk: everything up to the second is
  // kept. Raises LostConnection when the server cannot be reached.
  struct LogPlaces {
    int64_t written = 0;
    int64_t on_disk = 0;
  };
  virtual LogPlaces LogOnDisk() { return {}; }
  // Takes the server's log to the disk as far as it is written, with a synced commit of its own.
  virtual void SyncLog() {}
  // The session the connection speaks in, a new number each time it connects anew: a place in
  // the log of one session says nothing of a commit the server took back before the next.
  virtual int64_t Session() const { return 0; }
  // Makes the connection good again before a job when it was lost; false while the server
  // cannot be reached. A file's connection is never lost.
  virtual bool Restore() { return true; }

  // A job of the write queue, run whole as one transaction by a connection whose answers can be
  // lost: the transactions the job makes are parts of it, and before its first write it records
  // a mark of the job, `serial`, under a key the database keeps once, so that a try of a job that
  // was made already is refused (AlreadyMade) and after a lost answer JobCommitted tells whether
  // it was made. The serial is the job's own, the same on every try. A file's connection, whose
  // answers are never lost, runs the job's own transactions as they are.
  virtual void BeginJob(int64_t /*serial*/) {}
  virtual void CommitJob() {}
  // Ends the job, undoing what it did not commit (after its commit, or when it failed).
  virtual void EndJob() noexcept {}
  // Once the connection is good again after a LostAnswer of the job's commit: whether the job was
  // made. Raises LostConnection while the server cannot be reached.
  virtual bool JobCommitted() { return false; }

  // Called after every statement run inside a transaction (a crash point of the tests).
  void SetStepHook(std::function<void()> hook) { step_hook_ = std::move(hook); }
  void AfterStep() const {
    if (step_hook_) step_hook_();
  }
  // Called when a job's commit is sent to a server and its answer not read yet (a test's point to
  // stop the server there); when it returns true the answer is dropped, as a network failing then
  // drops it.
  void SetCommitHook(std::function<bool()> hook) { commit_hook_ = std::move(hook); }
  bool AfterCommitSent() const { return commit_hook_ && commit_hook_(); }
  // Called before each trip of a job is sent to a server, with the process of the server that
  // serves the session (a test's point to hold that process); when it returns true the
  // connection is cut once the trip is sent, its answer unread.
  void SetTripHook(std::function<bool(int64_t)> hook) { trip_hook_ = std::move(hook); }
  bool BeforeTrip(int64_t server_process) const { return trip_hook_ && trip_hook_(server_process); }

 private:
  std::function<void()> step_hook_;
  std::function<bool()> commit_hook_;
  std::function<bool(int64_t)> trip_hook_;
};

// One statement's rows; parameters are bound by position from 1.
class Statement {
 public:
  Statement(Connection& db, std::string_view sql, const std::vector<Param>& params = {})
      : rows_(db.Query(sql, params)) {}
  bool Step() { return rows_->Step(); }
  int64_t Int(int column) const { return rows_->Int(column); }
  double Real(int column) const { return rows_->Real(column); }
  std::string Text(int column) const { return rows_->Text(column); }
  bool IsNull(int column) const { return rows_->IsNull(column); }

 private:
  std::unique_ptr<Rows> rows_;
};

// Begins on construction; rolls back on destruction unless Commit ran.
class Transaction {
 public:
  explicit Transaction(Connection& db) : db_(db) { db_.Begin(); }
  ~Transaction() {
    if (!done_) db_.Rollback();
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit() {
    db_.Commit();
    done_ = true;
  }

 private:
  Connection& db_;
  bool done_ = false;
};

// While it lives, each commit of the connection is synced to the disk before it returns: for the
// transactions whose loss the other side cannot make good by sending again (a confirmation after
// which the game forgets what it confirmed, a cloud save after which the device's save may become
// another account's). Other commits of the SQLite file need no sync: they outlast a crash of the
// program, and a loss of power can take back the last of them. A server's writer syncs every
// commit but a job's that says CommitJobUnsynced or CommitJobKeptLater (postgres_db.h), since a
// crash of the server takes back what it did not sync.
class SyncedCommits {
 public:
  explicit SyncedCommits(Connection& db) : db_(db) { db_.SetSyncedCommits(true); }
  ~SyncedCommits() {
    try {
      db_.SetSyncedCommits(false);
    } catch (const Error&) {
      // A connection lost meanwhile starts anew with unsynced commits.
    }
  }
  SyncedCommits(const SyncedCommits&) = delete;
  SyncedCommits& operator=(const SyncedCommits&) = delete;

 private:
  Connection& db_;
};

// How a job ended; the queue's lock guards both fields.
struct Outcome {
  bool done = false;
  std::string error;  // empty when it ran through
};

// The writes of one database, made in the order queued on a thread of their own over a
// connection of their own, so that no commit (and no sync to the disk) happens in the thread that
// queues them. A job runs its statements and transactions; what it finds goes back through state
// it shares with the queuing side, which reads it once the job is done (a frame asks whether it
// is, it need not wait). A database in memory only has no thread of its own: its jobs run at once
// over the connection they share.
//
// A job that lost a race with another installation (Conflict) runs again at once; one that found
// the server gone (LostConnection) runs again once the connection is back, for a while, and then
// fails; one whose commit's answer was lost (LostAnswer) is looked up once the connection is back
// and runs again only when it was not made. Every try of a job carries the job's serial, given
// once when it is queued, so a try the server still holds from a lost connection and the try
// after it cannot both be made: the later of the two is refused at its mark (AlreadyMade), and
// every write is made once. Jobs are written so that
// running one again after such an undone try is the same as running it once: what a job keeps in
// memory it sets anew on each run.
//
// A job whose commit did not wait for the server's disk (CommitJobKeptLater) is done at once and
// kept by the queue until the server's log is on the disk past it: the queue looks after each
// job and while idle, and when the server was lost meanwhile, it makes the job again (under its
// serial, so at most once). WaitForAll looks once, and the end of the queue waits a while for
// them.
class WriteQueue {
 public:
  using Job = std::function<void(Connection&)>;
  using Ticket = std::shared_ptr<Outcome>;
  using Opener = std::function<std::unique_ptr<Connection>()>;

  // Opens the connection on the queue's thread (a failure to open is the error of each job).
  explicit WriteQueue(Opener open);
  // Runs the jobs at once over a connection of the caller's (a database in memory only).
  explicit WriteQueue(Connection& shared);
  // Finishes what is queued, then stops the thread.
  ~WriteQueue();
  WriteQueue(const WriteQueue&) = delete;
  WriteQueue& operator=(const WriteQueue&) = delete;

  Ticket Queue(Job job);
  // The database's set-up (its tables made when missing): its statements make their own
  // transactions and have the same effect when made twice, so it runs outside a job's
  // transaction and runs again after a lost answer.
  Ticket QueueSetUp(Job job);
  // The ticket of the job queued last; none before the first.
  Ticket Last();
  // Whether the job is done, without waiting (its error then comes from Wait at once).
  bool IsDone(const Ticket& ticket);
  // Waits until the job is done; its error text (empty when it ran through).
  std::string Wait(const Ticket& ticket);
  // Waits for every job queued so far.
  void WaitForAll();
  // Called after every statement of a job (a test's crash point), on the queue's thread.
  void SetStepHook(std::function<void()> hook);
  // Called when a job's commit is sent and its answer not read yet (Connection::SetCommitHook).
  void SetCommitHook(std::function<bool()> hook);
  // Called before each trip of a job is sent (Connection::SetTripHook).
  void SetTripHook(std::function<bool(int64_t)> hook);
  // A test's hold on the thread: while held it starts no job (the one it runs goes on), so a test
  // sees what the queuing side does while its writes wait.
  void Hold(bool hold);
  // The message of the first lost connection since the last call, once; empty when none.
  std::string TakeLostConnection();

 private:
  struct Entry {
    Job job;
    Ticket ticket;
    bool set_up = false;
    int64_t serial = 0;  // the job's identity on every try
  };
  Ticket Add(Job job, bool set_up);
  void Loop(Opener open);
  // Waits, with the lock free, until the lost connection is made good (true) or for too long.
  bool AwaitServer(std::unique_lock<std::mutex>& lock, Connection& db, const std::string& message);
  // Runs the job over the queue's connection until it is done or fails for good.
  void RunJob(std::unique_lock<std::mutex>& lock, Connection& db, const Entry& entry,
              Outcome& outcome);
  // After a lost answer: waits for the server and asks it whether the job was made; nothing when
  // the server does not come back.
  std::optional<bool> AskCommitted(std::unique_lock<std::mutex>& lock, Connection& db,
                                   const std::string& message);
  void ApplyHooks(Connection& db);
  // Drops the jobs kept until the server's disk holds them that it holds now; makes again those
  // a lost server took back. `lock` is free on the call and on the return.
  void LookAtUnkept(std::unique_lock<std::mutex>& lock, Connection& db);
  // Keeps the job that just ran until the server's disk holds it, when its commit did not wait.
  void KeepUntilOnDisk(Connection& db, const Entry& entry);
  struct Unkept {
    Entry entry;
    int64_t at = 0;  // the place in the log, of the session
    int64_t session = 0;
  };

  Connection* shared_ = nullptr;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Entry> queue_;
  std::size_t running_ = 0;
  Ticket last_;
  int64_t serials_ = 0;
  bool held_ = false;
  bool stopping_ = false;
  std::string lost_;
  std::function<void()> step_hook_;
  std::function<bool()> commit_hook_;
  std::function<bool(int64_t)> trip_hook_;
  bool hook_changed_ = false;
  std::vector<Unkept> unkept_;  // the queue thread's
  bool look_asked_ = false;     // WaitForAll waits for a look at the kept jobs
  std::thread thread_;
};

}  // namespace qm::services::sql
