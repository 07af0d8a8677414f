// The crawling column of the credits screen.
#include "game/ui/screens/credits_dialog.h"

#include <cmath>

#include "engine/events.h"
#include "engine/link_opener.h"
#include "engine/resources.h"
#include "game/common/utils/layout_fields.h"
#include "game/kit/utils/ui.h"

namespace qm {

namespace {

using LayoutFields::NumberAt;
using LayoutFields::PairAt;
using LayoutFields::TableAt;

// A touch that moves less than this stays a tap on the line under it.
constexpr double kTapThreshold = 12;

// A whole number of at least 1 under the key; nothing for anything else.
std::optional<int> RowsAt(const TableRef& entry, const char* key) {
  std::optional<double> n = entry ? entry->Get(key).Number() : std::nullopt;
  if (!n || !std::isfinite(*n) || *n < 1 || *n != std::floor(*n) || *n > 1e6) return std::nullopt;
  return static_cast<int>(*n);
}

// The unscaled size of a picture: its `image_size`, else the sprite's size in the resource lists.
engine::Point PictureSize(const TableRef& image) {
  if (TableAt(image, "image_size")) return PairAt(image, "image_size");
  const std::string sprite = LayoutFields::TextAt(image, "sprite").value_or("");
  if (sprite.empty()) return {};
  std::optional<engine::ResourceSize> size = engine::FindSpriteSize(sprite);
  return size ? engine::Point{size->w, size->h} : engine::Point{};
}

// Rows a line takes: its `size` when that is a whole number from 1, else 1.
int LineRows(const TableRef& entry) {
  return RowsAt(entry, "size").value_or(1);
}

}  // namespace

CreditsDialog::CreditsDialog(TableRef layout, TableRef credits)
    : Dialog(kDialogId), layout_(std::move(layout)), credits_(std::move(credits)) {
  // The back button and the screen below stay usable.
  SetModal(false);
}

engine::Rect CreditsDialog::RowRect(const TableRef& layout, int row) {
  const TableRef label = TableAt(layout, "label");
  const engine::Point offset = PairAt(label, "offset");
  const engine::Point size = PairAt(label, "size");
  const double screen_height = UI::GetScreenSize().height;
  return {offset.x, screen_height + offset.y + row * size.y, size.x, size.y};
}

void CreditsDialog::Create() {
  Dialog::Create();
  const TableRef entry = TableAt(layout_, kScrollId);
  auto scroll = engine::Make<engine::ScrollView>(kScrollId);
  scroll->SetRect(LayoutFields::RectAt(entry));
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
    if (TableRef image = TableAt(block, "image")) {
      ++row;
      AddPicture(image, row);
    }
    if (TableRef title = TableAt(block, "title")) {
      ++row;
      AddLine(title, row, true);
      row += LineRows(title);
    }
    if (TableRef parts = TableAt(block, "parts")) {
      for (const Value& p : parts->ListPart()) {
        if (!p.IsTable()) continue;
        AddLine(p.AsTable(), row, false);
        row += LineRows(p.AsTable());
      }
    }
  }
}

void CreditsDialog::AddPicture(const TableRef& image, int& row) {
  const TableRef settings = TableAt(layout_, "image");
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
                                             LayoutFields::TextAt(image, "sprite").value_or(""));
  picture->SetRect(placed);
  images_.push_back(scroll_->content()->Attach(picture));
  credits_height_ = placed.y + placed.h;

  if (std::optional<int> rows = RowsAt(image, "size")) {
    row += *rows;
  } else if (r.h > 0) {
    // As many rows as the drawn height needs, rounded up.
    row += static_cast<int>(std::ceil(placed.h / r.h - 1e-9));
  }
}

void CreditsDialog::AddLine(const TableRef& entry, int row, bool title) {
  const TableRef settings = TableAt(layout_, "label");
  engine::Rect r = RowRect(layout_, row);
  r.h *= LineRows(entry);

  auto label = engine::Make<engine::Label>("label_" + std::to_string(row),
                                           LayoutFields::TextAt(entry, "text").value_or(""));
  label->SetRect(r);
  LayoutFields::ApplyFont(*label,
                          settings ? settings->Get(title ? "title_font" : "font") : Value());
  label->SetAlignment("CENTER|MIDDLE");
  labels_.push_back(scroll_->content()->Attach(label));
  const std::string link = LayoutFields::TextAt(entry, "link").value_or("");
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
  const engine::Point speed = PairAt(TableAt(layout_, kScrollId), "scroll_speed");
  scroll_->SetScrollDurations(speed.x, speed.y);
  slow_ = true;
}

void CreditsDialog::SetFastScroll() {
  const engine::Point speed = PairAt(TableAt(layout_, kScrollId), "scroll_speed");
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
      static_cast<int>(NumberAt(TableAt(layout_, kScrollId), "pages_left_stop_scroll", 0));
  if (pages_ - scroll_->PageY() > pages_left_stop) return;
  BackToTop();
  CrawlToEnd();
}

}  // namespace qm
