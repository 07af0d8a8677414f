// Which top folders of the installation the unit lookup found there ("assets", "ipad_en"), so
// that the candidate paths below a folder that is not there are not looked for one by one.
#pragma once

#include <string>
#include <unordered_map>

namespace qm {

struct UnitTopFolders {
  std::unordered_map<std::string, bool> present;
};

}  // namespace qm
