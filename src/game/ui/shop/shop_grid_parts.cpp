// The section buttons and the paged cell list of the shop dialogs.
#include "game/ui/shop/shop_grid_parts.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/items_data/common_shop_data.h"
#include "game/kit/utils/widget_builder.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/shop/shop_item_object.h"
#include "game/ui/shop/shop_section_icon.h"

namespace qm::ShopGridParts {

using LayoutFields::TableOrEmpty;

// The side's buttons are the shop's sections, in their order.
constexpr bool ButtonsAreTheSections() {
  // Comparing the sizes first keeps the loop from indexing past the end of the sections.
  if (std::size(left_panel_buttons) != std::size(CommonShopData::kSections)) return false;
  for (std::size_t i = 0; i < std::size(left_panel_buttons); ++i)
    if (left_panel_buttons[i].section != CommonShopData::kSections[i]) return false;
  return true;
}
// Adding, removing or reordering a section in only one of the two lists stops the build here.
static_assert(ButtonsAreTheSections());

bool IsSection(std::string_view section) {
  return CommonShopData::IsSection(section);
}

// `section_id` moves into the icon and `on_section` is copied into each button's handler, so
// neither of the caller's functions has to outlive this call. `list` is different: it is built in
// place and must stay at its address (see `Build`).
Frame AddFrame(engine::Widget& owner, const TableRef& desc, const std::string& title,
               std::function<std::optional<std::string>()> section_id,
               const std::function<void(const std::string&)>& on_section, PagedList& list) {
  Frame frame;
  MessageDialogParts::AddBackground(owner, "shop_dlg_back", TableOrEmpty(desc, "background"));
  frame.title = GUICreator::KeepAsField(
      owner, GUICreator::AddLabel(&owner, "shop_main_lbl", TableOrEmpty(desc, "shop_main_lbl")));
  frame.title->SetAlignment("CENTER|MIDDLE");
  frame.title->SetText(title);
  auto icon = ShopSectionIcon::Make("shop_icon_object");
  icon->SetSectionIdCallback(std::move(section_id));
  frame.icon = GUICreator::KeepAsField(owner, owner.Attach(icon));
  frame.icon->Update();
  const TableRef buttons = TableOrEmpty(desc, "panel_buttons");
  for (const SectionButton& section : left_panel_buttons) {
    const std::string key(section.section);
    // The handler captures its own copy of `key`, since the loop's string is gone by the time of a
    // tap.
    AddSectionButton(owner, key, section.text_id, buttons, [on_section, key] { on_section(key); });
  }
  list.Build(owner, desc);
  return frame;
}

engine::Button* AddSectionButton(engine::Widget& owner, const std::string& section,
                                 std::string_view text_id, const TableRef& panel_buttons,
                                 std::function<void()> on_click) {
  auto button = engine::Make<engine::Button>(section + kButtonSuffix);
  const engine::Rect r = LayoutFields::RectAt(TableOrEmpty(panel_buttons, Value(section)));
  button->SetRect(owner.x() + r.x, owner.y() + r.y, r.w, r.h);
  button->SetText(GetString(text_id));
  button->SetFont(GetString("shop_buttons_lbl_fnt"));
  button->SetAlignment("CENTER|MIDDLE");
  button->SetSprites("white_button_up_spr", "white_button_over_spr", "white_button_down_spr",
                     "pressed_button_spr", "white_button_up_spr");
  button->OnClick([on_click = std::move(on_click)](const engine::Event&) { on_click(); },
                  &owner.lifetime());
  return GUICreator::KeepAsField(owner, owner.Attach(button));
}

// Must run before the methods that measure, count or scroll, because they use `list_`,
// `scrollbar_` and `indicator_` without a null check.
void PagedList::Build(engine::Widget& owner, const TableRef& desc) {
  const TableRef list_entry = TableOrEmpty(desc, "shop_scrollbar");
  const engine::Rect list_rect = LayoutFields::RectAt(list_entry);
  // Only the second value of `page_size` is used. At zero or less, `PoolSize` and
  // `FirstPlaceInView` skip their divisions by it.
  row_height_ = LayoutFields::PairAt(list_entry, "page_size").y;
  auto list = engine::Make<engine::ScrollView>("scrollable_cnt");
  list->SetRect(owner.x() + list_rect.x, owner.y() + list_rect.y, list_rect.w, list_rect.h);
  list->SetScrollEnabled(false, true);
  list->SetPaging(false, true);
  list->SetPageSize(0, row_height_);
  list->SetPageSpacing(0);
  list->SetClipping(true);
  // A touch that moves further scrolls instead of tapping the cell beneath.
  list->SetTapThreshold(12);
  // The handler captures this object's address and lasts as long as the owner, so the `PagedList`
  // must neither move nor go before the owner does.
  list->AddListener(
      engine::kEventPageChanged, [this](const engine::Event&) { UpdateScrollBar(); },
      &owner.lifetime());
  list_ = GUICreator::KeepAsField(owner, owner.Attach(list));

  const TableRef bar_entry = TableOrEmpty(desc, "scrollbar");
  const engine::Point bar_offset = LayoutFields::PairAt(bar_entry, "offset");
  const engine::Point bar_delta = LayoutFields::PairAt(bar_entry, "size_delta");
  auto bar = engine::Make<engine::Widget>("scrollbar");
  // `size_delta` gives the bar's whole width but only a correction to the list's height: {20, -10}
  // beside a list 400 high makes a bar of 20 by 390.
  bar->SetRect(list_->x() + bar_offset.x, list_->y() + bar_offset.y, bar_delta.x,
               list_->height() + bar_delta.y);
  const double end = bar->width();
  auto up = engine::Make<engine::Image>("scrollbar_indicator_up", "scrollbar_indicator_up_spr");
  up->SetRect(bar->x(), bar->y(), end, end);
  bar->Attach(up);
  auto down =
      engine::Make<engine::Image>("scrollbar_indicator_down", "scrollbar_indicator_down_spr");
  down->SetRect(bar->x(), bar->y() + bar->height() - end, end, end);
  bar->Attach(down);
  auto indicator =
      engine::Make<engine::Image>("scrollbar_indicator", "scrollbar_indicator_center_spr");
  // The indicator gets no rectangle here; `UpdateScrollBar` sets it once there is something to
  // scroll.
  indicator_ = bar->Attach(indicator);
  scrollbar_ = GUICreator::KeepAsField(owner, owner.Attach(bar));
}

void PagedList::SetCellCount(int count) {
  // The cast keeps the half row of an odd count: 3 cells give 1.5, rounded up to 2 rows, so rows
  // of 100 make a content height of 210.
  const double rows = std::ceil(static_cast<double>(count) / kColumnCount);
  list_->SetContentSize(list_->width(), rows * row_height_ + 10);
}

std::size_t PagedList::PoolSize(std::size_t longest) const {
  if (row_height_ <= 0) return longest;
  // The extra row covers a view that cuts rows at both ends: a list 350 high with rows of 100
  // gives 4 + 1 rows, so 10 cells, or 7 if `longest` is 7. Subtracting 1e-9 keeps a quotient that
  // rounding left just above a whole number from adding another row.
  const auto rows = static_cast<std::size_t>(std::ceil(list_->height() / row_height_ - 1e-9)) + 1;
  return std::min(rows * kColumnCount, longest);
}

int PagedList::FirstPlaceInView() const {
  if (row_height_ <= 0) return 1;
  // An offset of 250 with rows of 100 gives row 2, whose first place is 5. A negative offset, from
  // a list pulled beyond its top, counts as row 0.
  const int row = std::max(0, static_cast<int>(std::floor(list_->Offset().y / row_height_)));
  return row * kColumnCount + 1;
}

bool MovePoolCell(engine::Widget& owner, ShopItemObject& cell, int place, std::string_view prefix) {
  if (place == cell.index()) return false;
  // This has to come before `MoveToSlot`, which changes the cell's name. The comparison spares a
  // field of that name that now leads to another widget.
  if (owner.GetField(cell.name()) == cell.holder()) owner.RemoveField(cell.name());
  cell.MoveToSlot(place, std::string(prefix) + std::to_string(place));
  owner.SetField(cell.name(), cell.holder()->shared_from_this());
  return true;
}

void PagedList::UpdateScrollBar() {
  const double content = list_->ContentSize().y;
  const double view = list_->height();
  // Requiring a positive view also means that `content` is above zero in the division below.
  const bool scrolls = content > view && view > 0;
  scrollbar_->SetVisible(scrolls);
  if (!scrolls) return;
  const double share = view / content;
  // With a view of 400, content of 1000 and a bar 390 high, the indicator is 156 long; very long
  // content stops shrinking it at 8.
  const double length = std::max(scrollbar_->height() * share, 8.0);
  // The offset's share of the scrollable distance is applied to the bar's free length: in the same
  // example, offset 300 of 600 puts the indicator 117 below the bar's top. The divisor is at least
  // 1, so an overflow of a fraction of a pixel cannot inflate the ratio.
  const double top = scrollbar_->y() + (scrollbar_->height() - length) *
                                           (list_->Offset().y / std::max(content - view, 1.0));
  indicator_->SetRect(scrollbar_->x(), top, scrollbar_->width(), length);
}

}  // namespace qm::ShopGridParts
