// A notebook page's scrolling text.
#include "game/ui/notebook/notebook_text_container.h"

#include <algorithm>
#include <utility>

#include "engine/device.h"
#include "engine/events.h"
#include "game/common/utils/layout_fields.h"
#include "game/kit/utils/ui.h"

namespace qm {

namespace {

// Lays out a page's text in a scroll view and draws a scroll bar beside it from four images. Build
// creates the widgets once; each Update picks an area, measures the wrapped text in it and decides
// whether scrolling and the bar are needed. The thumb is placed again at the end of Update and on
// every scroll event. This height is that of the bar's end pieces and also the thumb's smallest
// length.
constexpr double kEndHeight = 8;

double ScrollbarWidth() {
  return UI::GetDescKey() == "480x320" ? 4 : 8;
}

}  // namespace

NotebookTextContainer::NotebookTextContainer(std::string id, TableRef entry)
    : engine::Widget(std::move(id)), entry_(std::move(entry)) {}

std::shared_ptr<NotebookTextContainer> NotebookTextContainer::Make(std::string id,
                                                                   const TableRef& entry, double x,
                                                                   double y) {
  // A null entry becomes an empty table, so later lookups in entry_ need no null check.
  auto container = engine::detail::MakeUnbuilt<NotebookTextContainer>(std::move(id),
                                                                      entry ? entry : Table::New());
  container->SetRect(engine::Rect{x, y, 0, 0});
  container->Build();
  return container;
}

void NotebookTextContainer::Build() {
  auto view = engine::Make<engine::ScrollView>("scroll_view");
  view->SetScrollEnabled(false, false);
  view->SetPaging(false, true);
  view->SetPageSpacing(0);
  view->SetClipping(true);
  view->SetTapThreshold(kTapThreshold);
  view_ = Attach(view);
  auto label = engine::Make<engine::Label>("text_lbl");
  LayoutFields::ApplyFont(*label, entry_->Get("fonts"));
  // Lets the pointer through to the scroll view, which handles the dragging.
  label->SetMouseTransparent(true);
  label_ = view_->content()->Attach(label);

  auto bar = engine::Make<engine::Widget>("scrollbar");
  bar->SetMouseTransparent(true);
  track_ = bar->Attach(engine::Make<engine::Image>("track", "scrollbar_notebook_back_spr"));
  top_end_ = bar->Attach(engine::Make<engine::Image>("up", "scrollbar_notebook_up_spr"));
  bottom_end_ = bar->Attach(engine::Make<engine::Image>("down", "scrollbar_notebook_down_spr"));
  thumb_ = bar->Attach(engine::Make<engine::Image>("thumb", "scrollbar_notebook_center_spr"));
  scrollbar_ = Attach(bar);
  scrollbar_->Hide();
  SetField("scroll_view", view_->shared_from_this());
  SetField("scrollbar", scrollbar_->shared_from_this());
  view_->AddListener(
      engine::kEventScrolled, [this](const engine::Event&) { PlaceThumb(); }, &lifetime());
}

void NotebookTextContainer::Update(const std::string& text,
                                   const std::optional<std::string>& alignment,
                                   std::optional<int> pos) {
  // An empty `pos` equals neither number and so falls through to "rect".
  const char* key = pos == 1 ? "rect_1" : pos == 2 ? "rect_2" : "rect";
  engine::Rect area = LayoutFields::RectAt(entry_, key);
  if (area.w == 0 && area.h == 0) area = LayoutFields::RectAt(entry_, "rect");
  area = area.Moved(position());

  // The view first: placing it moves its content, the label with it.
  view_->ScrollTo(0, 0);
  // The view is one unit larger than the text area on each side: a 200 high area gets a 202 high
  // view. PlaceThumb works with this larger height.
  view_->SetRect(area.x - 1, area.y - 1, area.w + 2, area.h + 2);
  label_->SetRect(area);
  label_->SetText(text);
  label_->SetAlignment(
      alignment.value_or(LayoutFields::TextAt(entry_, "alignment").value_or("LEFT|TOP")));
  label_->SetWrap(true, area.w);
  // Measured at the same width the label wraps to; another width would give a height that doesn't
  // fit the lines shown.
  const double text_height = label_->MeasureWrapped(area.w).y;

  const bool taller = text_height > area.h;
  view_->SetScrollEnabled(false, taller);
  if (taller) {
    label_->SetRect(area.x, area.y, area.w, text_height);
    const double width = ScrollbarWidth();
    scrollbar_->SetRect(area.x + area.w - width, area.y, width, area.h);
    track_->SetRect(scrollbar_->rect());
    top_end_->SetRect(scrollbar_->x(), area.y, width, kEndHeight);
    bottom_end_->SetRect(scrollbar_->x(), area.y + area.h - kEndHeight, width, kEndHeight);
    scrollbar_->Show();
  } else {
    scrollbar_->Hide();
  }
  view_->SetPageSize(area.w, kPageStep);
  // Short text still gets content as high as its area.
  view_->SetContentSize(area.w, std::max(text_height, area.h));
  view_->ScrollTo(0, 0);
  PlaceThumb();
}

// Example: a 200 high area with 400 of text leaves a 184 track between the ends. The view shows
// 202, so the thumb is 184 * 202 / 400 = 92.92 long. At offset 198, the full range, it ends
// exactly where the lower end piece begins.
void NotebookTextContainer::PlaceThumb() {
  if (!scrollbar_->IsVisible()) return;
  const double content = view_->ContentSize().y;
  const double shown = view_->height();
  const engine::Rect bar = scrollbar_->rect();
  const double track = std::max(bar.h - 2 * kEndHeight, 0.0);
  const double length = std::max(track * std::min(shown / std::max(content, 1.0), 1.0), kEndHeight);
  // Text of 201 in a 200 high area turns the bar on although the 202 high view already holds it
  // all; the floor of 1 keeps the division valid.
  const double range = std::max(content - shown, 1.0);
  const double top = bar.y + kEndHeight + (track - length) * (view_->Offset().y / range);
  thumb_->SetRect(bar.x, top, bar.w, length);
}

}  // namespace qm
