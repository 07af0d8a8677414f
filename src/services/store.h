// The in-app store: price retrieval with a success and a failure callback, the localized price
// texts, the purchase callback, the list of past purchases and the checksum of a purchase.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qm::services {

// Purchase states as the store reports them.
inline constexpr const char* kPurchaseStatePurchased = "PURCHASED";
inline constexpr const char* kPurchaseStateFailed = "FAILED";
inline constexpr const char* kPurchaseStateRestored = "RESTORED";
inline constexpr const char* kPurchaseStateCanceled = "CANCELED";

// Seconds between 1970-01-01 and 2000-01-01, the origin of purchase times.
inline constexpr double kStoreTimeOrigin = 946684800.0;

struct StorePurchaseRecord {
  std::string product_id;
  double time = 0;      // whole seconds from 2000-01-01 00:00:00 local time
  std::string info;     // the info text the game attached to the purchase
  std::string receipt;  // the store's proof of the purchase: a secret, never logged
  // Whether this installation may credit it: the store has not had it finished, and no other
  // installation on the store account took it. A finished purchase stays listed, never open.
  bool open = true;
};

// product id, purchase checksum (0: none), state, info text
using PurchaseCallback =
    std::function<void(const std::string&, double, const std::string&, const std::string&)>;

class StoreService {
 public:
  virtual ~StoreService() = default;

  // Starts taking store events (purchases reported from now on reach the purchase callback).
  virtual void Start() = 0;
  // Stops taking them: outcomes wait until the next Start.
  virtual void Shutdown() {}
  virtual void SetPurchaseCallback(PurchaseCallback callback) = 0;

  // Registered once; every retrieval ends in exactly one of them, on a later frame.
  virtual void SetPriceCallbacks(std::function<void()> on_success,
                                 std::function<void(const std::string& error)> on_failure) = 0;
  virtual void RetrievePrices(const std::vector<std::string>& product_ids) = 0;
  // Whether every product of the list has a retrieved price.
  virtual bool ArePricesRetrieved(const std::vector<std::string>& product_ids) const = 0;
  virtual bool IsRetrievalInProgress() const = 0;
  virtual bool IsReachable() const = 0;
  // The localized price text of a product, when retrieved.
  virtual std::optional<std::string> PriceText(const std::string& product_id) const = 0;

  // Past purchases in the store's order, each marked whether it is open to this installation.
  virtual std::vector<StorePurchaseRecord> PastPurchases() = 0;
  // A number stable for one purchase (product id and time); 0 when none can be given.
  virtual double PurchaseChecksum(const std::string& product_id, double time) const = 0;

  // Starts a purchase of a product with the game's payload text and purchase type. The outcome
  // reaches the purchase callback on a later frame; a completed purchase is delivered again at
  // every start until the game finishes it. A store that sells nothing ignores the call.
  virtual void Purchase(const std::string& /*product_id*/, const std::string& /*payload*/,
                        const std::string& /*type*/) {}
  // The game's save holds what the purchase credited: the store stops delivering it.
  virtual void FinishPurchase(const std::string& /*product_id*/, double /*checksum*/) {}
};

}  // namespace qm::services
