// The buy cell of the bonus purchase dialogs.
#include "game/ui/shop/shop_bonus_item_object.h"

#include <utility>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "engine/screen.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/items_data/common_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/ui.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_statistics.h"
#include "game/rules/shop/shop_spending.h"
#include "game/ui/shop/buy_item_effect_container.h"
#include "game/ui/shop/item_price_object.h"
#include "game/ui/shop/shop_cell_parts.h"

namespace qm {

namespace {

using LayoutFields::PairAt;
using LayoutFields::TableOrEmpty;

}  // namespace

// The constructor is private, so the cell is made with plain new and not with make_unique. The
// result owns the cell object, while its widgets belong to the container.
std::unique_ptr<ShopBonusItemObject> ShopBonusItemObject::Make(BonusShopDialog* dialog, int index,
                                                               engine::Widget* container) {
  std::unique_ptr<ShopBonusItemObject> cell(new ShopBonusItemObject(dialog, index, container));
  // Each cell works on its own deep copy, so a change to one cell's table cannot reach the shared
  // layout or another cell.
  const TableRef table = DeepCopy(RequireUnit(kLayoutUnit));
  TableRef layout = LayoutFields::TableAt(table, UI::GetDescKey());
  // Falls back to the "1024x768" layout when the current key has none. If that is absent too, the
  // assertion in CreateUIWithDesc fails.
  if (!layout) layout = LayoutFields::TableAt(table, "1024x768");
  cell->CreateUIWithDesc(layout);
  return cell;
}

ShopBonusItemObject::ShopBonusItemObject(BonusShopDialog* dialog, int index,
                                         engine::Widget* container)
    : dialog_(dialog),
      container_(container),
      index_(index),
      buy_guard_(std::make_unique<engine::Timer>("buy_guard")) {
  Assert(dialog_ != nullptr && container_ != nullptr);
}

ShopBonusItemObject::~ShopBonusItemObject() = default;

// Slots count from 1, and the step is the cell's width plus the gap. With a gap of 10 and a width
// of 100, slot 1 starts at the container's x and slot 3 starts 220 to the right of it.
engine::Point ShopBonusItemObject::ItemImgCoordCalculate(int item_number) const {
  const engine::Point offset = PairAt(TableOrEmpty(ui_desc_t_, "bonus_item_obj"), "offset");
  return {container_->x() + (item_number - 1) * (offset.x + item_back_rect_.w),
          container_->y() + offset.y};
}

void ShopBonusItemObject::CreateUIWithDesc(const TableRef& desc) {
  Assert(desc != nullptr);
  // The table and the cell's rect must be set before ItemImgCoordCalculate is called, as it reads
  // both.
  ui_desc_t_ = desc;
  item_back_rect_ = LayoutFields::RectAt(TableOrEmpty(desc, "bonus_item_obj"));
  const engine::Point origin = ItemImgCoordCalculate(index_);
  item_x_ = origin.x;
  item_y_ = origin.y;

  // The cell's widgets are reached as "bonus_item_<slot>_object.<widget>" from the container.
  const std::string name = "bonus_item_" + std::to_string(index_) + "_object";
  auto holder = engine::Make<engine::Widget>(name);
  holder->SetRect(item_x_, item_y_, item_back_rect_.w, item_back_rect_.h);
  // Attached to the container, which owns it; holder_ is only a plain pointer and must not be used
  // once the container has gone.
  holder_ = container_->Attach(holder);
  container_->SetField(name, holder);
  ShopCellParts parts(*holder_, {item_x_, item_y_}, desc);
  item_img_ = parts.Picture();
  item_quantity_lbl_ = parts.Quantity();
  LayoutFields::ApplyFont(*item_quantity_lbl_,
                          TableOrEmpty(desc, "item_quantity_lbl")->Get("fonts"));
  // The handler keeps a bare pointer to this cell, so the cell object must live for as long as its
  // button can be tapped.
  item_buy_btn_ = parts.BuyButton([this] { onBuyItemBtnClick(); });

  // The three cells' text lines share one height: the entry's y stands alone.
  const TableRef info_entry = TableOrEmpty(desc, "bonus_item_info_lbl");
  const engine::Point info_offset = PairAt(info_entry, "offset");
  const engine::Point info_size = PairAt(info_entry, "size");
  auto info = engine::Make<engine::Label>("bonus_item_info_lbl");
  info->SetRect(item_x_ + info_offset.x, info_offset.y, info_size.x, info_size.y);
  info->SetAlignment("CENTER|MIDDLE");
  LayoutFields::ApplyFont(*info, info_entry->Get("font"));
  bonus_item_info_lbl_ = parts.Add(info);
  item_price_obj_ = parts.Price();
}

// Must run before the cell can sell, since Buy does nothing while id_ is empty. The text line
// follows the slot, not the pack size: slot 1 takes a fixed text, while slot 3 takes kSlotInfo[2]
// and puts the quantity into it. An item without a sprite shows "nill_spr".
void ShopBonusItemObject::Initialize(std::string_view shop_id) {
  id_ = std::string(shop_id);
  item_id_ = Balance::getItemId(shop_id);
  item_price_obj_->Initialize(id_);
  const double quantity = Balance::getItemBuyQuantity(id_);
  item_quantity_lbl_->SetText(SafeFormat(GetString("item_quantity_lbl"), quantity));
  if (index_ == 1)
    bonus_item_info_lbl_->SetText(GetString(kSlotInfo[0]));
  else if (index_ == 2 || index_ == 3)
    bonus_item_info_lbl_->SetText(SafeFormat(GetString(kSlotInfo[index_ - 1]), quantity));
  item_img_->SetSprite(CommonItems::GetItemSprite(item_id_).value_or("nill_spr"));
}

void ShopBonusItemObject::HideImage(bool hide) {
  item_img_->SetVisible(!hide);
}

void ShopBonusItemObject::Open() {
  holder_->Show();
}

void ShopBonusItemObject::Close() {
  holder_->Hide();
}

// The guard is armed by Buy after a successful payment and runs for the time of the effect.
bool ShopBonusItemObject::IsBuying() const {
  return buy_guard_->IsArmed();
}

// The screen is found through the holder, so a cell whose widgets are on no screen buys nothing.
void ShopBonusItemObject::onBuyItemBtnClick() {
  engine::Screen* screen = engine::ScreenOf(holder_);
  if (!screen) return;
  if (screen->GetType() == ScreenType::HIDDEN)
    BuyItemInHO();
  else if (screen->GetType() == ScreenType::PUZZLE)
    BuyItemInPuzzle();
}

void ShopBonusItemObject::BuyItemInHO() {
  Buy(true);
}

void ShopBonusItemObject::BuyItemInPuzzle() {
  Buy(false);
}

// The order of the steps matters: payment first, then the guard, the item, the counters, the
// statistics, the record and last the callback. Every check that can refuse the tap comes before
// anything is logged or paid.
void ShopBonusItemObject::Buy(bool in_scene) {
  // One purchase per tap: nothing while the last purchase's effect plays, nor off its dialog.
  if (id_.empty() || IsBuying() || !dialog_->IsShopOpen() || dialog_->bonus_name().empty()) return;
  KalvoLogBuyAttempt(id_, false);
  // Noted before the withdrawal, so that WriteRecord gets the purse as it was before the payment.
  const ShopSpending::Purse before = ShopSpending::Note();
  const double quantity = Balance::getItemBuyQuantity(id_);
  if (!Balance::withdrawItemPrice(id_, quantity)) {
    // The shortfall has gone to the screen's not-enough hook.
    engine::PlaySound(kClickSound);
    // Nothing is given and the guard is not started, so the player can tap again at once.
    return;
  }
  // Started only once the price is paid; from here until the time runs out, IsBuying turns further
  // taps away.
  buy_guard_->Run(BuyItemEffectContainer::kFrameMs[3]);
  KalvoLogBuySuccess(id_, false);
  // A pack's charges count as charges of the bonus on sale, which the panels and the dialog show.
  const std::string bonus = dialog_->bonus_name();
  // Shared by both screens because only its place in the order differs: before the item is added
  // in a scene, after it in a mini-game. A dialog without an effect layer simply shows none.
  auto effect = [this] {
    if (BuyItemEffectContainer* layer = dialog_->buy_item_effect_cnt())
      layer->AddEffectForHintItem(item_id_, item_img_->position());
  };
  if (in_scene) effect();
  User::AddItem(bonus, quantity, std::string(kCause));
  if (!in_scene) effect();
  // Follows AddItem, so that the scene's panels read the new count and not the old one.
  if (in_scene) dialog_->UpdateSceneCounters();
  dialog_->UpdateBonusQuantity();
  // Items and purchases are counted separately: a pack of 5 raises the items bought by 5 and the
  // purchases made by 1.
  User::IncreaseItemsBoughtValue(quantity);
  User::IncreasePurchasesMadeValue(1);
  KalvoLogBuyHint(bonus);
  ShopSpending::WriteRecord(before, bonus, quantity, id_);
  // Raised after the item, the statistics and the record are in place, so a listener sees the
  // finished purchase.
  onBuyItemCallback(index_);
  engine::PlaySound(kBuySound);
}

}  // namespace qm
