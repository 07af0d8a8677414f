// The hint overlay's placement rules.
#include "game/ui/tutorial/tutorial_hint_placement.h"

#include <utility>

#include "core/error.h"

namespace qm::Tutorial {

namespace {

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
  for (int i = 0; i < 4; ++i) {
    const Value v = table->RawGet(Value(i + 1));
    if (!v.IsNumber()) return std::nullopt;
    *fields[i] = v.AsNumber();
  }
  return rect;
}

HintDirection DirectionOf(const Value& value) {
  const std::string text = value.IsString() ? value.AsString() : std::string();
  if (text == "up") return HintDirection::Up;
  if (text == "down") return HintDirection::Down;
  if (text == "left") return HintDirection::Left;
  if (text == "right") return HintDirection::Right;
  if (text == "center") return HintDirection::Center;
  throw GameError("direction must be: up,down,left, right. The real value is '" + text + "'");
}

}  // namespace

HintPlacement PlaceHint(const Table& record, const std::optional<HintRect>& control, double box_w,
                        double box_h, PointerSize pointer) {
  HintPlacement p;
  if (control) {
    p.centre_x = control->x;
    p.centre_y = control->y;
  }
  const Value radius = record.RawGet("radius");
  if (radius.IsNumber()) {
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
  const double cx = p.centre_x, cy = p.centre_y, lw = p.lit_w, lh = p.lit_h;
  switch (p.direction) {
    case HintDirection::Down:
      p.box = {cx - box_w / 2, cy - box_h - lh / 2 - pointer.h, box_w, box_h};
      break;
    case HintDirection::Up:
      p.box = {cx - box_w / 2, cy + lh / 2 + pointer.h, box_w, box_h};
      break;
    case HintDirection::Right:
      p.box = {cx - box_w - lw / 2 - pointer.w, cy - box_h / 2, box_w, box_h};
      break;
    case HintDirection::Left:
      p.box = {cx + lw / 2 + pointer.w, cy - box_h / 2, box_w, box_h};
      break;
    case HintDirection::Center:
      p.box = {cx - box_w / 2, cy - box_h / 2, box_w, box_h};
      break;
  }
  if (std::optional<std::pair<double, double>> shift = Pair(record.RawGet("cnt_offset"))) {
    p.box.x += shift->first;
    p.box.y += shift->second;
  }
  if (p.direction != HintDirection::Center) {
    std::pair<double, double> shift = Pair(record.RawGet("pointer_offset")).value_or(std::make_pair(0.0, 0.0));
    p.pointer_target = HintRect{cx - lw / 2 + shift.first, cy - lh / 2 + shift.second, lw, lh};
  }
  // The lit spot: a radius gives a square around the centre; a rectangle without one gives the
  // rectangle itself.
  p.aperture = {cx - lw / 2, cy - lh / 2, lw, lh};
  const bool fade = !IsFalse(record.RawGet("show_fade"));
  const Value sprite = record.RawGet("fade_spr");
  if (fade && sprite.IsString())
    p.sprite = sprite.AsString();
  else
    p.show_dark = fade;
  double bw = lw, bh = lh;
  if (std::optional<std::pair<double, double>> size = Pair(record.RawGet("btn_size"))) {
    bw = size->first;
    bh = size->second;
  }
  p.button = {cx - bw / 2, cy - bh / 2, bw, bh};
  p.show_text = record.RawGet("text").IsString() && !IsFalse(record.RawGet("show_text"));
  p.show_pointer = !IsTrue(record.RawGet("disable_pointer"));
  return p;
}

CallbackTiming CallbackTimingOf(const Table& record) {
  const Value after = record.RawGet("do_action_after_close");
  if (IsTrue(after)) return CallbackTiming::AfterClose;
  if (IsFalse(after)) return CallbackTiming::OnTap;
  return CallbackTiming::Never;
}

}  // namespace qm::Tutorial
