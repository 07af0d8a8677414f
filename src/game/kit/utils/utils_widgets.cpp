// Tap catcher, closing fade and rectangle helpers.
#include "game/kit/utils/utils_widgets.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "core/error.h"
#include "core/number_text.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/layout_fields.h"
#include "game/kit/system/display_settings.h"
#include "game/kit/utils/ui.h"

namespace qm::Utils {
namespace {

// Collects independent helpers for dialogs and panels, which keep no state between calls. Missing
// widgets and malformed rect lists fail through one shared assertion. The rect-list form of the
// fitting helper only unpacks and repacks its numbers around the form that works on an engine
// rect, so both give the same placement.
void AssertGiven(bool given) {
  Assert(given);
}

double ListNumber(const Table& list, int position) {
  Value v = list.RawGet(position);
  AssertGiven(v.IsNumber());
  return v.AsNumber();
}

}  // namespace

engine::Button* UIdisabled(engine::Dialog& dialog, const Value& key, DialogHandler handler) {
  const bool touch = key == Value("touch");
  if (!touch && !IsTrue(key)) return nullptr;
  engine::Rect rect = Settings::GetScreenRect();
  const engine::Point offset = UI::GetAlignmentOffset(Table::Map({{"alignment", "CENTER"}}));
  // The width grows by what the left edge moves, so the right edge stays put. With an offset of
  // 171, a rect from 0 to 1366 becomes -171 to 1366, and 0 to 1537 once the dialog has moved.
  rect.x -= offset.x;
  rect.w += offset.x;
  rect.y -= offset.y;
  rect.h += offset.y;
  auto button = std::make_shared<engine::Button>(kUIDisabledButtonId);
  button->SetRect(rect);
  if (touch) {
    engine::Dialog* owner = &dialog;
    button->OnClick([owner, handler = std::move(handler)](const engine::Event&) {
      if (handler)
        handler(*owner);
      else
        owner->Close();
    });
  }
  return dialog.Attach(std::move(button));
}

void ShowCount(engine::RollingNumberLabel& counter, double amount, const Value& font,
               const Value& small_font, std::size_t small_from_digits, bool roll) {
  const double shown = std::floor(amount);
  // Counted on the floored amount, so a fraction adds no characters: 12345.9 counts as the 5 of
  // 12345 and takes the small font when the limit is 5.
  const bool small = FormatNumber14(shown).size() >= small_from_digits;
  LayoutFields::ApplyFont(counter, small ? small_font : font);
  if (roll)
    counter.SetValue(shown);
  else
    counter.SetValueInstant(shown);
}

void AttachCloseAlphaTransform(engine::Widget* widget) {
  AssertGiven(widget != nullptr);
  engine::KeyFrameTransform fade;
  engine::KeyFrame start;
  start.time_ms = 0;
  start.alpha = 1;
  // Each later frame is a copy of the first with its own time and alpha. Nearly all the fading
  // happens in the first half second; the widget then stays almost invisible until the finish
  // runs.
  engine::KeyFrame almost = start;
  almost.time_ms = 500;
  almost.alpha = 0.01;
  engine::KeyFrame gone = start;
  gone.time_ms = 1500;
  gone.alpha = 0;
  fade.frames = {start, almost, gone};
  fade.anchor = widget->rect().Center();
  // Works on the widget passed in and captures nothing, so no pointer is kept for the length of
  // the fade.
  fade.on_finish = [](engine::Widget& w) {
    if (auto* dialog = dynamic_cast<engine::Dialog*>(&w))
      dialog->Close();
    else
      w.Hide();
  };
  widget->RunTransform(std::move(fade));
}

RectInfo GetRectInfo(const engine::Widget* widget) {
  AssertGiven(widget != nullptr);
  const engine::Rect& r = widget->rect();
  RectInfo info;
  info.left = r.x;
  info.top = r.y;
  info.right = r.Right();
  info.bottom = r.Bottom();
  info.width = info.right - info.left;
  info.height = info.bottom - info.top;
  // The floor keeps the centre on a whole offset from the left edge: left 10 and width 25 give 10
  // + 12 = 22.
  info.centerx = info.left + std::floor(info.width / 2);
  info.centery = info.top + std::floor(info.height / 2);
  return info;
}

bool IsPointInRect(const engine::Point& point, const engine::Rect& rect) {
  return rect.x <= point.x && point.x <= rect.Right() && rect.y <= point.y &&
         point.y <= rect.Bottom();
}

engine::Rect PlaceObjectInRect(double w, double h, const engine::Rect& rect) {
  if (w >= h && w > rect.w) {
    // The height is scaled while `w` still holds the old width. An object of 200 by 100 in a rect
    // of 100 by 80 at the origin becomes 100 by 50, placed at (0, 15).
    h *= rect.w / w;
    w = rect.w;
  } else if (h > w && h > rect.h) {
    w *= rect.h / h;
    h = rect.h;
  }
  return {rect.x + (rect.w - w) / 2, rect.y + (rect.h - h) / 2, w, h};
}

TableRef PlaceObjectInRect(double w, double h, const Value& rect_list) {
  AssertGiven(rect_list.IsTable());
  const Table& list = *rect_list.AsTable();
  const engine::Rect placed = PlaceObjectInRect(
      w, h, {ListNumber(list, 1), ListNumber(list, 2), ListNumber(list, 3), ListNumber(list, 4)});
  return Table::List({placed.x, placed.y, placed.w, placed.h});
}

}  // namespace qm::Utils
