// One notebook page.
#include "game/ui/notebook/notebook_page.h"

#include <utility>

#include "core/error.h"
#include "core/number_text.h"
#include "game/bridges/downloads/download_triggers.h"
#include "game/common/utils/layout_fields.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_notebook.h"
#include "game/rules/notebook/notebook.h"
#include "game/ui/notebook/notebook_download_status_panel.h"
#include "game/ui/notebook/notebook_text_container.h"

namespace qm {

namespace {

using LayoutFields::TableAt;

}  // namespace

NotebookPage::NotebookPage(std::string page_type, TableRef layout)
    : engine::Widget("notebook_page"),
      page_type_(std::move(page_type)),
      layout_(std::move(layout)) {}

// The layout must not be null. The corner is set before Build, because the text and the panel are
// placed from it.
std::shared_ptr<NotebookPage> NotebookPage::Make(std::string page_type, const TableRef& layout,
                                                 double x, double y) {
  Assert(layout != nullptr);
  auto page = engine::detail::MakeUnbuilt<NotebookPage>(std::move(page_type), layout);
  page->SetRect(engine::Rect{x, y, 0, 0});
  page->Build();
  return page;
}

// A part whose layout entry is missing is not made and its pointer stays null, so later code
// checks the picture, text and number before use. The download panel is always made. The picture
// is added between its mount and its clip to lie over one and under the other.
void NotebookPage::Build() {
  auto keep = [this](engine::Widget* widget) {
    SetField(widget->id(), widget->shared_from_this());
  };
  if (const TableRef entry = TableAt(layout_, "photo_back_img"))
    keep(GUICreator::AddImage(this, "photo_back_img", entry));
  if (const TableRef entry = TableAt(layout_, "image")) {
    image_ = GUICreator::AddImage(this, "image", entry);
    keep(image_);
  }
  if (const TableRef entry = TableAt(layout_, "clip_img"))
    keep(GUICreator::AddImage(this, "clip_img", entry));
  if (const TableRef entry = TableAt(layout_, "text")) {
    text_ = Attach(NotebookTextContainer::Make("text", entry, x(), y()));
    keep(text_);
  }
  if (const TableRef entry = TableAt(layout_, "page_number")) {
    page_number_ = GUICreator::AddLabel(this, "page_number", entry);
    keep(page_number_);
  }
  panel_ = Attach(NotebookDownloadStatusPanel::Make("download_panel", x(), y()));
  keep(panel_);
  // Without a picture the panel stays at the page's corner, but ShowPicture then returns early and
  // never shows it.
  if (image_) {
    const engine::Rect r = image_->rect();
    panel_->MoveByCenter(r.x + r.w / 2, r.y + r.h / 2);
  }
  const std::optional<std::string> colour =
      LayoutFields::TextAt(TableAt(layout_, "download_obj"), "font");
  // Any colour other than "white", or none at all, gives the black font.
  if (colour == std::optional<std::string>("white"))
    panel_->SetWhiteFont();
  else
    panel_->SetBlackFont();
  panel_->SetOnDownloadCompleteCallback([this] { OnDownloadCompleted(); });
  panel_->Hide();
}

int NotebookPage::GetNumberOfPages() const {
  return Notebook::GetNumberOfValidPages(page_type_);
}

// True while a whole turn still lands on a valid page. With 5 pages and a turn value of 2, index 3
// passes (3 < 4) and moves to 5, where 5 < 4 fails. Index 4 fails too, since 6 does not exist.
bool NotebookPage::CanGetNext() const {
  return index_ < GetNumberOfPages() - turn_value_ + 1;
}

// Keeps the index at 1 or above: with a turn value of 2, index 3 may go back to 1, but index 2 may
// not.
bool NotebookPage::CanGetPrevious() const {
  return index_ > turn_value_;
}

// Update runs even when there is no page to turn to, so the current page is simply shown again.
void NotebookPage::Next() {
  if (CanGetNext()) index_ += turn_value_;
  Update();
}

void NotebookPage::Previous() {
  if (CanGetPrevious()) index_ -= turn_value_;
  Update();
}

// A character page fills a spread of two sides, so its numbers go up by two: index 3 prints 5.
int NotebookPage::GetPageNumber() const {
  return page_type_ == Notebook::PageType::Char ? 2 * index_ - 1 : index_;
}

bool NotebookPage::HasUnreadPages() const {
  return index_ < Notebook::GetUnreadPageIndex(page_type_);
}

// The id is found first because everything after it depends on it. The read mark is written before
// the callback, so a listener that recounts unread pages no longer counts this one.
void NotebookPage::Update() {
  page_id_ = Notebook::GetValidPageId(page_type_, index_);
  User::SetNotebookPageRead(page_id_);
  if (on_read_) on_read_();
  if (text_)
    text_->Update(Notebook::GetPageText(page_type_, page_id_),
                  Notebook::GetPageTextAlignment(page_type_, page_id_),
                  Notebook::GetPagePosition(page_type_, page_id_));
  if (page_number_) page_number_->SetText(std::to_string(GetPageNumber()));
  ShowPicture();
}

void NotebookPage::ShowPicture() {
  if (!image_) return;
  const std::optional<int> pos = Notebook::GetPagePosition(page_type_, page_id_);
  const TableRef entry = TableAt(layout_, "image");
  // A page with position 1 or 2 may have its own picture box. A box of zero size counts as absent
  // and falls back to "rect".
  const char* key = pos == 1 ? "rect_1" : pos == 2 ? "rect_2" : "rect";
  engine::Rect box = LayoutFields::RectAt(entry, key);
  if (box.w == 0 && box.h == 0) box = LayoutFields::RectAt(entry, "rect");
  // The box is worked out from the layout on each showing, so offsets do not add up over repeated
  // updates.
  box = box.Moved(position());
  image_->SetRect(box);
  panel_->MoveByCenter(box.x + box.w / 2, box.y + box.h / 2);

  const std::optional<std::string> pack = Notebook::GetPageDownloadPackId(page_type_, page_id_);
  // A page without a pack id has to pass this test, because the code after the block dereferences
  // the id.
  if (DownloadTriggers::IsPackDownloaded(pack)) {
    panel_->Hide();
    const std::string sprite = Notebook::GetPageSprite(page_type_, page_id_);
    image_->SetVisible(!sprite.empty());
    if (sprite.empty()) return;
    // The sprite is handed over for background loading before the image starts to use it.
    if (on_background_load_) on_background_load_(sprite);
    image_->SetSprite(sprite);
    return;
  }
  image_->Hide();
  // The pack is set before the panel appears, so it does not open with the state of an earlier
  // page's pack.
  panel_->SetPack(*pack);
  panel_->Show();
}

void NotebookPage::OnDownloadCompleted() {
  // The full Update swaps the panel for the picture, and also runs the read callback again.
  Update();
}

}  // namespace qm
