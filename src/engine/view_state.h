// The view state of a dialog and the number codes under which the game keeps it in the save.
// The codes never change from one version to the next: saved queues are restored from them.
#pragma once

#include <optional>

#include "core/value.h"

namespace qm::engine {

enum class ViewState {
  Closed = 0,
  Opening = 1,
  Opened = 2,
  Closing = 3,
};

// The code stored in a dialog's saved record.
inline int ViewStateCode(ViewState state) {
  return static_cast<int>(state);
}

// The state of a stored code; none for anything that is not one of the four whole numbers.
std::optional<ViewState> ViewStateFromCode(const Value& code);

// "closed", "opening", "opened", "closing" for the text view and logs.
const char* ViewStateName(ViewState state);

}  // namespace qm::engine
