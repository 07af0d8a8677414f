// One purchase of a pack of a bonus item inside a mini-game, as the mini-game's buy-and-use
// dialog makes it: the shop record's price withdrawn once (a shortfall goes to the current
// screen's not-enough hook, which asks the bank), the pack added with the cause "purchase", the
// items bought and the purchase counted, "ce_buy_hint" reported, and each currency spent booked
// and reported as "spent_buy_item" (coins before stamps).
#pragma once

#include <string>
#include <string_view>

namespace qm::BonusPackPurchase {

// The cause of what a purchase adds.
inline constexpr const char* kCause = "purchase";

// Buys one pack of the shop record as the item; false when the price could not be paid (nothing
// changed then).
bool Buy(std::string_view shop_id, const std::string& item_id);
// Hands over `quantity` of the item bought elsewhere (an offer's delivery): added with the cause
// "purchase", counted as bought in one purchase and reported.
void Grant(const std::string& item_id, double quantity);

}  // namespace qm::BonusPackPurchase
