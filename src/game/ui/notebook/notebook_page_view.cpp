// The notebook dialog's page area.
#include "game/ui/notebook/notebook_page_view.h"

#include <utility>

#include "core/error.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/ui.h"
#include "game/rules/notebook/notebook.h"

namespace qm {

// Holds one page set per notebook tab and forwards turning, refreshing and callbacks to them. The
// page type names the current tab and starts as the character tab. Changing it stores only the
// name; Update then swaps which set is visible and refreshes it. Deserialize places both sets near
// their first unread pages, whichever tab is current.
NotebookPageView::NotebookPageView(std::string id)
    : engine::Widget(std::move(id)), page_type_(Notebook::PageType::Char) {}

std::shared_ptr<NotebookPageView> NotebookPageView::Make(double x, double y) {
  auto view = engine::detail::MakeUnbuilt<NotebookPageView>("page_view");
  view->SetRect(engine::Rect{x, y, 0, 0});
  // Layout selection works on a deep copy, so nothing it changes reaches the loaded unit.
  const TableRef layout = UI::ChooseLayoutEx(DeepCopy(RequireUnit(kLayoutUnit)));
  auto characters = NotebookSpreadPage::Make(layout, x, y);
  auto story = NotebookDoublePage::Make(layout, x, y);
  view->characters_ = view->Attach(characters);
  view->story_ = view->Attach(story);
  view->SetField("char_pages", characters);
  view->SetField("story_pages", story);
  // Matches the constructor's page type, so the two sets don't both show before the first Update.
  view->story_->Hide();
  return view;
}

NotebookPageSet* NotebookPageView::Current() const {
  if (page_type_ == Notebook::PageType::Story) return story_;
  return characters_;
}

// Call Update afterwards: until then the old tab stays on screen while NextPage and PreviousPage
// already turn the new one.
void NotebookPageView::ChangePageType(std::string_view page_type) {
  Assert(page_type == Notebook::PageType::Story || page_type == Notebook::PageType::Char);
  page_type_ = std::string(page_type);
}

void NotebookPageView::Update() {
  NotebookPageSet* shown = Current();
  NotebookPageSet* other = shown == story_ ? static_cast<NotebookPageSet*>(characters_) : story_;
  other->Hide();
  shown->Show();
  shown->Update();
}

void NotebookPageView::Deserialize() {
  for (std::string_view tab : Notebook::PageTypes) {
    int position = Notebook::GetUnreadPageIndex(tab);
    // Spreads start at odd positions: a first unread page of 4 becomes 3, which puts 3 and 4 on
    // the story spread, and 5 stays 5.
    if (position % 2 == 0) --position;
    (tab == Notebook::PageType::Story ? static_cast<NotebookPageSet*>(story_) : characters_)
        ->SetIndex(position);
  }
}

void NotebookPageView::SetOnPageReadCallback(NotebookPage::ReadCallback callback) {
  story_->SetOnPageReadCallback(callback);
  characters_->SetOnPageReadCallback(std::move(callback));
}

void NotebookPageView::SetAddToBackgroundLoadCallback(
    NotebookPage::BackgroundLoadCallback callback) {
  story_->SetAddToBackgroundLoadCallback(callback);
  characters_->SetAddToBackgroundLoadCallback(std::move(callback));
}

}  // namespace qm
