// The window and full-screen switch.
#include "game/kit/system/change_video_mode.h"

#include <string>

#include "core/safe_format.h"
#include "engine/events.h"
#include "engine/settings_file.h"

namespace qm {

void ChangeVideoMode(const Value& is_window_mode) {
  // The value's text form as %s renders it: "true", "false", a number, a text as it is.
  const std::string text = SafeFormat("%s", is_window_mode);
  engine::DispatchGlobal(kChangeVideoModeEvent, Value(text));
  engine::WriteSetting("settings", "full_screen", text == "true" ? "false" : "true");
}

}  // namespace qm
