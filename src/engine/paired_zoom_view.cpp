// Paired zoom views.
#include "engine/paired_zoom_view.h"

namespace qm::engine {

// Each view's move event runs Follow, which copies the moved view's state onto its partner. The
// pair holds both views weakly, so when either is gone the other moves alone and the switches skip
// the missing one. If a view is missing or both are the same, no listeners are added.
PairedZoomView::PairedZoomView(std::string id, const std::shared_ptr<ZoomView>& left,
                               const std::shared_ptr<ZoomView>& right)
    : Widget(std::move(id)), left_(left), right_(right) {
  if (!left || !right || left == right) return;
  ZoomView* l = left.get();
  ZoomView* r = right.get();
  l->AddListener(
      kEventViewMoved, [this, l, r](const Event&) { Follow(l, r); }, &lifetime());
  r->AddListener(
      kEventViewMoved, [this, l, r](const Event&) { Follow(r, l); }, &lifetime());
}

void PairedZoomView::Follow(ZoomView* moved, ZoomView* other) {
  // The two views' pointers are good while both are held: a listener of a deleted view ends.
  if (following_ || !left() || !right()) return;
  // Setting the partner's state may report a move of its own; while this flag is up such a report
  // returns at the check above instead of bouncing back.
  following_ = true;
  other->SetViewState(moved->view_state());
  following_ = false;
}

void PairedZoomView::EnableZoom(bool on) {
  if (auto* l = left()) l->EnableZoom(on);
  if (auto* r = right()) r->EnableZoom(on);
}

void PairedZoomView::EnableScrolling(bool on) {
  if (auto* l = left()) l->EnableScrolling(on);
  if (auto* r = right()) r->EnableScrolling(on);
}

std::string PairedZoomView::Describe() const {
  auto name = [](ZoomView* v) { return v ? v->id() : std::string("none"); };
  return "left=" + name(left()) + " right=" + name(right());
}

}  // namespace qm::engine
