// The switch between window and full screen: tells the engine through its custom event and keeps
// the choice in the settings file for the next start.
#pragma once

#include "core/value.h"

namespace qm {

// The engine event that carries the new mode (value: the text form of the flag).
inline constexpr const char* kChangeVideoModeEvent = "CHANGE_VIDEO_MODE";

// Fires kChangeVideoModeEvent with the flag's text form ("true", "false", or the text given), then
// writes "full_screen" of the settings file's "settings" section: "false" when that text form is
// "true" (window mode), "true" otherwise.
void ChangeVideoMode(const Value& is_window_mode);

}  // namespace qm
