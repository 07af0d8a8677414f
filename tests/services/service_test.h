// A fresh run with an installation of two folders (game and user) for the local services, and
// frames of engine time.
#pragma once

#include <filesystem>
#include <string>

#include "engine/engine.h"
#include "support/case_names.h"
#include "support/test_postgres.h"
#include "support/test_run.h"

namespace qm::services::testing {

class ServiceTest : public qm::testing::RunTest {
 protected:
  std::filesystem::path game() const { return home_.path() / "game"; }
  std::filesystem::path user() const { return home_.path() / "user"; }
  // Writes a file below the game or the user folder; returns its path.
  std::string WriteGame(const std::string& relative, const std::string& bytes) const {
    return home_.Write("game/" + relative, bytes);
  }
  std::string WriteUser(const std::string& relative, const std::string& bytes) const {
    return home_.Write("user/" + relative, bytes);
  }
  std::string ReadUser(const std::string& relative) const {
    return qm::testing::TempDir::Read((user() / relative).string());
  }
  // One frame of engine time.
  void Frame(double ms = 16) { engine::Frame(ms); }
  // Lets engine time pass in 16 ms frames.
  void Wait(double ms) { engine::Pump(ms, 16); }
};

// A service test on one storage of the friends service; on PostgreSQL without the tests' server
// it fails at its start, saying so.
class StorageTest : public ServiceTest {
 protected:
  explicit StorageTest(qm::testing::Storage storage) : storage_(storage) {}
  void SetUp() override {
    const std::string missing = storage_.Missing();
    if (!missing.empty()) GTEST_FAIL() << missing;
  }
  // The friends service's database setting: empty for the service folder's file.
  std::string Database() const { return storage_.Database(); }
  qm::testing::Storage storage() const { return storage_.storage(); }

  qm::testing::TestStorage storage_;
};

}  // namespace qm::services::testing
