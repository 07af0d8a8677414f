// Small steps the dialog and screen tests share: a tap on a widget's centre or on a point with the
// frame that handles it, the sounds played so far, and the ids of a widget's children.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/widget.h"

namespace qm::testing {

// A tap at a point of the stage, then one frame.
inline void Tap(double x, double y) {
  engine::TapAt(x, y);
  engine::Frame(16);
}

// A tap on the centre of the widget, then one frame.
inline void Tap(const engine::Widget* widget) {
  const engine::Rect& r = widget->rect();
  Tap(r.x + r.w / 2, r.y + r.h / 2);
}

// How often the sound has played since the audio record was last cleared.
inline long Sounds(const std::string& id) {
  const auto& record = engine::AudioRecord();
  return std::count(record.begin(), record.end(), "sound " + id);
}

// The ids of the widget's children, in order.
inline std::vector<std::string> ChildIds(const engine::Widget& w) {
  std::vector<std::string> ids;
  for (const auto& child : w.children()) ids.push_back(child->id());
  return ids;
}

}  // namespace qm::testing
