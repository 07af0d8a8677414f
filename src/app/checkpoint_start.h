// The runner's --checkpoint: a new home starts from a prepared checkpoint save, which becomes the
// home's save (without its `fake` mark, with its checksum) before the game starts and loads it.
#pragma once

#include <string>

namespace qm::app {

// Puts the prepared save of the version key into the home as its save; false with the reason when
// the key names no checkpoint, the home already holds a save or the file cannot be read or
// written.
bool PlaceCheckPointInHome(const std::string& home, const std::string& key, std::string& error);

}  // namespace qm::app
