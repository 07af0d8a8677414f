// The shared mouse-tracking switch of a container.
#include "game/kit/utils/mouse_track.h"

#include "core/error.h"

namespace qm {

// Holds only a weak reference to the container, so once that is destroyed or unloaded the switch
// does nothing while the count goes on.
MouseTrack::MouseTrack(engine::Widget* container) {
  Assert(container != nullptr);
  container_ = container->weak_from_this();
}

void MouseTrack::Retain() {
  SetTracking(true);
  ++counter_;
}

void MouseTrack::Release() {
  // Keeps the count from going below zero.
  if (counter_ <= 0) return;
  if (--counter_ == 0) SetTracking(false);
}

void MouseTrack::SetTracking(bool on) {
  if (auto c = container_.lock()) c->SetMouseTracking(on);
}

}  // namespace qm
