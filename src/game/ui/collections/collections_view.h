// A collections list of the collections dialog: a paged vertical list over the catalogue of
// collections or of artifact sets, filtered (all, compiled, not compiled, ready), with a scroll
// bar and up and down buttons. It builds only the visible rows plus two, each with its lock cover,
// and moves them from one end to the other as the list scrolls (CollectionsListModel keeps the
// rules). `CollectionSortPanel` is the dialog's bar of the four filter switches.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/scroll_view.h"
#include "engine/widget.h"
#include "game/common/constants/game_constants.h"
#include "game/rules/collections/collections_list_model.h"

namespace qm {

class CollectionLockContainer;
class CollectionRow;

class CollectionSortPanel : public engine::Widget {
 public:
  static constexpr const char* kId = "collection_sort_panel";
  static constexpr const char* kLayoutUnit = "assets/data/scripts/desc/collection_sort_panel_desc";
  static constexpr std::size_t kSwitches = 4;

  static std::shared_ptr<CollectionSortPanel> Make();

  void SetCallback(std::function<void(CollectionSortFilter)> callback) {
    callback_ = std::move(callback);
  }
  // Makes the filter current, redraws and calls the callback, also when it was current already.
  void SetFilter(CollectionSortFilter filter);
  CollectionSortFilter filter() const { return filter_; }
  void OnHover(std::size_t index, bool inside);

  engine::Button* button(std::size_t index) const { return buttons_.at(index - 1); }
  engine::Image* image(std::size_t index) const { return images_.at(index - 1); }

 protected:
  CollectionSortPanel();

 private:
  void Build();
  void Redraw();

  TableRef desc_;
  CollectionSortFilter filter_ = CollectionSortFilter::ALL;
  std::function<void(CollectionSortFilter)> callback_;
  std::array<CollectionSortFilter, kSwitches> filters_{};
  std::array<engine::Image*, kSwitches> images_{};
  std::array<engine::Button*, kSwitches> buttons_{};
};

class CollectionsView : public engine::Widget {
 public:
  static constexpr const char* kId = "collections_view";
  static constexpr const char* kLayoutUnit = "assets/data/scripts/desc/collections_view_desc";

  // `type`: "collections" or "artifacts"; `listing` gives its catalogue's listing.
  static std::shared_ptr<CollectionsView> Make(std::string type,
                                               CollectionsListModel::Source listing,
                                               std::string access_key);

  void SetFilter(std::optional<CollectionSortFilter> filter);
  void Reset();
  void UpdateRowViews();
  void SetRow(int row);
  void onScrollViewPageChanged();
  void Update(bool tools_only);
  CollectionRow* GetRowView(const std::string& set_id) const;
  void MarkNewAsShown();
  // While on, the sprites of the sets the rows show (their items' and their tools') load in the
  // background, each set's from when a row takes it; off drops the marks it made.
  void EnableSpritesBackgroundLoad(bool on);
  void Unload();
  void onUpButtonClick();
  void onDownButtonClick();

  const CollectionsListModel& model() const { return model_; }
  const std::string& type() const { return type_; }
  bool view_only() const { return view_only_; }
  engine::ScrollView* scroll_view() const { return scroll_; }
  const std::vector<CollectionRow*>& rows() const { return rows_; }
  const std::vector<CollectionLockContainer*>& locks() const { return locks_; }
  const std::map<std::string, int>& marks_shown() const { return marks_shown_; }

 protected:
  CollectionsView(std::string type, CollectionsListModel::Source listing, std::string access_key);

 private:
  void Build();
  // Shows the position in the slot: its row and cover take the record there (none closes them).
  void Bind(std::size_t slot, int position);
  void PlaceSlot(std::size_t slot, int position);
  void onUnlock(int index);
  void UpdateScrollBar();
  void MarkBackgroundLoad(const TableRef& set);

  std::string type_;
  std::string access_key_;
  bool view_only_ = false;
  TableRef desc_;
  CollectionsListModel model_;  // after desc_: built from its visible count
  double pitch_ = 0;
  double page_width_ = 0;
  engine::ScrollView* scroll_ = nullptr;
  engine::Widget* scroll_bar_ = nullptr;
  engine::Image* scroll_indicator_ = nullptr;
  std::vector<CollectionRow*> rows_;
  std::vector<CollectionLockContainer*> locks_;
  std::vector<int> shown_;  // the position each slot shows
  std::map<std::string, int> marks_shown_;
  bool background_load_ = false;
  std::set<std::string> background_marked_;
};

}  // namespace qm
