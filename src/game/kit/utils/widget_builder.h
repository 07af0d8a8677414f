// The standard widget builder: one function per widget kind reads a layout entry, applies the
// defaults, places the widget relative to its container (the entry's rect moved by the position
// the container has now), attaches it as the container's newest child and returns it.
//
// Entry fields, each applied only when present:
//   every kind but the emitter: rect {x, y, width, height}
//   labels and buttons: text, font (an id, or {font, shadow font, {dx, dy}}; `fonts` when there
//                       is no `font`), alignment
//   images, labels and both progress bars: mouse_transparent (true lets taps through)
//   image: hotspot {x, y}, sprite ("nill_spr"), fill_mode (1 tiled, 2 mirrored tiled) with
//          tex_size {width, height} and, mirrored, flip {horizontal, vertical}
//   button: sprites {up, over, down, disabled, hit} or sprite_up, sprite_over, sprite_down,
//           sprite_disable, sprite_hit (each "nill_spr" when missing), offset {dx, dy}
//   progress bar: back_sprite, front_sprite, render_mode (0 left to right when absent),
//                 charge_mode (passed on as given)
//   circular progress bar: back_sprite, full_sprite, crest_sprite ("nill_spr"), direction
//                          (0 clockwise when absent, 1 counter-clockwise); fill speed 0
//   emitter: effect with loop, scale, pos {x, y} (moved by the container's position)
// Flags (mouse_transparent, loop, flip) count when truthy: any value but nil and false.
#pragma once

#include <functional>
#include <string>

#include "core/value.h"
#include "engine/button.h"
#include "engine/circle_progress_bar.h"
#include "engine/events.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/particle_emitter.h"
#include "engine/progress_bar.h"
#include "engine/widget.h"

namespace qm::GUICreator {

// Stores the widget on the owner as the field named by its id, so that dotted field paths reach
// it; answers the widget.
template <class W>
W* KeepAsField(engine::Widget& owner, W* widget) {
  owner.SetField(widget->id(), widget->shared_from_this());
  return widget;
}

// A click handler: called with its object (the one given, else the container) and the event.
using ClickHandler = std::function<void(engine::Widget* object, const engine::Event& event)>;

// A missing container is an assertion, a missing entry a GameError naming the widget id; an empty
// entry gives a widget with every default. A build that fails attaches nothing.
engine::Image* AddImage(engine::Widget* container, const std::string& id, const TableRef& entry);
engine::Label* AddLabel(engine::Widget* container, const std::string& id, const TableRef& entry);
// A badge's plate under the label's text, from the entry's `plate = { red, green, blue, alpha }`
// (each 0 to 255, alpha 255 when left out); nothing without one.
void ApplyPlate(engine::Label* label, const TableRef& entry);
// The handler, when given, listens to the button's clicks for as long as its object lives.
engine::Button* AddButton(engine::Widget* container, const std::string& id, const TableRef& entry,
                          ClickHandler handler = {}, engine::Widget* object = nullptr);
engine::ProgressBar* AddProgressBar(engine::Widget* container, const std::string& id,
                                    const TableRef& entry);
engine::CircleProgressBar* AddCircleProgressBar(engine::Widget* container, const std::string& id,
                                                const TableRef& entry);
engine::ParticleEmitter* AddEmitter(engine::Widget* container, const std::string& id,
                                    const TableRef& entry);

// The checks every builder makes first: a missing container is an assertion, a missing entry a
// GameError naming the widget id.
void CheckArguments(engine::Widget* container, const std::string& id, const TableRef& entry);
// An offset list {x, y} whose missing or non-number elements count 0.
engine::Point OffsetOf(const Value& v);

}  // namespace qm::GUICreator
