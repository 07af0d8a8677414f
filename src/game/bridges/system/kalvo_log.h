// The one road from the game to the analytics service `kalvo`: every report of every module goes
// through these functions, which choose the typed report or build the custom event text, apply the
// only-once and only-when-changed rules, and keep the resource bookkeeping that the save holds for
// the service. Nothing here waits for the service or returns anything to the caller.
//
// Event texts are an event name and its values in parentheses: texts in single quotes, numbers bare
// in the 14-digit general form, flags bare as true or false. A single quote inside a text value is
// written as U+2019 (’), so that no id or name from outside can end its quoted text early.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/common/constants/game_constants.h"

namespace qm {

// ---------------------------------------------------------------- typed reports

void KalvoLogVersion(std::string_view version);
void KalvoLogAchivement(std::string_view achievement_log_id);
void KalvoLogQuestReceive(std::string_view quest_log_id);
void KalvoLogQuestComplete(std::string_view quest_log_id);
// Mission ids are scene names ("<house>_<location>").
void KalvoLogMissionStart(std::string_view mission_id);
// Result ids: "win", "time_limit", "move_limit", "exit".
void KalvoLogMissionEnd(std::string_view mission_id, bool success, std::string_view result_id);
// Flushes the resource balances first, then reports the level.
void KalvoLogIncLevel(double level);
// Network "facebook" or "twitter"; action a post type, "facebook_login", "facebook_logout" or
// "twitter_login".
void KalvoLogSocialAction(std::string_view network_id, std::string_view action_id);
// The resource balance report of one resource, only when its changed flag is set; the booked
// amounts are zeroed in every case.
void KalvoLogResourceChange(std::string_view resource_id, double current_amount);
// KalvoLogResourceChange for "gold", "stamps", "energy" and "strength", each with its amount.
void KalvoLogCommonResourceChange();
void KalvoLogGameQuantumBegin(const std::optional<std::string>& location_id);
void KalvoLogGameQuantumEnd(const std::optional<std::string>& location_id, bool success,
                            std::optional<double> duration_seconds);
void KalvoLogDownloadPrompt(std::string_view pack_id, double size);
void KalvoLogDownloadConfirm(std::string_view pack_id, double size);
// The challenge axis is the current scene or mini-game; on the town map (or without a screen) it
// is empty, with quantum 0.
void KalvoLogItemConsume(std::string_view item_id, double quantity);
// "gifted": the item gift report; "support", "purchase", "convertion": nothing; any other cause,
// none included: the item earned report.
void KalvoLogAddItem(std::string_view item_id, double quantity,
                     const std::optional<std::string>& cause = std::nullopt);
void KalvoLogAddItemOnPurchase(std::string_view item_id, double quantity, bool real_money,
                               std::string_view resource_id, double resource_amount,
                               std::string_view purchase_id);
// Reports the price in whole cents.
void KalvoLogItemBuyForMoney(std::string_view item_id, double quantity, double price_dollars);
void KalvoLogItemBuyForResource(std::string_view item_id, double quantity,
                                std::string_view resource_id, double resource_amount);
// A MODE_TICK id of KalvoLogCause.
void KalvoSetModeTickId(std::string_view mode_id);
// Call points that send nothing.
void KalvoLogBuyAttempt(std::string_view product_id, bool real_money);
void KalvoLogBuySuccess(std::string_view product_id, bool real_money);

// ---------------------------------------------------------------- custom events

void KalvoLogCEBuyAttempt(std::string_view product_id, bool real_money);
void KalvoLogCEBuySuccess(std::string_view product_id, bool real_money);
void KalvoLogCENotEnoughEnergy(std::string_view location_id);
// A scene not entered because the player lacks the items its entry costs.
void KalvoLogCENotEnoughItems(std::string_view location_id, std::string_view item_id);
// Sent only when a change is given and is not 0.
void KalvoLogCeResourceChange(std::string_view resource_id, std::optional<double> change,
                              double result, std::string_view reason);
// The total real-money spending with exactly two decimals.
void KalvoLogSpentDollars();
void KalvoLogCeConverted(std::string_view purchase_id);
// "UNKNOWN" when no reason is given.
void KalvoLogSavegameLoadFailure(bool primary, const std::optional<std::string>& reason);
void KalvoLogSavegameUpgradeFailure(bool primary, const std::optional<std::string>& reason);
void KalvoLogCollectionComplete(std::string_view collection_id);
void KalvoLogArtifactComplete(std::string_view artifact_id);
void KalvoLogActionStart(std::string_view action_id);
// Nothing for "amulet_bank" once the player is converted, nor for an action that is done.
void KalvoLogActionFail(std::string_view action_id);
void KalvoLogActionComplete(std::string_view action_id,
                            const std::optional<std::string>& purchase_id = std::nullopt);
// Only when the location's mastering level is not 0; the counter defaults to 1.
void KalvoLogLocationMastering(std::string_view location_id,
                               std::optional<double> counter = std::nullopt);
// "<stage>()", only for a given, non-empty id.
void KalvoLogTutorialStageComplete(const std::optional<std::string>& stage_log_id);
void KalvoLogCoinsSpent(double amount, std::string_view item_id, double quantity);
// Followed by KalvoLogStampSpent with the amount and the item.
void KalvoLogPremiumSpent(double amount, std::string_view item_id, double quantity);
void KalvoLogStampSpent(double amount, std::string_view item_id);
// Also written to the log.
void KalvoLogHintSpent(std::string_view hint_id, std::string_view location_id,
                       std::string_view mastering_name, std::string_view mode_text);
void KalvoLogFirstPurchaseAfterConversion(std::string_view purchase_id);

// Items found so far and items not yet found, at the end of a scene.
struct KalvoFoundCounts {
  double found = 0;
  double not_found = 0;
};
// Condition "win", "time_limit", "move_limit" or "exit"; time left in seconds (scenes) or the game
// time or moves left (mini-games), written as a band of ten ("50-60"; empty outside 0..300).
void KalvoLogCEMissionEnd(std::string_view location_id, bool win, std::string_view end_condition,
                          std::string_view mode_text, double time_left,
                          const std::optional<KalvoFoundCounts>& found = std::nullopt);
void KalvoLogCELocationUnlock(std::string_view house_id, std::string_view location_id,
                              std::string_view resource_id, double price);
// An absent cause is written as nil.
void KalvoLogGetItem(std::string_view item_id, double quantity,
                     const std::optional<std::string>& cause = std::nullopt);
void KalvoLogRemoveItem(std::string_view item_id, double quantity,
                        const std::optional<std::string>& cause = std::nullopt);
// Event an `Event` id of KalvoLogCause; action "manual", "first_run" or "sweets_exchange".
void KalvoLogActionDialog(std::string_view event_name, std::string_view action);
void KalvoLogParcelInfo(std::string_view item_id);
void KalvoLogParcelExchange(std::string_view item_id);
// Location a location id or "Offer".
void KalvoLogEarnedSweets(std::string_view location_id, std::string_view item_id, double quantity);
void KalvoLogItemsParcelHolds(std::string_view item_id, double quantity);
void KalvoLogEnergyItemUsed(std::string_view item_id);
void KalvoLogBuyEnergy(std::string_view item_id);
void KalvoLogUseHint(std::string_view item_id, std::string_view mode_text);
void KalvoLogBuyHint(std::string_view item_id);
void KalvoLogUseAmulet(std::string_view item_id);
void KalvoLogBuyAmulet(std::string_view item_id);
void KalvoLogDropTalisman(std::string_view item_id);
// Only for the item "amulet_sweet_basket".
void KalvoLogUseHalloweenTalisman(std::string_view item_id, std::string_view place);
void KalvoLogSpecialDealShow(std::string_view offer_id);
// The price as a whole number, its fraction dropped.
void KalvoLogSpecialDealAccept(std::string_view offer_id, std::string_view deal_type, double price);
void KalvoLogRealDealAccept(std::string_view offer_id, std::string_view purchase_id);
void KalvoLogSpecialDealCancel(std::string_view offer_id);
// The seven received counters, only while their changed flag is set; the flag is then cleared.
void KalvoLogCEGetStamps();
void KalvoLogCEGetCoins();
// Once per save: the play time so far in whole minutes (rounded to the nearest minute).
void KalvoLogFirstSessionDuration();
// Only for the six skins with an event word (circus, summer, harvest, halloween, winter,
// festival); the task index 1 to 3.
void KalvoLogCEEventStart(SelectorSkins skin);
void KalvoLogCEEventFinish(SelectorSkins skin);
void KalvLogCEGetEventTaskAward(SelectorSkins skin, int task_index);
// Only when an event with an event word is active and the location is that event's own.
void KalvoLogCEReachLocationMasteringLevelDuringEvent(std::string_view location_id);

// ---------------------------------------------------------------- booking

// Books the new save's starting coins, stamps and energy as gifted; sends nothing.
void KalvoLogStartingResources();
// Called before the award is credited: for each amount above 0 (experience, coins, stamps,
// energy) books it as earned (not experience) and sends its resource change.
void KalvoLogGaveResourcesTotemAward(double coins, double stamps, double experience, double energy);
// The balance pushed by the social service, before it replaces the current one.
void KalvoLogKhvlStampsChange(std::optional<double> new_balance);
void KalvoLogKhvlMoneyChange(std::optional<double> new_balance);
// Strength spent on a friend's content; the reason follows the visit action's kind.
void KalvoLogCEResourceChangeStrengthbyAction(std::string_view visit_action, double change,
                                              double strength_left);

// ---------------------------------------------------------------- neighbours

namespace KalvoLog {

// The price in dollars of a store product in the published balance; none without a balance or a
// record of the product.
std::optional<double> PurchasePrice(std::string_view purchase_id);
// The event's own location in the balance; none for an event without settings.
std::optional<std::string> EventLocation(SelectorSkins skin);

// The scene name of a location: its house id, an underscore and the location id; the location id
// alone when the catalogue knows no house for it.
std::string SceneName(std::string_view location_id);
// The event word of a skin ("circus" ...), or nothing.
std::optional<std::string_view> EventWord(SelectorSkins skin);
// A text value as it stands in an event: in single quotes, its own quotes made harmless.
std::string QuotedText(std::string_view text);

}  // namespace KalvoLog

}  // namespace qm
