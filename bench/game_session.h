// Starting the game in a benchmark: the entry points, then frames until a screen has faded in
// with nothing loading and no loading view on top; and a session of the runner played from a
// script on a home of its own, with the game's own entry points.
#pragma once

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>

#include "app/options.h"
#include "app/runner.h"
#include "app/save_view.h"
#include "engine/dialog.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/screen.h"
#include "engine/screen_loader.h"
#include "engine/stage.h"
#include "game/rules/daily_award/daily_award_manager.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/store/user_saves.h"
#include "game/top/main/entry.h"

namespace qm::bench {

// Plays frames until nothing loads, the screen `id` has faded in and the loading view has gone;
// false when that never comes.
inline bool SettleOn(const std::string& id) {
  auto loading_view_open = [] {
    for (engine::Dialog* d : engine::OpenDialogsIn(engine::Stage()))
      if (d->id() == "loading_view") return true;
    return false;
  };
  for (int i = 0; i < 4000; ++i) {
    engine::Screen* screen = engine::CurrentScreen();
    if (!engine::IsLoading() && screen && screen->GetId() == id && screen->IsFadeInCompleted() &&
        !loading_view_open())
      return true;
    engine::Frame(16);
  }
  return false;
}

// Starts the game and plays frames until the town map stands; false when it never does. As on
// the runner's benchmarks, the map starts no tutorial stage and decides no daily award.
inline bool StartToMap() {
  Tutorial::HoldMapStages();
  DailyAwardManager::HoldMapChecks();
  Entry::LoadEntryUnit();
  return Entry::onStart() && Entry::main() && SettleOn("SelectorScreen");
}

// A session of the runner: the options of a home, what runs inside the session's run right
// before the game starts (a frame observer, the frame pacing), and, with window pacing, what the
// runner does between frames in place of its sleep (Runner::SetBetweenFrames).
struct Session {
  app::Options options;
  std::function<void()> before_start;
  std::function<void()> between_frames = nullptr;
};

inline app::Options SessionOptions(const std::string& home) {
  app::Options options;
  options.home = home;
  options.game_folder = QM_SOURCE_DIR;
  options.clock_seconds = *app::ParseClock(options.clock_text);
  options.hold_tutorial = true;
  options.hold_daily_award = true;
  return options;
}

// Plays the script; the exit status comes back, and the transcript goes to standard error when
// the session did not end cleanly.
inline int PlaySession(const Session& session, const std::string& script) {
  app::EntryPoints entries;
  entries.on_start = [&session] {
    if (session.before_start) session.before_start();
    Entry::LoadEntryUnit();
    return Entry::onStart();
  };
  entries.main = [] { return Entry::main(); };
  entries.on_exit = [] {
    engine::SetFrameObserver(nullptr);
    Entry::onExit();
  };
  entries.save = app::LiveSave;
  std::istringstream in(script);
  std::ostringstream out;
  app::Runner runner(session.options, std::move(entries), out);
  if (session.between_frames) runner.SetBetweenFrames(session.between_frames);
  const int code = runner.Play(in);
  if (code != app::kExitOk) std::fputs(out.str().c_str(), stderr);
  return code;
}

}  // namespace qm::bench
