// Where a control of a screen stands, as the part that owns the control gives it to a hint that
// lights it or shows the press of a tap on it. The part answers with a place, never with its
// widget: the place holds the control weakly and lets only the hint overlay reach it (to show the
// press and to read where a zoom that runs leaves it) and the adviser (to hang its pointer beside
// it and know the tap on it); everyone else reads its rectangle. A control that serves one thing
// after another (a pooled cell's button, bound to one row and then another) gives its place with
// the binding it serves now: the place goes with that binding, as it would with the control.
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

// What a reused control stands for now; the part renews it when the control is bound to
// something else, and every place taken under the old binding is gone.
class PlaceBinding {
 public:
  PlaceBinding() : token_(std::make_shared<char>()) {}
  void Renew() { token_ = std::make_shared<char>(); }

 private:
  friend class ControlPlace;
  std::shared_ptr<char> token_;
};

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
  // The place of a control while it serves its binding now.
  static ControlPlace Of(engine::Widget* control, const PlaceBinding& binding) {
    ControlPlace place = Of(control);
    place.binding_ = binding.token_;
    place.bound_ = true;
    return place;
  }

  // The place of a control its part must have: a part without it is an error that names the
  // control and its owner.
  static ControlPlace Required(engine::Widget* control, std::string_view owner,
                               std::string_view name) {
    if (!control) throw GameError(std::string(owner) + " has no control " + std::string(name));
    return Of(control);
  }
  static ControlPlace Required(engine::Widget* control, const PlaceBinding& binding,
                               std::string_view owner, std::string_view name) {
    ControlPlace place = Required(control, owner, name);
    return place ? Of(control, binding) : place;
  }

  // Whether it names a control that is still there.
  explicit operator bool() const { return control() != nullptr; }
  // Where the screen shows the control now; none once it has gone.
  std::optional<engine::Rect> rect() const {
    engine::Widget* control = this->control();
    return control ? std::optional<engine::Rect>(control->rect()) : std::nullopt;
  }

 private:
  friend class TutorialHintDialog;
  friend struct Adviser::PlaceReader;
  // The control, while it is there and serves the binding the place was taken under.
  engine::Widget* control() const {
    if (bound_ && binding_.expired()) return nullptr;
    return control_.lock().get();
  }

  std::weak_ptr<engine::Widget> control_;
  std::weak_ptr<char> binding_;
  bool bound_ = false;
};

}  // namespace qm
