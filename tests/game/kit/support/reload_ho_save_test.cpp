// The developers' reset of a scene's saved visit: what it turns back (deleted things, found pieces,
// the search time) and what it leaves, and the F1 reload that ends in it: the visit resumed after
// it has its things back and its clock at the balance's default, 1500 s under the support mode's
// scene-mode override.
#include "game/kit/support/reload_ho_save.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/value.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_scene.h"
#include "game/data/units/startup_values.h"
#include "game/kit/support/tester_view_of.h"
#include "game/profile/user/user_session.h"
#include "game/profile/user/user_tutorial.h"
#include "game/top/support/hot_function.h"
#include "game/ui/screens/ho/scene_fixture.h"

namespace qm::testing {
namespace {

constexpr const char* kReloadScene = "KitchenLocation";

class ReloadHOSaveTest : public SceneTest {
 protected:
  void SetUp() override {
    StartGame();
    ASSERT_NE(engine::CurrentScreen(), nullptr);
  }

  static TableRef Item(double state, std::vector<double> piece_states) {
    auto pieces = Table::New();
    for (std::size_t i = 0; i < piece_states.size(); ++i)
      pieces->Set("_" + std::to_string(i + 1), Table::Map({{"state", piece_states[i]}}));
    return Table::Map({{"state", state},
                       {"present", false},
                       {"in_sequence", true},
                       {"piece_index", 1.0},
                       {"pieces", pieces}});
  }
  static double StateAt(const TableRef& visit, const char* item, const char* piece = nullptr) {
    Value record = visit->Get("search_items").AsTable()->Get(item);
    if (piece) record = record.AsTable()->Get("pieces").AsTable()->Get(piece);
    return record.AsTable()->Get("state").AsNumber();
  }
};

TEST_F(ReloadHOSaveTest, DeletedThingsAndFoundPiecesComeBackAndOtherStatesStay) {
  struct Case {
    const char* name;
    double item_before;
    std::vector<double> pieces_before;
    double item_after;
    std::vector<double> pieces_after;
  };
  // Item states: 0 invisible, 1 inactive, 2 active, 3 removing, 4 deleted. Piece states:
  // 0 inactive, 1 active, 2 moving, 3 found.
  const std::vector<Case> cases = {
      {"deleted", 4, {3, 0}, 1, {0, 0}},  {"active", 2, {3, 1}, 2, {0, 1}},
      {"inactive", 1, {0, 2}, 1, {0, 2}}, {"removing", 3, {3, 3}, 3, {0, 0}},
      {"invisible", 0, {1}, 0, {1}},
  };
  auto items = Table::New();
  for (const Case& c : cases) items->Set(c.name, Item(c.item_before, c.pieces_before));
  const TableRef cats = Table::Map({{"cat_1", true}});
  User::SetCurrentScreen(Table::Map({{"screen_id", kReloadScene},
                                     {"search_items", items},
                                     {"search_time", 12.0},
                                     {"combo_value", 340.0},
                                     {"cats", cats}}));

  ReloadHOSave();

  const TableRef visit = User::FindVisitRecord();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StateAt(visit, c.name), c.item_after);
    for (std::size_t i = 0; i < c.pieces_after.size(); ++i)
      EXPECT_EQ(StateAt(visit, c.name, ("_" + std::to_string(i + 1)).c_str()), c.pieces_after[i])
          << "piece " << i + 1;
  }
  EXPECT_EQ(visit->Get("search_time"), Value(Balance::GetHODefaultSearchTime()));
  EXPECT_EQ(visit->Get("search_time"), Value(180));
  // Nothing else of the visit changes.
  EXPECT_EQ(visit->Get("screen_id"), Value(kReloadScene));
  EXPECT_EQ(visit->Get("combo_value"), Value(340));
  EXPECT_EQ(visit->Get("cats"), Value(cats));
  EXPECT_EQ(visit->Get("search_items").AsTable()->Get("active").AsTable()->Get("piece_index"),
            Value(1));
}

TEST_F(ReloadHOSaveTest, TheSearchTimeIsResetWithoutThingsAndIs1500UnderTheOverride) {
  struct Case {
    const char* name;
    bool override;
    double expected;
  };
  for (const Case& c :
       {Case{"balance default", false, 180}, Case{"support override", true, 1500}}) {
    SCOPED_TRACE(c.name);
    Support::HOModes().override = c.override;
    User::SetCurrentScreen(Table::Map({{"screen_id", kReloadScene}, {"search_time", 3.5}}));
    ReloadHOSave();
    EXPECT_EQ(User::FindVisitRecord()->Get("search_time"), Value(c.expected));
    EXPECT_TRUE(User::FindVisitRecord()->Get("search_items").IsNil());
  }
  Support::HOModes().override = false;
  // A save with no visit record gets none.
  User::SetCurrentScreen(nullptr);
  ReloadHOSave();
  EXPECT_EQ(User::FindVisitRecord(), nullptr);
}

// The F1 road: a visit played for a while, two things found; the reload brings the scene back on
// its reset visit, which then plays on as a visit does.
class SceneReloadTest : public ReloadHOSaveTest {
 protected:
  HiddenBaseScreen* PlayAWhile(int finds) {
    HiddenBaseScreen* scene = Enter(kReloadScene);
    EXPECT_NE(scene, nullptr);
    if (!scene) return nullptr;
    for (int i = 0; i < finds; ++i) {
      std::vector<Piece*> findable = FindablePieces(*scene);
      if (findable.empty()) break;
      scene->onPieceClicked(findable.front());
      Frames(3000);
    }
    return scene;
  }
  // F1 on the scene: the scene reload screen, then the scene again.
  static HiddenBaseScreen* ReloadWithF1(HiddenBaseScreen& scene) {
    EXPECT_TRUE(HotFunction::DoPressKey(ViewOf(&scene), "f1"));
    bool passed = false;
    for (int i = 0; i < 400 && !passed; ++i) {
      engine::Frame(16);
      passed = engine::CurrentScreen() &&
               engine::CurrentScreen()->GetId() == SupportLocationsId::ReloadHOScreen;
    }
    EXPECT_TRUE(passed);
    return Settle() ? HiddenBaseScreen::Current() : nullptr;
  }
  static int Deleted(HiddenBaseScreen& scene) {
    int deleted = 0;
    for (const auto& item : scene.Visit().GetSearchItems())
      deleted += item->GetState() == SearchItemState::Deleted;
    return deleted;
  }
  static int FoundPieces(HiddenBaseScreen& scene) {
    int found = 0;
    for (const auto& item : scene.Visit().GetSearchItems())
      for (const auto& [id, piece] : item->GetPieces())
        found += piece->GetState() == PieceState::Found;
    return found;
  }
};

TEST_F(SceneReloadTest, F1BringsTheSceneBackWithItsThingsAndAFreshClock) {
  SetSupportEnabled(true);
  User::SetTutorialCompleted(true);
  HiddenBaseScreen* scene = PlayAWhile(2);
  ASSERT_NE(scene, nullptr);
  ASSERT_EQ(Deleted(*scene), 2);
  ASSERT_LT(scene->Visit().getScreenSearchTime(), 180);
  const std::vector<std::string> listed = [&] {
    std::vector<std::string> ids;
    for (const auto& item : scene->Visit().GetSearchItems()) ids.push_back(item->GetId());
    std::sort(ids.begin(), ids.end());
    return ids;
  }();

  HiddenBaseScreen* again = ReloadWithF1(*scene);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, scene);
  EXPECT_EQ(again->GetId(), kReloadScene);
  EXPECT_EQ(Deleted(*again), 0);
  EXPECT_EQ(FoundPieces(*again), 0);
  EXPECT_EQ(again->getNumberOfCollectedItems(), 0);
  EXPECT_GT(again->Visit().getScreenSearchTime(), 179);
  // The same things as before: the visit resumed, it did not start anew.
  std::vector<std::string> resumed;
  for (const auto& item : again->Visit().GetSearchItems()) resumed.push_back(item->GetId());
  std::sort(resumed.begin(), resumed.end());
  EXPECT_EQ(resumed, listed);

  // It plays on: a find counts again.
  std::vector<Piece*> findable = FindablePieces(*again);
  ASSERT_FALSE(findable.empty());
  again->onPieceClicked(findable.front());
  Frames(3000);
  EXPECT_EQ(Deleted(*again), 1);
}

TEST_F(SceneReloadTest, UnderTheSceneModeOverrideTheReloadedClockStartsAt1500) {
  SetSupportEnabled(true);
  User::SetTutorialCompleted(true);
  HiddenBaseScreen* scene = PlayAWhile(1);
  ASSERT_NE(scene, nullptr);
  Support::HOModes().override = true;
  HiddenBaseScreen* again = ReloadWithF1(*scene);
  ASSERT_NE(again, nullptr);
  EXPECT_GT(again->Visit().getScreenSearchTime(), 1499);
  EXPECT_LE(again->Visit().getScreenSearchTime(), 1500);
  EXPECT_EQ(Deleted(*again), 0);
  Support::HOModes().override = false;
}

}  // namespace
}  // namespace qm::testing
