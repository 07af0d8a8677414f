// The balance of real-money purchases and bank packs, through the store variant's product ids.
#include "game/data/balance/balance_store.h"

#include <functional>

#include "core/run.h"
#include "game/common/constants/store_info.h"
#include "game/data/balance/balance_player_state.h"
#include "game/data/balance/balance_read.h"

namespace qm::Balance {

namespace {

// The data never nests this deep; the walk stops there instead of following a cycle forever.
constexpr int kMaxWalkDepth = 64;

Ref Purchases() {
  return Key("purchases");
}

// Pack numbers start at 1 and are used as the key without change, so `Pack("money", 2)` reads
// `purchases.money[2]`.
Ref Pack(const char* list, int64_t pack) {
  return Purchases().Path({list, pack});
}

// The running store's product id of a record's purchase key; nothing without key or product.
std::optional<std::string> ProductOf(const Ref& record) {
  // A record whose `id` is absent or not a string ends here, so the store variant is asked only
  // about real keys.
  auto key = record.Get(Value("id")).String();
  if (!key) return std::nullopt;
  return StoreInfo::ProductId(*key);
}

// The hook is looked up in the run's state at each call and may be unset. An unset hook gives an
// empty value, so a purchase made before start-up connects the offers still gets an info record.
Value StoredDeal(std::string_view offer_type) {
  const DealData& deals = Run().Get<DealData>();
  return deals.stored ? deals.stored(offer_type) : Value();
}

// An absent bonus counts as 0 here, so a pack without one can still be paid out. `BonusOf` is the
// strict counterpart and fails instead.
double Boosted(const Ref& bonus) {
  return Player().GetBankBoosterValue(bonus.Number().value_or(0));
}

// The bonus getters require the bonus.
double BonusOf(const Ref& pack) {
  auto bonus = pack.Get(Value("bonus")).Number();
  // This must come before the dereference below, because reading an empty optional is undefined. A
  // bonus of 0 is present and passes.
  Check(bonus.has_value());
  return Player().GetBankBoosterValue(*bonus);
}

// Builds a new table for each call, so an info record can be changed without touching the balance
// data.
TableRef InfoRecord(std::initializer_list<std::pair<Value, Value>> fields) {
  TableRef info = Table::New();
  for (const auto& [key, value] : fields) info->RawSet(key, value);
  return info;
}

std::pair<double, double> PromotionalValue(const char* field) {
  const Ref offer = getPromotionalOffer();
  // The amount decides whether the offer has this currency at all. With no `value.money` the
  // result is 0 and 0, even if `bonus.money` exists. With 100 coins and no bonus it is 100 and 0.
  auto amount = offer.Path({"value", field}).Number();
  if (!amount) return {0, 0};
  const Ref bonus = offer.Path({"bonus", field});
  return {*amount, bonus.IsNil() ? 0 : Boosted(bonus)};
}

// Visits every record under a node that names a purchase key, at any depth.
void WalkPurchaseKeys(const Ref& node, const std::function<void(const std::string&)>& visit,
                      int depth) {
  // The root is depth 0, so tables down to depth 64 are visited and deeper ones are skipped
  // without an error.
  if (!node.IsTable() || depth > kMaxWalkDepth) return;
  // A record with a key is reported before its children, and the walk still goes on into them, so
  // nested purchases are found too.
  if (auto key = node.Get(Value("id")).String()) visit(*key);
  for (const auto& [key, value] : node.Entries())
    if (value.IsTable()) WalkPurchaseKeys(value, visit, depth + 1);
}

}  // namespace

// Searches coin packs, stamp packs, the promotional offer, real deals and promo codes in that
// order, and the first match wins. A product shared by a coin pack and a promo code is therefore
// reported as "money". Each candidate's purchase key is turned into a product id for the
// comparison.
PurchaseInfo getPurchaseInfo(std::string_view product_id) {
  const Ref purchases = Purchases();
  // An empty optional equals no string, so a record without a key or product never matches, not
  // even for an empty `product_id`.
  auto matches = [&](const Ref& record) { return ProductOf(record) == product_id; };

  for (const Ref& pack : purchases.Get(Value("money")).List()) {
    if (!matches(pack)) continue;
    // The amount is what the player gets in total: a value of 100 with a boosted bonus of 20 gives
    // 120, or 100 when the booster adds nothing.
    const double money =
        pack.Get(Value("value")).Number().value_or(0) + Boosted(pack.Get(Value("bonus")));
    Value info(InfoRecord({{"money", money}, {"offer_stored_data", StoredDeal("gold_deal")}}));
    return {"money", Ref(Value(money)), pack.Get(Value("price")), std::move(info)};
  }
  for (const Ref& pack : purchases.Get(Value("premium_money")).List()) {
    if (!matches(pack)) continue;
    const double stamps =
        pack.Get(Value("value")).Number().value_or(0) + Boosted(pack.Get(Value("bonus")));
    Value info(
        InfoRecord({{"premium_money", stamps}, {"offer_stored_data", StoredDeal("stamps_deal")}}));
    return {"premium_money", Ref(Value(stamps)), pack.Get(Value("price")), std::move(info)};
  }
  // The offer is a single record, not a list, so it is tested once.
  if (const Ref offer = purchases.Get(Value("promotional_offer")); matches(offer)) {
    auto total = [&](const char* field) {
      return offer.Path({"value", field}).Number().value_or(0) +
             Boosted(offer.Path({"bonus", field}));
    };
    // The boosted totals of both currencies go only into the info record. The amount returned
    // below is the offer's plain `value` record, without the bonus.
    Value info(InfoRecord({{"money", total("money")}, {"premium_money", total("premium_money")}}));
    return {"promo", offer.Get(Value("value")), offer.Get(Value("price")), std::move(info)};
  }
  for (const Ref& deal : purchases.Get(Value("real_deal")).List()) {
    if (!matches(deal)) continue;
    Value stored = StoredDeal("real_deal");
    // A matching balance record is not enough: the pending deal must name the same store product.
    // Otherwise the search moves on to the next deal and then to the promo codes.
    if (Ref(stored).Get(Value("product_id")).Raw() != Value(product_id)) continue;
    // The amount is 0 because the balance record holds no total for a deal; the pending data
    // itself is handed over as the info record.
    return {"real_deal", Ref(Value(0)), deal.Get(Value("price")), std::move(stored)};
  }
  for (const Ref& code : purchases.Get(Value("promo_codes")).List()) {
    if (!matches(code)) continue;
    const double stamps =
        code.Get(Value("value")).Number().value_or(0) + Boosted(code.Get(Value("bonus")));
    // `promo_code` holds the purchase key, not the store's product id.
    Value info(
        InfoRecord({{"promo_code", code.Get(Value("id")).Raw()}, {"premium_money", stamps}}));
    return {"promo_code", Ref(Value(stamps)), code.Get(Value("price")), std::move(info)};
  }
  return {};
}

std::optional<std::string> getMoneyPurchaseId(std::optional<int64_t> pack) {
  Check(pack.has_value(), "wrong index, index = nil");
  return ProductOf(Pack("money", *pack));
}

std::optional<std::string> getPremiumPurchaseId(int64_t pack) {
  return ProductOf(Pack("premium_money", pack));
}

// The base amount without the bonus; `getMoneyBonusValue` gives the bonus separately.
std::optional<double> getMoneyPurchaseValue(int64_t pack) {
  return Pack("money", pack).Get(Value("value")).Number();
}

std::optional<double> getPremiumPurchaseValue(int64_t pack) {
  return Pack("premium_money", pack).Get(Value("value")).Number();
}

std::optional<double> getMoneyPurchasePrice(int64_t pack) {
  return Pack("money", pack).Get(Value("price")).Number();
}

std::optional<double> getPremiumPurchasePrice(int64_t pack) {
  return Pack("premium_money", pack).Get(Value("price")).Number();
}

double getMoneyBonusValue(int64_t pack) {
  return BonusOf(Pack("money", pack));
}

double getPremiumBonusValue(int64_t pack) {
  return BonusOf(Pack("premium_money", pack));
}

Ref getMoneyPurchaseData() {
  return Purchases().Get(Value("money"));
}

Ref getPremiumPurchaseData() {
  return Purchases().Get(Value("premium_money"));
}

Ref getPromotionalOffer() {
  return Purchases().Get(Value("promotional_offer"));
}

std::optional<double> getPromotionalPrice() {
  return getPromotionalOffer().Get(Value("price")).Number();
}

std::optional<std::string> getPromotionalPurchaseId() {
  return ProductOf(getPromotionalOffer());
}

std::pair<double, double> getPromotionalMoneyValue() {
  return PromotionalValue("money");
}

std::pair<double, double> getPromotionalPremiumValue() {
  return PromotionalValue("premium_money");
}

std::optional<double> GetPromoCodeRewardValue(std::string_view purchase_key) {
  const Value wanted(purchase_key);
  std::optional<double> value;
  // The loop has no early exit, so the last record with the key decides: values 5 and then 8 give
  // 8. The bonus is left out, unlike in `getPurchaseInfo`.
  for (const Ref& code : Purchases().Get(Value("promo_codes")).List())
    if (code.Get(Value("id")).Raw() == wanted) value = code.Get(Value("value")).Number();
  return value;
}

std::vector<std::string> GetPurchasesIdList() {
  std::vector<std::string> out;
  const std::string& source = Run().Get<StoreInfo::State>().source;
  WalkPurchaseKeys(
      Purchases(),
      [&](const std::string& key) {
        auto product = StoreInfo::ProductId(key);
        // The list is all or nothing: one unknown key fails the whole call, and the message names
        // both the store source and the key.
        Check(product.has_value(),
              "\n\n" + source + " does not contain data for purchase ID '" + key + "'.");
        out.push_back(*product);
      },
      0);
  return out;
}

double GetPromoOfferWelcomeStartLevel() {
  return Read::TopNumber("bank_promo_offer_welcome_screen_start_level");
}

// Works on the table it is given instead of the published data, so a copy can be checked on its
// own. It collects unknown keys where `GetPurchasesIdList` fails on the first.
std::vector<std::string> MissingPurchaseKeys(const Ref& root) {
  std::vector<std::string> missing;
  // Without a store variant there is nothing to compare the keys with, so the validator below
  // passes.
  if (!StoreInfo::IsInstalled()) return missing;
  WalkPurchaseKeys(
      root.Get(Value("purchases")),
      [&](const std::string& key) {
        if (!StoreInfo::ProductId(key)) missing.push_back(key);
      },
      0);
  return missing;
}

void RegisterStoreValidators() {
  AddRequiredKeys("store", {{"purchases", "money"},
                            {"purchases", "premium_money"},
                            {"purchases", "promotional_offer", "value"},
                            {"bank_promo_offer_welcome_screen_start_level"}});
  AddValidator("store purchases", [](const Ref& root) -> std::optional<std::string> {
    auto missing = MissingPurchaseKeys(root);
    if (missing.empty()) return std::nullopt;
    std::string list;
    // The separator depends on whether the list is still empty: keys a and b give 'a', 'b'.
    for (const auto& key : missing) list += (list.empty() ? "'" : ", '") + key + "'";
    return "names purchases the store variant '" + StoreInfo::Id() + "' lacks: " + list;
  });
}

}  // namespace qm::Balance
