// One purchase of a pack of a bonus item.
#include "game/shop/bonus_pack_purchase.h"

#include "game/balance/balance_economy.h"
#include "game/system/kalvo_log.h"
#include "game/user/user_items.h"
#include "game/user/user_resources.h"
#include "game/user/user_statistics.h"

namespace qm::BonusPackPurchase {

namespace {

// Takes the price of one pack, grants its items and books the spending per currency. Buy reads
// both balances before the withdrawal and derives the spent amounts from the difference
// afterwards, so the order of its steps matters.
constexpr const char* kSpentReason = "spent_buy_item";

}  // namespace

void Grant(const std::string& item_id, double quantity) {
  User::AddItem(item_id, quantity, std::string(kCause));
  User::IncreaseItemsBoughtValue(quantity);
  User::IncreasePurchasesMadeValue(1);
  KalvoLogBuyHint(item_id);
}

bool Buy(std::string_view shop_id, const std::string& item_id) {
  const double coins = User::GetMoneyValue();
  const double stamps = User::GetPremiumValue();
  const double quantity = Balance::getItemBuyQuantity(shop_id);
  // A refused withdrawal leaves before Grant, so nothing is granted or logged.
  if (!Balance::withdrawItemPrice(shop_id, 1)) return false;
  Grant(item_id, quantity);
  auto book = [&](const char* resource, double spent, double now) {
    // An untouched currency gets no record: with coins going from 100 to 70 and stamps unchanged,
    // only coins are booked, as 30 spent.
    if (spent == 0) return;
    User::AddCommonResourceInfo(resource, spent, 0, 0, 0);
    KalvoLogCeResourceChange(resource, -spent, now, kSpentReason);
    KalvoLogAddItemOnPurchase(item_id, quantity, false, resource, spent, std::string(shop_id));
  };
  book(User::kMoneyName, coins - User::GetMoneyValue(), User::GetMoneyValue());
  book(User::kPremiumName, stamps - User::GetPremiumValue(), User::GetPremiumValue());
  return true;
}

}  // namespace qm::BonusPackPurchase
