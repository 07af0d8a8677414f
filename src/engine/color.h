// Colours as the game's data writes them: one number with red in the lowest byte, then green,
// blue, and alpha in the highest (0xAA000000 is black at opacity 170, 0xFF0000FF opaque red).
#pragma once

#include <cstdint>

namespace qm::engine {

using Color = std::uint32_t;

constexpr Color MakeColor(int red, int green, int blue, int alpha = 255) {
  return static_cast<Color>(red & 0xFF) | static_cast<Color>(green & 0xFF) << 8 |
         static_cast<Color>(blue & 0xFF) << 16 | static_cast<Color>(alpha & 0xFF) << 24;
}
constexpr int RedOf(Color c) {
  return static_cast<int>(c & 0xFF);
}
constexpr int GreenOf(Color c) {
  return static_cast<int>(c >> 8 & 0xFF);
}
constexpr int BlueOf(Color c) {
  return static_cast<int>(c >> 16 & 0xFF);
}
constexpr int AlphaOf(Color c) {
  return static_cast<int>(c >> 24 & 0xFF);
}

}  // namespace qm::engine
