// The rules of a collections list, apart from its widgets: the catalogue's records filtered by
// the current filter (catalogue order kept), the count of positions the list scrolls over (records
// of a newer game version drop out at the end), and the small fixed set of row slots (the visible
// rows plus two) that show the positions around the visible ones and move from one end to the
// other as the list scrolls. Unfiltered, the list reads the catalogue's listing as it stands, so
// that it costs the same at any size of the catalogue.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/value.h"
#include "game/common/constants/game_constants.h"
#include "game/data/items_data/item_sets.h"

namespace qm {

class CollectionsListModel {
 public:
  // What the list reads of the viewed save.
  struct Reader {
    std::function<bool(const TableRef& record)> is_compiled;  // marked complete once compiled
    std::function<bool(const TableRef& record)> is_ready;     // one of each of its items held
  };

  // Gives the catalogue's listing as it stands.
  using Source = std::function<std::shared_ptr<const ItemSets::Listing>()>;

  // What a page change did to the slots.
  enum class Move { None, TopToBottom, BottomToTop, All };

  // `visible`: rows shown at once (the layout's visible_rows_count, at least 1).
  CollectionsListModel(Source source, int visible, Reader reader);

  // Stores the filter; Reset recounts. A value that is not one of the filters shows every record.
  void SetFilter(CollectionSortFilter filter) { filter_ = filter; }
  CollectionSortFilter filter() const { return filter_; }
  // Takes the source's listing, filters its records again and counts the positions N.
  void Reset();

  int ItemCount() const { return item_count_; }
  int visible() const { return visible_; }
  int SlotCount() const { return visible_ + 2; }
  // The record at a position of the filtered list (from 1), or none past its end.
  TableRef RecordAt(int position) const;
  // The position each slot shows, top slot first.
  const std::vector<int>& slots() const { return slots_; }
  // The slot (0-based, in screen order) that shows the set id, or none.
  std::optional<int> SlotOf(const std::string& set_id) const;

  // The current page (top row - 1) and the page-change rule: the new page as the scroll view
  // reports it, whether the scroll bar's thumb is being dragged. Returns what moved; the page may
  // be brought back to the last page (page() then differs from the argument).
  Move OnPageChanged(int page, bool thumb_tracking);
  int page() const { return page_; }
  // Lays the slots out afresh from position 1 at page 0.
  void Rewind();

  // The top row the up and down buttons go to from the current top row.
  int UpTopRow() const;
  int DownTopRow() const;

 private:
  bool Passes(const TableRef& record) const;
  void LayFrom(int first);

  std::size_t FilteredSize() const;

  Source source_;
  std::shared_ptr<const ItemSets::Listing> listing_;
  int visible_ = 1;
  Reader reader_;
  CollectionSortFilter filter_ = CollectionSortFilter::ALL;
  bool all_ = true;                    // the filter passes every record: filtered_ stays empty
  std::vector<std::size_t> filtered_;  // else the indexes of the records it passes
  int item_count_ = 0;
  std::vector<int> slots_;
  int page_ = 0;
  int previous_page_ = 0;
};

}  // namespace qm
