// Letting go of a save tree that is refused: a tree read from a file may reach itself (shared
// tables, cycles), so every table in it is emptied and the cycles cannot keep it alive.
#pragma once

#include "core/value.h"

namespace qm::SaveTree {

// Empties every table reachable from the root (each once). Only for trees nobody else uses.
void Release(const TableRef& root);

}  // namespace qm::SaveTree
