// The scene tunables: search time and its support override, items to find and their spread by
// mode, background items, freeze points, the misclick penalty and the adviser switch.
#include "game/data/balance/balance_scene.h"

#include <gtest/gtest.h>

#include "engine/device.h"
#include "game/data/balance/balance_getters_fixture.h"
#include "game/data/support/support_scene_switches.h"

namespace qm::testing {
namespace {

const char* const kScene = R"(
  ho_search_time = {
    default = 180,
    tablet = { [HOMode.Day] = { 100, 110, 120 }, [HOMode.Night] = { 300, 310 } },
    smartphone = { [HOMode.Day] = { 90, 95 }, [HOMode.Night] = { 250 } },
  },
  ho_items_per_mastering = {
    [HOMode.Day] = { 8, 9, 10 },
    [HOMode.Night] = { 6 },
    [HOMode.Ice] = { 7, 8, 9 },
  },
  ho_items_mastering_spreading = {
    [HOMode.Day] = { { 8, 0 }, { 7, 2 }, { 6, 3 } },
    [HOMode.Night] = { { 6, 0 }, { 5, 1 } },
    [HOMode.Ice] = {},
  },
  ho_back_inactive_items = { [DefaultValue] = 4, [HOMode.Night] = 2 },
  ho_back_items_show_all = { [DefaultValue] = true, [HOMode.Night] = false },
  ho_freeze_points = {
    default = { 1, 1, 1, 1, 1, 1 },
    { { 10, 20, 30, 1, 500, 0 }, { 40, 50, 60, 1, 500, 100 } },
    { { 70, 80, 90, 1, 500, 0 } },
  },
  ice_mode_settings = { start_delay = 3000 },
  ho_default_ice_start_delay = { tablet = 3000, smartphone = 2500 },
  ho_alarm_start_time = 15,
  penalty_time = 5, penalty_time_add = 5, penalty_limit = 20,
  wrong_click_delay = 1,
  ho_zoom_override = true,
  bonus_adviser_time = 30,
  ho_scene_data_adviser_enabled = false,
)";

constexpr int kNight = 1, kDay = 2, kIce = 3;

void UsePhone(bool phone) {
  engine::DeviceProfile profile = engine::Device();
  profile.device_class = phone ? engine::kSmartphoneClass : engine::kTabletClass;
  engine::SetDevice(profile);
}

class SceneTest : public GettersTest {
 protected:
  void SetUp() override {
    GettersTest::SetUp();
    Publish(kScene);
  }
};

TEST_F(SceneTest, SearchTimeByDeviceModeAndLevel) {
  struct Case {
    bool phone;
    int mode;
    int64_t level;
    double expected;
  } cases[] = {
      {false, kDay, 0, 100},    // level 0 reads as 1
      {false, kDay, 1, 100},    //
      {false, kDay, 3, 120},    //
      {false, kDay, 9, 180},    // past the list: default
      {false, kNight, 2, 310},  //
      {true, kDay, 2, 95},      // the phone's own record
      {true, kNight, 2, 180},   //
  };
  for (const auto& c : cases) {
    UsePhone(c.phone);
    EXPECT_EQ(Balance::GetHOModeSearchTime(c.mode, c.level), c.expected)
        << "phone " << c.phone << " mode " << c.mode << " level " << c.level;
  }
  EXPECT_EQ(Balance::GetHODefaultSearchTime(), 180);
}

TEST_F(SceneTest, SupportOverrideGivesItsDayTimeEverywhere) {
  Support::HOModes().override = true;
  for (bool phone : {false, true}) {
    UsePhone(phone);
    EXPECT_EQ(Balance::GetHOModeSearchTime(kNight, 2), 1500);
    EXPECT_EQ(Balance::GetHOModeSearchTime(kDay, 9), 1500);
    EXPECT_EQ(Balance::GetHODefaultSearchTime(), 1500);
  }
}

TEST_F(SceneTest, SearchTimeChecksItsArgumentsAndData) {
  ExpectAssertion([] { Balance::GetHOModeSearchTime(std::nullopt, 1); }, "assertion failed!");
  ExpectAssertion([] { Balance::GetHOModeSearchTime(kDay, std::nullopt); }, "assertion failed!");
  // A mode the device record lacks is a data error, not a crash.
  EXPECT_THROW(Balance::GetHOModeSearchTime(kIce, 1), GameError);
}

TEST_F(SceneTest, ItemsToFindTakeTheFirstModeOnly) {
  struct Case {
    int64_t level;
    std::vector<int> modes;
    std::optional<double> expected;
  } cases[] = {
      {0, {}, 8},                   // Day, level 0 reads as 1
      {3, {}, 10},                  //
      {2, {kIce}, 8},               // the mode's own count
      {2, {kIce, kNight}, 8},       // the second member never counts
      {2, {kNight}, std::nullopt},  // the first mode has no entry: absent, not Day's
      {1, {kNight, kIce}, 6},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Balance::GetNumberOfItemsPerMastering(c.level, c.modes), c.expected)
        << "level " << c.level;
  ExpectAssertion([] { Balance::GetNumberOfItemsPerMastering(std::nullopt, {}); },
                  "assertion failed!");
}

TEST_F(SceneTest, SpreadFollowsMasteryAndTheFirstMode) {
  struct Case {
    std::optional<int64_t> mastery;
    std::vector<int> modes;
    std::vector<double> expected;
  } cases[] = {
      {std::nullopt, {}, {8, 0}},  // no record: level 1
      {2, {}, {7, 2}},             //
      {7, {}, {6, 3}},             // clamped to the Day list
      {3, {kNight}, {5, 1}},       // the night list is shorter: its last entry
      {2, {kIce}, {7, 2}},         // an empty mode list keeps the Day entry
  };
  for (const auto& c : cases) {
    player_->mastery.erase("Loc");
    if (c.mastery) player_->mastery["Loc"] = *c.mastery;
    player_->modes["Loc"] = c.modes;
    const Balance::Ref entry = Balance::GetHOItemsMasteringSpreading("Loc");
    std::vector<double> got;
    for (const auto& n : entry.List()) got.push_back(n.AsNumber());
    EXPECT_EQ(got, c.expected);
  }
  ExpectAssertion([] { Balance::GetHOItemsMasteringSpreading(""); }, "\n\nnil value passed.");
}

TEST_F(SceneTest, BackgroundItemsFallBackDifferently) {
  EXPECT_EQ(Balance::GetHoBackInactiveItems(kNight), 2);
  EXPECT_EQ(Balance::GetHoBackInactiveItems(kDay), 4);  // no entry: "Default"
  EXPECT_EQ(Balance::GetHoBackInactiveItems(std::nullopt), 4);
  EXPECT_EQ(Balance::DoShowAllBackInactiveItems(kNight), false);
  EXPECT_EQ(Balance::DoShowAllBackInactiveItems(kDay), std::nullopt);  // not "Default"'s flag
  EXPECT_EQ(Balance::DoShowAllBackInactiveItems(std::nullopt), true);
}

TEST_F(SceneTest, FreezePoints) {
  EXPECT_EQ(Balance::GetNumberOfFreezeSets(), 2u);  // `default` does not count
  EXPECT_EQ(Balance::GetNumberOfFreezePoints(1), 2u);
  EXPECT_EQ(Balance::GetNumberOfFreezePoints(2), 1u);
  EXPECT_EQ(Balance::GetHOFreezePointSettings(1, 2).Get(Value(1)).AsNumber(), 40);
  // A set with fewer points gives `default` for the missing positions.
  EXPECT_TRUE(
      Balance::GetHOFreezePointSettings(2, 2).SameNode(Balance::GetHOFreezePointDefaultSettings()));
  ExpectAssertion([] { Balance::GetHOFreezePointSettings(1, std::nullopt); }, "No index found");
  EXPECT_THROW(Balance::GetNumberOfFreezePoints(3), GameError);
}

TEST_F(SceneTest, PenaltyGrowsToItsLimit) {
  struct Case {
    std::optional<int64_t> count;
    double expected;
  } cases[] = {{std::nullopt, 5}, {1, 5}, {2, 10}, {4, 20}, {7, 20}};
  for (const auto& c : cases) EXPECT_EQ(Balance::GetPenaltyTime(c.count), c.expected);
  EXPECT_EQ(Balance::GetPenalyLimit(), 20);
  EXPECT_EQ(Balance::GetWrongClickDelay(), 1);
}

TEST_F(SceneTest, IceStartDelayByDevice) {
  UsePhone(true);
  EXPECT_EQ(Balance::GetIceStartDelay(), 2500);
  UsePhone(false);
  EXPECT_EQ(Balance::GetIceStartDelay(), 3000);
}

class SceneAdviserTest : public GettersTest, public ::testing::WithParamInterface<bool> {};

// The adviser switch is stored into the loaded data, on the desktop view too, until the next
// load.
TEST_P(SceneAdviserTest, AdviserStateIsStoredInTheLoadedData) {
  Publish(kScene, GetParam());
  EXPECT_FALSE(Balance::isQuestFoundItemAdviserEnabled());
  Balance::setQuestFoundItemAdviserState(true);
  EXPECT_TRUE(Balance::isQuestFoundItemAdviserEnabled());
  Publish(kScene, GetParam());
  EXPECT_FALSE(Balance::isQuestFoundItemAdviserEnabled());
}

INSTANTIATE_TEST_SUITE_P(PlainAndView, SceneAdviserTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "View" : "Plain"; });

}  // namespace
}  // namespace qm::testing
