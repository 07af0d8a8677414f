// The support mode's switches of the current run.
#include "game/support/support_values.h"

#include "core/run.h"

namespace qm::Support {

bool Cursor() {
  return Run().Get<State>().cursor;
}

void SetCursor(bool on) {
  Run().Get<State>().cursor = on;
}

}  // namespace qm::Support
