// The friends service's storage in an SQLite file.
#include "services/sqlite_db.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace qm::services::sql {

namespace {

// How long a writer waits for another process's write to end.
constexpr int kBusyTimeoutMs = 5000;
// How long it sleeps between its tries: short, so that the lock, once free, goes to a waiting
// writer at once (SQLite's own time-out sleeps longer and longer, up to 100 ms a try, so a writer
// that lost a few tries to others sleeps on long after the file is free).
constexpr std::chrono::microseconds kFirstTriesSleep{50};
constexpr std::chrono::microseconds kLaterTriesSleep{250};
constexpr int kFirstTries = 20;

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
  sqlite3_busy_handler(db_, &Db::WaitForLock, this);
  // A crash of the program at any moment leaves every committed transaction whole and no other;
  // a loss of power can take back the last transactions (never a part of one), which the callers
  // send again: every hand-over carries a receipt that makes it safe to repeat, and the
  // confirmations of receipts and the cloud saves are synced (SyncedCommits). Other commits in the
  // write-ahead log need no sync, checkpoints do.
  // The sync level first: a new file's switch to the log then makes one sync fewer. While another
  // connection makes the same new file, the switch is refused at once, without the busy wait: it is
  // asked again until the busy time-out (the settings are the same each time).
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
  for (;;) {
    try {
      Script("PRAGMA synchronous=NORMAL; PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON;");
      break;
    } catch (const Error&) {
      if (sqlite3_errcode(db_) == SQLITE_BUSY && std::chrono::steady_clock::now() < until) {
        sqlite3_sleep(1);
        continue;
      }
      sqlite3_close(db_);
      db_ = nullptr;
      throw;
    }
  }
}

Db::~Db() {
  sqlite3_close(db_);
}

int Db::WaitForLock(void* self, int tries) {
  Db& db = *static_cast<Db*>(self);
  const auto now = std::chrono::steady_clock::now();
  if (tries == 0) db.busy_since_ = now;
  if (now - db.busy_since_ >= std::chrono::milliseconds(kBusyTimeoutMs)) return 0;
  std::this_thread::sleep_for(tries < kFirstTries ? kFirstTriesSleep : kLaterTriesSleep);
  return 1;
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

namespace {

// A prepared statement and its rows.
class SqliteRows : public Rows {
 public:
  SqliteRows(Db& db, std::string_view sql, const std::vector<Param>& params) : db_(db) {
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
  ~SqliteRows() override { sqlite3_finalize(stmt_); }

  bool Step() override {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(db_.handle(), "step");
  }
  int64_t Int(int column) const override { return sqlite3_column_int64(stmt_, column); }
  double Real(int column) const override { return sqlite3_column_double(stmt_, column); }
  std::string Text(int column) const override {
    const void* bytes = sqlite3_column_blob(stmt_, column);
    const int size = sqlite3_column_bytes(stmt_, column);
    if (!bytes || size <= 0) return {};
    return std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size));
  }
  bool IsNull(int column) const override {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
  }

 private:
  Db& db_;
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

std::unique_ptr<Rows> Db::Query(std::string_view sql, const std::vector<Param>& params) {
  return std::make_unique<SqliteRows>(*this, sql, params);
}

int Db::Exec(std::string_view sql, const std::vector<Param>& params) {
  {
    SqliteRows s(*this, sql, params);
    while (s.Step()) {
    }
  }
  AfterStep();
  return sqlite3_changes(db_);
}

void Db::Begin() {
  Script("BEGIN IMMEDIATE");
}

void Db::Rollback() noexcept {
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Db::Commit() {
  Script("COMMIT");
}

void Db::SetSyncedCommits(bool synced) {
  Script(synced ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
}

}  // namespace qm::services::sql
