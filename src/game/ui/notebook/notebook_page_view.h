// `NotebookPageView`: the page area of the notebook dialog, one page set per tab (the character
// spread and the story spread), showing the current tab's.
#pragma once

#include <memory>
#include <string>

#include "core/value.h"
#include "engine/widget.h"
#include "game/ui/notebook/notebook_page_sets.h"

namespace qm {

class NotebookPageView : public engine::Widget {
 public:
  static constexpr const char* kLayoutUnit = "assets/data/scripts/notebook/notebook_page_desc";

  // Both page sets at the origin (x, y), from the page layout of this device.
  static std::shared_ptr<NotebookPageView> Make(double x, double y);

  void ChangePageType(std::string_view page_type);
  void NextPage() { Current()->Next(); }
  void PreviousPage() { Current()->Previous(); }
  // Shows and refreshes the current tab's set and hides the other.
  void Update();
  bool CanGetNext() const { return Current()->CanGetNext(); }
  bool CanGetPrevious() const { return Current()->CanGetPrevious(); }
  bool HasUnreadPages() const { return Current()->HasUnreadPages(); }
  // The start position of each tab: its first unread page, one back when that is even.
  void Deserialize();
  void SetOnPageReadCallback(NotebookPage::ReadCallback callback);
  void SetAddToBackgroundLoadCallback(NotebookPage::BackgroundLoadCallback callback);

  const std::string& page_type() const { return page_type_; }
  NotebookPageSet* Current() const;
  NotebookDoublePage* story() const { return story_; }
  NotebookSpreadPage* characters() const { return characters_; }

 protected:
  explicit NotebookPageView(std::string id);

 private:
  std::string page_type_;
  NotebookDoublePage* story_ = nullptr;
  NotebookSpreadPage* characters_ = nullptr;
};

}  // namespace qm
