// `HoBonusAdviser`: the pointer that shows the player a usable bonus when a scene's time runs low.
// It plays once over the bonus's cell, pointing down, and then hides by itself; it is shown at most
// once in its life, and each scene's bonus panel makes its own, so at most once per visit.
#pragma once

#include <memory>

#include "engine/geometry.h"
#include "engine/widget.h"
#include "game/ui/dialogs/pointer_object.h"

namespace qm {

class HoBonusAdviser : public engine::Widget {
 public:
  HoBonusAdviser();

  // Aims the pointer at the rect from above.
  void Initialize(const engine::Rect& rect);
  // Plays the pointer and marks the adviser shown; does nothing once shown.
  void Start();
  bool IsShown() const { return shown_; }
  // Stops and hides the pointer.
  void Stop();
  // Whether the pointer is playing.
  bool IsActive() const;
  PointerObject* pointer() const { return pointer_.get(); }

 private:
  void EnsurePointer();

  bool shown_ = false;
  std::shared_ptr<PointerObject> pointer_;
};

}  // namespace qm
