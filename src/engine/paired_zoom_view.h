// A paired zoom view: a container of two zoom views showing the same picture side by side that
// keeps the two in step under the player: when a drag, a pinch, a double tap or a continuous
// scroll moves one view (`kEventViewMoved`), the other takes the same scale and centred point.
// Zooms the game asks of one view stay that view's own.
#pragma once

#include <memory>
#include <string>

#include "engine/zoom_view.h"

namespace qm::engine {

class PairedZoomView : public Widget {
 public:
  // The views are attached by the caller (usually to this container); the pair only follows them.
  PairedZoomView(std::string id, const std::shared_ptr<ZoomView>& left,
                 const std::shared_ptr<ZoomView>& right);
  const char* Kind() const override { return "paired_zoom_view"; }

  ZoomView* left() const { return left_.lock().get(); }
  ZoomView* right() const { return right_.lock().get(); }
  // Switches pinch zooming and panning of both views.
  void EnableZoom(bool on);
  void EnableScrolling(bool on);

  std::string Describe() const override;

 private:
  void Follow(ZoomView* moved, ZoomView* other);

  std::weak_ptr<ZoomView> left_;
  std::weak_ptr<ZoomView> right_;
  bool following_ = false;
};

}  // namespace qm::engine
