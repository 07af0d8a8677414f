// The scene classes of the hidden-object locations in the screen registry: each hidden-object row
// gets its module, which reads the location's data, and the scene class that plays it.
#pragma once

#include <memory>
#include <string>

#include "game/rules/screens/ho/location_scenes.h"

namespace qm::LocationScenes {

// Reads the location's data unless it was read in this run (from the unit its registry row
// reloads, else the location's data file).
std::shared_ptr<const Definition> Get(const std::string& location_id);

// Gives every hidden-object row of the screen registry its module (which reads the location's
// data, again on a developer reload) and its scene class; once per run.
void Define();

}  // namespace qm::LocationScenes
