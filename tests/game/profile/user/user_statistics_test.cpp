// Statistics counters: their notices and reports, the start-up, per-location figures, received
// resources, once-only records and the gold figures.
#include "game/profile/user/user_statistics.h"
#include "game/top/main/seams.h"

#include <functional>

#include "game/profile/user/feature_fixture.h"
#include "game/profile/user/kalvo_log_records.h"

namespace qm::testing::feature {
namespace {

// Sets up a save with its counters in place and the player at level 4. That level is the first
// figure in the expected reports, and it lies above the level from which the combo best counts.
// StatisticsInitialize runs after the base set-up, which has to come first.
class StatisticsTest : public FeatureTest {
 protected:
  void SetUp() override {
    FeatureTest::SetUp();
    Seams::ConnectAll();
    User::StatisticsInitialize();
    SetLevel(4);
  }
  // Reads the stored value straight from the save, past the readers of User, so a check can tell a
  // number from false, from another type or from a missing key.
  static Value Stat(const char* key) { return At({"statistics", key}); }
};

// The report the four marked counters send: the six figures, in their order.
Strings Report(double level, double experience, double collections, double puzzles, double finders,
               double quests) {
  // Each figure becomes one journal line, such as "stat level 4"; the numbers go through
  // FormatNumber14 so that they are written one way throughout.
  auto line = [](const char* name, double v) {
    return "stat " + std::string(name) + " " + FormatNumber14(v);
  };
  return {line("level", level),
          line("experience", experience),
          line("collections", collections),
          line("completed_puzzles", puzzles),
          line("finders", finders),
          line("completed_quests", quests)};
}

// A plain counter of the statistics (the table of the save's counters): its adder, its reader,
// its save key, the value stored after one add, and the notices and report that follow.
struct CounterCase {
  const char* name;
  std::function<void()> add;
  // A plain pointer is enough for the reader, which takes no argument; the adder is a
  // std::function because each case wraps its own amount.
  double (*read)();
  const char* key;
  // The value after one add, which is not always the amount passed: some adders count one whatever
  // they are given.
  double stored;
  // The exact lines in their order; an empty list means that the counter must stay silent.
  Strings journal;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name on a failure,
// instead of the bytes of the struct.
void PrintTo(const CounterCase& c, std::ostream* os) {
  *os << c.name;
}

// Joins the statistics set-up with a CounterCase parameter; the test body below runs once for each
// row of the table.
class CounterTest : public StatisticsTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(CounterTest, AddsThenSendsItsNotices) {
  const CounterCase& c = GetParam();
  // Empties the journal of whatever the set-up wrote, so that the later Take returns the lines of
  // this add alone.
  Take();
  c.add();
  // The save and the reader are checked apart: the first proves the key, the second that the
  // reader looks at the same key.
  EXPECT_EQ(Stat(c.key), Value(c.stored));
  EXPECT_EQ(c.read(), c.stored);
  EXPECT_EQ(Take(), c.journal);
  // A second add adds to the first.
  c.add();
  // Holds for the adders that ignore their argument too: PuzzlesAddOne passes 5 each time and
  // reads 1, then 2. The notices of this second add are not compared.
  EXPECT_EQ(c.read(), 2 * c.stored);
}

// Joins two expected lists, keeping the order, since a counter with both sends its notices before
// the report. The head is taken by value and may be changed freely.
Strings With(Strings head, const Strings& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// The counter notice of the group, then its gained notice.
Strings Notices(const std::string& group) {
  return {"counter " + group, "gained " + group};
}

// Rows differ in what follows the add. LocationsCompleted, Collections, Quests and PuzzlesAddOne
// send the six-figure report, LocationsCompleted without any notice before it. Others send both
// notices, the counter notice alone, or nothing. The group in a notice need not match the save
// key: stamps_found is announced as find_stamps. Rows with AddOne in their name pass 5 or 9 and
// expect 1. The names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CounterTest,
    ::testing::Values(
        CounterCase{"LocationsCompleted", [] { User::IncreaseNumberOfLocationsCompleted(2); },
                    User::GetNumberOfLocationsCompleted, "locations_completed", 2,
                    Report(4, 0, 0, 0, 2, 0)},
        CounterCase{"FastRun",
                    [] { User::IncreaseNumberOfLocationsCompletedInTime(1); },
                    User::GetNumberOfLocationsCompletedInTime,
                    "locations_completed_in_time",
                    1,
                    {"counter fastrun"}},
        CounterCase{"Collections", [] { User::IncreaseNumberOfCompiledCollections(1); },
                    User::GetNumberOfCompiledCollections, "collections_compiled", 1,
                    With(Notices("collection_compile"), Report(4, 0, 1, 0, 0, 0))},
        CounterCase{"Artifacts", [] { User::IncreaseNumberOfCompiledArtifacts(2); },
                    User::GetNumberOfCompiledArtifacts, "artifacts_compiled", 2,
                    Notices("artifacts_compiled")},
        CounterCase{"TimeBought", [] { User::IncreaseTimeBoughtValue(30); },
                    User::GetTimeBoughtValue, "time_bought", 30, Notices("buy_time")},
        CounterCase{"Quests", [] { User::IncreaseNumberOfCompletedQuests(3); },
                    User::GetNumberOfCompletedQuests, "quest_completed", 3,
                    With(Notices("quest_completed"), Report(4, 0, 0, 0, 0, 3))},
        CounterCase{"BlackCats", [] { User::IncreaseNumberOfBlackCatsCollected(1); },
                    User::GetNumberOfBlackCatsCollected, "black_cats_collected", 1,
                    Notices("black_cats")},
        CounterCase{"Hints", [] { User::IncreaseNumberOfHintsUsed(1); }, User::GetNumberOfHintsUsed,
                    "hint_item_hint_used", 1, Notices("hint_item_hint")},
        CounterCase{"Photos", [] { User::IncreaseNumberOfPhotosUsed(1); },
                    User::GetNumberOfPhotosUsed, "hint_item_photo_used", 1,
                    Notices("hint_item_photo")},
        CounterCase{"MagicBall",
                    [] { User::IncreaseNumberOfMagicBallUsed(2); },
                    User::GetNumberOfMagicBallUsed,
                    "hint_item_magic_ball_used",
                    2,
                    {"counter hint_item_magic_ball"}},
        CounterCase{"Palette", [] { User::IncreaseNumberOfPaletteUsed(1); },
                    User::GetNumberOfPaletteUsed, "hint_item_palette_used", 1,
                    Notices("hint_item_palette")},
        CounterCase{"Lamp", [] { User::IncreaseNumberOfLampUsed(1); }, User::GetNumberOfLampUsed,
                    "hint_item_lamp_used", 1, Notices("hint_item_lamp")},
        CounterCase{"DayHints", [] { User::IncreaseNumberOfDayHintsUsed(1); },
                    User::GetNumberOfDayHintsUsed, "hint_item_day_used", 1,
                    Notices("hint_item_day")},
        CounterCase{"EnergySpent",
                    [] { User::IncreaseEnergySpentValue(5); },
                    User::GetEnergySpentValue,
                    "energy_spent",
                    5,
                    {"counter energy_spent"}},
        CounterCase{"Amulets", [] { User::IncreaseNumberOfAmuletsUsed(1); },
                    User::GetNumberOfAmuletsUsed, "amulets_used", 1, Notices("amulets_used")},
        CounterCase{"MoneySpent", [] { User::IncreaseMoneySpentValue(30); },
                    User::GetMoneySpentValue, "money_spent", 30, Notices("money_spent")},
        CounterCase{"StampsSpent", [] { User::IncreasePremiumMoneySpentValue(7); },
                    User::GetPremiumMoneySpentValue, "stamps_spent", 7, Notices("stamps_spent")},
        CounterCase{"StampsFound",
                    [] { User::IncreaseStampsFoundValue(4); },
                    User::GetStampsFoundValue,
                    "stamps_found",
                    4,
                    {"counter find_stamps"}},
        CounterCase{"TextMode",
                    [] { User::IncreaseNumberOfLocationsCompletedInTextMode(1); },
                    User::GetNumberOfLocationsCompletedInTextMode,
                    "locations_completed_text_mode",
                    1,
                    {"counter ho_mode_text"}},
        CounterCase{"SilhouetteMode",
                    [] { User::IncreaseNumberOfLocationsCompletedInSilhouetteMode(1); },
                    User::GetNumberOfLocationsCompletedInSilhouetteMode,
                    "locations_completed_silhouette_mode",
                    1,
                    {"counter ho_mode_silhouette"}},
        CounterCase{"NightMode",
                    [] { User::IncreaseNumberOfLocationsCompletedInNightMode(1); },
                    User::GetNumberOfLocationsCompletedInNightMode,
                    "locations_completed_night_mode",
                    1,
                    {"counter ho_mode_night"}},
        CounterCase{"PuzzlesAtMaxMastery",
                    [] { User::IncreaseNumberOfCompletedPuzzles(1); },
                    User::GetNumberOfCompletedPuzzles,
                    "puzzles_completed_with_max_mastering",
                    1,
                    {"counter puzzle_complete"}},
        CounterCase{"PuzzlesAddOne", [] { User::IncreasePuzzlesCompletionValue(5); },
                    User::GetPuzzlesCompletionValue, "puzzles_completed", 1,
                    With({"counter puzzles_completed"}, Report(4, 0, 0, 1, 0, 0))},
        CounterCase{"PuzzlesFailedAddOne",
                    [] { User::IncreasePuzzlesFailedValue(5); },
                    User::GetPuzzlesFailedValue,
                    "puzzles_failed",
                    1,
                    {}},
        CounterCase{"Complects", [] { User::IncreaseComplectsUsedValue(2); },
                    User::GetComplectsUsedValue, "complects_used", 2, Notices("complects_used")},
        CounterCase{"SocialPosts", [] { User::IncreaseNumberOfSocialWebPosts(1); },
                    User::GetNumberOfSocialWebPosts, "social_web_post", 1,
                    Notices("social_web_post")},
        CounterCase{"Misclicks", [] { User::IncreaseMisclicksValue(3); }, User::GetMisclicksValue,
                    "misclicks_done", 3, Notices("misclicks_done")},
        CounterCase{"FailedLocations",
                    [] { User::IncreaseNumberOfFailedLocations(1); },
                    User::GetNumberOfFailedLocations,
                    "locations_failed",
                    1,
                    {"counter locations_failed"}},
        CounterCase{"ItemsBought", [] { User::IncreaseItemsBoughtValue(2); },
                    User::GetItemsBoughtValue, "items_bought", 2, Notices("items_bought")},
        CounterCase{"Purchases", [] { User::IncreasePurchasesMadeValue(1); },
                    User::GetPurchasesMadeValue, "purchases_made", 1, Notices("purchases_made")},
        CounterCase{"Nights",
                    [] { User::IncreaseNumberOfNightsPlayed(1); },
                    User::GetNumberOfNightsPlayed,
                    "number_of_nights_played",
                    1,
                    {"counter number_of_nights_played"}},
        CounterCase{"Mornings",
                    [] { User::IncreaseNumberOfMorningsPlayed(1); },
                    User::GetNumberOfMorningsPlayed,
                    "number_of_mornings_played",
                    1,
                    {"counter number_of_mornings_played"}},
        CounterCase{"In24Hours",
                    [] { User::IncreaseNumberOfLocationsCompletedIn24Hours(1); },
                    User::GetNumberOfLocationsCompletedIn24Hours,
                    "locations_completed_in_24h",
                    1,
                    {"counter locations_completed_in_24h"}},
        CounterCase{"Combos", [] { User::IncreaseTotallNumberOfCombosGainded(6); },
                    User::GetTotallNumberOfCombosGainded, "totall_combo_value", 6,
                    Notices("totall_combo_value")},
        CounterCase{"Experience",
                    [] { User::IncreaseExperienceGainedValue(50); },
                    User::GetExperienceGainedValue,
                    "experience_gained",
                    50,
                    {}},
        CounterCase{"HelpRequestsAddOne",
                    [] { User::IncreaseHelpRequestSentCount(9); },
                    User::GetHelpRequestSentCount,
                    "help_request_sent",
                    1,
                    {}},
        CounterCase{"GiftsAddOne",
                    [] { User::IncreaseGiftSentCount(9); },
                    User::GetGiftSentCount,
                    "gift_sent",
                    1,
                    {}}),
    [](const ::testing::TestParamInfo<CounterCase>& info) { return info.param.name; });

TEST_F(StatisticsTest, StartUpAddsEveryNumericKeyOnceAndKeepsWhatIsThere) {
  TableRef stats = At({"statistics"}).AsTable();
  // Only numeric entries are counted, and all_game is left out. A counter added to or taken from
  // the start-up set changes the expected 68.
  int numbers = 0;
  for (const auto& [key, value] : stats->Entries())
    if (value.IsNumber() && key != Value("all_game")) ++numbers;
  EXPECT_EQ(numbers, 68);
  // These entries are containers, so the start-up has to create them as tables and not as the
  // number 0.
  for (const char* key : {"locations", "locations_unlocked_and_visited", "date_of_nights_played",
                          "gold_mastering_counter", "visited_new_friend", "ho_scenes"})
    EXPECT_TRUE(stats->Get(key).IsTable()) << key;
  // A value of the wrong type is used on purpose: the second start-up must fill missing keys only,
  // and neither correct nor reset what it finds.
  stats->Set("money_spent", "odd");
  stats->Set("locations", Table::Map({{"Platform", Table::New()}}));
  User::StatisticsInitialize();
  // Both the odd string and the location entry outlive the second start-up.
  EXPECT_EQ(stats->Get("money_spent"), Value("odd"));
  EXPECT_TRUE(GetPath(Value(stats), {"locations", "Platform"}).IsTable());
}

TEST_F(StatisticsTest, ACounterTheSaveLacksStartsFromZero) {
  // Setting nil takes the key away, as in a save that never had this counter. The add of 3 then
  // gives 3 without another start-up.
  At({"statistics"}).AsTable()->Set("items_bought", Value());
  User::IncreaseItemsBoughtValue(3);
  EXPECT_EQ(Stat("items_bought"), Value(3));
}

TEST_F(StatisticsTest, VisitFiguresOfANewLocationHaveTheirStartValues) {
  // Removing the table first makes the start-up build it again, so the location figures below
  // begin with no entries at all.
  Save()->Get("statistics").AsTable()->Set("locations", Value());
  User::StatisticsInitialize();
  EXPECT_TRUE(Stat("locations").AsTable()->Empty());
  // A location without an entry already reads as quantum 1, while its grind and completed count
  // read as 0.
  EXPECT_EQ(User::GetLocationGameQuantum("Platform"), 1);
  EXPECT_EQ(User::GetLocationGameGrind("Platform"), 0);
  EXPECT_EQ(User::GetLocationCompletedTimes("Platform"), 0);
  User::IncreaseLocationGameGrind("Platform");  // the first entry, before the begin report
  EXPECT_EQ(KalvoLogRecords::GetLocationGameGrind("Platform"), 1);
  // Creating the entry through the grind also filled the quantum with its start value 1, so the
  // analytics reader sees a complete entry.
  EXPECT_EQ(KalvoLogRecords::GetLocationGameQuantum("Platform"), 1);
  User::IncreaseLocationCompletedTimes("Platform");
  User::IncreaseLocationGameQuantum("Platform");
  EXPECT_EQ(User::GetLocationCompletedTimes("Platform"), 1);
  // The quantum starts from 1 and not from 0, so one increase gives 2, while the completed count
  // goes from 0 to 1.
  EXPECT_EQ(User::GetLocationGameQuantum("Platform"), 2);
  // A false field is filled with its start value before the increase.
  Stat("locations").AsTable()->Set("Cafe", Table::Map({{"game_quantum", false}}));
  User::IncreaseLocationGameQuantum("Cafe");
  // The false field is first set to the start value 1, then raised to 2.
  EXPECT_EQ(User::GetLocationGameQuantum("Cafe"), 2);
  // An empty location name is refused with an assertion, so no entry can be made under an empty
  // key.
  EXPECT_THROW(User::IncreaseLocationGameGrind(""), GameAssertion);
}

TEST_F(StatisticsTest, PenaltiesAndGoldCountersCountPerLocation) {
  User::IncreaseLocationPenaltyGained("Cafe");
  User::IncreaseLocationPenaltyGained("Cafe");
  // The penalty is read by its full path, as the count lives under ho_scenes and not in the
  // locations table used by the visit figures.
  EXPECT_EQ(At({"statistics", "ho_scenes", "Cafe", "penalty"}), Value(2));
  // Reading before the first increase gives 0 and does not need an entry.
  EXPECT_EQ(User::GetGoldMasteringCounter("Cafe"), 0);
  User::IncreaseGoldMasteringCounter("Cafe");
  EXPECT_EQ(User::GetGoldMasteringCounter("Cafe"), 1);
}

TEST_F(StatisticsTest, AnUnlockedLocationIsListedAndAnnouncedOnce) {
  // Drops the lines of the set-up, so the list below holds only what the three unlock calls
  // announce.
  Take();
  User::SetUnlockedLocationValue("Platform");
  User::SetUnlockedLocationValue("Platform");
  User::SetUnlockedLocationValue("Cafe");
  // Three calls give two pairs of notices: the repeated Platform is already listed and stays
  // silent.
  EXPECT_EQ(Take(), (Strings{"counter locations_unlocked", "gained locations_unlocked",
                             "counter locations_unlocked", "gained locations_unlocked"}));
  EXPECT_EQ(User::GetNumberOfUnlockedLocations(), 2);
  EXPECT_TRUE(User::IsLocationUnlockedAndVisited("Platform"));
  // A location that was never unlocked reads as false and raises no assertion.
  EXPECT_FALSE(User::IsLocationUnlockedAndVisited("Porch"));
}

// Received stamps by source: what is added and what the changed flag becomes.
struct ReceivedCase {
  const char* name;
  Value flag_before;  // nil: as the start-up left it (the number 0)
  std::vector<std::pair<const char*, double>> amounts;
  double totem_after;
  double purchased_after;
  // A Value and not a bool, because an untouched flag must still be the number 0, which differs
  // from false.
  Value flag_after;
};
void PrintTo(const ReceivedCase& c, std::ostream* os) {
  *os << c.name;
}

// Runs the stamps test once for each ReceivedCase, on top of the statistics set-up.
class ReceivedTest : public StatisticsTest, public ::testing::WithParamInterface<ReceivedCase> {};

TEST_P(ReceivedTest, AddsBySourceAndRaisesTheFlagOnAChange) {
  const ReceivedCase& c = GetParam();
  // Nil means leave the flag alone. Writing it would remove the number 0 that the start-up stored,
  // and that state is a case of its own.
  if (!c.flag_before.IsNil())
    At({"statistics"}).AsTable()->Set("stamps_received_data_changed", c.flag_before);
  TableRef amounts = Table::New();
  for (const auto& [source, amount] : c.amounts) amounts->Set(source, amount);
  User::AddReceivedStampsValue(amounts);
  TableRef received = User::GetReceivedStampsTable();
  // Both totals are checked in every case, so an amount booked under the wrong source would show.
  EXPECT_EQ(received->Get("totem"), Value(c.totem_after));
  EXPECT_EQ(received->Get("purchased"), Value(c.purchased_after));
  EXPECT_EQ(User::ReceivedStampsDataChanged(), c.flag_after);
}

// Only a real change raises the flag: adding 0 leaves false as false and a fresh 0 as 0, while 5
// from totem turns false into true. Of lottery 9 and purchased 2, only the 2 is booked; the
// unknown name adds nothing to either total.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReceivedTest,
    ::testing::Values(
        ReceivedCase{"ZeroOnAClearedFlag", Value(false), {{"purchased", 0}}, 0, 0, Value(false)},
        ReceivedCase{"TotemSetsTheFlag", Value(false), {{"totem", 5}}, 5, 0, Value(true)},
        ReceivedCase{"AFreshFlagCountsAsSet", Value(), {{"purchased", 0}}, 0, 0, Value(0)},
        ReceivedCase{"OtherNamesAreIgnored",
                     Value(false),
                     {{"lottery", 9}, {"purchased", 2}},
                     0,
                     2,
                     Value(true)}),
    [](const ::testing::TestParamInfo<ReceivedCase>& info) { return info.param.name; });

TEST_F(StatisticsTest, TheAnalyticsRecordsReadTheSameCounters) {
  // A fresh save reports once: its flags hold the number 0.
  EXPECT_TRUE(KalvoLogRecords::ReceivedCoinsDataChanged());
  User::AddReceivedCoinsValue(Table::Map({{"dailyreward", 7}, {"kithaven", 1}}));
  KalvoLogRecords::ReceivedCounters coins = KalvoLogRecords::GetReceivedCoinsTable();
  // The analytics side gets the sources by position instead of by name: dailyreward is at index 1
  // and kithaven at index 6. Moving a source in that order would break these two lines.
  EXPECT_EQ(coins[1], 7);
  EXPECT_EQ(coins[6], 1);
  // Writes through to the same flag that User reads, so the next report is held back until a new
  // change.
  KalvoLogRecords::SetReceivedCoinsDataChanged(false);
  EXPECT_EQ(User::ReceivedCoinsDataChanged(), Value(false));
  EXPECT_FALSE(KalvoLogRecords::ReceivedCoinsDataChanged());
}

TEST_F(StatisticsTest, BonusUsesByTheirIds) {
  User::IncreaseNumberOfLampUsed(2);
  User::IncreaseNumberOfPhotosUsed(1);
  // The id has to lead to the same counter as the named adder: 2 lamps and 1 photo, as added
  // above.
  EXPECT_EQ(User::GetNumberOfBonusUsedById(GameBonusId::LAMP), 2);
  EXPECT_EQ(User::GetNumberOfBonusUsedById(GameBonusId::PHOTO), 1);
  // Ids whose counters were not raised in this test give 0.
  EXPECT_EQ(User::GetNumberOfBonusUsedById(GameBonusId::SUN), 0);
  EXPECT_EQ(User::GetNumberOfBonusUsedById(GameBonusId::PAWN), 0);
}

TEST_F(StatisticsTest, TheComboBestCountsFromTheAchievementLevelAndNeverFalls) {
  SetLevel(2);  // below achievements_wait_until_level 3
  Take();
  User::SetMaximumComboAchieved(7);
  // Below the level the combo of 7 is neither stored nor announced.
  EXPECT_EQ(User::GetMaximumComboAchieved(), 0);
  EXPECT_TRUE(Take().empty());
  // Level 3 itself is enough, so the limit is inclusive.
  SetLevel(3);
  User::SetMaximumComboAchieved(7);
  EXPECT_EQ(Take(), Strings{"counter maximum_combo_value"});
  User::SetMaximumComboAchieved(4);  // a weaker visit
  // The weaker combo of 4 does not replace 7, yet the notice is sent again: it follows the call
  // and not a new best.
  EXPECT_EQ(User::GetMaximumComboAchieved(), 7);
  EXPECT_EQ(Take(), Strings{"counter maximum_combo_value"});
}

TEST_F(StatisticsTest, EventQuestCountersExistForTheirEventsOnly) {
  User::IncreaseEventQuestsCompletedValue(SelectorSkins::HALLOWEEN);
  // Adding for this event must do nothing, neither failing nor touching the counter of the other
  // Halloween event.
  User::IncreaseEventQuestsCompletedValue(SelectorSkins::HALLOWEEN_2014);
  EXPECT_EQ(Stat("halloween_2015_quests_completed"), Value(1));
  // Still 1 after both calls, which shows that the second one was not booked under the 2015 key.
  EXPECT_EQ(User::GetEventQuestsCompletedValue(SelectorSkins::HALLOWEEN), 1);
  EXPECT_EQ(User::GetEventQuestsCompletedValue(SelectorSkins::HALLOWEEN_2014), 0);
  // An event without a counter reads as 0.
  EXPECT_EQ(User::GetEventQuestsCompletedValue(SelectorSkins::AUTUMN), 0);
}

TEST_F(StatisticsTest, GoldFiguresComeFromMastery) {
  // Three locations at level 5 stand exactly on the limit for a golden medal. Porch at 8 is above
  // it and Attic at 4 just below, so the count is 4 out of five locations.
  for (const char* location : {"Platform", "Cafe", "Puzzle"})
    User::SetLocationMasteringLevel(location, 5);
  User::SetLocationMasteringLevel("Porch", 8);
  User::SetLocationMasteringLevel("Attic", 4);
  EXPECT_EQ(User::GetNumberLocationGoldenMedals(), 4);
  EXPECT_EQ(User::GetNumberOfGoldHouseUpgrades(), 1);
  // Setting the mastery levels may have left lines in the journal; they are dropped before the
  // three calls below.
  Take();
  User::CheckNumberOfGoldHouseUpgrades();
  User::CheckNumberLocationGoldenMedals(3);
  User::IncreaseAchievementLevelUp();
  // The pairs follow the order of the calls, houses, locations, then level up, each with its
  // counter notice first.
  EXPECT_EQ(Take(), (Strings{"counter gold_houses", "gained gold_houses", "counter gold_locations",
                             "gained gold_locations", "counter level_up", "gained level_up"}));
}

TEST_F(StatisticsTest, TheOnceADayDatesAreKeptAsGivenAndCleared) {
  // The three dates share one contract, so a row holds just the save key and the two functions to
  // call.
  struct Case {
    const char* key;
    void (*set)(const TableRef&);
    TableRef (*get)();
  };
  const Case cases[] = {
      {"date_of_nights_played", User::SetDateOfNightsPlayed, User::GetDateOfNightsPlayed},
      {"date_of_mornings_played", User::SetDateOfMorningsPlayed, User::GetDateOfMorningsPlayed},
      {"date_locations_completed", User::SetDateOfLocationCompleted,
       User::GetDateOfLocationCompleted},
  };
  for (const Case& c : cases) {
    // Adds the key to any failure message, as the checks look the same for all three rows.
    SCOPED_TRACE(c.key);
    TableRef date = Table::Map({{"year", 2026}, {"month", 3}, {"day", 10}, {"hour", 22}});
    c.set(date);
    // The date comes back as it was handed in, with the hour, and the save holds it under the
    // expected key.
    EXPECT_EQ(c.get(), date);
    EXPECT_EQ(Stat(c.key), Value(date));
    // A null reference clears the date, and the getter then returns null and not an empty table,
    // so callers have to test for it.
    c.set(nullptr);
    EXPECT_EQ(c.get(), nullptr);
  }
}

TEST_F(StatisticsTest, PlainFiguresStoreWhatTheyAreGiven) {
  User::SetFriendCount(12);
  // Stored under a key ending in _temp, which the check below pins. The setter writes the figure
  // as given, without the level and best-value rules of SetMaximumComboAchieved.
  User::SetMaximumComboAchievedValue(4);
  EXPECT_EQ(User::GetFriendCount(), 12);
  EXPECT_EQ(User::GetMaximumComboAchievedValue(), 4);
  EXPECT_EQ(Stat("friends_count"), Value(12));
  EXPECT_EQ(Stat("maximum_combo_achieved_temp"), Value(4));
  User::IncreaseLocationCompletedTimes("Platform");
  // The list is keyed by location name, and each entry holds its count under completed.
  EXPECT_EQ(GetPath(Value(User::GetLocationCompletedList()), {"Platform", "completed"}), Value(1));
}

TEST_F(StatisticsTest, PendingMapsAndTheFirstSession) {
  // Written through User and read through KalvoLogRecords, which proves that both work on one map.
  User::setKalvoOffer("appOpen", true);
  EXPECT_EQ(GetPath(Value(KalvoLogRecords::getKalvoOffers()), {"appOpen"}), Value(true));
  User::clearKalvoOffers();
  // Clearing leaves an empty table and not null, so a caller may go on using the result. The tabs
  // and popups below keep the same rule.
  EXPECT_TRUE(User::getKalvoOffers()->Empty());
  User::setKHVLTabs("profile", true);
  EXPECT_EQ(User::getKHVLTabs()->Get("profile"), Value(true));
  User::clearKHVLTabs();
  EXPECT_TRUE(User::getKHVLTabs()->Empty());
  User::setKHVLPopups("gift", true);
  EXPECT_EQ(User::getKHVLPopups()->Get("gift"), Value(true));
  User::clearKHVLPopups();
  EXPECT_TRUE(User::getKHVLPopups()->Empty());
  // Before the first session is recorded the optional is empty, which is not the same as a time of
  // 0.
  EXPECT_FALSE(User::GetFirstSessionTime());
  KalvoLogRecords::SetFirstSessionTime(120);
  EXPECT_EQ(User::GetFirstSessionTime(), std::optional<double>(120));
  // The time is kept as a number at the top level of the save, outside the statistics table.
  EXPECT_TRUE(Save()->RawGet("__first_session_time").IsNumber());
}

}  // namespace
}  // namespace qm::testing::feature
