// Widget helpers shared by dialogs and panels: the invisible full-screen tap catcher behind a
// dialog's widgets, the fade-out-and-close effect, rectangle facts and fitting an object into a
// rectangle.
#pragma once

#include <functional>

#include "core/value.h"
#include "engine/button.h"
#include "engine/dialog.h"
#include "engine/geometry.h"
#include "engine/rolling_number_label.h"
#include "engine/widget.h"

namespace qm::Utils {

// The id of the tap catcher.
inline constexpr const char* kUIDisabledButtonId = "UI_disable_btn";

using DialogHandler = std::function<void(engine::Dialog& dialog)>;

// With the key true or "touch", attaches to the dialog at once an invisible button covering the
// logical screen (its left and top edges moved out by the centred alignment offset, so it still
// covers the screen once the dialog has been moved by that offset). With "touch" a tap on it calls
// the handler with the dialog, or closes the dialog without one; with true it only swallows taps.
// Any other key does nothing. Call it before building the dialog's own widgets so that it lies
// beneath them. Returns the button, or nullptr.
engine::Button* UIdisabled(engine::Dialog& dialog, const Value& key,
                           DialogHandler handler = nullptr);

// Fades the widget out (alpha 1 at 0 s, 0.01 at 0.5 s, 0 at 1.5 s) and closes it when the fade
// completes: a dialog is closed, any other widget hidden. A missing widget fails the nil-value
// assertion.
void AttachCloseAlphaTransform(engine::Widget* widget);

// Shows a whole amount on a rolling counter, at once or rolling from what it shows, in the small
// font from `small_from_digits` characters of the amount on and in the normal font below.
void ShowCount(engine::RollingNumberLabel& counter, double amount, const Value& font,
               const Value& small_font, std::size_t small_from_digits, bool roll);

struct RectInfo {
  double left = 0;
  double right = 0;
  double top = 0;
  double bottom = 0;
  double width = 0;
  double height = 0;
  double centerx = 0;  // left + floor(width / 2)
  double centery = 0;  // top + floor(height / 2)
};
// The facts of the widget's rectangle. A missing widget fails the nil-value assertion.
RectInfo GetRectInfo(const engine::Widget* widget);

// True when left <= x <= right and top <= y <= bottom (the edges count as inside).
bool IsPointInRect(const engine::Point& point, const engine::Rect& rect);

// The object (w × h) scaled down to fit when its longer side exceeds the matching side of the
// rectangle, and centred in it.
engine::Rect PlaceObjectInRect(double w, double h, const engine::Rect& rect);
// The same on a rect list {x, y, width, height}, giving a new list; a rect that is not such a list
// fails the nil-value assertion.
TableRef PlaceObjectInRect(double w, double h, const Value& rect_list);

}  // namespace qm::Utils
