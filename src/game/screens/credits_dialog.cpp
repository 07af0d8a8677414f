// The crawling column of the credits screen.
#include "game/screens/credits_dialog.h"

#include <cmath>

#include "engine/events.h"
#include "engine/link_opener.h"
#include "engine/resources.h"
#include "game/screens/credits_layout.h"
#include "game/utils/ui.h"

namespace qm {

namespace {

using CreditsLayout::Entry;
using CreditsLayout::NumberAt;
using CreditsLayout::PairAt;

// A touch that moves less than this stays a tap on the line under it.
constexpr double kTapThreshold = 12;

// `font` as an id, or a list {font, shadow font, {dx, dy}}.
void ApplyFont(engine::Label& label, const Value& font) {
  if (font.IsString()) {
    label.SetFont(font.AsString());
    return;
  }
  if (!font.IsTable()) return;
  Table& f = *font.TablePtr();
  const std::string main = f.Get(1).String().value_or("");
  const std::optional<std::string> shadow = f.Get(2).String();
  if (!shadow) {
    label.SetFont(main);
    return;
  }
  engine::Point offset{1, 1};
  if (Value o = f.Get(3); o.IsTable())
    offset = {o.TablePtr()->Get(1).Number().value_or(1), o.TablePtr()->Get(2).Number().value_or(1)};
  label.SetFont(main, *shadow, offset);
}

// The unscaled size of a picture: its `image_size`, else the sprite's size in the resource lists.
engine::Point PictureSize(const TableRef& image) {
  if (Entry(image, "image_size")) return PairAt(image, "image_size");
  const std::string sprite = CreditsLayout::TextAt(image, "sprite");
  if (sprite.empty()) return {};
  std::optional<engine::ResourceSize> size = engine::FindSpriteSize(sprite);
  return size ? engine::Point{size->w, size->h} : engine::Point{};
}

// Rows a line takes: its `size` when that is a whole number from 1, else 1.
int LineRows(const TableRef& entry) {
  return CreditsLayout::RowsAt(entry, "size").value_or(1);
}

}  // namespace

CreditsDialog::CreditsDialog(TableRef layout, TableRef credits)
    : Dialog(kDialogId), layout_(std::move(layout)), credits_(std::move(credits)) {
  // The back button and the screen below stay usable.
  SetModal(false);
}

engine::Rect CreditsDialog::RowRect(const TableRef& layout, int row) {
  const TableRef label = Entry(layout, "label");
  const engine::Point offset = PairAt(label, "offset");
  const engine::Point size = PairAt(label, "size");
  const double screen_height = UI::GetScreenSize().height;
  return {offset.x, screen_height + offset.y + row * size.y, size.x, size.y};
}

void CreditsDialog::Create() {
  Dialog::Create();
  const TableRef entry = Entry(layout_, kScrollId);
  auto scroll = engine::Make<engine::ScrollView>(kScrollId);
  scroll->SetRect(CreditsLayout::RectAt(entry));
  scroll->SetScrollEnabled(false, true);
  scroll->SetPaging(false, true);
  const engine::Point page = PairAt(entry, "page_size");
  scroll->SetPageSize(page.x, page.y);
  scroll->SetPageSpacing(0);
  scroll->SetClipping(true);
  scroll->SetTapThreshold(kTapThreshold);
  scroll_ = Attach(scroll);
  SetField(kScrollId, scroll);

  BuildColumn();

  // The column and one view height beyond it, so the last line can crawl out of the top. The
  // engine's view stops one view height before the end of its content; it is given that height
  // on top, so the crawl can reach the last page of the column.
  const double view_height = scroll_->height();
  content_height_ = credits_height_ + view_height;
  const double page_height = scroll_->PageSize().y;
  pages_ = page_height > 0 ? static_cast<int>(std::floor(content_height_ / page_height)) : 0;
  scroll_->SetContentSize(scroll_->width(), content_height_ + view_height);

  const engine::Lifetime* life = &lifetime();
  scroll_->AddListener(
      engine::kEventTouchDown, [this](const engine::Event& e) { OnTouchBegan(e); }, life);
  scroll_->AddListener(
      engine::kEventTouchUp, [this](const engine::Event& e) { OnTouchEnded(e); }, life);
  scroll_->AddListener(
      engine::kEventScrollFinished, [this](const engine::Event&) { OnScrollCompleted(); }, life);
  scroll_->AddListener(
      engine::kEventPageChanged, [this](const engine::Event&) { OnPageChanged(); }, life);

  // On a wide screen the column keeps its place in the centred base layout.
  const engine::Point align = UI::GetAlignmentOffset();
  Move(align.x, align.y);
}

void CreditsDialog::BuildColumn() {
  if (!credits_) return;
  int row = 0;
  for (const Value& v : credits_->ListPart()) {
    if (!v.IsTable()) continue;
    const TableRef& block = v.AsTable();
    if (TableRef image = Entry(block, "image")) {
      ++row;
      AddPicture(image, row);
    }
    if (TableRef title = Entry(block, "title")) {
      ++row;
      AddLine(title, row, true);
      row += LineRows(title);
    }
    if (TableRef parts = Entry(block, "parts")) {
      for (const Value& p : parts->ListPart()) {
        if (!p.IsTable()) continue;
        AddLine(p.AsTable(), row, false);
        row += LineRows(p.AsTable());
      }
    }
  }
}

void CreditsDialog::AddPicture(const TableRef& image, int& row) {
  const TableRef settings = Entry(layout_, "image");
  const engine::Point size_scale = PairAt(settings, "size_scale", {1, 1});
  const engine::Point offset_scale = PairAt(settings, "offset_scale", {1, 1});
  const engine::Point size = PictureSize(image);
  const engine::Point offset = PairAt(image, "offset");
  const engine::Rect r = RowRect(layout_, row);

  engine::Rect placed;
  placed.x = r.x + (r.w - size.x * offset_scale.x) / 2 + offset.x * offset_scale.x;
  placed.y = r.y + offset.y * offset_scale.y;
  placed.w = size.x * size_scale.x;
  placed.h = size.y * size_scale.y;

  auto picture = engine::Make<engine::Image>("image_" + std::to_string(row),
                                             CreditsLayout::TextAt(image, "sprite"));
  picture->SetRect(placed);
  images_.push_back(scroll_->content()->Attach(picture));
  credits_height_ = placed.y + placed.h;

  if (std::optional<int> rows = CreditsLayout::RowsAt(image, "size")) {
    row += *rows;
  } else if (r.h > 0) {
    // As many rows as the drawn height needs, rounded up.
    row += static_cast<int>(std::ceil(placed.h / r.h - 1e-9));
  }
}

void CreditsDialog::AddLine(const TableRef& entry, int row, bool title) {
  const TableRef settings = Entry(layout_, "label");
  engine::Rect r = RowRect(layout_, row);
  r.h *= LineRows(entry);

  auto label = engine::Make<engine::Label>("label_" + std::to_string(row),
                                           CreditsLayout::TextAt(entry, "text"));
  label->SetRect(r);
  ApplyFont(*label, settings ? settings->Get(title ? "title_font" : "font") : Value());
  label->SetAlignment("CENTER|MIDDLE");
  labels_.push_back(scroll_->content()->Attach(label));
  const std::string link = CreditsLayout::TextAt(entry, "link");
  if (!link.empty()) tags_[label->id()] = link;
  credits_height_ = r.y + r.h;
}

std::string CreditsDialog::GetLabelTag(const std::string& label_id) const {
  auto it = tags_.find(label_id);
  return it == tags_.end() ? std::string() : it->second;
}

void CreditsDialog::StartCredits() {
  Open();
}

void CreditsDialog::OnOpened() {
  Dialog::OnOpened();
  CrawlToEnd();
}

void CreditsDialog::SetSlowScroll() {
  const engine::Point speed = PairAt(Entry(layout_, kScrollId), "scroll_speed");
  scroll_->SetScrollDurations(speed.x, speed.y);
  slow_ = true;
}

void CreditsDialog::SetFastScroll() {
  const engine::Point speed = PairAt(Entry(layout_, kScrollId), "scroll_speed");
  scroll_->SetScrollDurations(speed.x, speed.x);
  slow_ = false;
}

void CreditsDialog::CrawlToEnd() {
  SetSlowScroll();
  scroll_->ScrollToPage(0, pages_, true);
}

void CreditsDialog::BackToTop() {
  // Going to the top changes the page itself; that change must not start another jump.
  jumping_back_ = true;
  scroll_->ScrollToPage(0, 0);
  jumping_back_ = false;
}

void CreditsDialog::OnTouchBegan(const engine::Event& /*e*/) {
  SetFastScroll();
  touch_page_ = {static_cast<double>(scroll_->PageX()), static_cast<double>(scroll_->PageY())};
}

void CreditsDialog::OnTouchEnded(const engine::Event& e) {
  if (scroll_->PageY() == static_cast<int>(touch_page_.y) && e.source != nullptr) {
    const std::string link = GetLabelTag(e.source->id());
    if (!link.empty()) engine::OpenLink(link);
  }
  scroll_->StopScrolling();
  CrawlToEnd();
}

void CreditsDialog::OnScrollCompleted() {
  if (scroll_->PageY() == pages_) BackToTop();
  CrawlToEnd();
}

void CreditsDialog::OnPageChanged() {
  if (jumping_back_) return;
  const int pages_left_stop =
      static_cast<int>(NumberAt(Entry(layout_, kScrollId), "pages_left_stop_scroll", 0));
  if (pages_ - scroll_->PageY() > pages_left_stop) return;
  BackToTop();
  CrawlToEnd();
}

}  // namespace qm
