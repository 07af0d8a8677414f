// The ice of a scene: it forms after the start delay or at once for a visit that had it, from one
// freeze set of the balance, melts under held touches and heat points, stops while the scene is
// held, is never in a difference scene, and a balance that lacks its data leaves the picture bare.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/balance/balance_access.h"
#include "game/data/balance/balance_scene.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_scene_regime.h"
#include "game/profile/user/user_tutorial.h"
#include "game/ui/dialogs/pause_dialog.h"
#include "game/ui/screens/ho/ho_ice_mode_container.h"
#include "game/ui/screens/ho/ho_search_mode_container.h"
#include "game/ui/screens/ho/scene_fixture.h"
#include "game/ui/screens/results/ho_exit_confirm_dialog.h"
#include "game/ui/screens/results/ho_time_up_dialog.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

inline SceneLook Ice() {
  return {EnumNumber(HORegime::Text), {EnumNumber(HOMode::Ice)}};
}

class SceneIceTest : public SceneTest {
 protected:
  // Starts the game and enters the kitchen with the ice look unless told otherwise; an empty look
  // leaves the scene its own. A null scene is reported here but still returned, because a function
  // with a result can't use the ASSERT macros.
  HiddenBaseScreen* Play(std::optional<SceneLook> look = Ice(),
                         const DeviceCase& device = kTablet43) {
    StartGame(device);
    // A new game starts inside the tutorial, so it is switched off after the start and before the
    // scene is entered.
    User::setTutorialActive(false);
    HiddenBaseScreen* scene = Enter("KitchenLocation", look);
    EXPECT_NE(scene, nullptr);
    return scene;
  }
  // Null when the scene's container is not a search container, which is how a difference scene
  // shows up here. A day scene does have an ice container, only not an enabled one.
  static HOIceModeContainer* IceOf(HiddenBaseScreen& scene) {
    auto* view = dynamic_cast<HOSearchModeContainer*>(scene.GetModeContainer());
    return view ? view->ice_mode_cnt() : nullptr;
  }
  static double StartDelay() {
    return Balance::GetIceModeSettings().Get(Value("start_delay")).AsNumber();
  }
  // The balance with its top-level entries replaced (nil removes one).
  static void SetBalance(std::initializer_list<std::pair<const char*, Value>> values) {
    // The copy is deep so that the replaced entries never touch the published table. The game must
    // have started by now, and whatever should see the change must be built after the publish.
    TableRef copy = BalanceDeepCopy(qm::Run().Get<Balance::State>().published);
    for (const auto& [key, value] : values) copy->Set(key, value);
    Balance::Publish(Balance::Ref(Value(copy)));
  }
  // Appending numbers the row from 1, so x sits at 1 and y at 2, where the held touch test reads
  // them.
  static Value Point(std::vector<double> numbers) {
    TableRef row = Table::New();
    for (double n : numbers) row->Append(Value(n));
    return Value(row);
  }
};

TEST_F(SceneIceTest, IceWaitsForTheStartDelayThenFormsAndIsRemembered) {
  HiddenBaseScreen* scene = Play();
  HOIceModeContainer* ice = IceOf(*scene);
  ASSERT_NE(ice, nullptr);
  // The scene took its time to load: the delay began when the scene was built.
  EXPECT_TRUE(ice->IsEnabled());
  EXPECT_TRUE(scene->GetModeContainer()->IsIceEnabled());
  // The visit is marked as having its ice while the timer still runs and no cell is frozen.
  EXPECT_TRUE(User::IsHOIceModeInstant());
  EXPECT_TRUE(ice->start_timer()->IsArmed());
  EXPECT_EQ(ice->GetIceWidget()->IcedCells(), 0);
  Frames(ice->start_timer()->Remaining() + 3000);
  EXPECT_GT(ice->GetIceWidget()->IcedCells(), 0);
  EXPECT_TRUE(ice->set_index().has_value());
}

TEST_F(SceneIceTest, AVisitThatHadItsIceFormsItAtOnce) {
  StartGame();
  User::setTutorialActive(false);
  // Set before the scene is entered, since the choice between waiting and freezing at once is
  // already made when Enter returns.
  User::SetHoModeIceInstant(true);
  HiddenBaseScreen* scene = Enter("KitchenLocation", Ice());
  HOIceModeContainer* ice = IceOf(*scene);
  EXPECT_FALSE(ice->start_timer()->IsArmed());
  // Right after the entry a freeze may still be a growing source or may already have covered
  // cells, so either one counts.
  EXPECT_GT(ice->GetIceWidget()->ActiveSources() + ice->GetIceWidget()->IcedCells(), 0);
}

TEST_F(SceneIceTest, ADayOrDifferenceSceneHasNoIce) {
  HiddenBaseScreen* day = Play(Day());
  EXPECT_FALSE(day->GetModeContainer()->IsIceEnabled());
  // Waits out the whole delay and the time ice would need to show, so that zero cells means no ice
  // and not ice still to come.
  Frames(StartDelay() + 3000);
  EXPECT_EQ(IceOf(*day)->GetIceWidget()->IcedCells(), 0);
  EXPECT_FALSE(User::IsHOIceModeInstant());
}

TEST_F(SceneIceTest, ADifferenceSceneWithIceInItsModesShowsNone) {
  HiddenBaseScreen* scene = Play(
      SceneLook{EnumNumber(HORegime::Text), {EnumNumber(HOMode::Diff), EnumNumber(HOMode::Ice)}});
  EXPECT_EQ(IceOf(*scene), nullptr);
  EXPECT_FALSE(scene->GetModeContainer()->IsIceEnabled());
  for (engine::ZoomView* zoom : scene->GetZoomContainer()) EXPECT_EQ(zoom->ice_layer(), nullptr);
}

TEST_F(SceneIceTest, AHoldDuringTheDelayStopsTheLayerButNotTheStartTimer) {
  HiddenBaseScreen* scene = Play();
  HOIceModeContainer* ice = IceOf(*scene);
  scene->onPauseBtnClick();
  Frames(ice->start_timer()->Remaining() + 100);
  // The freeze came on time; the paused layer forms nothing until the scene resumes.
  EXPECT_FALSE(ice->start_timer()->IsArmed());
  EXPECT_FALSE(ice->GetIceWidget()->IsEnabled());
  // The expired timer has added its sources to the stopped layer, so they exist but have covered
  // nothing yet.
  EXPECT_GT(ice->GetIceWidget()->ActiveSources(), 0);
  EXPECT_EQ(ice->GetIceWidget()->IcedCells(), 0);
  scene->onPauseBtnClick();
  Frames(3000);
  EXPECT_TRUE(ice->GetIceWidget()->IsEnabled());
  EXPECT_GT(ice->GetIceWidget()->IcedCells(), 0);
}

TEST_F(SceneIceTest, AHeldTouchMeltsTheIceUnderIt) {
  HiddenBaseScreen* scene = Play();
  HOIceModeContainer* ice = IceOf(*scene);
  Frames(ice->start_timer()->Remaining() + 4000);
  const engine::IceLayer& layer = *ice->GetIceWidget();
  // A spot under ice, found in the middle of the first freeze point of the set.
  const Value first = Balance::GetHOFreezePointSettings(*ice->set_index(), 1).Raw();
  const engine::Point at{first.TablePtr()->Get(Value(1)).AsNumber(),
                         first.TablePtr()->Get(Value(2)).AsNumber()};
  // Without ice here first, the check after the touch would pass even if nothing had melted.
  ASSERT_TRUE(layer.IsIcedAt(at));
  const engine::Point screen = scene->GetModeContainer()->GetPointLocalToScreen(at, std::nullopt);
  // A drag from a point to itself is a finger held still for 4000 ms; the 4500 ms of frames that
  // follow outlast it.
  engine::Drag(screen, screen, 4000);
  Frames(4500);
  EXPECT_FALSE(layer.IsIcedAt(at));
  EXPECT_GT(layer.ThawedCells(), 0);
}

TEST_F(SceneIceTest, TimeBoughtAfterTheClockRanOutKeepsTheIceStoppedUntilTheDialogCloses) {
  HiddenBaseScreen* scene = Play();
  HOIceModeContainer* ice = IceOf(*scene);
  // The search time is in seconds and frames are in milliseconds; the extra second carries the
  // clock past zero.
  Frames(scene->Visit().getScreenSearchTime() * 1000 + 1000);
  HOTimeUpDialog* time_up = HOTimeUpDialog::GetInstance(scene);
  ASSERT_NE(time_up, nullptr);
  ASSERT_TRUE(time_up->IsOpened());
  // Plenty of both currencies, since a withdrawal that falls short would open the replenish dialog
  // over this one.
  User::addPremiumMoney(1000);
  User::addMoney(100000);
  time_up->onBuyBtnClick(1);
  Frames(1000);
  EXPECT_FALSE(ice->GetIceWidget()->IsEnabled());
  time_up->onCancelBtnClick();
  Frames(1000);
  EXPECT_FALSE(scene->IsHeld());
  EXPECT_TRUE(ice->GetIceWidget()->IsEnabled());
}

TEST_F(SceneIceTest, TheResultDialogForgetsTheIceSoTheNextSceneWaitsAgain) {
  HiddenBaseScreen* scene = Play();
  ASSERT_TRUE(User::IsHOIceModeInstant());
  scene->onBackButtonClick();
  // Lets the confirmation finish opening before its OK is pressed.
  Frames(700);
  HOExitConfirmDialog::GetInstance(scene)->onOkBtnClick();
  Frames(1000);
  EXPECT_FALSE(User::IsHOIceModeInstant());
}

// ---- the freeze sets

struct FreezeCase {
  const char* name;
  std::vector<std::vector<double>> points;  // of the only set
  // Sources expected to be active after the freeze, fewer than the rows when some are skipped.
  int freezes;
};
// GoogleTest calls this to show a failing case by its name.
void PrintTo(const FreezeCase& c, std::ostream* os) {
  *os << c.name;
}

// In the short row case the second row has three numbers instead of six, so two rows give one
// freeze. The text row case lists only its good row, because the points hold numbers; the test
// body adds the other.
const FreezeCase kFreezeCases[] = {
    {"one_point", {{512, 384, 100, 1, 1000, 0}}, 1},
    {"three_points",
     {{100, 100, 50, 1, 1000, 0}, {500, 300, 50, 1, 1000, 200}, {900, 700, 50, 1, 1000, 400}},
     3},
    {"a_short_row_is_skipped", {{100, 100, 50, 1, 1000, 0}, {500, 300, 50}}, 1},
    {"a_row_of_text_is_skipped", {{100, 100, 50, 1, 1000, 0}}, 1},
};

class SceneFreezeSetTest : public SceneIceTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(SceneFreezeSetTest, ASetOfKPointsGivesKFreezes) {
  // Provides a running game with a published balance; the day look keeps the scene's own ice out
  // of the way.
  Play(Day());
  TableRef set = Table::New();
  for (const auto& p : GetParam().points) set->Append(Point(p));
  // This row has the full six entries, so it is its text and not its length that gets it skipped.
  if (std::string(GetParam().name) == "a_row_of_text_is_skipped")
    set->Append(Value(Table::List({Value("x"), Value(1), Value(1), Value(1), Value(1), Value(1)})));
  TableRef sets = Table::New();
  sets->Append(Value(set));
  // Stored under a text key, so it is not one of the numbered sets. The only set to choose is
  // number 1, which makes the expected index certain.
  sets->Set("default", Point({512, 384, 160, 1, 2500, 0}));
  SetBalance({{"ho_freeze_points", Value(sets)}});
  // Built after the new balance is published and frozen by a direct call, with no scene or start
  // delay involved.
  HOIceModeContainer ice({0, 0, 1024, 768}, {0, 0});
  ice.StartFreezeing();
  EXPECT_EQ(ice.set_index(), std::optional<int64_t>(1));
  EXPECT_EQ(ice.GetIceWidget()->ActiveSources(), GetParam().freezes);
}

INSTANTIATE_TEST_SUITE_P(Sets, SceneFreezeSetTest, ::testing::ValuesIn(kFreezeCases),
                         [](const auto& info) { return NameOf(info.param.name); });

TEST_F(SceneIceTest, ABalanceWithoutFreezeSetsOrSettingsLeavesThePictureBare) {
  StartGame();
  User::setTutorialActive(false);
  SetBalance({{"ho_freeze_points", Value()}, {"ice_mode_settings", Value()}});
  // Asks for ice at once, so the missing data is met on entry without waiting for a timer.
  User::SetHoModeIceInstant(true);
  HiddenBaseScreen* scene = Enter("KitchenLocation", Ice());
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(scene->RefusedReason().empty());
  HOIceModeContainer* ice = IceOf(*scene);
  // The mode stays on without its data; only the choice of a set and the freezes are absent.
  EXPECT_TRUE(ice->IsEnabled());
  EXPECT_FALSE(ice->set_index().has_value());
  Frames(3000);
  EXPECT_EQ(ice->GetIceWidget()->IcedCells(), 0);
  EXPECT_EQ(ice->GetIceWidget()->ActiveSources(), 0);
}

TEST_F(SceneIceTest, OnTheWideCanvasThePointsLieOnThePicture) {
  HiddenBaseScreen* scene = Play(Day(), kPhone);
  HOIceModeContainer* ice = IceOf(*scene);
  ASSERT_EQ(ice->GetIceWidget()->rect().w, HiddenBaseScreen::WideContentSize.x);
  // Given in picture coordinates: 0, 0 lands on the layer at WideOffset. If it were not shifted,
  // the ice would form by the layer's own corner, where 5, 5 is checked below.
  ice->CreateFreezingPoint({0, 0, 10, 1, 0, 0});
  Frames(100);
  const engine::Point corner = HiddenBaseScreen::WideOffset;
  EXPECT_TRUE(ice->GetIceWidget()->IsIcedAt(corner));
  EXPECT_FALSE(ice->GetIceWidget()->IsIcedAt({5, 5}));
  // A heat point is given where it acts.
  ice->CreateHeatPoint({corner.x, corner.y, 30, 5, 0});
  Frames(2000);
  EXPECT_FALSE(ice->GetIceWidget()->IsIcedAt(corner));
}

TEST_F(SceneIceTest, PauseWithoutAValueToggles) {
  // A container on its own is enough here; no game is started.
  HOIceModeContainer ice({0, 0, 1024, 768}, {0, 0});
  ice.Pause(true);
  EXPECT_FALSE(ice.GetIceWidget()->IsEnabled());
  // Without a value the call flips the current state: stopped by the first call, the layer runs
  // after this one and stops again after the next.
  ice.Pause();
  EXPECT_TRUE(ice.GetIceWidget()->IsEnabled());
  ice.Pause();
  EXPECT_FALSE(ice.GetIceWidget()->IsEnabled());
  ice.IgnoreTouch(true);
  EXPECT_TRUE(ice.GetIceWidget()->ignores_touch());
}

}  // namespace
}  // namespace qm::testing
