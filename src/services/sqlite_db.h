// The friends service's storage in an SQLite file: a database opened in write-ahead-log mode (a
// commit needs no sync of its own), prepared statements with bound parameters only, and write
// transactions that begin at once (BEGIN IMMEDIATE), so that writers of several processes on one
// file take turns. A writer waits for another writer for a while instead of failing at once.
#pragma once

#include <chrono>
#include <filesystem>

#include "services/sql_connection.h"

struct sqlite3;

namespace qm::services::sql {

class Db : public Connection {
 public:
  // Opens (creating) the database file, whose folder must exist; an empty path opens a database
  // in memory only. A link in the file's place is not followed.
  explicit Db(const std::filesystem::path& file);
  ~Db() override;
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;

  Dialect dialect() const override { return Dialect::SQLite; }
  void Script(std::string_view sql) override;
  std::unique_ptr<Rows> Query(std::string_view sql, const std::vector<Param>& params) override;
  int Exec(std::string_view sql, const std::vector<Param>& params = {}) override;
  using Connection::QueryInt;
  using Connection::QueryText;
  void Begin() override;
  void Commit() override;
  void Rollback() noexcept override;
  void SetSyncedCommits(bool synced) override;

  sqlite3* handle() const { return db_; }

 private:
  // SQLite's busy handler: another connection holds the lock this one waits for.
  static int WaitForLock(void* self, int tries);

  sqlite3* db_ = nullptr;
  std::chrono::steady_clock::time_point busy_since_;  // the first try of the wait under way
};

}  // namespace qm::services::sql
