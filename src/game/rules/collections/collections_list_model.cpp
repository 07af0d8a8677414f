// The rules of a collections list.
#include "game/rules/collections/collections_list_model.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace qm {

// Maps a scrolling list onto a small ring of reused row slots. Reset takes a listing and builds
// the filtered positions, Rewind lays the slots from the top, and OnPageChanged then shifts them
// as the page moves. SetFilter alone changes no positions, so Reset must follow it; Reset leaves
// page and slots as they are, so Rewind is the call that returns to the top.
CollectionsListModel::CollectionsListModel(Source source, int visible, Reader reader)
    : source_(std::move(source)), visible_(std::max(1, visible)), reader_(std::move(reader)) {
  Reset();
  Rewind();
}

bool CollectionsListModel::Passes(const TableRef& record) const {
  switch (filter_) {
    case CollectionSortFilter::COMPLETED:
      return reader_.is_compiled && reader_.is_compiled(record);
    case CollectionSortFilter::NOT_FINISHED:
      // Without an is_compiled reader every record counts as not finished, and none as completed.
      return !(reader_.is_compiled && reader_.is_compiled(record));
    case CollectionSortFilter::READY:
      return reader_.is_ready && reader_.is_ready(record);
    default:
      return true;
  }
}

void CollectionsListModel::Reset() {
  listing_ = source_ ? source_() : nullptr;
  if (!listing_) listing_ = std::make_shared<const ItemSets::Listing>();
  filtered_.clear();
  all_ = filter_ != CollectionSortFilter::COMPLETED &&
         filter_ != CollectionSortFilter::NOT_FINISHED && filter_ != CollectionSortFilter::READY;
  if (all_) {
    // Only the count shrinks: with 12 records, 2 of them newer, it is 10, yet RecordAt(11) still
    // returns a record.
    item_count_ = static_cast<int>(listing_->records.size()) - listing_->newer_count;
    return;
  }
  int newer = 0;
  for (std::size_t i = 0; i < listing_->records.size(); ++i) {
    if (!Passes(listing_->records[i])) continue;
    filtered_.push_back(i);
    if (listing_->newer[i]) ++newer;
  }
  item_count_ = static_cast<int>(filtered_.size()) - newer;
}

std::size_t CollectionsListModel::FilteredSize() const {
  return all_ ? listing_->records.size() : filtered_.size();
}

TableRef CollectionsListModel::RecordAt(int position) const {
  // Slots may lie past the end of a short list; they get no record.
  if (position < 1 || static_cast<std::size_t>(position) > FilteredSize()) return nullptr;
  const auto at = static_cast<std::size_t>(position - 1);
  return listing_->records[all_ ? at : filtered_[at]];
}

std::optional<int> CollectionsListModel::SlotOf(const std::string& set_id) const {
  for (std::size_t k = 0; k < slots_.size(); ++k) {
    const TableRef record = RecordAt(slots_[k]);
    if (record && record->RawGet("id").String() == set_id) return static_cast<int>(k);
  }
  return std::nullopt;
}

void CollectionsListModel::LayFrom(int first) {
  slots_.assign(static_cast<std::size_t>(SlotCount()), 0);
  for (int k = 0; k < SlotCount(); ++k) slots_[static_cast<std::size_t>(k)] = first + k;
}

void CollectionsListModel::Rewind() {
  page_ = 0;
  previous_page_ = 0;
  LayFrom(1);
}

CollectionsListModel::Move CollectionsListModel::OnPageChanged(int page, bool thumb_tracking) {
  const int n = item_count_;
  const int v = visible_;
  page_ = std::max(0, page);
  int p = page_ + 1;
  if (p > n) {
    // A page past the end falls back to the last full view: 5 positions with 4 visible give top
    // row 2.
    page_ = std::max(1, n - v + 1) - 1;
    p = page_ + 1;
  }
  const int d = previous_page_ - page_;
  Move moved = Move::None;
  if (!thumb_tracking && std::abs(d) <= 1) {
    // No slot moves near the ends. With 20 positions and 4 visible, slots 1 to 6 serve top rows 1
    // and 2; row 3 shifts them to 2 to 7.
    if (d < 0 && 2 < p && p <= n - v) {
      const int bottom = slots_.back();
      slots_.erase(slots_.begin());
      slots_.push_back(bottom + 1);
      moved = Move::TopToBottom;
    } else if (d > 0 && 2 <= p && p < n - v) {
      const int top = slots_.front();
      slots_.pop_back();
      slots_.insert(slots_.begin(), top - 1);
      moved = Move::BottomToTop;
    }
  } else {
    int first = std::max(1, p - 1);
    // The last top row steps back once more to keep the slots inside the list: top row 17 of 20
    // gives 15 to 20, not 16 to 21.
    if (p == n - v + 1) first = std::max(1, first - 1);
    LayFrom(first);
    moved = Move::All;
  }
  previous_page_ = page_;
  return moved;
}

int CollectionsListModel::UpTopRow() const {
  // Goes up by one view: from row 7 with 4 visible to 3, and from 3 to 1.
  return std::max(1, page_ + 1 - visible_);
}

int CollectionsListModel::DownTopRow() const {
  const int t = page_ + 1;
  if (t + visible_ >= item_count_) return std::max(1, item_count_ - visible_ + 1);
  return t + visible_;
}

}  // namespace qm
