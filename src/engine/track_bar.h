// A track bar (slider): a value in a range (0 to 100 by default, the volume scale), a track with
// a filled part and a thumb with five state sprites. Pressing or dragging along the track sets the
// value; every change reports `kEventValueChanged` (value: the new value).
#pragma once

#include <string>

#include "engine/button.h"
#include "engine/widget.h"

namespace qm::engine {

class TrackBar : public Widget {
 public:
  explicit TrackBar(std::string id = "");
  const char* Kind() const override { return "track_bar"; }

  void SetRange(double min, double max);
  double min() const { return min_; }
  double max() const { return max_; }
  // Clamped to the range; reports a change only when the value changed.
  void SetValue(double value);
  double value() const { return value_; }

  void SetTrackSprites(std::string back, std::string fill);
  void SetTrackOffset(double dx, double dy) { track_offset_ = {dx, dy}; }
  void SetThumbSprites(ButtonSprites sprites) { thumb_ = std::move(sprites); }
  void SetThumbSize(double w, double h) { thumb_size_ = {w, h}; }
  void SetThumbOffset(double dx, double dy) { thumb_offset_ = {dx, dy}; }
  const std::string& back_sprite() const { return back_; }
  const std::string& fill_sprite() const { return fill_; }
  const ButtonSprites& thumb_sprites() const { return thumb_; }
  Point thumb_size() const { return thumb_size_; }
  // The thumb's rectangle for the current value.
  Rect ThumbRect() const;

  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool IsEnabled() const { return enabled_; }

  bool ReactsToTaps() const override { return true; }
  bool CapturesDrag() const override { return true; }
  void OnTouchDown(double x, double y) override;
  void OnTouchMove(double x, double y) override;
  void OnTouchUp(double x, double y, bool inside) override;
  std::string Describe() const override;
  void Draw(Painter& painter) const override;

 private:
  void SetFromPointer(double x);

  double min_ = 0;
  double max_ = 100;
  double value_ = 0;
  std::string back_;
  std::string fill_;
  Point track_offset_;
  ButtonSprites thumb_;
  Point thumb_size_;
  Point thumb_offset_;
  bool enabled_ = true;
  bool dragging_ = false;
};

}  // namespace qm::engine
