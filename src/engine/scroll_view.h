// A scroll view: a clipped window over a content container that scrolls horizontally and/or
// vertically, with paging. A touch that moves less than the tap threshold (12 px) stays a tap on
// the widget under it; a longer move drags the content. With paging on, the release settles on a
// page: the next one when the drag went beyond a quarter of a page, else the page it started on.
// Pages are counted from 0 on each axis; a change reports `kEventPageChanged` (value: the page
// on the paged axis; both in `PageX`/`PageY`), and every move of the offset `kEventScrolled`, so a
// list that builds only what it shows can follow. The view also reports `kEventTouchDown` and
// `kEventTouchUp` for every touch that starts inside it (source: the widget touched).
#pragma once

#include <string>

#include "engine/gesture_surface.h"
#include "engine/widget.h"

namespace qm::engine {

class ScrollView : public Widget, public GestureSurface {
 public:
  explicit ScrollView(std::string id = "");
  const char* Kind() const override { return "scroll_view"; }

  // The container that carries the scrolled widgets (attach them to it). Its position is the
  // view's position minus the scroll offset.
  Widget* content() const { return content_.get(); }

  void SetScrollEnabled(bool horizontal, bool vertical);
  bool scrolls_x() const { return scroll_x_; }
  bool scrolls_y() const { return scroll_y_; }
  void SetPaging(bool horizontal, bool vertical);
  // Page size per axis (0: the view's width or height) and the gap between pages.
  void SetPageSize(double w, double h) { page_size_ = {w, h}; }
  void SetPageSpacing(double spacing) { page_spacing_ = spacing; }
  Point PageSize() const;
  // Content size; until it is set, the bounding box of the content's children.
  void SetContentSize(double w, double h);
  Point ContentSize() const;
  void SetClipping(bool clip) { clip_ = clip; }
  bool clipping() const { return clip_; }
  void SetTapThreshold(double pixels) { tap_threshold_ = pixels; }
  double tap_threshold() const { return tap_threshold_; }
  // The two scroll durations (seconds): an animated page scroll takes the first per page of
  // distance, at least the first and at most the second.
  void SetScrollDurations(double per_page_s, double max_s);

  // Scroll offset (how far the content is moved up and left), within 0 .. content - view.
  Point Offset() const { return offset_; }
  void ScrollTo(double ox, double oy);
  // Pages.
  int PageX() const;
  int PageY() const;
  int PageCountX() const;
  int PageCountY() const;
  // Scrolls to a page (clamped to the pages there are); animated over the scroll durations when
  // asked, reporting `kEventScrollFinished` at the end.
  void ScrollToPage(int px, int py, bool animated = false);
  // Stops an animated scroll where it is.
  void StopScrolling();
  bool IsScrolling() const { return animating_; }
  bool IsDragging() const { return dragging_; }

  // ---- input ----
  Widget* HitTest(double x, double y, double press_margin) override;
  // The view reports its touches through `TouchBegan` and `TouchEnded` only.
  void OnTouchDown(double, double) override {}
  void OnTouchUp(double, double, bool) override {}
  // Called by the input module for a touch that began inside the view.
  bool DragsX() const override { return scroll_x_; }
  bool DragsY() const override { return scroll_y_; }
  double DragThreshold() const override { return tap_threshold_; }
  void TouchBegan(Widget* touched, Point at) override;
  void DragBegan(Point start) override;
  void DragTo(Point at) override;
  void DragEnded(Point at) override;
  void TouchEnded(Widget* touched, Point at) override;

  std::string Describe() const override;
  void Draw(Painter& painter) const override;

 protected:
  void Tick(double ms) override;

 private:
  Point MaxOffset() const;
  void Settle(Point drag_delta);
  void CheckPageChange();

  WidgetRef content_;
  bool scroll_x_ = true;
  bool scroll_y_ = true;
  bool page_x_ = false;
  bool page_y_ = false;
  Point page_size_;
  double page_spacing_ = 0;
  bool content_size_set_ = false;
  Point content_size_;
  bool clip_ = true;
  double tap_threshold_ = 12;
  double per_page_s_ = 0.4;
  double max_s_ = 0.4;
  Point offset_;
  bool dragging_ = false;
  Point drag_start_;
  Point drag_start_offset_;
  bool animating_ = false;
  Point anim_from_;
  Point anim_to_;
  double anim_time_ = 0;
  double anim_duration_ = 0;
  int last_page_x_ = 0;
  int last_page_y_ = 0;
};

}  // namespace qm::engine
