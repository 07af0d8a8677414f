// The store of this machine: prices come from a product catalogue file in the installation
// ({"products": [{"id": ..., "price": 0.99, "price_text": "$0.99"}]}) and past purchases from a
// purchases file in the user folder ({"purchases": [{"product_id", "time", "info", "receipt"}]}).
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/answer_control.h"
#include "services/store.h"

namespace qm::services {

class LocalStore : public StoreService, public std::enable_shared_from_this<LocalStore> {
 public:
  // Either path may be empty: no catalogue (every retrieval fails) or no past purchases.
  LocalStore(std::filesystem::path catalogue_file, std::filesystem::path purchases_file);

  void Start() override;
  void SetPurchaseCallback(PurchaseCallback callback) override {
    purchase_callback_ = std::move(callback);
  }
  void SetPriceCallbacks(std::function<void()> on_success,
                         std::function<void(const std::string&)> on_failure) override;
  void RetrievePrices(const std::vector<std::string>& product_ids) override;
  bool ArePricesRetrieved(const std::vector<std::string>& product_ids) const override;
  bool IsRetrievalInProgress() const override { return retrievals_in_progress_ > 0; }
  bool IsReachable() const override { return reachable_; }
  std::optional<std::string> PriceText(const std::string& product_id) const override;
  std::vector<StorePurchaseRecord> PastPurchases() override;
  double PurchaseChecksum(const std::string& product_id, double time) const override;

  // Controls for tests and the runner.
  void SetReachable(bool reachable) { reachable_ = reachable; }
  AnswerControl& price_answers() { return price_answers_; }
  // The store reports a purchase outcome on a later frame (when started); a completed purchase
  // is added to the past purchases. `time` < 0: now.
  void ReportPurchase(const std::string& product_id, const std::string& state,
                      const std::string& info, double time = -1);
  bool started() const { return started_; }

  // Now in the store's time scale.
  static double TimeNow();

 private:
  std::filesystem::path catalogue_file_;
  std::filesystem::path purchases_file_;
  std::function<void()> on_price_success_;
  std::function<void(const std::string&)> on_price_failure_;
  PurchaseCallback purchase_callback_;
  std::map<std::string, std::string> prices_;  // product id -> price text
  AnswerControl price_answers_;
  int retrievals_in_progress_ = 0;
  bool reachable_ = true;
  bool started_ = false;
  std::vector<std::function<void()>> pending_purchases_;
};

}  // namespace qm::services
