// A debug listing of where the quests send the player: the number of quest tasks of each location.
#pragma once

namespace qm::Balance {

// Writes "locations.txt" in the current folder: one line per location with its number of quest
// tasks. False when the file cannot be written.
bool SaveLocationInfo();

}  // namespace qm::Balance
