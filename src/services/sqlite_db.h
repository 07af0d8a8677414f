// A small layer over the SQLite C API for the local services: a database file opened in
// write-ahead-log mode (a commit needs no sync of its own), prepared statements with bound parameters only,
// transactions that roll back unless committed, and the queue that makes a database's writes in
// order on a thread of their own. Several processes may open one database; a writer waits for
// another writer for a while instead of failing at once.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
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

struct sqlite3;
struct sqlite3_stmt;

namespace qm::services::sql {

// A failed open, statement or commit, with SQLite's message.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A parameter or column value: absent, a whole number, a real, a text or bytes.
struct Blob {
  std::string bytes;
};
using Param = std::variant<std::monostate, int64_t, double, std::string, Blob>;

class Statement;

class Db {
 public:
  // Opens (creating) the database file, whose folder must exist; an empty path opens a database
  // in memory only. A link in the file's place is not followed.
  explicit Db(const std::filesystem::path& file);
  ~Db();
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;

  // Runs statements that take no parameters (the schema).
  void Script(std::string_view sql);
  // Runs one statement with parameters; returns the rows changed.
  int Exec(std::string_view sql, const std::vector<Param>& params = {});
  // The first column of the first row, or nothing.
  std::optional<int64_t> QueryInt(std::string_view sql, const std::vector<Param>& params = {});
  std::optional<std::string> QueryText(std::string_view sql,
                                       const std::vector<Param>& params = {});
  int64_t LastInsertId() const;

  // Called after every statement run inside a transaction (a crash point of the tests).
  void SetStepHook(std::function<void()> hook) { step_hook_ = std::move(hook); }
  void AfterStep() const {
    if (step_hook_) step_hook_();
  }

  sqlite3* handle() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
  std::function<void()> step_hook_;
};

// A prepared statement; parameters are bound by position from 1.
class Statement {
 public:
  Statement(Db& db, std::string_view sql, const std::vector<Param>& params = {});
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // The next row: true while there is one.
  bool Step();
  int64_t Int(int column) const;
  double Real(int column) const;
  std::string Text(int column) const;
  bool IsNull(int column) const;

 private:
  Db& db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// BEGIN IMMEDIATE on construction; ROLLBACK on destruction unless Commit ran.
class Transaction {
 public:
  explicit Transaction(Db& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit();

 private:
  Db& db_;
  bool done_ = false;
};

// While it lives, each commit of the connection is synced to the disk before it returns: for the
// transactions whose loss the other side cannot make good by sending again (a confirmation after
// which the game forgets what it confirmed). Other commits need no sync; a loss of power can take
// back the last of them.
class SyncedCommits {
 public:
  explicit SyncedCommits(Db& db);
  ~SyncedCommits();
  SyncedCommits(const SyncedCommits&) = delete;
  SyncedCommits& operator=(const SyncedCommits&) = delete;

 private:
  Db& db_;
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
class WriteQueue {
 public:
  using Job = std::function<void(Db&)>;
  using Ticket = std::shared_ptr<Outcome>;

  // Opens the database file on the queue's thread (a failure to open is the error of each job).
  explicit WriteQueue(std::filesystem::path file);
  // Runs the jobs at once over a connection of the caller's (a database in memory only).
  explicit WriteQueue(Db& shared);
  // Finishes what is queued, then stops the thread.
  ~WriteQueue();
  WriteQueue(const WriteQueue&) = delete;
  WriteQueue& operator=(const WriteQueue&) = delete;

  Ticket Queue(Job job);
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
  // A test's hold on the thread: while held it starts no job (the one it runs goes on), so a test
  // sees what the queuing side does while its writes wait.
  void Hold(bool hold);

 private:
  struct Entry {
    Job job;
    Ticket ticket;
  };
  void Loop(std::filesystem::path file);
  static void RunJob(Db& db, const Job& job, Outcome& outcome);

  Db* shared_ = nullptr;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Entry> queue_;
  std::size_t running_ = 0;
  Ticket last_;
  bool held_ = false;
  bool stopping_ = false;
  std::function<void()> step_hook_;
  bool hook_changed_ = false;
  std::thread thread_;
};

}  // namespace qm::services::sql
