// A case of the boards' save tests: a saved board spoilt one way, named after the way.
#pragma once

#include <functional>
#include <ostream>

#include "core/value.h"

namespace qm::testing {

struct BrokenSave {
  const char* name;
  std::function<void(const TableRef& data)> spoil;
};
inline void PrintTo(const BrokenSave& c, std::ostream* os) {
  *os << c.name;
}

}  // namespace qm::testing
