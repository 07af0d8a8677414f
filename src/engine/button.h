// A button: five state sprites (up, over, down, disabled and the hit sprite that marks its tap
// area), a caption, `kEventTouchDown` on press and `kEventClick` on a release inside; a disabled
// button still takes taps (nothing below gets them) but reports nothing. The pointer hovering onto
// an enabled button (a mouse with no touch down) shows its over sprite and reports
// `kEventHoverEnter`; leaving it reports `kEventHoverLeave`.
#pragma once

#include <functional>
#include <string>

#include "engine/text_style.h"
#include "engine/widget.h"

namespace qm::engine {

inline constexpr const char* kEventHoverEnter = "hover_enter";
inline constexpr const char* kEventHoverLeave = "hover_leave";

enum class ButtonState { Up, Over, Down, Disabled };
const char* ButtonStateName(ButtonState s);

struct ButtonSprites {
  std::string up = "nill_spr";
  std::string over = "nill_spr";
  std::string down = "nill_spr";
  std::string disabled = "nill_spr";
  std::string hit = "nill_spr";
};

class Button : public Widget {
 public:
  explicit Button(std::string id = "");
  const char* Kind() const override { return "button"; }

  void SetSprites(ButtonSprites sprites) { sprites_ = std::move(sprites); }
  void SetSprites(std::string up, std::string over, std::string down, std::string disabled,
                  std::string hit);
  const ButtonSprites& sprites() const { return sprites_; }
  // The sprite the current state shows.
  const std::string& CurrentSprite() const;

  // Caption.
  void SetText(std::string text) { caption_.text = std::move(text); }
  const std::string& text() const { return caption_.text; }
  void SetFont(std::string font) { caption_.font = std::move(font); }
  void SetFont(std::string font, std::string shadow_font, Point shadow_offset);
  void SetAlignment(std::string_view text) { caption_.alignment = ParseAlignment(text); }
  void SetCaptionOffset(double dx, double dy) { caption_offset_ = {dx, dy}; }
  Point caption_offset() const { return caption_offset_; }
  const TextStyle& caption() const { return caption_; }
  // Where the caption stands (the rectangle moved by the caption offset, then aligned).
  Rect CaptionRect() const;

  void Enable() { SetEnabled(true); }
  void Disable() { SetEnabled(false); }
  void SetEnabled(bool enabled);
  bool IsEnabled() const { return enabled_; }
  ButtonState state() const;

  // A click handler (the same as a `kEventClick` listener).
  ListenerId OnClick(Handler handler, const Lifetime* owner = nullptr) {
    return AddListener(kEventClick, std::move(handler), owner);
  }

  bool ReactsToTaps() const override { return true; }
  void OnTouchDown(double x, double y) override;
  void OnTouchMove(double x, double y) override;
  void OnTouchUp(double x, double y, bool inside) override;
  void OnTouchCancel() override { pressed_ = false; }
  // The pointer came over the button (true) or left it (false); the input module calls it.
  void OnHover(bool inside);
  bool hovered() const { return hovered_; }
  std::string Describe() const override;
  void Draw(Painter& painter) const override;

 private:
  ButtonSprites sprites_;
  TextStyle caption_;
  Point caption_offset_;
  bool enabled_ = true;
  bool pressed_ = false;
  bool over_ = false;
  bool hovered_ = false;
  bool entered_ = false;
};

// Hooks that run for every button's click of the run: `before` ahead of the button's own click
// listeners, `after` once they have run. Either may be empty.
struct ButtonClickHooks {
  std::function<void(Button& button)> before;
  std::function<void(Button& button)> after;
};
void SetButtonClickHooks(ButtonClickHooks hooks);

}  // namespace qm::engine
