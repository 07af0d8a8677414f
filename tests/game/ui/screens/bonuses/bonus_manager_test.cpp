// The scene bonuses as a group and one by one: charges, the activation rule, the countdown and its
// finish, a resumed visit against a new one, and the combo chain slowed by a used bonus.
#include "game/ui/screens/bonuses/bonus_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/common/constants/game_constants.h"
#include "game/data/items_data/catalogue_fixture.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_items.h"
#include "game/rules/screens/combo/combo_system.h"
#include "game/rules/screens/ho/visit_fixture.h"
#include "game/ui/screens/combo/combo_fixture.h"
#include "game/ui/screens/combo/combo_progress_panel.h"

namespace qm::testing {
namespace {

// Drives the bonus manager over a recording scene, so each effect is read back from the save, the
// scene's list of button switches or the combo panel. SetUp builds the combo chain, then the panel
// on it, then the scene that points at the panel. The manager is built by the first call of
// Manager(), which is why tests that plant saved bonus state do so before that call. Change
// notices from User add up in one counter, and tests compare differences of it rather than its
// value.
class SceneBonusTest : public ComboTest {
 protected:
  void SetUp() override {
    ComboTest::SetUp();
    for (std::string_view id :
         {GameBonusId::HINT, GameBonusId::DAY, GameBonusId::PALETTE, GameBonusId::PHOTO,
          GameBonusId::MAGIC_BALL, GameBonusId::LAMP, GameBonusId::SUN})
      AddCatalogueItem("hints", std::string(id));
    // The chain and the panel point at each other, so the chain is made first without a panel and
    // gets it once the panel exists.
    combo = std::make_unique<ComboSystem>("Platform");
    panel = ComboProgressPanel::Make("Platform", combo.get());
    combo->AttachProgressPanel(panel.get());
    scene = std::make_unique<RecordingScene>("Platform");
    scene->combo_bar = panel.get();
    notices = 0;
    User::GetDelegates().onChangeBonus.Add(this, [this] { ++notices; });
  }

  BonusManager& Manager() {
    if (!manager) manager = std::make_unique<BonusManager>(scene.get());
    return *manager;
  }

  // Members are destroyed in reverse order: the manager goes before the scene it points at, and
  // the scene before the chain and this fixture's hold on the panel. Keep that order when adding
  // members.
  std::unique_ptr<ComboSystem> combo;
  std::shared_ptr<ComboProgressPanel> panel;
  std::unique_ptr<RecordingScene> scene;
  std::unique_ptr<BonusManager> manager;
  int notices = 0;
};

TEST_F(SceneBonusTest, EveryNameGetsItsSectionsAndEveryIdItsBonus) {
  // Emptying the entry before the manager is built makes the loop below also cover a section that
  // has to be made again.
  Save()->Get(Value("bonuses")).AsTable()->Set("sun", Value());
  Manager();
  for (std::string_view name : BonusManager::BonusList) {
    EXPECT_TRUE(At({"bonuses", Value(std::string(name))}).IsTable()) << name;
    EXPECT_TRUE(At({"statistics", "bonuses", Value(std::string(name))}).IsTable()) << name;
  }
  // GetTime is the full active time and needs no activation. Zero marks a bonus that acts at once
  // and never counts down.
  EXPECT_EQ(Manager().GetBonus(GameBonusId::LAMP).GetTime(), 20);
  EXPECT_EQ(Manager().GetBonus(GameBonusId::HINT).GetTime(), 0);
  feature::ExpectAssertion([&] { Manager().GetBonus("hint_item_pawn"); },
                           "There is no such bonus hint_item_pawn");
}

// With already_active the test spends one charge first and then adds one back, so the stock at the
// tested call equals charges again: for the palette 1 - 1 + 1 = 1.
struct ActivationCase {
  std::string name;
  std::string id;
  double charges;
  bool already_active;
  bool activated;
  double charges_after;
  bool active_after;
  double timeleft_after;
};

void PrintTo(const ActivationCase& c, std::ostream* os) {
  *os << c.name;
}

class BonusActivationTest : public SceneBonusTest,
                            public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(BonusActivationTest, SpendsOnceWhenAllowed) {
  const ActivationCase& c = GetParam();
  if (c.charges > 0) User::AddItem(c.id, c.charges);
  Bonus& bonus = Manager().GetBonus(c.id);
  if (c.already_active) {
    ASSERT_TRUE(bonus.Activate());
    // With a charge in stock, the refusal can come only from the bonus already running.
    User::AddItem(c.id, 1);
  }
  const double held = User::GetItemQuantity(c.id);
  const int notices_before = notices;
  EXPECT_EQ(bonus.Activate(), c.activated);
  // The first check follows the change, the second the table's number. The lamp goes from 2 to 1
  // and passes both; charges left over from elsewhere would fail the second.
  EXPECT_EQ(User::GetItemQuantity(c.id), c.activated ? held - 1 : held);
  EXPECT_EQ(User::GetItemQuantity(c.id), c.charges_after);
  EXPECT_EQ(bonus.IsActive(), c.active_after);
  // No tick has run since the use, so the time left is exactly the full time.
  EXPECT_EQ(bonus.GetTimeLeft(), c.timeleft_after);
  EXPECT_EQ(notices - notices_before, c.activated ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BonusActivationTest,
    ::testing::Values(
        ActivationCase{"TimedBonusBecomesActive", "hint_item_lamp", 2, false, true, 1, true, 20},
        ActivationCase{"TheHintActsAtOnceAndStaysInactive", "hint_item_hint", 1, false, true, 0,
                       false, 0},
        ActivationCase{"NoChargeSpendsNothing", "hint_item_day", 0, false, false, 0, false, 0},
        ActivationCase{"AnActiveBonusIsNotSpentAgain", "hint_item_palette", 1, true, false, 1, true,
                       30}),
    [](const ::testing::TestParamInfo<ActivationCase>& info) { return info.param.name; });

TEST_F(SceneBonusTest, AUseIsCountedAndLocksThePanelButtonUntilTheFinish) {
  User::AddItem(std::string(GameBonusId::SUN), 1);
  Bonus& sun = Manager().GetBonus(GameBonusId::SUN);
  ASSERT_TRUE(sun.Activate());
  EXPECT_EQ(At({"statistics", "bonuses", "sun", "used"}), Value(1));
  EXPECT_EQ(scene->buttons, (std::vector<std::string>{"hint_item_sun off"}));
  // The combo chain runs slowed for the bonus's combo pause time.
  EXPECT_TRUE(panel->isComboTimerPauseMode());
  // No points were added in this test, so the slowed mode comes from the bonus alone and not from
  // a running chain.
  EXPECT_EQ(panel->getComboTimerPauseTime(), 1);
  sun.Finish();
  EXPECT_EQ(scene->buttons.back(), "hint_item_sun on");
  EXPECT_FALSE(sun.IsActive());
  EXPECT_EQ(sun.GetTimeLeft(), 0);
}

TEST_F(SceneBonusTest, TheCountdownFinishesInTheTickThatCrossesZero) {
  User::AddItem(std::string(GameBonusId::MAGIC_BALL), 1);
  Bonus& ball = Manager().GetBonus(GameBonusId::MAGIC_BALL);
  ASSERT_TRUE(ball.Activate());
  // Read after the use, whose own notice must not count as a tick.
  const int before = notices;
  int ticks = 0;
  // The limit of 1000 ticks, 50 s of countdown, keeps a bonus that never ends from hanging the
  // test.
  while (ball.IsActive() && ticks < 1000) {
    Manager().Update(0.05);
    ++ticks;
  }
  // 10 s of 50 ms ticks: the 200th tick ends it (within the rounding of the sums).
  EXPECT_NEAR(ticks, 200, 1);
  EXPECT_EQ(ball.GetTimeLeft(), 0);
  // One notice a tick, the last one included: the finish adds no second notice of its own.
  EXPECT_EQ(notices - before, ticks);
  // An inactive bonus counts nothing and tells nothing.
  Manager().Update(0.05);
  EXPECT_EQ(notices - before, ticks);
}

struct VisitCase {
  std::string name;
  bool resumed;  // the same visit rebuilt after a restart
  bool active_after;
  double timeleft_after;
  std::vector<std::string> buttons;
};

void PrintTo(const VisitCase& c, std::ostream* os) {
  *os << c.name;
}

class BonusVisitTest : public SceneBonusTest, public ::testing::WithParamInterface<VisitCase> {};

// A day bonus with 0.01 s left when the game closed.
TEST_P(BonusVisitTest, ABonusLeftActiveByTheSave) {
  const VisitCase& c = GetParam();
  TableRef day = Table::Map({{"is_active", true}, {"timeleft", 0.01}});
  Save()->Get(Value("bonuses")).AsTable()->Set("day", day);
  // This is the first call of Manager(), so the manager is built over the planted table. No Update
  // follows, so a resumed bonus still has exactly 0.01 s.
  if (c.resumed)
    Manager().RestoreBonuses();
  else
    Manager().ClearBonuses();
  Bonus& bonus = Manager().GetBonus(GameBonusId::DAY);
  EXPECT_EQ(bonus.IsActive(), c.active_after);
  EXPECT_EQ(bonus.GetTimeLeft(), c.timeleft_after);
  EXPECT_EQ(scene->buttons, c.buttons);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BonusVisitTest,
    ::testing::Values(VisitCase{"AResumedVisitKeepsItRunning", true, true, 0.01, {}},
                      // A new visit clears the flag and leaves its scene as built: no finish runs.
                      VisitCase{"ANewVisitClearsItWithoutFinishing", false, false, 0, {}}),
    [](const ::testing::TestParamInfo<VisitCase>& info) { return info.param.name; });

TEST_F(SceneBonusTest, AResumedBonusFinishesOnTheFirstTick) {
  Save()
      ->Get(Value("bonuses"))
      .AsTable()
      ->Set("lamp", Table::Map({{"is_active", true}, {"timeleft", 0.01}}));
  Manager().RestoreBonuses();
  Manager().Update(0.05);
  EXPECT_FALSE(Manager().GetBonus(GameBonusId::LAMP).IsActive());
  // The only entry is the finish's "on": restoring the bonus did not itself switch the button off.
  EXPECT_EQ(scene->buttons, (std::vector<std::string>{"hint_item_lamp on"}));
}

TEST_F(SceneBonusTest, FinishingInactiveBonusesChangesNothing) {
  Manager().FinishBonuses(true);
  EXPECT_TRUE(scene->buttons.empty());
}

TEST_F(SceneBonusTest, ADamagedSavedTimeReadsAsNone) {
  Save()
      ->Get(Value("bonuses"))
      .AsTable()
      ->Set("photo", Table::Map({{"is_active", "yes"}, {"timeleft", "soon"}}));
  // Values of the wrong type are not converted: the string "yes" reads as inactive and "soon" as
  // 0.
  Bonus& photo = Manager().GetBonus(GameBonusId::PHOTO);
  EXPECT_FALSE(photo.IsActive());
  EXPECT_EQ(photo.GetTimeLeft(), 0);
}

TEST_F(SceneBonusTest, ThePaletteSlowsTheChainWhileItIsActive) {
  panel->SetBonusManager(&Manager());
  User::AddItem(std::string(GameBonusId::PALETTE), 1);
  ASSERT_TRUE(Manager().GetBonus(GameBonusId::PALETTE).Activate());
  // The use has already put the panel in its timed slow mode. Switching that off leaves the
  // running palette as the only thing that can slow the chain.
  panel->setPauseComboTimerMode(false);
  combo->AddPoints();
  engine::AdvanceTimers(ComboProgressPanel::ComboPanelUpdateTime);
  EXPECT_NEAR(panel->getTimerCycleValue(), ComboProgressPanel::ComboPanelUpdateTime * 2, 1e-9);
  Manager().FinishBonuses(true);
  // The advance covers one whole doubled cycle, so the slow cycle can run out and the next one is
  // back to the plain length.
  engine::AdvanceTimers(ComboProgressPanel::ComboPanelUpdateTime * 2);
  EXPECT_NEAR(panel->getTimerCycleValue(), ComboProgressPanel::ComboPanelUpdateTime, 1e-9);
}

}  // namespace
}  // namespace qm::testing
