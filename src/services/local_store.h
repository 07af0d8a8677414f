// The store of this machine: prices come from a product catalogue file in the installation
// ({"products": [{"id": ..., "price": 0.99, "price_text": "$0.99"}]}) and past purchases from a
// purchases file in the user folder ({"purchases": [{"product_id", "time", "info", "receipt"}]})
// and from the store account's file, which installations on this machine share and which keeps
// every purchase made through Purchase ({"purchases": [{"product_id", "time", "info", "type",
// "finished", "home"}]}), so that a purchase survives a kill and a fresh home. The account is
// written by the engine's writer thread, one change at a time, and a purchase is answered only
// once its charge is on the disk.
//
// A purchase belongs to the home that took it ("home": the home's store folder): the home that
// bought it takes it with the charge, and a start takes an open purchase that no home took yet
// before it delivers it. Only the home that took a purchase is delivered it, may list it as open
// and finishes it; once finished it is never open again, on any home, so a consumable is credited
// once in all however many homes share the account.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/answer_control.h"
#include "services/store.h"

namespace qm::services {

// How the store answers the next purchase: bought (delivered on the next frame), cancelled and
// failed (nothing charged), late (charged, the answer reaches the next start only) and restored
// (charged, the answer lost: the purchase shows only in the list of past purchases).
enum class PurchaseAnswer { Bought, Cancelled, Failed, Late, Restored };
// The states HearAnswers hears for a charge held back: its answer reaches the next start (late),
// or is lost while the store lists the purchase (restored).
inline constexpr const char* kHeldLate = "held late";
inline constexpr const char* kHeldRestored = "held restored";

// "bought", "cancelled", "failed", "late", "restored".
const char* PurchaseAnswerName(PurchaseAnswer answer);
std::optional<PurchaseAnswer> PurchaseAnswerNamed(std::string_view name);

class LocalStore : public StoreService, public std::enable_shared_from_this<LocalStore> {
 public:
  // Any path may be empty: no catalogue (every retrieval fails), no past purchases of the user
  // folder, no account (every purchase fails).
  LocalStore(std::filesystem::path catalogue_file, std::filesystem::path purchases_file,
             std::filesystem::path account_file = {});

  void Start() override;
  void Shutdown() override { started_ = false; }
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
  void Purchase(const std::string& product_id, const std::string& payload,
                const std::string& type) override;
  void FinishPurchase(const std::string& product_id, double checksum) override;

  // Controls for tests and the runner.
  void SetReachable(bool reachable) { reachable_ = reachable; }
  AnswerControl& price_answers() { return price_answers_; }
  // The store reports a purchase outcome on a later frame (when started); a completed purchase
  // is added to the past purchases. `time` < 0: now.
  void ReportPurchase(const std::string& product_id, const std::string& state,
                      const std::string& info, double time = -1);
  bool started() const { return started_; }
  // The answer to the next purchase (after those queued before); without one, bought.
  void AnswerNextPurchase(PurchaseAnswer answer) { purchase_answers_.push_back(answer); }
  std::size_t queued_purchase_answers() const { return purchase_answers_.size(); }
  // Whether the store gives checksums, a property of the store kept in its account (on until
  // set). Off, it gives none (0), as a store without them does: neither with a purchase it
  // delivers nor for a past purchase (PurchaseChecksum), in this run and the later ones, and a
  // finish without a checksum finishes the product's oldest purchase not finished yet.
  void GiveChecksums(bool give);
  bool GivesChecksums() const;
  // Hears each purchase outcome as the store hands it to the game (product id, state), before
  // the game's callback takes it; and a charge whose answer this run never hands over, with the
  // state kHeldLate or kHeldRestored, once the charge is written.
  void HearAnswers(
      std::function<void(const std::string& product_id, const std::string& state)> hear) {
    hear_answers_ = std::move(hear);
  }
  // The purchase types passed with the purchases of this run, in order.
  const std::vector<std::string>& purchase_types() const { return purchase_types_; }

  // Now in the store's time scale.
  static double TimeNow();
  static double PurchaseChecksumOf(const std::string& product_id, double time);

 private:
  std::filesystem::path catalogue_file_;
  std::filesystem::path purchases_file_;
  std::filesystem::path account_file_;
  std::string home_;  // this home's name in the account: its store folder
  std::function<void()> on_price_success_;
  std::function<void(const std::string&)> on_price_failure_;
  PurchaseCallback purchase_callback_;
  std::function<void(const std::string&, const std::string&)> hear_answers_;
  std::map<std::string, std::string> prices_;  // product id -> price text
  AnswerControl price_answers_;
  int retrievals_in_progress_ = 0;
  bool reachable_ = true;
  mutable std::optional<bool> gives_checksums_;  // read from the account on first use
  bool started_ = false;
  std::vector<std::function<void()>> pending_purchases_;
  std::deque<PurchaseAnswer> purchase_answers_;
  std::vector<std::string> purchase_types_;

  // A change of the store account: it changes the account as last read (false: nothing to
  // write), and `done` learns on the game thread, once the write is durable, how it ended (an
  // error text, empty when written).
  struct AccountChange;
  std::deque<std::shared_ptr<AccountChange>> account_changes_;
  bool account_writing_ = false;
  std::optional<std::string> account_known_;  // the account file's bytes, as last known

  // Delivers an outcome to the purchase callback (after Start): on the next frame, or `now`
  // from an answer that already runs on a later frame.
  void Deliver(const std::string& product_id, double checksum, const std::string& state,
               const std::string& info, bool now = false);
  // The account's bytes as they are on the disk; nothing when it has no file.
  std::optional<std::string> AccountBytes();
  // Takes the open purchases no home took yet for this home; once that is on the disk they are
  // delivered.
  void TakeUntaken();
  void ChangeAccount(std::shared_ptr<AccountChange> change);
  void ChangeAccountNext();
};

}  // namespace qm::services
