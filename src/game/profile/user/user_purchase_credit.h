// The store's purchase callback: a completed purchase is credited from what the balance says the
// product gives (through the bank dialog when the current screen has one, else directly), its
// pending deal is completed, the purchase is recorded so that neither a repeated callback nor the
// purchase restore credits it again, it is kept with the friends service, and the save is
// written. Every outcome is then booked for the resource bookkeeping and analytics.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "services/store.h"

namespace qm::User {

// The game's own purchase callback: OnPurchase, with a failure inside it logged.
services::PurchaseCallback PurchaseCrediting();

// Registers OnPurchase as the store's purchase callback and starts the store. A failure inside
// the callback is logged; the game goes on.
void InitInAppStore();

// The store callback. False for a completed purchase of a product the balance does not know
// (nothing credited, saved or booked); true otherwise. A completed purchase already credited
// (its checksum, or for a purchase without one its store record, is listed) is logged and
// neither credited nor booked again.
bool OnPurchase(const std::string& product_id, double purchase_crc, const std::string& state,
                const std::optional<std::string>& purchase_info);

// Books a purchase outcome (both required): for "PURCHASED" the bought coins, stamps or energy as
// purchased with their analytics reports, the real money spent, and once the conversion.
void LogInAppPurchase(std::optional<std::string_view> product_id,
                      std::optional<std::string_view> state);

// The received-coin and received-stamp counters of the statistics: adds the amounts of a record
// by source (`purchased`, `dailyreward`, `level_up`, `quest_complete`, `social_post`, `totem`,
// `kithaven`) to the counters `coins_received_<source>` / `stamps_received_<source>` that exist,
// and raises the changed flag when any amount is not 0.
void AddReceivedCoinsValue(const TableRef& amounts);
void AddReceivedStampsValue(const TableRef& amounts);

}  // namespace qm::User
