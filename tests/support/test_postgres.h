// The tests' PostgreSQL server (scripts/test starts one and names its socket folder in
// QM_TEST_POSTGRES): a schema of its own for each test that keeps records there, so that tests
// running at once in several shards never meet. Without a server such a test fails and says why;
// it never passes unseen.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "services/postgres_db.h"

namespace qm::testing {

// The socket folder of the tests' server; empty when none was started.
inline std::string TestPostgresFolder() {
  const char* folder = std::getenv("QM_TEST_POSTGRES");
  return folder ? folder : "";
}

// What a test says when it needs the server and there is none.
inline const char* kNoTestPostgres =
    "no PostgreSQL server for the tests: QM_TEST_POSTGRES names none (scripts/test starts one "
    "and sets it; scripts/postgres-server start DIR starts one by hand)";

// The connection string of a database on the server in the socket folder, whose statements find
// their tables in `schema`.
inline std::string PostgresConnection(const std::string& folder, const std::string& schema) {
  std::string uri = "postgresql:///postgres?host=" + folder + "&user=quillmarsh";
  if (!schema.empty()) uri += "&options=-csearch_path%3D" + schema;
  return uri;
}

// A fresh schema on the tests' server for this object's life.
class PostgresSchema {
 public:
  PostgresSchema() {
    folder_ = TestPostgresFolder();
    if (folder_.empty()) {
      error_ = kNoTestPostgres;
      return;
    }
    static std::atomic<int> made{0};
    name_ = "t" + std::to_string(::getpid()) + "_" + std::to_string(++made);
    try {
      Admin().Script("DROP SCHEMA IF EXISTS " + name_ + " CASCADE; CREATE SCHEMA " + name_);
    } catch (const services::sql::Error& e) {
      error_ = std::string("the tests' PostgreSQL server cannot be used: ") + e.what();
      name_.clear();
    }
  }
  ~PostgresSchema() {
    if (name_.empty()) return;
    try {
      Admin().Script("DROP SCHEMA IF EXISTS " + name_ + " CASCADE");
    } catch (const services::sql::Error&) {
      // A server gone meanwhile takes its schemas with its next start of the tests.
    }
  }
  PostgresSchema(const PostgresSchema&) = delete;
  PostgresSchema& operator=(const PostgresSchema&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& name() const { return name_; }
  // The setting that puts a friends service's records in this schema.
  std::string connection() const { return PostgresConnection(folder_, name_); }
  // A connection of the test's own to the schema.
  std::unique_ptr<services::sql::PostgresDb> Connect() const {
    return std::make_unique<services::sql::PostgresDb>(connection(),
                                                       services::sql::PostgresDb::Use::Reads);
  }

 private:
  services::sql::PostgresDb Admin() const {
    return services::sql::PostgresDb(PostgresConnection(folder_, ""),
                                     services::sql::PostgresDb::Use::Writes);
  }

  std::string folder_;
  std::string name_;
  std::string error_;
};

// The storage a friends-service test runs on: the SQLite file of a shared service folder, or a
// schema of its own on the tests' PostgreSQL server.
enum class Storage { SQLite, PostgreSQL };

inline std::string CaseName(Storage storage) {
  return storage == Storage::SQLite ? "SQLite" : "PostgreSQL";
}
inline void PrintTo(Storage storage, std::ostream* out) {
  *out << CaseName(storage);
}

// Both storages, for INSTANTIATE_TEST_SUITE_P with ByCaseName.
inline auto BothStorages() {
  return ::testing::Values(Storage::SQLite, Storage::PostgreSQL);
}

// A test's storage: on PostgreSQL a schema of the test's own, and its connection string as the
// friends service's setting (empty on SQLite: the service folder's file).
class TestStorage {
 public:
  explicit TestStorage(Storage storage)
      : storage_(storage),
        schema_(storage == Storage::PostgreSQL ? std::make_unique<PostgresSchema>() : nullptr) {}
  Storage storage() const { return storage_; }
  // Empty when it can be used; what is missing otherwise (the test then fails with it).
  std::string Missing() const { return schema_ && !schema_->ok() ? schema_->error() : ""; }
  std::string Database() const { return schema_ ? schema_->connection() : std::string(); }
  const PostgresSchema* schema() const { return schema_.get(); }

 private:
  Storage storage_;
  std::unique_ptr<PostgresSchema> schema_;
};

// A test on each storage (INSTANTIATE_TEST_SUITE_P with BothStorages and ByCaseName); on
// PostgreSQL without the tests' server it fails at its start, saying so.
class StorageCase : public ::testing::TestWithParam<Storage> {
 protected:
  void SetUp() override {
    const std::string missing = storage_.Missing();
    if (!missing.empty()) GTEST_FAIL() << missing;
  }
  TestStorage storage_{GetParam()};
};

}  // namespace qm::testing
