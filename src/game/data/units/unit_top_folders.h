// What the unit lookup learnt of the installation's folders: for each folder looked in, whether it
// is there and the names it holds, so that the candidate paths below a folder that is not there,
// or of a file the folder lacks, are not looked for one by one.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace qm {

struct UnitTopFolders {
  // A folder of the installation by its relative path ("" for the installation itself).
  struct Listing {
    bool present = false;
    // False when the folder listed nothing (or could not be listed): its names are then asked of
    // the disk one by one.
    bool listed = false;
    std::unordered_set<std::string> names;
  };
  std::unordered_map<std::string, Listing> folders;
};

}  // namespace qm
