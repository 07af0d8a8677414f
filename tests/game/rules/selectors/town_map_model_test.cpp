// The town map's rules against its model, with no game started: the arrival's order and the
// facts each step is held by (read when the step comes, so a step can change what follows), the
// daily award's check at each of its terms, the houses and their dialogs, the houses' bars, the
// zooms, the arrival's zoom and badge house, what an emptied dialog queue does, and the award
// that waits for an empty dialog queue.
#include "game/rules/selectors/town_map_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/case_names.h"

namespace qm::testing {
namespace {

using Step = TownMapModel::ArrivalStep;

// The arrival as a map would answer it: facts a step may change, and the steps done in order.
class ArrivalRecorder : public TownMapModel::Arrival {
 public:
  // Unset means the choice has not been made yet, true that the tutorial is skipped, false that it
  // is kept, so a plain bool would not do.
  std::optional<bool> skip;
  bool tutorial_active = false;
  bool super_user = false;
  bool past_the_tutorial = false;
  bool map_stages_held = false;
  // Set to true it holds the award back rather than paying it: PaySceneAward is then left out and
  // the quest catch-ups still follow.
  bool holds_scene_award = false;
  bool queue_empty = true;
  bool player_changing = false;
  // What a step does to the facts, as the game's own step would.
  std::map<Step, std::function<void(ArrivalRecorder&)>> effects;
  std::vector<Step> steps;

  // The answers read the fields anew at each call, never a copy, so an effect run in Do changes
  // what Arrive learns next.
  std::optional<bool> TutorialSkip() const override { return skip; }
  bool TutorialActive() const override { return tutorial_active; }
  bool SuperUser() const override { return super_user; }
  bool StartsPastTheTutorial() const override { return past_the_tutorial; }
  bool MapStagesHeld() const override { return map_stages_held; }
  bool HoldsSceneAward() const override { return holds_scene_award; }
  bool DialogQueueEmpty() const override { return queue_empty; }
  bool PlayerChanging() const override { return player_changing; }
  // Records the step before its effect runs. A step with no entry in effects is only recorded and
  // leaves the facts as they were.
  void Do(Step step) override {
    steps.push_back(step);
    if (auto it = effects.find(step); it != effects.end()) it->second(*this);
  }

  bool Did(Step step) const { return std::find(steps.begin(), steps.end(), step) != steps.end(); }
};

// The steps of a first run as the game does them: skipping ends the tutorial, keeping it starts it.
void GameEffects(ArrivalRecorder& arrival) {
  // These effects close the loop between steps and facts. Without them the skip would still be
  // unset after SkipTutorial, and a first run past the tutorial would not get its zoom to the
  // house.
  arrival.effects[Step::SkipTutorial] = [](ArrivalRecorder& a) {
    a.skip = true;
    a.tutorial_active = false;
  };
  arrival.effects[Step::KeepTutorial] = [](ArrivalRecorder& a) {
    a.skip = false;
    a.tutorial_active = true;
  };
}

TEST(TownMapArrivalTest, ReturningPlayerArrivesInTheMapsOrder) {
  ArrivalRecorder arrival;
  // The other facts keep their defaults: no tutorial, an empty queue and nothing held. GameEffects
  // is not needed, since with skip set no step has to decide it.
  arrival.skip = true;
  TownMapModel::Arrive(arrival);
  std::vector<Step> expected = {
      Step::InitializePanels, Step::AttachTutorialStages, Step::RestoreDialogs,
      Step::ZoomToHouse,      Step::PaySceneAward,        Step::QuestCatchUps,
      Step::BuyAndUseMatch,   Step::BaseFadeIn,           Step::UpdateProfile};
  // The notices come from the model's own list, so this test fixes only where the group stands. A
  // changed order inside the list is caught by the next test, which spells it out.
  expected.insert(expected.end(), TownMapModel::kArrivalNotices.begin(),
                  TownMapModel::kArrivalNotices.end());
  expected.insert(expected.end(),
                  {Step::Settle, Step::InitializeEvents, Step::CustomTutorial, Step::SyncAndSave,
                   Step::FriendsVisitOverview, Step::WelcomePromoOffer, Step::CollectionCounters,
                   Step::ReportArrival});
  EXPECT_EQ(arrival.steps, expected);
}

TEST(TownMapArrivalTest, NoticesComeInTheGamesOrder) {
  EXPECT_EQ(
      std::vector<Step>(TownMapModel::kArrivalNotices.begin(), TownMapModel::kArrivalNotices.end()),
      (std::vector<Step>{Step::NewLocationUnlocked, Step::UpgradeHouseNotify, Step::DailyAwardCheck,
                         Step::GameUpdate, Step::AmuletsByLevelUp, Step::AmuletsByDate,
                         Step::AmuletChestOffer, Step::RemoveKilledAmulets, Step::GiveGift,
                         Step::HouseBadgeUpdate, Step::UnpackedChestOffers,
                         Step::EventItemsExchange}));
}

// The two lists are samples: a step named in neither is not checked, and the order is not either.
struct ArrivalCase {
  std::string name;
  // Runs after GameEffects, so a case can add an effect of its own or replace one.
  std::function<void(ArrivalRecorder&)> setup;
  std::vector<Step> done;
  std::vector<Step> not_done;
};

std::ostream& operator<<(std::ostream& out, const ArrivalCase& c) {
  return out << c.name;
}

class TownMapArrivalCaseTest : public ::testing::TestWithParam<ArrivalCase> {};

TEST_P(TownMapArrivalCaseTest, HoldsEachStepByItsFacts) {
  ArrivalRecorder arrival;
  GameEffects(arrival);
  GetParam().setup(arrival);
  TownMapModel::Arrive(arrival);
  for (Step step : GetParam().done)
    EXPECT_TRUE(arrival.Did(step)) << "step " << static_cast<int>(step) << " missing";
  for (Step step : GetParam().not_done)
    EXPECT_FALSE(arrival.Did(step)) << "step " << static_cast<int>(step) << " done";
}

// In the first case nothing is set: KeepTutorial turns the tutorial on, and the active tutorial
// then holds back the notices and events. In the second, SkipTutorial sets skip to true first, so
// the zoom, notices and events follow in the same arrival.
INSTANTIATE_TEST_SUITE_P(
    Facts, TownMapArrivalCaseTest,
    ::testing::Values(
        ArrivalCase{"first_run_plays_the_tutorial",
                    [](ArrivalRecorder&) {},
                    {Step::KeepTutorial, Step::TutorialFadeInAction, Step::PaySceneAward},
                    {Step::OpenSkipTutorial, Step::SkipTutorial, Step::ZoomToHouse,
                     Step::NewLocationUnlocked, Step::EventItemsExchange, Step::InitializeEvents}},
        // The skip decided in this arrival counts for the zoom and the notices that follow.
        ArrivalCase{"first_run_past_the_tutorial_skips_it_and_zooms",
                    [](ArrivalRecorder& a) { a.past_the_tutorial = true; },
                    {Step::SkipTutorial, Step::ZoomToHouse, Step::NewLocationUnlocked,
                     Step::InitializeEvents},
                    {Step::KeepTutorial, Step::OpenSkipTutorial, Step::TutorialFadeInAction}},
        ArrivalCase{"super_user_is_offered_the_choice_first",
                    [](ArrivalRecorder& a) {
                      // The offer comes before the check for a player past the tutorial, so both
                      // facts are set. OpenSkipTutorial changes no fact here: skip stays unset,
                      // which is not enough for the zoom, and the tutorial stays inactive, which
                      // lets the notices through.
                      a.super_user = true;
                      a.past_the_tutorial = true;
                    },
                    {Step::OpenSkipTutorial, Step::NewLocationUnlocked},
                    {Step::SkipTutorial, Step::KeepTutorial, Step::TutorialFadeInAction,
                     Step::ZoomToHouse}},
        ArrivalCase{"held_map_stages_keep_the_fade_in_action_back",
                    [](ArrivalRecorder& a) {
                      // The choice is to keep the tutorial but it is not active, so the notices
                      // run. Held stages stop the fade-in action, not the attaching of the stages.
                      a.skip = false;
                      a.map_stages_held = true;
                    },
                    {Step::AttachTutorialStages, Step::NewLocationUnlocked},
                    {Step::TutorialFadeInAction, Step::ZoomToHouse}},
        ArrivalCase{"tutorial_holds_the_scene_award",
                    [](ArrivalRecorder& a) {
                      a.skip = true;
                      a.holds_scene_award = true;
                    },
                    {Step::QuestCatchUps},
                    {Step::PaySceneAward}},
        ArrivalCase{"waiting_dialog_holds_the_match_and_the_custom_tutorial",
                    [](ArrivalRecorder& a) {
                      a.skip = true;
                      a.queue_empty = false;
                    },
                    {Step::Settle},
                    {Step::BuyAndUseMatch, Step::CustomTutorial}},
        ArrivalCase{"notice_that_queues_a_dialog_holds_the_custom_tutorial",
                    [](ArrivalRecorder& a) {
                      a.skip = true;
                      // GiveGift stands between the two steps that need an empty queue. The match
                      // is bought while it is still empty, and the custom tutorial, asked later,
                      // finds a dialog waiting. Reading the queue once at the start would run
                      // both.
                      a.effects[Step::GiveGift] = [](ArrivalRecorder& b) { b.queue_empty = false; };
                    },
                    {Step::BuyAndUseMatch},
                    {Step::CustomTutorial}},
        ArrivalCase{"active_tutorial_holds_notices_and_events",
                    [](ArrivalRecorder& a) {
                      // An active tutorial holds back the notices as a group and the events, but
                      // not the custom tutorial, which depends on the queue.
                      a.skip = false;
                      a.tutorial_active = true;
                    },
                    {Step::UpdateProfile, Step::Settle, Step::CustomTutorial},
                    {Step::NewLocationUnlocked, Step::DailyAwardCheck, Step::HouseBadgeUpdate,
                     Step::InitializeEvents}},
        ArrivalCase{"changing_player_reports_nothing",
                    [](ArrivalRecorder& a) {
                      a.skip = true;
                      // Withholds the closing report, while the collection counters just before it
                      // still run.
                      a.player_changing = true;
                    },
                    {Step::CollectionCounters},
                    {Step::ReportArrival}}),
    ByName());

struct DailyCase {
  std::string name;
  // Filled by position in the cases: held by the run, the skip choice, tutorial completed, map
  // stages held. The choice may be unset.
  TownMapModel::DailyAwardFacts facts;
  bool due;
};

std::ostream& operator<<(std::ostream& out, const DailyCase& c) {
  return out << c.name;
}

class TownMapDailyAwardTest : public ::testing::TestWithParam<DailyCase> {};

TEST_P(TownMapDailyAwardTest, ChecksOutsideAFirstRunsTutorial) {
  EXPECT_EQ(TownMapModel::DailyAwardCheckDue(GetParam().facts), GetParam().due);
}

// A hold by the run refuses whatever the rest says, even with the tutorial skipped and completed.
// Otherwise the check is refused only when the choice is to keep the tutorial and it is neither
// completed nor its stages held; an unset choice counts as due.
INSTANTIATE_TEST_SUITE_P(
    Terms, TownMapDailyAwardTest,
    ::testing::Values(DailyCase{"skipped_tutorial", {false, true, false, false}, true},
                      DailyCase{"held_by_the_run", {true, true, true, false}, false},
                      DailyCase{"tutorial_under_way", {false, false, false, false}, false},
                      DailyCase{"tutorial_completed", {false, false, true, false}, true},
                      DailyCase{"map_stages_held", {false, false, false, true}, true},
                      DailyCase{"choice_not_made", {false, std::nullopt, false, false}, true}),
    ByName());

// Houses a, b, c with every figure different; b has all its locations locked.
TEST(TownMapHousesTest, FillsEveryBarButAllLockedHousesInOrder) {
  const std::map<std::string, double, std::less<>> progress{{"a", 10}, {"b", 20}, {"c", 30}};
  // The readers are, in order, all locations locked, progress, and a flag that HouseFill passes on
  // as its last field.
  const TownMapModel::HouseReaders readers{
      [](std::string_view id) { return id == "b"; },
      [&](std::string_view id) { return progress.find(id)->second; },
      [](std::string_view id) { return id == "c"; }};
  TownMapModel model;
  model.SetHouses({"a", "b", "c"});
  // The first field is the place in the full list of houses, not in the result: b is left out, and
  // c still keeps 2.
  EXPECT_EQ(model.HouseFills(readers),
            (std::vector<TownMapModel::HouseFill>{{0, "a", 10, false}, {2, "c", 30, true}}));
}

TEST(TownMapHousesTest, KeepsWhichHouseDialogsAreMadeUntilTheyAreDropped) {
  TownMapModel model;
  model.SetHouses({"a", "b"});
  EXPECT_FALSE(model.HouseDialogMade("a"));
  model.SetHouseDialogMade("b");
  model.SetHouseDialogMade("b");
  EXPECT_FALSE(model.HouseDialogMade("a"));
  EXPECT_TRUE(model.HouseDialogMade("b"));
  // Dropping clears the marks for the dialogs but keeps the list of houses.
  model.DropHouseDialogs();
  EXPECT_FALSE(model.HouseDialogMade("b"));
  EXPECT_EQ(model.houses(), (std::vector<std::string>{"a", "b"}));
}

TEST(TownMapHousesTest, SubscribesToTheEmptyQueueOnce) {
  TownMapModel model;
  // The first call returns true and takes the subscription; later calls return false, so a caller
  // that subscribes on true does it once.
  EXPECT_TRUE(model.TakeFillSubscription());
  EXPECT_FALSE(model.TakeFillSubscription());
  EXPECT_FALSE(model.TakeFillSubscription());
}

std::optional<std::string> HouseOf(std::string_view location) {
  if (location == "PorchLocation") return "porch_house";
  if (location == "AtticLocation") return "attic_house";
  return std::nullopt;
}

Value Screen(const std::string& id, const std::string& type) {
  return Value(Table::Map({{"id", id}, {"type", type}}));
}

struct HistoryCase {
  std::string name;
  // A function, not a table, so that the history is built inside the running test and not when the
  // cases are registered.
  std::function<TableRef()> history;
  std::optional<std::string> house;
};

std::ostream& operator<<(std::ostream& out, const HistoryCase& c) {
  return out << c.name;
}

class TownMapZoomTest : public ::testing::TestWithParam<HistoryCase> {};

TEST_P(TownMapZoomTest, ZoomsOntoTheHouseOfTheLastScreen) {
  EXPECT_EQ(TownMapModel::ArrivalZoomHouse(GetParam().history(), HouseOf), GetParam().house);
}

INSTANTIATE_TEST_SUITE_P(
    History, TownMapZoomTest,
    ::testing::Values(HistoryCase{"no_history", [] { return TableRef(); }, std::nullopt},
                      HistoryCase{"empty_history", [] { return Table::New(); }, std::nullopt},
                      HistoryCase{"last_of_two_houses",
                                  [] {
                                    // Both screens have a house, so this shows that the last one
                                    // wins, not the first match.
                                    return Table::List({Screen("PorchLocation", "hidden"),
                                                        Screen("AtticLocation", "hidden")});
                                  },
                                  "attic_house"},
                      HistoryCase{"last_in_no_house",
                                  [] {
                                    // There is no falling back: the Porch before it has a house,
                                    // but the last screen has none, so there is no zoom.
                                    return Table::List({Screen("PorchLocation", "hidden"),
                                                        Screen("SelectorScreen", "adventure")});
                                  },
                                  std::nullopt},
                      HistoryCase{"last_without_id",
                                  [] {
                                    return Table::List({Value(Table::Map({{"type", "hidden"}}))});
                                  },
                                  std::nullopt},
                      HistoryCase{"last_not_a_record",
                                  [] { return Table::List({Value("PorchLocation")}); },
                                  std::nullopt}),
    ByName());

struct PreviousCase {
  std::string name;
  std::function<TableRef()> previous;
  std::optional<std::string> house;
};

std::ostream& operator<<(std::ostream& out, const PreviousCase& c) {
  return out << c.name;
}

class TownMapBadgeTest : public ::testing::TestWithParam<PreviousCase> {};

// Both conditions are needed, the type hidden and a location with a house: a puzzle in the Porch
// gives no badge, nor does a hidden scene in the garden.
TEST_P(TownMapBadgeTest, OffersTheBadgeOfAHiddenSceneHouse) {
  EXPECT_EQ(TownMapModel::BadgeUpdateHouse(GetParam().previous(), HouseOf), GetParam().house);
}

INSTANTIATE_TEST_SUITE_P(
    Previous, TownMapBadgeTest,
    ::testing::Values(
        PreviousCase{"hidden_scene_of_a_house",
                     [] { return Screen("PorchLocation", "hidden").AsTable(); }, "porch_house"},
        PreviousCase{"puzzle_of_a_house",
                     [] { return Screen("PorchLocation", "puzzle").AsTable(); }, std::nullopt},
        PreviousCase{"hidden_scene_of_no_house",
                     [] { return Screen("GardenLocation", "hidden").AsTable(); }, std::nullopt},
        PreviousCase{"no_previous_screen", [] { return TableRef(); }, std::nullopt}),
    ByName());

// The layout's zoom with every figure different: a default scale and point, a least scale.
TownMapModel ZoomedModel() {
  TownMapModel model;
  model.SetZoom({0.7, {300, 200}, 0.4});
  return model;
}

TEST(TownMapZoomTargetTest, ZoomsOntoAHouseAtItsOwnScaleElseTheDefault) {
  const TownMapModel model = ZoomedModel();
  EXPECT_EQ(model.HouseZoom({50, 60}, 0.9), (TownMapModel::ZoomTarget{{50, 60}, 0.9, 0.001}));
  // Only the scale falls back to the default of 0.7; the point stays the one asked for.
  EXPECT_EQ(model.HouseZoom({50, 60}, std::nullopt),
            (TownMapModel::ZoomTarget{{50, 60}, 0.7, 0.001}));
}

TEST(TownMapZoomTargetTest, TheCentreIsTheDefaultPointAtTheDefaultOrTheLeastScale) {
  const TownMapModel model = ZoomedModel();
  EXPECT_EQ(model.CentreZoom(), (TownMapModel::ZoomTarget{{300, 200}, 0.7, 0.001}));
  // Zooming out keeps the default point and takes the least scale 0.4; its last figure, 0.8, also
  // differs from the 0.001 of the other zooms.
  EXPECT_EQ(model.OutZoom(), (TownMapModel::ZoomTarget{{300, 200}, 0.4, 0.8}));
}

TEST(TownMapQueueTest, AnEmptiedQueueRunsTheColumnsStepsOnlyOnceItsRemovalsSettled) {
  using QueueStep = TownMapModel::QueueStep;
  const std::vector<QueueStep> always = {QueueStep::MasteringFireworks,
                                         QueueStep::TotemsQueueEmptied, QueueStep::CustomTutorial};
  EXPECT_EQ(TownMapModel::QueueEmptied(false), always);
  std::vector<QueueStep> settled = {QueueStep::EmptyQueueListeners, QueueStep::UpdateQuestPanel,
                                    QueueStep::BuyAndUseMatch, QueueStep::ShowStopQuest};
  // The settled steps come first, so the listeners and the quest panel are served before the three
  // steps that run in both cases.
  settled.insert(settled.end(), always.begin(), always.end());
  EXPECT_EQ(TownMapModel::QueueEmptied(true), settled);
}

TEST(TownMapAwardTest, WaitingAwardDropsOnlyOnAnEmptyQueue) {
  int drops = 0;
  // The comma expression counts the call and then gives the drop's result, so drops shows whether
  // the callback ran at all.
  EXPECT_EQ(TownMapModel::DropAward(false, [&] { return ++drops, true; }), std::nullopt);
  EXPECT_EQ(drops, 0);
  EXPECT_EQ(TownMapModel::DropAward(true, [&] { return ++drops, true; }), std::optional(true));
  // An empty optional means the drop was not tried, false that it was tried and gave false. A
  // caller must keep the two apart.
  EXPECT_EQ(TownMapModel::DropAward(true, [&] { return ++drops, false; }), std::optional(false));
  EXPECT_EQ(drops, 2);
}

}  // namespace
}  // namespace qm::testing
