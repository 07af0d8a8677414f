// The spending record of a shop purchase.
#include "game/rules/shop/shop_spending.h"

#include "game/bridges/system/kalvo_log.h"
#include "game/profile/user/user_resources.h"

namespace qm::ShopSpending {

namespace {

constexpr const char* kSpentReason = "spent_buy_item";

void Book(const std::string& resource, double before, double now, std::string_view item_id,
          double quantity, std::string_view shop_id) {
  // Skips the currency the purchase did not touch, so a price in coins leaves no stamps entry.
  if (before == now) return;
  // Positive when the balance fell: from 500 to 380 it is 120, booked as 120 but reported as a
  // change of -120 with 380 left.
  const double spent = before - now;
  User::AddCommonResourceInfo(resource, spent, 0, 0, 0);
  KalvoLogCeResourceChange(resource, -spent, now, kSpentReason);
  KalvoLogAddItemOnPurchase(item_id, quantity, false, resource, spent, shop_id);
}

}  // namespace

Purse Note() {
  return {User::GetMoneyValue(), User::GetPremiumValue()};
}

void WriteRecord(const Purse& before, std::string_view item_id, double quantity,
                 std::string_view shop_id) {
  // The second reading has to follow the charge; whatever else moved the balances since `before`
  // is counted as spent too.
  const Purse now = Note();
  Book(User::GetMoneyName(), before.coins, now.coins, item_id, quantity, shop_id);
  Book(User::GetPremiumName(), before.stamps, now.stamps, item_id, quantity, shop_id);
}

}  // namespace qm::ShopSpending
