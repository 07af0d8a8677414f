// The ids of the totem registry (`TotemItems`): one save record per id is kept by the profile. The
// item catalogue registers them when it loads; until then the list is empty.
#pragma once

#include <string>
#include <vector>

namespace qm::TotemItems {

struct State {
  std::vector<std::string> ids;
};

// The registered totem ids, in registry order.
const std::vector<std::string>& Ids();
// Replaces the registered ids.
void SetIds(std::vector<std::string> ids);

}  // namespace qm::TotemItems
