// Restoring store purchases the save lacks, and the data-only parser of purchase info texts.
#include "game/bridges/system/purchase_restore.h"

#include <cmath>
#include <utility>

#include "core/data_text.h"
#include "core/error.h"
#include "core/number_text.h"
#include "core/run.h"
#include "engine/html_log.h"
#include "game/common/constants/game_constants.h"
#include "game/common/constants/store_info.h"
#include "game/data/balance/balance_access.h"
#include "game/data/balance/balance_store.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_purchase_credit.h"
#include "game/profile/user/user_purchase_records.h"
#include "game/profile/user/user_reports.h"
#include "game/profile/user/user_resources.h"
#include "game/store/user_saves.h"
#include "services/services.h"

namespace qm::PurchaseRestore {

namespace {

// Purchase info texts nest a record or two; deeper text is refused.
constexpr std::size_t kMaxInfoDepth = 16;

// ---------------------------------------------------------------- balance products

double NumberOr0(const Balance::Ref& node) {
  auto n = node.Number();
  return n && std::isfinite(*n) ? *n : 0;
}

bool KeyMatches(const Balance::Ref& record, const std::string& key, const std::string& product) {
  auto id = record.Get("id").String();
  return id && (*id == key || *id == product);
}

// ---------------------------------------------------------------- crediting

constexpr const char* kResourceDeals[] = {"resource_coins", "resource_stamps", "resource_energy"};

bool IsResourceDeal(const Value& item_id) {
  if (!item_id.IsString()) return false;
  for (const char* id : kResourceDeals)
    if (item_id.AsString() == id) return true;
  return false;
}

bool IsChestPackage(const Value& item_id) {
  if (!item_id.IsString()) return false;
  for (const auto& entry : ChestOfferId)
    if (item_id.AsString() == entry.value) return true;
  return false;
}

void Log(const std::string& text) {
  engine::WriteLog(text);
}

// An amount of coins or stamps: a finite number of at least 0.
std::optional<double> Amount(const Value& v) {
  auto n = v.Number();
  if (!n || !std::isfinite(*n) || *n < 0) return std::nullopt;
  return n;
}

// An item credit: a non-empty id and a positive whole quantity.
struct ItemCredit {
  std::string item_id;
  double quantity = 0;
};
std::optional<ItemCredit> ItemOf(const Value& record) {
  if (!record.IsTable()) return std::nullopt;
  Value id = record.TablePtr()->RawGet("item_id");
  auto q = record.TablePtr()->RawGet("quantity").Number();
  if (!id.IsString() || id.AsString().empty() || !q || !std::isfinite(*q) || *q <= 0 ||
      std::floor(*q) != *q)
    return std::nullopt;
  return ItemCredit{id.AsString(), *q};
}

// What one purchase credits.
struct Plan {
  TableRef record;    // the parsed info record (null when none is used)
  bool deal = false;  // the record is a real-money deal's
  std::optional<double> money;
  std::optional<double> premium_money;
  std::optional<ItemCredit> chest;
  std::optional<ItemCredit> item;
};

// True when a record from the friends service claims no more than the product gives.
bool WithinProduct(const TableRef& record, const ProductInfo& product, std::string& why) {
  auto money = record->RawGet("money");
  auto premium = record->RawGet("premium_money");
  if (!money.IsNil() && (!Amount(money) || *Amount(money) > product.max_money)) {
    why = "coins above the product's";
    return false;
  }
  if (!premium.IsNil() && (!Amount(premium) || *Amount(premium) > product.max_premium_money)) {
    why = "stamps above the product's";
    return false;
  }
  const bool deal = product.kind == "real_deal";
  if (!deal && (!record->RawGet("offer_id").IsNil() || !record->RawGet("item_id").IsNil() ||
                record->Length() > 0)) {
    why = "a deal for a product that is no deal";
    return false;
  }
  Value chest = record->RawGet("chest_offer");
  if (!chest.IsNil()) {
    auto c = ItemOf(chest);
    if (!c || !IsChestPackage(chest.TablePtr()->RawGet("item_id")) || c->quantity != 1) {
      why = "a chest that is no chest offer";
      return false;
    }
  }
  return true;
}

// A store record's amounts held to what the product gives at most, and what the product cannot
// give left out, each with a log line: more coins or stamps than the product's are its most, a
// deal's parts go from a product that is no deal, a chest that is no chest offer goes.
void HoldToProduct(const TableRef& record, const ProductInfo& product,
                   const std::string& purchase_id) {
  auto hold = [&](const char* field, double most, const char* what) {
    auto amount = Amount(record->RawGet(field));
    if (!amount || *amount <= most) return;
    Log("[purchases] purchase info of '" + purchase_id + "' names " + FormatNumber14(*amount) +
        " " + what + ", above the product's " + FormatNumber14(most) + "; " + FormatNumber14(most) +
        " are credited");
    record->RawSet(field, most > 0 ? Value(most) : Value());
  };
  hold("money", product.max_money, "coins");
  hold("premium_money", product.max_premium_money, "stamps");
  if (product.kind != "real_deal" && (!record->RawGet("offer_id").IsNil() ||
                                      !record->RawGet("item_id").IsNil() || record->Length() > 0)) {
    Log("[purchases] purchase info of '" + purchase_id +
        "' names a deal for a product that is no deal; the deal is left out");
    record->RawSet("offer_id", Value());
    record->RawSet("item_id", Value());
    record->RawSet("quantity", Value());
    for (std::size_t i = record->Length(); i > 0; --i)
      record->RawSet(Value(static_cast<double>(i)), Value());
  }
  Value chest = record->RawGet("chest_offer");
  if (!chest.IsNil()) {
    auto c = ItemOf(chest);
    if (!c || !IsChestPackage(chest.TablePtr()->RawGet("item_id")) || c->quantity != 1) {
      Log("[purchases] purchase info of '" + purchase_id +
          "' names a chest that is no chest offer; the chest is left out");
      record->RawSet("chest_offer", Value());
    }
  }
}

Plan AmountsOf(const TableRef& record) {
  Plan plan;
  if (!record) return plan;
  plan.money = Amount(record->RawGet("money"));
  plan.premium_money = Amount(record->RawGet("premium_money"));
  plan.item = ItemOf(Value(record));
  plan.chest = ItemOf(record->RawGet("chest_offer"));
  return plan;
}

}  // namespace

Credit& Environment() {
  State& s = Run().Get<State>();
  if (!s.ready) {
    Credit& c = s.credit;
    if (!c.purchase_info) c.purchase_info = BalanceProductInfo;
    if (!c.add_money) c.add_money = User::addMoney;
    if (!c.add_premium_money) c.add_premium_money = User::addPremiumMoney;
    if (!c.add_received_coins) c.add_received_coins = User::AddReceivedCoinsValue;
    if (!c.add_received_stamps) c.add_received_stamps = User::AddReceivedStampsValue;
    if (!c.add_unpacked_chest) c.add_unpacked_chest = User::AddUnpackedChest;
    if (!c.add_item)
      c.add_item = [](const std::string& id, double quantity, const std::string& cause) {
        User::AddItem(id, quantity, cause);
      };
    s.ready = true;
  }
  return s.credit;
}

TableRef ParsePurchaseInfo(std::string_view text, std::string* error) {
  DataReadOptions options;
  options.allow_name = false;
  options.bracket_keys = false;
  options.resolve_names = false;
  options.allow_trailing_text = false;
  options.max_depth = kMaxInfoDepth;
  // Offer ids stand bare, with the '.' and '-' a payload id may hold.
  options.bare_words = true;
  DataReadResult read = ReadDataText(text, "purchase info", options);
  if (!read && error) *error = read.error;
  return read.table;
}

namespace {

// The product's record and its most coins and stamps, read from `purchases` directly.
std::optional<ProductInfo> ProductLimits(const std::string& product_id) {
  std::string key = product_id;
  if (StoreInfo::IsInstalled()) {
    auto k = StoreInfo::PurchaseKey(product_id);
    if (!k) return std::nullopt;
    key = *k;
  }
  Balance::Ref purchases = Balance::Key("purchases");
  if (!purchases.IsTable()) return std::nullopt;
  auto pack = [&](const char* list, const char* field) -> std::optional<ProductInfo> {
    for (const Balance::Ref& p : purchases.Get(list).List()) {
      if (!KeyMatches(p, key, product_id)) continue;
      ProductInfo info;
      info.kind = list;
      const double value = NumberOr0(p.Get("value"));
      info.info = Table::Map({{field, value}});
      const double most = value + NumberOr0(p.Get("bonus"));
      (std::string(field) == "money" ? info.max_money : info.max_premium_money) = most;
      return info;
    }
    return std::nullopt;
  };
  if (auto p = pack("money", "money")) return p;
  if (auto p = pack("premium_money", "premium_money")) return p;
  Balance::Ref promo = purchases.Get("promotional_offer");
  if (promo.IsTable() && KeyMatches(promo, key, product_id)) {
    ProductInfo info;
    info.kind = "promo";
    const double money = NumberOr0(promo.Path({"value", "money"}));
    const double premium = NumberOr0(promo.Path({"value", "premium_money"}));
    info.info = Table::Map({{"money", money}, {"premium_money", premium}});
    info.max_money = money + NumberOr0(promo.Path({"bonus", "money"}));
    info.max_premium_money = premium + NumberOr0(promo.Path({"bonus", "premium_money"}));
    return info;
  }
  for (const Balance::Ref& deal : purchases.Get("real_deal").List())
    if (KeyMatches(deal, key, product_id)) return ProductInfo{"real_deal", nullptr, 0, 0};
  for (const Balance::Ref& code : purchases.Get("promo_codes").List()) {
    if (!KeyMatches(code, key, product_id)) continue;
    const double value = NumberOr0(code.Get("value"));
    ProductInfo info{"promo_code", Table::Map({{"promo_code", key}, {"premium_money", value}}), 0,
                     value + NumberOr0(code.Get("bonus"))};
    return info;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ProductInfo> BalanceProductInfo(const std::string& product_id) {
  std::optional<ProductInfo> product = ProductLimits(product_id);
  if (!product) return product;
  // What the product pays now (the bank booster and the pending deals included), when the
  // balance's purchase lookup knows it; it needs the store variant's product ids.
  if (!StoreInfo::IsInstalled()) return product;
  try {
    Balance::PurchaseInfo now = Balance::getPurchaseInfo(product_id);
    if (now.kind && *now.kind == product->kind && now.info.IsTable())
      product->info = now.info.AsTable();
  } catch (const GameError& e) {
    Log(std::string("[purchases] purchase info of '") + product_id + "' not found: " + e.what());
  }
  return product;
}

}  // namespace qm::PurchaseRestore

namespace qm::UserSaves {

using namespace PurchaseRestore;

namespace {

bool GivesNothing(const Plan& plan) {
  return !plan.money && !plan.premium_money && !plan.item && !plan.chest;
}

// Decides what a purchase credits, before anything is credited.
std::optional<Plan> MakePlan(const std::string& purchase_id, const std::string& purchase_info,
                             Source source, Outcome& outcome) {
  Credit& credit = PurchaseRestore::Environment();
  std::string error;
  TableRef record = ParsePurchaseInfo(purchase_info, &error);
  if (!record) Log("[purchases] purchase info of '" + purchase_id + "' not read: " + error);
  std::optional<ProductInfo> product;
  auto lookup = [&] {
    if (!product) product = credit.purchase_info(purchase_id);
    return product;
  };
  if (source == Source::Store) {
    // What a product the balance does not know gives is unknown: a build that knows it credits it.
    if (!lookup()) {
      Log("[purchases] purchase of an unknown product '" + purchase_id +
          "' is kept for a later restore");
      outcome = Outcome::Postponed;
      return std::nullopt;
    }
    if (record) HoldToProduct(record, *product, purchase_id);
  }
  if (record && source == Source::FriendsService) {
    std::string why;
    if (!lookup()) {
      Log("[purchases] kept purchase of an unknown product '" + purchase_id + "' refused");
      outcome = Outcome::NothingCredited;
      return std::nullopt;
    }
    if (!WithinProduct(record, *product, why)) {
      Log("[purchases] kept purchase info of '" + purchase_id + "' refused (" + why +
          "); the product's own amounts are credited");
      record = nullptr;
    }
  }
  const bool deal =
      record && (!record->RawGet("offer_id").IsNil() || IsResourceDeal(record->RawGet("item_id")));
  Plan plan;
  if (record) plan = AmountsOf(record);
  if (record && !deal && GivesNothing(plan)) {
    Log("[purchases] purchase info of '" + purchase_id +
        "' names nothing to credit; the product's own amounts are credited");
    record = nullptr;
  }
  if (!record && lookup() && product->info) plan = AmountsOf(product->info);
  plan.record = record;
  // The store's own record of a real-money deal names the deal's product.
  plan.deal = deal || (record && lookup() && product->kind == "real_deal");
  if (!plan.record) plan.chest.reset();  // the balance's amounts carry no chest
  if (!deal && GivesNothing(plan) && !(product && product->kind == "real_deal")) {
    // Never recorded as paid: a build that knows what it gives credits it later.
    Log("[purchases] purchase of '" + purchase_id +
        "' gives nothing this build can credit; it is kept for a later restore");
    outcome = Outcome::Postponed;
    return std::nullopt;
  }
  if ((deal && !credit.restore_real_deal) || (plan.item && !credit.add_item) ||
      (plan.chest && !credit.add_unpacked_chest)) {
    Log("[purchases] restore of '" + purchase_id + "' postponed: it needs a credit not ready yet");
    outcome = Outcome::Postponed;
    return std::nullopt;
  }
  outcome = Outcome::NothingCredited;
  return plan;
}

Outcome Apply(const std::string& purchase_id, const Plan& plan) {
  Credit& credit = PurchaseRestore::Environment();
  if (plan.deal && credit.restore_real_deal) {
    const bool granted = credit.restore_real_deal(purchase_id, plan.record);
    if (granted || (plan.record && IsResourceDeal(plan.record->RawGet("item_id"))))
      return Outcome::Credited;
  }
  bool any = false;
  // A purchase credited late is reported as the live credit reports it.
  if (plan.money) {
    credit.add_money(*plan.money);
    credit.add_received_coins(Table::Map({{"purchased", *plan.money}}));
    User::SendReport(User::Reports::ResourceChange{User::GetMoneyName(), *plan.money,
                                                   User::GetMoneyValue(),
                                                   std::string(KalvoLogCause::BOUGHT_MONEY)});
    any = true;
  }
  if (plan.premium_money) {
    credit.add_premium_money(*plan.premium_money);
    credit.add_received_stamps(Table::Map({{"purchased", *plan.premium_money}}));
    User::SendReport(User::Reports::ResourceChange{User::GetPremiumName(), *plan.premium_money,
                                                   User::GetPremiumValue(),
                                                   std::string(KalvoLogCause::BOUGHT_MONEY)});
    any = true;
  }
  if (plan.chest) {
    Log("[user] restore chest offer");
    credit.add_unpacked_chest(plan.chest->item_id, plan.chest->quantity);
    any = true;
  }
  if (plan.item && !IsResourceDeal(Value(plan.item->item_id))) {
    credit.add_item(plan.item->item_id, plan.item->quantity, std::string(KalvoLogCause::PURCHASE));
    any = true;
  }
  return any ? Outcome::Credited : Outcome::NothingCredited;
}

// Purchases without a checksum are told apart by product and time, in their own list (the same
// keys the live purchase callback records).
std::string UncheckedKey(const std::string& purchase_id, double time) {
  return User::UncheckedPurchaseKey(purchase_id, time);
}

bool ListsUnchecked(const std::string& key) {
  return User::HasUncheckedPurchase(key);
}

void AddUnchecked(const std::string& key) {
  User::AddUncheckedPurchase(key);
}

}  // namespace

Outcome RestoreInAppPurchase(const std::optional<std::string>& purchase_id,
                             const std::optional<std::string>& purchase_info, Source source) {
  Assert(purchase_id.has_value());
  Assert(purchase_info.has_value());
  Outcome outcome = Outcome::NothingCredited;
  std::optional<Plan> plan = MakePlan(*purchase_id, *purchase_info, source, outcome);
  if (!plan) return outcome;
  return Apply(*purchase_id, *plan);
}

int RestoreInAppPurchases() {
  services::StoreService& store = services::Store();
  int credited = 0;
  for (const services::StorePurchaseRecord& r : store.PastPurchases()) {
    // A purchase the store finished, or that another home took, was credited there.
    if (!r.open) continue;
    const double crc = store.PurchaseChecksum(r.product_id, r.time);
    const std::string unchecked = UncheckedKey(r.product_id, r.time);
    if (crc != 0 ? User::HasPurchaseCRC(crc) : ListsUnchecked(unchecked)) continue;
    Outcome outcome = Outcome::NothingCredited;
    std::optional<Plan> plan = MakePlan(r.product_id, r.info, Source::Store, outcome);
    if (!plan) continue;  // postponed: not recorded, so a later restore credits it
    if (crc != 0)
      User::addPurchaseCRC(crc);
    else
      AddUnchecked(unchecked);
    Log("[purchases] need to restore");
    Apply(r.product_id, *plan);
    ++credited;
    // The store stops offering it once the save that credits it is on the disk.
    UserSaves::AfterDurableSave(
        [product_id = r.product_id, crc] { services::Store().FinishPurchase(product_id, crc); });
  }
  return credited;
}

Outcome RestoreKeptPurchase(const std::string& purchase_id, double checksum,
                            const std::string& purchase_info) {
  const std::string unchecked = User::KeptPurchaseKey(purchase_id, purchase_info);
  if (checksum != 0 ? User::HasPurchaseCRC(checksum) : ListsUnchecked(unchecked))
    return Outcome::NothingCredited;
  Outcome outcome = Outcome::NothingCredited;
  std::optional<Plan> plan = MakePlan(purchase_id, purchase_info, Source::FriendsService, outcome);
  if (!plan) return outcome;
  if (checksum != 0)
    User::addPurchaseCRC(checksum);
  else
    AddUnchecked(unchecked);
  Log("[purchases] need to restore");
  return Apply(purchase_id, *plan);
}

}  // namespace qm::UserSaves
