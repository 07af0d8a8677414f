// The player's lifetime statistics (`statistics` of the save): scenes won, failed and won fast,
// bonuses, amulets and packages used, coins and stamps spent, purchases, compiled collections and
// quests, per-location visit figures, once-a-day play counters, combo figures and the coins and
// stamps received by source; plus four top-level keys: the play time at the first focus loss and
// the pending requests of the analytics-offer and friends services.
//
// Every counter that an achievement depends on announces its change to the achievement system
// (its counter notice, then, where the counter says so, its gained notice), and four of them then
// report the player's figures to the friends service. A counter that the save lacks (a save older
// than the counter, before the start-up added it) starts from 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/value.h"
#include "game/common/constants/game_constants.h"

namespace qm::User {

// Adds every numeric key of the statistics that the save lacks with 0 (the counters below, the
// combo and friend figures, the gold figures, the event quest counters and the received-resource
// counters with their two changed flags), then the records and lists (`ho_scenes`, `locations`,
// `locations_unlocked_and_visited`, the three date records, `gold_mastering_counter`,
// `visited_new_friend`) empty. Present keys are never changed.
void StatisticsInitialize();

// ---- plain counters: the reader (0 when absent) and the adder of each. The adders that count one
// step add exactly 1 whatever they are passed.
double GetNumberOfLocationsCompleted();
void IncreaseNumberOfLocationsCompleted(double amount);
double GetNumberOfLocationsCompletedInTime();
void IncreaseNumberOfLocationsCompletedInTime(double amount);
double GetNumberOfCompiledCollections();
void IncreaseNumberOfCompiledCollections(double amount);
double GetNumberOfCompiledArtifacts();
void IncreaseNumberOfCompiledArtifacts(double amount);
double GetTimeBoughtValue();
void IncreaseTimeBoughtValue(double amount);
double GetNumberOfCompletedQuests();
void IncreaseNumberOfCompletedQuests(double amount);
double GetNumberOfBlackCatsCollected();
void IncreaseNumberOfBlackCatsCollected(double amount);
double GetNumberOfHintsUsed();
void IncreaseNumberOfHintsUsed(double amount);
double GetNumberOfPhotosUsed();
void IncreaseNumberOfPhotosUsed(double amount);
double GetNumberOfMagicBallUsed();
void IncreaseNumberOfMagicBallUsed(double amount);
double GetNumberOfPaletteUsed();
void IncreaseNumberOfPaletteUsed(double amount);
double GetNumberOfLampUsed();
void IncreaseNumberOfLampUsed(double amount);
double GetNumberOfDayHintsUsed();
void IncreaseNumberOfDayHintsUsed(double amount);
double GetEnergySpentValue();
void IncreaseEnergySpentValue(double amount);
double GetNumberOfAmuletsUsed();
void IncreaseNumberOfAmuletsUsed(double amount);
double GetMoneySpentValue();
void IncreaseMoneySpentValue(double amount);
double GetPremiumMoneySpentValue();
void IncreasePremiumMoneySpentValue(double amount);
double GetStampsFoundValue();
void IncreaseStampsFoundValue(double amount);
double GetNumberOfLocationsCompletedInTextMode();
void IncreaseNumberOfLocationsCompletedInTextMode(double amount);
double GetNumberOfLocationsCompletedInSilhouetteMode();
void IncreaseNumberOfLocationsCompletedInSilhouetteMode(double amount);
double GetNumberOfLocationsCompletedInNightMode();
void IncreaseNumberOfLocationsCompletedInNightMode(double amount);
double GetNumberOfCompletedPuzzles();
void IncreaseNumberOfCompletedPuzzles(double amount);
double GetPuzzlesCompletionValue();
void IncreasePuzzlesCompletionValue(std::optional<double> ignored = std::nullopt);
double GetPuzzlesFailedValue();
void IncreasePuzzlesFailedValue(std::optional<double> ignored = std::nullopt);
double GetComplectsUsedValue();
void IncreaseComplectsUsedValue(double amount);
double GetNumberOfSocialWebPosts();
void IncreaseNumberOfSocialWebPosts(double amount);
double GetMisclicksValue();
void IncreaseMisclicksValue(double amount);
double GetNumberOfFailedLocations();
void IncreaseNumberOfFailedLocations(double amount);
double GetItemsBoughtValue();
void IncreaseItemsBoughtValue(double amount);
double GetPurchasesMadeValue();
void IncreasePurchasesMadeValue(double amount);
double GetNumberOfNightsPlayed();
void IncreaseNumberOfNightsPlayed(double amount);
double GetNumberOfMorningsPlayed();
void IncreaseNumberOfMorningsPlayed(double amount);
double GetNumberOfLocationsCompletedIn24Hours();
void IncreaseNumberOfLocationsCompletedIn24Hours(double amount);
double GetTotallNumberOfCombosGainded();
void IncreaseTotallNumberOfCombosGainded(double amount);
double GetExperienceGainedValue();
void IncreaseExperienceGainedValue(double amount);
double GetHelpRequestSentCount();
void IncreaseHelpRequestSentCount(std::optional<double> ignored = std::nullopt);
double GetGiftSentCount();
void IncreaseGiftSentCount(std::optional<double> ignored = std::nullopt);

// ---- achievement notices without a counter of their own: "level_up", "gold_collected",
// "gold_houses", "gold_locations" (counter and gained notice each; the argument is ignored).
void IncreaseAchievementLevelUp();
void IncreaseAchievementMoneyValue();
void CheckNumberOfGoldHouseUpgrades();
void CheckNumberLocationGoldenMedals(std::optional<double> ignored = std::nullopt);
// Locations at Gold mastery or above; houses all of whose locations (mini-game included) are (a
// house without locations is not one).
double GetNumberLocationGoldenMedals();
double GetNumberOfGoldHouseUpgrades();

// `maximum_combo_value`: stored, with the counter notice "maximum_combo_value", only while the
// balance counts achievements; a value below the stored best leaves the best.
double GetMaximumComboAchieved();
void SetMaximumComboAchieved(double value);
// `maximum_combo_achieved_temp`: the best combo level of the current scene visit.
double GetMaximumComboAchievedValue();
void SetMaximumComboAchievedValue(double value);
// `friends_count`: the friends last seen on the friends service.
double GetFriendCount();
void SetFriendCount(double value);

// The use counter of a hint bonus by its GameBonusId; 0 for any other id.
double GetNumberOfBonusUsedById(std::string_view bonus_id);

// ---- per-location figures, `locations` → id → {completed, game_quantum, game_grind}. The
// increasers make the record (and fill a missing or false field with its start value: completed
// 0, game_quantum 1, game_grind 0) and add 1; readers without a record give the start values.
// Location ids are asserted.
void IncreaseLocationCompletedTimes(std::string_view location_id);
double GetLocationCompletedTimes(std::string_view location_id);
TableRef GetLocationCompletedList();
void IncreaseLocationGameQuantum(std::string_view location_id);
double GetLocationGameQuantum(std::string_view location_id);
void IncreaseLocationGameGrind(std::string_view location_id);
double GetLocationGameGrind(std::string_view location_id);
// `ho_scenes` of the statistics → id → penalty: + 1 (made 0 first).
void IncreaseLocationPenaltyGained(std::string_view location_id);
// `gold_mastering_counter` → id: + 1 (made 0 first); 0 when absent.
void IncreaseGoldMasteringCounter(std::string_view location_id);
double GetGoldMasteringCounter(std::string_view location_id);

// The quest counter of a seasonal event (winter_quests_completed ...): + 1, or nothing for an
// event without one (HALLOWEEN_2014 among them); 0 for such an event.
void IncreaseEventQuestsCompletedValue(SelectorSkins event_id);
double GetEventQuestsCompletedValue(SelectorSkins event_id);

// ---- coins and stamps received by source (the adders are AddReceivedCoinsValue and
// AddReceivedStampsValue, user_purchase_credit.h): a new record of the seven source counters
// (`purchased`, `dailyreward`, `level_up`, `quest_complete`, `social_post`, `totem`, `kithaven`);
// the changed flag as stored (it counts as set when present and not false, the fresh number 0
// included) and its setter.
TableRef GetReceivedCoinsTable();
TableRef GetReceivedStampsTable();
Value ReceivedCoinsDataChanged();
Value ReceivedStampsDataChanged();
void SetReceivedCoinsDataChanged(bool flag);
void SetReceivedStampsDataChanged(bool flag);

// ---- `locations_unlocked_and_visited`, in order of first visit: a new id is appended and the
// notices "locations_unlocked" sent; an id already listed changes nothing. The id is asserted.
void SetUnlockedLocationValue(std::string_view location_id);
bool IsLocationUnlockedAndVisited(std::string_view location_id);
bool IsLocationUnlockedAndVisitedIn(const TableRef& save, std::string_view location_id);
double GetNumberOfUnlockedLocations();

// ---- the once-a-day date records {year, month, day, hour}: the stored record itself (nullptr
// when absent), or replaced by the given one.
TableRef GetDateOfNightsPlayed();
void SetDateOfNightsPlayed(const TableRef& date);
TableRef GetDateOfMorningsPlayed();
void SetDateOfMorningsPlayed(const TableRef& date);
TableRef GetDateOfLocationCompleted();
void SetDateOfLocationCompleted(const TableRef& date);

// ---- the statistics report to the friends service: "level", "experience", "collections",
// "completed_puzzles", "finders", "completed_quests", in this order, all six every time.
void ReportIngameStat();
void ReportLevel();
void ReportGainedExperience();
void ReportCompiledCollections();
void ReportCompletedPuzzles();
void ReportCompletedLocations();
void ReportCompletedQuests();

// ---- top-level keys
// `first_session_time` in seconds; nothing while absent.
std::optional<double> GetFirstSessionTime();
void SetFirstSessionTime(double value);
void SetFirstSessionTimeIn(const TableRef& save, double value);
// The pending maps of the analytics offers (`kalvo_events`), the friends service's pop-ups
// (`khvl_popups`) and tabs (`khvl_tabs`): the map itself (made empty when the save holds none),
// a flag stored under an id, a new empty map in its place (the friends service's two setters,
// setKHVLPopups and setKHVLTabs, are with its records: user_khvl.h).
TableRef getKalvoOffers();
void setKalvoOffer(std::string_view offer_id, bool flag);
void clearKalvoOffers();
void clearKalvoOffersIn(const TableRef& save);
TableRef getKHVLPopups();
void clearKHVLPopups();
TableRef getKHVLTabs();
void clearKHVLTabs();

}  // namespace qm::User
