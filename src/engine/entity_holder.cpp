// Entity holders: tap detection with the smart-tap area, and dragging entities.
#include "engine/entity_holder.h"

#include "engine/tree_dump.h"

namespace qm::engine {

EntityHolder::EntityHolder(std::string id) : Widget(std::move(id)) {}

std::vector<Entity*> EntityHolder::Entities() const {
  std::vector<Entity*> out;
  for (const auto& c : children())
    if (auto* e = dynamic_cast<Entity*>(c.get()); e && !e->IsDeleted()) out.push_back(e);
  return out;
}

void EntityHolder::SetSmartTap(bool on, double margin) {
  smart_tap_ = on;
  smart_margin_ = margin;
}

// Walks the children from last to first, so the topmost entity wins, even when the point lies only
// in its smart-tap margin and squarely inside a lower one. With a margin of 10, an entity whose
// left edge is at 100 is picked from 90 on.
Entity* EntityHolder::EntityAt(double x, double y) const {
  const auto& kids = children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    auto* e = dynamic_cast<Entity*>(it->get());
    if (!e || e->IsDeleted() || !e->IsVisible() || e->IsMouseTransparent()) continue;
    Rect area = smart_tap_ ? e->rect().Grown(smart_margin_) : e->rect();
    if (area.Contains(x, y)) return e;
  }
  return nullptr;
}

// The static_cast holds because OnTouchDown stores nothing but entities in pressed_. An entity
// deleted during the press counts as none.
Entity* EntityHolder::pressed_entity() const {
  auto w = pressed_.lock();
  return w && !w->IsDeleted() ? static_cast<Entity*>(w.get()) : nullptr;
}

// Entities are tried first, so one that sticks out of the holder's rectangle can still be pressed.
// press_margin widens only the holder's own rectangle.
Widget* EntityHolder::HitTest(double x, double y, double press_margin) {
  if (!IsVisible() || IsDeleted() || IsMouseTransparent()) return nullptr;
  if (EntityAt(x, y)) return this;
  if (share_touches_) return nullptr;
  return rect().Grown(press_margin).Contains(x, y) ? this : nullptr;
}

bool EntityHolder::CapturesDrag() const {
  Entity* e = pressed_entity();
  return e && e->draggable();
}

// The margins add up: smart tap 10 and release margin 5 accept a release up to 15 outside the
// entity. With no pressed entity left, the holder's rectangle decides.
bool EntityHolder::ReleaseInside(double x, double y, double release_margin) const {
  if (!IsShown()) return false;
  if (Entity* e = pressed_entity()) {
    Rect area = smart_tap_ ? e->rect().Grown(smart_margin_) : e->rect();
    return area.Grown(release_margin).Contains(x, y);
  }
  return rect().Grown(release_margin).Contains(x, y);
}

namespace {
Event EntityEvent(const char* type, Entity* e, double x, double y) {
  Event ev;
  ev.type = type;
  ev.source = e;
  if (e) ev.value = e->id();
  ev.pos = {x, y};
  return ev;
}
}  // namespace

// A press at (110, 60) on an entity at (100, 50) gives grab_ (10, 10), so a move to (130, 60) puts
// it at (120, 50) without a jump. grab_ is set before the dispatch so that a press listener can
// replace it through HoldPressedAt.
void EntityHolder::OnTouchDown(double x, double y) {
  Entity* e = EntityAt(x, y);
  pressed_ = e ? e->weak_from_this() : std::weak_ptr<Widget>();
  if (e) grab_ = {x - e->pos().x, y - e->pos().y};
  Dispatch(EntityEvent(kEventEntityPress, e, x, y));
}

void EntityHolder::OnTouchMove(double x, double y) {
  Entity* e = pressed_entity();
  if (!e || !e->draggable()) return;
  e->SetPos(x - grab_.x, y - grab_.y);
  Dispatch(EntityEvent(kEventEntityDrag, e, x, y));
}

// pressed_ is cleared before the events go out, so listeners already see no pressed entity. `keep`
// holds the entity alive through both dispatches, since a release listener may drop it and the
// click event still points to it.
void EntityHolder::OnTouchUp(double x, double y, bool inside) {
  Entity* e = pressed_entity();
  if (e && e->draggable()) e->SetPos(x - grab_.x, y - grab_.y);
  pressed_.reset();
  auto keep = e ? e->weak_from_this().lock() : nullptr;
  Dispatch(EntityEvent(kEventEntityRelease, e, x, y));
  if (inside && !IsDeleted()) Dispatch(EntityEvent(kEventEntityClick, e, x, y));
}

void EntityHolder::OnTouchCancel() {
  pressed_.reset();
}

std::string EntityHolder::Describe() const {
  std::string out = "entities=" + std::to_string(Entities().size());
  if (smart_tap_) out += " smart_tap=" + DumpNumber(smart_margin_);
  if (share_touches_) out += " shared";
  return out;
}

}  // namespace qm::engine
