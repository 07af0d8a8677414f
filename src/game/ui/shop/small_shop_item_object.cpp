// The energy and strength cells of the small shops.
#include "game/ui/shop/small_shop_item_object.h"

#include <utility>

#include "core/safe_format.h"
#include "engine/audio.h"
#include "engine/screen.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_visits.h"
#include "game/data/units/unit_lookup.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_statistics.h"
#include "game/rules/shop/shop_spending.h"
#include "game/ui/shop/buy_item_effect_container.h"
#include "game/ui/shop/item_price_object.h"
#include "game/ui/shop/small_shop_dialog.h"
#include "game/ui/tutorial/tutorial_initializers.h"

namespace qm {

// Runs the cells whose single button either buys an item or uses one, depending on whether the
// player holds any. Initialize has to come first, as it binds the shop record (id_), the item
// (item_id_) and the amount one item restores (amount_). A click then goes through
// onBuyItemBtnClick, which charges and grants a purchase or passes on to onUseItemBtnClick and
// UseOne. The energy and strength classes supply the amount and the effect of a use, and the
// energy cell also replaces the charge. After each change of stock, the quantity label and the
// button face are refreshed.
SmallShopItemObject::SmallShopItemObject(int index, engine::Widget* container, std::string name)
    : ShopItemObject(index, container, std::move(name)) {}

TableRef SmallShopItemObject::GetUIDescTable() {
  TableRef table = ShopItemObject::GetUIDescTable();
  OverlayLayoutEntries(table, RequireUnit(kSmallLayoutUnit));
  return table;
}

engine::Point SmallShopItemObject::ItemImgCoordCalculate(int item_number, const TableRef& desc) {
  return SmallShopPlacement(item_number, desc);
}

void SmallShopItemObject::Initialize(std::string_view id) {
  ShopItemObject::Initialize(id);
  // The amount is looked up by item_id_, so this must follow the base call that binds it. The
  // description below is formatted with the same number.
  amount_ = ReadAmount(item_id_);
  const std::string format =
      item_info_ ? item_info_->RawGet("item_info").String().value_or(std::string()) : std::string();
  item_info_lbl_->SetText(SafeFormat(format, *amount_));
}

void SmallShopItemObject::UpdateItemQuantity() {
  item_quantity_lbl_->SetText(
      SafeFormat(GetString("item_quantity_lbl"), User::GetItemQuantity(item_id_)));
}

void SmallShopItemObject::UpdateBuyBtnState() {
  // This is the same test onBuyItemBtnClick makes, so the face shown matches what a click will do.
  // Each change of the held quantity needs this call afterwards, or the button would offer the
  // wrong action.
  if (User::GetItemQuantity(item_id_) > 0) {
    item_price_obj_->Hide();
    item_buy_btn_->SetText(GetString("use_item_bnt_lbl"));
    item_buy_btn_->SetSprites("medium_blue_btn_up_spr", "medium_blue_btn_over_spr",
                              "medium_blue_btn_down_spr", "medium_blue_btn_up_spr",
                              "medium_blue_btn_up_spr");
  } else {
    item_price_obj_->Show();
    item_buy_btn_->SetText(GetString("item_buy_btn_lbl"));
    item_buy_btn_->SetSprites("medium_green_btn_up_spr", "medium_green_btn_over_spr",
                              "medium_green_btn_down_spr", "medium_green_btn_up_spr",
                              "medium_green_btn_up_spr");
  }
  item_buy_btn_->Show();
}

void SmallShopItemObject::OnOpening() {
  UpdateItemQuantity();
  UpdateBuyBtnState();
}

bool SmallShopItemObject::Charge() {
  return Balance::withdrawItemPrice(id_, Balance::getItemBuyQuantity(id_));
}

void SmallShopItemObject::onBuyItemBtnClick() {
  // A cell not bound to a shop record ignores the click, without even the sound.
  if (id_.empty()) return;
  // The purse is noted before the charge, so that WriteRecord can later be given the state from
  // before the purchase.
  const ShopSpending::Purse before = ShopSpending::Note();
  if (User::GetItemQuantity(item_id_) <= 0) {
    if (BeginPurchase()) {
      KalvoLogBuyAttempt(id_, false);
      // The attempt is logged before the charge and the success after it. If the charge fails,
      // nothing is granted, counted or recorded.
      if (Charge()) {
        HoldPurchases();
        KalvoLogBuySuccess(id_, false);
        PlayBuyEffect();
        const double quantity = Balance::getItemBuyQuantity(id_);
        User::AddItem(item_id_, quantity, std::string("purchase"));
        UpdateItemQuantity();
        BuyItemEffectContainer::StartLabelEffect(item_quantity_lbl_);
        UpdateBuyBtnState();
        // One purchase can hold several items: a record with a buy quantity of 5 adds 5 to the
        // items bought but 1 to the purchases made.
        User::IncreaseItemsBoughtValue(quantity);
        User::IncreasePurchasesMadeValue(1);
        KalvoLogBuyEnergy(item_id_);
        ShopSpending::WriteRecord(before, item_id_, quantity, id_);
      }
    }
  } else {
    onUseItemBtnClick();
  }
  engine::PlaySound(kClickSound);
}

void SmallShopItemObject::onUseItemBtnClick() {
  // UseOne reads amount_ without a check, so an unknown amount has to stop here; so does an empty
  // stock.
  if (!amount_ || User::GetItemQuantity(item_id_) < 1) return;
  UseOne();
}

// ---- the energy cell

bool EnergyShopItemObject::IsBuySuccessful(const std::string& shop_id) {
  // A tutorial grant returns before the withdrawal, so it counts as a successful purchase that
  // costs nothing.
  if (Tutorial::IsNeedToAddItemForTutorial(shop_id)) return true;
  return Balance::withdrawItemPrice(shop_id, Balance::getItemBuyQuantity(shop_id));
}

double EnergyShopItemObject::ReadAmount(const std::string& item_id) const {
  return Balance::getItemEnergy(item_id);
}

bool EnergyShopItemObject::Charge() {
  // The purchase flow is the base class's; replacing only this step is what lets the tutorial
  // grant pass through it.
  return IsBuySuccessful(id_);
}

void EnergyShopItemObject::UseOne() {
  const double energy = *amount_;
  User::AddCommonResourceInfo("energy", 0, 0, energy, 0);
  // The logged total is worked out by hand because the energy is added only afterwards: holding 30
  // and using an item of 10 logs 40. Moving this line below addEnergy would count the item twice.
  KalvoLogCeResourceChange("energy", energy, User::GetValueEnergy() + energy, "earned_" + item_id_);
  // No maximum applies: a use may take the energy above the player's cap.
  User::addEnergy(energy);
  KalvoLogEnergyItemUsed(item_id_);
  User::RemoveItem(item_id_, 1, std::string("consume"));
  UpdateItemQuantity();
  BuyItemEffectContainer::StartLabelEffect(item_quantity_lbl_);
  // The shop may bind this very cell to another item here. The log and the removal above therefore
  // come first, while item_id_ still names the used item, and the button face comes after, so it
  // fits the new one.
  on_use_();
  UpdateBuyBtnState();
  SmallShopDialog::StartEnergyFillEffect(engine::ScreenOf(holder()));
}

// ---- the strength cell

double StrengthShopItemObject::ReadAmount(const std::string& item_id) const {
  return Balance::GetItemStrength(item_id);
}

void StrengthShopItemObject::UseOne() {
  const double strength = *amount_;
  // The points are added before the log line, so GetStrengthValue is passed as it stands, unlike
  // the energy cell's sum.
  User::addStrength(strength);
  User::AddCommonResourceInfo("strength", 0, 0, strength, 0);
  KalvoLogCeResourceChange("strength", strength, User::GetStrengthValue(), "food_used");
  User::RemoveItem(item_id_, 1, std::string("consume"));
  UpdateItemQuantity();
  BuyItemEffectContainer::StartLabelEffect(item_quantity_lbl_);
  UpdateBuyBtnState();
}

}  // namespace qm
