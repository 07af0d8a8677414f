// In-scene bonus values: an unknown bonus refused by every getter, the named fallbacks of absent
// values, the per-device radius multiplier and the per-mode switch.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/error.h"
#include "game/data/balance/balance_bonuses.h"
#include "game/data/balance/features_fixture.h"

namespace qm::testing {
namespace {

// `bare` has an empty `modes` table and no values, while `no_modes` lacks even that table.
// `half_multiplier` has a multiplier for tablets only, so it can fail on a phone alone.
const char* const kBonuses = R"(
  bonuses = {
    full = {
      time = 20, moves = 5, photos = 4, combo_pause_time = 2, combo_delay = 1.5,
      wait_until_tutorial = 3, item_appear_delay = 0.4, item_apper_time = 0.7, scale = 1.6,
      radius = 90, strength = 0.8, click_alpha = 0.5, delay = 0.25,
      radius_size_multiplier = { tablet = 1.0, smartphone = 0.5 },
      modes = { [HOMode.Night] = true, [HOMode.Day] = false },
    },
    bare = { modes = {} },
    no_modes = {},
    half_multiplier = { radius_size_multiplier = { tablet = 1.2 }, modes = {} },
  },
)";

// Publishes the same records anew for each test, so a test may switch the device class without
// regard to the others.
class BonusTest : public FeatureTest {
 public:
  void SetUp() override {
    FeatureTest::SetUp();
    Publish(kBonuses);
  }
};

TEST_F(BonusTest, ValuesAndTheirFallbacks) {
  using Getter = std::function<std::optional<double>(std::string_view)>;
  const struct {
    const char* name;
    Getter get;
    // An empty optional means that the getter reports the value as absent, while a number is the
    // fallback it puts in its place.
    std::optional<double> full, bare;
  } cases[] = {
      {"time", Balance::getBonusActiveTime, 20, std::nullopt},
      {"moves", Balance::getBonusMovesAdded, 5, std::nullopt},
      {"photos", Balance::getBonusPhotosLimit, 4, std::nullopt},
      {"combo_pause_time", Balance::getBonusComboPauseTime, 2, std::nullopt},
      {"combo_delay", Balance::getBonusComboDelayTime, 1.5, std::nullopt},
      {"wait_until_tutorial", Balance::getBonusTutorialHOWaitValue, 3, std::nullopt},
      {"strength", Balance::getBonusItemStrength, 0.8, std::nullopt},
      {"item_appear_delay", Balance::getBonusItemAppearDelay, 0.4, 0},
      {"item_apper_time", Balance::getBonusItemApperTime, 0.7, 0.1},
      {"scale", Balance::getBonusItemScale, 1.6, 1.0},
      {"radius", Balance::getBonusItemRadius, 90, 0},
  };
  // For `bare`, the first seven getters report no value and the last four fall back: the appear
  // delay to 0, `item_apper_time` to 0.1, the scale to 1.0 and the radius to 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.get("full"), c.full);
    EXPECT_EQ(c.get("bare"), c.bare);
  }
  // These getters return a reference to the stored value instead of an optional, so an absent
  // value reads as nil.
  EXPECT_EQ(Balance::getBonusClickAlpha("full").AsNumber(), 0.5);
  EXPECT_EQ(Balance::getBonusItemDelay("full").AsNumber(), 0.25);
  EXPECT_TRUE(Balance::getBonusClickAlpha("bare").IsNil());
}

TEST_F(BonusTest, TheRadiusMultiplierFollowsTheDeviceClass) {
  EXPECT_EQ(Balance::getBonusItemRadiusSizeMultiplier("full"), 1.0);
  EXPECT_EQ(Balance::getBonusItemRadiusSizeMultiplier("bare"), 1.0);
  // The checks above ran as a tablet, and from here on the phone's value applies: 0.5 instead of
  // 1.0 for `full`. A record with no multiplier table gives 1.0 on both. The switch has to come
  // before `half_multiplier` is read, because that record does have a tablet value.
  UsePhone(true);
  EXPECT_EQ(Balance::getBonusItemRadiusSizeMultiplier("full"), 0.5);
  EXPECT_EQ(Balance::getBonusItemRadiusSizeMultiplier("bare"), 1.0);
  // A record that lacks the running class is a data error, not a made-up factor.
  EXPECT_THROW(Balance::getBonusItemRadiusSizeMultiplier("half_multiplier"), GameError);
}

TEST_F(BonusTest, AModeMissingFromTheRecordIsNotUsable) {
  EXPECT_TRUE(Balance::getBonusIsCanBeActivated("full", EnumNumber(HOMode::Night)));
  EXPECT_FALSE(Balance::getBonusIsCanBeActivated("full", EnumNumber(HOMode::Day)));
  // The record names Night and Day only, so this mode is absent and counts as false, the same as
  // Day's stored false.
  EXPECT_FALSE(Balance::getBonusIsCanBeActivated("full", EnumNumber(HOMode::Diff)));
  // Without a `modes` table the getter throws instead of answering false, so each bonus record
  // needs the table, even an empty one as in `bare`.
  EXPECT_THROW(Balance::getBonusIsCanBeActivated("no_modes", 2), GameError);
}

// The calls include getters that have a fallback for an absent value, to show that the id is
// checked before any fallback applies. An empty id gets the same message as an unknown one.
TEST_F(BonusTest, AnUnknownBonusIsRefusedByEveryGetter) {
  const std::function<void()> calls[] = {
      [] { Balance::getBonusActiveTime("missing"); },
      [] { Balance::getBonusItemApperTime("missing"); },
      [] { Balance::getBonusItemRadiusSizeMultiplier("missing"); },
      [] { Balance::getBonusIsCanBeActivated("missing", 2); },
      [] { Balance::getBonusItemDelay(""); },
  };
  for (const auto& call : calls) {
    try {
      call();
      ADD_FAILURE() << "no error";
    } catch (const GameAssertion& e) {
      EXPECT_STREQ(e.what(), "Wrong bonus_id");
    }
  }
}

}  // namespace
}  // namespace qm::testing
