// The story spread and the character spread of the notebook.
#include "game/ui/notebook/notebook_page_sets.h"

#include <utility>

#include "core/error.h"
#include "game/common/utils/layout_fields.h"
#include "game/kit/utils/widget_builder.h"
#include "game/rules/notebook/notebook.h"

namespace qm {

namespace {

using LayoutFields::TableAt;
using LayoutFields::TableOrEmpty;

// Builds the notebook's two kinds of spread and turns their pages. The story set drives two pages
// as one, the left at an index and the right at the next, and folds their read reports into one.
// The character set drives a single page and writes a second page number beside it. Both create
// their pages through one helper, which throws when the layout lacks entries for the tab. Indexes
// may be set at any time, but Update is what refreshes the pages and, on the character spread, the
// second number.
std::shared_ptr<NotebookPage> MakePage(std::string_view type, const TableRef& layout, double x,
                                       double y, int turn_value) {
  const TableRef entries = TableAt(layout, Value(type));
  if (!entries) throw GameError("notebook page layout: no entries of the tab " + std::string(type));
  auto page = NotebookPage::Make(std::string(type), entries, x, y);
  page->SetPageTurnValue(turn_value);
  return page;
}

}  // namespace

// ---------------------------------------------------------------- the story spread

NotebookDoublePage::NotebookDoublePage(std::string id) : NotebookPageSet(std::move(id)) {}

std::shared_ptr<NotebookDoublePage> NotebookDoublePage::Make(const TableRef& layout, double x,
                                                             double y) {
  auto set = engine::detail::MakeUnbuilt<NotebookDoublePage>("story_pages");
  set->SetRect(engine::Rect{x, y, 0, 0});
  const engine::Point right =
      LayoutFields::PairAt(TableOrEmpty(layout, "double_page"), "right_offset");
  // Both story pages turn by 2, so from 1 and 2 they go on to 3 and 4 and no page shows twice.
  auto left_page = MakePage(Notebook::PageType::Story, layout, x, y, 2);
  auto right_page = MakePage(Notebook::PageType::Story, layout, x + right.x, y + right.y, 2);
  set->left_ = set->Attach(left_page);
  set->right_ = set->Attach(right_page);
  set->SetField("left_page", left_page);
  set->SetField("right_page", right_page);
  set->SetIndex(1);
  return set;
}

// Keeps the pair adjacent: position 3 puts the left page at 3 and the right page at 4. Turning
// relies on this distance staying 1.
void NotebookDoublePage::SetIndex(int position) {
  left_->SetIndex(position);
  right_->SetIndex(position + 1);
}

// The right page is the one further ahead, so its answer decides for the whole spread; going back
// is decided by the left page in the same way.
bool NotebookDoublePage::CanGetNext() const {
  return right_->CanGetNext();
}

bool NotebookDoublePage::CanGetPrevious() const {
  return left_->CanGetPrevious();
}

// A spread turns only whole: with an odd number of pages the left page alone could still turn.
void NotebookDoublePage::Next() {
  if (!CanGetNext()) return Update();
  right_->Next();
  left_->Next();
}

// The right page turns before the left one, as in Next, so a read report from the left page comes
// when both have moved. At the first spread the call falls back to a plain refresh.
void NotebookDoublePage::Previous() {
  if (!CanGetPrevious()) return Update();
  right_->Previous();
  left_->Previous();
}

void NotebookDoublePage::Update() {
  refreshing_ = true;
  left_->Update();
  right_->Update();
  refreshing_ = false;
  // Runs after the flag is cleared and both pages are refreshed, so the listener sees the finished
  // spread.
  if (on_read_) on_read_();
}

// Compares with the further page: with pages 1 and 2 shown, a first unread index of 3 gives true,
// while 2 gives false because that page is on view.
bool NotebookDoublePage::HasUnreadPages() const {
  return right_->GetIndex() < Notebook::GetUnreadPageIndex(Notebook::PageType::Story);
}

void NotebookDoublePage::SetOnPageReadCallback(NotebookPage::ReadCallback callback) {
  on_read_ = std::move(callback);
  // The lambda looks up on_read_ when it runs, so a later call that replaces the callback takes
  // effect at once.
  left_->SetOnPageReadCallback([this] {
    if (!refreshing_ && on_read_) on_read_();
  });
}

void NotebookDoublePage::SetAddToBackgroundLoadCallback(
    NotebookPage::BackgroundLoadCallback callback) {
  left_->SetAddToBackgroundLoadCallback(callback);
  right_->SetAddToBackgroundLoadCallback(std::move(callback));
}

// ---------------------------------------------------------------- the character spread

NotebookSpreadPage::NotebookSpreadPage(std::string id) : NotebookPageSet(std::move(id)) {}

std::shared_ptr<NotebookSpreadPage> NotebookSpreadPage::Make(const TableRef& layout, double x,
                                                             double y) {
  auto set = engine::detail::MakeUnbuilt<NotebookSpreadPage>("char_pages");
  set->SetRect(engine::Rect{x, y, 0, 0});
  auto page = MakePage(Notebook::PageType::Char, layout, x, y, 1);
  set->page_ = set->Attach(page);
  set->SetField("page", page);
  const TableRef number = TableAt(TableOrEmpty(layout, "spread_page"), "page_number");
  if (!number) throw GameError("notebook page layout: no page_number of the character spread");
  set->second_number_ =
      GUICreator::KeepAsField(*set, GUICreator::AddLabel(set.get(), "second_page_number", number));
  return set;
}

// Index 3 gives "6". SetIndex doesn't touch this label, so an Update has to follow it before the
// number matches the page.
void NotebookSpreadPage::RenewSecondNumber() {
  second_number_->SetText(std::to_string(2 * page_->GetIndex()));
}

void NotebookSpreadPage::Update() {
  page_->Update();
  RenewSecondNumber();
}

// Unlike the story spread, a refused turn returns without refreshing anything.
void NotebookSpreadPage::Next() {
  if (!page_->CanGetNext()) return;
  page_->Next();
  RenewSecondNumber();
}

void NotebookSpreadPage::Previous() {
  if (!page_->CanGetPrevious()) return;
  page_->Previous();
  RenewSecondNumber();
}

bool NotebookSpreadPage::HasUnreadPages() const {
  return page_->GetIndex() < Notebook::GetUnreadPageIndex(Notebook::PageType::Char);
}

void NotebookSpreadPage::SetOnPageReadCallback(NotebookPage::ReadCallback callback) {
  page_->SetOnPageReadCallback(std::move(callback));
}

void NotebookSpreadPage::SetAddToBackgroundLoadCallback(
    NotebookPage::BackgroundLoadCallback callback) {
  page_->SetAddToBackgroundLoadCallback(std::move(callback));
}

}  // namespace qm
