// God mode's completion of a location: the worked values of a won visit (the completion award at
// the level, a level 0 paid as level 1, the amulets' bonuses, one combo draw paid as the mean
// number of hits times its coefficient, never below nothing), the award record, the combo points
// that raise the mastery, the next scene mode, the draw counted once, and a mini-game's award.
#include "game/top/support/support_god_mode_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/random.h"
#include "engine/engine.h"
#include "engine/screen.h"
#include "engine/screen_loader.h"
#include "game/common/support/support_values.h"
#include "game/profile/user/feature_fixture.h"
#include "game/profile/user/user_combo.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_pending_award.h"
#include "game/profile/user/user_scene_regime.h"
#include "game/store/user_saves.h"

namespace qm::testing::feature {
namespace {

// Every number its own: awards, coefficients and points differ by level and by kind. The combo
// draw is steered by the probability list: only the kind with a chance is ever drawn. The rest is
// the feature fixture's balance, its amulets joined by one for coins and one for experience.
std::string GodModeBalance(const std::string& probability) {
  std::string base = kBalance;
  const std::size_t from = base.find("  location_state = {");
  const std::size_t to = base.find("  event_settings = {");
  base.erase(from, to - from);
  const std::string amulets = "  amulets = {\n";
  base.insert(base.find(amulets) + amulets.size(),
              "    amulet_coins = { action_time = 600, use_data = { increase_money = 10 } },\n"
              "    amulet_exp = { action_time = 600, use_data = { increase_experience = 30 } },\n");
  return base + R"(
  level_cap = 100,
  location_state = {
    Default = {
      level = 1,
      location_complete_award_exp = { 20, 30, 40 },
      location_complete_award_money = { 50, 70, 90 },
      location_mastering_exp = { 100, 200, 300 },
      combo_reward_coeff = {
        exp = { 2, 3, 4 }, money = { 5, 6, 7 }, energy = { 1, 1.5, 2 }, pandora_box = { 1, 1, 1 },
      },
    },
  },
  ho_items_per_mastering = {
    [HOMode.Day] = { 8, 9, 10 },
    [HOMode.Night] = { 6, 7, 3 },
  },
  ho_mode = {
    level_0 = { { regime = HORegime.Text, mode = {} } },
    level_1 = { { regime = HORegime.Text, mode = {} }, { regime = HORegime.Image, mode = {} } },
    level_2 = { { regime = HORegime.Text, mode = { HOMode.Night } } },
    level_3 = { { regime = HORegime.Text, mode = { HOMode.Night } } },
  },
  combo_system = {
    item_base_value = 10, item_value_increment = 5, max_combo_bonus_level = 4,
    number_of_combo_level = 5,
    reward_types = { "exp", "money", "energy", "pandora_box" },
    reward_probability = )" +
         probability + R"(,
    reward_probability_range = 100,
    reward_base_value = { exp = 10, money = 25, energy = 2, pandora_box = 1 },
    pandora_box_content = { "exp", "money", "energy" },
    energy_reward_allowed_percent = 50,
  },
  items_in_house = {
    scene = {},
    probability = {
      slots = { { 0, 0, 1000 } }, groups = { 0, 0, 0, 0, 0 },
      group_1 = {}, group_2 = {}, group_3 = {}, group_4 = {}, group_5 = {},
      quest_items_attempts_count = { 3, 5, 8, 12, 20 },
    },
  },
)";
}

constexpr const char* kDrawExp = "{ 100, 0, 0, 0 }";
constexpr const char* kDrawMoney = "{ 0, 100, 0, 0 }";
constexpr const char* kDrawEnergy = "{ 0, 0, 100, 0 }";
constexpr const char* kDrawBox = "{ 0, 0, 0, 100 }";

class GodModeScreen : public SupportGodModeScreen {
 public:
  explicit GodModeScreen(std::string id) : SupportGodModeScreen(std::move(id)) {}
};

class GodModeTest : public FeatureTest {
 protected:
  void SetUp() override {
    FeatureTest::SetUp();
    RegisterAmulet("amulet_coins", {std::string(AmuletType::MONEY)});
    RegisterAmulet("amulet_exp", {std::string(AmuletType::EXPERIENCE)});
    User::InitializeHouseData("station");
    User::setTutorialActive(false);
    User::SetTutorialCompleted(true);
    SetLevel(1);
  }
  void Use(const char* probability) { PublishBalance(GodModeBalance(probability)); }
  static void OnPanel(const std::vector<std::string>& ids) {
    TableRef panel = Table::New();
    int index = 1;
    for (const std::string& id : ids)
      panel->Set(id,
                 Table::Map({{"index", index++}, {"state", 1}, {"real_time_timer", Table::New()}}));
    UserSaves::Data()->Get("amulets").AsTable()->Set("in_panel", panel);
  }
  // A god-mode screen for the location, made as the registry makes it.
  std::shared_ptr<SupportGodModeScreen> Screen(const std::string& location) {
    Support::SetQuickLocationCompleteId(location);
    return engine::MakeScreen<GodModeScreen>(std::string(SupportGodModeScreen::kScreenId));
  }
  static double Number(const Value& v) { return v.Number().value_or(-1); }
  // The location's combo draws start again from the balance's list.
  static void FreshDraws(const char* location) {
    User::SetComboProbabilityData(location, nullptr);
    User::SetComboRewardDrops(location, 0);
  }
};

TEST(GodModeComboTest, TheMeanNumberOfHitsIsHalfOfWhatExceedsFourNeverBelowNothing) {
  struct Case {
    double items;
    double hits;
  };
  for (const Case& c : {Case{0, 0}, Case{3, 0}, Case{4, 0}, Case{5, 0}, Case{6, 1}, Case{7, 1},
                        Case{8, 2}, Case{15, 5}}) {
    SCOPED_TRACE(c.items);
    EXPECT_EQ(SupportGodModeScreen::MeanComboHits(c.items), c.hits);
  }
}

TEST(GodModeComboTest, TheDrawnKindAloneGetsTheHitsTimesItsCoefficient) {
  struct Case {
    const char* type;
    double coefficient;
    double items;
    double exp, money, energy;
  };
  const Case cases[] = {
      {"exp", 1.5, 10, 4, 0, 0},        // 3 hits, 4.5 credited whole
      {"money", 1.1, 8, 0, 2, 0},       // 2 hits, 2.2 credited whole
      {"money", 2, 11, 0, 6, 0},        // 3 hits, the half dropped
      {"energy", 1.5, 8, 0, 0, 3},      // 2 hits
      {"energy", 2, 3, 0, 0, 0},        // fewer things than four: nothing, not a debt
      {"money", 7, 5, 0, 0, 0},         // half a hit is none
      {"pandora_box", 1, 10, 0, 0, 0},  // an unopened box pays nothing
      {"premium", 1, 10, 0, 0, 0},      // a kind god mode does not pay
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.items));
    const SupportGodModeScreen::ComboRewards r =
        SupportGodModeScreen::RewardsOfDraw(c.type, c.coefficient, c.items);
    EXPECT_EQ(r.exp, c.exp);
    EXPECT_EQ(r.money, c.money);
    EXPECT_EQ(r.energy, c.energy);
  }
}

TEST_F(GodModeTest, AWonVisitLeavesItsAwardMasteryModeAndDrawAsTheWorkedValuesSay) {
  struct Case {
    const char* name;
    const char* draw;
    int64_t level;
    std::vector<std::string> amulets;
    // The pending award and the location afterwards.
    double exp, money, energy;
    int regime;
    std::vector<int> modes;
    int64_t level_after;
    double sub_level_after;
    double combo_value;
    int64_t mode_index_after;
  };
  const int text = EnumNumber(HORegime::Text);
  const int night = EnumNumber(HOMode::Night);
  const Case cases[] = {
      // Level 0 is paid as level 1 (20 + 2 hits x 2), its 8 things at 15 points fill the first
      // level's 100: level 1 with 20 over, its mode list restarted and stepped to the second.
      {"level 0, experience drawn", kDrawExp, 0, {}, 24, 50, 0, text, {}, 1, 20, 120, 2},
      // Level 2 in the night: 7 things, 1 hit x 6 coins; 105 points stay below 200; the one-mode
      // list wraps to its first.
      {"level 2, coins drawn", kDrawMoney, 2, {}, 30, 76, 0, text, {night}, 2, 105, 105, 1},
      // Level 1 by day: 8 things, 2 hits x 1 energy; 120 points raise it to level 2.
      {"level 1, energy drawn", kDrawEnergy, 1, {}, 20, 50, 2, text, {}, 2, 20, 120, 1},
      // Both amulets on the completion award: 50 + 5 coins, 20 + 6 experience, then the combo's
      // 2 hits x 2 experience.
      {"level 1, both amulets",
       kDrawExp,
       1,
       {"amulet_coins", "amulet_exp"},
       30,
       55,
       0,
       text,
       {},
       2,
       20,
       120,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Use(c.draw);
    OnPanel(c.amulets);
    User::SetLocationMasteringLevel("Platform", c.level);
    User::SetMasteringSubLevel("Platform", 0);
    User::FreeAward();
    FreshDraws("Platform");
    std::shared_ptr<SupportGodModeScreen> screen = Screen("Platform");
    const double drops_before = User::GetComboRewardDrops("Platform").value_or(0);
    screen->PlayHOGodMode();

    const User::AwardState state = User::GetAwardState();
    EXPECT_EQ(state.location_id, Value("Platform"));
    EXPECT_EQ(state.ho_regime, Value(c.regime));
    ASSERT_TRUE(state.ho_mode.IsTable());
    EXPECT_EQ(state.ho_mode.AsTable()->Length(), c.modes.size());
    if (!c.modes.empty()) {
      EXPECT_EQ(state.ho_mode.AsTable()->Get(Value(1)), Value(c.modes[0]));
    }
    EXPECT_EQ(state.mastering_level, Value(static_cast<double>(c.level)));  // as played
    const User::AwardAmounts award = User::GetAward();
    EXPECT_EQ(Number(award.exp), c.exp);
    EXPECT_EQ(Number(award.money), c.money);
    EXPECT_EQ(Number(award.premium_money), 0);
    EXPECT_EQ(award.energy.Number().value_or(0), c.energy);

    EXPECT_EQ(User::GetCurrentComboValue(), c.combo_value);
    EXPECT_EQ(User::GetLocationMasteringLevel("Platform"), c.level_after);
    EXPECT_EQ(User::GetMasteringSubLevel("Platform"), c.sub_level_after);
    EXPECT_EQ(User::GetCurrentHoRegimeModeIndex("Platform"), c.mode_index_after);
    EXPECT_EQ(User::GetComboRewardDrops("Platform").value_or(0), drops_before + 1)
        << "one draw, counted as a real visit's";
  }
}

TEST_F(GodModeTest, ABoxPaysOneOfCoinsExperienceOrEnergyNeverTwo) {
  Use(kDrawBox);
  OnPanel({});
  for (uint64_t seed = 1; seed <= 24; ++seed) {
    SCOPED_TRACE(seed);
    Random::Seed(seed);
    User::SetLocationMasteringLevel("Platform", 1);
    FreshDraws("Platform");
    std::shared_ptr<SupportGodModeScreen> screen = Screen("Platform");
    screen->generator().Initialize("Platform");
    const SupportGodModeScreen::ComboRewards r = screen->getComboRewards("Platform");
    // 9 things by day at level 1: 2 hits times the kind's coefficient.
    const int paid = (r.exp > 0) + (r.money > 0) + (r.energy > 0);
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(r.exp == 4 || r.money == 10 || r.energy == 2);
  }
}

TEST_F(GodModeTest, AMiniGameIsPaidItsCompletionAndStepsItsMasteryWithoutSceneFields) {
  // The completion at level 2 is 30 experience and 70 coins; the experience amulet adds its 30 %
  // to the experience alone, the coins amulet its 10 % to the coins alone.
  struct Case {
    const char* name;
    std::vector<std::string> amulets;
    double exp, money;
  };
  const Case cases[] = {
      {"no amulet", {}, 30, 70},
      {"the experience amulet", {"amulet_exp"}, 39, 70},
      {"the coins amulet", {"amulet_coins"}, 30, 77},
      {"both amulets", {"amulet_coins", "amulet_exp"}, 39, 77},
  };
  Use(kDrawExp);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OnPanel(c.amulets);
    User::FreeAward();
    User::SetLocationMasteringLevel("Puzzle", 2);
    User::SetMasteringSubLevel("Puzzle", 0);
    std::shared_ptr<SupportGodModeScreen> screen = Screen("Puzzle");
    screen->PlayPuzzleGodMode();
    const User::AwardState state = User::GetAwardState();
    EXPECT_EQ(state.location_id, Value("Puzzle"));
    EXPECT_TRUE(state.ho_regime.IsNil());
    EXPECT_TRUE(state.mastering_level.IsNil());
    const User::AwardAmounts award = User::GetAward();
    EXPECT_EQ(Number(award.exp), c.exp);
    EXPECT_EQ(Number(award.money), c.money);
    EXPECT_EQ(Number(award.premium_money), 0);
    EXPECT_TRUE(award.energy.IsNil());
    EXPECT_EQ(User::GetMasteringSubLevel("Puzzle"), 1);
    EXPECT_EQ(User::GetLocationMasteringLevel("Puzzle"), 2);
  }
}

TEST_F(GodModeTest, TheFadeInLeavesTheLocationAsAHiddenScreenInTheHistory) {
  Use(kDrawExp);
  Support::SetQuickLocationCompleteId("Puzzle");
  engine::LoadRequest request;
  request.screen_id = std::string(SupportGodModeScreen::kScreenId);
  request.create = [] {
    return engine::MakeScreen<GodModeScreen>(std::string(SupportGodModeScreen::kScreenId));
  };
  engine::LoadScreen(std::move(request));
  // Less than the half second: the location is not completed yet.
  for (int i = 0; i < 20; ++i) engine::Frame(16);
  ASSERT_NE(engine::CurrentScreen(), nullptr);
  EXPECT_EQ(engine::CurrentScreen()->GetType(), "hidden");
  const Value history = At({"screen_history"});
  ASSERT_TRUE(history.IsTable());
  const TableRef& list = history.AsTable();
  ASSERT_GT(list->Length(), 0u);
  const Value last = list->Get(Value(static_cast<double>(list->Length())));
  EXPECT_EQ(GetPath(last, {"id"}), Value("Puzzle"));
  EXPECT_EQ(GetPath(last, {"type"}), Value("hidden"));
  EXPECT_FALSE(User::IsHasAward());
}

}  // namespace
}  // namespace qm::testing::feature
