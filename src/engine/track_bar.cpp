// Track bars.
#include "engine/track_bar.h"

#include <algorithm>

#include "engine/painter.h"
#include "engine/tree_dump.h"

namespace qm::engine {

// Maps a value in a range to a thumb position and a pointer position back to a value. Touch
// handlers go through SetFromPointer to SetValue, which clamps, stores and reports the change,
// while ThumbRect and Draw derive the picture from the stored value. A press on an enabled bar
// sets dragging_, and moves and releases count only while it is set.
TrackBar::TrackBar(std::string id) : Widget(std::move(id)) {}

void TrackBar::SetRange(double min, double max) {
  // std::clamp needs ordered bounds, so the swap comes first.
  if (max < min) std::swap(min, max);
  min_ = min;
  max_ = max;
  value_ = std::clamp(value_, min_, max_);
}

void TrackBar::SetValue(double value) {
  // NaN would pass through the clamp and differ from every stored value, so it is dropped here.
  if (value != value) return;
  value = std::clamp(value, min_, max_);
  if (value == value_) return;
  value_ = value;
  Dispatch(kEventValueChanged, value_);
}

void TrackBar::SetTrackSprites(std::string back, std::string fill) {
  back_ = std::move(back);
  fill_ = std::move(fill);
}

Rect TrackBar::ThumbRect() const {
  double span = max_ - min_;
  double f = span > 0 ? (value_ - min_) / span : 0;
  // The value marks the thumb's centre: 25 in 0..100 on a track 200 wide lies 50 from the left
  // edge.
  double cx = x() + track_offset_.x + f * width();
  double cy = y() + track_offset_.y + height() / 2;
  return {cx - thumb_size_.x / 2 + thumb_offset_.x, cy - thumb_size_.y / 2 + thumb_offset_.y,
          thumb_size_.x, thumb_size_.y};
}

void TrackBar::SetFromPointer(double px) {
  double left = x() + track_offset_.x;
  // Pointers beyond either end give that end's value; a track without width gives the minimum.
  double f = width() > 0 ? std::clamp((px - left) / width(), 0.0, 1.0) : 0;
  SetValue(min_ + f * (max_ - min_));
}

void TrackBar::OnTouchDown(double px, double py) {
  if (!enabled_) return;
  dragging_ = true;
  Widget::OnTouchDown(px, py);
  SetFromPointer(px);
}

void TrackBar::OnTouchMove(double px, double) {
  if (dragging_) SetFromPointer(px);
}

void TrackBar::OnTouchUp(double px, double py, bool inside) {
  if (!dragging_) return;
  dragging_ = false;
  SetFromPointer(px);
  Widget::OnTouchUp(px, py, inside);
}

std::string TrackBar::Describe() const {
  return "value=" + DumpNumber(value_) + " range=" + DumpNumber(min_) + ".." + DumpNumber(max_) +
         (enabled_ ? "" : " disabled");
}

void TrackBar::Draw(Painter& painter) const {
  const Rect track{x() + track_offset_.x, y() + track_offset_.y, width(), height()};
  // Drawing order is the layering: back, fill up to the value, thumb on top.
  painter.Sprite(back_, track);
  const double span = max_ - min_;
  const double share = span > 0 ? std::clamp((value_ - min_) / span, 0.0, 1.0) : 0;
  painter.Sprite(fill_, Rect{track.x, track.y, track.w * share, track.h});
  const std::string& thumb = !enabled_ ? thumb_.disabled : dragging_ ? thumb_.down : thumb_.up;
  painter.Sprite(thumb, ThumbRect());
}

}  // namespace qm::engine
