// The parts that the main shop and the inventory build alike: the background, the title and the
// current section's icon, a button per section down the side (the current one disabled, so it
// shows the pressed look), and the two-column list of cells that pages by rows, with its scroll
// bar.
//
// Layout entries: "background", "shop_main_lbl" (the title), "panel_buttons" (a rect per section
// id), "shop_scrollbar" (the list's rect and `page_size`, whose second value is a row's height) and
// "scrollbar" (its `offset` from the list and `size_delta`).
//
// A long list is shown by a pool of cells: as many rows as the list shows at any offset (partly
// shown rows at both ends included) of two cells. As the list scrolls, the cells of a row that
// leaves the view move to the row that comes into it and take its places, under the places' names,
// so a list of any length builds and scrolls at the cost of what it shows.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/scroll_view.h"
#include "engine/widget.h"

namespace qm {
class ShopItemObject;
class ShopSectionIcon;
}  // namespace qm

namespace qm::ShopGridParts {

inline constexpr const char* kButtonSuffix = "_shop_btn";
inline constexpr int kColumnCount = 2;

// The sections, in their order down the side, with their button texts (`left_panel_buttons`).
struct SectionButton {
  std::string_view section;
  std::string_view text_id;
};
inline constexpr SectionButton left_panel_buttons[] = {
    {"energy", "energy_shop_btn_lbl"},   {"hints", "hints_shop_btn_lbl"},
    {"amulets", "amulets_shop_btn_lbl"}, {"complect", "complect_shop_btn_lbl"},
    {"other", "other_shop_btn_lbl"},
};
// Whether the id names one of the sections.
bool IsSection(std::string_view section);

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
  // The cells of a pool that shows every row in view at any offset, at most `longest` (every place
  // then has its cell); `longest` too when the list has no row height and so does not scroll.
  std::size_t PoolSize(std::size_t longest) const;
  // The place, from 1, of the first cell of the top row in view.
  int FirstPlaceInView() const;

  engine::ScrollView* list() const { return list_; }
  engine::Widget* scrollbar() const { return scrollbar_; }
  double row_height() const { return row_height_; }

 private:
  engine::ScrollView* list_ = nullptr;
  engine::Widget* scrollbar_ = nullptr;
  engine::Image* indicator_ = nullptr;
  double row_height_ = 0;
};

// The frame that both dialogs build first, in this order: the background "shop_dlg_back", the
// title "shop_main_lbl" with its text, the icon "shop_icon_object" of the section `section_id`
// answers, a button per section whose tap runs `on_section` with its id, and the list.
struct Frame {
  engine::Label* title = nullptr;
  ShopSectionIcon* icon = nullptr;
};
// Moves a pool's cell to a place under the name `prefix` + place, as the owner's field; false when
// it shows that place already.
bool MovePoolCell(engine::Widget& owner, ShopItemObject& cell, int place, std::string_view prefix);

// Gives every cell of the pool its place among the rows in view from `first`: cell j shows the
// place that is j + 1 modulo the pool, so a cell whose place stays in view keeps it. `bind(cell)`
// fills a cell for its place: every cell with `all`, else the cells that moved.
template <class Cell, class Bind>
void PlacePool(engine::Widget& owner, const std::vector<std::unique_ptr<Cell>>& pool, int first,
               std::string_view prefix, bool all, Bind&& bind) {
  const int n = static_cast<int>(pool.size());
  for (int j = 0; j < n; ++j) {
    Cell& cell = *pool[static_cast<std::size_t>(j)];
    const int place = first + (((j - (first - 1)) % n) + n) % n;
    if (MovePoolCell(owner, cell, place, prefix) || all) bind(cell);
  }
}

Frame AddFrame(engine::Widget& owner, const TableRef& desc, const std::string& title,
               std::function<std::optional<std::string>()> section_id,
               const std::function<void(const std::string&)>& on_section, PagedList& list);

}  // namespace qm::ShopGridParts
