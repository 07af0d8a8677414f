// The dark layer of the tutorial's dialogs.
#include "game/ui/tutorial/tutorial_dark_layer.h"

#include "engine/widget.h"
#include "game/common/utils/layout_fields.h"

namespace qm::Tutorial {

// Builds the night layer and returns it without attaching it, which is left to the caller. One
// rectangle serves as both its bounds and its track area, and the off_rect_allow argument is only
// the default for the layout lookup.
std::shared_ptr<engine::NightLayer> MakeDarkLayer(const engine::Rect& screen, const TableRef& faded,
                                                  int alpha, double fade_seconds,
                                                  double off_rect_allow) {
  auto dark = engine::Make<engine::NightLayer>("faded_container");
  dark->SetRect(screen);
  dark->SetTrackRect(screen);
  dark->SetApertureSprite("tutorial_dark_circle_spr");
  dark->SetColor(engine::MakeColor(0, 0, 0, alpha));
  dark->SetFadeTime(fade_seconds);
  dark->SetOffRectAllow(LayoutFields::NumberAt(faded, "off_rect_allow", off_rect_allow));
  return dark;
}

}  // namespace qm::Tutorial
