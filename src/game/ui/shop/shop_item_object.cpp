// The shop item cell.
#include "game/ui/shop/shop_item_object.h"

#include <utility>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/screen.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/items_data/common_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/ui.h"
#include "game/profile/user/user_items.h"
#include "game/ui/shop/buy_item_effect_container.h"
#include "game/ui/shop/item_price_object.h"

namespace qm {

namespace {

using LayoutFields::PairAt;
using LayoutFields::TableOrEmpty;

}  // namespace

// Merges two levels deep and changes `base` in place. An overlay entry replaces the whole base
// entry of its name, not single fields: {a: X} laid over {a: A, b: B} under the same key gives {a:
// X, b: B}. A null overlay changes nothing.
void OverlayLayoutEntries(const TableRef& base, const TableRef& overlay) {
  Assert(base != nullptr);
  if (!overlay) return;
  for (const auto& [key, entries] : overlay->Entries()) {
    const Table* own = entries.TablePtr();
    if (!own) continue;
    Value target = base->RawGet(key);
    // A key that the base lacks, or holds as something other than a table, gets a fresh table to
    // receive the entries.
    if (!target.IsTable()) {
      target = Value(Table::New());
      base->RawSet(key, target);
    }
    // Table entries are copied deeply, so later changes to the base cannot reach the overlay.
    for (const auto& [name, entry] : own->Entries())
      target.AsTable()->RawSet(name, entry.IsTable() ? Value(DeepCopy(entry.AsTable())) : entry);
  }
}

// Only records where the cell belongs. The holder and its parts come from `Build`, which must run
// before `Initialize`, `Open`, `Close` or `MoveToSlot`.
ShopItemObject::ShopItemObject(int index, engine::Widget* container, std::string name)
    : container_(container), index_(index), name_(std::move(name)) {
  Assert(container_ != nullptr);
}

void ShopItemObject::Build() {
  const TableRef table = GetUIDescTable();
  Assert(table != nullptr);
  TableRef layout = LayoutFields::TableAt(table, UI::GetDescKey());
  // A resolution without a layout of its own falls back to this one; the assertion fails only when
  // both are missing.
  if (!layout) layout = LayoutFields::TableAt(table, "1024x768");
  Assert(layout != nullptr,
         "\n\nUI description was not found for " + UI::GetDescKey() + " resolution.");
  auto holder = engine::Make<engine::Widget>(name_);
  // The holder must exist before `CreateUIWithDesc`, which sizes it and puts the parts into it.
  holder_ = container_->Attach(holder);
  container_->SetField(name_, holder);
  CreateUIWithDesc(layout);
}

// Reuses the widgets and changes only position, index and name. The cell still shows its old item
// afterwards, so the caller has to fill it again, as `PlacePool` does through `bind`.
void ShopItemObject::MoveToSlot(int index, std::string name) {
  // Two slots' corners lie as far apart wherever the container stands: scrolled, or moved with
  // its dialog after the cell was built.
  const engine::Point from = ItemImgCoordCalculate(index_, desc_t_);
  const engine::Point to = ItemImgCoordCalculate(index, desc_t_);
  holder_->Move(to.x - from.x, to.y - from.y);
  index_ = index;
  if (name == name_) return;
  // The old field goes only while it still leads to this holder, so a cell that has taken the name
  // over keeps its entry.
  if (container_->GetField(name_) == holder_) container_->RemoveField(name_);
  holder_->SetId(name);
  container_->SetField(name, holder_->shared_from_this());
  name_ = std::move(name);
}

TableRef ShopItemObject::GetUIDescTable() {
  // The copy lets a caller alter the layout, for instance with `OverlayLayoutEntries`, without
  // touching the unit's own table.
  return DeepCopy(RequireUnit(kLayoutUnit));
}

engine::Rect ShopItemObject::PartRect(const TableRef& entry) const {
  return Parts().PartRect(entry);
}

void ShopItemObject::CreateUIWithDesc(const TableRef& desc) {
  Assert(desc != nullptr);
  // Stored before any part is made, because `Parts` reads it here and `MoveToSlot` needs it later.
  desc_t_ = desc;
  item_back_rect_ = LayoutFields::RectAt(TableOrEmpty(desc, "shop_item_obj"));
  const engine::Point origin = ItemImgCoordCalculate(index_, desc);
  holder_->SetRect(origin.x, origin.y, item_back_rect_.w, item_back_rect_.h);

  auto back = engine::Make<engine::Image>("shop_item_object_back_img", "blue_shop_back_spr");
  back->SetRect(origin.x, origin.y, item_back_rect_.w, item_back_rect_.h);
  item_back_img_ = AddPart(back);

  ShopCellParts parts = Parts();
  item_img_ = parts.Picture();

  const TableRef name_entry = TableOrEmpty(desc, "item_name_lbl");
  auto name = engine::Make<engine::Label>("item_name_lbl");
  name->SetRect(PartRect(name_entry));
  name->SetAlignment("CENTER|MIDDLE");
  LayoutFields::ApplyFont(*name, name_entry->Get("fonts"));
  item_name_lbl_ = AddPart(name);

  const TableRef info_entry = TableOrEmpty(desc, "item_info_lbl");
  auto info = engine::Make<engine::Label>("item_info_lbl");
  info->SetRect(PartRect(info_entry));
  info->SetAlignment("LEFT|MIDDLE");
  LayoutFields::ApplyFont(*info, info_entry->Get("fonts"));
  item_info_lbl_ = AddPart(info);

  item_quantity_lbl_ = parts.Quantity();
  item_quantity_lbl_->SetFont(GetString("item_quantity_for_shop_lbl_fnt"),
                              GetString("item_quantity_for_shop_lbl_shd"), {1, 1});

  item_buy_btn_ = parts.BuyButton([this] { onBuyItemBtnClick(); });
  item_price_obj_ = parts.Price();
}

ShopCellParts ShopItemObject::Parts() const {
  return ShopCellParts(*holder_, origin(), desc_t_);
}

bool ShopItemObject::IsBuying() const {
  return buy_guard_->IsArmed();
}

void ShopItemObject::HoldPurchases() {
  // The length of the hold comes from the effect's own frame times, so it follows a change there.
  // `IsBuying` reads the same guard.
  buy_guard_->Run(BuyItemEffectContainer::kFrameMs[3]);
}

engine::Point ShopItemObject::ItemImagePosition() const {
  return item_img_->position();
}

BuyItemEffectContainer* ShopItemObject::buy_effect_layer() const {
  // A layer set on the cell wins over the one found on its screen. With neither the result is
  // null, and `PlayBuyEffect` then plays nothing.
  if (buy_effect_layer_) return buy_effect_layer_;
  engine::Screen* screen = engine::ScreenOf(holder_);
  return screen ? screen->GetField<BuyItemEffectContainer>(BuyItemEffectContainer::kId) : nullptr;
}

void ShopItemObject::PlayBuyEffect() {
  if (BuyItemEffectContainer* layer = buy_effect_layer())
    layer->AddEffectForBuyItem(item_id_, ItemImagePosition(), true);
}

// Lays out four cells, two by two. The first offset's x is the gap between columns, not a left
// margin, and the second offset's y counts from one cell height below the container's top. With
// cells of 200 by 100, offsets {10, 5} and {10, 20} and a container at (50, 60), the cells stand
// at (50, 65), (260, 65), (50, 180) and (260, 180).
engine::Point ShopItemObject::SmallShopPlacement(int item_number, const TableRef& desc) const {
  const TableRef entry = TableOrEmpty(desc, "shop_item_obj");
  const engine::Rect cell = LayoutFields::RectAt(entry);
  const TableRef offsets = TableOrEmpty(entry, "offsets");
  const engine::Point first = LayoutFields::PairOf(offsets->RawGet(1));
  const engine::Point second = LayoutFields::PairOf(offsets->RawGet(2));
  const double left = container_->x();
  const double top = container_->y();
  if (item_number == 1 || item_number == 2)
    return {left + (item_number - 1) * (first.x + cell.w), top + first.y};
  if (item_number == 3 || item_number == 4)
    return {left + (item_number - 3) * (second.x + cell.w), top + second.y + cell.h};
  // Numbers outside 1 to 4 have no slot and get the zero point, which does not depend on the
  // container.
  return {0, 0};
}

// Fills the built cell from a shop id, which leads to two more ids: the item sold and, for some,
// an item that describes it. Quantity and price go by the shop id; name, picture and the held
// check go by the item sold.
void ShopItemObject::Initialize(std::string_view id) {
  item_id_ = Balance::getItemId(id);
  id_ = std::string(id);
  info_item_id_ = Balance::getInfoItemId(id);
  Assert(CommonItems::CheckItemValid(item_id_), item_id_);
  item_type_ = CommonItems::GetItemType(item_id_).value_or(std::string());
  // Only hint packs take their description from the info item, and only when there is one; every
  // other kind describes itself.
  const std::string described =
      item_type_ == ItemType::HINTS && info_item_id_ ? *info_item_id_ : item_id_;
  item_info_ = CommonItems::GetItemData(described);
  item_price_obj_->Initialize(id_);
  item_name_lbl_->SetText(CommonItems::GetItemName(item_id_).value_or(std::string()));
  item_img_->SetSprite(CommonItems::GetItemSprite(item_id_).value_or("nill_spr"));
  // Packages and hint packs describe themselves; every other kind shows its text.
  std::string text;
  // A package or hint pack without an `item_info` function falls through to the stored text as
  // well; with neither, the label is emptied, so no text of an earlier item remains.
  const CommonItems::Entry* entry = CommonItems::Find(described);
  if ((item_type_ == ItemType::COMPLECT || item_type_ == ItemType::HINTS) && entry &&
      entry->ops.item_info)
    text = entry->ops.item_info(described);
  else if (item_info_)
    text = item_info_->RawGet("item_info").String().value_or(std::string());
  item_info_lbl_->SetText(text);
  // Both updates read the ids set above, so they come last.
  UpdateItemQuantity();
  UpdateBuyBtnState();
}

// Shows every part, the buy button and price included, whatever `UpdateBuyBtnState` last set.
void ShopItemObject::Open() {
  holder_->Show();
  item_back_img_->Show();
  item_img_->Show();
  item_name_lbl_->Show();
  item_info_lbl_->Show();
  item_quantity_lbl_->Show();
  item_buy_btn_->Show();
  item_price_obj_->Show();
}

void ShopItemObject::Close() {
  item_back_img_->Hide();
  item_img_->Hide();
  item_name_lbl_->Hide();
  item_info_lbl_->Hide();
  item_quantity_lbl_->Hide();
  item_buy_btn_->Hide();
  item_price_obj_->Hide();
  holder_->Hide();
}

void ShopItemObject::UpdateItemQuantity() {
  // This is the amount one purchase gives, not what the user holds. A single item shows no count;
  // 5 goes through the format string.
  const double quantity = Balance::getItemBuyQuantity(id_);
  item_quantity_lbl_->SetText(quantity == 1 ? std::string()
                                            : SafeFormat(GetString("item_quantity_lbl"), quantity));
}

void ShopItemObject::UpdateBuyBtnState() {
  // Holding even one of the item hides both the button and the price; at zero both come back.
  const bool held = User::GetItemQuantity(item_id_) > 0;
  item_buy_btn_->SetVisible(!held);
  item_price_obj_->SetVisible(!held);
}

}  // namespace qm
