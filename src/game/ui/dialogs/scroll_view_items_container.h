// `ScrollViewItemsContainer`: the strip of item cells that a dialog builds into itself to show a
// list of items with their quantities (the found items of a visit, the content of a package or a
// chest). It pages one cell at a time, marks the items of the running event's collections and
// opens an item's info dialog when its cell is tapped. It owns no widget of its own: every widget
// goes onto its owner, which gets the field `scrollable_item_cnt` (the scroll view); each cell's
// widgets are fields of the scroll view, named by the item id followed by "_back_image",
// "_item_icon", "_quantity_lbl", "_type_img" and "_btn".
//
// The layout is "assets/data/scripts/found_item_container_desc" (chosen like CreateEx does):
// `scrollable_item_cnt` (`rect`, `visible_items_count`, `cell_size` {w, h}, `sprite_size`
// {w, h}), `item_quantity_lbl` (`rect`, relative to the item's picture) and `item_type_img`
// (`rect`, and `sprites`: event skin number to the mark's sprite).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/events.h"
#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/scroll_view.h"
#include "engine/widget.h"

namespace qm {

class ScrollViewItemsContainer {
 public:
  static constexpr const char* kLayoutUnit = "assets/data/scripts/found_item_container_desc";
  static constexpr const char* kScrollViewField = "scrollable_item_cnt";
  static constexpr const char* kClickSound = "all_button_click_snd";
  // A touch moving less than this stays a tap on a cell.
  static constexpr double kTapThreshold = 12;

  // Builds the strip on the owner over the entries ({id, quantity}, and `code` for the friend
  // avatar entry). No rectangle: the layout's, moved by its alignment offset. With centring on,
  // one to four items stand in the middle and a list that fits cannot be scrolled. A missing owner
  // is the nil-value assertion.
  // A dialog whose strip is lower than the shared cells may give its own `cell_size`,
  // `sprite_size` and `item_quantity_lbl` in `look`; what it leaves out stays the shared layout's.
  ScrollViewItemsContainer(engine::Widget* owner, const TableRef& items,
                           std::optional<engine::Rect> rect, bool centering,
                           std::optional<std::string> house_id = std::nullopt,
                           const TableRef& look = nullptr);

  void SetHouseId(std::optional<std::string> house_id) { house_id_ = std::move(house_id); }
  void setNumberOfVisibleItems(int count) { visible_items_count_ = count; }
  int getNumberOfVisibleItems() const { return visible_items_count_; }
  void setCentering(bool on) { centering_ = on; }
  bool isCentering() const { return centering_; }
  // False when every item fits the strip.
  bool isScrollingAllowed() const;

  // One page back unless on page 0; one page on while the items from the current page on are
  // more than the visible count.
  void onPreviousItemButtonClick();
  void onNextItemButtonClick();

  // Reads the house's findable items afresh (the location's house when no house is given) and
  // gives every item without a cell a new one at its place in the list; a cell that stands keeps
  // its place. The content becomes as wide as the items' cells.
  void UpdateScrollingItemPanel(const std::optional<std::string>& location_id,
                                const std::optional<std::string>& house_id = std::nullopt);

  // Background loading of the items' sprites (the owner, when it is a game dialog, does it).
  void DisableSpriteBackgroundLoad();

  // The event mark's sprite of an item of the running event's collections, or none.
  std::optional<std::string> GetItemEventIconSprite(std::string_view item_id) const;

  // Removes the strip's widgets and listeners from its owner (before a strip is made anew).
  void Detach();

  engine::ScrollView* scrollable_cnt() const { return scrollable_cnt_; }
  engine::Image* scrollbar_back() const { return scrollbar_back_; }
  std::size_t item_count() const { return items_ ? items_->Length() : 0; }
  const engine::Rect& container_rect() const { return container_rect_; }
  // The cells' widgets by key: the item id followed by "_back_image", "_item_icon" (the tap
  // button) or "_item_type_img".
  const std::map<std::string, engine::Widget*>& found_item() const { return found_item_; }

 private:
  void CreateItem(std::size_t position, const std::string& item_id, double quantity,
                  const std::optional<std::string>& user_id);
  void onItemBtnClick(const std::string& item_id);
  // A cell, at its place in the list, for every listed item that has none yet (with its sprite
  // loaded in the background when the owner is a game dialog).
  void CreateMissingItems();
  // The cells' left shift with centring on.
  double CenteringShift() const;

  engine::Widget* owner_;
  TableRef items_;
  int visible_items_count_ = 8;
  bool centering_ = false;
  std::optional<std::string> house_id_;
  TableRef desc_t_;
  double cell_width_ = 0;
  double cell_height_ = 0;
  engine::Point sprite_size_;
  engine::Rect container_rect_;
  engine::ScrollView* scrollable_cnt_ = nullptr;
  engine::Image* scrollbar_back_ = nullptr;
  std::map<std::string, engine::Widget*> found_item_;
  engine::Lifetime life_;  // the cells' tap handlers live as long as the strip
};

}  // namespace qm
