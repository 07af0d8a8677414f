// The name under which the town map keeps a house (the house's id and this postfix), for the
// adviser's pointers, which find the houses' buttons by their paths on the map.
#pragma once

namespace qm::TownMapNames {

inline constexpr const char* kHousePostfix = "_cnt";

}  // namespace qm::TownMapNames
