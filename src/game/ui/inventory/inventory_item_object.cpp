// The inventory's item card.
#include "game/ui/inventory/inventory_item_object.h"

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
#include "game/data/items_data/artifacts_items_base.h"
#include "game/data/items_data/common_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_resources.h"
#include "game/ui/inventory/inventory_dialog.h"
#include "game/ui/shop/item_price_object.h"

namespace qm {

// Turns the main shop's cell into a card that shows a held item and uses it. The dialog owns the
// cards and calls Initialize and then Open each time it binds one, so a card must take on a new
// item without keeping anything of the last. A click uses the item and, except for amulets, asks
// the dialog for a refill, which can bind this same card to something else before the click
// handler ends. The pointer to the dialog is therefore needed for the card's whole life, and it
// also gives access to the shared layout.
InventoryItemObject::InventoryItemObject(int index, engine::Widget* container, std::string name,
                                         InventoryDialog* inventory)
    : ShopMainItemObject(index, container, std::move(name)), inventory_(inventory) {
  Assert(inventory != nullptr);
}

TableRef InventoryItemObject::GetUIDescTable() {
  // The cards of one inventory share their layout, made for the first of them; no card changes it.
  TableRef& shared = inventory_->card_layout_;
  if (!shared) {
    shared = ShopMainItemObject::GetUIDescTable();
    OverlayLayoutEntries(shared, RequireUnit(kCardLayoutUnit));
  }
  return shared;
}

void InventoryItemObject::CreateUIWithDesc(const TableRef& desc) {
  ShopMainItemObject::CreateUIWithDesc(desc);
  LayoutFields::ApplyFont(*item_buy_btn_, desc->Get("item_buy_btn_custom_fnt"));
  item_ask_btn_->Hide();
}

void InventoryItemObject::Initialize(std::string_view item_id) {
  item_id_ = std::string(item_id);
  id_ = item_id_;
  // The fields of the previous item are cleared or overwritten one by one. When GetItemInfo finds
  // nothing, item_info_ becomes null and the type empty, so nothing stale is left.
  info_item_id_.reset();
  const std::optional<CommonItems::ItemInfo> info = CommonItems::GetItemInfo(item_id_);
  item_info_ = info ? info->data : nullptr;
  item_type_ = info ? info->type : std::string();
  type_ = item_type_;

  // Later choices win: first the item's own sprite, or "nill_spr" when it has none, then the
  // placeholder of the artifact linked with an amulet, and last the item's own placeholder.
  std::string sprite = CommonItems::GetItemSprite(item_id_).value_or("nill_spr");
  if (std::optional<std::string> artifact =
          ArtifactsItemsBase::GetArtifactItemLinkedWithAmulet(item_id_))
    if (auto placeholder = ArtifactsItemsBase::GetItemDLCSprite(*artifact)) sprite = *placeholder;
  if (auto placeholder = CommonItems::GetItemDLCSprite(item_id_)) sprite = *placeholder;
  item_img_->SetSprite(sprite);
  item_name_lbl_->SetText(CommonItems::GetItemName(item_id_).value_or(std::string()));
  UpdateItemQuantity();
  UpdateBuyBtnState();
  SetDescription();
  item_buy_btn_->SetVisible(CommonItems::IsUsable(item_id_));
}

void InventoryItemObject::Open() {
  // The shop card's parts, without its price and its ask-a-friend button.
  ShopItemObject::Open();
  // An empty id means that the card has not been bound yet, and its button stays hidden.
  item_buy_btn_->SetVisible(!item_id_.empty() && CommonItems::IsUsable(item_id_));
  item_price_obj_->Hide();
  item_ask_btn_->Hide();
  item_ask_btn_decor_img_->Hide();
}

void InventoryItemObject::UpdateItemQuantity() {
  item_quantity_lbl_->SetText(
      SafeFormat(GetString("item_quantity_lbl"), User::GetItemQuantity(item_id_)));
}

void InventoryItemObject::UpdateBuyBtnState() {
  item_buy_btn_->SetText(GetString("use_item_bnt_lbl"));
  item_buy_btn_->SetSprites("medium_blue_btn_up_spr", "medium_blue_btn_over_spr",
                            "medium_blue_btn_down_spr", "medium_blue_btn_dis_spr",
                            "medium_blue_btn_down_spr");
}

void InventoryItemObject::onBuyItemBtnClick() {
  if (item_id_.empty() || !CommonItems::IsUsable(item_id_)) return;
  engine::PlaySound(kClickSound);
  // The id and the kind are copied because the refill below can give item_id_ and item_type_ to
  // another item, for instance when the last one held has just been used up.
  const std::string item_id = item_id_;
  const std::string kind = item_type_;
  const double held_before = User::GetItemQuantity(item_id);
  CommonItems::UseItem(item_id);
  // The card may show another item from here on: what follows names the item used.
  UpdateItemQuantity();
  // For an amulet no refill is asked for here, so only the quantity on its card is refreshed.
  if (kind != ItemType::AMULETS) {
    inventory_->ReInitialize();
  } else {
    KalvoLogUseHalloweenTalisman(item_id, "inventory");
  }
  // The energy is booked only when an item was really used.
  if (kind == ItemType::ENERGY && User::GetItemQuantity(item_id) < held_before) {
    if (MapHud* hud = MapSliceOf<MapHud>(*inventory_)) hud->startEnergyFillEffect();
    const double energy = Balance::getItemEnergy(item_id);
    User::AddCommonResourceInfo("energy", 0, 0, energy, 0);
    KalvoLogCeResourceChange("energy", energy, User::GetValueEnergy(), "earned_" + item_id);
  }
}

}  // namespace qm
