// Where the support tools lay their parts on a wide screen.
#include "game/top/support/support_layout.h"

#include "game/common/utils/layout_fields.h"
#include "game/common/utils/screen_sizes.h"
#include "game/kit/utils/ui.h"

namespace qm::SupportLayout {

namespace {

// What the screen has more than the design screen's width; 0 on a screen no wider.
double ExtraWidth() {
  const double extra = UI::GetScreenSize().width - UI::BaseWidth();
  return extra > 0 ? extra : 0;
}

}  // namespace

engine::Rect Backdrop(const engine::Rect& design) {
  return {design.x, design.y, design.w + ExtraWidth(), design.h};
}

engine::Rect Centred(const engine::Rect& design) {
  return {design.x + ExtraWidth() / 2, design.y, design.w, design.h};
}

engine::Rect AtRightEdge(const engine::Rect& design) {
  return {design.x + ExtraWidth() - UI::GetSafeAreaMargins().right, design.y, design.w, design.h};
}

engine::Rect AtRightEdge(const Value& rect) {
  return AtRightEdge(LayoutFields::RectOf(rect));
}

engine::Rect AtLeftEdge(const engine::Rect& design) {
  return {design.x + LeftEdge(), design.y, design.w, design.h};
}

double LeftEdge() {
  return UI::GetSafeAreaMargins().left;
}

double RightEdge() {
  return UI::GetScreenSize().width - UI::GetSafeAreaMargins().right;
}

}  // namespace qm::SupportLayout
