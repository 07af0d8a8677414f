// The hint overlay's placement rules.
#include "game/ui/tutorial/tutorial_hint_placement.h"

#include <algorithm>
#include <utility>

#include "core/error.h"

namespace qm::Tutorial {

namespace {

// Turns one hint record into screen rectangles and show flags, without touching a widget.
// PlaceHint first settles the lit size and centre, from a radius or a rectangle plus the record's
// offset, and derives the box, pointer target, aperture and button from that centre. The box is
// laid out by BoxFor and, when a fit area is given, turned to the opposite side or moved inward.
// Optional pairs that are malformed count as absent, while a bad direction or lit area raises a
// GameError. CallbackTimingOf reads the same kind of record on its own.
std::optional<std::pair<double, double>> Pair(const Value& value) {
  const Table* table = value.TablePtr();
  if (!table) return std::nullopt;
  const Value x = table->RawGet(Value(1)), y = table->RawGet(Value(2));
  if (!x.IsNumber() || !y.IsNumber()) return std::nullopt;
  return std::make_pair(x.AsNumber(), y.AsNumber());
}

std::optional<HintRect> Rect4(const Value& value) {
  const Table* table = value.TablePtr();
  if (!table) return std::nullopt;
  HintRect rect;
  double* fields[] = {&rect.x, &rect.y, &rect.w, &rect.h};
  // The list counts from 1, in the order x, y, w, h. One entry that is not a number rejects the
  // whole rectangle, so a half-read one never gets out.
  for (int i = 0; i < 4; ++i) {
    const Value v = table->RawGet(Value(i + 1));
    if (!v.IsNumber()) return std::nullopt;
    *fields[i] = v.AsNumber();
  }
  return rect;
}

HintDirection DirectionOf(const Value& value) {
  // A missing or non-string direction becomes an empty text, matches no name and ends in the error
  // below; there is no default direction.
  const std::string text = value.IsString() ? value.AsString() : std::string();
  if (text == "up") return HintDirection::Up;
  if (text == "down") return HintDirection::Down;
  if (text == "left") return HintDirection::Left;
  if (text == "right") return HintDirection::Right;
  if (text == "center") return HintDirection::Center;
  throw GameError("direction must be: up,down,left, right. The real value is '" + text + "'");
}

}  // namespace

const char* DirectionName(HintDirection direction) {
  switch (direction) {
    case HintDirection::Up:
      return "up";
    case HintDirection::Down:
      return "down";
    case HintDirection::Left:
      return "left";
    case HintDirection::Right:
      return "right";
    case HintDirection::Center:
      return "center";
  }
  return "down";
}

namespace {

// The direction is the way the pointer points, so the box stands on the opposite side: Down puts
// it above the spot. With centre (500, 400), a lit area of 100 by 100, a box of 300 by 200 and a
// pointer 60 high, Down gives x = 500 - 150 = 350 and y = 400 - 200 - 50 - 60 = 90. The box ends
// at 290, which leaves the pointer's 60 before the lit top at 350.
HintRect BoxFor(HintDirection direction, double cx, double cy, double lw, double lh, double box_w,
                double box_h, PointerSize pointer) {
  switch (direction) {
    case HintDirection::Down:
      return {cx - box_w / 2, cy - box_h - lh / 2 - pointer.h, box_w, box_h};
    case HintDirection::Up:
      return {cx - box_w / 2, cy + lh / 2 + pointer.h, box_w, box_h};
    case HintDirection::Right:
      return {cx - box_w - lw / 2 - pointer.w, cy - box_h / 2, box_w, box_h};
    case HintDirection::Left:
      return {cx + lw / 2 + pointer.w, cy - box_h / 2, box_w, box_h};
    case HintDirection::Center:
      break;
  }
  return {cx - box_w / 2, cy - box_h / 2, box_w, box_h};
}

HintDirection Opposite(HintDirection direction) {
  switch (direction) {
    case HintDirection::Up:
      return HintDirection::Down;
    case HintDirection::Down:
      return HintDirection::Up;
    case HintDirection::Left:
      return HintDirection::Right;
    case HintDirection::Right:
      return HintDirection::Left;
    case HintDirection::Center:
      break;
  }
  return direction;
}

// Whether the box stands past the area on the side its direction puts it.
bool PastItsSide(HintDirection direction, const HintRect& box, const HintRect& area) {
  // Only the edge away from the spot is tested, and a box that just touches the area's edge still
  // fits. Center has no such side, so it never causes a turn.
  switch (direction) {
    case HintDirection::Down:
      return box.y < area.y;
    case HintDirection::Up:
      return box.y + box.h > area.y + area.h;
    case HintDirection::Right:
      return box.x < area.x;
    case HintDirection::Left:
      return box.x + box.w > area.x + area.w;
    case HintDirection::Center:
      break;
  }
  return false;
}

double Within(double at, double size, double from, double span) {
  // A box as large as the span or larger is centred, so 1200 in a span of 1000 from 0 starts at
  // -100. The test also keeps the clamp valid, since its upper bound must not fall below its lower
  // one.
  if (size >= span) return from + (span - size) / 2;
  return std::clamp(at, from, from + span - size);
}

}  // namespace

HintPlacement PlaceHint(const Table& record, const std::optional<HintRect>& control, double box_w,
                        double box_h, PointerSize pointer, const std::optional<HintRect>& fit) {
  HintPlacement p;
  if (control) {
    // With a radius this point, plus the offset, is the lit centre itself; without a control it
    // starts at (0, 0). The rectangle branch replaces it with the middle of the rectangle.
    p.centre_x = control->x;
    p.centre_y = control->y;
  }
  const Value radius = record.RawGet("radius");
  if (radius.IsNumber()) {
    // A radius wins over a `rect` in the same record. A control at (200, 100), radius 40 and
    // offset {30, 20} light an 80 by 80 square around (230, 120).
    p.lit_w = p.lit_h = 2 * radius.AsNumber();
  } else {
    const Value rect = record.RawGet("rect");
    if (rect.IsNil()) throw GameError("radius or rect must be set");
    if (!control) throw GameError("control must be set");
    HintRect lit;
    if (rect.IsString()) {
      if (rect.AsString() != "control") throw GameError("rect must be \"control\" or {x, y, w, h}");
      lit = *control;
    } else if (std::optional<HintRect> given = Rect4(rect)) {
      lit = *given;
    } else {
      throw GameError("rect must be \"control\" or {x, y, w, h}");
    }
    p.lit_w = lit.w;
    p.lit_h = lit.h;
    p.centre_x = lit.x + lit.w / 2;
    p.centre_y = lit.y + lit.h / 2;
  }
  if (std::optional<std::pair<double, double>> offset = Pair(record.RawGet("offset"))) {
    p.centre_x += offset->first;
    p.centre_y += offset->second;
  }
  p.direction = DirectionOf(record.RawGet("direction"));
  // Taken after the offset is added, so everything derived below moves with it.
  const double cx = p.centre_x, cy = p.centre_y, lw = p.lit_w, lh = p.lit_h;
  const std::pair<double, double> box_shift =
      Pair(record.RawGet("cnt_offset")).value_or(std::make_pair(0.0, 0.0));
  // The `cnt_offset` shift is added unchanged on either side of the spot; it is not mirrored when
  // the box turns.
  auto place_box = [&](HintDirection direction) {
    HintRect box = BoxFor(direction, cx, cy, lw, lh, box_w, box_h, pointer);
    box.x += box_shift.first;
    box.y += box_shift.second;
    return box;
  };
  p.box = place_box(p.direction);
  if (fit) {
    // A box past the edge on its side stands on the spot's other side when it fits there better.
    if (PastItsSide(p.direction, p.box, *fit)) {
      const HintDirection other = Opposite(p.direction);
      const HintRect flipped = place_box(other);
      // The turn is made only if the other side really fits. If both sides are too tight, the
      // record's direction stays and the box is just moved inward.
      if (!PastItsSide(other, flipped, *fit)) {
        p.direction = other;
        p.box = flipped;
      }
    }
    p.box.x = Within(p.box.x, p.box.w, fit->x, fit->w);
    p.box.y = Within(p.box.y, p.box.h, fit->y, fit->h);
  }
  if (p.direction != HintDirection::Center) {
    std::pair<double, double> shift =
        Pair(record.RawGet("pointer_offset")).value_or(std::make_pair(0.0, 0.0));
    // `pointer_offset` shifts only what the pointer aims at; the aperture and the button stay on
    // the lit centre.
    p.pointer_target = HintRect{cx - lw / 2 + shift.first, cy - lh / 2 + shift.second, lw, lh};
  }
  // The lit spot: a radius gives a square around the centre; a rectangle without one gives the
  // rectangle itself.
  p.aperture = {cx - lw / 2, cy - lh / 2, lw, lh};
  const bool fade = !IsFalse(record.RawGet("show_fade"));
  const Value sprite = record.RawGet("fade_spr");
  // At most one layer shows: a sprite leaves show_dark at false, and a false `show_fade` turns off
  // the sprite as well as the dark layer.
  if (fade && sprite.IsString())
    p.sprite = sprite.AsString();
  else
    p.show_dark = fade;
  double bw = lw, bh = lh;
  if (std::optional<std::pair<double, double>> size = Pair(record.RawGet("btn_size"))) {
    bw = size->first;
    bh = size->second;
  }
  // `btn_size` changes the tap area alone, around the same centre: 200 by 60 at (230, 120) starts
  // at (130, 90).
  p.button = {cx - bw / 2, cy - bh / 2, bw, bh};
  p.show_text = record.RawGet("text").IsString() && !IsFalse(record.RawGet("show_text"));
  // This flag does not look at the direction, so for Center it can be true while pointer_target is
  // empty.
  p.show_pointer = !IsTrue(record.RawGet("disable_pointer"));
  return p;
}

CallbackTiming CallbackTimingOf(const Table& record) {
  // Three outcomes, not two: a value that is neither true nor false means the callback does not
  // run at all, which differs from an explicit false.
  const Value after = record.RawGet("do_action_after_close");
  if (IsTrue(after)) return CallbackTiming::AfterClose;
  if (IsFalse(after)) return CallbackTiming::OnTap;
  return CallbackTiming::Never;
}

}  // namespace qm::Tutorial
