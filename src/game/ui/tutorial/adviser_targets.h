// What the adviser's hints ask of the dialogs they point into: each a capability that the dialog
// takes on, so that the adviser names none of the features' dialogs. A hint probes the dialog it
// stands in for the capability it needs and does nothing where the dialog has none.
#pragma once

#include <string_view>

namespace qm::Adviser {

// A grid of item cells in sections (the main shop, the inventory).
class ItemGrid {
 public:
  virtual void openSection(std::string_view section) = 0;
  // Brings the page that shows the item's cell into view.
  virtual void setPageForItem(std::string_view item_id) = 0;

 protected:
  ~ItemGrid() = default;
};

// The location cards of a house dialog, by page.
class CardPages {
 public:
  virtual void ScrollToPage(int page) = 0;

 protected:
  ~CardPages() = default;
};

// The collections dialog: its collections tab shown, and the row of a collection in its list; the
// path of its first row's ask-a-friend button.
inline constexpr const char* kAskFriendButtonPath =
    "_collections_view._rows.1.items.3.purchase_pnl.ask_friends_btn";
class CollectionRows {
 public:
  virtual void ShowCollectionsTab() = 0;
  virtual void ShowCollectionRow(int row) = 0;

 protected:
  ~CollectionRows() = default;
};

}  // namespace qm::Adviser
