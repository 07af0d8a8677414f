// How the scene views fit their zoom settings to the screen, and the device overrides of the
// largest scale and the pinch speed (`ZoomOverride`).
//
// Every scale here is a linear zoom scale (0 the art at its own size). The views' layouts give
// their zoom entries ("zoom_container", "right_zoom_container") for the base screens; on a wide
// screen the 1366 x 864 canvas is fitted to the screen (by its height when the screen is
// narrower than the canvas, else by its width) and the zoom range recomputed; on every screen
// the range is stretched by the entry's `factor_scale`. The same fitting gives the night layer's
// area and track area. `ZoomOverride` then replaces the largest scale and the pinch speed on the
// devices its rows name (the rows live in the data file kOverrideUnit), while the balance lets
// it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/value.h"
#include "engine/geometry.h"

namespace qm {

// What the fitting needs to know of the screen.
struct ZoomScreen {
  double width = 1024;  // logical
  double height = 768;
  bool widescreen = false;  // wider than 1024 on tablets, 480 on phones
  bool phone = false;
  // A Google Play or Apple device whose physical width over height is above 1.9.
  bool tall = false;
  // The horizontal offset of a centred layout: (W - 1024) / 2 on tablets, (W - 480) / 2 on phones.
  double alignment_offset = 0;
  // The running device's screen.
  static ZoomScreen Current();
};

namespace ZoomFitting {

// The wide content canvas.
inline constexpr double kWideWidth = 1366;
inline constexpr double kWideHeight = 864;
// Where the 1024 x 768 picture of a location's placements starts in the canvas.
inline constexpr double kPictureTop = 48;

// The night layer's area: always the wide canvas.
engine::Rect NightArea();
// The night layer's track area: the layout's on other screens, the fitted one on a wide screen.
engine::Rect TrackRect(const ZoomScreen& screen, const engine::Rect& layout_track);
// Adjusts a zoom entry in place: the wide-screen fit of `min_scale`, `max_scale`, `scale`,
// `zoom_speed`, `content_size` and `rect` (`diff`: the entry of a difference view, `right`: its
// right picture), then the stretch of the range by `factor_scale`.
void AdjustZoomEntry(const TableRef& entry, const ZoomScreen& screen, bool diff, bool right);

}  // namespace ZoomFitting

namespace ZoomOverride {

inline constexpr const char* kOverrideUnit = "assets/data/scripts/screens/zoom_override";

struct Row {
  double aspect = 0;
  std::optional<std::vector<std::string>> platforms;  // absent: every store
  double max_scale = 0;
  double zoom_speed = 0;
};

struct State {
  std::optional<std::vector<Row>> rows;  // read on first use
  std::optional<double> default_max_scale;
};

// The device the rows are matched against.
struct Device {
  double aspect = 0;  // physical width over height
  std::string store;
  static Device Current();
};

// The rows (a data file that does not read gives none, logged).
const std::vector<Row>& Rows();
// Replaces the rows (tests and the support mode's editor).
void SetRows(std::vector<Row> rows);
// The first row whose platforms hold the store and whose aspect lies strictly within 0.01 of the
// device's; none when the balance switch is off.
const Row* Match(const Device& device);

// The override's largest scale (recording `value` as `default_max_scale`), or `value`.
double GetMaxScale(double value);
double GetZoomSpeed(double value);
bool IsOverrideZoom();
// The largest scale the view would have used without an override; unset until one applied.
std::optional<double> DefaultMaxScale();

}  // namespace ZoomOverride

}  // namespace qm
