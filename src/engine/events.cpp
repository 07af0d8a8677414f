// Listener lists and the bus of custom events.
#include "engine/events.h"

#include <algorithm>

#include "core/run.h"
#include "engine/engine.h"

namespace qm::engine {

namespace {
// One counter serves the bus and every other listener list of the run, so an id handed out by one
// list never matches an entry in another.
struct EventState {
  ListenerId next_id = 1;
  ListenerList bus;
};
EventState& State() {
  return Run().Get<EventState>();
}
}  // namespace

ListenerId ListenerList::Add(std::string type, Handler handler, const Lifetime* owner) {
  ListenerId id = State().next_id++;
  Entry e{id, std::move(type), std::move(handler), owner, {}, false};
  if (owner) e.token = owner->GetToken();
  entries_.push_back(std::move(e));
  return id;
}

// During a dispatch the entry is only marked: erasing it would shift the indices the loop in
// Dispatch walks by. The mark already keeps a listener that has not had its turn from running, and
// the outermost Dispatch erases it at the end.
void ListenerList::Remove(ListenerId id) {
  for (auto& e : entries_)
    if (e.id == id) e.removed = true;
  if (!dispatching_) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

void ListenerList::RemoveType(const std::string& type) {
  for (auto& e : entries_)
    if (e.type == type) e.removed = true;
  if (!dispatching_) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

// Listeners added without an owner store a null one, so without this early return a null argument
// would remove all of them.
void ListenerList::RemoveOwner(const Lifetime* owner) {
  if (!owner) return;
  for (auto& e : entries_)
    if (e.owner == owner) e.removed = true;
  if (!dispatching_) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

void ListenerList::Clear() {
  for (auto& e : entries_) e.removed = true;
  if (!dispatching_) entries_.clear();
}

bool ListenerList::Has(const std::string& type) const {
  for (const auto& e : entries_)
    if (!e.removed && e.type == type && e.token.Alive()) return true;
  return false;
}

std::size_t ListenerList::Size() const {
  std::size_t n = 0;
  for (const auto& e : entries_)
    if (!e.removed && e.token.Alive()) ++n;
  return n;
}

// dispatching_ is a depth, not a flag, because a listener may dispatch on the same list again. If
// the first of three listeners adds a fourth, this pass still stops at three, while a nested
// dispatch started afterwards reaches all four.
void ListenerList::Dispatch(const Event& event) {
  // Listeners added during this dispatch are past `end` and wait for the next one. The entries
  // are looked up by index because a listener may add to the vector.
  const std::size_t end = entries_.size();
  ++dispatching_;
  for (std::size_t i = 0; i < end && i < entries_.size(); ++i) {
    if (entries_[i].removed || entries_[i].type != event.type) continue;
    // The owner has ended without removing its listener, so the handler may refer to things that
    // are gone and must not run.
    if (!entries_[i].token.Alive()) {
      entries_[i].removed = true;
      continue;
    }
    Handler handler = entries_[i].handler;  // the entry may move while it runs
    // A handler that throws is reported and the next one still runs; the depth count below is
    // reached as well, without which the list would never be compacted again.
    Guard([&] { handler(event); });
  }
  // Only the outermost dispatch erases, when no loop holds an index into the entries.
  if (--dispatching_ == 0)
    std::erase_if(entries_, [](const Entry& e) { return e.removed || !e.token.Alive(); });
}

ListenerId AddGlobalListener(std::string type, Handler handler, const Lifetime* owner) {
  return State().bus.Add(std::move(type), std::move(handler), owner);
}

void RemoveGlobalListener(ListenerId id) {
  State().bus.Remove(id);
}
void RemoveGlobalListeners(const Lifetime* owner) {
  State().bus.RemoveOwner(owner);
}
void DispatchGlobal(const Event& event) {
  State().bus.Dispatch(event);
}

// Only type and value are filled in; the event's other fields keep their defaults.
void DispatchGlobal(const std::string& type, Value value) {
  Event e;
  e.type = type;
  e.value = std::move(value);
  DispatchGlobal(e);
}

}  // namespace qm::engine
