// A visit of a location as the game plays it: what a new visit writes, what a restart restores,
// what a broken saved visit gives, and what a new visit clears that an old one left.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/html_log.h"
#include "engine/input.h"
#include "game/screens/ho/scene_fixture.h"
#include "game/user/user_locations.h"
#include "game/user/user_pieces.h"
#include "game/user/user_scene_regime.h"
#include "game/user/user_session.h"
#include "game/user/user_tutorial.h"

namespace qm::testing {
namespace {

class SceneVisitTest : public SceneTest {
 protected:
  // The visit's things still to find: item id -> the placement shown.
  static std::map<std::string, int> LeftToFind(HiddenBaseScreen& scene) {
    std::map<std::string, int> out;
    for (const auto& item : scene.GetSearchItems())
      if (item->in_sequence && item->present && item->GetState() != SearchItemState::Deleted)
        out[item->GetId()] = item->GetPieceIndex();
    return out;
  }
  // Finds the first `n` things that can be found now and waits until they are crossed out.
  static void FindSome(HiddenBaseScreen& scene, int n) {
    for (int i = 0; i < n; ++i) TapAt(ScreenPoint(scene, *FindablePieces(scene).front()));
    Frames(2500);
  }
  // A visit of the kitchen in which a black cat was found and two penalties were taken, none of
  // it paid yet.
  void FindACatAfterTwoPenalties(HiddenBaseScreen*& scene, Value& cat) {
    StartGame();
    User::EnableBlackCats();
    scene = Enter("KitchenLocation", Day());
    ASSERT_NE(scene, nullptr);
    ASSERT_FALSE(scene->GetCats().empty());
    cat = Value(scene->GetCats().front()->id());
    TapAt(ScreenPoint(*scene, *scene->GetCats().front()));
    User::SetNumberOfMisclicks(2);
  }
  // A saved visit of the kitchen, as a restart finds it, with `change` made to its section.
  void EnterSavedVisit(const std::function<void(const TableRef& section)>& change) {
    StartGame();
    HiddenBaseScreen* scene = Enter("KitchenLocation", Day());
    ASSERT_NE(scene, nullptr);
    FindSome(*scene, 1);
    LeaveWithTheVisitSaved(*scene, change);
    engine::ClearLogRecord();
    ScreenManager::Fade("KitchenLocation");
    Settle();
  }
};

TEST_F(SceneVisitTest, ANewVisitWritesItsItemsAndFullTime) {
  StartGame();
  HiddenBaseScreen* scene = Enter("KitchenLocation", Day());
  ASSERT_NE(scene, nullptr);
  const TableRef section = Section();
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->Get("screen_id"), Value("KitchenLocation"));
  EXPECT_TRUE(section->Get("award").IsNil());
  const Table* items = section->Get("search_items").TablePtr();
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->Size(), scene->GetSearchItems().size());
  EXPECT_EQ(section->Get("search_time"), Value(User::GetHOSearchTime("KitchenLocation")));
}

TEST_F(SceneVisitTest, AVisitSurvivesARestart) {
  StartGame();
  HiddenBaseScreen* scene = Enter("KitchenLocation", Day());
  ASSERT_NE(scene, nullptr);
  FindSome(*scene, 2);
  Frames(3000);
  const std::map<std::string, int> left = LeftToFind(*scene);
  const double time = scene->getScreenSearchTime();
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
    EXPECT_NEAR(User::GetLocationData("KitchenLocation")->Get("search_time").AsNumber(), time, 1e-9);
    EXPECT_LE(resumed->getScreenSearchTime(), time + 1e-9);
    EXPECT_GT(resumed->getScreenSearchTime(), time - 2);
  });
}

// A look forced on a visit (the support mode's scene switch, the runner's `scene`) stays the
// visit's own: the visit resumed after a restart has it again.
TEST_F(SceneVisitTest, AVisitResumedAfterARestartKeepsTheLookForcedOnIt) {
  StartGame();
  const SceneLook night_pictures{EnumNumber(HORegime::Image), {EnumNumber(HOMode::Night)}};
  HiddenBaseScreen* scene = Enter("KitchenLocation", night_pictures);
  ASSERT_NE(scene, nullptr);
  ASSERT_EQ(scene->GetRegime(), night_pictures.regime);
  FindSome(*scene, 1);
  RestartAfterLeaving([&](HiddenBaseScreen* resumed) {
    ASSERT_NE(resumed, nullptr);
    EXPECT_TRUE(resumed->IsRestoredVisit());
    EXPECT_EQ(resumed->getNumberOfCollectedItems(), 1);
    EXPECT_EQ(resumed->GetRegime(), night_pictures.regime);
    EXPECT_EQ(resumed->GetModes(), night_pictures.modes);
  });
}

struct BrokenVisit {
  const char* name;
  std::function<void(const TableRef& section)> change;
};
void PrintTo(const BrokenVisit& c, std::ostream* os) {
  *os << c.name;
}

// A damaged record of a forced look is logged and left out: the visit resumes with its finds, in
// the location's own look.
const BrokenVisit kDamagedLooks[] = {
    {"a regime out of range",
     [](const TableRef& s) {
       s->Set("forced_regime_mode", Table::Map({{"regime", 7.0}, {"mode", Table::New()}}));
     }},
    {"modes that are text",
     [](const TableRef& s) {
       s->Set("forced_regime_mode", Table::Map({{"regime", 2.0}, {"mode", "night"}}));
     }},
    {"a mode out of range",
     [](const TableRef& s) {
       TableRef modes = Table::New();
       modes->Append(1.0);
       modes->Append(9.0);
       s->Set("forced_regime_mode", Table::Map({{"regime", 2.0}, {"mode", modes}}));
     }},
};

class SceneDamagedLookTest : public SceneVisitTest,
                             public ::testing::WithParamInterface<BrokenVisit> {};

TEST_P(SceneDamagedLookTest, IsLoggedAndTheVisitResumesInItsOwnLook) {
  EnterSavedVisit(GetParam().change);
  HiddenBaseScreen* scene = HiddenBaseScreen::Current();
  ASSERT_NE(scene, nullptr);
  EXPECT_TRUE(engine::LogContains("the saved visit's forced look is damaged"));
  EXPECT_EQ(scene->getNumberOfCollectedItems(), 1);
  const auto own = User::GetCurrentScreenHORegimeAndMode("KitchenLocation");
  EXPECT_EQ(scene->GetRegime(), own.regime);
  EXPECT_EQ(scene->GetModes(), own.modes);
}

INSTANTIATE_TEST_SUITE_P(Saves, SceneDamagedLookTest, ::testing::ValuesIn(kDamagedLooks),
                         [](const auto& info) { return NameOf(info.param.name); });

// The first item record of the section's `search_items`.
TableRef FirstItem(const TableRef& section) {
  TableRef first;
  section->Get("search_items").TablePtr()->ForEach([&](const Value&, const Value& record) {
    if (!first) first = record.AsTable();
  });
  return first;
}

const BrokenVisit kBrokenVisits[] = {
    {"search time is text", [](const TableRef& s) { s->Set("search_time", "soon"); }},
    {"items are no map", [](const TableRef& s) { s->Set("search_items", 7); }},
    {"an item of another location",
     [](const TableRef& s) {
       s->Get("search_items").TablePtr()->Set("anvil_of_elsewhere", FirstItem(s));
     }},
    {"an item state out of range", [](const TableRef& s) { FirstItem(s)->Set("state", 9); }},
    {"a placement the item does not have",
     [](const TableRef& s) { FirstItem(s)->Set("piece_index", 40); }},
    {"a piece that is flying",
     [](const TableRef& s) {
       FirstItem(s)->Get("pieces").TablePtr()->ForEach(
           [](const Value&, const Value& piece) { piece.TablePtr()->Set("state", 2); });
     }},
    {"a combo level that is a table",
     [](const TableRef& s) { s->Set("combo_level", Value(Table::New())); }},
};

class SceneBrokenVisitTest : public SceneVisitTest,
                             public ::testing::WithParamInterface<BrokenVisit> {};

TEST_P(SceneBrokenVisitTest, StartsAFreshVisitWithALogLine) {
  EnterSavedVisit(GetParam().change);
  HiddenBaseScreen* scene = HiddenBaseScreen::Current();
  ASSERT_NE(scene, nullptr);
  EXPECT_TRUE(engine::LogContains("the saved visit of KitchenLocation is broken"));
  EXPECT_EQ(scene->getNumberOfCollectedItems(), 0);
  EXPECT_EQ(User::GetLocationData("KitchenLocation")->Get("search_time"),
            Value(User::GetHOSearchTime("KitchenLocation")));
  EXPECT_EQ(static_cast<int>(LeftToFind(*scene).size()), scene->GetNumberOfSearchItems());
}

INSTANTIATE_TEST_SUITE_P(Saves, SceneBrokenVisitTest, ::testing::ValuesIn(kBrokenVisits),
                         [](const auto& info) { return NameOf(info.param.name); });

TEST_F(SceneVisitTest, ASoundSavedVisitIsResumedWithItsFinds) {
  EnterSavedVisit([](const TableRef&) {});
  HiddenBaseScreen* scene = HiddenBaseScreen::Current();
  ASSERT_NE(scene, nullptr);
  EXPECT_FALSE(engine::LogContains("is broken"));
  EXPECT_EQ(scene->getNumberOfCollectedItems(), 1);
}

// Cats and misclicks of a visit that was never resumed are not paid: a new visit starts without
// them; a resumed visit keeps its own.
TEST_F(SceneVisitTest, ANewVisitClearsWhatAnAbandonedVisitLeftUnpaid) {
  Value cat;
  HiddenBaseScreen* scene = nullptr;
  ASSERT_NO_FATAL_FAILURE(FindACatAfterTwoPenalties(scene, cat));
  ASSERT_EQ(User::GetCatPieceState("KitchenLocation", cat), User::CatPieceState::Found);
  // The visit is left behind without its result (the game ended elsewhere), then a new one starts.
  ScreenManager::Fade(ScreenManager::kTownMap);
  Settle();
  Enter("KitchenLocation", Day());
  EXPECT_NE(User::GetCatPieceState("KitchenLocation", cat), User::CatPieceState::Found);
  EXPECT_EQ(User::GetNumberOfMisclicks(), 0);
}

TEST_F(SceneVisitTest, AResumedVisitKeepsItsUnpaidFinds) {
  Value cat;
  HiddenBaseScreen* scene = nullptr;
  ASSERT_NO_FATAL_FAILURE(FindACatAfterTwoPenalties(scene, cat));
  LeaveWithTheVisitSaved(*scene);
  ScreenManager::Fade("KitchenLocation");
  Settle();
  EXPECT_EQ(User::GetCatPieceState("KitchenLocation", cat), User::CatPieceState::Found);
  EXPECT_EQ(User::GetNumberOfMisclicks(), 2);
}

}  // namespace
}  // namespace qm::testing
