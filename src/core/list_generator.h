// A walk over the list part of a table, one element per call: the first call gives element 1,
// each next call the following one, and nil once past the list's current end. It reads the live
// list, so elements appended during the walk are reached.
#pragma once

#include <functional>

#include "core/value.h"

namespace qm {

using ValueGenerator = std::function<Value()>;

ValueGenerator ListGenerator(TableRef list);

}  // namespace qm
