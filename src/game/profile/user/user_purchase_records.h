// The player's real-money records in the save: the total spent, the conversion flags, the
// checksums of credited store purchases (and, for purchases the store gives no checksum, their
// "product|time" keys), and a promo code bought in the store and not yet shown. The live purchase
// callback and the purchase restore both read and write these, so a purchase is credited once.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"

namespace qm::User {

// `spent_dollars`, 0 when absent; adds a price (required).
double GetCommonSpentDollars();
void AddCommonSpentDollars(std::optional<double> amount);

// `user_converted`: the player has made a real-money purchase.
bool GetUserConverted();
void SetUserConverted();
// `user_made_first_purchase_after_conversion`: the first spend after conversion was reported.
bool IsUserMadeFirstPurchaseAfterConversion();
void SetUserMadeFirstPurchaseAfterConversion();
// True on the first call for this save (`first_spent_dollars` absent), false from then on.
bool isFirstLogSpentDollars();

// Appends a checksum (a number, or its decimal text) to `purchases_crc`, creating the list when
// absent; anything else appends nothing.
void addPurchaseCRC(const Value& crc);
// True when `purchases_crc` lists the checksum.
bool HasPurchaseCRC(double crc);

// A purchase without a checksum is told apart by product and purchase time (whole seconds of the
// store's time scale): "product|time", listed under `restored_purchases`. One the friends service
// kept without a checksum has no time: its product and info text tell it apart ("product|info").
std::string UncheckedPurchaseKey(std::string_view product_id, double time);
std::string KeptPurchaseKey(std::string_view product_id, std::string_view info);
bool HasUncheckedPurchase(std::string_view key);
void AddUncheckedPurchase(std::string_view key);

// The promo codes redeemed and not yet shown, in the order they came (`redeemed_promo_codes`; an
// older save's single `promo_code` is read as the first): one added, one occurrence of a code
// removed (false when none is pending), the first read (nothing when none).
void addRedeemedPromoCode(std::string_view promo_code);
bool removeRedeemedPromoCode(std::string_view promo_code);
std::optional<std::string> GetPromoCode();

}  // namespace qm::User
