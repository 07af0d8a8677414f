// Stand-in entry points of the game from before its application frame: `onStart` sets the engine
// up for the device, `main` shows one screen ("SelectorScreen", type "selector", with a title, a
// play button that opens a small dialog and a leave box on the back key) and `onExit` closes the
// window. The program now runs the game's own entry points and takes only the screen (as the
// stand-in for the splash screen and the screen registry) and the save text from here; delete this
// pair of files when those land.
#pragma once

#include <optional>
#include <string>

#include "app/runner.h"
#include "engine/screen.h"

namespace qm::app::placeholder_game {

bool onStart();
bool main();
void onExit();
// The save file "data/user.tbl" of the user folder as it is; none when there is none yet.
std::optional<std::string> SaveText();

// The four together, for the runner.
EntryPoints Entries();

// The "SelectorScreen" stand-in, which the game's own `main` opens while its splash screen and
// screen registry are not built.
engine::ScreenRef MakeSelectorScreen();

}  // namespace qm::app::placeholder_game
