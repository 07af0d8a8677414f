// A gesture surface: a widget that takes over the drags (and, for zoom views, the pinches) of the
// touches that begin inside it, and hears the pointer hovering over it. The input module finds the
// innermost surface around the widget a touch lands on and hands it the touch, in the
// coordinates of the surface's own rectangle (input.h).
#pragma once

#include "engine/geometry.h"

namespace qm::engine {

class Widget;

class GestureSurface {
 public:
  virtual ~GestureSurface() = default;

  // Whether a movement along an axis can start a drag, and how far (pixels) a touch moves before
  // it becomes one; a smaller movement stays a tap on the widget touched.
  virtual bool DragsX() const = 0;
  virtual bool DragsY() const = 0;
  virtual double DragThreshold() const = 0;

  // A touch began inside the surface (on `touched`, or on nothing of it).
  virtual void TouchBegan(Widget* touched, Point at) = 0;
  // Every move of that touch, before it becomes a drag and after.
  virtual void TouchMoved(Point) {}
  virtual void DragBegan(Point start) = 0;
  virtual void DragTo(Point at) = 0;
  virtual void DragEnded(Point at) = 0;
  // The touch ended (released, or cancelled by a new press or a pinch).
  virtual void TouchEnded(Widget* touched, Point at) = 0;

  // Pinches: a two-finger gesture about a centre whose finger span changes by a factor.
  virtual bool Pinches() const { return false; }
  virtual void PinchBegan(Point) {}
  // `factor`: the span now divided by the span when the pinch began.
  virtual void PinchTo(double) {}
  virtual void PinchEnded() {}

  // The pointer moved over the surface with no touch down (a mouse hovering).
  virtual void PointerHover(Point) {}
};

}  // namespace qm::engine
