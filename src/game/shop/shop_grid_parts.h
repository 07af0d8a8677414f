// The parts that the main shop and the inventory build alike: a button per section down the side
// (the current one disabled, so it shows the pressed look), and the two-column list of cells that
// pages by rows, with its scroll bar.
//
// Layout entries: "panel_buttons" (a rect per section id), "shop_scrollbar" (the list's rect and
// `page_size`, whose second value is a row's height) and "scrollbar" (its `offset` from the list
// and `size_delta`).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/scroll_view.h"
#include "engine/widget.h"

namespace qm::ShopGridParts {

inline constexpr const char* kButtonSuffix = "_shop_btn";
inline constexpr int kColumnCount = 2;

// The section's button "<section>_shop_btn", kept as a field of the owner; a tap runs `on_click`.
engine::Button* AddSectionButton(engine::Widget& owner, const std::string& section,
                                 std::string_view text_id, const TableRef& panel_buttons,
                                 std::function<void()> on_click);

// The list "scrollable_cnt" with its scroll bar "scrollbar", both kept as fields of the owner.
class PagedList {
 public:
  PagedList() = default;
  void Build(engine::Widget& owner, const TableRef& desc);

  // The content fits `count` cells: a row per two cells and 10 pixels more.
  void SetCellCount(int count);
  // Shows the bar while there is something to scroll and places its indicator.
  void UpdateScrollBar();

  engine::ScrollView* list() const { return list_; }
  engine::Widget* scrollbar() const { return scrollbar_; }
  double row_height() const { return row_height_; }

 private:
  engine::ScrollView* list_ = nullptr;
  engine::Widget* scrollbar_ = nullptr;
  engine::Image* indicator_ = nullptr;
  double row_height_ = 0;
};

}  // namespace qm::ShopGridParts
