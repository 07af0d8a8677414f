// The support mode's exports run to their end in a test, a frame at a time as the game runs them,
// with what the game holds looked at between the frames.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/files.h"
#include "game/top/support/export_queue.h"

namespace qm::testing {

struct ExportRun {
  int frames = 0;
  std::vector<std::string> errors;  // what the steps raised, as the game's error sink heard it
};

// Runs the frames until every export started is done and its files are on the disk; `between`
// is called after each frame.
inline ExportRun FinishExports(const std::function<void()>& between = {}) {
  constexpr int kMostFrames = 20000;
  ExportRun run;
  engine::SetErrorSink([&run](const std::string& error) { run.errors.push_back(error); });
  while (ExportQueue::IsBusy() && run.frames < kMostFrames) {
    engine::Frame(16);
    ++run.frames;
    if (between) between();
  }
  engine::SetErrorSink(nullptr);
  EXPECT_FALSE(ExportQueue::IsBusy()) << "the exports did not end in " << kMostFrames << " frames";
  engine::WaitForAllFileWrites();
  return run;
}

}  // namespace qm::testing
