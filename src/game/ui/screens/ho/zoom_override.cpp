// The zoom settings of the scene views: wide-screen fitting and device overrides.
#include "game/ui/screens/ho/zoom_override.h"

#include <algorithm>
#include <cmath>

#include "core/error.h"
#include "core/number_text.h"
#include "core/run.h"
#include "engine/device.h"
#include "engine/html_log.h"
#include "game/common/constants/store_info.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/math_utils.h"
#include "game/common/utils/utils_platform.h"
#include "game/data/balance/balance_scene.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/ui.h"

namespace qm {

// Measures the running device's screen, fits a layout's zoom entries to it, and swaps in the
// largest scale and pinch speed of the device's override row. ZoomScreen is a snapshot taken once
// and passed to the ZoomFitting functions, which keep no state and leave their results in the
// entry they are given. The ZoomOverride half works apart from it: its functions share one State
// held by the run, with the cached rows and the last replaced scale, and match the device against
// the rows again on each call.
ZoomScreen ZoomScreen::Current() {
  ZoomScreen s;
  const UI::ScreenSize size = UI::GetScreenSize();
  s.width = size.width;
  s.height = size.height;
  s.widescreen = UI::IsWidescreen();
  s.phone = Utils::isIphone();
  const engine::DeviceProfile& device = engine::Device();
  // A height of zero or less gives an aspect of 0, which also keeps `tall` false.
  const double aspect = device.real_height > 0 ? device.real_width / device.real_height : 0;
  s.tall = (Utils::isGooglePlay() || Utils::isAppleAppstore()) && aspect > 1.9;
  s.alignment_offset = UI::GetAlignmentOffset().x;
  return s;
}

namespace ZoomFitting {

namespace {

// Rounds down, then up to the next even number if the whole part is odd: 1152.7 gives 1152 and
// 1365.9 gives 1366.
double Even(double value) {
  double whole = std::floor(value);
  return std::fmod(whole, 2) != 0 ? whole + 1 : whole;
}

// Whether the canvas is fitted by its height (the screen is narrower than the canvas).
bool FitsHeight(const ZoomScreen& s) {
  // The canvas height at full screen width is compared with the screen's: 1024 x 768 gives about
  // 648 < 768, so the height decides. Equal proportions fall to the width fit.
  return s.width / kWideWidth * kWideHeight < s.height;
}

double Number(const TableRef& entry, const char* key, double fallback = 0) {
  return LayoutFields::NumberAt(entry, key, fallback);
}

}  // namespace

engine::Rect NightArea() {
  return {0, 0, kWideWidth, kWideHeight};
}

engine::Rect TrackRect(const ZoomScreen& s, const engine::Rect& layout_track) {
  if (!s.widescreen) return layout_track;
  const double hr = s.height / kWideHeight;
  const double wr = s.width / kWideWidth;
  if (FitsHeight(s)) return {0, 0, Even(s.width / hr), kWideHeight};
  // The stretch comes after the rounding, so a tall result need not be even: 2000 x 900 gives 614,
  // then 736.8.
  const double k = s.tall ? 1.2 : 1.0;
  return {0, 0, kWideWidth, Even(s.height / wr) * k};
}

// Changes the entry itself, so hand in a fresh one: on a screen that is not wide, a second call
// would stretch the already stretched range again.
void AdjustZoomEntry(const TableRef& entry, const ZoomScreen& s, bool diff, bool right) {
  Assert(entry != nullptr);
  if (s.widescreen) {
    const double hr = s.height / kWideHeight;
    const double wr = s.width / kWideWidth;
    // The layout's own range has to be read here, before `min_scale` and `max_scale` are
    // overwritten below.
    const double d0 = std::fabs(Number(entry, "max_scale") - Number(entry, "min_scale"));
    const bool by_height = FitsHeight(s);
    const double f = by_height ? hr : wr;
    const double min_scale = gmath::r2l(f);
    double m = gmath::r2l(1.2 * f);
    const double d = std::fabs(m - min_scale);
    // The speed grows by as much as the layout's range exceeds the fitted one and never shrinks:
    // ranges of 3 and 1.5 give 2, while 1 and 1.5 give 1.
    const double c = d0 > d ? d0 / d : 1;
    if (s.phone) {
      // Phones get a range of exactly one scale unit and keep the layout's `zoom_speed`.
      m = gmath::r2l(f) + 1;
    } else {
      const double speed = c * Number(entry, "zoom_speed");
      entry->Set("zoom_speed", speed);
      engine::WriteLog("[ho_scene] Zoom Speed changed to " + FormatNumber14(speed));
    }
    entry->Set("min_scale", min_scale);
    entry->Set("max_scale", m);
    entry->Set("scale", min_scale);
    engine::Rect rect;
    engine::Point content;
    if (by_height) {
      const double cw = Even(s.width / hr);
      content = {cw, kWideHeight};
      if (diff) {
        // Half of the canvas columns that do not fit, moved off to the left: at 1024 x 768, `cw`
        // is 1152 and `x0` is 107, about 95 screen units.
        const double x0 = std::floor((kWideWidth - cw) / 2);
        rect = {-x0 * hr + s.alignment_offset / 2, 0, s.width / 2, s.height};
      } else {
        rect = {0, 0, s.width, s.height};
      }
    } else {
      const double ch = Even(s.height / wr);
      const double k = s.tall ? 1.2 : 1.0;
      const double delta = diff && s.tall ? 50 : 0;
      content = {kWideWidth, ch * k + delta};
      // The band of the canvas the screen shows is centred, but never below the top of the
      // picture that the locations place their things in (48 canvas rows down): on a screen far
      // wider than the canvas the centred band would start inside that picture, and no pan could
      // bring its top into view.
      const double y0 = std::min(std::floor((kWideHeight - (ch + delta)) / 2), kPictureTop) * wr;
      // On a 1366 x 600 screen the centred band would start 132 rows down; the cap makes it 48, so
      // the rect's y is -48.
      rect = diff ? engine::Rect{0, -y0, s.width / 2, s.height + delta}
                  : engine::Rect{0, -y0, s.width, s.height};
    }
    if (diff && right) rect.x += s.width / 2;
    entry->Set("content_size", LayoutFields::ListOf(content));
    entry->Set("rect", LayoutFields::ListOf(rect));
  }
  // Read back from the entry, so a wide screen stretches the fitted values and other screens the
  // layout's. A range of 0 to 1 with a factor of 1.5 ends at 1.5.
  const double min_scale = Number(entry, "min_scale");
  const double max_scale = Number(entry, "max_scale");
  entry->Set("max_scale", min_scale + (max_scale - min_scale) * Number(entry, "factor_scale", 1));
}

}  // namespace ZoomFitting

namespace ZoomOverride {

namespace {

State& S() {
  return Run().Get<State>();
}

std::vector<Row> ReadRows() {
  std::vector<Row> rows;
  TableRef table;
  try {
    DataReadOptions options;
    options.root_name = "ZoomOverride";
    table = RequireUnit(kOverrideUnit, options);
  } catch (const GameError& e) {
    // Rows() caches this empty list like any other result, so a failed read is not tried again.
    engine::LogWarning(std::string("[ho_scene] no zoom overrides: ") + e.what());
    return rows;
  }
  for (const Value& entry : table->ListPart()) {
    const Table* t = entry.TablePtr();
    if (!t) continue;
    Row row;
    row.aspect = t->RawGet("aspect").Number().value_or(0);
    row.max_scale = t->RawGet("max_scale").Number().value_or(0);
    row.zoom_speed = t->RawGet("zoom_speed").Number().value_or(0);
    // With no table here `platforms` stays unset and Match skips the store test; an empty list is
    // set but names no store, so its row never matches.
    if (const Table* platforms = t->RawGet("patforms").TablePtr()) {
      row.platforms.emplace();
      for (const Value& p : platforms->ListPart())
        if (p.IsString()) row.platforms->push_back(p.AsString());
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

Device Device::Current() {
  Device d;
  const engine::DeviceProfile& device = engine::Device();
  d.aspect = device.real_height > 0 ? device.real_width / device.real_height : 0;
  if (StoreInfo::IsInstalled()) d.store = StoreInfo::Id();
  return d;
}

const std::vector<Row>& Rows() {
  State& s = S();
  // An empty list counts as read; only an unset optional leads to the file.
  if (!s.rows) s.rows = ReadRows();
  return *s.rows;
}

void SetRows(std::vector<Row> rows) {
  // Pointers from Match and references from Rows point into the old list, so do not keep them
  // across this call.
  S().rows = std::move(rows);
}

const Row* Match(const Device& device) {
  if (!Balance::EnableZoomOverride()) return nullptr;
  for (const Row& row : Rows()) {
    if (row.platforms) {
      bool listed = false;
      for (const std::string& p : *row.platforms) listed = listed || p == device.store;
      if (!listed) continue;
    }
    // A row of 1.78 takes a device of 1.7778. Where rows overlap the earlier one wins, so their
    // order in the data matters.
    if (row.aspect - 0.01 < device.aspect && device.aspect < row.aspect + 0.01) return &row;
  }
  return nullptr;
}

double GetMaxScale(double value) {
  const Row* row = Match(Device::Current());
  if (!row) return value;
  // Recorded only when a row matches; otherwise an earlier recorded value stays.
  S().default_max_scale = value;
  return row->max_scale;
}

double GetZoomSpeed(double value) {
  const Row* row = Match(Device::Current());
  return row ? row->zoom_speed : value;
}

bool IsOverrideZoom() {
  return Match(Device::Current()) != nullptr;
}

std::optional<double> DefaultMaxScale() {
  return S().default_max_scale;
}

}  // namespace ZoomOverride

}  // namespace qm
