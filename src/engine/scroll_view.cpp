// Scroll views: dragging, paging and animated page scrolls.
#include "engine/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/painter.h"
#include "engine/tree_dump.h"

namespace qm::engine {

namespace {
// Shows a window onto a content widget by moving that widget against an offset. Every offset
// change goes through ScrollTo, which clamps it, moves the content and sends the scrolled event. A
// drag runs from DragBegan through DragTo to DragEnded, where Settle picks a page if paging is on
// and ScrollToPage starts an animation that Tick carries on. Page numbers are worked out from the
// offset each time, and CheckPageChange compares them with the last ones reported.
int PageOf(double offset, double max_offset, double pitch, int count) {
  if (pitch <= 0) return 0;
  // The end of the content is the last page even when that page is short. With a maximum of 210
  // and a pitch of 100 there are 4 pages, and offset 210 gives page 3 where rounding would give 2.
  if (offset >= max_offset - 1e-6 && max_offset > 0) return count - 1;
  // Rounds to the nearest page: with a pitch of 100, offset 149 is page 1 and 150 is page 2.
  return std::clamp(static_cast<int>(std::floor(offset / pitch + 0.5)), 0, count - 1);
}

int PageCount(double max_offset, double pitch) {
  if (pitch <= 0 || max_offset <= 0) return 1;
  // A partial page counts as a whole one: 210 over 100 gives 3 + 1 = 4. The small subtraction
  // keeps a rounding error in an exact multiple from adding a page.
  return static_cast<int>(std::ceil(max_offset / pitch - 1e-9)) + 1;
}
}  // namespace

ScrollView::ScrollView(std::string id) : Widget(std::move(id)) {
  content_ = Make<Widget>("content");
  Attach(content_);
}

void ScrollView::SetScrollEnabled(bool horizontal, bool vertical) {
  scroll_x_ = horizontal;
  scroll_y_ = vertical;
}

void ScrollView::SetPaging(bool horizontal, bool vertical) {
  page_x_ = horizontal;
  page_y_ = vertical;
}

Point ScrollView::PageSize() const {
  // An axis with no page size of its own uses the view's size.
  return {page_size_.x > 0 ? page_size_.x : width(), page_size_.y > 0 ? page_size_.y : height()};
}

void ScrollView::SetContentSize(double w, double h) {
  content_size_set_ = true;
  content_size_ = {w, h};
  content_->SetSize(w, h);
  // Scrolling to the same offset clamps it to the new range, which pulls the view back if the
  // content shrank.
  ScrollTo(offset_.x, offset_.y);
}

Point ScrollView::ContentSize() const {
  if (content_size_set_) return content_size_;
  Point size;
  for (const auto& c : content_->children()) {
    if (c->IsDeleted()) continue;
    // Measured from the content's own position, which moves with scrolling, so the size does not
    // depend on the offset.
    size.x = std::max(size.x, c->rect().Right() - content_->x());
    size.y = std::max(size.y, c->rect().Bottom() - content_->y());
  }
  return size;
}

void ScrollView::SetScrollDurations(double per_page_s, double max_s) {
  per_page_s_ = std::max(0.0, per_page_s);
  // Kept at or above the per-page time, because the clamp in ScrollToPage needs its upper bound
  // not to be below its lower one.
  max_s_ = std::max(per_page_s_, max_s);
}

Point ScrollView::MaxOffset() const {
  Point c = ContentSize();
  return {std::max(0.0, c.x - width()), std::max(0.0, c.y - height())};
}

void ScrollView::ScrollTo(double ox, double oy) {
  Point max = MaxOffset();
  // An axis that is switched off keeps its present offset, whatever was asked for.
  ox = scroll_x_ ? std::clamp(ox, 0.0, max.x) : offset_.x;
  oy = scroll_y_ ? std::clamp(oy, 0.0, max.y) : offset_.y;
  double dx = ox - offset_.x, dy = oy - offset_.y;
  if (dx == 0 && dy == 0) return;
  offset_ = {ox, oy};
  // The content moves against the offset: scrolling right by 30 shifts it left by 30.
  content_->Move(-dx, -dy);
  Dispatch(kEventScrolled);
}

int ScrollView::PageCountX() const {
  return PageCount(MaxOffset().x, PageSize().x + page_spacing_);
}
int ScrollView::PageCountY() const {
  return PageCount(MaxOffset().y, PageSize().y + page_spacing_);
}
int ScrollView::PageX() const {
  return PageOf(offset_.x, MaxOffset().x, PageSize().x + page_spacing_, PageCountX());
}
int ScrollView::PageY() const {
  return PageOf(offset_.y, MaxOffset().y, PageSize().y + page_spacing_, PageCountY());
}

void ScrollView::ScrollToPage(int px, int py, bool animated) {
  px = std::clamp(px, 0, PageCountX() - 1);
  py = std::clamp(py, 0, PageCountY() - 1);
  Point max = MaxOffset();
  // The last page may start short of a full pitch: page 3 at pitch 100 with a maximum of 210 goes
  // to 210, not 300.
  Point to{std::min(max.x, px * (PageSize().x + page_spacing_)),
           std::min(max.y, py * (PageSize().y + page_spacing_))};
  if (!scroll_x_) to.x = offset_.x;
  if (!scroll_y_) to.y = offset_.y;
  if (!animated) {
    animating_ = false;
    ScrollTo(to.x, to.y);
    CheckPageChange();
    return;
  }
  double pages = std::max(std::abs(px - PageX()), std::abs(py - PageY()));
  // The axis with more pages to cross sets the time. At 0.3 s a page and at most 1 s, two pages
  // take 600 ms, five take 1000 ms, and settling back on the same page takes 300 ms.
  anim_duration_ = std::clamp(per_page_s_ * pages, per_page_s_, max_s_) * 1000;
  anim_from_ = offset_;
  anim_to_ = to;
  anim_time_ = 0;
  animating_ = true;
  RegisterTicking();
}

void ScrollView::StopScrolling() {
  animating_ = false;
}

void ScrollView::Tick(double ms) {
  if (!animating_) return;
  anim_time_ += ms;
  double f = anim_duration_ > 0 ? std::min(1.0, anim_time_ / anim_duration_) : 1;
  // Each position is computed from the start and end points, so rounding does not build up and the
  // last tick lands on the target.
  ScrollTo(anim_from_.x + (anim_to_.x - anim_from_.x) * f,
           anim_from_.y + (anim_to_.y - anim_from_.y) * f);
  CheckPageChange();
  if (f >= 1) {
    animating_ = false;
    Dispatch(kEventScrollFinished);
  }
}

void ScrollView::CheckPageChange() {
  int px = PageX(), py = PageY();
  if (px == last_page_x_ && py == last_page_y_) return;
  // Stored before the event is sent, so a listener that scrolls again does not get the same change
  // twice.
  last_page_x_ = px;
  last_page_y_ = py;
  // The event carries the vertical page only when paging is vertical alone; otherwise it carries
  // the horizontal one.
  Dispatch(kEventPageChanged, !page_x_ && page_y_ ? py : px);
}

Widget* ScrollView::HitTest(double x, double y, double press_margin) {
  if (!IsVisible() || IsDeleted()) return nullptr;
  // Content scrolled out of a clipped view cannot be hit, even though its widgets still lie there.
  if (clip_ && !rect().Contains(x, y)) return nullptr;
  return Widget::HitTest(x, y, press_margin);
}

void ScrollView::TouchBegan(Widget* touched, Point at) {
  Event e;
  e.type = kEventTouchDown;
  e.source = touched;
  e.pos = at;
  Dispatch(std::move(e));
}

void ScrollView::TouchEnded(Widget* touched, Point at) {
  Event e;
  e.type = kEventTouchUp;
  e.source = touched;
  e.pos = at;
  Dispatch(std::move(e));
}

void ScrollView::DragBegan(Point start) {
  animating_ = false;
  dragging_ = true;
  drag_start_ = start;
  drag_start_offset_ = offset_;
}

void ScrollView::DragTo(Point at) {
  if (!dragging_) return;
  // Worked out from the drag's start, so a finger that goes past the end and returns finds the
  // content where it was.
  ScrollTo(drag_start_offset_.x - (at.x - drag_start_.x),
           drag_start_offset_.y - (at.y - drag_start_.y));
}

void ScrollView::DragEnded(Point at) {
  if (!dragging_) return;
  // Must run before the flag is cleared, since DragTo does nothing when no drag is on.
  DragTo(at);
  dragging_ = false;
  Settle({at.x - drag_start_.x, at.y - drag_start_.y});
}

void ScrollView::Settle(Point delta) {
  if (!page_x_ && !page_y_) {
    CheckPageChange();
    return;
  }
  Point pitch{PageSize().x + page_spacing_, PageSize().y + page_spacing_};
  auto target = [](bool paged, int start_page, int current, double d, double p) {
    if (!paged) return current;
    // A quarter of the pitch decides: at 400, moving by -101 turns the page and -100 does not.
    // Counting from the page where the drag began limits a long drag to one page.
    if (d < -p / 4) return start_page + 1;  // the finger went left/up: the next page
    if (d > p / 4) return start_page - 1;
    return start_page;
  };
  Point max = MaxOffset();
  int start_x = PageOf(drag_start_offset_.x, max.x, pitch.x, PageCountX());
  int start_y = PageOf(drag_start_offset_.y, max.y, pitch.y, PageCountY());
  int px = target(page_x_ && scroll_x_, start_x, PageX(), delta.x, pitch.x);
  int py = target(page_y_ && scroll_y_, start_y, PageY(), delta.y, pitch.y);
  // A target before the first page or past the last is clamped there, so the view glides back to
  // the edge page.
  ScrollToPage(px, py, true);
}

std::string ScrollView::Describe() const {
  return "offset=" + DumpNumber(offset_.x) + "," + DumpNumber(offset_.y) +
         " page=" + std::to_string(PageX()) + "," + std::to_string(PageY()) + " of " +
         std::to_string(PageCountX()) + "x" + std::to_string(PageCountY());
}

void ScrollView::Draw(Painter& painter) const {
  if (clip_) painter.ClipRect(rect());
}

}  // namespace qm::engine
