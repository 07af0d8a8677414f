// The ids a tester can name in the runner's options and scripts, for --help and the runner's
// warnings: the game's store variants, its hidden-object locations and the gifts of the friends
// service's panel.
#pragma once

#include <string>
#include <vector>

#include "app/options.h"

namespace qm::app {

// The store variants of the game, in the game's order.
std::vector<std::string> GameStoreIds();

// Every id of TesterIds, read from the game folder's data in a run of its own (the locations in
// the order of their names); the locations stay empty when the screen registry cannot be read.
TesterIds CollectTesterIds(const std::string& game_folder);

}  // namespace qm::app
