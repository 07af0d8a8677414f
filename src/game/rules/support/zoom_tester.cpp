// The zoom tool's settings, given to the views a screen has.
#include "game/rules/support/zoom_tester.h"

#include "engine/zoom_view.h"

namespace qm {

namespace {

// Writes eight tuning values to the zoom views a screen offers. A key absent from the map is sent
// as 0, not left at its current setting, so a caller passes the full set even to change one value.
void Apply(engine::ZoomView& zoom, const std::map<std::string, double>& values) {
  auto at = [&values](const char* key) {
    auto it = values.find(key);
    return it == values.end() ? 0.0 : it->second;
  };
  zoom.SetZoomSpeed(at("zoom_speed"));
  zoom.SetZoomDistanceThreshold(at("zoom_distance_threshold"));
  zoom.SetMinScale(at("min_scale"));
  zoom.SetMaxScale(at("max_scale"));
  zoom.SetOffsetThreshold(at("offset_threshold"));
  zoom.SetMoveSpeed(at("move_speed"));
  zoom.SetTouchDelay(at("touch_delay"));
  zoom.SetTouchThreshold(at("touch_threshold"));
}

}  // namespace

std::vector<engine::ZoomView*> ZoomTester::TunedViews() const {
  std::vector<engine::ZoomView*> views = ZoomViews();
  // Nulls go before the cut to two, so {null, a, b} still tunes both a and b.
  std::erase(views, nullptr);
  if (views.size() > 2) views.resize(2);
  return views;
}

void ZoomTester::ApplyZoomParams(const std::map<std::string, double>& values) const {
  for (engine::ZoomView* zoom : TunedViews()) Apply(*zoom, values);
}

}  // namespace qm
