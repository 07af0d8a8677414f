// Plays a runner script with the game's own entry points on a home folder, in this process: the
// tests that follow the game itself through the runner share it.
#pragma once

#include <sstream>
#include <string>

#include "app/runner.h"
#include "engine/files.h"
#include "game/main/entry.h"
#include "game/system/user_saves.h"
#include "support/test_run.h"

namespace qm::app::testing {

// The exit code of the play; `out` gets the transcript.
inline int PlayGame(const qm::testing::TempDir& home, const std::string& script, std::string& out) {
  Options options;
  options.home = home.path().string();
  options.game_folder = QM_SOURCE_DIR;
  options.clock_seconds = *ParseClock(kDefaultClock);
  EntryPoints entries;
  entries.on_start = [] {
    Entry::LoadEntryUnit();
    return Entry::onStart();
  };
  entries.main = Entry::main;
  entries.on_exit = Entry::onExit;
  entries.save_text = [] {
    return engine::ReadFile(
        engine::ResolveFilePathIn(engine::FolderKind::User, UserSaves::UserFileName));
  };
  std::istringstream in(script);
  std::ostringstream transcript;
  Runner runner(options, std::move(entries), transcript);
  const int code = runner.Play(in);
  out = transcript.str();
  return code;
}

}  // namespace qm::app::testing
