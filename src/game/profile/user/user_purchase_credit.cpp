// The store's purchase callback, the purchase booking and the received counters.
#include "game/profile/user/user_purchase_credit.h"

#include <cmath>
#include <exception>
#include <vector>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/clock.h"
#include "engine/html_log.h"
#include "game/common/utils/utils_log.h"
#include "game/data/balance/balance_store.h"
#include "game/profile/user/user_amulets.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_purchase_records.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_screen_hooks.h"
#include "game/profile/user/user_seams.h"
#include "game/profile/user/user_session.h"
#include "game/store/user_saves.h"
#include "services/services.h"

namespace qm::User {

namespace {

constexpr const char* kBoughtMoney = KalvoLogCause::BOUGHT_MONEY.data();
constexpr const char* kBoughtEnergy = "bought_energy";

constexpr const char* kSourceOrder[] = {"purchased",   "dailyreward", "level_up", "quest_complete",
                                        "social_post", "totem",       "kithaven"};

double NumberOr0(const Value& v) {
  auto n = v.Number();
  return n && std::isfinite(*n) ? *n : 0;
}

Value Field(const Value& record, const char* key) {
  Table* t = record.TablePtr();
  return t ? t->RawGet(key) : Value();
}

double Amount(const Balance::PurchaseInfo& p) {
  return p.amount.Number().value_or(0);
}

double Price(const Balance::PurchaseInfo& p) {
  return p.price.Number().value_or(0);
}

void LogGoldDeal(const Value& deal) {
  if (deal.IsTable()) Utils::LogTable(deal);
}

const PurchaseSeams& Deals() {
  return GetSeams().purchases;
}

// ---- which purchase the callback reports

// The record key that tells this purchase apart: none when the purchase is already credited.
struct Receipt {
  bool credited = false;
  std::optional<std::string> unchecked_key;  // for a purchase without a checksum
};

// A purchase without a checksum: the newest store record of the product that is not listed yet.
// When the store lists the product but every record of it is credited, the callback repeats one
// of them. A store that lists none of it gives the purchase the time of now.
Receipt FindReceipt(const std::string& product_id, double crc) {
  Receipt r;
  if (crc != 0) {
    r.credited = HasPurchaseCRC(crc);
    return r;
  }
  bool listed = false;
  std::optional<double> newest;
  for (const services::StorePurchaseRecord& p : services::Store().PastPurchases()) {
    if (p.product_id != product_id || !p.open) continue;
    listed = true;
    if (HasUncheckedPurchase(UncheckedPurchaseKey(product_id, p.time))) continue;
    if (!newest || p.time >= *newest) newest = p.time;
  }
  if (listed && !newest) {
    r.credited = true;
    return r;
  }
  const double now =
      std::floor(engine::DeviceTime() + engine::TimeZoneOffset() - services::kStoreTimeOrigin);
  r.unchecked_key = UncheckedPurchaseKey(product_id, newest.value_or(now));
  return r;
}

// ---- crediting

// Credits through the bank dialog of the current screen; the chest fragment it gives.
std::string CreditThroughBank(BankPurchaseDialog& bank, const std::string& product_id,
                              const Balance::PurchaseInfo& p) {
  const std::string& kind = *p.kind;
  const Value stored = Field(p.info, "offer_stored_data");
  std::string chest;
  if (kind == "premium_money") {
    bank.onPremiumPurchaseBtnClick(Amount(p), Price(p));
    chest = bank.GiveChestOfferReward(product_id);
    Tell(Deals().consume_stamps_deal, stored);
  } else if (kind == "money") {
    bank.onMoneyPurchaseBtnClick(Amount(p), Price(p));
    chest = bank.GiveChestOfferReward(product_id);
    LogGoldDeal(stored);
    Tell(Deals().consume_gold_deal, stored);
  } else if (kind == "promo") {
    bank.onPromotionPurchaseBtnClick(NumberOr0(Field(p.info, "premium_money")),
                                     NumberOr0(Field(p.info, "money")), Price(p));
  }
  return chest;
}

// A bought promo code waits in the save until its dialog pays it: shown at once on a screen that
// can (with the bank), else kept for the town map, so that a code is never lost.
void CreditPromoCode(const Balance::PurchaseInfo& p, bool with_bank) {
  const Value code = Field(p.info, "promo_code");
  if (!code.IsString()) {
    engine::LogError("[purchase] promo code product without a code");
    return;
  }
  addRedeemedPromoCode(code.AsString());
  if (!with_bank) return;
  if (auto* hook = CurrentScreenHook<RedeemedPromoCodeHook>())
    hook->ProcessRedeemedPromoCode(code.AsString());
}

void CreditDirectly(const Balance::PurchaseInfo& p) {
  const std::string& kind = *p.kind;
  const Value stored = Field(p.info, "offer_stored_data");
  if (kind == "premium_money") {
    addPremiumMoney(Amount(p));
    AddReceivedStampsValue(Table::Map({{"purchased", Amount(p)}}));
    Tell(Deals().consume_stamps_deal, stored);
  } else if (kind == "money") {
    addMoney(Amount(p));
    AddReceivedCoinsValue(Table::Map({{"purchased", Amount(p)}}));
    LogGoldDeal(stored);
    Tell(Deals().consume_gold_deal, stored);
  } else if (kind == "promo") {
    const double stamps = p.amount.Get(Value("premium_money")).Number().value_or(0);
    const double coins = p.amount.Get(Value("money")).Number().value_or(0);
    addPremiumMoney(stamps);
    addMoney(coins);
    AddReceivedStampsValue(Table::Map({{"purchased", stamps}}));
    AddReceivedCoinsValue(Table::Map({{"purchased", coins}}));
  }
}

void CreditRealDeal(const std::string& product_id, const Balance::PurchaseInfo& p) {
  Tell(Deals().consume_real_deal, p.info);
  Tell(Deals().real_deal_granted);
  setBankPromotionMode(false);
  SendReport(Reports::RealDealAccept{ValueText(Field(p.info, "offer_id")), product_id});
}

bool IsRealDealProduct(const std::string& product_id) {
  const auto& is_real_deal = Deals().is_real_deal_product;
  return is_real_deal && is_real_deal(product_id);
}

// Grants the real-money deal a payload names; false when it names none (or nobody grants deals).
bool RestoreRealDeal(const std::string& product_id, const std::string& payload) {
  const auto& restore = Deals().restore_real_deal;
  return restore && restore(product_id, payload);
}

std::string JoinChestPart(const std::string& payload, const std::string& chest_part) {
  const auto& join = Deals().join_chest_part;
  return join ? join(payload, chest_part) : payload;
}

// The bank of the current screen's money dialog container, made when the container has none.
BankPurchaseDialog* CurrentBank() {
  auto* container = CurrentScreenHook<BankContainerHook>();
  return container ? container->GetMonetizationDialog() : nullptr;
}

// ---- booking

void BookPurchased(const char* resource, double amount, double current, const char* reason) {
  AddCommonResourceInfo(resource, 0, 0, amount, 0);
  SendReport(Reports::ResourceChange{resource, amount, current, reason});
}

void BookRealDeal(const Value& deal) {
  const Value item = Field(deal, "item_id");
  const Value quantity = Field(deal, "quantity");
  if (!item.IsString() || !quantity.IsNumber()) return;
  const double q = quantity.AsNumber();
  const std::string& id = item.AsString();
  if (id == "resource_coins")
    BookPurchased(kMoneyName, q, GetMoneyValue(), kBoughtMoney);
  else if (id == "resource_stamps")
    BookPurchased(kPremiumName, q, GetPremiumValue(), kBoughtMoney);
  else if (id == "resource_energy")
    BookPurchased("energy", q, GetValueEnergy(), kBoughtEnergy);
}

// With universal login on, the payload "product|checksum|info" (the checksum and its bar left out
// when there is none) goes to the friends service.
void KeepWithFriendsService(const std::string& product_id, double checksum,
                            const std::string& info) {
  Tell(Deals().keep_with_friends_service, product_id, checksum, info);
}

// Books a purchase outcome with what the balance said the product gives when it was credited.
void BookPurchase(const std::string& product, std::string_view state,
                  const Balance::PurchaseInfo& p);

}  // namespace

services::PurchaseCallback PurchaseCrediting() {
  return [](const std::string& product_id, double crc, const std::string& state,
            const std::string& info) {
    try {
      OnPurchase(product_id, crc, state, info);
    } catch (const std::exception& e) {
      engine::LogError("[purchase] " + product_id + " " + state + " failed: " + e.what());
    }
  };
}

void InitInAppStore() {
  services::StoreService& store = services::Store();
  store.SetPurchaseCallback(PurchaseCrediting());
  store.Start();
}

bool OnPurchase(const std::string& product_id, double purchase_crc, const std::string& state,
                const std::optional<std::string>& purchase_info) {
  Utils::EngineLog("Purchased: " + product_id + " " + state);
  Balance::PurchaseInfo purchase_record;
  if (state == services::kPurchaseStatePurchased) {
    const Balance::PurchaseInfo p = Balance::getPurchaseInfo(product_id);
    purchase_record = p;
    // A real-money deal whose pending record is gone (a newer offer replaced it, or the game
    // restarted in between) is granted from the payload the store returned with it.
    const bool deal_from_payload = !p.kind && purchase_info && IsRealDealProduct(product_id);
    if (!p.kind && !deal_from_payload) {
      Utils::EngineLog("[purchase] Info not found : " + product_id);
      return false;
    }
    const Receipt receipt = FindReceipt(product_id, purchase_crc);
    if (receipt.credited) {
      Utils::EngineLog("[purchase] " + product_id + " is already credited");
      services::Store().FinishPurchase(product_id, purchase_crc);
      return true;
    }
    std::string chest;
    const bool promo_code = p.kind && *p.kind == "promo_code";
    if (deal_from_payload) {
      if (!RestoreRealDeal(product_id, *purchase_info)) {
        Utils::EngineLog("[purchase] the payload of " + product_id + " names no deal");
        return false;
      }
      Tell(Deals().real_deal_granted);
      setBankPromotionMode(false);
    } else if (*p.kind == "real_deal") {
      CreditRealDeal(product_id, p);
    } else if (BankPurchaseDialog* bank = CurrentBank()) {
      if (promo_code)
        CreditPromoCode(p, true);
      else
        chest = CreditThroughBank(*bank, product_id, p);
    } else if (promo_code) {
      CreditPromoCode(p, false);
    } else {
      CreditDirectly(p);
    }
    if (purchase_crc != 0) {
      setBankPromotionMode(false);
      addPurchaseCRC(purchase_crc);
    } else {
      AddUncheckedPurchase(*receipt.unchecked_key);
    }
    if (auto* screen = CurrentScreenHook<SerializeScreenHook>()) screen->Serialize();
    std::string info = purchase_info.value_or("");
    if (purchase_info && !chest.empty()) {
      Utils::EngineLog("[purchase] chest offer payload info injection - '" + chest + "'.");
      info = JoinChestPart(info, chest);
    }
    KeepWithFriendsService(product_id, purchase_crc, info);
    // The store keeps delivering the purchase until the save that credits it is on disk.
    UserSaves::AfterDurableSave(
        [product_id, purchase_crc] { services::Store().FinishPurchase(product_id, purchase_crc); });
    UserSaves::SaveData();
  }
  // The purchase is booked by what the balance said it gives before it was credited (a granted
  // deal's record is gone by now).
  BookPurchase(product_id, state,
               state == services::kPurchaseStatePurchased ? purchase_record
                                                          : Balance::getPurchaseInfo(product_id));
  return true;
}

void LogInAppPurchase(std::optional<std::string_view> product_id,
                      std::optional<std::string_view> state) {
  Assert(product_id.has_value());
  Assert(state.has_value());
  const std::string product(*product_id);
  BookPurchase(product, *state, Balance::getPurchaseInfo(product));
}

namespace {

void BookPurchase(const std::string& product, std::string_view state,
                  const Balance::PurchaseInfo& p) {
  if (!p.kind) {
    Utils::EngineLog("purchase info not found:" + product);
    return;
  }
  if (state != services::kPurchaseStatePurchased) return;
  const std::string& kind = *p.kind;
  if (kind == "premium_money") {
    BookPurchased(kPremiumName, Amount(p), GetPremiumValue(), kBoughtMoney);
  } else if (kind == "money") {
    BookPurchased(kMoneyName, Amount(p), GetMoneyValue(), kBoughtMoney);
  } else if (kind == "promo") {
    const double coins = NumberOr0(Field(p.info, "money"));
    const double stamps = NumberOr0(Field(p.info, "premium_money"));
    AddCommonResourceInfo(kMoneyName, 0, 0, coins, 0);
    AddCommonResourceInfo(kPremiumName, 0, 0, stamps, 0);
    SendReport(Reports::ResourceChange{kMoneyName, coins, GetMoneyValue(), kBoughtMoney});
    SendReport(Reports::ResourceChange{kPremiumName, stamps, GetPremiumValue(), kBoughtMoney});
  } else if (kind == "real_deal") {
    BookRealDeal(p.info);
  }
  SendReport(Reports::BuySuccess{product, true});
  AddCommonSpentDollars(Price(p));
  SendReport(Reports::SpentDollars{});
  if (!GetUserConverted()) {
    if (IsAmuletInPanel("amulet_bank")) SendReport(Reports::ActionComplete{"amulet_bank"});
    SendReport(Reports::Converted{product});
    SetUserConverted();
  }
}

}  // namespace

namespace {

void AddReceived(const TableRef& amounts, const std::string& prefix) {
  if (!amounts) return;
  Value statistics = UserSaves::Data()->Get("statistics");
  if (!statistics.IsTable()) return;
  Table& stats = *statistics.TablePtr();
  bool changed = false;
  for (const char* source : kSourceOrder) {
    auto amount = amounts->Get(source).Number();
    if (!amount) continue;
    const std::string key = prefix + "_received_" + source;
    auto counter = stats.Get(key).Number();
    if (!counter) continue;
    stats.Set(key, *counter + *amount);
    if (*amount != 0) changed = true;
  }
  const std::string flag = prefix + "_received_data_changed";
  if (!Truthy(stats.Get(flag))) stats.Set(flag, changed);
}

}  // namespace

void AddReceivedCoinsValue(const TableRef& amounts) {
  AddReceived(amounts, "coins");
}
void AddReceivedStampsValue(const TableRef& amounts) {
  AddReceived(amounts, "stamps");
}

}  // namespace qm::User
