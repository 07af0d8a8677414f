// Amulet records: initialisation, the version and event filter of the panel view, kinds, the
// panel's page and the marketing flags and dates.
#include "game/profile/user/user_amulets.h"

#include "engine/html_log.h"
#include "game/profile/user/feature_fixture.h"
#include "game/profile/user/user_season_skin.h"
#include "support/case_names.h"

namespace qm::testing::feature {
namespace {

// Exercises the amulet branch of the save: the records on the panel, the level noted for each
// amulet, the marketing marks and the panel's own page and state. The fixture fills the catalogue
// with amulets of different kinds, versions and skins; a test then puts some on the panel, moves
// the clock, the skin or the running version, and compares what User answers with what the save
// holds. The two can differ, because the panel's view hides records that the save still keeps.
class AmuletRecordsTest : public FeatureTest {
 protected:
  void SetUp() override {
    FeatureTest::SetUp();
    // AmuletInitialize notes the player's level beside the record, so the tests need a known level
    // before they start.
    SetLevel(4);
    RegisterAmulet("amulet_plain", {"amulet_money_award"});
    RegisterAmulet("amulet_booster", {"marketing_bank", "amulet_money_award"});
    RegisterAmulet("amulet_market", {"marketing"});
    RegisterAmulet("amulet_chest", {"marketing_chest"});
    // The last argument is the content version the amulet needs. It is above the running one, so
    // this amulet stays hidden until a test raises the running version.
    RegisterAmulet("amulet_future", {"amulet_experience_award"}, "9.0.0");
    RegisterAmulet("amulet_halloween", {"halloween"}, nullptr, SelectorSkins::HALLOWEEN_2014);
    RegisterAmulet("amulet_halloween_download", {"halloween_download"}, nullptr,
                   SelectorSkins::HALLOWEEN_2014);
  }
  // Puts an amulet on the panel as the amulet manager does (the catalogue may not know it).
  static void Assign(const char* id) {
    // Written straight into the save so that even an id without a catalogue entry can be on the
    // panel. The -1 values match what AmuletInitialize stores for index and state.
    TableRef record = Table::Map({{"index", -1}, {"state", -1}, {"real_time_timer", Table::New()}});
    UserSaves::Data()->Get("amulets").AsTable()->Get("in_panel").AsTable()->Set(id, record);
  }
};

TEST_F(AmuletRecordsTest, InitialisingTwiceResetsTheRecordButKeepsItsStart) {
  User::AmuletInitialize("amulet_plain");
  EXPECT_EQ(At({"amulets", "in_panel", "amulet_plain", "action_time"}), Value(1800));
  EXPECT_EQ(At({"amulets", "in_panel", "amulet_plain", "state"}), Value(-1));
  EXPECT_EQ(At({"amulets", "user_level", "amulet_plain"}), Value(4));
  // Each stored value is moved away from its default here and in the next lines, so the second
  // initialisation has something visible to reset: index 2 goes back to -1 and action time 700 to
  // 1800.
  User::AmuletItemSerialize("amulet_plain", 2, EnumNumber(AmuletState::OnPanel), 700);
  User::SetAmuletItemStartTime("amulet_plain", 1234);
  TableRef timer = User::GetAmuletRealTimeTimer("amulet_plain");
  timer->Set("is_working", true);
  SetLevel(6);
  // The log is emptied first, so the message found below can only come from the second
  // initialisation.
  engine::ClearLogRecord();
  User::AmuletInitialize("amulet_plain");
  EXPECT_TRUE(engine::LogContains("Amulet 'amulet_plain' has been already initialized"));
  EXPECT_EQ(At({"amulets", "in_panel", "amulet_plain", "index"}), Value(-1));
  EXPECT_EQ(At({"amulets", "in_panel", "amulet_plain", "state"}), Value(-1));
  EXPECT_EQ(At({"amulets", "in_panel", "amulet_plain", "action_time"}), Value(1800));
  EXPECT_TRUE(User::GetAmuletRealTimeTimer("amulet_plain")->Empty());
  // The start time is the one value that outlives the reset. The level beside the record is
  // refreshed instead, from 4 to 6.
  EXPECT_EQ(User::GetAmuletItemStartTime("amulet_plain"), std::optional<double>(1234));
  EXPECT_EQ(At({"amulets", "user_level", "amulet_plain"}), Value(6));
  ExpectAssertion([] { User::AmuletInitialize(""); },
                  "\n\nNil value passed while trying to initialize amulet.");
}

// Which stored amulets the panel's view shows, by catalogue record, skin and event window.
struct ViewCase {
  // Also serves as the test name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  const char* amulet;
  SelectorSkins skin;
  double device;
  bool shown;
};
void PrintTo(const ViewCase& c, std::ostream* os) {
  *os << c.name;
}

class ViewTest : public AmuletRecordsTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(ViewTest, FiltersByVersionAndRunningEvent) {
  const ViewCase& c = GetParam();
  // The record goes into the save before the skin and the clock are set, and it is the same for
  // every case. Whatever hides it must therefore be decided at reading time.
  Assign(c.amulet);
  User::SetCurrentSelectorSkin(c.skin);
  engine::SetDeviceTime(c.device);
  EXPECT_EQ(User::IsAmuletInPanel(c.amulet), c.shown);
  EXPECT_EQ(User::GetAmuletInPanelBasedOnGameVersion()->Has(c.amulet), c.shown);
  EXPECT_TRUE(User::GetAmuletInPanelData()->Has(c.amulet));  // the save keeps it either way
}

// Later than the event window, so the Halloween amulet is hidden here even under its own skin.
const double kAfterEvents = engine::FromUtcCalendar({2026, 4, 2, 12, 0, 0});

// An event amulet needs both its skin and a running event. The download amulet is registered with
// the same skin but another kind, and it stays visible with the wrong skin and after the end, so
// the filter goes by kind and not by skin alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewTest,
    ::testing::Values(
        ViewCase{"PlainAmulet", "amulet_plain", SelectorSkins::AUTUMN, Now(), true},
        ViewCase{"NewerContentVersion", "amulet_future", SelectorSkins::AUTUMN, Now(), false},
        ViewCase{"UnknownToTheCatalogue", "amulet_gone", SelectorSkins::AUTUMN, Now(), false},
        ViewCase{"EventAmuletOffSeason", "amulet_halloween", SelectorSkins::AUTUMN, Now(), false},
        ViewCase{"EventAmuletInItsSeason", "amulet_halloween", SelectorSkins::HALLOWEEN_2014, Now(),
                 true},
        ViewCase{"EventAmuletAfterItsEnd", "amulet_halloween", SelectorSkins::HALLOWEEN_2014,
                 kAfterEvents, false},
        ViewCase{"DownloadAmuletOffSeason", "amulet_halloween_download", SelectorSkins::AUTUMN,
                 kAfterEvents, true}),
    [](const ::testing::TestParamInfo<ViewCase>& info) { return info.param.name; });

TEST_F(AmuletRecordsTest, AHiddenRecordWakesUpUnchanged) {
  User::AmuletInitialize("amulet_future");
  // The setter reaches the record although the view hides it, while the getter goes through the
  // view and finds nothing. Raising the running version brings back the 42 written meanwhile.
  User::SetAmuletItemActionTime("amulet_future", 42);
  EXPECT_FALSE(User::GetAmuletItemActionTime("amulet_future"));
  Balance::SetRunningGameVersion(std::string("9.0.0"));
  EXPECT_EQ(User::GetAmuletItemActionTime("amulet_future"), std::optional<double>(42));
}

TEST_F(AmuletRecordsTest, TheViewHoldsTheSavesOwnRecords) {
  User::AmuletInitialize("amulet_plain");
  // GetAmuletData hands out the live record, so a change to it is a change to the save without any
  // further call.
  User::GetAmuletData("amulet_plain")->Set("state", EnumNumber(AmuletState::Remove));
  EXPECT_EQ(At({"amulets", "in_panel", "amulet_plain", "state"}), Value(4));
  EXPECT_EQ(User::GetAmuletElapsedTime("amulet_plain"), 0);
  User::SetAmuletElapsedTime("amulet_plain", 30);
  EXPECT_EQ(User::GetAmuletElapsedTime("amulet_plain"), 30);
  // A record is never made on the way: setting the index of an amulet that is not on the panel
  // throws.
  EXPECT_THROW(User::SetAmuletInPanelIndex("amulet_gone", 1), GameError);
  User::RemoveAmuletUseData("amulet_plain");
  EXPECT_FALSE(User::IsAmuletInPanel("amulet_plain"));
}

TEST_F(AmuletRecordsTest, AnAmuletByKindSkipsOnesBeingDeleted) {
  User::AmuletInitialize("amulet_plain");
  User::AmuletInitialize("amulet_booster");
  // Both amulets have the kind asked for, the booster as its second kind, so a match on any of an
  // amulet's kinds is enough. Marking the plain one as being deleted leaves the booster as the
  // answer.
  User::SetAmuletInPanelState("amulet_plain", EnumNumber(AmuletState::Delete));
  EXPECT_EQ(User::GetAmuletFromPanelByType({"amulet_money_award"}),
            std::optional<std::string>("amulet_booster"));
  User::SetAmuletInPanelState("amulet_booster", EnumNumber(AmuletState::Delete));
  EXPECT_FALSE(User::GetAmuletFromPanelByType({"amulet_money_award"}));
  EXPECT_FALSE(User::GetAmuletFromPanelByType({"amulet_energy_cap"}));
}

TEST_F(AmuletRecordsTest, MarketingAmuletsAreThoseOfTheTwoMarketingKinds) {
  EXPECT_TRUE(User::IsAmuletMarketing("amulet_market"));
  EXPECT_TRUE(User::IsAmuletMarketing("amulet_booster"));
  EXPECT_FALSE(User::IsAmuletMarketing("amulet_chest"));
  EXPECT_FALSE(User::IsAmuletMarketing("amulet_plain"));
  for (const char* id : {"amulet_market", "amulet_booster", "amulet_chest", "amulet_plain"})
    User::AmuletInitialize(id);
  // The stored indexes are all still -1 after initialisation, so these answers do not come from
  // panel positions. Two of the four amulets are marketing ones, and the first index past them is
  // 2.
  EXPECT_EQ(User::GetMarketingAmuletsCount(), 2);
  EXPECT_EQ(User::GetFirstNonMarketingAmuletIdx(), 2);
}

TEST_F(AmuletRecordsTest, MarketingFlags) {
  // Asking about an amulet without a mark answers false and adds none, as the size checked next
  // shows.
  EXPECT_FALSE(User::GetMarketingAmuletComplete("amulet_market"));
  // A new save holds one mark: the bank action's, which waits for its level.
  EXPECT_EQ(At({"amulets", "marketing_complete"}).AsTable()->Size(), 1u);
  EXPECT_TRUE(User::GetMarketingAmuletComplete("amulet_bank"));
  // Marking an amulet as done also makes it complete, and clearing the complete mark takes both
  // away.
  User::SetMarketingAmuletDone("amulet_market");
  EXPECT_TRUE(User::GetMarketingAmuletComplete("amulet_market"));
  EXPECT_TRUE(User::GetMarketingAmuletDone("amulet_market"));
  User::ClearMarketingAmuletComplete("amulet_market");
  EXPECT_FALSE(User::GetMarketingAmuletComplete("amulet_market"));
  EXPECT_FALSE(User::GetMarketingAmuletDone("amulet_market"));
}

// A moment of the device's zone, UTC here (usable before a run exists).
double Utc(int year, int month, int day, int hour, int minute, int second) {
  return engine::FromUtcCalendar({year, month, day, hour, minute, second});
}

// The marketing window (10 March 08:00 to 10:00) on the corrected clock.
struct MarketingCase {
  const char* amulet;
  double device;
  bool starts;
};
std::string CaseName(const MarketingCase& c) {
  // The moment is part of the name because several cases share the same amulet and differ only in
  // time.
  return std::string(c.amulet) + "_at" + qm::testing::NumberName(c.device);
}
void PrintTo(const MarketingCase& c, std::ostream* os) {
  *os << CaseName(c);
}

class MarketingWindowTest : public AmuletRecordsTest,
                            public ::testing::WithParamInterface<MarketingCase> {};

// Both ends belong to the window: 08:00:00 and 10:00:00 start the amulet, 07:59:59 and 10:00:01 do
// not. With one date or none there is no window, so the answer is false at any time.
TEST_P(MarketingWindowTest, NeedsBothDatesAndTheCorrectedTimeBetweenThem) {
  const MarketingCase& c = GetParam();
  engine::SetDeviceTime(c.device);
  EXPECT_EQ(User::IsTimeToStartMarketingAmulet(c.amulet), c.starts);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MarketingWindowTest,
    ::testing::Values(MarketingCase{"amulet_market", Now(), true},
                      MarketingCase{"amulet_market", Utc(2026, 3, 10, 8, 0, 0), true},
                      MarketingCase{"amulet_market", Utc(2026, 3, 10, 10, 0, 0), true},
                      MarketingCase{"amulet_market", Utc(2026, 3, 10, 10, 0, 1), false},
                      MarketingCase{"amulet_market", Utc(2026, 3, 10, 7, 59, 59), false},
                      MarketingCase{"amulet_start_only", Now(), false},
                      MarketingCase{"amulet_plain", Now(), false}),
    qm::testing::ByCaseName());

TEST_F(AmuletRecordsTest, TheMarketingDatesComeFromTheBalance) {
  EXPECT_EQ(User::GetMarketingAmuletStartTime("amulet_market"),
            std::optional<double>(Utc(2026, 3, 10, 8, 0, 0)));
  // A date the balance leaves out gives an empty result, whereas an amulet the balance does not
  // have at all raises an assertion.
  EXPECT_FALSE(User::GetMarketingAmuletEndTime("amulet_start_only"));
  ExpectAssertion([] { User::GetMarketingAmuletStartTime("amulet_nowhere"); },
                  "there is no amulet_nowhere in balance");
}

TEST_F(AmuletRecordsTest, ThePanelsPageAndState) {
  User::AmuletPanelSetPage(0, 2);
  // The counter is a step added to the page's y, so 2 and -1 give 1.
  User::AmuletPanelUpdatePageCounter(-1);
  EXPECT_EQ(User::GetAmuletPanelPage()->Get("y"), Value(1));
  EXPECT_FALSE(User::AmuletPanelGetState());
  User::SaveAmuletPanelState(2);
  EXPECT_EQ(User::AmuletPanelGetState(), std::optional<double>(2));
  User::AmuletInitialize("amulet_plain");
  User::SetAmuletInPanelIndex("amulet_plain", 3);
  // This takes one off the stored index, 3 to 2. It neither resets the index to -1 nor removes the
  // record.
  User::AmuletPanelRemoveAmuletIndexInPanel("amulet_plain");
  EXPECT_EQ(At({"amulets", "in_panel", "amulet_plain", "index"}), Value(2));
}

}  // namespace
}  // namespace qm::testing::feature
