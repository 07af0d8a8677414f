// The two currencies of the player (coins `money`, resource id "gold"; stamps `premium_money`,
// resource id "stamps") and the resource bookkeeping of the save: per resource the amounts spent,
// earned, purchased and gifted since the last analytics flush. Every payment, reward and refund
// goes through here; a payment the player cannot afford changes nothing and asks the current
// screen to offer the bank.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"

namespace qm::User {

// The resource ids of the currencies.
inline constexpr const char* kMoneyName = "gold";
inline constexpr const char* kPremiumName = "stamps";
std::string GetMoneyName();
std::string GetPremiumName();

// The largest amount of coins or stamps the profile keeps: the largest whole number that the save's
// numbers (14 significant digits) hold exactly. An addition that would pass it stops there.
inline constexpr double kMaxCurrencyAmount = 99999999999999;

// The balances; 0 when the save holds no number there.
double GetMoneyValue();
double GetPremiumValue();

// Adds coins, at most up to kMaxCurrencyAmount (a hold is logged as a warning): the friend-visit
// event add_money with the amount added, the "gold_collected" achievement counter and the
// coin count for the friends service. No bookkeeping and no analytics: the caller books.
void addMoney(double amount);
// Pays coins (an absent amount counts as 0). Short: the screen's onNotEnoughMoney(lack), or the
// log line "screen '<id>' does not have onNotEnoughMoney", and false with nothing changed. Paid:
// remove_money, the coins-spent statistic, the coin count for the friends service, the
// spend-coins quest counters on an "adventure" screen, and for a non-zero amount the spend report
// (and once, for a converted player, the first-purchase-after-conversion report); true.
bool withdrawMoney(std::optional<double> amount, std::optional<std::string_view> item_id = {},
                   std::optional<double> quantity = {});
// The friends service's balance: logs "Money value changed: , <amount>" and overwrites the coins;
// nothing else. Ignored when the amount is absent; refused with a log line when it is not finite.
void SetMoney(std::optional<double> amount);

// The same for stamps (events add_premium / remove_premium, no achievement, no quest counter).
void addPremiumMoney(double amount);
bool withdrawPremiumMoney(std::optional<double> amount,
                          std::optional<std::string_view> item_id = {},
                          std::optional<double> quantity = {});
void SetPremiumMoney(std::optional<double> amount);

// Credits a reward: each present, non-zero amount, in this order: energy, experience (which may
// raise the level and call the level-up hook), coins, stamps; all of it under the reward's cause
// (ChangeCause), whether or not the caller reports it to the analytics.
void AddResourcesInUserSave(std::optional<double> energy, std::optional<double> money,
                            std::optional<double> premium_money, std::optional<double> experience,
                            std::string_view cause);

// The bookkeeping record of a resource (required): the save section named by the id, made when
// absent, with `spent`, `earned`, `purchased`, `gifted` (0) and `is_new` (false) filled in where
// missing. "gold" and "stamps" are root sections; "energy" and "strength" share their sections.
TableRef GetCommonResourceInfo(std::string_view resource_id);
// Adds the four amounts (all required; negative ones as they are); `is_new` becomes true when any
// of them is above 0.
void AddCommonResourceInfo(std::string_view resource_id, std::optional<double> spent,
                           std::optional<double> earned, std::optional<double> purchased,
                           std::optional<double> gifted);
// Stores `is_new` (required).
void SetNewFlagCommonResourceInfo(std::string_view resource_id, std::optional<bool> flag);
// The four amounts become 0; `is_new` stays.
void ResetCommonResourceInfo(std::string_view resource_id);

}  // namespace qm::User
