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

}  // namespace qm::testing
