// A visit of a location as the game plays it through a restart: the game left in a scene starts
// again in it with the visit's things, finds and clock. The visit's own rules (what a new visit
// writes and clears, what a saved visit gives back) are tested on its model (visit_test.cpp).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/html_log.h"
#include "engine/input.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_pieces.h"
#include "game/profile/user/user_scene_regime.h"
#include "game/profile/user/user_session.h"
#include "game/profile/user/user_tutorial.h"
#include "game/ui/screens/ho/scene_fixture.h"

namespace qm::testing {
namespace {

class SceneVisitTest : public SceneTest {
 protected:
  // The visit's things still to find: item id -> the placement shown.
  static std::map<std::string, int> LeftToFind(HiddenBaseScreen& scene) {
    std::map<std::string, int> out;
    for (const auto& item : scene.Visit().GetSearchItems())
      if (item->in_sequence && item->present && item->GetState() != SearchItemState::Deleted)
        out[item->GetId()] = item->GetPieceIndex();
    return out;
  }
  // Finds the first `n` things that can be found now and waits until they are crossed out.
  static void FindSome(HiddenBaseScreen& scene, int n) {
    for (int i = 0; i < n; ++i) TapAt(ScreenPoint(scene, *FindablePieces(scene).front()));
    Frames(2500);
  }
};

TEST_F(SceneVisitTest, AVisitSurvivesARestart) {
  StartGame();
  HiddenBaseScreen* scene = Enter("KitchenLocation", Day());
  ASSERT_NE(scene, nullptr);
  FindSome(*scene, 2);
  Frames(3000);
  const std::map<std::string, int> left = LeftToFind(*scene);
  const double time = scene->Visit().getScreenSearchTime();
  ASSERT_EQ(scene->getNumberOfCollectedItems(), 2);
  ASSERT_LT(time, User::GetHOSearchTime("KitchenLocation") - 3);
  RestartAfterLeaving([&](HiddenBaseScreen* resumed) {
    ASSERT_NE(resumed, nullptr) << "the game starts again in the scene it left";
    EXPECT_EQ(resumed->GetId(), "KitchenLocation");
    EXPECT_EQ(LeftToFind(*resumed), left);
    EXPECT_EQ(resumed->getNumberOfCollectedItems(), 2);
    // The clock took up where it stood when the game was left (stored at the fade-in), and has
    // run only since.
    // (The save keeps 14 significant digits.)
    EXPECT_NEAR(User::GetLocationData("KitchenLocation")->Get("search_time").AsNumber(), time,
                1e-9);
    EXPECT_LE(resumed->Visit().getScreenSearchTime(), time + 1e-9);
    EXPECT_GT(resumed->Visit().getScreenSearchTime(), time - 2);
  });
}

// A look forced on a visit (the support mode's scene switch, the runner's `scene`) stays the
// visit's own: the visit resumed after a restart has it again.
TEST_F(SceneVisitTest, AVisitResumedAfterARestartKeepsTheLookForcedOnIt) {
  StartGame();
  const SceneLook night_pictures{EnumNumber(HORegime::Image), {EnumNumber(HOMode::Night)}};
  HiddenBaseScreen* scene = Enter("KitchenLocation", night_pictures);
  ASSERT_NE(scene, nullptr);
  ASSERT_EQ(scene->Visit().GetRegime(), night_pictures.regime);
  FindSome(*scene, 1);
  RestartAfterLeaving([&](HiddenBaseScreen* resumed) {
    ASSERT_NE(resumed, nullptr);
    EXPECT_TRUE(resumed->Visit().IsRestoredVisit());
    EXPECT_EQ(resumed->getNumberOfCollectedItems(), 1);
    EXPECT_EQ(resumed->Visit().GetRegime(), night_pictures.regime);
    EXPECT_EQ(resumed->Visit().GetModes(), night_pictures.modes);
  });
}

}  // namespace
}  // namespace qm::testing
