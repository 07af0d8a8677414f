// The device profile and the display settings.
#include "engine/device.h"

#include "core/run.h"
#include "engine/clock.h"

namespace qm::engine {

namespace {

// Holds the run's device profile beside its display settings, which SetDevice rebuilds from the
// profile.
struct DeviceState {
  DeviceProfile profile;
  DisplaySettings display;
};

DeviceState& State() {
  return Run().Get<DeviceState>();
}

}  // namespace

const DeviceProfile& Device() {
  return State().profile;
}

void SetDevice(const DeviceProfile& profile) {
  auto& s = State();
  s.profile = profile;
  // The clock keeps its own copy of the offset, and LocalCalendar reads that one.
  SetTimeZoneOffset(profile.tz_offset_seconds);
  DisplaySettings display;
  display.device_width = display.logical_width = profile.real_width;
  display.device_height = display.logical_height = profile.real_height;
  display.safe_area = profile.safe_area;
  display.locale = profile.language;
  // Replaces the settings whole, so earlier writes through Display(), such as the window title,
  // return to their defaults.
  s.display = display;
}

bool IsSmartphone() {
  return State().profile.device_class == kSmartphoneClass;
}

DisplaySettings& Display() {
  return State().display;
}

}  // namespace qm::engine
