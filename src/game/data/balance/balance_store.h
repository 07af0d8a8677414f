// The balance of real-money purchases: the bank's coin and stamp packs with the bank booster's
// bonus, the promotional offer, the store products of server-pushed deals and of promo codes, the
// way a store product id maps to what it pays, and the list of every product id for the store's
// price request. Purchases are named by purchase key; the store variant maps a key to its product
// id.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/value.h"
#include "game/data/balance/balance_access.h"

namespace qm::Balance {

// What a store product pays: kind ("money", "premium_money", "promo", "real_deal", "promo_code"),
// amount (a number, or for "promo" the offer's `value` record), the price in dollars and the info
// record. All absent for a product no purchase names.
struct PurchaseInfo {
  std::optional<std::string> kind;
  Ref amount;
  Ref price;
  Value info;
};
PurchaseInfo getPurchaseInfo(std::string_view product_id);

// The pending data of the server-pushed deal of a type ("gold_deal", "stamps_deal", "real_deal")
// that the info record of a purchase carries: the offers' own, which start-up connects. Without
// it no deal is pending (nil).
struct DealData {
  std::function<Value(std::string_view offer_type)> stored;
};

// Coin and stamp packs by number (from 1). "wrong index, index = nil" for an absent coin pack
// number.
std::optional<std::string> getMoneyPurchaseId(std::optional<int64_t> pack);
std::optional<std::string> getPremiumPurchaseId(int64_t pack);
std::optional<double> getMoneyPurchaseValue(int64_t pack);
std::optional<double> getPremiumPurchaseValue(int64_t pack);
std::optional<double> getMoneyPurchasePrice(int64_t pack);
std::optional<double> getPremiumPurchasePrice(int64_t pack);
// The pack's bonus while a bank booster is in the panel, else 0; the pack must have a bonus.
double getMoneyBonusValue(int64_t pack);
double getPremiumBonusValue(int64_t pack);
Ref getMoneyPurchaseData();
Ref getPremiumPurchaseData();

// The promotional offer.
Ref getPromotionalOffer();
std::optional<double> getPromotionalPrice();
std::optional<std::string> getPromotionalPurchaseId();
// The offer's coins (or stamps) and their boosted bonus; 0 and 0 when the offer has none.
std::pair<double, double> getPromotionalMoneyValue();
std::pair<double, double> getPromotionalPremiumValue();

// Stamps of the last promo-code record of that purchase key.
std::optional<double> GetPromoCodeRewardValue(std::string_view purchase_key);
// The product id of every purchase of the balance (a product named twice is listed twice, in no
// defined order); fails on a purchase key the store variant lacks.
std::vector<std::string> GetPurchasesIdList();
double GetPromoOfferWelcomeStartLevel();

// The purchase keys under `purchases` of a balance table that the current store variant does not
// sell, in the order met; empty before a store variant is installed.
std::vector<std::string> MissingPurchaseKeys(const Ref& root);

void RegisterStoreValidators();

}  // namespace qm::Balance
