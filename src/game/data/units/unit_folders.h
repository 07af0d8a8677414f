// Which folders of the installation the unit lookup found there ("assets", "ipad/assets/data"), so
// that the candidate paths below a folder that is not there are not looked for one by one.
#pragma once

#include <string>
#include <unordered_map>

namespace qm {

struct UnitFolders {
  std::unordered_map<std::string, bool> present;
};

}  // namespace qm
