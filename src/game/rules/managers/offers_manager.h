// `offersManager`: turns an offer the player accepted in the offers service into game effects.
// It dispatches the offer by its type: gifts and link rewards are granted at once, chest deals
// become the player's chest offer, real-money deals become store purchases granted when the store
// confirms them, and stamps and gold deals are paid from the player's currencies or wait while
// the player buys currency in the bank. It keeps, per type, the pending data of the last offer,
// in memory only.
//
// Offer descriptions are read case-blind, a link's address excepted. Prices and quantities must
// be whole numbers above 0, or the offer fails before anything is paid or granted.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/delegate.h"
#include "core/value.h"
#include "game/profile/user/user_item_screen_hooks.h"

namespace qm::offersManager {

struct State {
  std::map<std::string, TableRef, std::less<>> stored;  // pending data by offer type
  std::set<std::string> paid_links;                     // link offers already paid this run
};

// What the offers' grants tell the screen that shows them (the town map listens while it stands
// and drops its listeners when it goes).
struct Delegates {
  // A grant to show as drops: coins, stamps, experience, items, energy and the cause. The
  // resources are credited already; the listener adds the items. With no listener the grant waits
  // among the delayed rewards.
  Delegate<double, double, double, std::vector<User::FoundItem>, double, std::string> onGrantShown;
  // The grants shown so far are to be poured out.
  Delegate<> onGrantsDrop;
  // The offers service's chest deal is stored and ready to be shown.
  Delegate<> onChestOfferReady;
};
Delegates& GetDelegates();

// Runs the handler of an offer: true for an offer of one of the six types. `error`, when given,
// receives "\nNill value passed\n" for no offer and "\nCan't find offer handler" for one without
// a type.
bool process(const std::string& offer_id, const Value& offer_data, const std::string& json_data,
             const std::string& category, std::string* error = nullptr);
// The pending data of a type; nil for a type that is not one of the six.
Value getStoredData(std::string_view offer_type);
void resetStoredData(std::string_view offer_type);
// Applies the offers service's current chest deal.
void checkChestDeal();

// The purchase type of an offer category ("Bank_FMD" -> "Offer_Bank_FMD"); an unknown category
// passes unchanged.
std::string PurchaseTypeOf(const std::string& category);

// The confirmed real-money deal: grants the pending record the balance matched, and empties it.
void consumeRealDeal(const Value& purchase_info);
// A restored purchase's payload: true when it was a real deal and is granted.
bool restoreRealDeal(const std::string& purchase_id, const TableRef& purchase_info);
// Completes the pending stamps or gold deal after a stamp or coin pack was bought.
void consumeStampsDeal(const Value& deal_info);
void consumeGoldDeal(const Value& deal_info);

// Case-blind offer text: keys and texts lower-cased, the value of `link` kept as it is.
Value LowerCasedOffer(const Value& offer);

}  // namespace qm::offersManager
