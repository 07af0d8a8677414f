// The combo display on tablets and phones: the bar's level and timer fills over a chain with the
// fuse at the end of the fill, the chain timer's hold under a dialog, the first and final rewards
// shown, won and flown for every reward type, the relocking at a chain's end, the rising numbers of
// a find, and the score box's rolling count.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/entity.h"
#include "engine/timer.h"
#include "engine/widget_hooks.h"
#include "game/kit/base/device_cases.h"
#include "game/profile/user/user_combo.h"
#include "game/profile/user/user_tutorial.h"
#include "game/ui/dialogs/particle_layer.h"
#include "game/ui/screens/combo/combo_fixture.h"

namespace qm::testing {
namespace {

// What differs between the devices: the bar's timer rectangle and the fuse's offset from the
// layout, and the balance's combo time of a day scene (5 s on tablets, 6 s on phones).
struct Device {
  DeviceCase device;
  double bar_x, bar_w, fuse_offset, fuse_y;
  double full_ticks;
};
void PrintTo(const Device& d, std::ostream* os) {
  *os << d.device.name;
}
const Device kDevices[] = {
    {kTablet43, 372, 340, -5, 43, 200},
    {kPhone, 148, 216, -2, 26, 240},
};

class ComboPanelTest : public ComboTest, public ::testing::WithParamInterface<Device> {
 protected:
  void SetUp() override {
    ComboTest::SetUp();
    UseDevice(GetParam().device);
    combo = std::make_unique<ComboSystem>("Platform");
    panel = ComboProgressPanel::Make("Platform", combo.get());
    points = ComboPointsPanel::Make();
    combo->AttachProgressPanel(panel.get());
    combo->AttachPointsPanel(points.get());
    combo->Initialize();
    panel->Initialize();
  }

  // The scene's fade-in once the location's reward type is known.
  void ShowReward(const std::string& type) {
    User::SetComboRewardType("Platform", type);
    panel->RewardImageManagement();
  }

  void Finds(int count) {
    for (int i = 0; i < count; ++i) combo->AddPoints();
  }

  static void Ticks(int count) {
    for (int i = 0; i < count; ++i) engine::AdvanceTimers(ComboProgressPanel::ComboPanelUpdateTime);
  }

  // Whole frames of the engine for `ms`: timers, transforms and rolling numbers.
  static void Frames(double ms) {
    for (double left = ms; left > 1e-9; left -= 16) engine::Frame(std::min(16.0, left));
  }

  // The sprites of the icons hopping on a layer of reward hops, and the texts of its counters.
  static std::vector<std::string> Icons(const ComboRewardEffectContainer* layer) {
    std::vector<std::string> out;
    for (engine::Entity* icon : layer->item_holder()->Entities())
      if (!icon->IsDeleted()) out.push_back(icon->sprite());
    return out;
  }
  static std::vector<std::string> Counters(const ComboRewardEffectContainer* layer) {
    std::vector<std::string> out;
    for (const auto& child : layer->children())
      if (auto* label = dynamic_cast<engine::Label*>(child.get()))
        if (!label->IsDeleted()) out.push_back(label->id() + " " + label->text());
    return out;
  }

  double Total(const char* type) {
    return User::GetComboReward("Platform")->Get(Value(type)).Number().value_or(0);
  }

  double FuseX(double ticks_left) const {
    const Device& d = GetParam();
    return d.bar_x + d.bar_w * ticks_left / d.full_ticks + d.fuse_offset;
  }

  std::unique_ptr<ComboSystem> combo;
  std::shared_ptr<ComboProgressPanel> panel;
  std::shared_ptr<ComboPointsPanel> points;
};

TEST_P(ComboPanelTest, TheBarsFollowAChainAndTheFuseBurnsDownToItsLastTicks) {
  const double full = GetParam().full_ticks;
  EXPECT_EQ(panel->ComboTimerFillTimeSelection(), full);
  EXPECT_EQ(panel->timer_bar()->max_value(), full);
  EXPECT_EQ(panel->level_bar()->max_value(), 600);
  // Level by level: 6 levels of 100, but levels 4 and 5 read a little short.
  const double expected_levels[] = {100, 200, 300, 394, 492, 600, 600};
  for (double expected : expected_levels) {
    combo->AddPoints();
    EXPECT_EQ(panel->LevelBarValue(), expected) << "level " << combo->combo_level;
    EXPECT_EQ(panel->TimerBarValue(), full);
    EXPECT_TRUE(panel->fuse()->IsRunning());
    EXPECT_DOUBLE_EQ(panel->fuse()->x(), FuseX(full));
  }
  // The bar drains tick by tick with the fuse at the end of its fill.
  Ticks(50);
  EXPECT_EQ(panel->TimerBarValue(), full - 50);
  EXPECT_DOUBLE_EQ(panel->fuse()->x(), FuseX(full - 50));
  EXPECT_DOUBLE_EQ(panel->fuse()->y(), GetParam().fuse_y);
  EXPECT_TRUE(panel->fuse()->IsRunning());
  // With 10 ticks left the fuse goes out; the bar drains on to the chain's end.
  Ticks(static_cast<int>(full) - 50 - 11);
  EXPECT_TRUE(panel->fuse()->IsRunning());
  Ticks(1);
  EXPECT_EQ(panel->TimerBarValue(), 10);
  EXPECT_FALSE(panel->fuse()->IsRunning());
  Ticks(10);
  EXPECT_EQ(panel->TimerBarValue(), 0);
  EXPECT_EQ(panel->LevelBarValue(), 0);
  EXPECT_EQ(combo->combo_level, 0);
  EXPECT_FALSE(panel->ComboTimer().IsArmed());
}

TEST_P(ComboPanelTest, ADialogHoldsTheChainAndItsCloseResumesWithTheRestOfTheTick) {
  const double full = GetParam().full_ticks;
  combo->AddPoints();
  Ticks(3);
  engine::AdvanceTimers(10);
  panel->PauseTimer(true);
  engine::AdvanceTimers(120000);
  EXPECT_EQ(combo->combo_time_left, full - 3);
  EXPECT_EQ(At({"current_screen", "combo_time_left"}), Value(full - 3));
  panel->PauseTimer(false);
  engine::AdvanceTimers(ComboProgressPanel::ComboPanelUpdateTime - 10 - 0.01);
  EXPECT_EQ(combo->combo_time_left, full - 3);
  engine::AdvanceTimers(0.02);
  EXPECT_EQ(combo->combo_time_left, full - 4);
  // The rest of the chain runs out at the base period.
  Ticks(static_cast<int>(full) - 4);
  EXPECT_EQ(combo->combo_level, 0);
}

TEST_P(ComboPanelTest, ASavedChainOfBrokenNumbersReadsAsWholeSteps) {
  struct Case {
    Value level, value, time_left;
    double read_level, read_value, read_time_left, level_bar;
  };
  const Case cases[] = {
      {Value(2.9), Value(17.5), Value(40.6), 2, 17.5, 40, 200},
      {Value(0.5), Value(3), Value(10), 0, 3, 10, 0},
      {Value(-4), Value(-1), Value("soon"), 0, 0, 0, 0},
      {Value(std::numeric_limits<double>::infinity()), Value(5), Value(-2), 0, 5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level.IsNumber() ? std::to_string(c.level.AsNumber()) : "no number");
    UserRecords().Set("combo_level", c.level);
    UserRecords().Set("combo_value", c.value);
    UserRecords().Set("combo_time_left", c.time_left);
    ComboSystem rebuilt("Platform");
    std::shared_ptr<ComboProgressPanel> bar = ComboProgressPanel::Make("Platform", &rebuilt);
    rebuilt.ReadFromSave();
    bar->Initialize();
    EXPECT_EQ(rebuilt.combo_level, c.read_level);
    EXPECT_EQ(rebuilt.combo_value, c.read_value);
    EXPECT_EQ(rebuilt.combo_time_left, c.read_time_left);
    EXPECT_EQ(bar->LevelBarValue(), c.level_bar);
  }
}

// ---- the rewards

struct RewardCase {
  const char* name;
  const char* type;
  std::string icon;    // of the first and final reward
  std::string locked;  // the lock's picture
  const char* amount;  // on both labels and on every counter
};
const RewardCase kRewards[] = {
    {"money", "money", "final_combo_reward_money_spr", "final_combo_reward_locked_money_spr",
     "+25"},
    {"exp", "exp", "final_combo_reward_star_spr", "final_combo_reward_locked_star_spr", "+10"},
    {"energy", "energy", "final_combo_reward_candle_spr", "final_combo_reward_locked_candle_spr",
     "+2"},
};

struct DeviceAndReward {
  Device device;
  RewardCase reward;
};
void PrintTo(const DeviceAndReward& c, std::ostream* os) {
  *os << c.device.device.name << " " << c.reward.name;
}

std::vector<DeviceAndReward> DevicesAndRewards() {
  std::vector<DeviceAndReward> cases;
  for (const Device& d : kDevices)
    for (const RewardCase& r : kRewards) cases.push_back({d, r});
  return cases;
}

class ComboRewardPanelTest : public ComboTest,
                             public ::testing::WithParamInterface<DeviceAndReward> {
 protected:
  void SetUp() override {
    ComboTest::SetUp();
    UseDevice(GetParam().device.device);
    combo = std::make_unique<ComboSystem>("Platform");
    panel = ComboProgressPanel::Make("Platform", combo.get());
    combo->AttachProgressPanel(panel.get());
    combo->Initialize();
    panel->Initialize();
    User::SetComboRewardType("Platform", GetParam().reward.type);
    panel->RewardImageManagement();
  }
  void Finds(int count) {
    for (int i = 0; i < count; ++i) combo->AddPoints();
  }
  static void Frames(double ms) {
    for (double left = ms; left > 1e-9; left -= 16) engine::Frame(std::min(16.0, left));
  }
  std::unique_ptr<ComboSystem> combo;
  std::shared_ptr<ComboProgressPanel> panel;
};

TEST_P(ComboRewardPanelTest, TheFirstRewardIsShownWonAndFlown) {
  const RewardCase& r = GetParam().reward;
  EXPECT_EQ(panel->first_reward_img()->sprite(), r.icon);
  EXPECT_EQ(panel->final_reward_img()->sprite(), r.icon);
  EXPECT_EQ(panel->final_lock_img()->sprite(), r.locked);
  EXPECT_EQ(panel->first_lbl()->text(), r.amount);
  EXPECT_EQ(panel->final_lbl()->text(), r.amount);
  EXPECT_FALSE(panel->first_box_close()->IsVisible());
  EXPECT_TRUE(panel->IsFirstRewardShown());
  EXPECT_TRUE(panel->IsFinalRewardLocked());

  Finds(2);
  EXPECT_TRUE(panel->reward_effects()->item_holder()->Entities().empty());
  Finds(1);
  // Level 3: the prize particles and the icon's hop with its counter over the first reward.
  EXPECT_TRUE(panel->first_reward_effect()->IsRunning());
  ASSERT_EQ(panel->reward_effects()->item_holder()->Entities().size(), 1u);
  engine::Entity* icon = panel->reward_effects()->item_holder()->Entities()[0];
  EXPECT_EQ(icon->sprite(), r.icon);
  // It swells from the picture's middle, where the hop starts.
  const engine::Rect shown = panel->first_reward_img()->rect();
  const bool tablet = GetParam().device.device.device_class == std::string(engine::kTabletClass);
  const double half_width = engine::SpriteSize(r.icon).value_or(engine::Point{}).x / 2;
  EXPECT_DOUBLE_EQ(icon->pos().x, shown.x + half_width * (tablet ? 1 : 0.6));
  const engine::Label* counter =
      dynamic_cast<engine::Label*>(panel->reward_effects()->FindChild("counter3"));
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->text(), r.amount);
  // At the swell's top the first reward's label and icon close; 900 ms after the find the rest.
  Frames(240);
  EXPECT_TRUE(panel->first_reward_img()->IsVisible());
  Frames(32);
  EXPECT_FALSE(panel->first_reward_img()->IsVisible());
  EXPECT_FALSE(panel->first_lbl()->IsVisible());
  // The hop ends: icon and counter go.
  Frames(300);
  EXPECT_TRUE(panel->reward_effects()->item_holder()->Entities().empty());
  EXPECT_EQ(panel->reward_effects()->FindChild("counter3"), nullptr);
  Frames(400);
  EXPECT_FALSE(panel->IsFirstRewardShown());
  EXPECT_EQ(User::GetComboReward("Platform")->Get(Value(r.type)).Number().value_or(0),
            std::stod(r.amount + 1));
}

TEST_P(ComboRewardPanelTest, TheFinalRewardUnlocksHopsAndBurnsAtEveryFurtherFind) {
  const RewardCase& r = GetParam().reward;
  Finds(5);
  Frames(1000);
  ASSERT_TRUE(panel->reward_effects()->item_holder()->Entities().empty());
  Finds(1);
  // Level 6: ice particles; the lock opens 400 ms later, the hop and the fire come after 300 ms.
  EXPECT_TRUE(panel->ice_effect()->IsRunning());
  EXPECT_TRUE(panel->IsFinalRewardLocked());
  EXPECT_TRUE(panel->reward_effects()->item_holder()->Entities().empty());
  Frames(304);
  ASSERT_EQ(panel->reward_effects()->item_holder()->Entities().size(), 1u);
  EXPECT_EQ(panel->reward_effects()->item_holder()->Entities()[0]->sprite(), r.icon);
  EXPECT_NE(panel->reward_effects()->FindChild("counter6"), nullptr);
  EXPECT_TRUE(panel->IsMaxComboEffectPlaying());
  Frames(112);
  EXPECT_FALSE(panel->IsFinalRewardLocked());
  // Levels 7 and 8 hop at once and keep the one looping fire.
  engine::ClearAudioRecord();
  Finds(2);
  EXPECT_EQ(panel->reward_effects()->item_holder()->Entities().size(), 3u);
  EXPECT_NE(panel->reward_effects()->FindChild("counter6"), nullptr);
  long fires = 0;
  for (const std::string& line : engine::AudioRecord())
    if (line.find("combo_panel_fireplace") != std::string::npos) ++fires;
  EXPECT_EQ(fires, 0);
  EXPECT_EQ(User::GetComboReward("Platform")->Get(Value(r.type)).Number().value_or(0),
            4 * std::stod(r.amount + 1));
  // The chain runs out: the fire stops, the lock fades in again with the ice-over particles.
  for (int i = 0; i < 400 && combo->combo_level > 0; ++i)
    engine::AdvanceTimers(ComboProgressPanel::ComboPanelUpdateTime);
  EXPECT_FALSE(panel->IsMaxComboEffectPlaying());
  EXPECT_TRUE(panel->ice_over_effect()->IsRunning());
  EXPECT_TRUE(panel->IsFinalRewardLocked());
  EXPECT_TRUE(panel->final_lock_img()->IsTransformRunning());
  EXPECT_FALSE(User::GetFinalRewardUnlockedStatus("Platform"));
}

INSTANTIATE_TEST_SUITE_P(Cases, ComboRewardPanelTest, ::testing::ValuesIn(DevicesAndRewards()),
                         [](const ::testing::TestParamInfo<DeviceAndReward>& info) {
                           return NameOf(std::string(info.param.device.device.name) + " " +
                                         info.param.reward.name);
                         });

TEST_P(ComboPanelTest, TheBoxShowsItsContentOpensAndShowsTheNextOne) {
  User::setPandoraRewardType("money");
  ShowReward("pandora_box");
  EXPECT_EQ(panel->first_reward_img()->sprite(), "final_combo_reward_money_spr");
  EXPECT_EQ(panel->final_lock_img()->sprite(), "final_combo_reward_locked_pandora_box_spr");
  EXPECT_TRUE(panel->first_box_close()->IsVisible());
  // The box's own value 1 at its content's coefficient 1.
  EXPECT_EQ(panel->first_lbl()->text(), "+1");
  Finds(3);
  // The box opens over the first reward and its content hops from there.
  EXPECT_EQ(panel->first_box_open()->sprite(), "final_combo_reward_pandora_box_open_spr");
  EXPECT_TRUE(panel->first_box_open()->IsVisible());
  EXPECT_FALSE(panel->first_box_close()->IsVisible());
  EXPECT_TRUE(panel->reward_effects()->item_holder()->Entities().empty());
  ASSERT_EQ(panel->pandora_reward_effects()->item_holder()->Entities().size(), 1u);
  EXPECT_EQ(panel->pandora_reward_effects()->item_holder()->Entities()[0]->sprite(),
            "final_combo_reward_money_spr");
  EXPECT_EQ(Total("money"), 1);
  // The next content is drawn and shown on the final reward.
  const std::string next = User::getPandoraRewardType().value_or("");
  EXPECT_EQ(panel->final_reward_img()->sprite(),
            ComboProgressPanel::GetRewardSpriteForType(next).final);
  Finds(3);
  ASSERT_TRUE(panel->final_box_open()->IsVisible());
  EXPECT_EQ(Total("money") + Total("exp"), 2);
  EXPECT_EQ(Total(next.c_str()), next == "money" ? 2 : 1);
}

TEST_P(ComboPanelTest, AnAmountShowsItsWholePart) {
  PublishCombo(
      "location_state = { Default = { level = 1, location_transition = 12, "
      "combo_reward_coeff = { exp = { 1.25 } } } },");
  ShowReward("exp");
  EXPECT_EQ(panel->first_lbl()->text(), "+12");
  EXPECT_EQ(panel->final_lbl()->text(), "+12");
  // A location whose mastery level has no coefficient wins nothing, and shows no amount.
  PublishCombo(
      "location_state = { Default = { level = 1, location_transition = 12, "
      "combo_reward_coeff = { money = { 1 } } } },");
  panel->RewardImageManagement();
  EXPECT_EQ(panel->first_lbl()->text(), "");
}

TEST_P(ComboPanelTest, WhileTheEarlyTutorialHidesTheCombosNothingRisesOrIsWon) {
  ShowReward("money");
  User::SetTutorialSkip(false);
  User::setTutorialActive(true);
  User::SetCurrentTutorialStage(1);
  ASSERT_TRUE(User::isHideCombo());
  MagicParticleLayer layer;
  combo->AddPoints();
  ComboParticles::Start(*combo, &layer, {200, 300});
  EXPECT_TRUE(layer.holder()->children().empty());
  Finds(5);
  Frames(1000);
  EXPECT_EQ(Total("money"), 0);
  EXPECT_TRUE(panel->reward_effects()->item_holder()->Entities().empty());
  EXPECT_FALSE(panel->IsMaxComboEffectPlaying());
  // The chain itself counts: its points, its level and the final reward's unlock.
  EXPECT_EQ(combo->combo_level, 6);
  EXPECT_EQ(combo->combo_value, 5 + 10 + 15 + 20 + 25 + 25);
  EXPECT_TRUE(User::GetFinalRewardUnlockedStatus("Platform"));
}

// ---- the rising numbers

struct NumbersCase {
  const char* name;
  int finds_before;                 // the chain's level when the find comes
  std::vector<std::string> tablet;  // effects started, in order
};
void PrintTo(const NumbersCase& c, std::ostream* os) {
  *os << c.name;
}

class ComboNumbersTest : public ComboTest, public ::testing::WithParamInterface<NumbersCase> {};

TEST_P(ComboNumbersTest, AFindRaisesTheNextLevelAndItsPoints) {
  const NumbersCase& c = GetParam();
  ComboSystem combo("Platform");
  for (int i = 0; i < c.finds_before; ++i) combo.AddPoints();
  MagicParticleLayer layer;
  ComboParticles::Start(combo, &layer, {500, 300});
  std::vector<std::string> effects;
  for (const auto& child : layer.holder()->children()) effects.push_back(child->id());
  EXPECT_EQ(effects, c.tablet);
}

std::vector<std::string> Particles(std::vector<std::string> effects) {
  for (std::string& e : effects) e = "magic_particle_" + e;
  return effects;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComboNumbersTest,
    ::testing::Values(NumbersCase{"NoChainRisesNothing", 0, {}},
                      // Level 1 to 2, earning 10 points: the plain look.
                      NumbersCase{"APlainLevel", 1,
                                  Particles({"Combo", "n2", "loc_combo_plus", "n1", "n0"})},
                      // From level 5 of 6 on the numbers are gold: level 6 earning 25.
                      NumbersCase{"TheLastLevelsInGold", 5,
                                  Particles({"Combo_gold", "n6_gold", "loc_combo_plus_gold",
                                             "n2_gold", "n5_gold"})}),
    [](const ::testing::TestParamInfo<NumbersCase>& info) { return info.param.name; });

// ---- the score box

TEST_P(ComboPanelTest, TheScoreBoxRollsUpToThePointsAndDownInTheResultDialog) {
  EXPECT_EQ(points->counter()->format(), "%5d");
  Finds(3);
  // 5 + 10 + 15 points, rolled to over a second.
  EXPECT_EQ(points->counter()->value(), 30);
  Frames(496);
  EXPECT_GT(points->counter()->shown(), 0);
  EXPECT_LT(points->counter()->shown(), 30);
  Frames(512);
  EXPECT_EQ(points->counter()->shown(), 30);
  EXPECT_EQ(points->counter()->text(), "   30");
  // A fraction of a point is never shown.
  User::SetCurrentComboValue(1234.7);
  points->UpdateCurrentComboValueInstant();
  EXPECT_EQ(points->counter()->text(), " 1234");
  // The result dialog's run-down: to 0 in one second.
  points->SetWinderTime(1);
  points->SetPointsValue(0);
  Frames(1008);
  EXPECT_EQ(points->counter()->shown(), 0);
}

INSTANTIATE_TEST_SUITE_P(Devices, ComboPanelTest, ::testing::ValuesIn(kDevices),
                         [](const ::testing::TestParamInfo<Device>& info) {
                           return NameOf(info.param.device.name);
                         });

}  // namespace
}  // namespace qm::testing
