// The price steps, the price text and the purchase start of the real-money dialogs.
#include "game/ui/money/in_app_store_dialog_base.h"

#include <cstdio>

#include "core/error.h"
#include "core/run.h"
#include "engine/screen.h"
#include "engine/timer.h"
#include "game/bridges/money/purchase_payload.h"
#include "game/common/constants/store_info.h"
#include "game/common/utils/strings.h"
#include "game/common/utils/utils_platform.h"
#include "game/data/balance/balance_store.h"
#include "game/data/units/startup_values.h"
#include "game/kit/base/script_base_screen.h"
#include "game/kit/system/display_settings.h"
#include "game/ui/dialogs/connection_error_dialog.h"
#include "services/services.h"

namespace qm {

namespace InAppStore {

namespace {

// The watch that remembers a success of the run.
const int kWatch = 0;

// Holds the run's shared state and wires it to the store on construction. The store's two
// callbacks carry no dialog: they fire the delegates, and each waiting dialog adds itself to
// those.
struct Registered {
  State state;
  Registered() {
    // Registered under its own key, so a dialog that removes its entry by its own pointer leaves
    // this one in place.
    state.pricesRetrievalDelegate.Add(&kWatch, [this] { state.retrieval_succeeded = true; });
    services::Store().SetPriceCallbacks(
        [] { GetState().pricesRetrievalDelegate(); },
        [](const std::string&) { GetState().pricesRetrievalFailureDelegate(); });
  }
};

// Gives nothing when the record is not a table or the field is not a number, so a pack of coins
// alone passes an empty stamp amount to the payload.
std::optional<double> Amount(const Value& info, const char* key) {
  Table* t = info.TablePtr();
  return t ? t->RawGet(key).Number() : std::nullopt;
}

}  // namespace

State& GetState() {
  return Run().Get<Registered>().state;
}

std::string getPrice(const std::string& product_id) {
  const std::string unavailable = GetString("bank_price_inapproachable");
  std::string text = services::Store().PriceText(product_id).value_or(unavailable);
  // Comparing the text catches a product without a store price, because the fallback was filled in
  // just above. On a desktop in support mode a balance price of 4.5 then reads "$4.50", and a
  // record without a price reads "$0.00".
  if (text == unavailable && SupportEnabled() && Utils::IsPC()) {
    const Balance::PurchaseInfo p = Balance::getPurchaseInfo(product_id);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "$%.2f", p.price.Number().value_or(0));
    text = buffer;
  }
  return text;
}

// The payload is built from the balance record, not from what the dialog displays, so the record
// has to exist before the store is called.
void purchase(const std::string& product_id, const std::string& purchase_type) {
  const Balance::PurchaseInfo p = Balance::getPurchaseInfo(product_id);
  Assert(p.info.IsTable(), "purchase info not found: " + product_id);
  const std::string payload =
      PurchasePayload::MoneyForm(Amount(p.info, "money"), Amount(p.info, "premium_money"));
  services::Store().Purchase(product_id, payload, purchase_type);
}

}  // namespace InAppStore

InAppStorePrices::~InAppStorePrices() = default;

// Without an interval no timer is made and timer_ stays null. The handler captures this object, so
// the dialog passed in has to be the one that owns these price steps, as both base constructors
// do.
void InAppStorePrices::StartPriceTimer(engine::Dialog& dialog) {
  const std::optional<int64_t> interval = StoreInfo::PriceRetrieveInterval();
  if (!interval) return;
  engine::Timer& timer = dialog.AddTimer(kTimerId);
  timer.SetHandler([this](engine::Timer& t) { onPriceRetrieveTimerElapsed(t); });
  timer.Run(static_cast<double>(*interval));
  timer_ = &timer;
}

void InAppStorePrices::onPriceRetrieveTimerElapsed(engine::Timer& timer) {
  retrievePrices();
  const std::optional<int64_t> interval = StoreInfo::PriceRetrieveInterval();
  // Checked after the retrieval, because retrievePrices can finish within the call and clear
  // need_prices_; the timer then is not run again.
  if (interval && need_prices_) timer.Run(static_cast<double>(*interval));
}

// Chooses between finishing at once, joining a running request, starting a new one and failing.
// Once prices have arrived it returns immediately, so repeated openings and timer ticks cost
// nothing.
void InAppStorePrices::retrievePrices() {
  if (!need_prices_) return;
  services::StoreService& store = services::Store();
  const std::vector<std::string> products = Balance::GetPurchasesIdList();
  if (store.ArePricesRetrieved(products) || InAppStore::GetState().retrieval_succeeded) {
    // Reached without a wait having begun, so endWaitForPricesRetrieval also runs for a dialog
    // that may have no delegate entries.
    onPricesRetrieved();
  } else if (store.IsRetrievalInProgress()) {
    // Another dialog's request is already running; this one only listens for its result instead of
    // asking the store again.
    beginWaitForPricesRetrieval();
  } else if (store.IsReachable()) {
    // The entries go in before the request starts, so an answer that came during the call would
    // still be heard.
    beginWaitForPricesRetrieval();
    store.RetrievePrices(products);
  } else {
    onPricesRetrievalFailed();
  }
}

void InAppStorePrices::beginWaitForPricesRetrieval() {
  InAppStore::State& s = InAppStore::GetState();
  // A dialog that dies while it waits leaves entries that do nothing.
  std::weak_ptr<bool> alive = alive_;
  // The entries live in the run's state, which outlasts a dialog, hence the check of the flag
  // before this object is touched.
  s.pricesRetrievalDelegate.Add(this, [this, alive] {
    if (alive.lock()) onPricesRetrieved();
  });
  s.pricesRetrievalFailureDelegate.Add(this, [this, alive] {
    if (alive.lock()) onPricesRetrievalFailed();
  });
  setPriceValuesVisible(false);
  setPriceThrobbersVisible(true);
  setPurchasesEnabled(false);
}

// Shared by success and failure: either way the dialog stops listening, and its buttons and price
// values come back. After a failure applyPrices still runs, and getPrice supplies the fallback
// text for products the store has no price for.
void InAppStorePrices::endWaitForPricesRetrieval() {
  InAppStore::State& s = InAppStore::GetState();
  s.pricesRetrievalDelegate.Remove(this);
  s.pricesRetrievalFailureDelegate.Remove(this);
  // Prices are filled in before the values are shown, so the labels do not appear with their
  // earlier text.
  applyPrices();
  setPriceValuesVisible(true);
  setPriceThrobbersVisible(false);
  setPurchasesEnabled(true);
}

void InAppStorePrices::onPricesRetrieved() {
  endWaitForPricesRetrieval();
  onStoreConnectionSuccessDialogUpdate();
  // Cleared only on success. After a failure it stays true, so the next opening or timer tick
  // tries again.
  need_prices_ = false;
}

// The wait is ended first, so the waiting view is gone before the error hook runs. Both error
// paths lead to the same hook by default; the store's reachability only selects which one is
// called.
void InAppStorePrices::onPricesRetrievalFailed() {
  endWaitForPricesRetrieval();
  if (services::Store().IsReachable())
    onStoreOtherError();
  else
    onStoreConnectionError();
}

void InAppStorePrices::connectionTest() {
  if (!services::Store().IsReachable()) onStoreConnectionErrorDialogUpdate();
}

void InAppStorePrices::OpenConnectionErrorDialog(engine::Screen& screen) {
  ConnectionErrorDialog::OpenInstance(&screen);
}

// ---------------------------------------------------------------- the two bases

namespace {

void SetCommonLook(engine::Dialog& dialog) {
  dialog.RenderShading(true);
  dialog.SetShadingColor(Settings::ShadingColor);
  const Settings::TransformPair& pair = Settings::InterfaceTransformNotScale();
  dialog.SetOpenTransform(pair.Open.Transform, pair.Open.Anchor);
  dialog.SetCloseTransform(pair.Close.Transform, pair.Close.Anchor);
}

}  // namespace

InAppStoreDialogBase::InAppStoreDialogBase(std::string id, ScriptBaseScreen& host)
    : Dialog(std::move(id)), host_(host) {
  SetCommonLook(*this);
  // The timer runs from construction, not from opening, so a retrieval can start while the dialog
  // has not been shown yet.
  StartPriceTimer(*this);
}

void InAppStoreDialogBase::OnOpening() {
  Dialog::OnOpening();
  // With prices already at hand the price hooks run inside this call, so the widgets they touch
  // have to exist before the dialog opens.
  retrievePrices();
}

void InAppStoreDialogBase::OnOpened() {
  Dialog::OnOpened();
  host_.OnDialogOpened(*this);
}

void InAppStoreDialogBase::OnClosed() {
  Dialog::OnClosed();
  host_.OnDialogClosed(*this);
}

InAppStoreDialogScriptBase::InAppStoreDialogScriptBase(std::string id)
    : ScriptBaseDialog(std::move(id)) {
  SetCommonLook(*this);
  StartPriceTimer(*this);
}

void InAppStoreDialogScriptBase::OnOpening() {
  ScriptBaseDialog::OnOpening();
  retrievePrices();
}

}  // namespace qm
