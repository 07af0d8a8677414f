// What the save store tells a caller that replaces the player's save files itself (the support
// mode's checkpoint replacement): which file the last load took, and a way to make the store learn
// a file from the disk again.
#pragma once

#include <string>

namespace qm::UserSaves {

// Whether the last LoadUserData loaded its main file; false when the backup served or nothing did.
bool LoadedFromMainFile();
// The store learns the file (relative to the save folder) from the disk again at its next use:
// for a caller that put other bytes in its place.
void ForgetFile(const std::string& file_name);

}  // namespace qm::UserSaves
