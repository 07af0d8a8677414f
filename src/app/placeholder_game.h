// Stand-in entry points of the game, until the game's own application frame lands: `onStart` sets
// the engine up for the device, `main` shows one screen ("SelectorScreen", type "selector", with a
// title, a play button that opens a small dialog and a leave box on the back key) and `onExit`
// closes the window, so that the runner has something to drive. Delete this pair of files, and
// its one use in main.cpp, when the game's frame takes over.
#pragma once

#include <optional>
#include <string>

#include "app/runner.h"

namespace qm::app::placeholder_game {

bool onStart();
bool main();
void onExit();
// The save file "data/user.tbl" of the user folder as it is; none when there is none yet.
std::optional<std::string> SaveText();

// The four together, for the runner.
EntryPoints Entries();

}  // namespace qm::app::placeholder_game
