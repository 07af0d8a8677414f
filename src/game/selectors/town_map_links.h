// What the screen standing in for the town map asks of the town map module: the map's arrival,
// the checks it runs each time it fades in (outside the tutorial they include the update notice,
// GameUpdateManager::Initialize). The link stands until the town map module is built.
#pragma once

#include "game/base/link.h"

namespace qm::engine {
class Screen;
}

namespace qm::TownMapLinks {

struct Links {
  // SelectorScreen's arrival checks on the map screen that has faded in.
  Link<void(engine::Screen& map)> RunArrival{"SelectorScreen::RunArrival"};
};

// The links of the current run.
Links& Get();

// Runs the arrival through the link.
void RunArrival(engine::Screen& map);

}  // namespace qm::TownMapLinks
