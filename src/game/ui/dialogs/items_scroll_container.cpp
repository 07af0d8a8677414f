// The item strip: its scroll view, its cells and the paging by one cell.
#include "game/ui/dialogs/items_scroll_container.h"

#include <cmath>
#include <optional>
#include <utility>

#include "core/error.h"
#include "game/common/utils/layout_fields.h"

namespace qm {

namespace {

// Builds a horizontally paged strip from a layout table and fills it with item cells. Make checks
// the layout and attaches an empty scroll view; SetItems later swaps the cells and resizes the
// scrolled content, and the two move methods turn one page. A page is one cell wide, so a page
// index is also the index of the leftmost visible cell, and the paging limits rest on that. The
// cells are held both in items_ and in the field list, which have to change together.
constexpr const char* kOwner = "ItemsScrollContainer";

// The entry under the key of the layout table, named `field` in the error.
[[noreturn]] void BadField(const TableRef& table, const char* key, const std::string& field,
                           const char* expected) {
  // The callers use the checked value straight afterwards, so this call must not return.
  LayoutFields::Error(table, key,
                      std::string(kOwner) + ": layout '" + field + "' must be " + expected);
}

// A pair {a, b} of numbers; nothing when the key is absent.
std::optional<engine::Point> OptionalPair(const TableRef& table, const char* key,
                                          const std::string& field) {
  // Only an absent key counts as optional; a value that is present gets the same check as a
  // required pair.
  if (table->Get(key).IsNil()) return std::nullopt;
  return LayoutFields::RequiredPairAt(table, key, kOwner, field);
}

engine::Point Pair(const TableRef& table, const char* key, const std::string& field) {
  return LayoutFields::RequiredPairAt(table, key, kOwner, field);
}

}  // namespace

ItemsScrollContainer::ItemsScrollContainer(std::string id) : Widget(std::move(id)) {}

std::shared_ptr<ItemsScrollContainer> ItemsScrollContainer::Make(engine::Widget* container,
                                                                 std::string id,
                                                                 const TableRef& desc) {
  Assert(container != nullptr);
  Assert(desc != nullptr);
  // The constructor is protected, which rules out make_shared, and the pointer must own the strip
  // before Build runs, because Build calls shared_from_this.
  std::shared_ptr<ItemsScrollContainer> strip(new ItemsScrollContainer(std::move(id)));
  strip->Build(container, desc);
  return strip;
}

void ItemsScrollContainer::Build(engine::Widget* container, const TableRef& desc) {
  Value item = desc->Get("item");
  if (!item.IsTable()) BadField(desc, "item", "item", "a table");
  const TableRef& cell = item.AsTable();
  item_size_ = Pair(cell, "size", "item.size");
  sprite_size_ = Pair(cell, "size_sprite", "item.size_sprite");
  std::optional<std::string> back = cell->Get("back").String();
  if (!back) BadField(cell, "back", "item.back", "a sprite id");
  back_sprite_ = *back;
  std::optional<double> visible = desc->Get("visible_items_count").Number();
  // Zero passes, while 2.5 is refused because its floor is 2.
  if (!visible || *visible < 0 || std::floor(*visible) != *visible)
    BadField(desc, "visible_items_count", "visible_items_count", "a whole number");
  visible_items_count_ = static_cast<int>(*visible);
  const engine::Point pos = Pair(desc, "pos", "pos");
  // With cells of 100 by 120 and a count of 4, an entry without a size gives a strip of 400 by
  // 120.
  const engine::Point size =
      OptionalPair(desc, "size", "size")
          .value_or(engine::Point{item_size_.x * visible_items_count_, item_size_.y});

  const engine::Rect rect{pos.x, pos.y, size.x, size.y};
  SetRect(rect);
  auto view = engine::Make<engine::ScrollView>(kScrollViewId);
  view->SetRect(rect);
  view->SetScrollEnabled(true, false);
  view->SetPaging(true, false);
  view->SetPageSize(item_size_.x, 0);
  view->SetPageSpacing(0);
  view->SetClipping(true);
  view->SetTapThreshold(kMaxTouchMovement);
  view->SetContentSize(0, item_size_.y);
  scroll_view_ = Attach(std::move(view));
  SetField(kScrollViewId, scroll_view_->shared_from_this());
  SetFieldList(kItemsField, {});
  // Attached last, so that a layout error above leaves the container as it was.
  container->Attach(shared_from_this());
}

void ItemsScrollContainer::ClearItems() {
  // Clear has to run before the pointers go: it detaches each cell and switches its sprite's
  // background loading off, which emptying items_ alone would not do.
  for (const auto& cell : items_) cell->Clear();
  items_.clear();
  SetFieldList(kItemsField, {});
}

void ItemsScrollContainer::SetItems(const TableRef& items) {
  ClearItems();
  engine::Widget* content = scroll_view_->content();
  const std::vector<Value> records = items ? items->ListPart() : std::vector<Value>();
  for (std::size_t i = 0; i < records.size(); ++i) {
    // A record that is not a table yields no id and fails the assertion below, just as an empty id
    // does; the old cells are already gone by then.
    const Table* record = records[i].TablePtr();
    std::optional<std::string> id = record ? record->RawGet("id").String() : std::nullopt;
    Assert(id.has_value() && !id->empty());
    // Placed from the content's left edge, so cells line up whatever page the view shows now.
    const engine::Point at{content->x() + static_cast<double>(i) * item_size_.x, content->y()};
    // With the content's left edge at 50 and cells 100 wide, the third cell (i = 2) starts at 250.
    std::shared_ptr<ItemControl> cell = ItemControl::Make(content, *id, at, item_size_);
    cell->SetBack(back_sprite_);
    cell->SetSizeSpriteItem(sprite_size_.x, sprite_size_.y);
    items_.push_back(cell);
    AddToFieldList(kItemsField, cell);
  }
  scroll_view_->SetContentSize(static_cast<double>(items_.size()) * item_size_.x, item_size_.y);
  scroll_view_->ScrollToPage(0, 0);
}

void ItemsScrollContainer::MoveToPrev() {
  const int page = scroll_view_->PageX();
  if (page > 0) scroll_view_->ScrollToPage(page - 1, 0);
}

void ItemsScrollContainer::MoveToNext() {
  const int page = scroll_view_->PageX();
  // With 7 cells and 4 visible, page 2 still moves on (7 - 2 = 5), but page 3 is the last (7 - 3 =
  // 4). The cast keeps the subtraction signed, so it cannot wrap around.
  if (static_cast<int>(items_.size()) - page > visible_items_count_)
    scroll_view_->ScrollToPage(page + 1, 0);
}

}  // namespace qm
