// A random pick that always ends. The package contents and the totem awards draw by repeated
// attempts (pick a candidate, keep it when it is acceptable); on data that holds few or no
// acceptable candidates such a loop could run for ever. Here the caller lists the acceptable
// candidates first: none means the draw gives nothing; otherwise the attempts run as the game draws
// them, and after kMaxDrawAttempts misses the pick falls to one of the acceptable candidates
// directly (with a log line), so the result keeps the attempts' distribution in every ordinary
// case and ends in every other.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/random.h"
#include "engine/html_log.h"

namespace qm {

// Misses allowed before a draw falls back to a direct pick among the acceptable candidates.
inline constexpr int kMaxDrawAttempts = 256;

// `attempt` makes one attempt of the game's own draw and answers its candidate when acceptable.
// `acceptable` lists every candidate the attempts could accept (repeats weigh more). `what` names
// the draw in the log.
template <class T>
std::optional<T> BoundedDraw(std::string_view what, const std::vector<T>& acceptable,
                             const std::function<std::optional<T>()>& attempt) {
  if (acceptable.empty()) {
    engine::LogWarning("[draw] " + std::string(what) + ": nothing to draw from");
    return std::nullopt;
  }
  for (int i = 0; i < kMaxDrawAttempts; ++i)
    if (std::optional<T> drawn = attempt()) return drawn;
  engine::LogWarning("[draw] " + std::string(what) + ": " + std::to_string(kMaxDrawAttempts) +
                     " attempts missed; one of the acceptable candidates is taken directly");
  const int64_t last = static_cast<int64_t>(acceptable.size()) - 1;
  return acceptable[static_cast<std::size_t>(Random::NextInt(0, last))];
}

// A uniform pick from a list of n entries, as a position from 0.
inline std::size_t DrawIndex(std::size_t n) {
  return static_cast<std::size_t>(Random::NextInt(0, static_cast<int64_t>(n) - 1));
}

}  // namespace qm
