// The edge strips of a scene on the desktop store builds.
#include "game/ui/screens/scrolling_controls.h"

#include <utility>

#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"

namespace qm {

std::shared_ptr<ScrollingControls> ScrollingControls::Make(ScrollTarget scroll_container) {
  // Construction and layout are two steps: the constructor only stores the target, and `CreateEx`
  // then lays out the finished object from the unit. A strip's listener can thus count on a target
  // that is already in place.
  auto controls = engine::detail::MakeUnbuilt<ScrollingControls>(std::move(scroll_container));
  UI::CreateEx(controls.get(), RequireUnit(kLayoutUnit));
  return controls;
}

ScrollingControls::ScrollingControls(ScrollTarget scroll_container)
    : Widget(kId), scroll_container_(std::move(scroll_container)) {}

void ScrollingControls::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  const UI::ScreenSize screen = UI::GetScreenSize();
  const double w = screen.width;
  const double h = screen.height;
  SetRect(0, 0, w, h);
  // The root covers the whole screen, so it must let the pointer through; otherwise it would lie
  // over the scene, not just over its edges.
  SetMouseTransparent(true);
  // Only the thickness of each entry counts; positions and lengths frame the screen.
  const engine::Rect up = LayoutFields::RectAt(LayoutFields::TableOrEmpty(desc, "up_btn"));
  const engine::Rect down = LayoutFields::RectAt(LayoutFields::TableOrEmpty(desc, "down_btn"));
  const engine::Rect left = LayoutFields::RectAt(LayoutFields::TableOrEmpty(desc, "left_btn"));
  const engine::Rect right = LayoutFields::RectAt(LayoutFields::TableOrEmpty(desc, "right_btn"));
  // The side strips give up the corners. On a 1024 by 768 screen with every strip 40 thick,
  // `across` is 944 and `along` is 688, which leaves a 40 by 40 square free in each corner.
  const double across = w - left.w - right.w;
  const double along = h - up.h - down.h;
  up_btn_ = AddStrip("up_btn", {left.w, 0, across, up.h}, engine::ScrollDirection::Up);
  down_btn_ =
      AddStrip("down_btn", {left.w, h - down.h, across, down.h}, engine::ScrollDirection::Down);
  left_btn_ = AddStrip("left_btn", {0, up.h, left.w, along}, engine::ScrollDirection::Left);
  right_btn_ =
      AddStrip("right_btn", {w - right.w, up.h, right.w, along}, engine::ScrollDirection::Right);
}

engine::Button* ScrollingControls::AddStrip(const char* id, const engine::Rect& rect,
                                            engine::ScrollDirection direction) {
  engine::Button* strip =
      GUICreator::AddButton(this, id, Table::Map({{"rect", LayoutFields::ListOf(rect)}}));
  // Both listeners capture `this`, so they are tied to `lifetime()` and do not outlast the object.
  strip->AddListener(
      engine::kEventHoverEnter, [this, direction](const engine::Event&) { Scroll(direction); },
      &lifetime());
  strip->AddListener(
      engine::kEventHoverLeave,
      [this](const engine::Event&) { Scroll(engine::ScrollDirection::None); }, &lifetime());
  SetField(id, strip->shared_from_this());
  return strip;
}

// The target may be empty, after `Unload` or when `Make` was given none, and calling an empty
// `std::function` throws.
void ScrollingControls::Scroll(engine::ScrollDirection direction) {
  if (scroll_container_) scroll_container_(direction);
}

// Opening the strips starts no scrolling by itself; that takes a hover event from a strip.
void ScrollingControls::Hide(bool value) {
  SetVisible(!value);
  // A strip closed under the pointer reports no leave: the scrolling stops here.
  if (value) Scroll(engine::ScrollDirection::None);
}

// Dropping the target sends it no stop. A scroll under way has to be ended with `Hide(true)`
// before this call, because afterwards `None` reaches nobody.
void ScrollingControls::Unload() {
  scroll_container_ = nullptr;
}

}  // namespace qm
