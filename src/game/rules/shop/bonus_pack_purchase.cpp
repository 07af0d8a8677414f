// One purchase of a pack of a bonus item.
#include "game/rules/shop/bonus_pack_purchase.h"

#include "game/bridges/system/kalvo_log.h"
#include "game/data/balance/balance_economy.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_statistics.h"
#include "game/rules/shop/shop_spending.h"

namespace qm::BonusPackPurchase {

// Takes no payment and books no spending: Buy calls it after the withdrawal, while an offer's
// delivery calls it directly.
void Grant(const std::string& item_id, double quantity) {
  User::AddItem(item_id, quantity, std::string(kCause));
  // The two counters grow differently: a pack of 5 adds 5 to the items bought but 1 to the
  // purchases made.
  User::IncreaseItemsBoughtValue(quantity);
  User::IncreasePurchasesMadeValue(1);
  KalvoLogBuyHint(item_id);
}

bool Buy(std::string_view shop_id, const std::string& item_id) {
  // Must come before the withdrawal, because WriteRecord books the difference from this purse.
  const ShopSpending::Purse before = ShopSpending::Note();
  const double quantity = Balance::getItemBuyQuantity(shop_id);
  if (!Balance::withdrawItemPrice(shop_id, 1)) return false;
  Grant(item_id, quantity);
  ShopSpending::WriteRecord(before, item_id, quantity, shop_id);
  return true;
}

}  // namespace qm::BonusPackPurchase
