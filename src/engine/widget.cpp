// The widget base: tree, geometry, flags, fields, timers, listeners and deferred deletion.
#include "engine/widget.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "core/error.h"
#include "core/run.h"
#include "engine/engine.h"

namespace qm::engine {

// Keeps a tree in which parents own their children through shared references and children point
// back with raw pointers. Taking out a child or changing its z only marks the child list; reading
// children() then settles holes, order and slots together. Deletion takes two steps: a subtree is
// marked and its timers, transforms and listeners end at once, and FlushDeletions later detaches
// the widgets that were queued. Widgets registered for ticks are listed in the run's state beside
// a lifetime token, which tells whether the raw pointer may still be used.
struct TickCore {
  Widget* widget = nullptr;
  Lifetime::Token life;
};

namespace {
struct WidgetState {
  // Strong references, so a deleted widget outlives the call that deleted it and goes no earlier
  // than the flush.
  std::vector<WidgetRef> pending_deletions;
  std::vector<std::shared_ptr<TickCore>> ticking;
};
WidgetState& State() {
  return Run().Get<WidgetState>();
}

// From this many children on, FindChild looks them up by id instead of passing over them.
constexpr std::size_t kIndexedChildren = 16;
}  // namespace

// Children by id; a few children of one id are told apart by their drawing order.
struct Widget::ChildIndex {
  // Transparent, so FindChild can look up a string_view without building a string.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  // The pointers own nothing, so a child must leave the index whenever it leaves children_.
  std::unordered_map<std::string, std::vector<Widget*>, Hash, std::equal_to<>> by_id;
};

Widget::Widget(std::string id) : id_(std::move(id)) {}

// A child held elsewhere can outlive this widget, so its back pointer is cleared rather than left
// dangling.
Widget::~Widget() {
  // Nothing here may reach the current run: widgets also die while a run is torn down.
  for (auto& child : children_)
    if (child) child->parent_ = nullptr;
  for (auto& core : transforms_) core.reset();
  life_.End();
}

// ---- geometry ----

void Widget::SetRect(const Rect& r) {
  // The size is stored before the move, so OnMoved already sees the new one. Going from x 10 to x
  // 30 shifts every descendant by 20; an unchanged corner moves nothing and calls no OnMoved.
  rect_.w = r.w;
  rect_.h = r.h;
  Move(r.x - rect_.x, r.y - rect_.y);
}

void Widget::SetPosition(double x, double y) {
  Move(x - rect_.x, y - rect_.y);
}

void Widget::Move(double dx, double dy) {
  if (dx == 0 && dy == 0) return;
  MoveTree(dx, dy);
}

void Widget::MoveTree(double dx, double dy) {
  rect_.x += dx;
  rect_.y += dy;
  // A turned widget turns about its pivot, which moves with it.
  if (spin_angle_ != 0) {
    visual_.anchor.x += dx;
    visual_.anchor.y += dy;
  }
  OnMoved(dx, dy);
  // Holes are skipped rather than settled, since order does not matter for a shift. An index,
  // unlike an iterator, stays usable if an OnMoved override makes the list grow.
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i]) children_[i]->MoveTree(dx, dy);
}

void Widget::SetSize(double w, double h) {
  rect_.w = w;
  rect_.h = h;
}

// ---- tree ----

void Widget::SetId(std::string id) {
  // The parent's index is keyed by id, so the child has to leave it under the old id and return
  // under the new one.
  Widget* p = parent_ && parent_->child_index_ ? parent_ : nullptr;
  if (p) p->UnindexChild(this);
  id_ = std::move(id);
  if (p) p->IndexChild(this);
}

Widget* Widget::Attach(WidgetRef child) {
  if (!child || child.get() == this) return child.get();
  Assert(!child->IsAncestorOf(this), "a widget cannot be attached below itself");
  // The `child` reference keeps the widget alive while its old parent lets go. Attaching again to
  // the same parent also passes here and makes the child the newest of its z equals.
  if (child->parent_) child->parent_->DetachChild(child.get());
  Widget* raw = child.get();
  raw->parent_ = this;
  raw->attach_seq_ = ++next_child_seq_;
  raw->slot_ = children_.size();
  // The newest goes last among its z equals: in order at the end unless a sibling has a higher z.
  if (!children_.empty() && (!children_.back() || raw->DrawsBelow(*children_.back())))
    order_stale_ = true;
  children_.push_back(std::move(child));
  // A widget may arrive already deleted; uncounted, it would be handed out by NthChild's direct
  // lookup.
  if (raw->deleted_) ++deleted_children_;
  if (child_index_) IndexChild(raw);
  return raw;
}

WidgetRef Widget::Detach() {
  if (!parent_) return weak_from_this().lock();
  return parent_->DetachChild(this);
}

WidgetRef Widget::DetachChild(Widget* child) {
  if (!child || child->parent_ != this) return nullptr;
  // Relies on slot_ being the child's true position. Leaving a hole keeps the siblings' slots
  // valid, so nothing is searched or shifted.
  WidgetRef ref = std::move(children_[child->slot_]);  // leaves a hole
  ++holes_;
  if (child->deleted_) --deleted_children_;
  if (child_index_) UnindexChild(child);
  ref->parent_ = nullptr;
  // With children A, B, C, taking out B leaves one hole; taking out C then trims both places and
  // leaves none.
  while (!children_.empty() && !children_.back()) {  // holes at the end go at once
    children_.pop_back();
    --holes_;
  }
  return ref;
}

void Widget::DetachAllChildren() {
  // The old references stay in a local until the counters, the index and the back pointers are
  // reset, so a destructor run by their release finds this widget already empty.
  auto old = std::move(children_);
  children_.clear();
  holes_ = 0;
  order_stale_ = false;
  deleted_children_ = 0;
  child_index_.reset();
  for (auto& c : old)
    if (c) c->parent_ = nullptr;
}

void Widget::SettleChildren() const {
  if (holes_) {
    // Holes go before the sort, whose comparison dereferences every entry.
    std::erase_if(children_, [](const WidgetRef& c) { return !c; });
    holes_ = 0;
  }
  if (order_stale_) {
    // Siblings never share an attach_seq_, so the order is total and an unstable sort gives the
    // same result each time.
    std::sort(children_.begin(), children_.end(),
              [](const WidgetRef& a, const WidgetRef& b) { return a->DrawsBelow(*b); });
    order_stale_ = false;
  }
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->slot_ = i;
}

bool Widget::OutOfOrder(const Widget& child) const {
  // With the rest in order, a child is in order when its neighbours are; a hole beside it
  // hides a neighbour, so the order counts as stale then.
  const std::size_t at = child.slot_;
  if (at > 0 && (!children_[at - 1] || child.DrawsBelow(*children_[at - 1]))) return true;
  if (at + 1 < children_.size() && (!children_[at + 1] || children_[at + 1]->DrawsBelow(child)))
    return true;
  return false;
}

void Widget::IndexChild(Widget* child) const {
  child_index_->by_id[child->id_].push_back(child);
}

void Widget::UnindexChild(Widget* child) const {
  auto it = child_index_->by_id.find(child->id_);
  if (it == child_index_->by_id.end()) return;
  std::erase(it->second, child);
  // An id without children loses its entry, so ids no longer used do not pile up.
  if (it->second.empty()) child_index_->by_id.erase(it);
}

// With fewer than 16 children and no index, the first match in drawing order wins. From 16 on an
// index is built, and it stays in use even if the number falls again, until DetachAllChildren
// drops it. Children sharing an id are not kept sorted there, so the lowest drawn is found by
// comparison.
Widget* Widget::FindChild(std::string_view id) const {
  if (!child_index_) {
    const auto& kids = children();
    if (kids.size() < kIndexedChildren) {
      for (const auto& c : kids)
        if (c->id_ == id && !c->deleted_) return c.get();
      return nullptr;
    }
    child_index_ = std::make_unique<ChildIndex>();
    for (const auto& c : kids) IndexChild(c.get());
  }
  auto it = child_index_->by_id.find(id);
  if (it == child_index_->by_id.end()) return nullptr;
  Widget* first = nullptr;
  for (Widget* c : it->second)
    if (!c->deleted_ && (!first || c->DrawsBelow(*first))) first = c;
  return first;
}

Widget* Widget::NthChild(std::size_t n) const {
  const auto& kids = children();
  if (n == 0) return nullptr;
  if (deleted_children_ == 0) return n <= kids.size() ? kids[n - 1].get() : nullptr;
  // Only children that are not deleted lower n: with the first of three deleted, n = 1 gives the
  // second.
  for (const auto& c : kids)
    if (!c->deleted_ && --n == 0) return c.get();
  return nullptr;
}

Widget* Widget::FindDescendant(std::string_view id) const {
  for (const auto& c : children()) {
    if (c->deleted_) continue;
    if (c->id_ == id) return c.get();
    if (Widget* w = c->FindDescendant(id)) return w;
  }
  return nullptr;
}

bool Widget::IsAncestorOf(const Widget* other) const {
  // Starts at the parent, so a widget is not its own ancestor, and null gives false.
  for (const Widget* w = other ? other->parent_ : nullptr; w; w = w->parent_)
    if (w == this) return true;
  return false;
}

Widget* Widget::Root() {
  Widget* w = this;
  while (w->parent_) w = w->parent_;
  return w;
}

void Widget::SetZ(int z) {
  if (z_ == z) return;
  z_ = z;
  // Between siblings of z 1 and 5, going from 2 to 3 keeps the order, while 7 makes it stale. An
  // order already stale needs no test, as the next read sorts anyway.
  if (parent_ && !parent_->order_stale_ && parent_->OutOfOrder(*this)) parent_->order_stale_ = true;
}

// ---- flags ----

bool Widget::IsShown() const {
  for (const Widget* w = this; w; w = w->parent_)
    if (!w->visible_ || w->deleted_) return false;
  return true;
}

void Widget::SetAlpha(double alpha) {
  alpha_ = std::clamp(alpha, 0.0, 1.0);
}

double Widget::EffectiveAlpha() const {
  // An alpha of 0.5 inside a parent of 0.5 gives 0.25 when no transform changes either.
  double a = alpha_ * visual_.alpha;
  return parent_ ? a * parent_->EffectiveAlpha() : a;
}

bool Widget::IsFrozen() const {
  for (const Widget* w = this; w; w = w->parent_)
    if (w->frozen_) return true;
  return false;
}

// ---- fields ----

void Widget::SetField(const std::string& name, WidgetRef widget) {
  // Null removes the name, a list of that name included. Thus fields_ holds no null, and GetField
  // can dereference what it finds.
  if (!widget) {
    RemoveField(name);
    return;
  }
  fields_[name] = std::move(widget);
}

Widget* Widget::GetField(std::string_view name) const {
  auto it = fields_.find(name);
  if (it == fields_.end() || it->second->deleted_) return nullptr;
  return it->second.get();
}

void Widget::RemoveField(std::string_view name) {
  if (auto it = fields_.find(name); it != fields_.end()) fields_.erase(it);
  if (auto it = field_lists_.find(name); it != field_lists_.end()) field_lists_.erase(it);
}

void Widget::SetFieldList(const std::string& name, std::vector<WidgetRef> widgets) {
  field_lists_[name] = std::move(widgets);
}

void Widget::AddToFieldList(const std::string& name, WidgetRef widget) {
  field_lists_[name].push_back(std::move(widget));
}

const std::vector<WidgetRef>* Widget::GetFieldList(std::string_view name) const {
  auto it = field_lists_.find(name);
  return it == field_lists_.end() ? nullptr : &it->second;
}

std::vector<std::string> Widget::FieldNames() const {
  std::vector<std::string> names;
  for (const auto& [n, w] : fields_) names.push_back(n);
  for (const auto& [n, l] : field_lists_) names.push_back(n);
  // A name can stand in both maps, and unique drops only adjacent repeats, so the sort must come
  // first.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

// ---- timers ----

Timer& Widget::AddTimer(const std::string& id) {
  // One look into the table, whether the timer is there or made.
  auto [at, added] = timers_.try_emplace(id);
  if (!added) return *at->second;
  // The table already has the entry, with a null pointer; left there after a throw, it would be
  // dereferenced by the next AddTimer of that id.
  try {
    at->second = std::make_unique<Timer>(id);
  } catch (...) {
    timers_.erase(at);
    throw;
  }
  at->second->SetOwner(this);
  // MarkDeleted has already gone through the timers by then, so a late one is stopped here.
  if (deleted_) at->second->Stop();
  return *at->second;
}

Timer* Widget::GetTimer(std::string_view id) const {
  auto it = timers_.find(id);
  return it == timers_.end() ? nullptr : it->second.get();
}

void Widget::RemoveTimer(std::string_view id) {
  if (auto it = timers_.find(id); it != timers_.end()) timers_.erase(it);
}

// ---- events ----

ListenerId Widget::AddListener(std::string type, Handler handler, const Lifetime* owner) {
  return listeners_.Add(std::move(type), std::move(handler), owner);
}

void Widget::Dispatch(Event event) {
  if (deleted_) return;
  auto keep_alive = weak_from_this().lock();  // a listener may detach this widget
  event.target = this;
  listeners_.Dispatch(event);
}

void Widget::Dispatch(const std::string& type, Value value) {
  Event e;
  e.type = type;
  e.value = std::move(value);
  Dispatch(std::move(e));
}

// ---- deletion ----

void Widget::MarkDeleted() {
  if (deleted_) return;
  // Set before the rest, so that a Delete called from OnDeleted returns at once and the parent's
  // count rises only once.
  deleted_ = true;
  if (parent_) ++parent_->deleted_children_;
  for (auto& [id, t] : timers_) t->Stop();
  StopTransforms();
  listeners_.Clear();
  life_.End();
  OnDeleted();
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i]) children_[i]->MarkDeleted();
}

void Widget::Delete() {
  if (deleted_) return;
  MarkDeleted();
  // Only this widget is queued; its marked descendants leave with it. One that no shared reference
  // owns is marked but not queued.
  if (auto self = weak_from_this().lock()) State().pending_deletions.push_back(std::move(self));
}

void FlushDeletions() {
  auto& s = State();
  while (!s.pending_deletions.empty()) {
    // The list is taken over whole because releasing a batch can run destructors that delete more
    // widgets; those land in the emptied list and get the next round.
    auto batch = std::move(s.pending_deletions);
    s.pending_deletions.clear();
    for (auto& w : batch) w->Detach();
    batch.clear();  // the last references go here
  }
}

int PendingDeletions() {
  return static_cast<int>(State().pending_deletions.size());
}

// ---- input defaults ----

Widget* Widget::HitTest(double x, double y, double press_margin) {
  if (!visible_ || deleted_) return nullptr;
  const auto& kids = children();
  // Goes from the topmost child down, before the widget itself and without testing its rectangle,
  // so a child lying outside its parent can still be hit.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (Widget* hit = (*it)->HitTest(x, y, press_margin)) return hit;
  if (mouse_transparent_) return nullptr;
  Rect area = ReactsToTaps() ? rect_.Grown(press_margin) : rect_;
  return area.Contains(x, y) ? this : nullptr;
}

bool Widget::ReactsToTaps() const {
  return listeners_.Has(kEventClick) || listeners_.Has(kEventTouchDown) ||
         listeners_.Has(kEventTouchUp);
}

bool Widget::ReleaseInside(double x, double y, double release_margin) const {
  return IsShown() && rect_.Grown(release_margin).Contains(x, y);
}

namespace {
Event TouchEvent(const char* type, double x, double y) {
  Event e;
  e.type = type;
  e.pos = {x, y};
  return e;
}
}  // namespace

void Widget::OnTouchDown(double x, double y) {
  Dispatch(TouchEvent(kEventTouchDown, x, y));
}

void Widget::OnTouchMove(double, double) {}

void Widget::OnTouchUp(double x, double y, bool inside) {
  Dispatch(TouchEvent(kEventTouchUp, x, y));
  // Dispatch does nothing on a deleted widget, so a touch-up listener that deletes this one also
  // stops the click.
  if (inside) Dispatch(TouchEvent(kEventClick, x, y));
}

// ---- ticking ----

void Widget::RegisterTicking() {
  // A second entry for the same widget would tick it twice a frame.
  if (ticking_ || deleted_) return;
  ticking_ = true;
  auto core = std::make_shared<TickCore>();
  core->widget = this;
  core->life = life_.GetToken();
  tick_core_ = core;
  State().ticking.push_back(std::move(core));
}

void AdvanceTicking(double ms) {
  auto& s = State();
  // The bound is fixed beforehand, so a widget registered during a Tick waits for the next pass.
  const std::size_t end = s.ticking.size();
  for (std::size_t i = 0; i < end; ++i) {
    // Copied, since a registration during Tick can move the vector's storage.
    auto core = s.ticking[i];
    // Tested before the raw pointer is touched: both MarkDeleted and the destructor end the
    // lifetime.
    if (!core->life.Alive()) continue;
    Widget* w = core->widget;
    if (w->IsFrozen()) continue;
    auto keep_alive = w->weak_from_this().lock();
    Guard([&] { w->Tick(ms); });
  }
  // Dead entries go only after the loop, which keeps its indexes valid.
  std::erase_if(s.ticking, [](const std::shared_ptr<TickCore>& c) { return !c->life.Alive(); });
}

}  // namespace qm::engine
