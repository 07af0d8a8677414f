// A count of the changes of the published balance, for readers that keep what follows from it.
#pragma once

#include <cstdint>

namespace qm::Balance {

struct Revision {
  std::uint64_t count = 0;
};

// Changes with each publication and each value stored into the loaded data.
std::uint64_t PublishedRevision();

}  // namespace qm::Balance
