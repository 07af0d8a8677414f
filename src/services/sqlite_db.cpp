// The SQLite layer of the local services.
#include "services/sqlite_db.h"

#include <sqlite3.h>

#include "engine/disk_wait.h"

namespace qm::services::sql {

namespace {

// How long a writer waits for another process's write to end.
constexpr int kBusyTimeoutMs = 5000;

[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
  throw Error(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

void Bind(sqlite3* db, sqlite3_stmt* stmt, const std::vector<Param>& params) {
  for (std::size_t i = 0; i < params.size(); ++i) {
    const int at = static_cast<int>(i) + 1;
    int rc = SQLITE_OK;
    const Param& p = params[i];
    if (std::holds_alternative<std::monostate>(p)) {
      rc = sqlite3_bind_null(stmt, at);
    } else if (const auto* n = std::get_if<int64_t>(&p)) {
      rc = sqlite3_bind_int64(stmt, at, *n);
    } else if (const auto* r = std::get_if<double>(&p)) {
      rc = sqlite3_bind_double(stmt, at, *r);
    } else if (const auto* t = std::get_if<std::string>(&p)) {
      rc = sqlite3_bind_text(stmt, at, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
    } else if (const auto* b = std::get_if<Blob>(&p)) {
      rc = sqlite3_bind_blob(stmt, at, b->bytes.data(), static_cast<int>(b->bytes.size()),
                             SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) Fail(db, "bind");
  }
}

}  // namespace

Db::Db(const std::filesystem::path& file) {
  const std::string name = file.empty() ? ":memory:" : file.string();
  const int flags =
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
  if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw Error("cannot open '" + name + "': " + message);
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // A crash of the program at any moment leaves every committed transaction whole and no other;
  // a loss of power can take back the last transactions (never a part of one), which the callers
  // send again: every hand-over carries a receipt that makes it safe to repeat, and the
  // confirmations of receipts are synced (SyncedCommits). Other commits in the write-ahead log
  // need no sync, checkpoints do.
  try {
    Script("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
  } catch (const Error&) {
    sqlite3_close(db_);
    db_ = nullptr;
    throw;
  }
}

Db::~Db() {
  sqlite3_close(db_);
}

void Db::Script(std::string_view sql) {
  char* message = nullptr;
  const std::string text(sql);
  if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    std::string what = message ? message : "error";
    sqlite3_free(message);
    throw Error("script: " + what);
  }
}

int Db::Exec(std::string_view sql, const std::vector<Param>& params) {
  Statement s(*this, sql, params);
  while (s.Step()) {
  }
  AfterStep();
  return sqlite3_changes(db_);
}

std::optional<int64_t> Db::QueryInt(std::string_view sql, const std::vector<Param>& params) {
  Statement s(*this, sql, params);
  if (!s.Step() || s.IsNull(0)) return std::nullopt;
  return s.Int(0);
}

std::optional<std::string> Db::QueryText(std::string_view sql, const std::vector<Param>& params) {
  Statement s(*this, sql, params);
  if (!s.Step() || s.IsNull(0)) return std::nullopt;
  return s.Text(0);
}

int64_t Db::LastInsertId() const {
  return sqlite3_last_insert_rowid(db_);
}

Statement::Statement(Db& db, std::string_view sql, const std::vector<Param>& params) : db_(db) {
  if (sqlite3_prepare_v2(db.handle(), sql.data(), static_cast<int>(sql.size()), &stmt_,
                         nullptr) != SQLITE_OK)
    Fail(db.handle(), "prepare");
  try {
    Bind(db.handle(), stmt_, params);
  } catch (...) {
    sqlite3_finalize(stmt_);
    throw;
  }
}

Statement::~Statement() {
  sqlite3_finalize(stmt_);
}

bool Statement::Step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  Fail(db_.handle(), "step");
}

int64_t Statement::Int(int column) const {
  return sqlite3_column_int64(stmt_, column);
}

double Statement::Real(int column) const {
  return sqlite3_column_double(stmt_, column);
}

std::string Statement::Text(int column) const {
  const void* bytes = sqlite3_column_blob(stmt_, column);
  const int size = sqlite3_column_bytes(stmt_, column);
  if (!bytes || size <= 0) return {};
  return std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size));
}

bool Statement::IsNull(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

Transaction::Transaction(Db& db) : db_(db) {
  db_.Script("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
  if (!done_) sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::Commit() {
  db_.Script("COMMIT");
  done_ = true;
}

SyncedCommits::SyncedCommits(Db& db) : db_(db) {
  db_.Script("PRAGMA synchronous=FULL");
}

SyncedCommits::~SyncedCommits() {
  sqlite3_exec(db_.handle(), "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
}

// ---------------------------------------------------------------- the write queue

WriteQueue::WriteQueue(std::filesystem::path file) {
  thread_ = std::thread([this, file = std::move(file)] { Loop(file); });
}

WriteQueue::WriteQueue(Db& shared) : shared_(&shared) {}

WriteQueue::~WriteQueue() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    held_ = false;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void WriteQueue::RunJob(Db& db, const Job& job, Outcome& outcome) {
  try {
    job(db);
  } catch (const std::exception& e) {
    outcome.error = e.what();
  }
}

WriteQueue::Ticket WriteQueue::Queue(Job job) {
  auto ticket = std::make_shared<Outcome>();
  if (shared_) {
    shared_->SetStepHook(step_hook_);
    RunJob(*shared_, job, *ticket);
    ticket->done = true;
    last_ = ticket;
    return ticket;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(Entry{std::move(job), ticket});
    last_ = ticket;
  }
  changed_.notify_all();
  return ticket;
}

WriteQueue::Ticket WriteQueue::Last() {
  std::lock_guard<std::mutex> lock(mutex_);
  return last_;
}

bool WriteQueue::IsDone(const Ticket& ticket) {
  std::lock_guard<std::mutex> lock(mutex_);
  return ticket->done;
}

std::string WriteQueue::Wait(const Ticket& ticket) {
  std::unique_lock<std::mutex> lock(mutex_);
  engine::WaitOnDisk(lock, changed_, [&] { return ticket->done; });
  return ticket->error;
}

void WriteQueue::WaitForAll() {
  if (shared_) return;
  std::unique_lock<std::mutex> lock(mutex_);
  engine::WaitOnDisk(lock, changed_, [&] { return queue_.empty() && running_ == 0; });
}

void WriteQueue::SetStepHook(std::function<void()> hook) {
  std::lock_guard<std::mutex> lock(mutex_);
  step_hook_ = std::move(hook);
  hook_changed_ = true;
}

void WriteQueue::Hold(bool hold) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    held_ = hold;
  }
  changed_.notify_all();
}

void WriteQueue::Loop(std::filesystem::path file) {
  std::unique_ptr<Db> db;
  std::string open_error;
  try {
    db = std::make_unique<Db>(file);
  } catch (const Error& e) {
    open_error = e.what();
  }
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return stopping_ || (!queue_.empty() && !held_); });
    if (queue_.empty()) return;  // stopping, and everything queued is done
    Entry entry = std::move(queue_.front());
    queue_.pop_front();
    ++running_;
    if (hook_changed_ && db) {
      db->SetStepHook(step_hook_);
      hook_changed_ = false;
    }
    lock.unlock();
    Outcome outcome;
    if (db)
      RunJob(*db, entry.job, outcome);
    else
      outcome.error = open_error;
    lock.lock();
    --running_;
    entry.ticket->error = std::move(outcome.error);
    entry.ticket->done = true;
    changed_.notify_all();
  }
}

}  // namespace qm::services::sql
