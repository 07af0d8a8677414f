// The view-state codes of dialogs.
#include "engine/view_state.h"

namespace qm::engine {

// Matches the stored number exactly, so 2 gives Opened, while 2.5, -1, 4 or a value that is no
// number gives none.
std::optional<ViewState> ViewStateFromCode(const Value& code) {
  if (!code.IsNumber()) return std::nullopt;
  double n = code.AsNumber();
  if (n == 0) return ViewState::Closed;
  if (n == 1) return ViewState::Opening;
  if (n == 2) return ViewState::Opened;
  if (n == 3) return ViewState::Closing;
  return std::nullopt;
}

const char* ViewStateName(ViewState state) {
  switch (state) {
    case ViewState::Closed:
      return "closed";
    case ViewState::Opening:
      return "opening";
    case ViewState::Opened:
      return "opened";
    case ViewState::Closing:
      return "closing";
  }
  // Reached only by a value outside the four enumerators, such as a cast can make.
  return "closed";
}

}  // namespace qm::engine
