// The achievement progress reported to the game service over the shipped groups, balance and store
// variants: the percent sent for each reported level, the groups a report walks, and how the
// results, in whatever order and timing they arrive, leave each group's submit flag.
#include "game/rules/achievements/game_center_achievements.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/error.h"
#include "engine/callbacks.h"
#include "engine/engine.h"
#include "engine/text_files.h"
#include "game/common/constants/game_constants.h"
#include "game/common/constants/store_info.h"
#include "game/data/balance/balance_access.h"
#include "game/data/items_data/common_achievements.h"
#include "game/profile/user/user.h"
#include "game/profile/user/user_statistics.h"
#include "game/rules/achievements/achievement_fixture.h"
#include "game/rules/achievements/achievement_system.h"
#include "game/store/user_saves.h"
#include "services/local_game_service.h"
#include "services/services.h"
#include "support/expect_assertion.h"
#include "support/test_run.h"

namespace qm::testing {
namespace {

using Percents = std::map<std::string, int>;  // store id -> percent

// Runs reports against a local service whose answers a test can plan. A report turns flagged
// groups into submissions, which are recorded at once; the answers arrive while frames run, and
// they decide whether a group's submit flag is cleared or kept.
class GameCenterTest : public AchievementRunTest {
 protected:
  void SetUp() override {
    AchievementRunTest::SetUp();
    if (HasFatalFailure()) return;
    StoreInfo::InstallDefault(FromSourceTree);
    services::Install(service_);
  }

  // Reads the store variants from the source tree instead of the installed copy of the shipped
  // files.
  static std::string FromSourceTree(const std::string& unit) {
    return std::string(QM_SOURCE_DIR) + "/" + unit + ".tbl";
  }
  // The store id of a level in the current variant.
  static std::string Id(const std::string& level) {
    // Looks the id up on each call, so expected values follow the variant loaded at that moment. A
    // level without an id fails the test, so call it only for reported levels.
    std::optional<std::string> id = StoreInfo::AchievementId(level);
    EXPECT_TRUE(id) << level;
    return id.value_or("");
  }
  // What the service received since the last call, by store id.
  Percents Received() {
    // Returns only what is new and moves seen_ on, so a second call with no report in between
    // gives an empty map. If one id was sent twice in between, the later percent stays.
    Percents got;
    for (std::size_t i = seen_; i < service_->submissions().size(); ++i)
      got[service_->submissions()[i].achievement_id] = service_->submissions()[i].percent;
    seen_ = service_->submissions().size();
    return got;
  }
  static bool Flag(const char* group) { return AchievementSystem::GetGroupSubmitValue(group); }
  // Writes the state directly, so a test can flag a single group and know that a report walks that
  // group alone.
  static void ClearFlags() {
    for (auto& [group, submit] : qm::Run().Get<AchievementSystem::State>().achievements_groups)
      submit = false;
  }
  // Answers are delivered only while frames run. Until then a test sees the flags as they were
  // when the submission went out.
  void Frames(double ms) { engine::Pump(ms, 16); }

  std::shared_ptr<services::LocalGameService> service_ =
      std::make_shared<services::LocalGameService>();
  std::size_t seen_ = 0;
};

// ---- the percent of each reported level

struct PercentCase {
  const char* name;
  const char* group;
  // A plain function pointer, so that one test body can drive any of the statistics.
  void (*raise)(double);
  double amount;
  // level id -> percent sent; a level not listed sends nothing
  std::map<std::string, int> sent;
};

// Lets GoogleTest name the case in its messages instead of dumping the bytes of the struct.
void PrintTo(const PercentCase& c, std::ostream* os) {
  *os << c.name;
}

class GameCenterPercentTest : public GameCenterTest,
                              public ::testing::WithParamInterface<PercentCase> {};

// No frames are run here: a submission is recorded when it is sent, so its percent can be checked
// before any answer.
TEST_P(GameCenterPercentTest, SendsTheWholePercentOfEachReportedLevel) {
  const PercentCase& c = GetParam();
  c.raise(c.amount);
  GameCenterSubmitAchievement(c.group);
  Percents expected;
  // Cases are written with the game's level ids and are translated here, because the service
  // records store ids. The maps are compared as a whole, so an extra submission fails as well.
  for (const auto& [level, percent] : c.sent) expected[Id(level)] = percent;
  EXPECT_EQ(Received(), expected);
}

// The four wrappers give the User calls one common signature, which the case table needs.
void RaiseEnergySpent(double amount) {
  User::IncreaseEnergySpentValue(amount);
}
void RaiseFastRuns(double amount) {
  User::IncreaseNumberOfLocationsCompletedInTime(amount);
}
void RaiseBlackCats(double amount) {
  User::IncreaseNumberOfBlackCatsCollected(amount);
}
void RaiseMoneySpent(double amount) {
  User::IncreaseMoneySpentValue(amount);
}

// The percent is progress * 100 / target, rounded down and held at 100: 499 of 500 is 99.8 and
// sends 99, 600 of 500 sends 100, and 7 fast runs of 30 are 23.3 and send 23. Only some levels of
// a group are reported, so passing the first fast-run target of 5 sends nothing for that level.
INSTANTIATE_TEST_SUITE_P(
    WorkedValues, GameCenterPercentTest,
    ::testing::Values(
        // 0.8 percent rounds down to 0, and nothing is sent
        PercentCase{"Progress4Of500SendsNothing", "energy_spent", RaiseEnergySpent, 4, {}},
        PercentCase{"Progress499Of500Sends99",
                    "energy_spent",
                    RaiseEnergySpent,
                    499,
                    {{"achievement_energy_spent_02", 99}, {"achievement_energy_spent_04", 8}}},
        PercentCase{"Progress500Of500Sends100",
                    "energy_spent",
                    RaiseEnergySpent,
                    500,
                    {{"achievement_energy_spent_02", 100}, {"achievement_energy_spent_04", 8}}},
        PercentCase{"Progress600Of500Sends100",
                    "energy_spent",
                    RaiseEnergySpent,
                    600,
                    {{"achievement_energy_spent_02", 100}, {"achievement_energy_spent_04", 10}}},
        PercentCase{"SevenFastRunsOf10And30Send70And23",
                    "fastrun",
                    RaiseFastRuns,
                    7,
                    {{"achievement_fastrun_02", 70}, {"achievement_fastrun_04", 23}}},
        PercentCase{"FourCatsOf5And100Send80And4",
                    "black_cats",
                    RaiseBlackCats,
                    4,
                    {{"achievement_black_cats_01", 80}, {"achievement_black_cats_04", 4}}},
        PercentCase{
            "AGroupWithoutReportedLevelsSendsNothing", "money_spent", RaiseMoneySpent, 5000, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the flag the results leave

struct ResultCase {
  const char* name;
  // The answers to the fast-run group's two submissions, in the order they are sent.
  services::AnswerPlan first;
  services::AnswerPlan second;
  // Whether the group is still marked for the next report once the answers are in.
  bool flagged_after;
};

services::AnswerPlan Ok(double delay_ms = 0) {
  services::AnswerPlan plan;
  plan.delay_ms = delay_ms;
  return plan;
}
// Built on Ok(), so a failure can be delayed in the same way; the delays are what lets the second
// answer overtake the first.
services::AnswerPlan Fails(double delay_ms = 0) {
  services::AnswerPlan plan = Ok(delay_ms);
  plan.fail = true;
  return plan;
}
// A submission with this plan gets no result at all, neither a success nor a failure.
services::AnswerPlan Never() {
  services::AnswerPlan plan;
  plan.never = true;
  return plan;
}

void PrintTo(const ResultCase& c, std::ostream* os) {
  *os << c.name;
}

class GameCenterResultTest : public GameCenterTest,
                             public ::testing::WithParamInterface<ResultCase> {};

// Each answer sets the group's flag from its own outcome, overwriting what the earlier answer
// left. With a failure delayed by 300 ms and an immediate success, the success clears the flag
// first and the failure then sets it again.
TEST_P(GameCenterResultTest, TheLastResultToArriveDecidesTheFlag) {
  const ResultCase& c = GetParam();
  User::IncreaseNumberOfLocationsCompletedInTime(7);
  // Has to follow the raise above, since raising a statistic flags its group. Then fastrun alone
  // is flagged again.
  ClearFlags();
  AchievementSystem::SetGroupSubmitValue("fastrun", true);
  // Seven fast runs produce two submissions, so exactly two plans are queued, taken in sending
  // order.
  service_->submit_answers().Queue(c.first);
  service_->submit_answers().Queue(c.second);
  GameCenterSubmitAchievement("fastrun");
  ASSERT_EQ(Received().size(), 2u);
  EXPECT_TRUE(Flag("fastrun"));  // sending clears nothing
  // Longer than the longest planned delay of 300 ms, so every answer that is going to come has
  // arrived.
  Frames(1000);
  EXPECT_EQ(Flag("fastrun"), c.flagged_after);
}

INSTANTIATE_TEST_SUITE_P(
    Results, GameCenterResultTest,
    ::testing::Values(ResultCase{"BothTaken", Ok(), Ok(), false},
                      ResultCase{"FailureThenSuccess", Fails(), Ok(100), false},
                      ResultCase{"SuccessThenFailure", Ok(), Fails(100), true},
                      // out of order: the first one sent arrives last
                      ResultCase{"LateFailureAfterSuccess", Fails(300), Ok(), true},
                      ResultCase{"LateSuccessAfterFailure", Ok(300), Fails(), false},
                      ResultCase{"BothFail", Fails(), Fails(), true},
                      ResultCase{"OneNeverAnswered", Never(), Never(), true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the groups a report walks

TEST_F(GameCenterTest, TheFirstReportSendsEveryFlaggedGroupAndASuccessfulOneIsNotSentAgain) {
  // Gives fastrun something to send, while money_spent gets progress but has no reported level.
  User::IncreaseNumberOfLocationsCompletedInTime(7);
  User::IncreaseMoneySpentValue(5000);
  GameCenterSubmitAllAchievements();  // every group is flagged at start
  const Percents first = Received();
  EXPECT_EQ(first.count(Id("achievement_fastrun_02")), 1u);
  EXPECT_EQ(first.count(Id("achievement_level_up_02")), 1u);      // level 1 of 10
  EXPECT_EQ(first.count(Id("achievement_energy_spent_02")), 0u);  // nothing spent
  // Delivers the successful answers, which clear the flags of the groups that were sent.
  Frames(100);
  EXPECT_FALSE(Flag("fastrun"));
  EXPECT_TRUE(Flag("energy_spent"));  // nothing to send: stays flagged
  EXPECT_TRUE(Flag("money_spent"));   // no reported level: stays flagged
  // Groups with nothing to send are still flagged and are walked again, but they again produce no
  // submission, so this report is empty.
  GameCenterSubmitAllAchievements();
  EXPECT_TRUE(Received().empty());
  // A counter run flags its group again, and the next report sends that group alone.
  User::IncreaseNumberOfLocationsCompletedInTime(1);
  AchievementSystem::onAchievementCounterIncreased("fastrun");
  GameCenterSubmitAllAchievements();
  EXPECT_EQ(Received(),
            (Percents{{Id("achievement_fastrun_02"), 80}, {Id("achievement_fastrun_04"), 26}}));
}

TEST_F(GameCenterTest, AFailedGroupIsSentAgainAtTheNextReport) {
  User::IncreaseNumberOfBlackCatsCollected(4);
  ClearFlags();
  AchievementSystem::SetGroupSubmitValue("black_cats", true);
  // Four cats give two submissions, for levels 1 and 4, so two failures are needed. A single one
  // followed by a success would clear the flag.
  service_->submit_answers().FailNext();
  service_->submit_answers().FailNext();
  GameCenterSubmitAllAchievements();
  EXPECT_EQ(Received().size(), 2u);
  Frames(100);
  EXPECT_TRUE(Flag("black_cats"));
  // No counter has run since the failure; the flag it left is enough to send both levels again.
  // The planned failures are used up, so this time the answers succeed and clear it.
  GameCenterSubmitAllAchievements();
  EXPECT_EQ(Received().size(), 2u);
  Frames(100);
  EXPECT_FALSE(Flag("black_cats"));
}

// ---- the store variants

struct VariantCase {
  const char* name;
  std::string_view unit;
  // Whether this variant has store ids for the reported levels; without them a report sends
  // nothing.
  bool reports;
};

void PrintTo(const VariantCase& c, std::ostream* os) {
  *os << c.name;
}

class GameCenterVariantTest : public GameCenterTest,
                              public ::testing::WithParamInterface<VariantCase> {};

TEST_P(GameCenterVariantTest, EveryVariantWithIdsReportsUnderItsOwnIds) {
  const VariantCase& c = GetParam();
  // Replaces the default variant installed by the fixture, so the Id() calls below give this
  // variant's ids.
  StoreInfo::Load(c.unit, FromSourceTree);
  // Every reported level has an id in a variant that reports, and none in one that does not.
  for (const GameCenterAchievements::ReportedLevel& level :
       GameCenterAchievements::ReportedLevels())
    EXPECT_EQ(StoreInfo::AchievementId(level.level_id).has_value(), c.reports) << level.level_id;
  User::IncreaseNumberOfLocationsCompletedInTime(7);
  GameCenterSubmitAchievement("fastrun");
  if (c.reports) {
    EXPECT_EQ(Received(),
              (Percents{{Id("achievement_fastrun_02"), 70}, {Id("achievement_fastrun_04"), 23}}));
  } else {
    EXPECT_TRUE(Received().empty());
    // Nothing was sent, so no success could clear the flag and the group stays marked.
    EXPECT_TRUE(Flag("fastrun"));
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, GameCenterVariantTest,
                         ::testing::Values(VariantCase{"Apple", StoreInfo::kAppleUnit, true},
                                           VariantCase{"Google", StoreInfo::kGoogleUnit, true},
                                           VariantCase{"Amazon", StoreInfo::kAmazonUnit, true},
                                           VariantCase{"Mac", StoreInfo::kMacUnit, true},
                                           VariantCase{"Win", StoreInfo::kWinUnit, true},
                                           VariantCase{"Nook", StoreInfo::kNookUnit, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A result whose id no reported level has, as a service could send, changes no flag.
class StrayAnswers : public services::GameService {
 public:
  bool IsSignedIn() const override { return true; }
  void SignIn(std::function<void(bool)> done) override { done(true); }
  void ShowAchievements() override {}
  void SubmitAchievement(const std::string&, int, SubmitDone done) override {
    // Posts the answer instead of calling back at once, so it arrives in a later frame after the
    // submit call has returned. The callback is captured by value because the parameter is gone by
    // then.
    engine::Post([done] { done("com.example.unknown", true); });
  }
};

// The answers report success, which would clear the flag if they were matched to the group that
// was just sent. With an id that fits no entry, fastrun must stay flagged.
TEST_F(GameCenterTest, AResultForAnUnknownIdChangesNoFlag) {
  services::Install(std::make_shared<StrayAnswers>());
  User::IncreaseNumberOfLocationsCompletedInTime(7);
  GameCenterSubmitAchievement("fastrun");
  Frames(100);
  EXPECT_TRUE(Flag("fastrun"));
}

TEST_F(GameCenterTest, AGroupIdIsRequiredAndEntriesAreFoundByGroup) {
  // Both entry points insist on a group id. An id whose group has no reported level is valid and
  // gives an empty map, as money_spent shows below.
  ExpectAssertion([] { GetGameCenterAchievementsByGroupName(std::nullopt); },
                  "\n\nnil value passed.");
  ExpectAssertion([] { GameCenterSubmitAchievement(std::nullopt); }, "\n\nnil value passed.");
  const auto fastrun = GetGameCenterAchievementsByGroupName("fastrun");
  ASSERT_EQ(fastrun.size(), 2u);
  // The entries are ordered by level id, so level 2 comes before level 4, the group's other
  // reported level.
  EXPECT_EQ(fastrun.begin()->first, "achievement_fastrun_02");
  EXPECT_EQ(fastrun.begin()->second.gc_id, Id("achievement_fastrun_02"));
  EXPECT_TRUE(GetGameCenterAchievementsByGroupName("money_spent").empty());
  EXPECT_EQ(GameCenterAchievements::Entries().size(), 58u);
}

}  // namespace
}  // namespace qm::testing
