// What every coin-or-stamp purchase in a shop cell books: the player's coins and stamps noted
// before the charge, and after the item was added, for each currency that changed (coins first),
// the amount spent in that currency's bookkeeping with its reports ("spent_buy_item"). A purchase
// that charged nothing (a tutorial grant) books nothing.
#pragma once

#include <string_view>

namespace qm::ShopSpending {

// The coins and stamps at one moment.
struct Purse {
  double coins = 0;
  double stamps = 0;
};

// The player's coins and stamps now.
Purse Note();

// Books what was spent since `before` on `quantity` of `item_id` (bought under `shop_id`).
void WriteRecord(const Purse& before, std::string_view item_id, double quantity,
                 std::string_view shop_id);

}  // namespace qm::ShopSpending
