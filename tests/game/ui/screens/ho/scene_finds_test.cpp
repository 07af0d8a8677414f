// Taps in a scene as the player makes them: finds, misses, the misclick penalty, black cats and
// stamps, the aperture of night scenes, differences, and the end of a complete visit. The window
// of misses that earns a penalty is the visit's rule, tested on its model (visit_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/clock.h"
#include "game/data/balance/balance_access.h"
#include "game/data/balance/balance_scene.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_pieces.h"
#include "game/profile/user/user_scene_regime.h"
#include "game/profile/user/user_statistics.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/items/double_piece.h"
#include "game/ui/screens/ho/disable_ui_dialog.h"
#include "game/ui/screens/ho/ho_double_entity_container.h"
#include "game/ui/screens/ho/ho_search_item_diff_panel.h"
#include "game/ui/screens/ho/ho_timer_panel.h"
#include "game/ui/screens/ho/scene_fixture.h"
#include "game/ui/screens/results/ho_complete_dialog.h"

namespace qm::testing {
namespace {

// A point of the picture with nothing on it: the shipped things stand on rows above 606.
constexpr engine::Point kBareGround{8, 620};

class SceneFindsTest : public SceneTest {
 protected:
  HiddenBaseScreen* Play(std::optional<SceneLook> look = Day()) {
    StartGame();
    HiddenBaseScreen* scene = Enter("KitchenLocation", look);
    EXPECT_NE(scene, nullptr);
    return scene;
  }
  static void Miss() { TapAt(kBareGround); }
  // The balance with some of its values replaced.
  static void SetBalance(std::initializer_list<std::pair<const char*, double>> values) {
    TableRef copy = BalanceDeepCopy(qm::Run().Get<Balance::State>().published);
    for (const auto& [key, value] : values) copy->Set(key, value);
    Balance::Publish(Balance::Ref(Value(copy)));
  }
};

TEST_F(SceneFindsTest, ATappedPieceFliesToItsNameWhichIsCrossedOut) {
  HiddenBaseScreen* scene = Play();
  Piece* piece = FindablePieces(*scene).front();
  SearchItem* item = nullptr;
  for (const auto& i : scene->Visit().GetSearchItems())
    if (i->GetId() == piece->GetSearchId()) item = i.get();
  engine::ClearAudioRecord();
  TapAt(ScreenPoint(*scene, *piece));
  EXPECT_EQ(scene->getNumberOfCollectedItems(), 1);
  EXPECT_EQ(piece->GetState(), PieceState::Moving);
  EXPECT_EQ(scene->Sprites().Of(*piece).GetHolder(), scene->GetSIPanel()->GetEntityLayer());
  Frames(1500);
  EXPECT_EQ(piece->GetState(), PieceState::Found);
  EXPECT_EQ(item->GetState(), SearchItemState::Removing);
  Frames(600);
  EXPECT_EQ(item->GetState(), SearchItemState::Deleted);
  EXPECT_TRUE(Played("item_crossed_snd"));
  EXPECT_EQ(scene->Visit().Misses().Count, 0);
}

struct MissCase {
  const char* name;
  bool on_decoy;
  bool sound;
};
void PrintTo(const MissCase& c, std::ostream* os) {
  *os << c.name;
}

const MissCase kMisses[] = {
    {"bare ground, no sound", false, false},
    {"a decoy, which cannot be found yet", true, true},
};

class SceneMissTest : public SceneFindsTest, public ::testing::WithParamInterface<MissCase> {};

TEST_P(SceneMissTest, CountsAMiss) {
  HiddenBaseScreen* scene = Play();
  engine::Point at = kBareGround;
  if (GetParam().on_decoy) {
    for (const auto& item : scene->Visit().GetSearchItems())
      if (!item->in_sequence) at = ScreenPoint(*scene, *item->GetPieces().begin()->second);
  }
  engine::ClearAudioRecord();
  TapAt(at);
  EXPECT_EQ(scene->Visit().Misses().Count, 1);
  EXPECT_EQ(scene->getNumberOfCollectedItems(), 0);
  EXPECT_EQ(Played("empty_click_snd"), GetParam().sound);
}

INSTANTIATE_TEST_SUITE_P(Taps, SceneMissTest, ::testing::ValuesIn(kMisses),
                         [](const auto& info) { return NameOf(info.param.name); });

TEST_F(SceneFindsTest, AFindBetweenMissesDoesNotBreakTheRun) {
  HiddenBaseScreen* scene = Play();
  Miss();
  Miss();
  Miss();
  TapAt(ScreenPoint(*scene, *FindablePieces(*scene).front()));
  Miss();
  EXPECT_TRUE(scene->Visit().IsPenaltyRunning());
}

TEST_F(SceneFindsTest, ThePenaltyTakesItsSecondsBehindTheOverlayThenLifts) {
  HiddenBaseScreen* scene = Play();
  const double penalty = Balance::GetPenaltyTime(1);
  const double step_ms = Balance::GetWrongClickDelay() / penalty * 1000;
  for (int i = 0; i < 4; ++i) Miss();
  const double before = scene->Visit().getScreenSearchTime();
  EXPECT_TRUE(scene->GetDisableUiDialog()->IsOpen());
  EXPECT_TRUE(scene->IsHeld());
  // A step ends on the first frame after its interval, so each may take one frame more.
  Frames(penalty * step_ms);
  EXPECT_TRUE(scene->Visit().IsPenaltyRunning());
  Frames(step_ms + (penalty + 1) * kFrameMs + kFrameMs);
  EXPECT_FALSE(scene->Visit().IsPenaltyRunning());
  EXPECT_FALSE(scene->IsHeld());
  EXPECT_NEAR(before - scene->Visit().getScreenSearchTime(), penalty, 0.11);
  // The overlay took every tap meanwhile; the next penalty of the visit is longer.
  EXPECT_DOUBLE_EQ(Balance::GetPenaltyTime(User::GetNumberOfMisclicks() + 1),
                   std::min(Balance::GetPenalyLimit(), penalty * 2));
}

TEST_F(SceneFindsTest, NoPenaltyTimeMeansNoPenalty) {
  HiddenBaseScreen* scene = Play();
  SetBalance({{"penalty_time", 0}, {"penalty_time_add", 0}});
  const double before = scene->Visit().getScreenSearchTime();
  for (int i = 0; i < 4; ++i) Miss();
  EXPECT_FALSE(scene->Visit().IsPenaltyRunning());
  EXPECT_FALSE(scene->GetDisableUiDialog()->IsOpen());
  EXPECT_EQ(User::GetNumberOfMisclicks(), 0);
  Frames(1000);
  EXPECT_LT(scene->Visit().getScreenSearchTime(), before - 0.9);
}

TEST_F(SceneFindsTest, FindingEveryItemCompletesTheVisitOnce) {
  HiddenBaseScreen* scene = Play();
  while (!FindablePieces(*scene).empty() && !scene->Visit().isCompleted()) {
    const std::vector<Piece*> findable = FindablePieces(*scene);
    for (Piece* piece : findable) TapAt(ScreenPoint(*scene, *piece));
    if (scene->Visit().isLastPieceMoving() && !scene->Visit().AnyInactiveSI()) {
      // The last item is on its way: no input, no clock, no time to buy.
      EXPECT_FALSE(scene->IsEnabled());
      EXPECT_FALSE(scene->GetTimer()->IsArmed());
      EXPECT_FALSE(scene->GetTimerPanel()->buy_time_button()->IsEnabled());
    }
    Frames(2200);
  }
  EXPECT_TRUE(scene->Visit().isCompleted());
  EXPECT_EQ(scene->getNumberOfCollectedItems(), scene->Visit().GetNumberOfSearchItems());
  HOCompleteDialog* result = HOCompleteDialog::GetInstance(scene);
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->is_complete_successful());
  EXPECT_EQ(User::GetLocationData("KitchenLocation")->Get("search_time"),
            Value(scene->Visit().getScreenSearchTime()));
}

TEST_F(SceneFindsTest, TheTutorialItemListRefusesOtherItemsWithoutASign) {
  HiddenBaseScreen* scene = Play();
  const std::vector<Piece*> findable = FindablePieces(*scene);
  scene->Visit().SetTutorialSearchItems(std::vector<std::string>{findable[0]->GetSearchId()});
  TapAt(ScreenPoint(*scene, *findable[1]));
  EXPECT_EQ(findable[1]->GetState(), PieceState::Active);
  EXPECT_EQ(scene->Visit().Misses().Count, 0);
  TapAt(ScreenPoint(*scene, *findable[0]));
  EXPECT_EQ(scene->getNumberOfCollectedItems(), 1);
}

// ---- cats and stamps (shown once the tutorial has switched them on)

class SceneBonusFindsTest : public SceneFindsTest {
 protected:
  HiddenBaseScreen* PlayWithCatsAndStamps() {
    StartGame();
    User::EnableBlackCats();
    User::EnableShowStamps();
    HiddenBaseScreen* scene = Enter("KitchenLocation", Day());
    EXPECT_NE(scene, nullptr);
    return scene;
  }
};

TEST_F(SceneBonusFindsTest, ABlackCatPuffsAfterASecondAndIsKeptProvisionally) {
  HiddenBaseScreen* scene = PlayWithCatsAndStamps();
  ASSERT_FALSE(scene->Visit().GetCats().empty());
  CatPiece& cat = *scene->Visit().GetCats().front();
  engine::ClearAudioRecord();
  TapAt(ScreenPoint(*scene, cat));
  EXPECT_TRUE(Played("cat2loc_snd"));
  EXPECT_FALSE(Played("cat_puff_snd"));
  EXPECT_EQ(cat.GetState(), PieceState::Moving);
  EXPECT_EQ(scene->getNumberOfCollectedItems(), 0);
  EXPECT_EQ(User::GetCatPieceState("KitchenLocation", Value(cat.id())), User::CatPieceState::Found);
  Frames(1040);
  EXPECT_TRUE(Played("cat_puff_snd"));
  Frames(250);
  EXPECT_EQ(cat.GetState(), PieceState::Found);
}

TEST_F(SceneBonusFindsTest, AStampPulsesAboveThePictureAndIsKeptProvisionally) {
  HiddenBaseScreen* scene = PlayWithCatsAndStamps();
  ASSERT_FALSE(scene->Visit().GetStamps().empty());
  StampPiece& stamp = *scene->Visit().GetStamps().front();
  engine::ClearAudioRecord();
  TapAt(ScreenPoint(*scene, stamp));
  EXPECT_TRUE(Played("search_click_snd"));
  EXPECT_EQ(scene->Sprites().Of(stamp).GetHolder(), scene->GetSIPanel()->GetEntityLayer());
  EXPECT_EQ(User::GetStampPieceState("KitchenLocation", Value(stamp.id())),
            User::StampPieceState::Found);
  Frames(1040);
  EXPECT_EQ(stamp.GetState(), PieceState::Found);
  EXPECT_EQ(scene->getNumberOfCollectedItems(), 0);
}

// ---- night

TEST_F(SceneFindsTest, ANightSceneIsDarkAndItsApertureFollowsTouches) {
  HiddenBaseScreen* scene = Play(Night());
  HOModeContainer* view = scene->GetModeContainer();
  EXPECT_TRUE(view->IsNightMode());
  EXPECT_EQ(view->night_layer()->alpha(), 1);
  EXPECT_EQ(view->MouseTrackRequests(), 1);
  const engine::Edges start = view->GetFadedContainerAperture();
  const engine::Point centre{(start.left + start.right) / 2, (start.top + start.bottom) / 2};
  // Within 80 of the centre: the aperture stays.
  TapAt({centre.x + 60, centre.y + 50});
  EXPECT_EQ(view->GetFadedContainerAperture().left, start.left);
  // Farther: it glides there in 0.4 s.
  TapAt({centre.x + 200, centre.y});
  Frames(420);
  const engine::Edges moved = view->GetFadedContainerAperture();
  EXPECT_NEAR((moved.left + moved.right) / 2, centre.x + 200, 1);
  // A tapped piece takes the aperture onto itself at once (one in the middle of the picture, so
  // that the aperture need not stop at the edge of its track).
  Piece* piece = nullptr;
  for (Piece* p : FindablePieces(*scene)) {
    auto off = [&centre](const Piece* q) {
      return std::hypot(q->GetCenter().x - centre.x, q->GetCenter().y - centre.y);
    };
    if (!piece || off(p) < off(piece)) piece = p;
  }
  ASSERT_NE(piece, nullptr);
  const engine::Point c = piece->GetCenter();
  TapAt(ScreenPoint(*scene, *piece));
  Frames(420);
  const engine::Edges on_piece = view->GetFadedContainerAperture();
  EXPECT_NEAR((on_piece.left + on_piece.right) / 2, c.x, 1);
  EXPECT_NEAR((on_piece.top + on_piece.bottom) / 2, c.y, 1);
}

// ---- differences

TEST_F(SceneFindsTest, ADifferenceIsFoundFromEitherPictureAndShrinksInPlace) {
  HiddenBaseScreen* scene = Play(Differences());
  ASSERT_TRUE(scene->Visit().IsDiffMode());
  EXPECT_FALSE(scene->Visit().GetRegime().has_value());
  auto* counter = dynamic_cast<HOSearchItemDiffPanel*>(scene->GetSIPanel());
  ASSERT_NE(counter, nullptr);
  // A difference away from the top corners, where the timer panel and the list lie over the
  // pictures.
  DoublePiece* piece = nullptr;
  auto off = [](const Piece* q) {
    return std::hypot(q->GetCenter().x - 512, q->GetCenter().y - 384);
  };
  for (Piece* p : FindablePieces(*scene))
    if (auto* d = dynamic_cast<DoublePiece*>(p); d && (!piece || off(d) < off(piece))) piece = d;
  ASSERT_NE(piece, nullptr);
  // Bare ground of either picture is a miss.
  Miss();
  TapAt({1024 - kBareGround.x, kBareGround.y});
  EXPECT_EQ(scene->Visit().Misses().Count, 2);
  // The difference lies in one picture; the same place of the other picture finds it too.
  auto* view = scene->GetModeContainer();
  auto* holders = dynamic_cast<HODoubleEntityContainer*>(view->GetEntityContainer());
  ASSERT_NE(holders, nullptr);
  const int other = scene->Sprites().Of(*piece).GetHolder() == holders->left_holder().get() ? 2 : 1;
  // Only a point that the other picture shows can be tapped; scroll it there when it is not.
  for (engine::ZoomView* zoom : view->GetZoomContainer()) zoom->ZoomToPoint(piece->GetCenter(), 0);
  const engine::Point shown = view->GetPointLocalToScreen(piece->GetCenter(), other);
  TapAt(shown);
  EXPECT_EQ(scene->getNumberOfCollectedItems(), 1);
  EXPECT_EQ(piece->GetState(), PieceState::Moving);
  EXPECT_NE(counter->label()->text().find("1 of " +
                                          std::to_string(scene->Visit().GetNumberOfSearchItems())),
            std::string::npos)
      << counter->label()->text();
  Frames(1520);
  for (const auto& item : scene->Visit().GetSearchItems()) {
    if (item->GetId() == piece->GetSearchId()) {
      EXPECT_EQ(item->GetState(), SearchItemState::Deleted);
    }
  }
}

}  // namespace
}  // namespace qm::testing
