// The base screen sizes of the device classes and whether the display is wider than its class's
// base: the layout kit places by them, and the content downloads choose their packs by them.
#pragma once

#include <optional>

namespace qm::UI {

// Module state: the wide-screen answer, worked out at the first call and kept for the run.
struct State {
  std::optional<bool> widescreen;
};

inline constexpr double GetTabletWidth() {
  return 1024;
}
inline constexpr double GetTabletHeight() {
  return 768;
}
inline constexpr double GetTabletHDWidth() {
  return 1600;
}
inline constexpr double GetSmartphoneWidth() {
  return 480;
}
inline constexpr double GetSmartphoneHeight() {
  return 320;
}
inline constexpr double GetSmartphoneHDWidth() {
  return 800;
}

// The base width of the device class: the phone's on a phone, else the tablet's.
double BaseWidth();
// Whether the logical width exceeds the base width of the device class; kept from the first call.
bool IsWidescreen();

}  // namespace qm::UI
