// The parts that the main shop and the inventory build alike: the background, the title and the
// current section's icon, a button per section down the side (the current one disabled, so it
// shows the pressed look), and the two-column list of cells that pages by rows, with its scroll
// bar.
//
// Layout entries: "background", "shop_main_lbl" (the title), "panel_buttons" (a rect per section
// id), "shop_scrollbar" (the list's rect and `page_size`, whose second value is a row's height) and
// "scrollbar" (its `offset` from the list and `size_delta`).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/scroll_view.h"
#include "engine/widget.h"

namespace qm {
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
Frame AddFrame(engine::Widget& owner, const TableRef& desc, const std::string& title,
               std::function<std::optional<std::string>()> section_id,
               const std::function<void(const std::string&)>& on_section, PagedList& list);

}  // namespace qm::ShopGridParts
