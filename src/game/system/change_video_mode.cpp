// The window and full-screen switch.
#include "game/system/change_video_mode.h"

#include <string>

#include "core/number_text.h"
#include "engine/events.h"
#include "engine/settings_file.h"

namespace qm {

namespace {

// Switches between window and full-screen mode: the given value becomes a text, which goes out in
// a global event and then, inverted, into the settings.
std::string TextForm(const Value& v) {
  if (v.IsString()) return v.AsString();
  if (v.IsBool()) return v.AsBool() ? "true" : "false";
  if (v.IsNumber()) return FormatNumber14(v.AsNumber());
  return v.IsNil() ? "nil" : "table";
}

}  // namespace

void ChangeVideoMode(const Value& is_window_mode) {
  const std::string text = TextForm(is_window_mode);
  engine::DispatchGlobal(kChangeVideoModeEvent, Value(text));
  // Only the text "true" stores full screen as off; nil or a number stores it as on.
  engine::WriteSetting("settings", "full_screen", text == "true" ? "false" : "true");
}

}  // namespace qm
