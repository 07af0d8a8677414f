// The friends service's storage on a PostgreSQL server, through libpq: installations on several
// machines share one database. Statements are sent with their values as parameters, never as
// text of the statement.
//
// A connection that writes runs every transaction SERIALIZABLE: each sees and keeps the database
// as if it ran alone, as a writer of the SQLite file does, so a rule that holds there (a gift
// accepted once, a payload kept once, a revision counted once) holds here with the same
// statements. The transaction that loses a race is undone by the server and reported as a
// Conflict, and the write queue runs its job again. A connection that only reads sees what is
// committed, one statement at a time.
//
// A commit is not synced to the server's disk before it returns (synchronous_commit off) except
// while SyncedCommits lives: a crash of the server can take back the last commits, never a part
// of one, which is what a loss of power can do to the SQLite file.
//
// A connection whose server went away is made good again (Restore) before the next statement;
// while it cannot be, each statement raises LostConnection. A statement whose effect is not
// known (a commit, or a write of its own, whose answer the lost server did not send) raises
// LostAnswer instead, so that only a job that may make its writes twice runs again.
#pragma once

#include <memory>
#include <string>

#include "services/sql_connection.h"

struct pg_conn;

namespace qm::services::sql {

struct PqApi;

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
  void Begin() override;
  void Commit() override;
  void Rollback() noexcept override;
  void SetSyncedCommits(bool synced) override;
  bool Restore() override;

 private:
  // Sets the session up after each connect.
  void Prepare();
  struct Result;
  Result Run(std::string_view sql, const std::vector<Param>& params, bool whole_script);
  Result RunOnce(std::string_view sql, const std::vector<Param>& params, bool whole_script);

  std::shared_ptr<const PqApi> pq_;  // libpq's functions
  pg_conn* conn_ = nullptr;
  Use use_;
  bool in_transaction_ = false;
};

// A connection string fit for a log: every field it sets, its password masked.
std::string MaskedConnection(const std::string& connection);

// Whether a setting names a PostgreSQL server rather than a folder.
bool IsPostgresConnection(const std::string& setting);

}  // namespace qm::services::sql
