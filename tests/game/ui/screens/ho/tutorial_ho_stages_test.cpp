// The scene tutorial's steps in the porch, with the tutorial's cursor put where each guided visit
// stands: the first thing pointed at and found for the player, the hint bonus used on the second
// (with the charges a player may hold), the tap filter and a tap cut off by a restart, the
// completion reached twice, the next piece of the combo lesson, the result dialog closed to taps
// while its score is explained, the scene clock's hint on every screen, and the town map's hold on
// a scene award.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/field_path.h"
#include "game/data/balance/balance_locations.h"
#include "game/kit/system/display_settings.h"
#include "game/profile/tutorial/tutorial_stage_ids.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/rules/tutorial/tutorial_actions.h"
#include "game/ui/collections/item_info_dialog.h"
#include "game/ui/dialogs/scroll_view_items_container.h"
#include "game/ui/screens/ho/ho_timer_panel.h"
#include "game/ui/screens/ho/scene_fixture.h"
#include "game/ui/screens/ho/tutorial_ho_stages.h"
#include "game/ui/screens/results/ho_complete_dialog.h"
#include "game/ui/tutorial/tutorial_find_the_rest_items_dialog.h"
#include "game/ui/tutorial/tutorial_hint_dialog.h"

namespace qm::testing {
namespace {

constexpr const char* kPorch = "PorchLocation";
constexpr const char* kTeapot = "loc_porch_7393";
constexpr const char* kHare = "loc_porch_hare";

class TutorialHOStagesTest : public SceneTest {
 protected:
  // The porch entered on the device with the tutorial's cursor on the stage, active or waiting
  // there (its data changed by `change`, when given).
  HiddenBaseScreen* EnterAt(int64_t stage, bool active, const DeviceCase& device = kTablet43,
                            const std::function<void(const TableRef& root)>& change = nullptr) {
    StartGame(device);
    if (change) ChangeLocation(kPorch, change);
    User::SetTutorialSkip(false);
    User::SetCurrentTutorialStage(stage);
    User::setTutorialActive(active);
    HiddenBaseScreen* scene = Enter(kPorch);
    EXPECT_NE(scene, nullptr);
    return scene;
  }
  static TutorialHOStages* Stages(HiddenBaseScreen& scene) { return scene.tutorial_stages(); }
  static TutorialHintDialog* Hint(HiddenBaseScreen& scene) {
    TutorialHintDialog* hint = TutorialHintDialog::GetInstance(&scene);
    return hint && hint->IsDialogOpened() ? hint : nullptr;
  }
  static std::shared_ptr<Piece> PieceOf(HiddenBaseScreen& scene, const std::string& item) {
    return scene.Visit().GetPieceById(item);
  }
  static std::optional<int64_t> Cursor() { return User::GetCurrentTutorialStage(); }
  static std::vector<std::string> ListedItems(HiddenBaseScreen& scene) {
    std::vector<std::string> ids;
    for (const auto& item : scene.Visit().GetSearchItems())
      if (item->in_sequence) ids.push_back(item->GetId());
    return ids;
  }
};

TEST_F(TutorialHOStagesTest, TheFirstThingIsPointedAtAfterASecondAndFoundForThePlayer) {
  HiddenBaseScreen* scene = EnterAt(Tutorial::Stage_FirstHOItem, false);
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(ListedItems(*scene), Tutorial::SearchItems("FirstHoScene"));
  EXPECT_TRUE(scene->IsLockScreen());
  EXPECT_EQ(Hint(*scene), nullptr);
  const double time = scene->Visit().getScreenSearchTime();
  Frames(1100);
  TutorialHintDialog* hint = Hint(*scene);
  ASSERT_NE(hint, nullptr);
  std::shared_ptr<Piece> specs = PieceOf(*scene, "loc_porch_specs_4");
  ASSERT_NE(specs, nullptr);
  const engine::Point at = ScreenPoint(*scene, *specs);
  EXPECT_DOUBLE_EQ(hint->placement().centre_x, at.x);
  EXPECT_DOUBLE_EQ(hint->placement().centre_y, at.y);
  hint->OnCancelBtnClick();
  Frames(3500);
  EXPECT_EQ(specs->GetState(), PieceState::Found);
  EXPECT_EQ(Cursor(), std::optional<int64_t>(Tutorial::Stage_FirstHOBonusHint));
  // The scene clock stood still throughout the guided steps.
  EXPECT_DOUBLE_EQ(scene->Visit().getScreenSearchTime(), time);
}

struct HintChargeCase {
  const char* name;
  double charges;
  bool lights_teapot;  // the bonus activated, the teapot the only thing a tap finds
  double charges_after;
};
void PrintTo(const HintChargeCase& c, std::ostream* os) {
  *os << c.name;
}

class TutorialHintBonusTest : public TutorialHOStagesTest,
                              public ::testing::WithParamInterface<HintChargeCase> {};

TEST_P(TutorialHintBonusTest, TheBonusHintUsesTheHintOnTheTeapotWhileACharge) {
  const HintChargeCase& c = GetParam();
  HiddenBaseScreen* scene = EnterAt(Tutorial::Stage_FirstHOBonusHint, true);
  ASSERT_NE(scene, nullptr);
  const std::string hint_id(GameBonusId::HINT);
  const double held = User::GetItemQuantity(hint_id);
  User::AddItem(hint_id, c.charges - held);
  scene->GetBottomPanel()->UpdateCounters();
  Frames(100);
  TutorialHintDialog* hint = Hint(*scene);
  ASSERT_NE(hint, nullptr);
  EXPECT_FALSE(scene->IsLockScreen());
  engine::ClearAudioRecord();
  hint->OnCancelBtnClick();
  Frames(600);
  EXPECT_EQ(Played("loc_btn_hint_snd"), c.lights_teapot);
  EXPECT_EQ(User::GetItemQuantity(hint_id), c.charges_after);
  // The answer always moves on; the next stage restricts the taps to the teapot.
  EXPECT_EQ(Cursor(), std::optional<int64_t>(Tutorial::Stage_WaitForFirstItemFound));
  EXPECT_EQ(scene->Visit().GetTutorialSearchItems(),
            std::optional<std::vector<std::string>>({kTeapot}));
}

INSTANTIATE_TEST_SUITE_P(Charges, TutorialHintBonusTest,
                         ::testing::Values(HintChargeCase{"none", 0, false, 0},
                                           HintChargeCase{"the_last_one", 1, true, 1},
                                           HintChargeCase{"three", 3, true, 2}),
                         [](const ::testing::TestParamInfo<HintChargeCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(TutorialHOStagesTest, OnlyTheTeapotCountsAndItsTapLocksTheScene) {
  HiddenBaseScreen* scene = EnterAt(Tutorial::Stage_WaitForFirstItemFound, true);
  ASSERT_NE(scene, nullptr);
  EXPECT_FALSE(scene->IsLockScreen());
  std::shared_ptr<Piece> hare = PieceOf(*scene, kHare);
  std::shared_ptr<Piece> teapot = PieceOf(*scene, kTeapot);
  ASSERT_TRUE(hare && teapot);
  TapAt(ScreenPoint(*scene, *hare));
  Frames(100);
  EXPECT_EQ(hare->GetState(), PieceState::Active);
  TapAt(ScreenPoint(*scene, *teapot));
  Frames(50);
  EXPECT_TRUE(scene->IsLockScreen());
  const Value saved = User::getStageSpecificDataTable();
  ASSERT_TRUE(saved.IsTable());
  EXPECT_TRUE(IsTrue(saved.AsTable()->Get("item_clicked")));
  Frames(2000);
  // Its arrival in the list: the message to find the rest.
  EXPECT_EQ(Cursor(), std::optional<int64_t>(Tutorial::Stage_FirstItemFoundDlg));
  TutorialFindTheRestItemsDialog* message = TutorialFindTheRestItemsDialog::GetInstance(scene);
  ASSERT_NE(message, nullptr);
  EXPECT_TRUE(message->IsOpen());
  message->OnCancelBtnClick();
  Frames(1000);
  EXPECT_EQ(Cursor(), std::optional<int64_t>(Tutorial::Stage_WaitForAllItemFound));
  EXPECT_FALSE(scene->IsLockScreen());
}

TEST_F(TutorialHOStagesTest, ATapCutOffByARestartCountsAsFound) {
  StartGame();
  User::SetTutorialSkip(false);
  User::SetCurrentTutorialStage(Tutorial::Stage_WaitForFirstItemFound);
  User::setTutorialActive(true);
  User::saveStageSpecificDataTable(Value(Table::Map({{"item_clicked", true}})));
  HiddenBaseScreen* scene = Enter(kPorch);
  ASSERT_NE(scene, nullptr);
  Frames(100);
  EXPECT_EQ(Cursor(), std::optional<int64_t>(Tutorial::Stage_FirstItemFoundDlg));
  EXPECT_EQ(scene->Visit().GetTutorialSearchItems(), std::nullopt);
  TutorialFindTheRestItemsDialog* message = TutorialFindTheRestItemsDialog::GetInstance(scene);
  ASSERT_NE(message, nullptr);
  EXPECT_TRUE(message->IsOpen());
}

TEST_F(TutorialHOStagesTest, AVisitCompletedTwiceIsPaidOnce) {
  HiddenBaseScreen* scene = EnterAt(Tutorial::Stage_WaitForAllItemFound, true);
  ASSERT_NE(scene, nullptr);
  const double money = User::GetMoneyValue();
  // Every thing found under the lock, as a visit resumed complete stands at its fade-in.
  scene->LockScreen(true);
  for (const std::string& item : Tutorial::SearchItems("FirstHoScene"))
    if (std::shared_ptr<Piece> piece = PieceOf(*scene, item)) scene->onPieceClicked(piece.get());
  Frames(3500);
  ASSERT_TRUE(scene->Visit().isCompleted());
  ASSERT_EQ(engine::CurrentScreen(), scene);
  // The resumed stage's timer completes the visit, and the scene's own check reaches it too.
  TutorialHOStages* stages = Stages(*scene);
  stages->onWaitForFirstAllItemFoundTutorial();
  for (int i = 0; i < 100 && stages->wait_timer().IsArmed(); ++i) Frames(kFrameMs);
  scene->processCompleted();
  Settle();
  const Tutorial::StageEntry* stage =
      Tutorial::Stages().Find(Value(static_cast<double>(Tutorial::Stage_WaitForAllItemFound)));
  ASSERT_TRUE(stage && stage->level_complete_award.IsTable());
  EXPECT_DOUBLE_EQ(User::GetMoneyValue(),
                   money + stage->level_complete_award.AsTable()->Get("money").AsNumber());
  EXPECT_EQ(engine::CurrentScreen()->GetId(), "SelectorScreen");
}

struct NextPieceCase {
  const char* name;
  std::vector<std::string> found;  // the second visit's items found already
  const char* lit;                 // the item whose piece the hint lights
};
void PrintTo(const NextPieceCase& c, std::ostream* os) {
  *os << c.name;
}

class TutorialComboPieceTest : public TutorialHOStagesTest,
                               public ::testing::WithParamInterface<NextPieceCase> {};

TEST_P(TutorialComboPieceTest, TheLessonLightsTheLastPieceStillToFindAndFindsIt) {
  const NextPieceCase& c = GetParam();
  HiddenBaseScreen* scene = EnterAt(Tutorial::StageSecondHOComboNextItemHint, true);
  ASSERT_NE(scene, nullptr);
  for (const std::string& item : c.found)
    if (std::shared_ptr<Piece> piece = PieceOf(*scene, item)) piece->SetState(PieceState::Found);
  Frames(1100);
  TutorialHintDialog* hint = Hint(*scene);
  ASSERT_NE(hint, nullptr);
  std::shared_ptr<Piece> lit = PieceOf(*scene, c.lit);
  ASSERT_NE(lit, nullptr);
  const engine::Point at = ScreenPoint(*scene, *lit);
  EXPECT_DOUBLE_EQ(hint->placement().centre_x, at.x);
  EXPECT_DOUBLE_EQ(hint->placement().centre_y, at.y);
  hint->OnCancelBtnClick();
  Frames(600);
  EXPECT_NE(lit->GetState(), PieceState::Active);
}

INSTANTIATE_TEST_SUITE_P(
    Order, TutorialComboPieceTest,
    ::testing::Values(
        NextPieceCase{"none_found", {}, "loc_porch_candysun"},
        NextPieceCase{"the_last_found", {"loc_porch_candysun"}, "loc_porch_candybee"},
        NextPieceCase{"the_first_found", {"loc_porch_candytrain"}, "loc_porch_candysun"},
        NextPieceCase{
            "two_found", {"loc_porch_candysun", "loc_porch_candybee"}, "loc_porch_candytrain"}),
    [](const ::testing::TestParamInfo<NextPieceCase>& info) {
      return std::string(info.param.name);
    });

// The next candy of the combo lesson is lit where the player sees it whole: a view that stands
// with the candy under the combo bar at the picture's top (on a 4:3 tablet, and on a long phone
// whose screen shows a band of the picture) turns, and zooms in where it must, until the candy
// stands in the band the panels leave clear.
constexpr DeviceCase kLongPhone{"long phone", engine::kSmartphoneClass, 2436, 1125};

class TutorialComboPieceClearTest : public TutorialHOStagesTest,
                                    public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(TutorialComboPieceClearTest, TheLitCandyStandsClearOfTheScenesPanels) {
  // The candy hung on the porch's wall near the picture's top.
  auto candy_high = [](const TableRef& root) {
    for (const Value& item : root->RawGet("SearchItems").AsTable()->ListPart())
      if (item.AsTable()->RawGet("id") == Value("loc_porch_candysun"))
        item.AsTable()->RawGet("pieces").AsTable()->RawGet(1).AsTable()->Set(
            "position", Table::List({Value(693), Value(117)}));
  };
  HiddenBaseScreen* scene =
      EnterAt(Tutorial::StageSecondHOComboNextItemHint, true, GetParam(), candy_high);
  ASSERT_NE(scene, nullptr);
  std::shared_ptr<Piece> sun = PieceOf(*scene, "loc_porch_candysun");
  ASSERT_NE(sun, nullptr);
  HOModeContainer* view = scene->View();
  ASSERT_NE(view, nullptr);
  // Where the candy shows on the screen, corner to corner.
  auto shown = [&] {
    const engine::Point c = sun->GetCenter(), size = scene->Sprites().Of(*sun).GetSize();
    const engine::Point a = view->GetPointLocalToScreen({c.x - size.x / 2, c.y - size.y / 2}, 1);
    const engine::Point b = view->GetPointLocalToScreen({c.x + size.x / 2, c.y + size.y / 2}, 1);
    return engine::Rect{a.x, a.y, b.x - a.x, b.y - a.y};
  };
  // The picture drawn up to its bottom edge, as a player who found the candy train low in the room
  // left it: the candy's top stands under the panels along the top.
  view->ZoomToPoint({sun->GetCenter().x, 2000}, view->GetHOContainerScale());
  const engine::Rect clear = scene->PictureClearArea();
  ASSERT_LT(shown().y, clear.y);
  Frames(1100);
  TutorialHintDialog* hint = Hint(*scene);
  ASSERT_NE(hint, nullptr);
  const engine::Point at = ScreenPoint(*scene, *sun);
  EXPECT_DOUBLE_EQ(hint->placement().centre_x, at.x);
  EXPECT_DOUBLE_EQ(hint->placement().centre_y, at.y);
  const engine::Rect lit = shown();
  EXPECT_GE(lit.y, clear.y) << "the candy's top under the panels along the top";
  EXPECT_LE(lit.y + lit.h, clear.y + clear.h) << "the candy's bottom under the bottom panel";
  EXPECT_GE(lit.x, clear.x);
  EXPECT_LE(lit.x + lit.w, clear.x + clear.w);
}

INSTANTIATE_TEST_SUITE_P(Devices, TutorialComboPieceClearTest,
                         ::testing::Values(kTablet43, kLongPhone), ByName());

TEST_F(TutorialHOStagesTest, TheComboLessonWithNothingLeftToFindIsADataError) {
  HiddenBaseScreen* scene = EnterAt(Tutorial::Stage_SecondHOComboInfo, true);
  ASSERT_NE(scene, nullptr);
  for (const std::string& item : Tutorial::SearchItems("SecondHoScene"))
    if (std::shared_ptr<Piece> piece = PieceOf(*scene, item)) piece->SetState(PieceState::Found);
  User::SetCurrentTutorialStage(Tutorial::StageSecondHOComboNextItemHint);
  EXPECT_THROW(Stages(*scene)->SecondHOComboPieceHint(), GameError);
}

// A player past the first run wins a visit that fills a location's first mastery level: the hint
// over the result's score takes the taps, the result none of them, anywhere on the screen, until
// the medal's hint frees it; the last hint's tap on OK then closes it.
class TutorialResultLockTest : public TutorialHOStagesTest,
                               public ::testing::WithParamInterface<DeviceCase> {
 protected:
  static constexpr const char* kKitchen = "KitchenLocation";

  // The kitchen won with its first mastery level one point short and a hook found; the result as
  // it opens.
  HOCompleteDialog* WinTheFirstLevel() {
    StartGame(GetParam());
    User::SetTutorialSkip(false);
    User::SetTutorialCompleted(true);
    User::SetCurrentTutorialStage(Tutorial::Stage_HOTimerPanel + 1);
    User::setTutorialActive(false);
    User::SetLocationMasteringLevel(kKitchen, 1);
    const double paper = Balance::GetNumberOfMasteringSubLevels(kKitchen, 1).value_or(0);
    EXPECT_GT(paper, 1);
    User::SetMasteringSubLevel(kKitchen, paper - 1);
    scene_ = Enter(kKitchen, Day());
    if (!scene_) return nullptr;
    const Value hook(Table::Map({{"id", "tool_item_hook"}, {"quantity", 1}}));
    scene_->SetFoundItems(Value(Table::List({hook})));
    for (int round = 0; round < 40 && !scene_->Visit().isCompleted(); ++round) {
      for (Piece* piece : FindablePieces(*scene_)) scene_->onPieceClicked(piece);
      Frames(2200);
    }
    Frames(1000);
    return HOCompleteDialog::GetInstance(scene_);
  }
  // The spots a player may tap: the result's OK and round close button, the screen's edges (beside
  // the dialog's layout on a wide screen) and a found item of its strip.
  static std::vector<std::pair<std::string, engine::Point>> Spots(HOCompleteDialog& result) {
    auto centre = [](const engine::Widget* w) {
      return engine::Point{w->rect().x + w->rect().w / 2, w->rect().y + w->rect().h / 2};
    };
    std::vector<std::pair<std::string, engine::Point>> spots;
    for (const char* name : {"complete_level_ok_btn", "cancel_btn"})
      if (const engine::Widget* w = engine::ResolveFieldPath(&result, name))
        spots.emplace_back(name, centre(w));
    const engine::Rect screen = Settings::GetScreenRect();
    spots.emplace_back("left edge", engine::Point{screen.x + 1, screen.y + screen.h / 2});
    spots.emplace_back("right edge",
                       engine::Point{screen.x + screen.w - 1, screen.y + screen.h / 2});
    if (const ScrollViewItemsContainer* strip = result.scrollable_view_cnt())
      for (const auto& [key, widget] : strip->found_item())
        if (key.ends_with("_item_icon") && widget->IsVisible()) {
          spots.emplace_back("found item", centre(widget));
          break;
        }
    return spots;
  }

  HiddenBaseScreen* scene_ = nullptr;
};

TEST_P(TutorialResultLockTest, TheResultTakesNoTapWhileItsScoreIsExplained) {
  HOCompleteDialog* result = WinTheFirstLevel();
  ASSERT_NE(result, nullptr);
  ASSERT_TRUE(result->IsOpened());
  ASSERT_EQ(Cursor(), std::optional<int64_t>(Tutorial::Stage_HOComboPointsPanel));
  TutorialHintDialog* hint = Hint(*scene_);
  ASSERT_NE(hint, nullptr);
  const std::vector<std::pair<std::string, engine::Point>> spots = Spots(*result);
  ASSERT_EQ(spots.size(), 5u) << "the OK, the close button, the edges and a found item";
  for (const auto& [name, at] : spots) {
    SCOPED_TRACE(name);
    TapAt(at);
    Frames(600);
    ASSERT_EQ(engine::CurrentScreen(), scene_);
    ASSERT_TRUE(result->IsOpened());
    EXPECT_FALSE(ItemInfoDialog::IsInstanceOpen(scene_));
    EXPECT_EQ(Hint(*scene_), hint);
  }
  EXPECT_EQ(Cursor(), std::optional<int64_t>(Tutorial::Stage_HOComboPointsPanel));

  // The hint's own tap: the score flies into the bar, the medal's hint frees the result.
  Tap(hint->cancel_btn());
  for (int i = 0; i < 600 && result->ui_lock()->IsVisible(); ++i) Frames(kFrameMs);
  EXPECT_FALSE(result->ui_lock()->IsVisible());
  EXPECT_EQ(Cursor(), std::optional<int64_t>(Tutorial::Stage_HOMasteringMedal));
  EXPECT_FALSE(User::DoGiveHoAward()) << "the map holds the award for its own hint";
  Frames(600);
  hint = Hint(*scene_);
  ASSERT_NE(hint, nullptr);
  hint->OnCancelBtnClick();
  Frames(600);
  const engine::Widget* ok = engine::ResolveFieldPath(result, "complete_level_ok_btn");
  ASSERT_NE(ok, nullptr);
  Tap(ok);
  Frames(600);
  EXPECT_FALSE(result->IsOpened());
  EXPECT_TRUE(User::IsHOCompleteTutorialShown());
  EXPECT_EQ(Cursor(), std::optional<int64_t>(Tutorial::Stage_HOLocationUpgrade));
}

INSTANTIATE_TEST_SUITE_P(Devices, TutorialResultLockTest, ::testing::Values(kTablet43, kWidePhone),
                         ByName());

// The scene clock's hint, the last of the first run: it lights the clock, which stands at the
// screen's right edge, and keeps its text box on the screen on every device.
class TutorialClockHintTest : public TutorialHOStagesTest,
                              public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(TutorialClockHintTest, LightsTheClockWithItsBoxOnTheScreen) {
  HiddenBaseScreen* scene = EnterAt(Tutorial::Stage_HOTimerPanel, true, GetParam());
  ASSERT_NE(scene, nullptr);
  Tutorial::processAction(Tutorial::Action_StartHOTimerPanelTutorial, scene);
  Frames(600);
  TutorialHintDialog* hint = Hint(*scene);
  ASSERT_NE(hint, nullptr);
  const Tutorial::HintPlacement& placed = hint->placement();
  ASSERT_NE(scene->GetTimerPanel(), nullptr);
  const engine::Rect at = scene->GetTimerPanel()->timer_label()->rect();
  EXPECT_TRUE(at.x <= placed.centre_x && placed.centre_x <= at.x + at.w &&
              at.y <= placed.centre_y && placed.centre_y <= at.y + at.h)
      << "the spot " << placed.centre_x << "," << placed.centre_y << " off the clock";
  const engine::Rect screen = Settings::GetScreenRect();
  EXPECT_GE(placed.box.x, screen.x);
  EXPECT_LE(placed.box.x + placed.box.w, screen.x + screen.w);
  EXPECT_GE(placed.box.y, screen.y);
  EXPECT_LE(placed.box.y + placed.box.h, screen.y + screen.h);
}

INSTANTIATE_TEST_SUITE_P(Devices, TutorialClockHintTest,
                         ::testing::Values(kTablet43, kTablet169, kPhone, kWidePhone), ByName());

TEST(TutorialHOStagesMake, NeedsItsScene) {
  EXPECT_THROW(TutorialHOStages::Make(nullptr), GameError);
}

struct AwardHoldCase {
  const char* name;
  bool give_flag;
  std::optional<int64_t> cursor;
  bool held;
};
void PrintTo(const AwardHoldCase& c, std::ostream* os) {
  *os << c.name;
}

class SceneAwardHoldTest : public ::testing::TestWithParam<AwardHoldCase> {};

TEST_P(SceneAwardHoldTest, OnlyTheSceneCompleteRunHoldsTheAward) {
  const AwardHoldCase& c = GetParam();
  TestRun run;
  User::SetGiveHoAward(c.give_flag);
  if (c.cursor) User::SetCurrentTutorialStage(*c.cursor);
  EXPECT_EQ(Tutorial::HoldsSceneAward(), c.held);
  // A hold that no longer applies is lifted for good.
  EXPECT_EQ(User::DoGiveHoAward(), !c.held);
}

INSTANTIATE_TEST_SUITE_P(
    Cursors, SceneAwardHoldTest,
    ::testing::Values(
        AwardHoldCase{"allowed", true, Tutorial::Stage_HOComboPointsPanel, false},
        AwardHoldCase{"combo_points", false, Tutorial::Stage_HOComboPointsPanel, true},
        AwardHoldCase{"mastering_medal", false, Tutorial::Stage_HOMasteringMedal, true},
        AwardHoldCase{"location_upgrade", false, Tutorial::Stage_HOLocationUpgrade, true},
        AwardHoldCase{"run_over", false, Tutorial::Stage_HOLocationUpgrade + 1, false},
        AwardHoldCase{"cut_off_elsewhere", false, Tutorial::Stage_HOTimerPanel + 1, false}),
    [](const ::testing::TestParamInfo<AwardHoldCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace qm::testing
