// The base of every dialog that sells a real-money product (the bank, the not-enough dialogs, the
// welcome offer): getting the store's localized prices with a waiting view, a retry timer on the
// store variants that have one and a failure path; turning a price into its text; and starting a
// store purchase of a bank product with its payload. The base draws nothing: it drives the hooks
// that each dialog fills with its own widgets. It exists as an engine dialog
// (`InAppStoreDialogBase`, never queued or saved) and as a queued game dialog
// (`InAppStoreDialogScriptBase`); both share the run's price retrieval state. Each is handed the
// screen it is built on, which hears of its opening and closing and shows its error dialog.
#pragma once

#include <memory>
#include <string>

#include "core/delegate.h"
#include "engine/dialog.h"
#include "game/kit/base/script_base_dialog.h"

namespace qm {

class ScriptBaseScreen;

namespace InAppStore {

// The run's price retrieval notices, handed to the store once, and whether any retrieval of the
// run has succeeded.
struct State {
  Delegate<> pricesRetrievalDelegate;
  Delegate<> pricesRetrievalFailureDelegate;
  bool retrieval_succeeded = false;
};
State& GetState();

// The display text of a product's price: the store's text, else "bank_price_inapproachable"
// (on the Windows desktop in support mode the balance price as "$0.99").
std::string getPrice(const std::string& product_id);
// Starts the store purchase of a bank product (a coin or stamp pack, the starter pack) with the
// coins-and-stamps payload of its balance record and the purchase type ("Regular",
// "Offer_Bank_ChestDeal"). A product the balance does not list is an assertion.
void purchase(const std::string& product_id, const std::string& purchase_type);

}  // namespace InAppStore

// The price steps and their hooks, the same for both bases.
class InAppStorePrices {
 public:
  static constexpr const char* kTimerId = "price_retrieve_timer";

  virtual ~InAppStorePrices();

  void retrievePrices();
  void beginWaitForPricesRetrieval();
  void endWaitForPricesRetrieval();
  void onPricesRetrieved();
  void onPricesRetrievalFailed();
  void onStoreConnectionError() { onStoreConnectionErrorDialogUpdate(); }
  void onStoreOtherError() { onStoreConnectionErrorDialogUpdate(); }
  // The error hook when the store cannot be reached now.
  void connectionTest();
  bool need_prices() const { return need_prices_; }

  // Hooks, empty here.
  virtual void applyPrices() {}
  virtual void setPriceValuesVisible(bool /*visible*/) {}
  virtual void setPriceThrobbersVisible(bool /*visible*/) {}
  virtual void setPurchasesEnabled(bool /*enabled*/) {}
  virtual void onStoreConnectionErrorDialogUpdate() {}
  virtual void onStoreConnectionSuccessDialogUpdate() {}

 protected:
  // The retry timer on the dialog (variants with a retry interval), started at once.
  void StartPriceTimer(engine::Dialog& dialog);
  // Opens the connection-error dialog on the screen (what the bank and the welcome offer do in
  // their error hook).
  static void OpenConnectionErrorDialog(engine::Screen& screen);

 private:
  void onPriceRetrieveTimerElapsed(engine::Timer& timer);

  bool need_prices_ = true;
  engine::Timer* timer_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class InAppStoreDialogBase : public engine::Dialog, public InAppStorePrices {
 public:
  // The screen the dialog is built on.
  ScriptBaseScreen& host_screen() const { return host_; }

 protected:
  InAppStoreDialogBase(std::string id, ScriptBaseScreen& host);

  void OnOpening() override;
  void OnOpened() override;
  void OnClosed() override;

 private:
  ScriptBaseScreen& host_;
};

class InAppStoreDialogScriptBase : public ScriptBaseDialog, public InAppStorePrices {
 protected:
  explicit InAppStoreDialogScriptBase(std::string id);

  void OnOpening() override;
};

}  // namespace qm
