// The ice layer: a grid of square cells over a picture that freeze and melt, drawn with an ice
// sprite where they hold ice. Everything is in the coordinates of the picture it lies on (a zoom
// view's content); the zoom view it is joined to hands it the player's touches (zoom_view.h). It
// never takes taps itself, so what lies beneath stays tappable.
//
// Each cell holds cold (its ice, 0 up to the cold maximum) and heat (0 up to the heat maximum).
//  - A freeze point (x, y, radius, strength, duration, delay) brings `strength` of cold, spread
//    evenly over `duration` ms that begin `delay` ms after it is made, to every cell whose centre
//    lies within `radius` of the point, and always to the cell the point lies in.
//  - A heat point (x, y, radius, strength, duration) brings `strength` of heat the same way, from
//    the moment it is made.
//  - Heat melts ice: each second a cell loses as much cold as it holds heat; heat cools off by
//    `heat_decay` a second.
//  - A touch heats once it has lasted the touch delay: a heat point of the touch radius,
//    strength and duration at the finger, another whenever the finger has moved farther than the
//    distance threshold from the last one, and another each touch duration while it stays.
// While the layer is disabled (paused) nothing freezes, melts, cools or heats and touches are
// not taken; a freeze point's delay waits too. While touches are ignored they bring no heat.
// A duration of 0 or less brings everything at once.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/widget.h"

namespace qm::engine {

// What a touch does to the ice, as the balance gives it.
struct TouchHeat {
  double delay_ms = 0;
  double radius = 0;
  double strength = 0;
  double duration_ms = 0;
  double distance_threshold = 0;
};

class IceLayer : public Widget {
 public:
  // A cell holding more cold than this counts as iced.
  static constexpr double kIceEpsilon = 1e-3;

  explicit IceLayer(std::string id = "");
  const char* Kind() const override { return "ice_layer"; }

  // The side of a cell; the grid covers the widget's rectangle (set before anything freezes: a
  // new size or rectangle starts an empty grid).
  void SetCellSize(double size);
  double cell_size() const { return cell_; }
  void SetIceSprite(std::string sprite) { sprite_ = std::move(sprite); }
  const std::string& ice_sprite() const { return sprite_; }
  void SetTouchHeat(const TouchHeat& heat) { touch_ = heat; }
  const TouchHeat& touch_heat() const { return touch_; }
  void SetColdMaximum(double value);
  void SetHeatMaximum(double value);
  // Heat lost per second.
  void SetHeatDecay(double per_second);
  double cold_maximum() const { return cold_max_; }
  double heat_maximum() const { return heat_max_; }
  double heat_decay() const { return decay_; }

  void Freeze(double x, double y, double radius, double strength, double duration_ms,
              double delay_ms);
  void Heat(double x, double y, double radius, double strength, double duration_ms);

  // Enabled (running) or disabled (paused).
  void SetEnabled(bool enabled);
  bool IsEnabled() const { return enabled_; }
  void SetIgnoreTouch(bool ignore);
  bool ignores_touch() const { return ignore_touch_; }

  // ---- touches, in the picture's coordinates (the zoom view calls these) ----
  void TouchBegan(Point at);
  void TouchMoved(Point at);
  void TouchEnded();

  // ---- state ----
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  // Cold and heat of a cell (0 outside the grid) and of the cell a point lies in.
  double ColdAt(int column, int row) const;
  double HeatAt(int column, int row) const;
  double ColdAtPoint(Point p) const;
  bool IsIcedAt(Point p) const { return ColdAtPoint(p) > kIceEpsilon; }
  // Cells holding ice now, and cells that held ice once and have none left.
  int IcedCells() const;
  int ThawedCells() const;
  // Freeze and heat points still bringing cold or heat.
  int ActiveSources() const { return static_cast<int>(sources_.size()); }

  Widget* HitTest(double, double, double) override { return nullptr; }
  std::string Describe() const override;
  // The ice sprite over every cell that holds ice, as opaque as the cell is cold (of the cold
  // maximum).
  void Draw(Painter& painter) const override;

 protected:
  void Tick(double ms) override;

 private:
  struct Cell {
    double cold = 0;
    double heat = 0;
    bool had_ice = false;
  };
  struct Source {
    bool cold = false;
    Point at;
    double radius = 0;
    double strength = 0;
    double start_ms = 0;  // on the layer's own clock
    double duration_ms = 0;
    std::vector<int> cells;
  };
  struct Touch {
    Point at;
    double held_ms = 0;
    bool heating = false;
    Point last_heat;
    double since_heat_ms = 0;
  };

  // Starts an empty grid when the rectangle's size or the cell size changed.
  void EnsureGrid();
  std::optional<int> CellIndex(Point p) const;
  void AddSource(bool cold, Point at, double radius, double strength, double duration_ms,
                 double delay_ms);
  // Brings a source's share of the time span [from, to) of the layer clock; true when it is spent.
  bool Bring(const Source& s, double from, double to);
  void TouchHeatAt(Point at);

  std::string sprite_;
  double cell_ = 44;
  TouchHeat touch_;
  double cold_max_ = 1;
  double heat_max_ = 1;
  double decay_ = 0;
  bool enabled_ = true;
  bool ignore_touch_ = false;
  int columns_ = 0;
  int rows_ = 0;
  Point grid_size_;
  double grid_cell_ = 0;
  std::vector<Cell> cells_;
  std::vector<Source> sources_;
  std::optional<Touch> touch_state_;
  double clock_ms_ = 0;
  bool warm_ = false;  // some cell holds heat
};

}  // namespace qm::engine
