// Statistics counters, their achievement notices and the figures sent to the friends service.
#include "game/user/user_statistics.h"

#include <array>
#include <string>
#include <vector>

#include "core/error.h"
#include "game/balance/balance_switches.h"
#include "game/items_data/locations.h"
#include "game/system/user_saves.h"
#include "game/user/user_experience.h"
#include "game/user/user_feature_links.h"
#include "game/user/user_mastery.h"
#include "game/user/user_profile_links.h"
#include "game/user/user_save_records.h"

namespace qm::User {

namespace {

// A plain counter: its key, the achievement group of its counter notice (none: no notice), whether
// the gained notice follows and whether the statistics report follows.
struct Counter {
  // The field name inside the save's `statistics` table. Changing it would leave the total of
  // existing saves behind under the old name.
  const char* key;
  // Often differs from the key: `black_cats_collected` notifies the group `black_cats`.
  // AddToCounter tests it for null before use.
  const char* notice;
  // Has an effect only together with a notice group; with a null group AddToCounter sends neither
  // notice.
  bool gained;
  bool report;
};

// The functions below address these rows by position, for example kCounters[5] for completed
// quests. A new row belongs at the end: inserting, removing or sorting rows would make later
// functions count under another key without a compile error. StatisticsInitialize walks the same
// table, so an added row also gets its start value there.
constexpr Counter kCounters[] = {
    {"locations_completed", nullptr, false, true},
    {"locations_completed_in_time", "fastrun", false, false},
    {"collections_compiled", "collection_compile", true, true},
    {"artifacts_compiled", "artifacts_compiled", true, false},
    {"time_bought", "buy_time", true, false},
    {"quest_completed", "quest_completed", true, true},
    {"black_cats_collected", "black_cats", true, false},
    {"hint_item_hint_used", "hint_item_hint", true, false},
    {"hint_item_photo_used", "hint_item_photo", true, false},
    {"hint_item_magic_ball_used", "hint_item_magic_ball", false, false},
    {"hint_item_palette_used", "hint_item_palette", true, false},
    {"hint_item_lamp_used", "hint_item_lamp", true, false},
    {"hint_item_day_used", "hint_item_day", true, false},
    {"energy_spent", "energy_spent", false, false},
    {"amulets_used", "amulets_used", true, false},
    {"money_spent", "money_spent", true, false},
    {"stamps_spent", "stamps_spent", true, false},
    {"stamps_found", "find_stamps", false, false},
    {"locations_completed_text_mode", "ho_mode_text", false, false},
    {"locations_completed_silhouette_mode", "ho_mode_silhouette", false, false},
    {"locations_completed_night_mode", "ho_mode_night", false, false},
    {"puzzles_completed_with_max_mastering", "puzzle_complete", false, false},
    {"puzzles_completed", "puzzles_completed", false, true},
    {"puzzles_failed", nullptr, false, false},
    {"complects_used", "complects_used", true, false},
    {"social_web_post", "social_web_post", true, false},
    {"misclicks_done", "misclicks_done", true, false},
    {"locations_failed", "locations_failed", false, false},
    {"items_bought", "items_bought", true, false},
    {"purchases_made", "purchases_made", true, false},
    {"number_of_nights_played", "number_of_nights_played", false, false},
    {"number_of_mornings_played", "number_of_mornings_played", false, false},
    {"locations_completed_in_24h", "locations_completed_in_24h", false, false},
    {"totall_combo_value", "totall_combo_value", true, false},
    {"experience_gained", nullptr, false, false},
    {"help_request_sent", nullptr, false, false},
    {"gift_sent", nullptr, false, false},
};

// The seasonal events that count their quests, and their counters.
constexpr KeyedId<SelectorSkins, const char*> kEventQuestCounters[] = {
    {SelectorSkins::WINTER_2014, "winter_quests_completed"},
    {SelectorSkins::SPRING, "spring_quests_completed"},
    {SelectorSkins::SUMMER, "summer_quests_completed"},
    {SelectorSkins::CIRCUS, "circus_quests_completed"},
    {SelectorSkins::HARVEST, "harvest_quests_completed"},
    {SelectorSkins::HALLOWEEN, "halloween_2015_quests_completed"},
    {SelectorSkins::WINTER, "winter_2015_quests_completed"},
    {SelectorSkins::FESTIVAL, "festival_quests_completed"},
};

// The sources of received coins and stamps, in their order.
constexpr const char* kReceivedSources[] = {
    "purchased", "dailyreward", "level_up", "quest_complete", "social_post", "totem", "kithaven"};

// The numeric keys besides the plain counters and the event and received counters.
constexpr const char* kOtherNumbers[] = {
    "maximum_combo_value", "maximum_combo_achieved_temp", "friends_count",      "actions_on_friend",
    "strength_spent",      "location_golden_medals",      "gold_house_upgrades"};

// The records (maps) and the lists the start-up adds.
constexpr const char* kRecords[] = {"ho_scenes",
                                    "locations",
                                    "locations_unlocked_and_visited",
                                    "date_of_nights_played",
                                    "date_of_mornings_played",
                                    "date_locations_completed",
                                    "gold_mastering_counter",
                                    "visited_new_friend"};

// Creates the section in the given save when it is absent, so even a read that passes through here
// can add an empty `statistics` table. Code that must leave a save unchanged uses
// UserRecords::Child instead, as IsLocationUnlockedAndVisitedIn does.
TableRef StatisticsIn(const TableRef& save) {
  Assert(save != nullptr);
  return UserRecords::Ensure(save, "statistics", "");
}

TableRef Statistics() {
  return StatisticsIn(UserSaves::Data());
}

// An absent figure reads as 0, but a stored value of another kind raises a GameError instead of
// being taken for 0.
double ReadNumber(Table& stats, const char* key) {
  return UserRecords::Number(stats, key, "statistics").value_or(0);
}

double ReadCounter(const char* key) {
  return ReadNumber(*Statistics(), key);
}

// Nothing limits the result: a missing key plus 2 stores 2, and a negative amount lowers the
// total. The old value is read first, so a damaged field raises its error before anything is
// overwritten.
void AddNumber(const char* key, double amount) {
  TableRef stats = Statistics();
  stats->Set(key, ReadNumber(*stats, key) + amount);
}

void Notice(const char* group, bool gained) {
  ProfileLinks& links = Links();
  links.onAchievementCounterIncreased(group);
  if (gained) links.onAchievementGained(group);
}

// Adds, then the counter notice, the gained notice and the report, as the counter has them.
void AddToCounter(const Counter& counter, double amount) {
  // The new total is stored before anyone is told, so a notice handler or report that reads it
  // meets the new figure. With `quest_completed` at 4 and an amount of 1, the save gets 5, both
  // notices go out for the group, and the report then sends `completed_quests` as 5.
  AddNumber(counter.key, amount);
  if (counter.notice) Notice(counter.notice, counter.gained);
  if (counter.report) ReportIngameStat();
}

// Null means that the event has no counter of its own. Both callers test for it: the increase then
// does nothing and the getter returns 0.
const char* EventQuestCounter(SelectorSkins event) {
  std::optional<const char*> key = FindKeyedId(kEventQuestCounters, event);
  return key ? *key : nullptr;
}

// The per-location figures record, made with its start values where they are missing or false.
TableRef LocationFigures(std::string_view location_id) {
  // An empty id is refused before any table is made, so no record can appear under an empty key.
  Assert(!location_id.empty());
  TableRef locations = UserRecords::Ensure(Statistics(), "locations", "statistics");
  TableRef record = UserRecords::Ensure(locations, Value(location_id), "statistics.locations");
  for (const auto& [field, start] :
       {std::pair<const char*, double>{"completed", 0}, {"game_quantum", 1}, {"game_grind", 0}}) {
    // Only nil and false give way to the start value; a stored 0 stays. An older record that lacks
    // one of the fields is completed here and keeps the others.
    Value v = record->Get(field);
    if (v.IsNil() || IsFalse(v)) record->Set(field, start);
  }
  return record;
}

// The reading side makes no location record. A location without one gets the caller's start value,
// which must match the one LocationFigures writes: `game_quantum` reads 1 before the first
// increase just as it does from a new record. Unlike the plain counters, a field that is no number
// also gives the start value.
double LocationFigure(std::string_view location_id, const char* field, double start) {
  Assert(!location_id.empty());
  TableRef locations = UserRecords::Child(Statistics(), "locations", "statistics");
  TableRef record = locations
                        ? UserRecords::Child(locations, Value(location_id), "statistics.locations")
                        : nullptr;
  if (!record) return start;
  Value v = record->Get(field);
  return v.IsNumber() ? v.AsNumber() : start;
}

// LocationFigures supplies the start values first, so the first increase takes `completed` from 0
// to 1, but `game_quantum` from 1 to 2.
void AddLocationFigure(std::string_view location_id, const char* field) {
  TableRef record = LocationFigures(location_id);
  record->Set(field, UserRecords::Number(*record, field, "statistics.locations").value_or(0) + 1);
}

void AddToMapEntry(const char* map_key, std::string_view id, const char* field) {
  Assert(!id.empty());
  TableRef map = UserRecords::Ensure(Statistics(), map_key, "statistics");
  // The map has one of two shapes. With a field, each id holds a record, as `ho_scenes` does with
  // its `penalty`; without one, the id holds the number itself, as in `gold_mastering_counter`.
  // One map must keep to one shape, because reading a record as a number, or a number as a record,
  // raises a GameError.
  if (field) {
    TableRef record = UserRecords::Ensure(map, Value(id), std::string("statistics.") + map_key);
    record->Set(field, UserRecords::Number(*record, field, map_key).value_or(0) + 1);
  } else {
    map->Set(Value(id), UserRecords::Number(*map, Value(id), map_key).value_or(0) + 1);
  }
}

TableRef ReceivedTable(const char* prefix) {
  TableRef stats = Statistics();
  // A fresh table, so changes a caller makes to its entries do not reach the save. The prefix is
  // dropped from the keys: `coins_received_totem` comes back as `totem`. Values are passed on as
  // stored, without a number check.
  TableRef record = Table::New();
  for (const char* source : kReceivedSources)
    record->Set(source, stats->Get(std::string(prefix) + source));
  return record;
}

TableRef DateRecord(const char* key) {
  return UserRecords::Child(Statistics(), key, "statistics");
}

// A null date clears the entry by storing nil. The next StatisticsInitialize then finds it missing
// and puts an empty table there.
void SetDateRecord(const char* key, const TableRef& date) {
  Statistics()->Set(key, date ? Value(date) : Value());
}

// Compares whole strings in the list part only; entries of other kinds are passed over without an
// error.
bool ListHolds(const Table& list, std::string_view id) {
  for (const Value& v : list.ListPart())
    if (v.IsString() && v.AsString() == id) return true;
  return false;
}

// A top-level pending map, made empty when the save holds none.
TableRef PendingMap(const TableRef& save, const char* key) {
  // More lenient than UserRecords::Ensure: a value of another kind is replaced by an empty table
  // instead of raising a GameError. The caller gets the stored table itself, and SetPending relies
  // on this, since it writes into the result and does not store it back.
  Value map = save->Get(key);
  if (map.IsTable()) return map.AsTable();
  TableRef made = Table::New();
  save->Set(key, made);
  return made;
}

// A false flag is written under the id like a true one; this is no removal. The clear functions
// below are what empty the whole map.
void SetPending(const char* key, std::string_view id, bool flag) {
  Assert(!id.empty());
  PendingMap(UserSaves::Data(), key)->Set(Value(id), flag);
}

void SendStat(const char* name, double value) {
  GetFeatureLinks().SetIngameStat(name, value);
}

// The level as a number, so that callers can compare with >= and count levels above gold too.
int64_t GoldLevel() {
  return EnumNumber(HOMastering::Gold);
}

}  // namespace

// Brings a new or older save up to the full set of keys. Only nil entries are written, so existing
// progress is kept and a second run changes nothing. Keys come from the same tables the counters
// use, which keeps the two in step.
void StatisticsInitialize() {
  TableRef stats = Statistics();
  auto number = [&stats](const std::string& key) {
    if (stats->Get(key).IsNil()) stats->Set(key, 0);
  };
  for (const Counter& counter : kCounters) number(counter.key);
  for (const char* key : kOtherNumbers) number(key);
  for (const auto& entry : kEventQuestCounters) number(entry.value);
  // Each prefix yields eight keys: the seven sources, such as `coins_received_purchased`, and its
  // `data_changed` mark. That mark starts as the number 0 and turns into a boolean once one of the
  // SetReceived functions writes it.
  for (const char* prefix : {"coins_received_", "stamps_received_"}) {
    for (const char* source : kReceivedSources) number(std::string(prefix) + source);
    number(std::string(prefix) + "data_changed");
  }
  // The date entries are included, so after the start-up a date that was never set reads as an
  // empty table, not as null. Callers of the date getters can meet both.
  for (const char* key : kRecords)
    if (stats->Get(key).IsNil()) stats->Set(key, Table::New());
}

void IncreaseNumberOfLocationsCompleted(double amount) {
  // This row has no notice group but does report, so each call sends all six figures of
  // ReportIngameStat, not just the location count.
  AddToCounter(kCounters[0], amount);
}

double GetNumberOfLocationsCompleted() {
  return ReadCounter(kCounters[0].key);
}

void IncreaseNumberOfLocationsCompletedInTime(double amount) {
  AddToCounter(kCounters[1], amount);
}

double GetNumberOfLocationsCompletedInTime() {
  return ReadCounter(kCounters[1].key);
}

void IncreaseNumberOfCompiledCollections(double amount) {
  AddToCounter(kCounters[2], amount);
}

double GetNumberOfCompiledCollections() {
  return ReadCounter(kCounters[2].key);
}

void IncreaseNumberOfCompiledArtifacts(double amount) {
  AddToCounter(kCounters[3], amount);
}

double GetNumberOfCompiledArtifacts() {
  return ReadCounter(kCounters[3].key);
}

void IncreaseTimeBoughtValue(double amount) {
  AddToCounter(kCounters[4], amount);
}

double GetTimeBoughtValue() {
  return ReadCounter(kCounters[4].key);
}

void IncreaseNumberOfCompletedQuests(double amount) {
  AddToCounter(kCounters[5], amount);
}

double GetNumberOfCompletedQuests() {
  // Reads the same key as the default of the GetNumberOfCompletedQuests link, but a damaged value
  // raises a GameError here, where that default answers 0.
  return ReadCounter(kCounters[5].key);
}

void IncreaseNumberOfBlackCatsCollected(double amount) {
  AddToCounter(kCounters[6], amount);
}

double GetNumberOfBlackCatsCollected() {
  return ReadCounter(kCounters[6].key);
}

void IncreaseNumberOfHintsUsed(double amount) {
  AddToCounter(kCounters[7], amount);
}

double GetNumberOfHintsUsed() {
  return ReadCounter(kCounters[7].key);
}

void IncreaseNumberOfPhotosUsed(double amount) {
  AddToCounter(kCounters[8], amount);
}

double GetNumberOfPhotosUsed() {
  return ReadCounter(kCounters[8].key);
}

void IncreaseNumberOfMagicBallUsed(double amount) {
  AddToCounter(kCounters[9], amount);
}

double GetNumberOfMagicBallUsed() {
  return ReadCounter(kCounters[9].key);
}

void IncreaseNumberOfPaletteUsed(double amount) {
  AddToCounter(kCounters[10], amount);
}

double GetNumberOfPaletteUsed() {
  return ReadCounter(kCounters[10].key);
}

void IncreaseNumberOfLampUsed(double amount) {
  AddToCounter(kCounters[11], amount);
}

double GetNumberOfLampUsed() {
  return ReadCounter(kCounters[11].key);
}

void IncreaseNumberOfDayHintsUsed(double amount) {
  AddToCounter(kCounters[12], amount);
}

double GetNumberOfDayHintsUsed() {
  return ReadCounter(kCounters[12].key);
}

void IncreaseEnergySpentValue(double amount) {
  AddToCounter(kCounters[13], amount);
}

double GetEnergySpentValue() {
  return ReadCounter(kCounters[13].key);
}

void IncreaseNumberOfAmuletsUsed(double amount) {
  AddToCounter(kCounters[14], amount);
}

double GetNumberOfAmuletsUsed() {
  return ReadCounter(kCounters[14].key);
}

void IncreaseMoneySpentValue(double amount) {
  AddToCounter(kCounters[15], amount);
}

double GetMoneySpentValue() {
  return ReadCounter(kCounters[15].key);
}

// Premium money is kept under `stamps_spent`, apart from the `money_spent` total of the function
// above.
void IncreasePremiumMoneySpentValue(double amount) {
  AddToCounter(kCounters[16], amount);
}

double GetPremiumMoneySpentValue() {
  return ReadCounter(kCounters[16].key);
}

void IncreaseStampsFoundValue(double amount) {
  AddToCounter(kCounters[17], amount);
}

double GetStampsFoundValue() {
  return ReadCounter(kCounters[17].key);
}

void IncreaseNumberOfLocationsCompletedInTextMode(double amount) {
  AddToCounter(kCounters[18], amount);
}

double GetNumberOfLocationsCompletedInTextMode() {
  return ReadCounter(kCounters[18].key);
}

void IncreaseNumberOfLocationsCompletedInSilhouetteMode(double amount) {
  AddToCounter(kCounters[19], amount);
}

double GetNumberOfLocationsCompletedInSilhouetteMode() {
  return ReadCounter(kCounters[19].key);
}

void IncreaseNumberOfLocationsCompletedInNightMode(double amount) {
  AddToCounter(kCounters[20], amount);
}

double GetNumberOfLocationsCompletedInNightMode() {
  return ReadCounter(kCounters[20].key);
}

// Feeds `puzzles_completed_with_max_mastering`, not the overall puzzle count. That one belongs to
// IncreasePuzzlesCompletionValue, and it is the one sent to the friends service.
void IncreaseNumberOfCompletedPuzzles(double amount) {
  AddToCounter(kCounters[21], amount);
}

double GetNumberOfCompletedPuzzles() {
  return ReadCounter(kCounters[21].key);
}

// The argument is unnamed and ignored: each call adds exactly 1, whatever the caller passes. The
// failed-puzzle, help-request and gift counters work the same way.
void IncreasePuzzlesCompletionValue(std::optional<double>) {
  AddToCounter(kCounters[22], 1);
}

double GetPuzzlesCompletionValue() {
  return ReadCounter(kCounters[22].key);
}

void IncreasePuzzlesFailedValue(std::optional<double>) {
  AddToCounter(kCounters[23], 1);
}

double GetPuzzlesFailedValue() {
  return ReadCounter(kCounters[23].key);
}

void IncreaseComplectsUsedValue(double amount) {
  AddToCounter(kCounters[24], amount);
}

double GetComplectsUsedValue() {
  return ReadCounter(kCounters[24].key);
}

void IncreaseNumberOfSocialWebPosts(double amount) {
  AddToCounter(kCounters[25], amount);
}

double GetNumberOfSocialWebPosts() {
  return ReadCounter(kCounters[25].key);
}

void IncreaseMisclicksValue(double amount) {
  AddToCounter(kCounters[26], amount);
}

double GetMisclicksValue() {
  return ReadCounter(kCounters[26].key);
}

void IncreaseNumberOfFailedLocations(double amount) {
  AddToCounter(kCounters[27], amount);
}

double GetNumberOfFailedLocations() {
  return ReadCounter(kCounters[27].key);
}

void IncreaseItemsBoughtValue(double amount) {
  AddToCounter(kCounters[28], amount);
}

double GetItemsBoughtValue() {
  return ReadCounter(kCounters[28].key);
}

void IncreasePurchasesMadeValue(double amount) {
  AddToCounter(kCounters[29], amount);
}

double GetPurchasesMadeValue() {
  return ReadCounter(kCounters[29].key);
}

void IncreaseNumberOfNightsPlayed(double amount) {
  AddToCounter(kCounters[30], amount);
}

double GetNumberOfNightsPlayed() {
  return ReadCounter(kCounters[30].key);
}

void IncreaseNumberOfMorningsPlayed(double amount) {
  AddToCounter(kCounters[31], amount);
}

double GetNumberOfMorningsPlayed() {
  return ReadCounter(kCounters[31].key);
}

void IncreaseNumberOfLocationsCompletedIn24Hours(double amount) {
  AddToCounter(kCounters[32], amount);
}

double GetNumberOfLocationsCompletedIn24Hours() {
  return ReadCounter(kCounters[32].key);
}

void IncreaseTotallNumberOfCombosGainded(double amount) {
  AddToCounter(kCounters[33], amount);
}

double GetTotallNumberOfCombosGainded() {
  return ReadCounter(kCounters[33].key);
}

// Neither notifies nor reports by itself; the new total reaches the friends service with the next
// ReportGainedExperience, for instance when a completed quest triggers the full report.
void IncreaseExperienceGainedValue(double amount) {
  AddToCounter(kCounters[34], amount);
}

double GetExperienceGainedValue() {
  return ReadCounter(kCounters[34].key);
}

void IncreaseHelpRequestSentCount(std::optional<double>) {
  AddToCounter(kCounters[35], 1);
}

double GetHelpRequestSentCount() {
  return ReadCounter(kCounters[35].key);
}

void IncreaseGiftSentCount(std::optional<double>) {
  AddToCounter(kCounters[36], 1);
}

double GetGiftSentCount() {
  return ReadCounter(kCounters[36].key);
}

// Sends the two notices without storing any figure, as do the three functions after it. The group
// name is all that the achievement side receives.
void IncreaseAchievementLevelUp() {
  Notice("level_up", true);
}
void IncreaseAchievementMoneyValue() {
  Notice("gold_collected", true);
}
void CheckNumberOfGoldHouseUpgrades() {
  Notice("gold_houses", true);
}
// The argument is ignored, and no medal count is passed along. GetNumberLocationGoldenMedals works
// the count out when asked.
void CheckNumberLocationGoldenMedals(std::optional<double>) {
  Notice("gold_locations", true);
}

// Counted afresh from the mastering levels at each call, over every listed house; the stored
// `location_golden_medals` key is not consulted. The cost grows with the number of locations.
double GetNumberLocationGoldenMedals() {
  double count = 0;
  for (const std::string& house : Locations::HousesListId())
    for (const std::string& location : Locations::AllLocationsInHouse(house))
      if (GetLocationMasteringLevel(location) >= GoldLevel()) count += 1;
  return count;
}

double GetNumberOfGoldHouseUpgrades() {
  double count = 0;
  for (const std::string& house : Locations::HousesListId()) {
    const std::vector<std::string> locations = Locations::AllLocationsInHouse(house);
    std::size_t gold = 0;
    for (const std::string& location : locations)
      if (GetLocationMasteringLevel(location) >= GoldLevel()) ++gold;
    // A house counts only when all its locations are gold: with five locations, four gold ones
    // give nothing and five add 1. The test for more than zero keeps out a house without
    // locations, where 0 would equal 0. The total comes from a separate call, so it must agree
    // with the list walked above.
    if (gold > 0 && gold == Locations::getNumberOfLocationsInHouse(house)) count += 1;
  }
  return count;
}

double GetMaximumComboAchieved() {
  return ReadCounter("maximum_combo_value");
}

void SetMaximumComboAchieved(double value) {
  // With the switch off, both the record and the notice are skipped.
  if (!Balance::DoCountAchievements()) return;
  // The figure is a best: a weaker visit does not lower it.
  if (value > GetMaximumComboAchieved()) Statistics()->Set("maximum_combo_value", value);
  // Sent even when the best did not change: with a best of 8, a 5 leaves 8 and an 11 stores 11,
  // and the notice goes out both times.
  Notice("maximum_combo_value", false);
}

double GetMaximumComboAchievedValue() {
  return ReadCounter("maximum_combo_achieved_temp");
}
// Overwrites without comparing, so it can go down, unlike the best above; it ignores the
// achievement switch and sends no notice.
void SetMaximumComboAchievedValue(double value) {
  Statistics()->Set("maximum_combo_achieved_temp", value);
}
double GetFriendCount() {
  return ReadCounter("friends_count");
}
void SetFriendCount(double value) {
  Statistics()->Set("friends_count", value);
}

// Translates a bonus id into its usage counter. An id outside these six gives 0, the same answer
// as a bonus that was never used.
double GetNumberOfBonusUsedById(std::string_view bonus_id) {
  if (bonus_id == GameBonusId::LAMP) return GetNumberOfLampUsed();
  if (bonus_id == GameBonusId::DAY) return GetNumberOfDayHintsUsed();
  if (bonus_id == GameBonusId::PALETTE) return GetNumberOfPaletteUsed();
  if (bonus_id == GameBonusId::MAGIC_BALL) return GetNumberOfMagicBallUsed();
  if (bonus_id == GameBonusId::PHOTO) return GetNumberOfPhotosUsed();
  if (bonus_id == GameBonusId::HINT) return GetNumberOfHintsUsed();
  return 0;
}

void IncreaseLocationCompletedTimes(std::string_view location_id) {
  AddLocationFigure(location_id, "completed");
}
double GetLocationCompletedTimes(std::string_view location_id) {
  return LocationFigure(location_id, "completed", 0);
}
// Hands out the stored table, created if absent, so a change made by the caller changes the save.
// It is keyed by location id, and each entry holds all the figures of that location, not only
// `completed`.
TableRef GetLocationCompletedList() {
  return UserRecords::Ensure(Statistics(), "locations", "statistics");
}
void IncreaseLocationGameQuantum(std::string_view location_id) {
  AddLocationFigure(location_id, "game_quantum");
}
double GetLocationGameQuantum(std::string_view location_id) {
  return LocationFigure(location_id, "game_quantum", 1);
}
void IncreaseLocationGameGrind(std::string_view location_id) {
  AddLocationFigure(location_id, "game_grind");
}
double GetLocationGameGrind(std::string_view location_id) {
  return LocationFigure(location_id, "game_grind", 0);
}

void IncreaseLocationPenaltyGained(std::string_view location_id) {
  AddToMapEntry("ho_scenes", location_id, "penalty");
}
void IncreaseGoldMasteringCounter(std::string_view location_id) {
  AddToMapEntry("gold_mastering_counter", location_id, nullptr);
}
// Does not create the map: a missing map or a missing id both read as 0, while an entry that is no
// number raises a GameError.
double GetGoldMasteringCounter(std::string_view location_id) {
  Assert(!location_id.empty());
  TableRef map = UserRecords::Child(Statistics(), "gold_mastering_counter", "statistics");
  return map ? UserRecords::Number(*map, Value(location_id), "gold_mastering_counter").value_or(0)
             : 0;
}

// An event without a row in kEventQuestCounters is passed over silently. For the others only the
// seasonal counter grows by 1; the general quest counter, its notices and its report are left to
// IncreaseNumberOfCompletedQuests.
void IncreaseEventQuestsCompletedValue(SelectorSkins event_id) {
  if (const char* key = EventQuestCounter(event_id)) AddNumber(key, 1);
}
double GetEventQuestsCompletedValue(SelectorSkins event_id) {
  const char* key = EventQuestCounter(event_id);
  return key ? ReadCounter(key) : 0;
}

TableRef GetReceivedCoinsTable() {
  return ReceivedTable("coins_received_");
}
TableRef GetReceivedStampsTable() {
  return ReceivedTable("stamps_received_");
}
// Returned as a raw Value because the entry can be the starting 0 or a boolean; the caller decides
// how to read it.
Value ReceivedCoinsDataChanged() {
  return Statistics()->Get("coins_received_data_changed");
}
Value ReceivedStampsDataChanged() {
  return Statistics()->Get("stamps_received_data_changed");
}
void SetReceivedCoinsDataChanged(bool flag) {
  Statistics()->Set("coins_received_data_changed", flag);
}
void SetReceivedStampsDataChanged(bool flag) {
  Statistics()->Set("stamps_received_data_changed", flag);
}

void SetUnlockedLocationValue(std::string_view location_id) {
  Assert(!location_id.empty());
  TableRef list = UserRecords::Ensure(Statistics(), "locations_unlocked_and_visited", "statistics");
  // The test comes before the append, so an id is listed once and a repeated visit sends no
  // notice. GetNumberOfUnlockedLocations depends on this, as it takes the list's length for the
  // number of locations.
  if (ListHolds(*list, location_id)) return;
  list->Append(Value(location_id));
  Notice("locations_unlocked", true);
}

bool IsLocationUnlockedAndVisited(std::string_view location_id) {
  return IsLocationUnlockedAndVisitedIn(UserSaves::Data(), location_id);
}

bool IsLocationUnlockedAndVisitedIn(const TableRef& save, std::string_view location_id) {
  Assert(save != nullptr);
  Assert(!location_id.empty());
  // Uses Child at both steps so that a save handed in, such as a friend's copy, gains no tables
  // from being asked. A missing section or list answers false; one of another kind raises a
  // GameError.
  TableRef stats = UserRecords::Child(save, "statistics", "");
  TableRef list =
      stats ? UserRecords::Child(stats, "locations_unlocked_and_visited", "statistics") : nullptr;
  return list && ListHolds(*list, location_id);
}

double GetNumberOfUnlockedLocations() {
  TableRef list = UserRecords::Child(Statistics(), "locations_unlocked_and_visited", "statistics");
  return list ? static_cast<double>(list->Length()) : 0;
}

TableRef GetDateOfNightsPlayed() {
  return DateRecord("date_of_nights_played");
}
void SetDateOfNightsPlayed(const TableRef& date) {
  SetDateRecord("date_of_nights_played", date);
}
TableRef GetDateOfMorningsPlayed() {
  return DateRecord("date_of_mornings_played");
}
void SetDateOfMorningsPlayed(const TableRef& date) {
  SetDateRecord("date_of_mornings_played", date);
}
TableRef GetDateOfLocationCompleted() {
  return DateRecord("date_locations_completed");
}
void SetDateOfLocationCompleted(const TableRef& date) {
  SetDateRecord("date_locations_completed", date);
}

// Sends all six figures, changed or not. Counters whose row has the report mark end up here after
// their new total is stored.
void ReportIngameStat() {
  ReportLevel();
  ReportGainedExperience();
  ReportCompiledCollections();
  ReportCompletedPuzzles();
  ReportCompletedLocations();
  ReportCompletedQuests();
}
void ReportLevel() {
  // A player without a known level is reported as level 1.
  SendStat("level", static_cast<double>(GetUserLevel().value_or(1)));
}
void ReportGainedExperience() {
  SendStat("experience", GetExperienceGainedValue());
}
void ReportCompiledCollections() {
  SendStat("collections", GetNumberOfCompiledCollections());
}
void ReportCompletedPuzzles() {
  SendStat("completed_puzzles", GetPuzzlesCompletionValue());
}
void ReportCompletedLocations() {
  // The service's name for this figure is `finders`, though the value is the `locations_completed`
  // total.
  SendStat("finders", GetNumberOfLocationsCompleted());
}
void ReportCompletedQuests() {
  SendStat("completed_quests", GetNumberOfCompletedQuests());
}

// Nothing is returned until a time has been set, so the caller can tell a missing time from a
// stored 0.
std::optional<double> GetFirstSessionTime() {
  return UserSaves::Data()->Get("first_session_time").Number();
}
void SetFirstSessionTime(double value) {
  SetFirstSessionTimeIn(UserSaves::Data(), value);
}
void SetFirstSessionTimeIn(const TableRef& save, double value) {
  Assert(save != nullptr);
  save->Set("first_session_time", value);
}

// The result is the save's own table, not a copy, and asking for it stores an empty one when there
// is none.
TableRef getKalvoOffers() {
  return PendingMap(UserSaves::Data(), "kalvo_events");
}
void setKalvoOffer(std::string_view offer_id, bool flag) {
  SetPending("kalvo_events", offer_id, flag);
}
void clearKalvoOffers() {
  clearKalvoOffersIn(UserSaves::Data());
}
void clearKalvoOffersIn(const TableRef& save) {
  Assert(save != nullptr);
  // Puts a new table in place instead of emptying the old one. A table obtained earlier from
  // getKalvoOffers keeps its entries but no longer belongs to the save, so it has to be fetched
  // again after a clear.
  save->Set("kalvo_events", Table::New());
}
TableRef getKHVLPopups() {
  return PendingMap(UserSaves::Data(), "khvl_popups");
}
void clearKHVLPopups() {
  // Replaces the stored table as clearKalvoOffersIn does, so a reference from an earlier
  // getKHVLPopups is out of date afterwards; the tabs below follow the same rule.
  UserSaves::Data()->Set("khvl_popups", Table::New());
}
TableRef getKHVLTabs() {
  return PendingMap(UserSaves::Data(), "khvl_tabs");
}
void clearKHVLTabs() {
  UserSaves::Data()->Set("khvl_tabs", Table::New());
}

}  // namespace qm::User
