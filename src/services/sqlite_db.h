// A small layer over the SQLite C API for the local services: a database file opened in
// write-ahead-log mode with full syncing, prepared statements with bound parameters only, and
// transactions that roll back unless committed. Several processes may open one database; a writer
// waits for another writer for a while instead of failing at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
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
  // Opens (creating) the database file; an empty path opens a database in memory only.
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

}  // namespace qm::services::sql
