// The money dialog container of a screen: the bank, the not-enough dialogs and the bank's buy
// events.
#include "game/ui/money/money_dialog_container.h"

#include <initializer_list>
#include <string_view>

#include "engine/html_log.h"
#include "game/bridges/system/game_events.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/utils_log.h"
#include "game/data/balance/balance_store.h"
#include "game/kit/base/dialog_creation_links.h"
#include "game/kit/base/dialog_steps.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/base/script_base_screen.h"
#include "game/kit/system/display_settings.h"
#include "game/ui/money/common_monetization_dialog.h"
#include "game/ui/money/in_app_store_dialog_base.h"
#include "game/ui/money/replenish_money_dialog.h"

namespace qm {

namespace {

bool OnScreenOfType(const engine::Screen& screen, std::string_view type) {
  return screen.GetType() == type;
}

// The screen's single instance under the id as a game dialog, or none.
ScriptBaseDialog* DialogOn(engine::Screen& screen, std::string_view id) {
  return screen.GetField<ScriptBaseDialog>(id);
}

}  // namespace

MoneyDialogContainer::MoneyDialogContainer(ScriptBaseScreen& screen)
    : Widget(kId), screen_(screen) {}

// Registers an opener for each of the three dialogs on the town map. The two amounts are sample
// shortages for display, and a map without a container opens nothing.
void MoneyDialogContainer::RegisterShowcases() {
  using DialogCreationLinks::ShowcaseScreen;
  DialogCreationLinks::AddShowcase(CommonMonetizationDialog::kId, ShowcaseScreen::TownMap,
                                   [](engine::Screen& map) {
                                     if (MoneyDialogContainer* c = Of(&map))
                                       c->onUserWantsBuySomething();
                                   });
  DialogCreationLinks::AddShowcase(MoneyReplenishDialog::kId, ShowcaseScreen::TownMap,
                                   [](engine::Screen& map) {
                                     if (MoneyDialogContainer* c = Of(&map))
                                       c->onNotEnoughMoney(120);
                                   });
  DialogCreationLinks::AddShowcase(PremiumMoneyReplenishDialog::kId, ShowcaseScreen::TownMap,
                                   [](engine::Screen& map) {
                                     if (MoneyDialogContainer* c = Of(&map))
                                       c->onNotEnoughPremiumMoney(30);
                                   });
}

MoneyDialogContainer* MoneyDialogContainer::Of(engine::Screen* screen) {
  return screen ? screen->GetField<MoneyDialogContainer>(kId) : nullptr;
}

// Repeated calls return the container already on the screen, and the order passed then has no
// effect.
MoneyDialogContainer* MoneyDialogContainer::Ensure(ScriptBaseScreen& screen, int order) {
  if (MoneyDialogContainer* known = Of(&screen)) return known;
  auto container = engine::detail::MakeUnbuilt<MoneyDialogContainer>(screen);
  container->SetZ(order);
  MoneyDialogContainer* raw = screen.Attach(container);
  screen.SetField(kId, container);
  // Built only after the container is attached and kept as a field, so its dialogs are created
  // under a container the screen already knows.
  raw->Build();
  return raw;
}

// Creates the two replenish dialogs up front, unlike the bank, which waits for its first use.
// onNotEnoughMoney and onNotEnoughPremiumMoney rely on the pointers set here.
void MoneyDialogContainer::Build() {
  auto money = engine::MakeDialog<MoneyReplenishDialog>(*this);
  auto premium = engine::MakeDialog<PremiumMoneyReplenishDialog>(*this);
  for (engine::Dialog* d :
       {static_cast<engine::Dialog*>(money.get()), static_cast<engine::Dialog*>(premium.get())}) {
    // The handler captures this container, so the container's lifetime is handed over with it; the
    // same holds for the bank's listeners.
    d->AddListener(
        USER_BUY_EVENT, [this](const engine::Event&) { onUserWantsBuySomething(); }, &lifetime());
  }
  money_replenish_ = Attach(money);
  SetField(MoneyReplenishDialog::kId, money);
  premium_replenish_ = Attach(premium);
  SetField(PremiumMoneyReplenishDialog::kId, premium);
}

// Makes the bank on first use and returns the same one afterwards. The early return also keeps the
// listeners from being added twice, which would start two purchases for one press.
CommonMonetizationDialog* MoneyDialogContainer::createCommonMonetizationDialog() {
  if (bank_) return bank_;
  auto bank = engine::MakeDialog<CommonMonetizationDialog>(*this);
  bank->AddListener(
      MoneySystem::BUY_MONEY_EVENT,
      [this](const engine::Event& e) { onUserBoughtMoney(e.value.String().value_or("")); },
      &lifetime());
  bank->AddListener(
      MoneySystem::BUY_PREMIUM_MONEY_EVENT,
      [this](const engine::Event& e) { onUserBoughtPremiumMoney(e.value.String().value_or("")); },
      &lifetime());
  bank->AddListener(
      MoneySystem::BUY_PROMO_EVENT, [this](const engine::Event&) { onUserBoughtPromo(); },
      &lifetime());
  // The scene and the mini-games hold their clocks while the bank shows.
  PauseHostScreen& pause = screen_;
  // Capturing the reference binds the handler to the screen itself, not to the local name, so it
  // stays valid after this function returns.
  bank->AddListener(
      engine::kEventDialogOpening, [&pause](const engine::Event&) { pause.onDialogOpening(); },
      &lifetime());
  bank->AddListener(
      engine::kEventDialogClosed, [&pause](const engine::Event&) { pause.onDialogClose(); },
      &lifetime());
  bank_ = Attach(bank);
  SetField(CommonMonetizationDialog::kId, bank);
  return bank_;
}

// On an adventure screen the small shop is closed before the bank opens. The bank is created if
// needed, and only the hidden-object screen type changes its shading.
void MoneyDialogContainer::onUserWantsBuySomething() {
  if (OnScreenOfType(screen_, ScreenType::ADVENTURE)) {
    if (auto* shop = screen_.GetField<engine::Dialog>(DialogId::SmallShopDialog)) shop->Close();
  }
  CommonMonetizationDialog* bank = createCommonMonetizationDialog();
  // Replaces the colour set by the base constructor, so it has to come before Open.
  bank->SetShadingColor(OnScreenOfType(screen_, ScreenType::HIDDEN) ? Settings::HOShadingColor
                                                                    : Settings::ShadingColor);
  bank->Open();
}

// Finds the dialog that the bank is about to replace, closes it and hands it to the screen's
// stack. Which dialogs are candidates depends on the screen type, and at most one is kept. The
// hold on the scene is taken before the search, so it applies even when nothing is found.
void MoneyDialogContainer::SavePreviosDialog() {
  ScriptBaseScreen& screen = screen_;
  // The way to the bank holds the scene as the bank itself does, from the Bank button on: the
  // dialog it replaces and the replenish dialog close before the bank opens.
  static_cast<PauseHostScreen&>(screen).onDialogOpening();
  ScriptBaseDialog* found = nullptr;
  if (OnScreenOfType(screen, ScreenType::ADVENTURE)) {
    // The list order decides if several are up: the first one that is in any state other than
    // closed is taken.
    for (std::string_view id : {DialogId::SmallShopDialog, DialogId::ItemSmallShopDialog,
                                DialogId::BuyCollectionItemDialog, DialogId::ToolSmallShopDialog,
                                DialogId::StrengthSmallShopDialog}) {
      ScriptBaseDialog* d = DialogOn(screen, id);
      if (d && !d->IsClosed()) {
        found = d;
        break;
      }
    }
  } else if (OnScreenOfType(screen, ScreenType::HIDDEN)) {
    // The time-up dialog is asked about first and wins over the bonus dialog. It is marked as
    // queued before it is closed further down.
    if (DialogSteps::Do(DialogStepIds::kIsTimeUpOpen, screen)) {
      DialogSteps::Do(DialogStepIds::kSetTimeUpQueued, screen, true);
      found = DialogOn(screen, DialogId::HOTimeUpDialog);
    } else if (ScriptBaseDialog* d = DialogOn(screen, DialogId::HOBonusBuyDialog);
               d && d->IsOpen()) {
      found = d;
    }
  } else if (ScriptBaseDialog* d = DialogOn(screen, DialogId::PzlBuyBonusDialog);
             d && d->IsOpen()) {
    found = d;
  }
  if (!found) return;
  // A shared pointer is taken before closing, so the dialog stays alive until it is pushed even if
  // closing releases other owners. The cast is needed because shared_from_this returns a pointer
  // to a base type.
  std::shared_ptr<ScriptBaseDialog> kept =
      std::dynamic_pointer_cast<ScriptBaseDialog>(found->shared_from_this());
  found->Close();
  screen.onOpenDialogPushStack()(kept);
}

// Turns a button's key into a pack index through the bank's layout tables, then the index into a
// product through the balance, and starts the purchase. The premium flag picks the stamp tables in
// both steps, so it has to match the button's column. A key or index with no match is logged and
// nothing is bought.
void MoneyDialogContainer::BuyPack(const std::string& button_id, bool premium) {
  // The key tables belong to the bank, so it is created here if it does not exist yet; it is not
  // opened.
  CommonMonetizationDialog* bank = createCommonMonetizationDialog();
  const auto index = bank->PackIndex(button_id, premium);
  if (!index) {
    engine::LogError("[bank] no pack button '" + button_id + "'");
    return;
  }
  const std::optional<std::string> product =
      premium ? Balance::getPremiumPurchaseId(*index) : Balance::getMoneyPurchaseId(*index);
  if (!product) {
    engine::LogError("[bank] no product for pack " + std::to_string(*index));
    return;
  }
  // Logged before the store is called, so the record shows attempts, including those that never
  // complete.
  KalvoLogBuyAttempt(*product, true);
  // The purchase type is settled at this moment: a product with a chest reward waiting goes out as
  // a chest deal, any other as a regular purchase.
  InAppStore::purchase(*product,
                       bank->HasChestOfferReward(*product) ? kChestDealPurchase : kRegularPurchase);
}

void MoneyDialogContainer::onUserBoughtMoney(const std::string& button_id) {
  BuyPack(button_id, false);
}

void MoneyDialogContainer::onUserBoughtPremiumMoney(const std::string& button_id) {
  BuyPack(button_id, true);
}

// The starter pack needs no button key or index, since the balance names its product directly. It
// skips the chest check and goes out as a regular purchase.
void MoneyDialogContainer::onUserBoughtPromo() {
  const std::optional<std::string> product = Balance::getPromotionalPurchaseId();
  if (!product) {
    engine::LogError("[bank] the balance has no starter pack");
    return;
  }
  KalvoLogBuyAttempt(*product, true);
  InAppStore::purchase(*product, kRegularPurchase);
}

void MoneyDialogContainer::onNotEnoughMoney(double lack) {
  // The shortage is set before opening, so the dialog already has the amount when its opening
  // steps run; the stamp version below keeps the same order.
  money_replenish_->SetAmount(lack);
  money_replenish_->Open();
}

void MoneyDialogContainer::onNotEnoughPremiumMoney(double lack) {
  premium_replenish_->SetAmount(lack);
  premium_replenish_->Open();
}

// Creates the bank if it has not been used yet, so a caller gets a dialog even when the player
// never opened it. The result is null only when the screen has no container.
BankPurchaseDialog* MoneyDialogContainerScreen::GetMonetizationDialog() {
  MoneyDialogContainer* container = OwnMoneyDialogContainer();
  return container ? container->createCommonMonetizationDialog() : nullptr;
}

}  // namespace qm
