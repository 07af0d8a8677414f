// The buy-and-use offer of an ended amulet.
#include "game/ui/amulet/amulet_buy_and_use_dialog.h"

#include <utility>

#include "core/error.h"
#include "engine/audio.h"
#include "engine/screen.h"
#include "game/bridges/system/game_events.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/items_data/common_items.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_statistics.h"
#include "game/ui/money/money_dialog_container.h"
#include "game/ui/money/money_ui_container.h"
#include "game/ui/shop/buy_item_effect_container.h"
#include "game/ui/shop/item_price_object.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// Turns one right-hand button into either "use" or "buy", depending on whether the user holds the
// dialog's amulet. CheckAmuletAvailability is asked anew for the price's visibility, the button's
// look and the click itself, so no copy of the answer can go stale. A purchase withdraws the
// price, adds the items and then calls Update, after which the dialog stays open and the next
// click can use the amulet.
constexpr const char* kBuySound = "shop_btn_buy_snd";

// The colour selects a family of sprites: "green" gives "medium_green_btn_up_spr" and so on. The
// last two of the five places reuse the up sprite.
void SetLook(engine::Button& button, const char* text, const char* colour) {
  const std::string prefix = std::string("medium_") + colour + "_btn_";
  button.SetSprites({prefix + "up_spr", prefix + "over_spr", prefix + "down_spr", prefix + "up_spr",
                     prefix + "up_spr"});
  button.SetText(GetString(text));
}

}  // namespace

AmuletBuyAndUseDialog::AmuletBuyAndUseDialog(std::string id)
    : CommonAmuletInfoDialog(std::move(id)) {
  SetDoSerialize(false);
  SetQueueProcess(false);
}

void AmuletBuyAndUseDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen, AmuletItemId::ExpBoostBig);
}

TableRef AmuletBuyAndUseDialog::GetUIDesc() {
  return LoadMerged(kUpdateUnit);
}

// An item can be offered only if the balance has a price amount for it; an amount of 0 still
// counts as a price.
bool AmuletBuyAndUseDialog::IsItemValid(std::string_view item_id) {
  return Balance::getItemPrice(item_id).amount.has_value();
}

void AmuletBuyAndUseDialog::CreateItemPriceObject() {
  std::shared_ptr<ItemPriceObject> price = ItemPriceObject::Make();
  SetField("item_price_obj", price);
  price_ = Attach(price);
  const TableRef entry = TableOrEmpty(desc_t(), "item_price_obj");
  const engine::Point pos = LayoutFields::PairAt(entry, "pos");
  // The layout's position is relative to the dialog, so the dialog's own place is added: a dialog
  // at x 200 with pos 30 puts the price at 230.
  price_->SetPosition(x() + pos.x, y() + pos.y);
}

void AmuletBuyAndUseDialog::CreateCustomObjects() {
  std::shared_ptr<MoneyUIContainer> money = MoneyUIContainer::Make();
  SetField(MoneyUIContainer::kId, money);
  money_cnt_ = Attach(money);
  money_cnt_->AddListener(
      USER_BUY_EVENT,
      [this](const engine::Event&) {
        // The bank is looked up when the event arrives, and the event is ignored if the screen has
        // none.
        if (MoneyDialogContainer* bank = MoneyDialogContainer::Of(GetScreen()))
          bank->onUserWantsBuySomething();
      },
      &lifetime());
}

void AmuletBuyAndUseDialog::UpdateInfoLabel() {
  if (!GetItemId()) return;
  // The layout's text is a string key, not the text itself. Its translation is joined directly to
  // the item's description, so any separator has to be part of the string.
  const std::string offer =
      LayoutFields::TextAt(TableOrEmpty(desc_t(), "info_lbl"), "text").value_or(std::string());
  info_lbl()->SetText(GetString("other", offer) +
                      CommonItems::GetItemDescription(*GetItemId()).value_or(std::string()));
}

void AmuletBuyAndUseDialog::UpdateCustomObjects() {
  money_cnt_->Initialize();
  if (GetItemId()) price_->Initialize(*GetItemId());
  UpdateItemPriceObject();
  UpdateRightButton();
}

// Without an item the answer is false, which leads to the buy look.
bool AmuletBuyAndUseDialog::CheckAmuletAvailability() const {
  return GetItemId() && User::GetItemQuantity(*GetItemId()) != 0;
}

void AmuletBuyAndUseDialog::UpdateItemPriceObject() {
  price_->SetVisible(!CheckAmuletAvailability());
}

void AmuletBuyAndUseDialog::UpdateRightButton() {
  if (CheckAmuletAvailability())
    SetLook(*right_btn(), "use_bonus_btn_lbl", "blue");
  else
    SetLook(*right_btn(), "menu_replenish_buy_lbl", "green");
}

// Decides by the stock at the moment of the click and not by the look drawn earlier.
void AmuletBuyAndUseDialog::OnRightButtonClick() {
  if (!IsOpened()) return;
  if (CheckAmuletAvailability()) {
    CommonAmuletInfoDialog::OnRightButtonClick();
    UseItem();
    return;
  }
  BuyItem();
}

void AmuletBuyAndUseDialog::BuyItem() {
  if (!GetItemId()) return;
  const std::string id = *GetItemId();
  // Both balances are read before the withdrawal, since the amounts spent are worked out from the
  // difference afterwards.
  const double money = User::GetMoneyValue();
  const double premium = User::GetPremiumValue();
  KalvoLogBuyAttempt(id, false);
  const double pack = Balance::getItemBuyQuantity(id);
  // Nothing is added or counted unless the price was taken; a refused withdrawal leaves only the
  // logged attempt and the click sound.
  if (Balance::withdrawItemPrice(id, pack)) {
    engine::PlaySound(kBuySound);
    User::AddItem(id, pack, std::string(KalvoLogCause::PURCHASE));
    Update();
    BuyItemEffectContainer::StartLabelEffect(item_quantity_lbl());
    User::IncreaseItemsBoughtValue(pack);
    User::IncreasePurchasesMadeValue(1);
    KalvoLogBuySuccess(id, false);
    // Reports a resource only if its balance changed. Gold going from 500 to 380 records 120 spent
    // and logs a change of -120 with 380 left, while an unchanged stamps balance gives 0 and is
    // skipped.
    auto spent = [&](const char* resource, double before, double after) {
      const double amount = before - after;
      if (amount == 0) return;
      User::AddCommonResourceInfo(resource, amount, 0, 0, 0);
      KalvoLogCeResourceChange(resource, -amount, after, "spent_buy_item");
      KalvoLogAddItemOnPurchase(id, pack, false, resource, amount, "");
    };
    spent("gold", money, User::GetMoneyValue());
    spent("stamps", premium, User::GetPremiumValue());
  }
  engine::PlaySound(kClickSound);
}

}  // namespace qm
