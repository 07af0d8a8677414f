// The ice layer: its cells, freeze and heat points and touch heat.
#include "engine/ice_layer.h"

#include <algorithm>
#include <cmath>

#include "engine/painter.h"
#include "engine/tree_dump.h"

namespace qm::engine {

namespace {
// NaN and the infinities become 0, as negative numbers do, so the radius, strength, times and
// maxima that pass through here are finite and at least 0.
double NonNegative(double v) {
  return std::isfinite(v) ? std::max(0.0, v) : 0;
}

double Distance(Point a, Point b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}
}  // namespace

IceLayer::IceLayer(std::string id) : Widget(std::move(id)) {}

void IceLayer::SetCellSize(double size) {
  // A refused size leaves the former one in place, so cell_ stays finite and above 0 and can be
  // divided by.
  if (std::isfinite(size) && size > 0) cell_ = size;
  EnsureGrid();
}

void IceLayer::SetColdMaximum(double value) {
  // Lowering the maximum doesn't touch the cells at once. A cell above it is brought down the next
  // time cold reaches it, and until then Draw caps its opacity.
  cold_max_ = NonNegative(value);
}
void IceLayer::SetHeatMaximum(double value) {
  heat_max_ = NonNegative(value);
}
void IceLayer::SetHeatDecay(double per_second) {
  decay_ = NonNegative(per_second);
}

void IceLayer::EnsureGrid() {
  // The size is compared but not the position: cells are found relative to x() and y(), so a layer
  // that moves keeps its ice. A resize takes effect at the next tick, source or SetCellSize.
  if (grid_size_.x == width() && grid_size_.y == height() && grid_cell_ == cell_) return;
  grid_size_ = {width(), height()};
  grid_cell_ = cell_;
  // Rounded up so that the far edge is covered: a width of 100 with cells of 44 gives 3 columns,
  // the last reaching 32 beyond the edge.
  columns_ = width() > 0 ? static_cast<int>(std::ceil(width() / cell_)) : 0;
  rows_ = height() > 0 ? static_cast<int>(std::ceil(height() / cell_)) : 0;
  cells_.assign(static_cast<std::size_t>(columns_) * rows_, Cell{});
  // Sources hold indices into the old cells, which could lie past the end of the new grid, so they
  // go with it.
  sources_.clear();
  warm_ = false;
}

// Gives the position in cells_, row by row. With the layer at (0, 0), cells of 44 and a 3 by 3
// grid, the point (50, 100) lies in column 1, row 2, so its index is 2 * 3 + 1 = 7. The bounds are
// checked before the casts to int, so a point far outside yields nullopt and is not converted.
std::optional<int> IceLayer::CellIndex(Point p) const {
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
  const double cx = std::floor((p.x - x()) / cell_);
  const double cy = std::floor((p.y - y()) / cell_);
  if (cx < 0 || cy < 0 || cx >= columns_ || cy >= rows_) return std::nullopt;
  return static_cast<int>(cy) * columns_ + static_cast<int>(cx);
}

void IceLayer::AddSource(bool cold, Point at, double radius, double strength, double duration_ms,
                         double delay_ms) {
  // Must come first: the indices gathered below have to belong to the grid that Bring will write
  // to.
  EnsureGrid();
  if (!std::isfinite(at.x) || !std::isfinite(at.y)) return;
  Source s;
  s.cold = cold;
  s.at = at;
  s.radius = NonNegative(radius);
  s.strength = NonNegative(strength);
  s.duration_ms = NonNegative(duration_ms);
  // Counted on the layer's own clock, which Tick advances while the layer is enabled, so a pause
  // holds back the delay too.
  s.start_ms = clock_ms_ + NonNegative(delay_ms);
  // The cells whose centres lie within the radius, and the cell the point lies in.
  const double r = s.radius;
  // The box around the circle limits which centres are tested. With cells of 44, a layer at x 0, a
  // point at x 50 and a radius of 30, columns floor(20 / 44) = 0 to floor(80 / 44) = 1 are looked
  // at.
  const int c0 = std::max(0, static_cast<int>(std::floor((at.x - r - x()) / cell_)));
  const int c1 = std::min(columns_ - 1, static_cast<int>(std::floor((at.x + r - x()) / cell_)));
  const int r0 = std::max(0, static_cast<int>(std::floor((at.y - r - y()) / cell_)));
  const int r1 = std::min(rows_ - 1, static_cast<int>(std::floor((at.y + r - y()) / cell_)));
  for (int row = r0; row <= r1; ++row) {
    for (int col = c0; col <= c1; ++col) {
      Point centre{x() + (col + 0.5) * cell_, y() + (row + 0.5) * cell_};
      if (Distance(centre, at) <= r) s.cells.push_back(row * columns_ + col);
    }
  }
  // A small radius can miss every centre, for instance near a cell's corner. The search keeps the
  // point's own cell from being listed twice, which would bring it double the amount.
  if (auto own = CellIndex(at);
      own && std::find(s.cells.begin(), s.cells.end(), *own) == s.cells.end()) {
    s.cells.push_back(*own);
  }
  if (s.cells.empty() || s.strength <= 0) return;
  sources_.push_back(std::move(s));
  RegisterTicking();
}

void IceLayer::Freeze(double px, double py, double radius, double strength, double duration_ms,
                      double delay_ms) {
  AddSource(true, {px, py}, radius, strength, duration_ms, delay_ms);
}

void IceLayer::Heat(double px, double py, double radius, double strength, double duration_ms) {
  AddSource(false, {px, py}, radius, strength, duration_ms, 0);
}

void IceLayer::SetEnabled(bool enabled) {
  // Sources and the clock are kept, so they go on where they stopped once enabled again. The touch
  // is dropped, and a finger still down brings no heat until a new TouchBegan.
  enabled_ = enabled;
  if (!enabled) touch_state_.reset();
}

void IceLayer::SetIgnoreTouch(bool ignore) {
  ignore_touch_ = ignore;
  // Heat points the touch has already made stay in sources_ and run to their end.
  if (ignore) touch_state_.reset();
}

// The amount is the part of the duration that falls into the span, so the shares of successive
// ticks add up to the strength. With strength 10, a start at 500 and a duration of 1000, the tick
// from 400 to 600 overlaps by 100 and brings 10 * 0.1 = 1.
bool IceLayer::Bring(const Source& s, double from, double to) {
  const double end = s.start_ms + s.duration_ms;
  double share = 0;
  if (s.duration_ms <= 0) {
    // A source without duration waits for its start, then brings everything once and reports
    // itself spent.
    if (s.start_ms > to) return false;
    share = 1;
  } else {
    const double lo = std::max(from, s.start_ms);
    const double hi = std::min(to, end);
    // No overlap means the source has either not begun, and is kept, or ended before this span,
    // and is dropped.
    if (hi <= lo) return end <= from;
    share = (hi - lo) / s.duration_ms;
  }
  const double amount = s.strength * share;
  for (int i : s.cells) {
    Cell& c = cells_[static_cast<std::size_t>(i)];
    if (s.cold) {
      // Cold beyond the maximum is lost. had_ice stays set after the ice melts; ThawedCells relies
      // on that.
      c.cold = std::min(cold_max_, c.cold + amount);
      if (c.cold > kIceEpsilon) c.had_ice = true;
    } else {
      c.heat = std::min(heat_max_, c.heat + amount);
      warm_ = true;
    }
  }
  return s.duration_ms <= 0 || end <= to;
}

// Needs a touch in progress, as touch_state_ is dereferenced. Distance and time to the next heat
// point are both counted from here.
void IceLayer::TouchHeatAt(Point at) {
  Heat(at.x, at.y, touch_.radius, touch_.strength, touch_.duration_ms);
  touch_state_->last_heat = at;
  touch_state_->since_heat_ms = 0;
}

void IceLayer::TouchBegan(Point at) {
  if (!enabled_ || ignore_touch_) return;
  // Nothing heats yet: even with a delay of 0 the first heat point is made in the next Tick.
  touch_state_ = Touch{at, 0, false, at, 0};
  RegisterTicking();
}

void IceLayer::TouchMoved(Point at) {
  if (!touch_state_) return;
  touch_state_->at = at;
  // Before the delay has passed a move just updates the position, so the first heat point lands
  // where the finger is by then.
  if (touch_state_->heating && Distance(at, touch_state_->last_heat) > touch_.distance_threshold)
    TouchHeatAt(at);
}

void IceLayer::TouchEnded() {
  touch_state_.reset();
}

void IceLayer::Tick(double ms) {
  if (!enabled_ || ms <= 0) return;
  EnsureGrid();
  const double from = clock_ms_;
  clock_ms_ += ms;
  // Runs after the clock has advanced, so a heat point made here starts at the end of this span.
  // One with a duration begins to warm in the next tick, one without brings its heat in this one.
  if (touch_state_) {
    Touch& t = *touch_state_;
    t.held_ms += ms;
    t.since_heat_ms += ms;
    if (!t.heating && t.held_ms >= touch_.delay_ms) {
      t.heating = true;
      TouchHeatAt(t.at);
    } else if (t.heating && touch_.duration_ms > 0 && t.since_heat_ms >= touch_.duration_ms) {
      // With a touch duration of 0 a resting finger heats once, and again when it moves past the
      // distance threshold.
      TouchHeatAt(t.at);
    }
  }
  std::erase_if(sources_, [&](const Source& s) { return Bring(s, from, clock_ms_); });
  if (!warm_) return;
  bool warm = false;
  const double seconds = ms / 1000;
  for (Cell& c : cells_) {
    if (c.heat <= 0) continue;
    // Melting uses the heat held before cooling. With heat 2, decay 1 and a tick of 500 ms the
    // cell loses 1 of cold and its heat falls to 1.5; the other order would melt just 0.75.
    c.cold = std::max(0.0, c.cold - c.heat * seconds);
    c.heat = std::max(0.0, c.heat - decay_ * seconds);
    warm = warm || c.heat > 0;
  }
  // Cleared once the last cell has cooled, which lets later ticks skip the grid until a source
  // brings heat again.
  warm_ = warm;
}

double IceLayer::ColdAt(int column, int row) const {
  // The column needs its own check: in a row by row index, one past the right edge would read the
  // first cell of the next row.
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return 0;
  return cells_[static_cast<std::size_t>(row * columns_ + column)].cold;
}

double IceLayer::HeatAt(int column, int row) const {
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return 0;
  return cells_[static_cast<std::size_t>(row * columns_ + column)].heat;
}

double IceLayer::ColdAtPoint(Point p) const {
  auto i = CellIndex(p);
  return i ? cells_[static_cast<std::size_t>(*i)].cold : 0;
}

int IceLayer::IcedCells() const {
  return static_cast<int>(std::count_if(cells_.begin(), cells_.end(),
                                        [](const Cell& c) { return c.cold > kIceEpsilon; }));
}

int IceLayer::ThawedCells() const {
  return static_cast<int>(std::count_if(cells_.begin(), cells_.end(), [](const Cell& c) {
    return c.had_ice && c.cold <= kIceEpsilon;
  }));
}

void IceLayer::Draw(Painter& painter) const {
  // Also keeps the division below from meeting a maximum of 0.
  if (cold_max_ <= 0) return;
  for (int row = 0; row < rows_; ++row) {
    for (int col = 0; col < columns_; ++col) {
      const double cold = cells_[static_cast<std::size_t>(row * columns_ + col)].cold;
      if (cold <= kIceEpsilon) continue;
      painter.Sprite(sprite_, {x() + col * cell_, y() + row * cell_, cell_, cell_},
                     std::min(1.0, cold / cold_max_));
    }
  }
}

std::string IceLayer::Describe() const {
  std::string out = "cells=" + std::to_string(columns_) + "x" + std::to_string(rows_) +
                    " iced=" + std::to_string(IcedCells()) +
                    " thawed=" + std::to_string(ThawedCells()) + " sprite=" + sprite_;
  if (!enabled_) out += " paused";
  if (ignore_touch_) out += " ignore_touch";
  if (touch_state_) out += " touched";
  return out;
}

}  // namespace qm::engine
