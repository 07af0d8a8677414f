// Events of the engine: a typed event with a target widget and a value, listener lists bound to
// an object and a method (or a function with an owner whose lifetime ends the listener), and a
// bus for the game's custom events dispatched by name.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/value.h"
#include "engine/geometry.h"

namespace qm::engine {

class Widget;

// Event types the engine's widgets dispatch.
inline constexpr const char* kEventClick = "click";           // tap released on the widget
inline constexpr const char* kEventTouchDown = "touch_down";  // tap pressed on the widget
inline constexpr const char* kEventTouchUp = "touch_up";      // tap released (anywhere)
inline constexpr const char* kEventMouseMove = "mouse_move";  // pointer moved (tracking on)
inline constexpr const char* kEventTimer = "timer_expired";   // value: the timer's id
inline constexpr const char* kEventTransformStarted = "transform_started";
inline constexpr const char* kEventTransformFinished = "transform_finished";
inline constexpr const char* kEventAnimationFinished = "animation_finished";  // value: animation id
inline constexpr const char* kEventPageChanged = "page_changed";              // value: the new page
inline constexpr const char* kEventScrollFinished = "scroll_finished";
inline constexpr const char* kEventScrolled = "scrolled";           // a scroll view's offset moved
inline constexpr const char* kEventValueChanged = "value_changed";  // value: the new value
inline constexpr const char* kEventEntityPress = "entity_press";    // source: the entity (or none)
inline constexpr const char* kEventEntityClick = "entity_click";    // released on the pressed one
inline constexpr const char* kEventEntityRelease = "entity_release";  // end of a tap or a drag
inline constexpr const char* kEventEntityDrag = "entity_drag";        // a dragged entity moved
inline constexpr const char* kEventFadeInCompleted = "fade_in_completed";
inline constexpr const char* kEventFadeOutCompleted = "fade_out_completed";

struct Event {
  std::string type;
  Widget* target = nullptr;  // the widget that dispatched it; none for bus events
  Value value;               // payload of the event's type (nil when it has none)
  Point pos;                 // pointer position of touch events, in screen space
  Widget* source = nullptr;  // a related widget: the entity of entity events, the touched child
};

// The life of an object that listens. A listener bound to an owner is skipped and dropped once
// the owner's lifetime has ended (the owner was destroyed, or `End` was called, as `Delete` of a
// widget does). A copy of an object gets a lifetime of its own.
class Lifetime {
  struct Block {
    bool ended = false;
  };

 public:
  Lifetime() : block_(std::make_shared<Block>()) {}
  Lifetime(const Lifetime&) : Lifetime() {}
  Lifetime& operator=(const Lifetime&) { return *this; }
  ~Lifetime() { block_->ended = true; }

  void End() { block_->ended = true; }
  bool Ended() const { return block_->ended; }

  // A weak handle that outlives the owner and tells whether it still lives.
  class Token {
   public:
    Token() = default;
    // False for a token of no owner.
    bool Bound() const { return bound_; }
    // True while the owner lives; always true for a token of no owner.
    bool Alive() const {
      if (!bound_) return true;
      auto b = block_.lock();
      return b && !b->ended;
    }

   private:
    friend class Lifetime;
    std::weak_ptr<Block> block_;
    bool bound_ = false;
  };
  Token GetToken() const {
    Token t;
    t.block_ = block_;
    t.bound_ = true;
    return t;
  }

 private:
  std::shared_ptr<Block> block_;
};

using ListenerId = std::uint64_t;
using Handler = std::function<void(const Event&)>;

// An ordered list of listeners by event type. Listeners run in the order of addition. A listener
// added during a dispatch waits for the next dispatch; one removed during a dispatch is not called
// any more. A failing listener is reported through the engine's error sink and the others still
// run.
class ListenerList {
 public:
  ListenerId Add(std::string type, Handler handler, const Lifetime* owner = nullptr);
  void Remove(ListenerId id);
  // Removes every listener of that type.
  void RemoveType(const std::string& type);
  // Removes every listener bound to that owner.
  void RemoveOwner(const Lifetime* owner);
  void Clear();
  bool Has(const std::string& type) const;
  std::size_t Size() const;
  // Calls the live listeners of the event's type.
  void Dispatch(const Event& event);

 private:
  struct Entry {
    ListenerId id;
    std::string type;
    Handler handler;
    const Lifetime* owner;
    Lifetime::Token token;
    bool removed = false;
  };
  std::vector<Entry> entries_;
  int dispatching_ = 0;
};

// A handler made of an object and its method.
template <class T>
Handler Bind(T* object, void (T::*method)(const Event&)) {
  return [object, method](const Event& e) { (object->*method)(e); };
}

// The bus of custom events, dispatched by type to listeners anywhere in the game.
ListenerId AddGlobalListener(std::string type, Handler handler, const Lifetime* owner = nullptr);
template <class T>
ListenerId AddGlobalListener(std::string type, T* object, void (T::*method)(const Event&)) {
  const Lifetime* owner = nullptr;
  if constexpr (requires { object->lifetime(); }) owner = &object->lifetime();
  return AddGlobalListener(std::move(type), Bind(object, method), owner);
}
void RemoveGlobalListener(ListenerId id);
void RemoveGlobalListeners(const Lifetime* owner);
// Dispatches a custom event to the bus's listeners of its type, at once.
void DispatchGlobal(const Event& event);
void DispatchGlobal(const std::string& type, Value value = {});

}  // namespace qm::engine
