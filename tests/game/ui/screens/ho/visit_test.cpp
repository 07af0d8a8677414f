// The visit of a location as its model plays it, without a screen: what a new visit writes, what a
// saved visit gives back (resumed, or refused as broken), what a new visit clears that an old one
// left unpaid, the window of the misclick penalty, and the combo chain and reward cycle a visit
// starts from.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/html_log.h"
#include "game/data/balance/balance_drops.h"
#include "game/profile/user/user_combo.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_pieces.h"
#include "game/profile/user/user_scene_regime.h"
#include "game/profile/user/user_statistics.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/screens/ho/visit_fixture.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

VisitLook Day() {
  return {};
}

// The player goes to the town map: its fade-in makes the save's current screen its own.
void GoToTheMap() {
  User::SetCurrentScreen(Table::New());
  User::SetCurrentScreenId("SelectorScreen");
}

class VisitRulesTest : public VisitTest {
 protected:
  // The visit's things still to find: item id -> the placement shown.
  static std::map<std::string, int> LeftToFind(HOVisit& visit) {
    std::map<std::string, int> out;
    for (const auto& item : visit.GetSearchItems())
      if (item->in_sequence && item->present && item->GetState() != SearchItemState::Deleted)
        out[item->GetId()] = item->GetPieceIndex();
    return out;
  }
  // Finds the first `n` things that can be found now.
  static void FindSome(HOVisit& visit, int n) {
    for (int i = 0; i < n; ++i) {
      const std::vector<Piece*> findable = FindablePieces(visit);
      ASSERT_FALSE(findable.empty());
      Find(visit, *findable.front());
    }
  }
  // A visit of the kitchen in which a black cat was found and two penalties were taken, none of
  // it paid yet.
  Value FindACatAfterTwoPenalties() {
    User::EnableBlackCats();
    HOVisit& visit = Enter(kKitchen, Day()).Visit();
    EXPECT_FALSE(visit.GetCats().empty());
    if (visit.GetCats().empty()) return {};
    const CatPiece& cat = *visit.GetCats().front();
    visit.MarkCatFound(cat);
    User::SetNumberOfMisclicks(2);
    return Value(cat.id());
  }
};

TEST_F(VisitRulesTest, ANewVisitWritesItsItemsAndFullTime) {
  HOVisit& visit = Enter(kKitchen, Day()).Visit();
  const TableRef section = User::FindVisitRecord();
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->Get("screen_id"), Value(kKitchen));
  EXPECT_TRUE(section->Get("award").IsNil());
  const Table* items = section->Get("search_items").TablePtr();
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->Size(), visit.GetSearchItems().size());
  EXPECT_EQ(section->Get("search_time"), Value(User::GetHOSearchTime(kKitchen)));
}

struct BrokenVisit {
  const char* name;
  std::function<void(const TableRef& section)> change;
};
void PrintTo(const BrokenVisit& c, std::ostream* os) {
  *os << c.name;
}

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

class VisitBrokenSaveTest : public VisitRulesTest,
                            public ::testing::WithParamInterface<BrokenVisit> {};

TEST_P(VisitBrokenSaveTest, StartsAFreshVisitWithALogLine) {
  FindSome(Enter(kKitchen, Day()).Visit(), 1);
  engine::ClearLogRecord();
  HOVisit& visit = Resume(GetParam().change).Visit();
  EXPECT_TRUE(engine::LogContains("the saved visit of KitchenLocation is broken"));
  EXPECT_FALSE(visit.IsRestoredVisit());
  EXPECT_EQ(visit.CountFound(), 0);
  EXPECT_EQ(User::GetLocationData(kKitchen)->Get("search_time"),
            Value(User::GetHOSearchTime(kKitchen)));
  EXPECT_EQ(static_cast<int>(LeftToFind(visit).size()), visit.GetNumberOfSearchItems());
}

INSTANTIATE_TEST_SUITE_P(Saves, VisitBrokenSaveTest, ::testing::ValuesIn(kBrokenVisits),
                         [](const auto& info) { return NameOf(info.param.name); });

// A look forced on a visit is kept in its record and forced again on the visit resumed from it,
// once nothing forces a look any more (a restart): an entry of the scene mode editor's list as
// that entry, any other look beside the list. The list keeps its six entries either way.
TEST_F(VisitRulesTest, AResumedVisitHasTheLookForcedOnItAgain) {
  const struct {
    const char* name;
    VisitLook look;
    int entry;  // 0: beside the list
  } cases[] = {
      {"the editor's Text Ice", {EnumNumber(HORegime::Text), {EnumNumber(HOMode::Ice)}}, 4},
      {"pictures at night", {EnumNumber(HORegime::Image), {EnumNumber(HOMode::Night)}}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FindSome(Enter(kKitchen, c.look).Visit(), 1);
    Support::HOModes() = {};
    HOVisit& visit = Resume().Visit();
    EXPECT_TRUE(visit.IsRestoredVisit());
    EXPECT_EQ(visit.GetRegime(), c.look.regime);
    EXPECT_EQ(visit.GetModes(), c.look.modes);
    EXPECT_EQ(Support::HOModes().current_ho_mode_index, c.entry);
    EXPECT_EQ(Support::HOModes().unlisted_look.has_value(), c.entry == 0);
    for (int entry = 1; entry <= 6; ++entry)
      EXPECT_EQ(Support::GetHORegimeAndMode(entry), Support::HOModeEntry(entry)) << entry;
    Support::EndForcedLook();
    User::SetCurrentScreen(Table::New());
  }
}

// A support visit is never resumed: after a restart it starts anew with every placement to find,
// takes no look its record forced, and calls nothing of its saved visit broken.
TEST_F(VisitRulesTest, ARestartedSupportVisitStartsAnewAndCallsNothingBroken) {
  User::EnableSupport(true);
  const VisitLook frozen{EnumNumber(HORegime::Text), {EnumNumber(HOMode::Ice)}};
  HOVisit& first = Enter(kKitchen, frozen).Visit();
  const int placements = first.GetNumberOfSearchItems();
  ASSERT_GT(placements, 6);
  FindSome(first, 2);
  Support::HOModes() = {};
  engine::ClearLogRecord();
  HOVisit& visit = Resume().Visit();
  EXPECT_FALSE(engine::LogContains("is broken"));
  EXPECT_TRUE(engine::LogContains("KitchenLocation: a support visit starts anew"));
  EXPECT_FALSE(visit.IsRestoredVisit());
  EXPECT_FALSE(Support::IsLookForced());
  EXPECT_TRUE(visit.GetModes().empty());
  EXPECT_EQ(visit.CountFound(), 0);
  EXPECT_EQ(visit.GetNumberOfSearchItems(), placements);
  EXPECT_EQ(static_cast<int>(FindablePieces(visit).size()), placements);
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

class VisitDamagedLookTest : public VisitRulesTest,
                             public ::testing::WithParamInterface<BrokenVisit> {};

TEST_P(VisitDamagedLookTest, IsLoggedAndTheVisitResumesInItsOwnLook) {
  FindSome(Enter(kKitchen, VisitLook{EnumNumber(HORegime::Image), {}}).Visit(), 1);
  Support::HOModes() = {};
  engine::ClearLogRecord();
  HOVisit& visit = Resume(GetParam().change).Visit();
  EXPECT_TRUE(engine::LogContains("the saved visit's forced look is damaged"));
  EXPECT_TRUE(visit.IsRestoredVisit());
  EXPECT_EQ(visit.CountFound(), 1);
  const auto own = User::GetCurrentScreenHORegimeAndMode(kKitchen);
  EXPECT_EQ(visit.GetRegime(), own.regime);
  EXPECT_EQ(visit.GetModes(), own.modes);
}

INSTANTIATE_TEST_SUITE_P(Saves, VisitDamagedLookTest, ::testing::ValuesIn(kDamagedLooks),
                         [](const auto& info) { return NameOf(info.param.name); });

TEST_F(VisitRulesTest, ASoundSavedVisitIsResumedWithItsFinds) {
  HOVisit& first = Enter(kKitchen, Day()).Visit();
  FindSome(first, 1);
  const std::map<std::string, int> left = LeftToFind(first);
  engine::ClearLogRecord();
  HOVisit& visit = Resume().Visit();
  EXPECT_FALSE(engine::LogContains("is broken"));
  EXPECT_TRUE(visit.IsRestoredVisit());
  EXPECT_EQ(visit.CountFound(), 1);
  EXPECT_EQ(LeftToFind(visit), left);
}

// The visit asks its screen to show every piece it places, new or resumed, and each stamp and
// black cat it keeps, in that order.
TEST_F(VisitRulesTest, ShowsEveryPieceItPlacesNewOrResumed) {
  User::EnableBlackCats();
  User::EnableShowStamps();
  auto expect_all_shown = [](RecordingScene& scene) {
    HOVisit& visit = scene.Visit();
    EXPECT_FALSE(visit.GetSearchItems().empty());
    for (const auto& item : visit.GetSearchItems())
      for (const auto& [id, piece] : item->GetPieces())
        EXPECT_EQ(scene.pictures.count(id), 1u) << id;
    std::vector<std::string> finds;
    for (const auto& stamp : visit.GetStamps()) finds.push_back(stamp->id());
    for (const auto& cat : visit.GetCats()) finds.push_back(cat->id());
    EXPECT_FALSE(finds.empty());
    EXPECT_EQ(scene.bonus_finds, finds);
  };
  RecordingScene& fresh = Enter(kKitchen, Day());
  expect_all_shown(fresh);
  FindSome(fresh.Visit(), 1);
  RecordingScene& resumed = Resume();
  ASSERT_TRUE(resumed.Visit().IsRestoredVisit());
  expect_all_shown(resumed);
}

// Cats and misclicks of a visit that was never resumed are not paid: a new visit starts without
// them; a resumed visit keeps its own.
TEST_F(VisitRulesTest, ANewVisitClearsWhatAnAbandonedVisitLeftUnpaid) {
  const Value cat = FindACatAfterTwoPenalties();
  ASSERT_EQ(User::GetCatPieceState(kKitchen, cat), User::CatPieceState::Found);
  // The visit is left behind without its result (the game ended elsewhere), then a new one starts.
  GoToTheMap();
  Enter(kKitchen, Day());
  EXPECT_NE(User::GetCatPieceState(kKitchen, cat), User::CatPieceState::Found);
  EXPECT_EQ(User::GetNumberOfMisclicks(), 0);
}

TEST_F(VisitRulesTest, AResumedVisitKeepsItsUnpaidFinds) {
  const Value cat = FindACatAfterTwoPenalties();
  Resume();
  EXPECT_EQ(User::GetCatPieceState(kKitchen, cat), User::CatPieceState::Found);
  EXPECT_EQ(User::GetNumberOfMisclicks(), 2);
}

// ---- the misclick penalty's window

struct WindowCase {
  const char* name;
  std::vector<double> at;  // seconds from the first miss
  bool penalty;
};
void PrintTo(const WindowCase& c, std::ostream* os) {
  *os << c.name;
}

const WindowCase kWindows[] = {
    {"four misses within 3.9 s", {0, 1, 2, 3.9}, true},
    {"four misses within exactly 4 s", {0, 1, 2, 4}, true},
    {"four misses spread over 4.1 s", {0, 1, 2, 4.1}, false},
    {"a fifth miss opens a new run", {0, 1, 2, 4.1, 4.5, 5, 5.5, 6}, true},
    {"three misses only", {0, 0.1, 0.2}, false},
};

class VisitMisclickWindowTest : public VisitRulesTest,
                                public ::testing::WithParamInterface<WindowCase> {};

TEST_P(VisitMisclickWindowTest, PenalisesFourMissesWithinFourSeconds) {
  HOVisit& visit = Enter(kKitchen, Day()).Visit();
  // The game has been running a while.
  Pass(10);
  double last = 0;
  for (double t : GetParam().at) {
    Pass(t - last);
    last = t;
    if (visit.CountMiss(engine::GameTimeMs() / 1000)) visit.StartPenalty();
  }
  EXPECT_EQ(visit.IsPenaltyRunning(), GetParam().penalty);
  EXPECT_EQ(User::GetNumberOfMisclicks(), GetParam().penalty ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Runs, VisitMisclickWindowTest, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return NameOf(info.param.name); });

// ---- the combo chain a visit starts from

struct ChainStart {
  const char* name;
  // What happens between two finds in the park and the kitchen's visit.
  std::function<void()> between;
};
void PrintTo(const ChainStart& c, std::ostream* os) {
  *os << c.name;
}

const ChainStart kChainStarts[] = {
    // The runner's `scene` leaves one scene for another: the park's section is still the save's.
    {"straight from another scene", [] {}},
    {"from the town map", GoToTheMap},
};

class VisitChainStartTest : public VisitRulesTest,
                            public ::testing::WithParamInterface<ChainStart> {};

TEST_P(VisitChainStartTest, ANewVisitStartsAtTheChainsStartValues) {
  HOVisit& park = Enter(kPark, Day()).Visit();
  FindSome(park, 2);
  park.GetComboSystem()->SetTimeLeft(150);
  ASSERT_EQ(park.GetComboSystem()->combo_level, 2);
  ASSERT_GT(park.GetComboSystem()->combo_value, 0);
  GetParam().between();
  HOVisit& kitchen = Enter(kKitchen, Day()).Visit();
  const ComboSystem& combo = *kitchen.GetComboSystem();
  const double start_level = Balance::isComboImmediate() ? 1 : 0;
  EXPECT_EQ(combo.combo_level, start_level);
  EXPECT_EQ(combo.combo_value, 0);
  EXPECT_EQ(combo.combo_time_left, 0);
  const TableRef section = User::FindVisitRecord();
  EXPECT_EQ(section->Get("combo_level"), Value(start_level));
  EXPECT_EQ(section->Get("combo_value"), Value(0));
  EXPECT_EQ(section->Get("combo_time_left"), Value(0));
}

INSTANTIATE_TEST_SUITE_P(Entries, VisitChainStartTest, ::testing::ValuesIn(kChainStarts),
                         [](const auto& info) { return NameOf(info.param.name); });

TEST_F(VisitRulesTest, AResumedVisitGoesOnWithItsChain) {
  HOVisit& first = Enter(kKitchen, Day()).Visit();
  FindSome(first, 2);
  first.GetComboSystem()->SetTimeLeft(120);
  const double value = first.GetComboSystem()->combo_value;
  const ComboSystem& combo = *Resume().Visit().GetComboSystem();
  EXPECT_EQ(combo.combo_level, 2);
  EXPECT_EQ(combo.combo_value, value);
  EXPECT_EQ(combo.combo_time_left, 120);
}

// The reward's draw counts belong to the location of the visit, whichever screen the player came
// from.
TEST_F(VisitRulesTest, AVisitKeepsItsRewardCycleInItsOwnRecord) {
  GoToTheMap();
  Enter(kKitchen, Day());
  EXPECT_TRUE(User::GetComboRewardType(kKitchen).has_value());
  EXPECT_NE(User::GetComboProbabilityData(kKitchen), nullptr);
  EXPECT_EQ(User::GetComboProbabilityData("SelectorScreen"), nullptr);
}

}  // namespace
}  // namespace qm::testing
