// A reference count over the mouse tracking of one container, so that several independent users
// (the night mode, the boosts of a scene) can each want tracking on and it stays on until the last
// of them lets go.
#pragma once

#include <memory>

#include "engine/widget.h"

namespace qm {

class MouseTrack {
 public:
  explicit MouseTrack(engine::Widget* container);

  // Switches tracking on (on every call) and counts one more user.
  void Retain();
  // Counts one user less; tracking goes off when the count reaches 0. A release with no user
  // left changes nothing.
  void Release();
  // Forgets the container; later calls only count.
  void Unload() { container_.reset(); }

  int counter() const { return counter_; }
  engine::Widget* container() const { return container_.lock().get(); }

 private:
  void SetTracking(bool on);

  std::weak_ptr<engine::Widget> container_;
  int counter_ = 0;
};

}  // namespace qm
