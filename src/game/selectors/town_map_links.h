// What the screen standing in for the town map asks of the town map module: the map's arrival,
// the checks it runs each time it fades in (outside the tutorial they include the update notice,
// GameUpdateManager::Initialize). The town map module fills the link; while it is empty a call is
// logged once per run.
#pragma once

#include <functional>

namespace qm::engine {
class Screen;
}

namespace qm::TownMapLinks {

struct Links {
  // SelectorScreen's arrival checks on the map screen that has faded in.
  std::function<void(engine::Screen& map)> RunArrival;
};

struct State {
  Links links;
  bool empty_logged = false;
};

// The links of the current run.
Links& Get();

// Runs the arrival through the link; an empty link is logged once per run.
void RunArrival(engine::Screen& map);

}  // namespace qm::TownMapLinks
