// House totems' rules: the charge step, the show rule, seconds left and progress, the activation
// pass, and a collection on the profile's records (award, boost, pause, the tutorial's hold-back).
#include "game/rules/totems/totem_model.h"

#include <string>

#include "game/common/utils/item_in_scene_target.h"
#include "game/data/items_data/catalogue_fixture.h"
#include "game/profile/user/user_item_screen_hooks.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_totems.h"
#include "game/profile/user/user_tutorial.h"
#include "game/ui/totems/totem_fixture.h"
#include "support/case_names.h"

namespace qm::testing::feature {
namespace {

using TotemModel::ChargeStep;

// ---- pure rules ----

struct StepCase {
  const char* name;
  bool paused;
  bool full;
  double now;
  // A totem without a recorded time never falls due: even at 5000 it is still charging.
  std::optional<double> respawn;
  ChargeStep step;
};
void PrintTo(const StepCase& c, std::ostream* os) {
  *os << c.name;
}
class ChargeStepTest : public ::testing::TestWithParam<StepCase> {};

// The checks have an order: pause comes before full, and full before the time. A paused totem at
// 200 that was due at 100 stays Paused, and a full one reports Full even at time 0. The time
// counts as reached when it is equal, so 100 against 100 is BecameFull.
TEST_P(ChargeStepTest, Decides) {
  const StepCase& c = GetParam();
  EXPECT_EQ(TotemModel::Decide(c.paused, c.full, c.now, c.respawn), c.step);
}

// The last argument names each case after its name field. GoogleTest takes only letters, digits
// and underscores there, and each name must be unique in the suite.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChargeStepTest,
    ::testing::Values(StepCase{"one_second_early", false, false, 99, 100, ChargeStep::Charging},
                      StepCase{"at_its_time", false, false, 100, 100, ChargeStep::BecameFull},
                      StepCase{"long_after", false, false, 5000, 100, ChargeStep::BecameFull},
                      StepCase{"without_a_time", false, false, 5000, std::nullopt,
                               ChargeStep::Charging},
                      StepCase{"full_already", false, true, 0, 100, ChargeStep::Full},
                      StepCase{"paused_and_due", true, false, 200, 100, ChargeStep::Paused},
                      StepCase{"paused_and_full", true, true, 200, 100, ChargeStep::Paused}),
    [](const auto& info) { return std::string(info.param.name); });

struct ShowCase {
  const char* name;
  int64_t level;
  // Three states: nothing means the level was never reached, false that it was reached but its
  // dialog is still pending, true that the dialog was shown.
  std::optional<bool> shown;
  bool instantly_upgraded;
  bool may_show;
};
void PrintTo(const ShowCase& c, std::ostream* os) {
  *os << c.name;
}
class ShowRuleTest : public ::testing::TestWithParam<ShowCase> {};

// Level 1 and an instantly upgraded totem may show only once their dialog was shown. Levels 2 and
// 3 reached the normal way may show while it is still pending, so silver with false gives true but
// bronze with false gives false.
TEST_P(ShowRuleTest, Decides) {
  const ShowCase& c = GetParam();
  EXPECT_EQ(TotemModel::MayShow(c.level, c.shown, c.instantly_upgraded), c.may_show);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShowRuleTest,
                         ::testing::Values(ShowCase{"bronze_pending", 1, false, false, false},
                                           ShowCase{"bronze_shown", 1, true, false, true},
                                           ShowCase{"bronze_never_reached", 1, std::nullopt, false,
                                                    false},
                                           ShowCase{"silver_pending", 2, false, false, true},
                                           ShowCase{"gold_pending", 3, false, false, true},
                                           ShowCase{"event_gold_pending", 3, false, true, false},
                                           ShowCase{"event_gold_shown", 3, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The respawn time comes first and the current time second, the reverse of Decide; swapping them
// would turn 60 seconds left into 0.
TEST(TotemNumbersTest, SecondsLeftNeverGoBelowZero) {
  EXPECT_EQ(TotemModel::SecondsLeft(160, 100), 60);
  EXPECT_EQ(TotemModel::SecondsLeft(100, 100), 0);
  // The plain difference is 100 - 160 = -60, which is raised to 0.
  EXPECT_EQ(TotemModel::SecondsLeft(100, 160), 0);
  EXPECT_EQ(TotemModel::SecondsLeft(std::nullopt, 160), 0);
}

struct PercentCase {
  const char* name;
  double progress;
  double span;
  int64_t percent;
};
void PrintTo(const PercentCase& c, std::ostream* os) {
  *os << c.name;
}
class ProgressPercentTest : public ::testing::TestWithParam<PercentCase> {};

// 39 of 40 is 97.5 percent and gives 97, so 100 appears only when the span is really done. A span
// of zero or less counts as done and gives 100, with no division by it.
TEST_P(ProgressPercentTest, IsClampedAndRoundedDown) {
  const PercentCase& c = GetParam();
  EXPECT_EQ(TotemModel::ProgressPercent(c.progress, c.span), c.percent);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressPercentTest,
    ::testing::Values(PercentCase{"a_quarter", 10, 40, 25}, PercentCase{"just_below", 39, 40, 97},
                      PercentCase{"all_of_it", 40, 40, 100}, PercentCase{"beyond", 90, 40, 100},
                      PercentCase{"below_zero", -5, 40, 0}, PercentCase{"empty_span", 3, 0, 100},
                      PercentCase{"negative_span", 3, -6, 100}, PercentCase{"nothing", 0, 40, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- on the profile ----

// A screen that writes what is dropped onto it and what it is asked to grant.
class AwardScreen : public ItemInSceneTarget, public User::CertainObjectsScreen {
 public:
  // Only the coins are written down; the other amounts go unchecked.
  void AddItemInScene(double, double coins, double, double, const TableRef&) override {
    calls.push_back("drop " + FormatNumber14(coins));
  }
  // The cause is kept too, so a test can tell that the grant was made as a totem award.
  void AddCertainObjects(double coins, double, double, const std::vector<User::FoundItem>&, double,
                         const std::string& cause) override {
    calls.push_back("grant " + FormatNumber14(coins) + " " + cause);
  }
  // Both kinds of call go into one list in the order they come, so comparing the whole list also
  // proves that no other call was made.
  Strings calls;
};

// Two houses on a profile: the station has an open location, the mansion has none. HouseTotem
// works on the User records under its id, so tests may change those records after the object is
// built and the next call sees it.
class HouseTotemTest : public FeatureTest {
 protected:
  void SetUp() override {
    FeatureTest::SetUp();
    PublishBalance(TotemBalance());
    InstallTotems({{"totem_station", "station"}, {"totem_mansion", "mansion"}});
    User::TotemsSystemInit();
    User::SetLocationPurchase("Platform");
    // With both of these hidden, totem_mansion has no open location and the activation pass leaves
    // it out.
    for (const char* closed : {"Porch", "Attic"}) User::SetLocationHidden(closed, true);
  }
  // Gives all three locations the same mastering level. In the tests below, level 1 brings the
  // station totem to level 0, level 2 to 1 and level 4 to 2.
  static void SetStationBadge(int64_t level) {
    for (const char* location : {"Platform", "Cafe", "Puzzle"})
      User::SetLocationMasteringLevel(location, level);
  }
  // A station totem at the level, charged until the time given.
  static TotemModel::HouseTotem Station(int64_t level, double respawn) {
    // Writes the records directly instead of running Activate, so a test can pick any level and
    // time without the mastering thresholds.
    User::SetTotemActive("totem_station");
    User::SetTotemMasteringLevel("totem_station", level);
    User::SetTotemRespawnTime("totem_station", respawn);
    return TotemModel::HouseTotem("totem_station");
  }
  // Passed twice to Collect, once for each of the two interfaces it implements.
  AwardScreen screen;
};

TEST_F(HouseTotemTest, ActivationBuildsTheTotemsOfOpenHousesAtTheirLevel) {
  SetStationBadge(4);
  // The pass returns the ids of the totems it built, and the mansion is not among them.
  EXPECT_EQ(TotemModel::Activate(), Strings{"totem_station"});
  EXPECT_EQ(User::GetTotemMasteringLevel("totem_station"), 2);
  EXPECT_FALSE(User::isTotemActive("totem_mansion"));  // no open location
  // Two levels at once: only the higher one is announced; the lower stays pending.
  TotemModel::HouseTotem totem("totem_station");
  EXPECT_EQ(totem.TakePendingAnnouncement(), std::optional<int64_t>(2));
  // Taking an announcement uses it up, so the same level is not announced twice.
  EXPECT_EQ(totem.TakePendingAnnouncement(), std::nullopt);
  EXPECT_TRUE(User::IsTotemDialogReady("totem_station", 1));
}

TEST_F(HouseTotemTest, ActivationBelowTheFirstThresholdBuildsNothing) {
  SetStationBadge(1);
  EXPECT_TRUE(TotemModel::Activate().empty());
  // Being active and having a level are separate: the station is active after the pass, yet has
  // level 0 and is missing from the returned list.
  EXPECT_TRUE(User::isTotemActive("totem_station"));
  EXPECT_EQ(User::GetTotemMasteringLevel("totem_station"), 0);
}

TEST_F(HouseTotemTest, AfterTheSaveUpgradeNoReachedLevelIsAnnounced) {
  SetStationBadge(2);
  // With this flag set, the pass records the dialog of the level it reaches as shown, which leaves
  // nothing to announce. The pass also clears the flag, so later passes announce levels again.
  User::SetUpdateTotemsDialogsStatus(true);
  EXPECT_EQ(TotemModel::Activate(), Strings{"totem_station"});
  EXPECT_EQ(TotemModel::HouseTotem("totem_station").TakePendingAnnouncement(), std::nullopt);
  EXPECT_EQ(User::IsTotemDialogShown("totem_station", 1), std::optional<bool>(true));
  EXPECT_FALSE(User::IsNeedToUpdateTotemsDialogs());
}

TEST_F(HouseTotemTest, TotemsStartPausedUntilTheTutorialLetsThemGo) {
  EXPECT_TRUE(TotemModel::StartPaused());
  User::SetTotemTutorialFinished();
  EXPECT_FALSE(TotemModel::StartPaused());
}

TEST_F(HouseTotemTest, ATimePassedWhileClosedFillsAtTheFirstTick) {
  TotemModel::HouseTotem totem = Station(1, Now() - 3600);
  // BecameFull is reported by one tick only. That tick stores the full flag, and the next one
  // finds it and answers Full.
  EXPECT_EQ(totem.Tick(), ChargeStep::BecameFull);
  EXPECT_TRUE(User::isTotemFull("totem_station"));
  EXPECT_EQ(totem.Tick(), ChargeStep::Full);
}

TEST_F(HouseTotemTest, APausedTotemDoesNotCharge) {
  // The time is already one second past, so only the pause can keep the tick from filling the
  // totem.
  TotemModel::HouseTotem totem = Station(1, Now() - 1);
  totem.Pause(true);
  EXPECT_EQ(totem.Tick(), ChargeStep::Paused);
  EXPECT_FALSE(User::isTotemFull("totem_station"));
  totem.SetFull();  // the tutorial fills it even so
  EXPECT_TRUE(User::isTotemFull("totem_station"));
}

TEST_F(HouseTotemTest, TheDeviceClockDecidesTheCharge) {
  TotemModel::HouseTotem totem = Station(1, Now() + 100);
  EXPECT_EQ(totem.SecondsLeft(), 100);
  engine::SetDeviceTime(Now() + 99.5);
  EXPECT_EQ(totem.Tick(), ChargeStep::Charging);
  // Half a second remains and 1 is reported, so the countdown does not reach 0 while the totem is
  // still charging.
  EXPECT_EQ(totem.SecondsLeft(), 1);
  engine::SetDeviceTime(Now() + 100);
  EXPECT_EQ(totem.Tick(), ChargeStep::BecameFull);
  EXPECT_EQ(totem.SecondsLeft(), 0);
}

TEST_F(HouseTotemTest, ATapOnATotemThatIsNotFullChangesNothing) {
  TotemModel::HouseTotem totem = Station(2, Now() + 50);
  const double coins = User::GetMoneyValue();
  // An empty result means that nothing was collected; the money, the respawn time and the screen
  // must then all be untouched.
  EXPECT_FALSE(totem.Collect(&screen, &screen).has_value());
  EXPECT_EQ(User::GetMoneyValue(), coins);
  EXPECT_EQ(User::getTotemRespawnTime("totem_station"), std::optional<double>(Now() + 50));
  EXPECT_TRUE(screen.calls.empty());
}

struct CollectCase {
  const char* name;
  int64_t level;
  bool boosted;
  bool paused;
  // The boost is included: silver pays 300 without it and 400 with it.
  double coins;
  std::optional<double> respawn_after;  // nothing: left as it was
};
void PrintTo(const CollectCase& c, std::ostream* os) {
  *os << c.name;
}
// HouseTotemTest already derives from the GoogleTest base class, so only the parameter interface
// is added; TestWithParam would bring in that base a second time.
class CollectTest : public HouseTotemTest, public ::testing::WithParamInterface<CollectCase> {};

TEST_P(CollectTest, PaysTheLevelsAwardOnceAndStartsOver) {
  const CollectCase& c = GetParam();
  TotemModel::HouseTotem totem = Station(c.level, Now() - 10);
  // A pause does not stop a full totem from being collected. It only keeps the new respawn time
  // from being set, so the old value of ten seconds ago stays.
  totem.Pause(c.paused);
  User::SetTotemFull("totem_station", true);
  User::SetTotemBoost("totem_station", c.boosted);
  const double before = User::GetMoneyValue();
  const auto collection = totem.Collect(&screen, &screen);
  ASSERT_TRUE(collection.has_value());
  EXPECT_FALSE(collection->held_back);
  // AwardScreen merely writes calls down, so this change shows that the money reaches the profile
  // without the screen's help.
  EXPECT_EQ(User::GetMoneyValue() - before, c.coins);
  EXPECT_EQ(screen.calls, Strings{"grant " + FormatNumber14(c.coins) + " totem_award"});
  EXPECT_FALSE(User::isTotemFull("totem_station"));
  // The boost is spent by the collection, so the next award is a plain one unless it is boosted
  // again.
  EXPECT_FALSE(User::IsTotemBoosted("totem_station"));
  EXPECT_EQ(User::getTotemRespawnTime("totem_station"), c.respawn_after.value_or(Now() - 10));
  // Nothing more until it is full again.
  EXPECT_FALSE(totem.Collect(&screen, &screen).has_value());
  // The second call found the full flag cleared, so the award was not paid again.
  EXPECT_EQ(User::GetMoneyValue() - before, c.coins);
}

// The next charge takes 100 seconds at level 1, 200 at level 2 and 300 at level 3, counted from
// the collection and not from the old respawn time.
INSTANTIATE_TEST_SUITE_P(
    Cases, CollectTest,
    ::testing::Values(CollectCase{"bronze", 1, false, false, 150, Now() + 100},
                      CollectCase{"silver", 2, false, false, 300, Now() + 200},
                      CollectCase{"gold_boosted", 3, true, false, 650, Now() + 300},
                      CollectCase{"silver_boosted", 2, true, false, 400, Now() + 200},
                      CollectCase{"paused_keeps_its_time", 1, false, true, 150, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HouseTotemTest, AnAwardHeldBackForTheTutorialIsKeptAsDrawnAndTakenOnce) {
  TotemModel::HouseTotem totem = Station(2, Now() - 10);
  User::SetTotemFull("totem_station", true);
  User::SetTotemBoost("totem_station", true);
  // Must be set before Collect, which then drops the coins into the scene and keeps the award
  // aside instead of paying it.
  User::DelayTotemAwardGive(true);
  const double before = User::GetMoneyValue();
  const auto collection = totem.Collect(&screen, &screen);
  ASSERT_TRUE(collection.has_value());
  EXPECT_TRUE(collection->held_back);
  EXPECT_EQ(User::GetMoneyValue(), before);
  EXPECT_EQ(screen.calls, Strings{"drop 400"});
  const auto held = TotemModel::TakeHeldBackAward();
  ASSERT_TRUE(held.has_value());
  // The held award is the boosted silver one, 400 and not 300: the boost was counted when the
  // totem was collected.
  EXPECT_EQ(held->money, 400);
  EXPECT_FALSE(TotemModel::TakeHeldBackAward().has_value());
}

// An empty id fails in the constructor, before any record could be read or written under it.
TEST_F(HouseTotemTest, ATotemIdIsRequired) {
  EXPECT_THROW(TotemModel::HouseTotem(""), GameAssertion);
}

}  // namespace
}  // namespace qm::testing::feature
