// The bank dialog.
#include "game/ui/money/common_monetization_dialog.h"
#include "game/rules/managers/offers_manager.h"

#include "engine/audio.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "game/bridges/system/game_events.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/bridges/system/kalvo_offer_manager.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/common/utils/utils_log.h"
#include "game/data/balance/balance_store.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/base/script_base_screen.h"
#include "game/kit/utils/utils_widgets.h"
#include "game/profile/user/user_purchase_credit.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_session.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/dialogs/season_button.h"
#include "game/ui/money/bank_effects_object.h"
#include "game/ui/money/bank_money_button.h"
#include "game/ui/money/bank_promo_button.h"
#include "game/ui/money/chest_offer_object.h"
#include "game/ui/money/money_dialog_container.h"
#include "game/ui/money/money_ui_container.h"

namespace qm {

using LayoutFields::RectAt;
using LayoutFields::TableOrEmpty;

// Runs the bank dialog: it builds the pack buttons from the layout, turns taps into purchase
// events and credits the player through separate methods. A tap only plays a sound and dispatches
// an event; the balance changes in the purchase methods, which also end a running promotion. The
// pack buttons sit in one list that the price, throbber and enabling updates walk, and the promo
// button joins in only during promotion mode. Opening refreshes the packs, asks for prices and
// enters the dialog in the opened queue; closing takes it out, and once closed the stored deals
// are dropped.
CommonMonetizationDialog::CommonMonetizationDialog(MoneyDialogContainer& owner)
    : InAppStoreDialogBase(kId, owner.screen()), owner_(owner) {
  SetOrder(kOrder);
}

void CommonMonetizationDialog::Create() {
  InAppStoreDialogBase::Create();
  Utils::UIdisabled(*this, Value("touch"));
  UI::CreateEx(this, RequireUnit(kLayoutUnit));
}

void CommonMonetizationDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  MessageDialogParts::AddBackground(*this, "collection_complete_dlg_back",
                                    TableOrEmpty(desc, "background"), "background");
  // Both pack tables are kept because PackIndex looks packs up in them later.
  money_purchases_ = TableOrEmpty(desc, "money_purchases");
  premium_purchases_ = TableOrEmpty(desc, "money_premium_purchases");

  std::shared_ptr<BankPromoButton> promo = BankPromoButton::Make("promo_button");
  promo->SetEventListener([this] { onBuyPromoButtonClick(); });
  promo_ = Attach(promo);
  SetField("promo_button", promo);

  engine::Label* title = MessageDialogParts::AddCentredLabel(*this, "bank_title_lbl",
                                                             TableOrEmpty(desc, "bank_title_lbl"));
  title->SetText(GetString("bank_title_lbl"));
  for (auto [id, text] : {std::pair{"get_money_lbl", "menu_buy_ingame_money_lbl"},
                          std::pair{"get_stamps_lbl", "menu_buy_get_stamps_lbl"}}) {
    MessageDialogParts::AddCentredLabel(*this, id, TableOrEmpty(desc, id))
        ->SetText(GetString(text));
  }

  // The last argument gives the kind of pack: false for coins, true for stamps. It decides which
  // purchase event a tap sends.
  AddPacks(desc, "money_purchases", "money_purchases_promotion", false);
  AddPacks(desc, "money_premium_purchases", "money_premium_purchases_promotion", true);

  UI::CreateFreeSkin(this, desc);

  // Copied because the rect may be replaced below, and the layout table itself must stay as it was
  // loaded.
  TableRef close = DeepCopy(TableOrEmpty(desc, "close_btn"));
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  // The wide rect is used once the alignment offset is at least half the button's width. For a
  // button 60 wide, an offset of 30 takes it and 29 keeps the normal rect; without a
  // widescreen_rect the normal one stays as well.
  if (offset.x >= RectAt(close).w / 2 && close->Get("widescreen_rect").IsTable())
    close->Set("rect", close->Get("widescreen_rect"));
  close_btn_ =
      MessageDialogParts::AddRoundCloseButton(*this, close, [this] { onCancelBtnClick(); });

  std::shared_ptr<BankEffectsObject> effects = BankEffectsObject::Make("bank_effects");
  effects_ = Attach(effects);
  SetField("bank_effects", effects);

  Move(offset.x, offset.y);

  std::shared_ptr<MoneyUIContainer> panel = MoneyUIContainer::Make();
  // The handler captures this dialog, so the listener is registered with the dialog's lifetime.
  panel->AddListener(
      USER_BUY_EVENT, [this](const engine::Event&) { onMoneyBuyBtnClick(); }, &lifetime());
  money_cnt_ = Attach(panel);
  SetField(MoneyUIContainer::kId, panel);
}

// The entry's key ties everything together: it becomes the button's id and field name, finds the
// matching promotion entry, and is what a tap sends. Renaming a key in one table breaks the
// pairing with the other.
void CommonMonetizationDialog::AddPacks(const TableRef& desc, const char* normal,
                                        const char* promotion, bool premium) {
  const TableRef promo_table = TableOrEmpty(desc, promotion);
  for (const auto& [key, entry] : TableOrEmpty(desc, normal)->Entries()) {
    // Entries that are not a named table are passed over, so other values may stand among the
    // packs.
    if (!key.IsString() || !entry.IsTable()) continue;
    std::shared_ptr<BankMoneyButton> button = BankMoneyButton::Make(key.AsString());
    button->SetEventListener([this, premium](BankMoneyButton& b) {
      premium ? onPremiumPurchaseConfirm(b) : onMoneyPurchaseConfirm(b);
    });
    button->SetParam(entry.AsTable());
    button->SetPromoParam(LayoutFields::TableAt(promo_table, key));
    // Called after both parameter sets are in place, since the button refreshes from them.
    button->Update();
    buttons_.push_back(Attach(button));
    SetField(key.AsString(), button);
  }
}

// The kind chooses the table, so the same key may stand in both. An unknown key or an index that
// is not a number gives no index.
std::optional<int64_t> CommonMonetizationDialog::PackIndex(const std::string& pack_key,
                                                           bool premium) const {
  const TableRef entry =
      LayoutFields::TableAt(premium ? premium_purchases_ : money_purchases_, Value(pack_key));
  if (!entry) return std::nullopt;
  auto n = entry->Get("index").Number();
  if (!n) return std::nullopt;
  return static_cast<int64_t>(*n);
}

// ---------------------------------------------------------------- taps

void CommonMonetizationDialog::onMoneyPurchaseConfirm(BankMoneyButton& button) {
  engine::PlaySound(kBuySound);
  // The event carries the layout key of the pack, not the product id that ButtonOf compares.
  Dispatch(MoneySystem::BUY_MONEY_EVENT, Value(button.id()));
}

void CommonMonetizationDialog::onPremiumPurchaseConfirm(BankMoneyButton& button) {
  engine::PlaySound(kBuySound);
  Dispatch(MoneySystem::BUY_PREMIUM_MONEY_EVENT, Value(button.id()));
}

void CommonMonetizationDialog::onBuyPromoButtonClick() {
  engine::PlaySound(kBuySound);
  // There is a single promo button, so its event needs no value to tell which pack was meant.
  Dispatch(MoneySystem::BUY_PROMO_EVENT);
}

void CommonMonetizationDialog::onMoneyBuyBtnClick() {
  // The buy request of the dialog's own money panel takes the same way through the container as
  // one from the chest offer dialog.
  owner_.onUserWantsBuySomething();
}

void CommonMonetizationDialog::onCancelBtnClick() {
  Close();
}

// ---------------------------------------------------------------- credits

void CommonMonetizationDialog::DropOntoScreen(double coins, double stamps) {
  owner_.notices().onPackCredited(coins, stamps);
}

// A pack of 500 coins announces (500, 0), adds 500 to the balance and 500 to the purchased total.
// The price is not used.
void CommonMonetizationDialog::onMoneyPurchaseBtnClick(double money, double /*price*/) {
  DropOntoScreen(money, 0);
  User::addMoney(money);
  User::AddReceivedCoinsValue(Table::Map({{"purchased", money}}));
  LockPromotionMode();
}

void CommonMonetizationDialog::onPremiumPurchaseBtnClick(double premium_money, double /*price*/) {
  // Coins come first in this call, so a stamps pack passes 0 in front.
  DropOntoScreen(0, premium_money);
  User::addPremiumMoney(premium_money);
  User::AddReceivedStampsValue(Table::Map({{"purchased", premium_money}}));
  LockPromotionMode();
}

void CommonMonetizationDialog::onPromotionPurchaseBtnClick(double premium_money, double money,
                                                           double /*price*/) {
  // The order turns round here: this method receives stamps before coins, while the drop takes
  // coins before stamps.
  DropOntoScreen(money, premium_money);
  User::addMoney(money);
  User::addPremiumMoney(premium_money);
  User::AddReceivedCoinsValue(Table::Map({{"purchased", money}}));
  User::AddReceivedStampsValue(Table::Map({{"purchased", premium_money}}));
  LockPromotionMode();
}

// Any credited purchase ends a running promotion and closes the bank, not just the promo pack.
// Outside promotion mode nothing happens and the bank stays open for further purchases.
void CommonMonetizationDialog::LockPromotionMode() {
  if (!User::isBankPromotionMode()) return;
  Close();
  User::setBankPromotionMode(false);
}

// Compares store product ids. A button without a product cannot match, and an unknown id gives
// null, which both callers check.
BankMoneyButton* CommonMonetizationDialog::ButtonOf(const std::string& purchase_id) const {
  for (BankMoneyButton* b : buttons_)
    if (b->ProductId() == std::optional<std::string>(purchase_id)) return b;
  return nullptr;
}

// Only asks; the profile stays as it is, and a purchase id that fits no pack answers false.
bool CommonMonetizationDialog::HasChestOfferReward(const std::string& purchase_id) const {
  BankMoneyButton* button = ButtonOf(purchase_id);
  return button && button->chest_offer_obj()->HasChest(purchase_id);
}

// The bank closes first, even when the pack turns out to have no chest. Unlike the question above,
// this unpacks the chests into the profile, so it must be called once for a purchase.
std::string CommonMonetizationDialog::GiveChestOfferReward(const std::string& purchase_id) {
  Close();
  BankMoneyButton* button = ButtonOf(purchase_id);
  return button ? button->chest_offer_obj()->UnpackChest(purchase_id) : "";
}

// ---------------------------------------------------------------- prices

void CommonMonetizationDialog::updatePurchases() {
  for (BankMoneyButton* b : buttons_) {
    b->UpdatePurchases();
    b->ApplyPrices();
  }
  // Outside promotion mode the promo button is hidden by OnOpening, so it is left alone here and
  // in the price, throbber and enabling methods.
  if (User::isBankPromotionMode()) promo_->Update();
}

void CommonMonetizationDialog::applyPrices() {
  // A button without a product keeps the price it has.
  for (BankMoneyButton* b : buttons_)
    if (auto product = b->ProductId()) b->SetPrice(InAppStore::getPrice(*product));
  // The promo price needs both the running promotion and a product id from the balance; if either
  // is missing the button is not changed.
  if (User::isBankPromotionMode())
    if (auto product = Balance::getPromotionalPurchaseId())
      promo_->SetPrice(InAppStore::getPrice(*product));
}

void CommonMonetizationDialog::setPriceValuesVisible(bool visible) {
  for (BankMoneyButton* b : buttons_) b->ShowPrices(visible);
  if (User::isBankPromotionMode()) promo_->ShowPrices(visible);
}

void CommonMonetizationDialog::setPriceThrobbersVisible(bool visible) {
  for (BankMoneyButton* b : buttons_) b->StartThrobber(visible);
  if (User::isBankPromotionMode()) promo_->StartThrobber(visible);
}

void CommonMonetizationDialog::setPurchasesEnabled(bool enabled) {
  for (BankMoneyButton* b : buttons_) b->Enable(enabled);
  if (User::isBankPromotionMode()) promo_->Enable(enabled);
}

void CommonMonetizationDialog::onStoreConnectionErrorDialogUpdate() {
  OpenConnectionErrorDialog(host_screen());
}

// ---------------------------------------------------------------- opening and closing

void CommonMonetizationDialog::OnOpening() {
  InAppStoreDialogBase::OnOpening();
  engine::PlaySound("int_dialog_open_snd");
  money_cnt_->Initialize();
  // Decided at each opening, because the promotion may have ended since the last one through
  // LockPromotionMode.
  if (User::isBankPromotionMode())
    promo_->ShowButton();
  else
    promo_->HideButton();
  // The packs are refreshed before prices are requested, because applyPrices looks each price up
  // by the button's product id.
  updatePurchases();
  retrievePrices();
  connectionTest();
  effects_->update();
  effects_->startEffects();
  // Paired with the removal in OnClosing; the two must stay in balance.
  ScriptBaseDialog::AddDialogToOpenedQueue(this);
  KalvoSetModeTickId("bank");
}

void CommonMonetizationDialog::OnClosing() {
  InAppStoreDialogBase::OnClosing();
  engine::PlaySound("int_dialog_close_snd");
  ScriptBaseDialog::RemoveDialogFromOpenedQueue(this);
  // The "bank" id set at opening is replaced by the one for the screen underneath. For a screen of
  // another type no new id is set here.
  const std::string type = host_screen().GetType();
  if (type == ScreenType::ADVENTURE)
    KalvoSetModeTickId("map");
  else if (type == ScreenType::HIDDEN)
    KalvoSetModeTickId("scene");
  else if (type == ScreenType::PUZZLE)
    KalvoSetModeTickId("mini_game");
}

void CommonMonetizationDialog::OnClosed() {
  InAppStoreDialogBase::OnClosed();
  // Stamps are looked at first and the loop stops at the first deal with an offer id, so with both
  // deals stored only the stamps offer is processed.
  for (const char* type : {"stamps_deal", "gold_deal"}) {
    const Value deal = offersManager::getStoredData(type);
    Table* t = deal.TablePtr();
    if (t && t->Get("offer_id").IsString()) {
      KalvoOfferManager::ProcessOffer(t->Get("offer_id").AsString());
      break;
    }
  }
  // Both deals are dropped whichever was processed, and only after the loop, which still reads
  // them.
  offersManager::resetStoredData("stamps_deal");
  offersManager::resetStoredData("gold_deal");
  // The first call returns a function and the second pair of brackets runs it at once.
  host_screen().onOpenDialogPopStack()();
  owner_.notices().onBankClosed();
}

}  // namespace qm
