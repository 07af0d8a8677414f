// `ItemsScrollContainer`: a horizontal strip of equal item cells that scrolls one cell at a time,
// by swiping or through `MoveToPrev` and `MoveToNext`. Its layout entry (in the owner's layout
// table):
//   pos = { x, y }                  left top of the strip, in screen space
//   size = { w, h }                 optional; default: item width × visible_items_count by height
//   item = { size = { w, h },       one cell, also the page width
//            back = "sprite_id",    every cell's background
//            size_sprite = { w, h } } the item picture, centred in its cell
//   visible_items_count = n         cells visible at once
// The cells are the field list "items"; the scroll view is the field "scroll_view_container".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/value.h"
#include "engine/geometry.h"
#include "engine/scroll_view.h"
#include "engine/widget.h"
#include "game/ui/dialogs/item_control.h"

namespace qm {

class ItemsScrollContainer : public engine::Widget {
 public:
  static constexpr const char* kScrollViewId = "scroll_view_container";
  static constexpr const char* kItemsField = "items";
  // The scroll views' tap threshold: a touch moving less than this stays a tap.
  static constexpr double kMaxTouchMovement = 12;

  // Builds the empty strip and attaches it to the container. A missing container or entry is the
  // nil-value assertion; an entry without its cell size, sprites or count a GameError naming the
  // field.
  static std::shared_ptr<ItemsScrollContainer> Make(engine::Widget* container, std::string id,
                                                    const TableRef& desc);

  // Replaces the cells with one per record (its `id` field, in list order) and shows the first
  // page. None only clears.
  void SetItems(const TableRef& items);
  // One page back, when not on the first page.
  void MoveToPrev();
  // One page on, while more than `visible_items_count` cells lie from the current page on.
  void MoveToNext();

  engine::ScrollView* scroll_view() const { return scroll_view_; }
  const std::vector<std::shared_ptr<ItemControl>>& items() const { return items_; }
  int visible_items_count() const { return visible_items_count_; }
  engine::Point item_size() const { return item_size_; }

 protected:
  explicit ItemsScrollContainer(std::string id);

 private:
  void Build(engine::Widget* container, const TableRef& desc);
  void ClearItems();

  engine::Point item_size_;
  engine::Point sprite_size_;
  std::string back_sprite_;
  int visible_items_count_ = 0;
  engine::ScrollView* scroll_view_ = nullptr;
  std::vector<std::shared_ptr<ItemControl>> items_;
};

}  // namespace qm
