// Buttons.
#include "engine/button.h"

#include "core/run.h"
#include "engine/painter.h"
#include "engine/tree_dump.h"

namespace qm::engine {

namespace {

// Keeps a button's press and hover flags and derives from them its state, and from the state its
// sprite. Touches set and clear the flags and then go on to Widget; a release inside is wrapped in
// the click hooks, which are shared by the buttons of a run. Hovering is tracked apart from
// touches and reports its own events.
struct ButtonHookState {
  ButtonClickHooks hooks;
};

ButtonHookState& HookState() {
  return Run().Get<ButtonHookState>();
}

}  // namespace

void SetButtonClickHooks(ButtonClickHooks hooks) {
  HookState().hooks = std::move(hooks);
}

const char* ButtonStateName(ButtonState s) {
  switch (s) {
    case ButtonState::Over:
      return "over";
    case ButtonState::Down:
      return "down";
    case ButtonState::Disabled:
      return "disabled";
    default:
      return "up";
  }
}

Button::Button(std::string id) : Widget(std::move(id)) {
  caption_.alignment = {HAlign::Center, VAlign::Middle};
}

void Button::SetSprites(std::string up, std::string over, std::string down, std::string disabled,
                        std::string hit) {
  sprites_ = {std::move(up), std::move(over), std::move(down), std::move(disabled), std::move(hit)};
}

void Button::SetFont(std::string font, std::string shadow_font, Point shadow_offset) {
  caption_.font = std::move(font);
  caption_.shadow_font = std::move(shadow_font);
  caption_.shadow_offset = shadow_offset;
}

// Draw builds the same shifted box, so a change to the offset here has to be made there too.
Rect Button::CaptionRect() const {
  Rect box = rect();
  box.x += caption_offset_.x;
  box.y += caption_offset_.y;
  return caption_.TextRect(box);
}

void Button::SetEnabled(bool enabled) {
  enabled_ = enabled;
  // Drops a press in progress, so a release after the button is enabled again is not a click.
  if (!enabled) pressed_ = false;
}

// The order sets the priority: disabled wins over pressed, and pressed over hovered, so a held
// button shows down even when the pointer has left it.
ButtonState Button::state() const {
  if (!enabled_) return ButtonState::Disabled;
  if (pressed_) return ButtonState::Down;
  if (over_ || hovered_) return ButtonState::Over;
  return ButtonState::Up;
}

const std::string& Button::CurrentSprite() const {
  switch (state()) {
    case ButtonState::Over:
      return sprites_.over;
    case ButtonState::Down:
      return sprites_.down;
    case ButtonState::Disabled:
      return sprites_.disabled;
    default:
      return sprites_.up;
  }
}

void Button::OnTouchDown(double x, double y) {
  if (!enabled_) return;
  pressed_ = true;
  Widget::OnTouchDown(x, y);
}

void Button::OnTouchMove(double x, double y) {
  over_ = rect().Contains(x, y);
}

void Button::OnTouchUp(double x, double y, bool inside) {
  // The press is saved and cleared before anything is called, so hooks already see the button
  // released, and a release without a press does nothing.
  bool was_pressed = pressed_;
  pressed_ = false;
  over_ = false;
  if (!enabled_ || !was_pressed) return;
  if (!inside) {
    Widget::OnTouchUp(x, y, inside);
    return;
  }
  // The hooks are copied: a listener may set new ones while the click runs.
  const ButtonClickHooks hooks = HookState().hooks;
  if (hooks.before) hooks.before(*this);
  Widget::OnTouchUp(x, y, inside);
  if (hooks.after) hooks.after(*this);
}

void Button::OnHover(bool inside) {
  // Repeated calls with the same value report nothing. The flag follows the pointer on a disabled
  // button too, so enabling it under the pointer shows the over sprite at once, though no enter
  // was reported.
  if (inside == hovered_) return;
  hovered_ = inside;
  // A leave answers an enter that was reported (a disabled button reports no enter).
  if (inside && enabled_) {
    entered_ = true;
    Dispatch(kEventHoverEnter);
  } else if (!inside && entered_) {
    entered_ = false;
    Dispatch(kEventHoverLeave);
  }
}

// The text part is left out when empty: a new button gives "state=up sprite=nill_spr".
std::string Button::Describe() const {
  std::string out;
  if (!caption_.text.empty()) out += "text=" + DumpText(caption_.text) + " ";
  out += "state=";
  out += ButtonStateName(state());
  out += " sprite=" + CurrentSprite();
  return out;
}

void Button::Draw(Painter& painter) const {
  painter.Sprite(CurrentSprite(), rect());
  const Rect& r = rect();
  DrawCaption(painter, caption_, Rect{r.x + caption_offset_.x, r.y + caption_offset_.y, r.w, r.h});
}

}  // namespace qm::engine
