// The eight settings of a zoom view that the zoom tool edits, by the layout's keys.
#pragma once

#include <map>
#include <string>

#include "engine/zoom_view.h"

namespace qm::testing {

inline std::map<std::string, double> Tuning(const engine::ZoomView& zoom) {
  const engine::ZoomTuning& t = zoom.tuning();
  return {{"zoom_speed", t.zoom_speed},
          {"zoom_distance_threshold", t.zoom_distance_threshold},
          {"min_scale", zoom.min_scale()},
          {"max_scale", zoom.max_scale()},
          {"offset_threshold", t.offset_threshold},
          {"move_speed", t.move_speed},
          {"touch_delay", t.touch_delay},
          {"touch_threshold", t.touch_threshold}};
}

}  // namespace qm::testing
