// Statistics counters, their achievement notices and the figures sent to the friends service.
#include "game/profile/user/user_statistics.h"

#include <array>
#include <string>
#include <vector>

#include "core/error.h"
#include "game/data/balance/balance_switches.h"
#include "game/data/items_data/locations.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_seams.h"
#include "game/store/user_save_records.h"
#include "game/store/user_saves.h"
#include "services/services.h"

namespace qm::User {

namespace {

// A plain counter: its key, the achievement group of its counter notice (none: no notice), whether
// the gained notice follows and whether the statistics report follows.
struct Counter {
  // Key under `statistics`. StatisticsInitialize gives it 0 when missing, AddToCounter raises it
  // and the getters read it.
  const char* key;
  // Null keeps the counter silent; `gained` then has no effect.
  const char* notice;
  // Handed to the listener as the second argument of the notice.
  bool gained;
  // Sends all the figures of ReportIngameStat after an addition, not just this counter's.
  bool report;
};

// No notice, but a report: the friends service receives this counter as `finders`.
constexpr Counter kNumberOfLocationsCompleted{"locations_completed", nullptr, false, true};
// The notice group need not equal the key: the count is stored as `locations_completed_in_time`
// and announced as `fastrun`. Renaming one does not rename the other.
constexpr Counter kNumberOfLocationsCompletedInTime{"locations_completed_in_time", "fastrun", false,
                                                    false};
constexpr Counter kNumberOfCompiledCollections{"collections_compiled", "collection_compile", true,
                                               true};
// Announced but not reported, since ReportIngameStat sends no artifact figure.
constexpr Counter kNumberOfCompiledArtifacts{"artifacts_compiled", "artifacts_compiled", true,
                                             false};
constexpr Counter kTimeBoughtValue{"time_bought", "buy_time", true, false};
// Also read by SocialWebStatusManagement as the measure for unlocking the social features.
constexpr Counter kNumberOfCompletedQuests{"quest_completed", "quest_completed", true, true};
constexpr Counter kNumberOfBlackCatsCollected{"black_cats_collected", "black_cats", true, false};
constexpr Counter kNumberOfHintsUsed{"hint_item_hint_used", "hint_item_hint", true, false};
constexpr Counter kNumberOfPhotosUsed{"hint_item_photo_used", "hint_item_photo", true, false};
// The one hint-item counter whose notice goes out with `gained` false; hint, photo, palette, lamp
// and day pass true.
constexpr Counter kNumberOfMagicBallUsed{"hint_item_magic_ball_used", "hint_item_magic_ball", false,
                                         false};
constexpr Counter kNumberOfPaletteUsed{"hint_item_palette_used", "hint_item_palette", true, false};
constexpr Counter kNumberOfLampUsed{"hint_item_lamp_used", "hint_item_lamp", true, false};
constexpr Counter kNumberOfDayHintsUsed{"hint_item_day_used", "hint_item_day", true, false};
constexpr Counter kEnergySpentValue{"energy_spent", "energy_spent", false, false};
constexpr Counter kNumberOfAmuletsUsed{"amulets_used", "amulets_used", true, false};
constexpr Counter kMoneySpentValue{"money_spent", "money_spent", true, false};
// Premium money is stored under the name of stamps; stamps found are a separate counter below.
constexpr Counter kPremiumMoneySpentValue{"stamps_spent", "stamps_spent", true, false};
constexpr Counter kStampsFoundValue{"stamps_found", "find_stamps", false, false};
constexpr Counter kNumberOfLocationsCompletedInTextMode{"locations_completed_text_mode",
                                                        "ho_mode_text", false, false};
constexpr Counter kNumberOfLocationsCompletedInSilhouetteMode{"locations_completed_silhouette_mode",
                                                              "ho_mode_silhouette", false, false};
constexpr Counter kNumberOfLocationsCompletedInNightMode{"locations_completed_night_mode",
                                                         "ho_mode_night", false, false};
// Not the figure the friends service gets: `completed_puzzles` is taken from
// kPuzzlesCompletionValue, which has its own key and notice group.
constexpr Counter kNumberOfCompletedPuzzles{"puzzles_completed_with_max_mastering",
                                            "puzzle_complete", false, false};
constexpr Counter kPuzzlesCompletionValue{"puzzles_completed", "puzzles_completed", false, true};
constexpr Counter kPuzzlesFailedValue{"puzzles_failed", nullptr, false, false};
constexpr Counter kComplectsUsedValue{"complects_used", "complects_used", true, false};
constexpr Counter kNumberOfSocialWebPosts{"social_web_post", "social_web_post", true, false};
constexpr Counter kMisclicksValue{"misclicks_done", "misclicks_done", true, false};
constexpr Counter kNumberOfFailedLocations{"locations_failed", "locations_failed", false, false};
constexpr Counter kItemsBoughtValue{"items_bought", "items_bought", true, false};
constexpr Counter kPurchasesMadeValue{"purchases_made", "purchases_made", true, false};
constexpr Counter kNumberOfNightsPlayed{"number_of_nights_played", "number_of_nights_played", false,
                                        false};
constexpr Counter kNumberOfMorningsPlayed{"number_of_mornings_played", "number_of_mornings_played",
                                          false, false};
constexpr Counter kNumberOfLocationsCompletedIn24Hours{"locations_completed_in_24h",
                                                       "locations_completed_in_24h", false, false};
// The spelling `totall_combo_value` is the stored key and the notice group. With a corrected key,
// the counts in existing saves would no longer be found.
constexpr Counter kTotallNumberOfCombosGainded{"totall_combo_value", "totall_combo_value", true,
                                               false};
// Neither announced nor reported by itself; the friends service gets the new value with the next
// ReportIngameStat or ReportGainedExperience.
constexpr Counter kExperienceGainedValue{"experience_gained", nullptr, false, false};
constexpr Counter kHelpRequestSentCount{"help_request_sent", nullptr, false, false};
constexpr Counter kGiftSentCount{"gift_sent", nullptr, false, false};

// Every plain counter, for the start-up.
constexpr const Counter* kCounters[] = {
    &kNumberOfLocationsCompleted,
    &kNumberOfLocationsCompletedInTime,
    &kNumberOfCompiledCollections,
    &kNumberOfCompiledArtifacts,
    &kTimeBoughtValue,
    &kNumberOfCompletedQuests,
    &kNumberOfBlackCatsCollected,
    &kNumberOfHintsUsed,
    &kNumberOfPhotosUsed,
    &kNumberOfMagicBallUsed,
    &kNumberOfPaletteUsed,
    &kNumberOfLampUsed,
    &kNumberOfDayHintsUsed,
    &kEnergySpentValue,
    &kNumberOfAmuletsUsed,
    &kMoneySpentValue,
    &kPremiumMoneySpentValue,
    &kStampsFoundValue,
    &kNumberOfLocationsCompletedInTextMode,
    &kNumberOfLocationsCompletedInSilhouetteMode,
    &kNumberOfLocationsCompletedInNightMode,
    &kNumberOfCompletedPuzzles,
    &kPuzzlesCompletionValue,
    &kPuzzlesFailedValue,
    &kComplectsUsedValue,
    &kNumberOfSocialWebPosts,
    &kMisclicksValue,
    &kNumberOfFailedLocations,
    &kItemsBoughtValue,
    &kPurchasesMadeValue,
    &kNumberOfNightsPlayed,
    &kNumberOfMorningsPlayed,
    &kNumberOfLocationsCompletedIn24Hours,
    &kTotallNumberOfCombosGainded,
    &kExperienceGainedValue,
    &kHelpRequestSentCount,
    &kGiftSentCount,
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

// Works on the save it is given and makes the section there when missing, so the callers need no
// check of their own.
TableRef StatisticsIn(const TableRef& save) {
  Assert(save != nullptr);
  return UserRecords::Ensure(save, "statistics", "");
}

TableRef Statistics() {
  // Looked up on each call, so a counter goes into the save that is live at that moment. As the
  // section is made on demand, even a plain getter can add an empty `statistics`.
  return StatisticsIn(UserSaves::Data());
}

// Takes the table rather than looking it up, so AddNumber reads and writes the same one. A missing
// figure counts as 0.
double ReadNumber(Table& stats, const char* key) {
  return UserRecords::Number(stats, key, "statistics").value_or(0);
}

double ReadCounter(const char* key) {
  return ReadNumber(*Statistics(), key);
}

// Adding 2 to a missing key stores 2, and adding 2 to 5 stores 7. The amount is not checked, so a
// negative one lowers the figure.
void AddNumber(const char* key, double amount) {
  TableRef stats = Statistics();
  stats->Set(key, ReadNumber(*stats, key) + amount);
}

// Carries the group but not the new amount; a listener that needs the figure has to read it from
// the statistics.
void Notice(const char* group, bool gained) {
  Tell(GetSeams().statistic_increased, std::string(group), gained);
}

// Adds, then the counter notice, the gained notice and the report, as the counter has them.
void AddToCounter(const Counter& counter, double amount) {
  // Must come first: the listeners of the notice and the report below read the stored figure and
  // would otherwise see the old one.
  AddNumber(counter.key, amount);
  if (counter.notice) Notice(counter.notice, counter.gained);
  if (counter.report) ReportIngameStat();
}

// Null for an event without a quest counter, such as AUTUMN. The callers then write nothing or
// read 0.
const char* EventQuestCounter(SelectorSkins event) {
  std::optional<const char*> key = FindKeyedId(kEventQuestCounters, event);
  return key ? *key : nullptr;
}

// The per-location figures record, made with its start values where they are missing or false.
TableRef LocationFigures(std::string_view location_id) {
  Assert(!location_id.empty());
  TableRef locations = UserRecords::Ensure(Statistics(), "locations", "statistics");
  TableRef record = UserRecords::Ensure(locations, Value(location_id), "statistics.locations");
  // `game_quantum` starts at 1, so the first increase of a new location stores 2, while the first
  // increase of `completed` or `game_grind` stores 1. The same start values are passed to
  // LocationFigure by the getters and must agree with these.
  for (const auto& [field, start] :
       {std::pair<const char*, double>{"completed", 0}, {"game_quantum", 1}, {"game_grind", 0}}) {
    Value v = record->Get(field);
    // A stored false is replaced like a missing value, while a stored 0 is kept.
    if (v.IsNil() || IsFalse(v)) record->Set(field, start);
  }
  return record;
}

// Reads without adding a record for the location: it looks with Child where LocationFigures uses
// Ensure. Asking about a location that was never played therefore leaves the `locations` map as it
// is.
double LocationFigure(std::string_view location_id, const char* field, double start) {
  Assert(!location_id.empty());
  TableRef locations = UserRecords::Child(Statistics(), "locations", "statistics");
  TableRef record = locations
                        ? UserRecords::Child(locations, Value(location_id), "statistics.locations")
                        : nullptr;
  // No record yet: the caller's start value stands in for the figure that LocationFigures would
  // write.
  if (!record) return start;
  Value v = record->Get(field);
  // False and damaged values read as the start value too, in line with how LocationFigures
  // replaces false.
  return v.IsNumber() ? v.AsNumber() : start;
}

void AddLocationFigure(std::string_view location_id, const char* field) {
  TableRef record = LocationFigures(location_id);
  // LocationFigures has just filled missing fields, so the fallback 0 matters only for a stored
  // value that gives no number.
  record->Set(field, UserRecords::Number(*record, field, "statistics.locations").value_or(0) + 1);
}

// Serves two shapes of map. With a field the count lies in a record, as in
// `ho_scenes[id].penalty`; with a null field the entry itself is the number, as in
// `gold_mastering_counter[id]`. A map must be used with one shape throughout, since the readers
// expect it.
void AddToMapEntry(const char* map_key, std::string_view id, const char* field) {
  Assert(!id.empty());
  TableRef map = UserRecords::Ensure(Statistics(), map_key, "statistics");
  if (field) {
    // The record is made on the first increase, so its other fields stay absent until something
    // writes them.
    TableRef record = UserRecords::Ensure(map, Value(id), std::string("statistics.") + map_key);
    record->Set(field, UserRecords::Number(*record, field, map_key).value_or(0) + 1);
  } else {
    // A first increase finds nothing, counts it as 0 and stores 1.
    map->Set(Value(id), UserRecords::Number(*map, Value(id), map_key).value_or(0) + 1);
  }
}

// Builds a new table on each call, keyed by the bare source: `coins_received_totem` becomes
// `totem`. Writing to the result does not change the save.
TableRef ReceivedTable(const char* prefix) {
  TableRef stats = Statistics();
  TableRef record = Table::New();
  for (const char* source : kReceivedSources)
    record->Set(source, stats->Get(std::string(prefix) + source));
  return record;
}

// Null when the save holds no record. StatisticsInitialize puts an empty table under the date
// keys, so after the start-up a date that was never set comes back as an empty record and callers
// have to tell the two apart from a real date.
TableRef DateRecord(const char* key) {
  return UserRecords::Child(Statistics(), key, "statistics");
}

void SetDateRecord(const char* key, const TableRef& date) {
  // A null date removes the key; the next StatisticsInitialize then adds an empty record again.
  Statistics()->Set(key, date ? Value(date) : Value());
}

// Walks the whole list and compares text exactly; entries that are no strings are passed over.
bool ListHolds(const Table& list, std::string_view id) {
  for (const Value& v : list.ListPart())
    if (v.IsString() && v.AsString() == id) return true;
  return false;
}

// A top-level pending map, made empty when the save holds none.
TableRef PendingMap(const TableRef& save, const char* key) {
  return UserRecords::Ensure(save, key, "");
}

// A false flag is stored, not removed: the id stays in the map with the value false until the map
// is cleared.
void SetPending(const char* key, std::string_view id, bool flag) {
  Assert(!id.empty());
  PendingMap(UserSaves::Data(), key)->Set(Value(id), flag);
}

// The one place where figures leave for the friends service; the Report functions below differ in
// name and source.
void SendStat(const char* name, double value) {
  services::Friends().SetIngameStat(name, value);
}

// The mastering level as a number, for comparison with `>=`: a level above gold counts as gold
// too.
int64_t GoldLevel() {
  return EnumNumber(HOMastering::Gold);
}

}  // namespace

// Adds what is missing and leaves stored figures alone, so it can run on every start. A counter
// added to kCounters later gets its 0 in older saves the same way.
void StatisticsInitialize() {
  TableRef stats = Statistics();
  auto number = [&stats](const std::string& key) {
    // Tests for nil alone; a value of a wrong type is left here and dealt with by the readers.
    if (stats->Get(key).IsNil()) stats->Set(key, 0);
  };
  // A counter left out of this list still works, because AddNumber and ReadNumber take a missing
  // key as 0, but its key stays absent until the first addition.
  for (const Counter* counter : kCounters) number(counter->key);
  for (const char* key : kOtherNumbers) number(key);
  for (const auto& entry : kEventQuestCounters) number(entry.value);
  for (const char* prefix : {"coins_received_", "stamps_received_"}) {
    for (const char* source : kReceivedSources) number(std::string(prefix) + source);
    number(std::string(prefix) + "data_changed");
  }
  for (const char* key : kRecords)
    if (stats->Get(key).IsNil()) stats->Set(key, Table::New());
}

// The report runs within this call, so the friends service is sent the total that includes the new
// amount.
void IncreaseNumberOfLocationsCompleted(double amount) {
  AddToCounter(kNumberOfLocationsCompleted, amount);
}

double GetNumberOfLocationsCompleted() {
  return ReadCounter(kNumberOfLocationsCompleted.key);
}

void IncreaseNumberOfLocationsCompletedInTime(double amount) {
  AddToCounter(kNumberOfLocationsCompletedInTime, amount);
}

double GetNumberOfLocationsCompletedInTime() {
  return ReadCounter(kNumberOfLocationsCompletedInTime.key);
}

// Stores, announces and reports, in that order. Four collections plus an amount of 1 are sent as
// 5.
void IncreaseNumberOfCompiledCollections(double amount) {
  AddToCounter(kNumberOfCompiledCollections, amount);
}

double GetNumberOfCompiledCollections() {
  return ReadCounter(kNumberOfCompiledCollections.key);
}

void IncreaseNumberOfCompiledArtifacts(double amount) {
  AddToCounter(kNumberOfCompiledArtifacts, amount);
}

double GetNumberOfCompiledArtifacts() {
  return ReadCounter(kNumberOfCompiledArtifacts.key);
}

// Adds a quantity of time, not a number of purchases, so the amount carries the meaning here.
void IncreaseTimeBoughtValue(double amount) {
  AddToCounter(kTimeBoughtValue, amount);
}

double GetTimeBoughtValue() {
  return ReadCounter(kTimeBoughtValue.key);
}

// Raise this before calling SocialWebStatusManagement, which compares the stored count with the
// unlock value.
void IncreaseNumberOfCompletedQuests(double amount) {
  AddToCounter(kNumberOfCompletedQuests, amount);
}

double GetNumberOfCompletedQuests() {
  return ReadCounter(kNumberOfCompletedQuests.key);
}

void IncreaseNumberOfBlackCatsCollected(double amount) {
  AddToCounter(kNumberOfBlackCatsCollected, amount);
}

double GetNumberOfBlackCatsCollected() {
  return ReadCounter(kNumberOfBlackCatsCollected.key);
}

// The total is also what GetNumberOfBonusUsedById returns for the hint bonus; the other hint items
// have their counters behind the same lookup.
void IncreaseNumberOfHintsUsed(double amount) {
  AddToCounter(kNumberOfHintsUsed, amount);
}

double GetNumberOfHintsUsed() {
  return ReadCounter(kNumberOfHintsUsed.key);
}

void IncreaseNumberOfPhotosUsed(double amount) {
  AddToCounter(kNumberOfPhotosUsed, amount);
}

double GetNumberOfPhotosUsed() {
  return ReadCounter(kNumberOfPhotosUsed.key);
}

void IncreaseNumberOfMagicBallUsed(double amount) {
  AddToCounter(kNumberOfMagicBallUsed, amount);
}

double GetNumberOfMagicBallUsed() {
  return ReadCounter(kNumberOfMagicBallUsed.key);
}

void IncreaseNumberOfPaletteUsed(double amount) {
  AddToCounter(kNumberOfPaletteUsed, amount);
}

double GetNumberOfPaletteUsed() {
  return ReadCounter(kNumberOfPaletteUsed.key);
}

void IncreaseNumberOfLampUsed(double amount) {
  AddToCounter(kNumberOfLampUsed, amount);
}

double GetNumberOfLampUsed() {
  return ReadCounter(kNumberOfLampUsed.key);
}

void IncreaseNumberOfDayHintsUsed(double amount) {
  AddToCounter(kNumberOfDayHintsUsed, amount);
}

double GetNumberOfDayHintsUsed() {
  return ReadCounter(kNumberOfDayHintsUsed.key);
}

void IncreaseEnergySpentValue(double amount) {
  AddToCounter(kEnergySpentValue, amount);
}

double GetEnergySpentValue() {
  return ReadCounter(kEnergySpentValue.key);
}

void IncreaseNumberOfAmuletsUsed(double amount) {
  AddToCounter(kNumberOfAmuletsUsed, amount);
}

double GetNumberOfAmuletsUsed() {
  return ReadCounter(kNumberOfAmuletsUsed.key);
}

// Keeps the running total in the statistics and does not touch the player's balance; the payment
// itself has to be booked elsewhere.
void IncreaseMoneySpentValue(double amount) {
  AddToCounter(kMoneySpentValue, amount);
}

double GetMoneySpentValue() {
  return ReadCounter(kMoneySpentValue.key);
}

void IncreasePremiumMoneySpentValue(double amount) {
  AddToCounter(kPremiumMoneySpentValue, amount);
}

double GetPremiumMoneySpentValue() {
  return ReadCounter(kPremiumMoneySpentValue.key);
}

// Announced under `find_stamps`, a group with a different name from the key `stamps_found`.
void IncreaseStampsFoundValue(double amount) {
  AddToCounter(kStampsFoundValue, amount);
}

double GetStampsFoundValue() {
  return ReadCounter(kStampsFoundValue.key);
}

// The three mode counters stand beside the general one: this call does not raise
// `locations_completed`, so a finished scene needs both calls to appear in both figures.
void IncreaseNumberOfLocationsCompletedInTextMode(double amount) {
  AddToCounter(kNumberOfLocationsCompletedInTextMode, amount);
}

double GetNumberOfLocationsCompletedInTextMode() {
  return ReadCounter(kNumberOfLocationsCompletedInTextMode.key);
}

void IncreaseNumberOfLocationsCompletedInSilhouetteMode(double amount) {
  AddToCounter(kNumberOfLocationsCompletedInSilhouetteMode, amount);
}

double GetNumberOfLocationsCompletedInSilhouetteMode() {
  return ReadCounter(kNumberOfLocationsCompletedInSilhouetteMode.key);
}

void IncreaseNumberOfLocationsCompletedInNightMode(double amount) {
  AddToCounter(kNumberOfLocationsCompletedInNightMode, amount);
}

double GetNumberOfLocationsCompletedInNightMode() {
  return ReadCounter(kNumberOfLocationsCompletedInNightMode.key);
}

// Raises just the counter for maximum mastering. IncreasePuzzlesCompletionValue is a separate call
// and the one that leads to a report.
void IncreaseNumberOfCompletedPuzzles(double amount) {
  AddToCounter(kNumberOfCompletedPuzzles, amount);
}

double GetNumberOfCompletedPuzzles() {
  return ReadCounter(kNumberOfCompletedPuzzles.key);
}

// The argument is ignored: one call adds 1, even when 5 is passed. The notice is followed by a
// report, which sends the new count as `completed_puzzles`.
void IncreasePuzzlesCompletionValue(std::optional<double>) {
  AddToCounter(kPuzzlesCompletionValue, 1);
}

double GetPuzzlesCompletionValue() {
  return ReadCounter(kPuzzlesCompletionValue.key);
}

// Adds 1 whatever is passed, with no notice and no report.
void IncreasePuzzlesFailedValue(std::optional<double>) {
  AddToCounter(kPuzzlesFailedValue, 1);
}

double GetPuzzlesFailedValue() {
  return ReadCounter(kPuzzlesFailedValue.key);
}

void IncreaseComplectsUsedValue(double amount) {
  AddToCounter(kComplectsUsedValue, amount);
}

double GetComplectsUsedValue() {
  return ReadCounter(kComplectsUsedValue.key);
}

void IncreaseNumberOfSocialWebPosts(double amount) {
  AddToCounter(kNumberOfSocialWebPosts, amount);
}

double GetNumberOfSocialWebPosts() {
  return ReadCounter(kNumberOfSocialWebPosts.key);
}

void IncreaseMisclicksValue(double amount) {
  AddToCounter(kMisclicksValue, amount);
}

double GetMisclicksValue() {
  return ReadCounter(kMisclicksValue.key);
}

void IncreaseNumberOfFailedLocations(double amount) {
  AddToCounter(kNumberOfFailedLocations, amount);
}

double GetNumberOfFailedLocations() {
  return ReadCounter(kNumberOfFailedLocations.key);
}

void IncreaseItemsBoughtValue(double amount) {
  AddToCounter(kItemsBoughtValue, amount);
}

double GetItemsBoughtValue() {
  return ReadCounter(kItemsBoughtValue.key);
}

// Counts purchases, while the items counter above is raised on its own; neither call changes the
// other.
void IncreasePurchasesMadeValue(double amount) {
  AddToCounter(kPurchasesMadeValue, amount);
}

double GetPurchasesMadeValue() {
  return ReadCounter(kPurchasesMadeValue.key);
}

// The day on which a night was counted is kept apart, in `date_of_nights_played`; nothing here
// compares it, so the caller decides whether tonight counts.
void IncreaseNumberOfNightsPlayed(double amount) {
  AddToCounter(kNumberOfNightsPlayed, amount);
}

double GetNumberOfNightsPlayed() {
  return ReadCounter(kNumberOfNightsPlayed.key);
}

void IncreaseNumberOfMorningsPlayed(double amount) {
  AddToCounter(kNumberOfMorningsPlayed, amount);
}

double GetNumberOfMorningsPlayed() {
  return ReadCounter(kNumberOfMorningsPlayed.key);
}

// Adds without looking at any time span; the record of dates is `date_locations_completed`, which
// the caller reads and writes through the date functions below.
void IncreaseNumberOfLocationsCompletedIn24Hours(double amount) {
  AddToCounter(kNumberOfLocationsCompletedIn24Hours, amount);
}

double GetNumberOfLocationsCompletedIn24Hours() {
  return ReadCounter(kNumberOfLocationsCompletedIn24Hours.key);
}

void IncreaseTotallNumberOfCombosGainded(double amount) {
  AddToCounter(kTotallNumberOfCombosGainded, amount);
}

double GetTotallNumberOfCombosGainded() {
  return ReadCounter(kTotallNumberOfCombosGainded.key);
}

// Adds to the total ever gained, which is the `experience` figure of the friends service. The
// level is reported from GetUserLevel, not derived from this number.
void IncreaseExperienceGainedValue(double amount) {
  AddToCounter(kExperienceGainedValue, amount);
}

double GetExperienceGainedValue() {
  return ReadCounter(kExperienceGainedValue.key);
}

// One request per call: the argument is ignored, and nobody is notified.
void IncreaseHelpRequestSentCount(std::optional<double>) {
  AddToCounter(kHelpRequestSentCount, 1);
}

double GetHelpRequestSentCount() {
  return ReadCounter(kHelpRequestSentCount.key);
}

// Like the help requests, one gift per call whatever the argument says.
void IncreaseGiftSentCount(std::optional<double>) {
  AddToCounter(kGiftSentCount, 1);
}

double GetGiftSentCount() {
  return ReadCounter(kGiftSentCount.key);
}

// Announces a change whose figure is kept elsewhere: no statistics key is written. The level must
// have been raised before, or a listener reads the old one.
void IncreaseAchievementLevelUp() {
  Notice("level_up", true);
}
void IncreaseAchievementMoneyValue() {
  Notice("gold_collected", true);
}
// Stores nothing; GetNumberOfGoldHouseUpgrades works out the figure from the mastering levels when
// asked.
void CheckNumberOfGoldHouseUpgrades() {
  Notice("gold_houses", true);
}
// The argument is ignored, because the number of medals is counted anew by
// GetNumberLocationGoldenMedals.
void CheckNumberLocationGoldenMedals(std::optional<double>) {
  Notice("gold_locations", true);
}

// Counts from the mastering levels on every call, so there is no stored total to fall out of step.
// The cost is a walk over all locations of all listed houses.
double GetNumberLocationGoldenMedals() {
  double count = 0;
  for (const std::string& house : Locations::HousesListId())
    for (const std::string& location : Locations::AllLocationsInHouse(house))
      if (GetLocationMasteringLevel(location) >= GoldLevel()) count += 1;
  return count;
}

// A house counts when all its locations have reached gold. With five locations, four gold ones add
// nothing and the fifth adds 1 for the house.
double GetNumberOfGoldHouseUpgrades() {
  double count = 0;
  for (const std::string& house : Locations::HousesListId()) {
    const std::vector<std::string> locations = Locations::AllLocationsInHouse(house);
    std::size_t gold = 0;
    for (const std::string& location : locations)
      if (GetLocationMasteringLevel(location) >= GoldLevel()) ++gold;
    // Without the first test a house with no locations would count, since 0 equals 0.
    if (gold > 0 && gold == Locations::getNumberOfLocationsInHouse(house)) count += 1;
  }
  return count;
}

double GetMaximumComboAchieved() {
  return ReadCounter("maximum_combo_value");
}

void SetMaximumComboAchieved(double value) {
  // While achievements are not counted, neither the best value nor the notice goes through.
  if (!Balance::DoCountAchievements()) return;
  // The figure is a best: a weaker visit does not lower it.
  if (value > GetMaximumComboAchieved()) Statistics()->Set("maximum_combo_value", value);
  // Sent even when the best did not change: with 12 stored, a visit of 9 leaves 12 and still
  // notifies.
  Notice("maximum_combo_value", false);
}

double GetMaximumComboAchievedValue() {
  return ReadCounter("maximum_combo_achieved_temp");
}
// Plain overwrite, unlike the best value above: it can go down, sends no notice and does not
// depend on DoCountAchievements.
void SetMaximumComboAchievedValue(double value) {
  Statistics()->Set("maximum_combo_achieved_temp", value);
}
double GetFriendCount() {
  return ReadCounter("friends_count");
}
// Replaces the number instead of adding to it, so the caller passes the full count of friends.
void SetFriendCount(double value) {
  Statistics()->Set("friends_count", value);
}

double GetNumberOfBonusUsedById(std::string_view bonus_id) {
  // Each id leads to the getter of its own counter. A new bonus needs a line here, or its use
  // reads as 0.
  if (bonus_id == GameBonusId::LAMP) return GetNumberOfLampUsed();
  if (bonus_id == GameBonusId::DAY) return GetNumberOfDayHintsUsed();
  if (bonus_id == GameBonusId::PALETTE) return GetNumberOfPaletteUsed();
  if (bonus_id == GameBonusId::MAGIC_BALL) return GetNumberOfMagicBallUsed();
  if (bonus_id == GameBonusId::PHOTO) return GetNumberOfPhotosUsed();
  if (bonus_id == GameBonusId::HINT) return GetNumberOfHintsUsed();
  // An unknown or empty id is no error.
  return 0;
}

// Counts this one location; the overall `locations_completed` counter is raised separately by
// IncreaseNumberOfLocationsCompleted.
void IncreaseLocationCompletedTimes(std::string_view location_id) {
  AddLocationFigure(location_id, "completed");
}
double GetLocationCompletedTimes(std::string_view location_id) {
  return LocationFigure(location_id, "completed", 0);
}
TableRef GetLocationCompletedList() {
  // Hands out the save's own map, keyed by location id, so a caller that writes to it changes the
  // save. It is made when missing, unlike in the single-location getters.
  return UserRecords::Ensure(Statistics(), "locations", "statistics");
}
void IncreaseLocationGameQuantum(std::string_view location_id) {
  AddLocationFigure(location_id, "game_quantum");
}
double GetLocationGameQuantum(std::string_view location_id) {
  // Reads 1 for a location without a record, matching the start value that the first increase
  // builds on.
  return LocationFigure(location_id, "game_quantum", 1);
}
void IncreaseLocationGameGrind(std::string_view location_id) {
  AddLocationFigure(location_id, "game_grind");
}
double GetLocationGameGrind(std::string_view location_id) {
  return LocationFigure(location_id, "game_grind", 0);
}

void IncreaseLocationPenaltyGained(std::string_view location_id) {
  // This is `statistics.ho_scenes`, not the top-level `ho_scenes` of the save that holds the
  // cancelled searches.
  AddToMapEntry("ho_scenes", location_id, "penalty");
}
void IncreaseGoldMasteringCounter(std::string_view location_id) {
  AddToMapEntry("gold_mastering_counter", location_id, nullptr);
}
double GetGoldMasteringCounter(std::string_view location_id) {
  Assert(!location_id.empty());
  TableRef map = UserRecords::Child(Statistics(), "gold_mastering_counter", "statistics");
  // The number lies directly under the location id. A missing map or entry gives 0 and is not
  // created.
  return map ? UserRecords::Number(*map, Value(location_id), "gold_mastering_counter").value_or(0)
             : 0;
}

void IncreaseEventQuestsCompletedValue(SelectorSkins event_id) {
  // An event without a counter is passed over quietly. Nothing is announced or reported for the
  // others either; callers that want a notice have to send it.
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

// Keeps a list without duplicates, which lets GetNumberOfUnlockedLocations use its length as the
// number of locations.
void SetUnlockedLocationValue(std::string_view location_id) {
  Assert(!location_id.empty());
  TableRef list = UserRecords::Ensure(Statistics(), "locations_unlocked_and_visited", "statistics");
  // A repeated visit ends here, so the notice goes out once per location.
  if (ListHolds(*list, location_id)) return;
  // Appended before the notice, so a listener that asks for the number of unlocked locations gets
  // the new one.
  list->Append(Value(location_id));
  Notice("locations_unlocked", true);
}

bool IsLocationUnlockedAndVisited(std::string_view location_id) {
  return IsLocationUnlockedAndVisitedIn(UserSaves::Data(), location_id);
}

// Looks with Child at both levels, so a save that is merely being examined gains no empty
// sections. Missing statistics or a missing list mean not visited.
bool IsLocationUnlockedAndVisitedIn(const TableRef& save, std::string_view location_id) {
  Assert(save != nullptr);
  Assert(!location_id.empty());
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
// Passing null forgets the date. The record replaces the old one as a whole; fields are not
// merged.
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

// Sends each figure through its own function, so one can also be sent alone. It runs after every
// addition to a counter marked for reports, and figures that did not change are sent again.
void ReportIngameStat() {
  ReportLevel();
  ReportGainedExperience();
  ReportCompiledCollections();
  ReportCompletedPuzzles();
  ReportCompletedLocations();
  ReportCompletedQuests();
}
void ReportLevel() {
  // A save without a level is reported as level 1.
  SendStat("level", static_cast<double>(GetUserLevel().value_or(1)));
}
void ReportGainedExperience() {
  SendStat("experience", GetExperienceGainedValue());
}
void ReportCompiledCollections() {
  SendStat("collections", GetNumberOfCompiledCollections());
}
void ReportCompletedPuzzles() {
  // Uses `puzzles_completed`, not the count of puzzles with maximum mastering.
  SendStat("completed_puzzles", GetPuzzlesCompletionValue());
}
void ReportCompletedLocations() {
  SendStat("finders", GetNumberOfLocationsCompleted());
}
void ReportCompletedQuests() {
  SendStat("completed_quests", GetNumberOfCompletedQuests());
}

std::optional<double> GetFirstSessionTime() {
  // Lies at the top level of the save, outside `statistics`, so StatisticsInitialize does not give
  // it a start value and it can be absent.
  return UserSaves::Data()->Get("first_session_time").Number();
}
void SetFirstSessionTime(double value) {
  SetFirstSessionTimeIn(UserSaves::Data(), value);
}
// Takes the save explicitly, for a table that is not the live one; SetFirstSessionTime passes the
// live save to it.
void SetFirstSessionTimeIn(const TableRef& save, double value) {
  Assert(save != nullptr);
  save->Set("first_session_time", value);
}

TableRef getKalvoOffers() {
  // Returns the map in the save itself, from offer id to flag; entries set to false are still in
  // it, so a caller has to look at the value and not just at the key.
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
  // Puts a new table in place instead of emptying the old one. A reference taken earlier from
  // getKalvoOffers keeps the old entries and no longer belongs to the save, so fetch it again
  // after clearing.
  save->Set("kalvo_events", Table::New());
}
TableRef getKHVLPopups() {
  // Adds an empty map to the save when there is none, so callers can walk the result without a
  // null check.
  return PendingMap(UserSaves::Data(), "khvl_popups");
}
void clearKHVLPopups() {
  // Swaps the map as clearKalvoOffersIn does; offers and tabs stay untouched.
  UserSaves::Data()->Set("khvl_popups", Table::New());
}
TableRef getKHVLTabs() {
  return PendingMap(UserSaves::Data(), "khvl_tabs");
}
void clearKHVLTabs() {
  // Popups and tabs are cleared separately, so a full reset needs both calls.
  UserSaves::Data()->Set("khvl_tabs", Table::New());
}

}  // namespace qm::User
