// A debug listing of where the quests send the player: the number of quest tasks of each location.
#pragma once

#include <string>

namespace qm::Balance {

// The listing's file, in the player's folder.
inline constexpr const char* kLocationInfoFile = "locations.txt";

// One line per location with its number of quest tasks ("Platform = 2"), in the order the quests
// first name the locations.
std::string LocationInfoText();

}  // namespace qm::Balance
