// Where a control of a screen stands, as the part that owns the control gives it to a hint that
// lights it or shows the press of a tap on it. The part answers with a place, never with its
// widget: the place holds the control weakly and lets only the hint overlay reach it (to show the
// press and to read where a zoom that runs leaves it) and the adviser (to hang its pointer beside
// it and know the tap on it); everyone else reads its rectangle.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/error.h"

#include "engine/geometry.h"
#include "engine/widget.h"

namespace qm {

class TutorialHintDialog;
namespace Adviser {
struct PlaceReader;
}

class ControlPlace {
 public:
  // No control: a hint's spot stands at its record's offset.
  ControlPlace() = default;
  // The place of a control, made by the part that owns it; none for none.
  static ControlPlace Of(engine::Widget* control) {
    ControlPlace place;
    if (control) place.control_ = control->weak_from_this();
    return place;
  }

  // The place of a control its part must have: a part without it is an error that names the
  // control and its owner.
  static ControlPlace Required(engine::Widget* control, std::string_view owner,
                               std::string_view name) {
    if (!control) throw GameError(std::string(owner) + " has no control " + std::string(name));
    return Of(control);
  }

  // Whether it names a control that is still there.
  explicit operator bool() const { return !control_.expired(); }
  // Where the screen shows the control now; none once it has gone.
  std::optional<engine::Rect> rect() const {
    std::shared_ptr<engine::Widget> control = control_.lock();
    return control ? std::optional<engine::Rect>(control->rect()) : std::nullopt;
  }

 private:
  friend class TutorialHintDialog;
  friend struct Adviser::PlaceReader;
  engine::Widget* control() const { return control_.lock().get(); }

  std::weak_ptr<engine::Widget> control_;
};

}  // namespace qm
