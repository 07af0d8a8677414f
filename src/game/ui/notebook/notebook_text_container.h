// `NotebookTextContainer`: a notebook page's text in a clipped vertical scroll view that pages in
// steps of 50, with a scroll bar at the text area's right edge while the text is taller than its
// area. The container stands at its page's origin; the layout entry's rectangles are relative to
// it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/value.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/scroll_view.h"
#include "engine/widget.h"

namespace qm {

class NotebookTextContainer : public engine::Widget {
 public:
  static constexpr double kPageStep = 50;
  static constexpr double kTapThreshold = 12;

  // `entry`: the page layout's "text" entry (`rect`, `rect_1`, `rect_2`, `fonts`, `alignment`);
  // (x, y): the page's origin.
  static std::shared_ptr<NotebookTextContainer> Make(std::string id, const TableRef& entry,
                                                     double x, double y);

  // Shows the text in the area of `pos` (1 or 2; else the entry's `rect`), in the given alignment
  // or else the entry's.
  void Update(const std::string& text, const std::optional<std::string>& alignment,
              std::optional<int> pos);

  engine::ScrollView* view() const { return view_; }
  engine::Label* label() const { return label_; }
  engine::Widget* scrollbar() const { return scrollbar_; }
  bool scrolls() const { return view_->scrolls_y(); }

 protected:
  NotebookTextContainer(std::string id, TableRef entry);

 private:
  void Build();
  void PlaceThumb();

  TableRef entry_;
  engine::ScrollView* view_ = nullptr;
  engine::Label* label_ = nullptr;
  engine::Widget* scrollbar_ = nullptr;
  engine::Image* thumb_ = nullptr;
  engine::Image* track_ = nullptr;
  engine::Image* top_end_ = nullptr;
  engine::Image* bottom_end_ = nullptr;
};

}  // namespace qm
