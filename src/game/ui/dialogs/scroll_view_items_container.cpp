// The item strip of the reward, package and house dialogs.
#include "game/ui/dialogs/scroll_view_items_container.h"

#include <cmath>
#include <utility>

#include "core/error.h"
#include "core/number_text.h"
#include "engine/audio.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/screen.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/common_items.h"
#include "game/data/items_data/locations.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/dialog_steps.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_events.h"
#include "game/profile/user/user_search_items.h"

namespace qm {

namespace {

using LayoutFields::RectAt;
using LayoutFields::TableOrEmpty;

// Lays out one cell per listed item inside a paged scroll view and keeps the cells' widgets by key
// for later lookup. The constructor settles layout, sizes and scroll view first, then
// CreateMissingItems walks the list and CreateItem builds each cell. UpdateScrollingItemPanel
// swaps in a fresh list and runs the same walk, which passes over cells already recorded in
// `found_item_`. Taps lead to the item's info dialog, and Detach ends the handlers and forgets the
// widgets.
std::string QuantityText(double quantity) {
  return "x" + FormatNumber14(quantity);
}

// A size written {w = .., h = ..}; 0 for a missing part.
engine::Point SizeAt(const TableRef& table, const char* key) {
  const TableRef size = LayoutFields::TableAt(table, key);
  return {LayoutFields::NumberAt(size, "w"), LayoutFields::NumberAt(size, "h")};
}

}  // namespace

ScrollViewItemsContainer::ScrollViewItemsContainer(engine::Widget* owner, const TableRef& items,
                                                   std::optional<engine::Rect> rect, bool centering,
                                                   std::optional<std::string> house_id,
                                                   const TableRef& look)
    : owner_(owner),
      items_(items ? items : Table::New()),
      centering_(centering),
      house_id_(std::move(house_id)) {
  Assert(owner_ != nullptr);
  desc_t_ = UI::ChooseLayoutEx(RequireUnit(kLayoutUnit));
  // Copied because the dialog's sizes may be written into it below, and the shared layout must not
  // change for other strips.
  const TableRef strip = DeepCopy(TableOrEmpty(desc_t_, kScrollViewField));
  if (look) {
    // The dialog's own cells: a copy of the shared layout with the dialog's sizes in it.
    desc_t_ = DeepCopy(desc_t_);
    for (const char* key : {"cell_size", "sprite_size"})
      if (!look->Get(key).IsNil()) strip->Set(key, look->Get(key));
    if (!look->Get("item_quantity_lbl").IsNil())
      desc_t_->Set("item_quantity_lbl", look->Get("item_quantity_lbl"));
  }
  visible_items_count_ =
      static_cast<int>(LayoutFields::NumberAt(strip, "visible_items_count", visible_items_count_));
  if (rect) {
    container_rect_ = *rect;
  } else {
    container_rect_ = RectAt(strip);
    // Only the layout's own rectangle gets the alignment offset; a rectangle from the caller is
    // used as it stands.
    container_rect_.x += UI::GetAlignmentOffset(desc_t_).x;
  }
  auto back = engine::Make<engine::Image>("scrollbar_back");
  back->SetRect(container_rect_);
  scrollbar_back_ = owner_->Attach(back);

  const engine::Point cell = SizeAt(strip, "cell_size");
  cell_width_ = cell.x;
  cell_height_ = cell.y;
  sprite_size_ = SizeAt(strip, "sprite_size");

  auto view = engine::Make<engine::ScrollView>(kScrollViewField);
  view->SetRect(container_rect_);
  view->SetScrollEnabled(true, false);
  view->SetPaging(true, false);
  // A page is one cell wide with no spacing, so the page number is also the index of the leftmost
  // cell. The two arrow button handlers count on this.
  view->SetPageSize(cell_width_, 0);
  view->SetPageSpacing(0);
  view->SetClipping(true);
  view->SetTapThreshold(kTapThreshold);
  view->SetContentSize(static_cast<double>(item_count()) * cell_width_, cell_height_);
  scrollable_cnt_ = owner_->Attach(view);
  owner_->SetField(kScrollViewField, view);

  // Must follow the sizes, the layout and the scroll view, since CreateItem reads them all.
  CreateMissingItems();
  if (auto* dialog = dynamic_cast<ScriptBaseDialog*>(owner_)) dialog->EnableBackgroundLoad();
  // A centred list that fits the strip stays put.
  if (centering_ && !isScrollingAllowed()) scrollable_cnt_->SetScrollEnabled(false, false);
}

void ScrollViewItemsContainer::CreateMissingItems() {
  auto* dialog = dynamic_cast<ScriptBaseDialog*>(owner_);
  std::size_t position = 0;
  for (const Value& entry : items_->ListPart()) {
    // Counts skipped entries too, so a cell stands at its index in the list. An entry without an
    // id, or with an id that already has a cell, gets no new one.
    ++position;
    const Table* record = entry.TablePtr();
    const std::optional<std::string> id = record ? record->RawGet("id").String() : std::nullopt;
    if (!id || id->empty() || found_item_.count(*id + "_back_image")) continue;
    CreateItem(position, *id, record->RawGet("quantity").Number().value_or(0),
               record->RawGet("code").String());
    if (dialog)
      if (std::optional<std::string> sprite = CommonItems::GetItemSprite(*id))
        dialog->AddSpriteToBackgroundLoad(*sprite);
  }
}

bool ScrollViewItemsContainer::isScrollingAllowed() const {
  if (cell_width_ <= 0) return false;
  // Only whole cells count as fitting: a strip 700 wide with cells of 90 holds 7, so 8 items
  // scroll and 7 do not.
  return static_cast<double>(item_count()) > std::floor(container_rect_.w / cell_width_);
}

// With a strip 700 wide and cells of 90, one to four items shift by 305, 260, 215 and 170. Four
// cells then span 170 to 530, with 170 left on both sides. An empty list or five and more items
// start at the left edge.
double ScrollViewItemsContainer::CenteringShift() const {
  if (!centering_) return 0;
  const double w = container_rect_.w;
  const double cw = cell_width_;
  switch (item_count()) {
    case 1:
      return std::floor((w - cw) / 2);
    case 2:
      return std::floor(w / 2) - cw;
    case 3:
      return std::floor((w - cw) / 2) - cw;
    case 4:
      return std::floor(w / 2) - 2 * cw;
    default:
      return 0;
  }
}

void ScrollViewItemsContainer::CreateItem(std::size_t position, const std::string& item_id,
                                          double quantity,
                                          const std::optional<std::string>& user_id) {
  engine::Widget* content = scrollable_cnt_->content();
  // Positions count from 1. In the centred strip of three above, the third cell stands at 180 +
  // 215 = 395 from the content's x.
  const double x =
      content->x() + cell_width_ * static_cast<double>(position - 1) + CenteringShift();
  const double y = content->y();
  auto keep = [&](const std::string& name, engine::WidgetRef widget) {
    // The field is set before the attach because the move on the next line gives the reference
    // away.
    scrollable_cnt_->SetField(name, widget);
    return content->Attach(std::move(widget));
  };

  auto back = engine::Make<engine::Image>(item_id + "_back_image", "item_back_spr");
  back->SetRect(x, y, cell_width_, cell_height_);
  found_item_[item_id + "_back_image"] = keep(item_id + "_back_image", back);

  // The picture is centred in the cell, and its corner is the origin for the quantity label and
  // the event mark. A picture 64 wide in a cell of 90 starts 13 in.
  const engine::Point icon{x + std::floor((cell_width_ - sprite_size_.x) / 2),
                           y + std::floor((cell_height_ - sprite_size_.y) / 2)};
  const engine::Rect icon_rect{icon.x, icon.y, sprite_size_.x, sprite_size_.y};
  const bool avatar = item_id == SpecialItemId::AvatarTemplate;
  if (!avatar) {
    std::string sprite = CommonItems::GetItemDLCSprite(item_id).value_or(
        CommonItems::GetItemSprite(item_id).value_or("nill_spr"));
    // A sprite from the collections table wins over both the item's own choices and the "nill_spr"
    // fallback.
    if (auto placeholder = CollectionsItemsBase::GetItemDLCSprite(item_id)) sprite = *placeholder;
    auto picture = engine::Make<engine::Image>(item_id + "_item_icon", sprite);
    picture->SetRect(icon_rect);
    // The avatar entry shows a picture only when it carries a `code`, and it never gets a tap
    // button.
    keep(item_id + "_item_icon", picture);
  } else if (user_id) {
    auto picture = engine::Make<engine::Image>(
        "avatar", CommonItems::GetItemSprite(item_id).value_or("nill_spr"));
    picture->SetRect(icon_rect);
    keep("avatar", picture);
  }

  // A missing quantity arrives as 0, so it shows no label, just like a single item.
  if (quantity > 1) {
    auto label = engine::Make<engine::Label>(item_id + "_quantity_lbl", QuantityText(quantity));
    const TableRef entry = TableOrEmpty(desc_t_, "item_quantity_lbl");
    engine::Rect r = RectAt(entry);
    label->SetRect(icon.x + r.x, icon.y + r.y, r.w, r.h);
    label->SetFont("achievement_reward_quantity_lbl_fnt", "achievement_reward_quantity_lbl_shd",
                   {1, 1});
    GUICreator::ApplyPlate(label.get(), entry);
    label->SetAlignment("RIGHT|MIDDLE");
    keep(item_id + "_quantity_lbl", label);
  }

  if (std::optional<std::string> mark = GetItemEventIconSprite(item_id)) {
    auto image = engine::Make<engine::Image>(item_id + "_type_img", *mark);
    engine::Rect r = RectAt(TableOrEmpty(desc_t_, "item_type_img"));
    image->SetRect(icon.x + r.x, icon.y + r.y, r.w, r.h);
    // The lookup key ends in "_item_type_img", while the scroll view's field ends in "_type_img".
    found_item_[item_id + "_item_type_img"] = keep(item_id + "_type_img", image);
  }

  if (!avatar) {
    auto button = engine::Make<engine::Button>(item_id + "_btn");
    button->SetRect(icon_rect);
    // The handler holds its own copy of the id but a plain `this`, so it is tied to `life_`, which
    // Detach ends.
    button->OnClick([this, item_id](const engine::Event&) { onItemBtnClick(item_id); }, &life_);
    // Here "_item_icon" leads to the button; the scroll view's field of that name is the picture.
    found_item_[item_id + "_item_icon"] = keep(item_id + "_btn", button);
  }
}

std::optional<std::string> ScrollViewItemsContainer::GetItemEventIconSprite(
    std::string_view item_id) const {
  if (!CollectionsItemsBase::isCollectionItem(item_id)) return std::nullopt;
  const std::optional<std::string> collection =
      CollectionsItemsBase::GetCollectionIdByItemId(item_id);
  const std::optional<SelectorSkins> event = User::GetCurrentEventId();
  if (!collection || !event) return std::nullopt;
  const Value support = CollectionsItemsBase::GetCollectionSupportType(*collection);
  // The mark needs the collection's support type to equal the running event's number; other
  // collection items stay unmarked.
  if (support != Value(EnumNumber(*event))) return std::nullopt;
  const TableRef sprites = LayoutFields::TableAt(TableOrEmpty(desc_t_, "item_type_img"), "sprites");
  return sprites ? sprites->RawGet(EnumNumber(*event)).String() : std::nullopt;
}

void ScrollViewItemsContainer::onItemBtnClick(const std::string& item_id) {
  // Items that show no info end here, without a dialog or a click sound.
  if (!CommonItems::ShowInfo(item_id)) return;
  engine::Screen* screen = engine::ScreenOf(owner_);
  if (!screen) return;
  if (house_id_)
    DialogSteps::Do(DialogStepIds::kOpenHouseItemInfo, *screen, item_id, *house_id_);
  else
    DialogSteps::Do(DialogStepIds::kOpenItemInfo, *screen, item_id);
  engine::PlaySound(kClickSound);
}

void ScrollViewItemsContainer::onPreviousItemButtonClick() {
  const int page = scrollable_cnt_->PageX();
  if (page > 0) scrollable_cnt_->ScrollToPage(page - 1, 0, true);
}

void ScrollViewItemsContainer::onNextItemButtonClick() {
  const int page = scrollable_cnt_->PageX();
  // With 12 items and 8 visible, page 3 still has 9 items from it on and moves to 4; there 8
  // remain and it stops.
  if (static_cast<int>(item_count()) - page > visible_items_count_)
    scrollable_cnt_->ScrollToPage(page + 1, 0, true);
}

void ScrollViewItemsContainer::UpdateScrollingItemPanel(
    const std::optional<std::string>& location_id, const std::optional<std::string>& house_id) {
  std::optional<std::string> house = house_id;
  if (!house && location_id)
    if (std::optional<Locations::HouseOfLocation> home = Locations::GetHouseId(*location_id))
      house = home->house_id;
  // The given house comes first, then the location's, then the stored one. With none of them the
  // present list stays untouched.
  if (!house) house = house_id_;
  if (!house || !scrollable_cnt_) return;
  items_ = User::GetHouseSearchItems(*house);
  if (!items_) items_ = Table::New();
  CreateMissingItems();
  scrollable_cnt_->SetContentSize(static_cast<double>(item_count()) * cell_width_, cell_height_);
}

void ScrollViewItemsContainer::DisableSpriteBackgroundLoad() {
  if (auto* dialog = dynamic_cast<ScriptBaseDialog*>(owner_)) dialog->DisableBackgroundLoad();
}

void ScrollViewItemsContainer::Detach() {
  life_.End();
  if (scrollable_cnt_) {
    scrollable_cnt_->RemoveListeners(engine::kEventPageChanged);
    scrollable_cnt_->Detach();
  }
  if (scrollbar_back_) scrollbar_back_->Detach();
  // The field is removed only while it still holds this strip's view, so a newer strip registered
  // under the same name keeps its field. The check must come before the pointer is cleared.
  if (owner_->GetField(kScrollViewField) == scrollable_cnt_) owner_->RemoveField(kScrollViewField);
  scrollable_cnt_ = nullptr;
  scrollbar_back_ = nullptr;
  // The map holds plain pointers to the cells' widgets, so it must not outlive the detached view.
  found_item_.clear();
}

}  // namespace qm
