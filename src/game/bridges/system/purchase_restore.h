// Purchase restore: store purchases paid for while the save that should hold their reward was lost
// are credited again, each at most once. The purchase info text attached to a purchase is parsed
// as data (never run); what it names is checked against the product's own balance record first:
// a store record's amounts are held to the product's most, a friends service's record that claims
// more is refused.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"

namespace qm::PurchaseRestore {

// Where a purchase info text comes from. The friends service keeps payloads outside the game, so
// what it hands back must not claim more than the product gives.
enum class Source { Store, FriendsService };

enum class Outcome {
  Credited,         // something was credited
  NothingCredited,  // the purchase gives nothing this game can find
  // A credit this build cannot make yet (an item, a chest, a deal, a purchase that gives nothing
  // it can find): kept for later, never recorded as paid.
  Postponed,
};

// What a store product gives by the balance: the kind ("money", "premium_money", "promo",
// "real_deal", "promo_code"), the record credited when the purchase brings no usable info text
// (`money`, `premium_money`, `item_id`, `quantity`; none for a real deal), and the most coins and
// stamps the product can give (value plus bonus).
struct ProductInfo {
  std::string kind;
  TableRef info;
  double max_money = 0;
  double max_premium_money = 0;
};

// The profile and offer operations the restore credits through, each with its default (tests put
// recorders in their place). The deal restore is the offers manager's, filled at start-up; while
// it is empty a purchase that needs it is kept for later.
struct Credit {
  std::function<std::optional<ProductInfo>(const std::string& product_id)> purchase_info;
  // True when it granted the deal.
  std::function<bool(const std::string& product_id, const TableRef& record)> restore_real_deal;
  std::function<void(double)> add_money;
  std::function<void(double)> add_premium_money;
  std::function<void(const TableRef& amounts)> add_received_coins;
  std::function<void(const TableRef& amounts)> add_received_stamps;
  std::function<void(const std::string& item_id, double count)> add_unpacked_chest;
  std::function<void(const std::string& item_id, double quantity, const std::string& cause)>
      add_item;
};

struct State {
  Credit credit;
  bool ready = false;
};

// The crediting operations of this run (defaults filled in on first use).
Credit& Environment();

// Parses a purchase info text: the word return and one record of named and positional fields
// (numbers, double-quoted strings, true, false, nested records; nil and bare names read as
// absent). Nothing (and the reason in `error`) for any other text.
TableRef ParsePurchaseInfo(std::string_view text, std::string* error = nullptr);

// The product's record from the balance's `purchases` (coin and stamp packs, the promotional
// offer, real deals, promo codes), matched through the store variant's product ids. Bonuses are
// not included in `info` (the bank booster is the profile's); they are in the maxima.
std::optional<ProductInfo> BalanceProductInfo(const std::string& product_id);

}  // namespace qm::PurchaseRestore

namespace qm::UserSaves {

// Credits every store purchase open to this home (not finished, taken by no other home) that the
// save does not list as credited yet (by its checksum, or by product and time when it has none),
// whatever its time: a purchase whose answer was lost before the save that follows it is credited
// at the next start, once, and the store finishes it once a save holding it is on the disk.
// Answers how many it credited.
int RestoreInAppPurchases();

// Credits one purchase from its info text. Both are required ("\n\nnil value passed."). A store
// record's amounts are held to the product's most, and a product the balance does not know is
// kept for a later restore.
PurchaseRestore::Outcome RestoreInAppPurchase(
    const std::optional<std::string>& purchase_id, const std::optional<std::string>& purchase_info,
    PurchaseRestore::Source source = PurchaseRestore::Source::Store);

// A purchase the friends service kept ("product|checksum|info" split by the caller): skipped when
// the save lists its checksum (or, without a checksum, its product and info text), else checked
// against the product's balance record, recorded and credited.
PurchaseRestore::Outcome RestoreKeptPurchase(const std::string& purchase_id, double checksum,
                                             const std::string& purchase_info);

}  // namespace qm::UserSaves
