// Seasonal skins and event records: the start window on the corrected clock, the support
// override, tasks, coming and loading flags, the Halloween 2014 drop progress and the download
// fallback.
#include "game/profile/user/user_events.h"
#include "game/top/main/seams.h"

#include "game/common/support/support_values.h"
#include "game/kit/base/pack_states.h"
#include "game/profile/user/feature_fixture.h"
#include "game/profile/user/user_amulets.h"
#include "game/profile/user/user_season_skin.h"
#include "support/case_names.h"

namespace qm::testing::feature {
namespace {

// Shared setup for the event and skin tests. Level 3 matters because the festival refuses to start
// at level 2, so a test that wants an open festival can leave the level alone.
class EventRecordsTest : public FeatureTest {
 protected:
  void SetUp() override {
    FeatureTest::SetUp();
    // The seams are connected after the base fixture is ready and before the level is set or a
    // test body runs.
    Seams::ConnectAll();
    SetLevel(3);
  }
};

TEST_F(EventRecordsTest, ANewSaveWearsAutumnWithNoEventRunning) {
  EXPECT_EQ(User::getSeasonSkin(), SelectorSkins::AUTUMN);
  EXPECT_FALSE(User::GetCurrentEventId());
  // The two kinds of flag have opposite defaults in a new save: the exchange dialog is enabled
  // until switched off, while the coming dialog counts as not shown until marked.
  EXPECT_TRUE(User::ExchangeDialogEnabled(SelectorSkins::FESTIVAL));
  EXPECT_TRUE(User::ExchangeDialogEnabled(SelectorSkins::WINTER_2014));
  EXPECT_FALSE(User::IsEventComingDialogShown(SelectorSkins::SPRING));
}

// One raw save value, the skin the getter makes of it, and what the save holds once InitializeSkin
// has run.
struct SkinCase {
  Value stored;
  SelectorSkins read;
  Value after_start_up;
};
// Test names may hold only letters, digits and underscores, so a number such as -1 goes through
// NumberName instead of being printed directly. A value that is neither number nor string is named
// as nil.
std::string CaseName(const SkinCase& c) {
  if (auto n = c.stored.Number()) return "stored" + qm::testing::NumberName(*n);
  if (auto s = c.stored.String()) return "stored_" + *s;
  return "stored_nil";
}
void PrintTo(const SkinCase& c, std::ostream* os) {
  *os << CaseName(c);
}

class SkinTest : public EventRecordsTest, public ::testing::WithParamInterface<SkinCase> {};

// The read is checked before InitializeSkin runs, so the fallback to autumn is shown to work on a
// save that still holds the bad value. A stored 12 reads as AUTUMN first, and only then becomes 0
// in the save.
TEST_P(SkinTest, AnInvalidSkinFallsBackToAutumn) {
  const SkinCase& c = GetParam();
  Save()->Set("selector_skin", c.stored);
  EXPECT_EQ(User::GetCurrentSelectorSkin(), c.read);
  User::InitializeSkin();
  EXPECT_EQ(Save()->Get("selector_skin"), c.after_start_up);
}

// 12 and -1 name no skin and "winter" is not a number, so all three are rewritten to 0. 4 is a
// real skin and is kept. An absent key also reads as autumn, but start-up leaves it absent instead
// of writing 0.
INSTANTIATE_TEST_SUITE_P(Cases, SkinTest,
                         ::testing::Values(SkinCase{Value(12), SelectorSkins::AUTUMN, Value(0)},
                                           SkinCase{Value(4), SelectorSkins::EASTER, Value(4)},
                                           SkinCase{Value(-1), SelectorSkins::AUTUMN, Value(0)},
                                           SkinCase{Value("winter"), SelectorSkins::AUTUMN,
                                                    Value(0)},
                                           SkinCase{Value(), SelectorSkins::AUTUMN, Value()}),
                         qm::testing::ByCaseName());

TEST_F(EventRecordsTest, TheRunningEventIsTheSkinOfAnImplementedEvent) {
  User::SetCurrentSelectorSkin(SelectorSkins::WINTER);
  EXPECT_EQ(User::GetCurrentEventId(), std::optional(SelectorSkins::WINTER));
  EXPECT_TRUE(User::IsEventActive(SelectorSkins::WINTER));
  // Choosing a skin is not enough to run its event: without settings in the balance the current
  // event id is empty, although the skin itself was set.
  User::SetCurrentSelectorSkin(SelectorSkins::HARVEST);  // not in this balance
  EXPECT_FALSE(User::GetCurrentEventId());
}

// The event's window (1 March 10:00 to 31 March 18:30, local = UTC) against the corrected clock:
// the device time plus the server correction while the save's real-timer switch is on.
struct WindowCase {
  const char* name;
  // Seconds on the device clock, before the correction is added.
  double device;
  // Seconds added to the device time, negative when the server is behind. Ignored when real_timer
  // is false.
  double correction;
  bool real_timer;
  bool starts;
};
void PrintTo(const WindowCase& c, std::ostream* os) {
  *os << c.name;
}

class WindowTest : public EventRecordsTest, public ::testing::WithParamInterface<WindowCase> {};

// All three clock inputs are set before the check. The level comes from SetUp and no tasks exist
// yet, so only the window decides the result.
TEST_P(WindowTest, IsReadOnTheCorrectedClock) {
  const WindowCase& c = GetParam();
  engine::SetDeviceTime(c.device);
  KithavenTime::SetCorrection(c.correction);
  User::SetSupportRealTimerEnabled(c.real_timer);
  EXPECT_EQ(User::CheckEventStartCondition(SelectorSkins::FESTIVAL), c.starts);
}

// Both ends belong to the window: the event starts at exactly kStart and exactly kEnd, and is
// refused one second outside either.
const double kStart = engine::FromUtcCalendar({2026, 3, 1, 10, 0, 0});
const double kEnd = engine::FromUtcCalendar({2026, 3, 31, 18, 30, 0});
constexpr double kDay = 86400;

// With the switch on, a device one day before the end plus a two-day correction reads one day past
// the end, so the event is closed, and 60 seconds early plus 60 reads exactly kStart, so it is
// open. With the switch off the same 60 seconds are ignored and it stays closed, while a device at
// kStart stays open despite a correction of minus one day.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowTest,
    ::testing::Values(WindowCase{"AtTheStart", kStart, 0, true, true},
                      WindowCase{"ASecondBefore", kStart - 1, 0, true, false},
                      WindowCase{"AtTheEnd", kEnd, 0, true, true},
                      WindowCase{"ASecondAfter", kEnd + 1, 0, true, false},
                      WindowCase{"ServerAheadPastTheEnd", kEnd - kDay, 2 * kDay, true, false},
                      WindowCase{"ServerReachesTheStart", kStart - 60, 60, true, true},
                      WindowCase{"DeviceClockWithoutTheSwitch", kStart - 60, 60, false, false},
                      WindowCase{"DeviceInsideWithoutTheSwitch", kStart, -kDay, false, true}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

TEST_F(EventRecordsTest, LevelSwitchAndTasksGateTheStart) {
  EXPECT_TRUE(User::CheckEventStartCondition(SelectorSkins::FESTIVAL));
  SetLevel(2);
  EXPECT_FALSE(User::CheckEventStartCondition(SelectorSkins::FESTIVAL));
  // The level goes back to 3 so that the later refusal comes from the finished tasks and not from
  // the level.
  SetLevel(3);
  EXPECT_FALSE(User::IsAllEventTasksCompleted(SelectorSkins::FESTIVAL));  // no list yet
  // Creates the list of three tasks, numbered from 1. Without a list the event counts as not
  // completed, so an event never set up is not taken for a finished one.
  User::InitializeEventTasks(SelectorSkins::FESTIVAL, 3);
  EXPECT_FALSE(User::IsAllEventTasksCompleted(SelectorSkins::FESTIVAL));
  for (int64_t task = 1; task <= 3; ++task) {
    EXPECT_FALSE(User::IsEventTaskRewardGiven(SelectorSkins::FESTIVAL, task));
    User::SetEventTaskRewardGiven(SelectorSkins::FESTIVAL, task);
  }
  EXPECT_TRUE(User::IsAllEventTasksCompleted(SelectorSkins::FESTIVAL));
  // Once every reward is given the event cannot start again, even with the level and the date
  // still right.
  EXPECT_FALSE(User::CheckEventStartCondition(SelectorSkins::FESTIVAL));
  // A second initialisation keeps the given rewards.
  User::InitializeEventTasks(SelectorSkins::FESTIVAL, 3);
  EXPECT_TRUE(User::IsEventTaskRewardGiven(SelectorSkins::FESTIVAL, 2));
  // The settings are keyed by the skin's number. The change is made in place in the fixture's
  // balance, so the next check reads it.
  balance_->Get("event_settings")
      .AsTable()
      ->Get(EnumNumber(SelectorSkins::WINTER))
      .AsTable()
      ->Set("enabled", false);
  EXPECT_FALSE(User::CheckEventStartCondition(SelectorSkins::WINTER));
  EXPECT_FALSE(User::CheckEventStartCondition(SelectorSkins::HARVEST));  // no settings
}

// A true entry in the support map replaces the usual rules in both directions: the forced event
// starts outside its window, and another event is refused inside its own.
TEST_F(EventRecordsTest, TheSupportModesForcedEventOverridesTheRules) {
  engine::SetDeviceTime(kEnd + 10 * kDay);  // outside every window
  Support::SetEventEnabled(Table::Map({{EnumNumber(SelectorSkins::WINTER), true}}));
  EXPECT_TRUE(User::CheckEventStartCondition(SelectorSkins::WINTER));
  engine::SetDeviceTime(Now());  // inside the festival's window
  // The festival would pass its own rules at this time, as the last check shows once no entry is
  // true. Only the forced winter event holds it back.
  EXPECT_FALSE(User::CheckEventStartCondition(SelectorSkins::FESTIVAL));
  // A map without a true entry changes nothing.
  Support::SetEventEnabled(Table::Map({{EnumNumber(SelectorSkins::WINTER), false}}));
  EXPECT_TRUE(User::CheckEventStartCondition(SelectorSkins::FESTIVAL));
}

// The place of the flag differs by event: a key at the top of the save for WINTER_2014, and a key
// inside a section of skins for the other two. Existing saves depend on these exact paths.
TEST_F(EventRecordsTest, ComingFlagsLiveWhereTheEventTableSays) {
  User::SetEventComingDialogShown(SelectorSkins::WINTER_2014);
  EXPECT_EQ(Save()->Get("winter_coming_dlg_shown"), Value(true));
  User::SetEventComingDialogShown(SelectorSkins::FESTIVAL, false);
  EXPECT_EQ(At({"skins", "festival", "festival_coming_dialog_shown"}), Value(false));
  User::SetEventComingDialogShown(SelectorSkins::HALLOWEEN_2014);
  EXPECT_EQ(At({"skins", "halloween", "halloween_dialog_shown"}), Value(true));
  EXPECT_TRUE(User::IsEventComingDialogShown(SelectorSkins::HALLOWEEN_2014));
  // An event without a path raises an assertion on writing, and the next check expects the same on
  // reading, so callers must ask only about events that have one.
  ExpectAssertion([] { User::SetEventComingDialogShown(SelectorSkins::EASTER); },
                  "\n\nEvent coming dialog save path not found.");
  ExpectAssertion([] { User::IsEventComingDialogShown(SelectorSkins::AUTUMN); },
                  "\n\nEvent coming dialog save path not found.");
}

TEST_F(EventRecordsTest, SectionFlagsAndLoadingScreens) {
  User::SetEventAmuletGiven(SelectorSkins::SUMMER);
  User::SetEventInitialDropItemGiven(SelectorSkins::SUMMER);
  EXPECT_TRUE(User::IsEventAmuletGiven(SelectorSkins::SUMMER));
  EXPECT_TRUE(User::IsEventInitialDropItemGiven(SelectorSkins::SUMMER));
  // Unlike the coming flags, the section flags accept a skin without a section: no assertion is
  // raised and the read answers false.
  User::SetEventAmuletGiven(SelectorSkins::VALENTINE);  // no section: nothing
  EXPECT_FALSE(User::IsEventInitialDropItemGiven(SelectorSkins::VALENTINE));
  User::EnableExchangeDialog(SelectorSkins::SPRING, false);
  EXPECT_FALSE(User::ExchangeDialogEnabled(SelectorSkins::SPRING));
  User::SetEventLoadingScreenShown(SelectorSkins::HALLOWEEN, true);
  EXPECT_TRUE(User::IsEventLoadingScreenShown(SelectorSkins::HALLOWEEN));
  // The loading flag has a key of its own at the top of the save, and must be stored as a real
  // boolean.
  EXPECT_TRUE(Save()->RawGet("__halloween_2015_loadings_screen_shown").IsBool());
}

// Progress needs the Halloween amulet on the panel, the Halloween 2014 skin and no sweets amulet.
// The test adds one condition at a time, so the counter goes 0, 0, 1 and then stays at 1.
TEST_F(EventRecordsTest, HalloweenProgressGrowsOnlyWhileItsAmuletIsShown) {
  RegisterAmulet("amulet_halloween", {"halloween"}, nullptr, SelectorSkins::HALLOWEEN_2014);
  RegisterAmulet("amulet_sweet", {"halloween_sweets"});
  User::HalloweenEventIncreaseLocationCompleteParam(1);  // no amulet on the panel
  EXPECT_EQ(User::GetCurrentHalloweenAmuletDropParam(), 0);
  User::AmuletInitialize("amulet_halloween");
  User::HalloweenEventIncreaseLocationCompleteParam(1);  // the skin is not Halloween 2014
  EXPECT_EQ(User::GetCurrentHalloweenAmuletDropParam(), 0);
  User::SetCurrentSelectorSkin(SelectorSkins::HALLOWEEN_2014);
  User::HalloweenEventIncreaseLocationCompleteParam(1);
  EXPECT_EQ(User::GetCurrentHalloweenAmuletDropParam(), 1);
  User::AmuletInitialize("amulet_sweet");  // the balance checks for the sweets amulet
  User::HalloweenEventIncreaseLocationCompleteParam(1);
  EXPECT_EQ(User::GetCurrentHalloweenAmuletDropParam(), 1);
}

struct DropCase {
  double progress;
  bool gives;
  // Progress that remains after the call: 0 when the amulet is given, otherwise unchanged.
  double left;
};
std::string CaseName(const DropCase& c) {
  return "progress" + qm::testing::NumberName(c.progress);
}
void PrintTo(const DropCase& c, std::ostream* os) {
  *os << CaseName(c);
}

class HalloweenDropTest : public EventRecordsTest,
                          public ::testing::WithParamInterface<DropCase> {};

// The threshold is 5. Progress 4 gives nothing and is kept, 5 gives the amulet and resets to 0,
// and 9 also resets to 0, so the 4 points above the threshold are not carried over.
TEST_P(HalloweenDropTest, NeedsTheBalanceThreshold) {
  const DropCase& c = GetParam();
  User::SetCurrentHalloweenAmuletDropParam(c.progress);
  // This call both answers and spends the progress, so it has to run once, before the remainder is
  // read.
  EXPECT_EQ(User::HalloweenEventDoGiveAmulet(), c.gives);
  EXPECT_EQ(User::GetCurrentHalloweenAmuletDropParam(), c.left);
}

INSTANTIATE_TEST_SUITE_P(Cases, HalloweenDropTest,
                         ::testing::Values(DropCase{5, true, 0}, DropCase{4, false, 4},
                                           DropCase{9, true, 0}),
                         qm::testing::ByCaseName());

TEST_F(EventRecordsTest, AMissingContentPackTakesTheSkinBackToAutumn) {
  User::SetCurrentSelectorSkin(SelectorSkins::HARVEST);
  // The three flags are set first so that the reset can be seen to clear one and keep the other
  // two.
  User::SetEventComingDialogShown(SelectorSkins::HARVEST, true);
  User::SetEventAmuletGiven(SelectorSkins::HARVEST);
  User::SetEventInitialDropItemGiven(SelectorSkins::HARVEST);
  User::OnDownloadMissingResetEvent();  // no downloadable content on this build: nothing
  EXPECT_EQ(User::getSeasonSkin(), SelectorSkins::HARVEST);
  // From here the event's pack counts as missing, which is what makes the second reset call act
  // where the first did nothing.
  EventPackMissing(SelectorSkins::HARVEST);
  User::OnDownloadMissingResetEvent();
  EXPECT_EQ(User::getSeasonSkin(), SelectorSkins::AUTUMN);
  // The coming flag is cleared along with the skin, so the event can be announced again.
  EXPECT_FALSE(User::IsEventComingDialogShown(SelectorSkins::HARVEST));
  // Accepting the event again gives nothing twice: what it handed out stays recorded.
  EXPECT_TRUE(User::IsEventAmuletGiven(SelectorSkins::HARVEST));
  EXPECT_TRUE(User::IsEventInitialDropItemGiven(SelectorSkins::HARVEST));
}

TEST_F(EventRecordsTest, WinterRecords) {
  EXPECT_TRUE(User::IsNeedToShowWinterExchangeDialog());
  User::SetNeedToShowWinterExchangeDialog(false);
  EXPECT_FALSE(User::IsNeedToShowWinterExchangeDialog());
  // With no stored start time the getter answers the current time, and it does so without writing
  // to the save, so the answer moves with the clock until a time is set.
  EXPECT_EQ(User::GetWinterStartTime(), Now());
  EXPECT_TRUE(At({"skins", "winter", "winter_start_time"}).IsNil());  // not stored
  User::SetWinterStartTime(100);
  EXPECT_EQ(User::GetWinterStartTime(), 100);
}

TEST_F(EventRecordsTest, ParticlesOfTheSkinFollowTheCommonOnes) {
  User::FeatureLinks& l = User::GetFeatureLinks();
  // Stands in for the skin lists. An empty optional means the skin has no list, which is different
  // from an empty list and is what triggers the autumn fallback.
  l.SkinParticles = [](SelectorSkins skin) -> std::optional<Strings> {
    if (skin == SelectorSkins::AUTUMN) return Strings{"autumn.ptc"};
    if (skin == SelectorSkins::WINTER) return Strings{"snow.ptc"};
    return std::nullopt;
  };
  l.CommonScreensParticle = [] { return Strings{"common.ptc"}; };
  User::SetCurrentSelectorSkin(SelectorSkins::WINTER);
  // Order matters here: the common particles come first and those of the skin are appended.
  EXPECT_EQ(User::addCommonScreensParticles(), (Strings{"common.ptc", "snow.ptc"}));
  User::SetCurrentSelectorSkin(SelectorSkins::SPRING);  // no list of its own
  // Spring has no list, so the autumn one is used in its place.
  EXPECT_EQ(User::addSkinParticles(), Strings{"autumn.ptc"});
  EXPECT_EQ(l.CommonScreensParticle(), Strings{"common.ptc"});
}

}  // namespace
}  // namespace qm::testing::feature
