// Object identity of values for listener matching.
#include "core/delegate.h"

namespace qm {

bool IsObjectsEq(const Value& first, const Value& second) {
  if (first.IsNil() || second.IsNil()) return first.IsNil() && second.IsNil();
  if (first.kind() != second.kind()) return false;
  return first == second;  // tables by identity, NaN unequal to itself
}

}  // namespace qm
