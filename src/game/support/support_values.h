// The support mode's default values that the rest of the game reads: the cursor switch and the
// list of game versions its version switch walks.
#pragma once

#include <array>
#include <string_view>

namespace qm::Support {

// The game versions of the support mode's version switch, in order.
inline constexpr std::array<std::string_view, 12> GameVersionsList = {
    "1.0", "1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7", "1.8", "1.9", "1.10", "3.0"};

struct State {
  bool cursor = false;  // `Cursor`: show the pointer wording of texts
};

// `Cursor`, false at start.
bool Cursor();
void SetCursor(bool on);

}  // namespace qm::Support
