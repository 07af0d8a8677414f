// A fresh headless run for a test, with its own temporary installation folder that is removed
// afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/link_policy.h"
#include "core/run.h"

namespace qm::testing {

// A fresh run for a test: a call through a link that nobody connected fails the test (a
// GameAssertion naming the link, and a failure of the test when the run ends, even where a
// boundary caught the raise) instead of being logged and skipped as in the game.
class TestRun : public ScopedRun {
 public:
  TestRun();
  ~TestRun();
};

// A temporary folder, removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // Path of a file inside the folder.
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  // Writes bytes to a file inside the folder (creating folders on the way) and returns its path.
  std::string Write(const std::string& name, const std::string& bytes) const;
  // Reads a whole file; an empty string when it does not exist.
  static std::string Read(const std::string& path);
  // Writes bytes over the start of an existing file, in place: the same file, its rest kept.
  static void Overwrite(const std::string& path, const std::string& bytes);

 private:
  std::filesystem::path path_;
};

// The shipped files that every installation needs, whatever a test runs: the save a new game starts
// from, the layout of the debug pop-up that every playing screen carries, the music and ambient
// rows of the screens and the screen registry's rows.
std::vector<std::string> CommonShippedFiles();
// Copies shipped files of the source tree (paths relative to it) into an installation folder at
// the same relative paths, creating the folders on the way; gives the folder's path.
std::string InstallShippedFiles(const std::filesystem::path& game_folder,
                                const std::vector<std::string>& files = CommonShippedFiles());

// Base fixture: every test gets a fresh run and a temporary installation folder.
class RunTest : public ::testing::Test {
 protected:
  TestRun run_;
  TempDir home_;
};

}  // namespace qm::testing
