// The rules of a visit to a friend's town against its model: the order of the refusals, the action
// points, what an accepted action pays and records, the draw of a collection piece on a seeded
// source, and the way home (a departure completes once; a refused send undoes every gain, a
// payment outside the visit stays).
#include "game/rules/selectors/friend_visit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/random.h"
#include "engine/stage.h"
#include "game/bridges/kithaven/kithaven_visit_actions.h"
#include "game/data/items_data/catalogue_fixture.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_fixture.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_visit_events.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

// The three actions cost 3 strength each here, so two of them take a strength of 6 to 0, and a
// strength of 2 is one too few for any of them.
constexpr const char* kPorch = "FriendActionLocation:PorchLocation";
constexpr const char* kAttic = "FriendActionLocation:AtticLocation";
constexpr const char* kTotem = "FriendActionTotem:totem_owl";

// Every figure of the visit's balance differs, so a swapped term shows.
TableRef VisitBalance(double drop_chance = 0, double drop_level = 99) {
  // With the defaults no piece drops below player level 99. The level limit does this, not the
  // chance: a chance of 0 still drops on a draw of 0, which would add a stray piece to the notes
  // and to the compared values.
  TableRef balance = ProfileBalance();
  balance->Set("action_points", Table::Map({{"starting_action_points", 2},
                                            {"levels_by_gain_action_point", 3},
                                            {"max_action_points", 4}}));
  balance->Set("friend_help_rewards", Table::Map({{"reputation", 40},
                                                  {"money", 25},
                                                  {"experience", 7},
                                                  {"experience_level_limit", 2},
                                                  {"item_drop_chance", drop_chance},
                                                  {"item_drop_level_limit", drop_level}}));
  balance->Set("collections", Table::Map({{"toys", Table::Map({{"unlock_level", 1}})},
                                          {"gems", Table::Map({{"unlock_level", 4}})}}));
  return balance;
}

// The friend's town as far as the profile sees it: the screen that records the visit's changes.
class VisitScreen : public engine::Screen, public ProfileHooksScreen {
 public:
  // Holds the visit by plain pointer and does not own it, so the visit must live as long as the
  // screen can still receive events.
  explicit VisitScreen(FriendVisit* visit) : Screen("FriendSelectorScreen"), visit_(visit) {}
  void OnSetTutorialActive(bool) override {}
  // The profile's changes come back to the visit by this path. Without the forwarding the visit's
  // stack would stay empty, and a refused send would have nothing to undo.
  void PushEventToStack(std::string_view event_id, const std::vector<Value>& values) override {
    visit_->RecordEvent(event_id, values);
  }

 private:
  FriendVisit* visit_;
};

class FriendVisitTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    service_ = std::make_shared<VisitFriends>(&calls_);
    services::Install(service_);
    Balance::Publish(Balance::Ref(Value(VisitBalance())));
    InstallCollections(
        {{"toys", {"toy_car", "toy_doll"}, "toy_box"}, {"gems", {"gem_red"}, "gem_box"}});
    User::SetStrengthValue(20);
    // The delegate passes strength minus cost, so the lack is negative: 2 in hand against a cost
    // of 3 is noted as -1.
    User::GetDelegates().onNotEnoughStrength.Add(
        this, [this](double lack) { notes_.push_back("not enough strength " + Num(lack)); });
  }
  void TearDown() override {
    // The current screen was set as a plain pointer to the town, so it is cleared before the town
    // is detached and released.
    engine::SetCurrentScreen(nullptr);
    if (town_) town_->Detach();
    ProfileTest::TearDown();
  }
  // Whole numbers print without decimals, which the expected notes rely on: 25 gives "25", where
  // std::to_string would give "25.000000".
  static std::string Num(double v) { return FormatNumber14(v); }

  // A visit of the friend, on its screen, telling the notes what it shows.
  FriendVisit& Visit(bool is_friend = true, std::vector<std::string> known = {}) {
    visit_ = std::make_unique<FriendVisit>("friend-7", is_friend);
    FriendVisit::Notices notices;
    // Each payment makes one note with its pieces at the end, for instance "paid coins 25 exp 7
    // reputation 40 piece toy_car". A term that was not paid shows as 0.
    notices.paid = [this](const FriendVisit::Payment& p) {
      std::string line = "paid coins " + Num(p.coins) + " exp " + Num(p.experience) +
                         " reputation " + Num(p.reputation);
      for (const std::string& piece : p.pieces) line += " piece " + piece;
      notes_.push_back(line);
    };
    notices.points_left = [this](int64_t n) { notes_.push_back("points " + std::to_string(n)); };
    notices.no_action_points = [this] { notes_.push_back("no action points"); };
    notices.ended = [this](bool kept) { notes_.push_back(kept ? "home kept" : "home undone"); };
    visit_->SetNotices(std::move(notices));
    town_ = engine::MakeScreen<VisitScreen>(visit_.get());
    engine::Stage().Attach(town_);
    // Must come before any action: the profile's changes are passed to the current screen, and
    // from there recorded on the visit.
    engine::SetCurrentScreen(town_.get());
    // The known actions were done before this visit. They use up action points and cannot be
    // repeated, but they do not count as new. Begin itself leaves no note; the first one comes
    // from the first action.
    visit_->Begin(std::move(known));
    return *visit_;
  }
  // The player's values the visit touches.
  static std::map<std::string, double> Values() {
    // A snapshot before and after an action compares in one check, and a failure names the value
    // that differs. A new kind of gain has to be added here, or the refusal and undo tests will
    // not notice it.
    return {{"coins", User::GetMoneyValue()},
            {"experience", User::getExperienceValue()},
            {"reputation", User::GetReputationExperience()},
            {"reputation level", static_cast<double>(User::GetReputationLevel())},
            {"strength", User::GetStrengthValue()},
            {"toy_car", User::GetItemQuantity("toy_car")},
            {"toy_doll", User::GetItemQuantity("toy_doll")}};
  }

  std::unique_ptr<FriendVisit> visit_;
  std::shared_ptr<VisitScreen> town_;
  std::shared_ptr<VisitFriends> service_;
  std::vector<std::string> notes_;
};

TEST_F(FriendVisitTest, AnAcceptedActionSpendsStrengthAndPaysEveryTermOnce) {
  User::SetUserLevel(2);  // the experience limit exactly
  FriendVisit& visit = Visit();
  const double coins = User::GetMoneyValue();
  EXPECT_EQ(visit.AddVisitAction(kPorch), FriendVisit::Verdict::Accepted);
  EXPECT_EQ(User::GetStrengthValue(), 17);  // cost 3
  EXPECT_EQ(User::GetMoneyValue(), coins + 25);
  EXPECT_EQ(User::GetReputationExperience(), 40);
  EXPECT_EQ(visit.actions(), std::vector<std::string>{kPorch});
  EXPECT_EQ(visit.new_actions(), std::vector<std::string>{kPorch});
  // A visit begins with 2 points at reputation level 1, so one action leaves 1. The exact list
  // also fixes the order: the payment is told before the points.
  EXPECT_EQ(notes_, (std::vector<std::string>{"paid coins 25 exp 7 reputation 40", "points 1"}));
  // These counts belong to the visit and reach the player's own totals only when the visit ends
  // kept.
  EXPECT_EQ(User::GetVisitStatistics().actions_on_friends, 1);
  EXPECT_EQ(User::GetVisitStatistics().strength_spent, 3);
  EXPECT_TRUE(HasEvent("FriendHelpPhoto_charge"));
  EXPECT_TRUE(HasEvent("'gold'"));
  // Every change is on the visit's stack, so that a refused send can undo it.
  std::vector<std::string> kinds;
  for (const Value& e : User::GetVisitFriendEventsStack()->ListPart())
    kinds.push_back(e.AsTable()->RawGet("id").AsString());
  EXPECT_EQ(kinds, (std::vector<std::string>{"remove_strength", "add_reputation_exp",
                                             "add_experience", "add_money"}));
}

TEST_F(FriendVisitTest, BelowTheExperienceLimitAnActionPaysNoExperience) {
  User::SetUserLevel(1);
  FriendVisit& visit = Visit();
  const double experience = User::getExperienceValue();
  EXPECT_EQ(visit.AddVisitAction(kPorch), FriendVisit::Verdict::Accepted);
  EXPECT_EQ(User::getExperienceValue(), experience);
  EXPECT_EQ(notes_.front(), "paid coins 25 exp 0 reputation 40");
}

// The refusals in the order they are tested; each spends and pays nothing.
struct RefusalCase {
  const char* name;
  bool is_friend;
  std::vector<std::string> known;  // the service's list
  double strength;
  const char* action;
  FriendVisit::Verdict verdict;
  std::vector<std::string> notes;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.name;
}

// WithParamInterface adds only the parameter to the fixture. TestWithParam would bring in
// testing::Test a second time and make that base ambiguous.
class FriendVisitRefusalTest : public FriendVisitTest,
                               public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(FriendVisitRefusalTest, IsTestedInOrderAndChangesNothing) {
  const RefusalCase& c = GetParam();
  User::SetStrengthValue(c.strength);
  FriendVisit& visit = Visit(c.is_friend, c.known);
  const std::map<std::string, double> before = Values();
  EXPECT_EQ(visit.AddVisitAction(c.action), c.verdict);
  EXPECT_EQ(Values(), before);
  EXPECT_EQ(visit.actions(), c.is_friend ? c.known : std::vector<std::string>{});
  EXPECT_TRUE(visit.new_actions().empty());
  EXPECT_EQ(notes_, c.notes);
  EXPECT_EQ(User::GetVisitFriendEventsStack()->Length(), 0u);
}

// Reputation level 1: 2 + floor(1 / 3) = 2 action points.
const RefusalCase kRefusals[] = {
    {"NotAFriendEvenWithAPointAndNoStrength",
     false,
     {},
     0,
     kPorch,
     FriendVisit::Verdict::NotFriend,
     {}},
    {"DoneBeforeWinsOverNoPoints",
     true,
     {kPorch, kAttic},
     20,
     kPorch,
     FriendVisit::Verdict::AlreadyDone,
     {"points 0"}},
    {"NoPointLeftIsTold",
     true,
     {kPorch, kAttic},
     20,
     kTotem,
     FriendVisit::Verdict::NoActionPoints,
     {"no action points", "points 0"}},
    {"FewerThanNoPointsIsSilent",
     true,
     {kPorch, kAttic, "FriendActionTotem:totem_cat"},
     20,
     kTotem,
     FriendVisit::Verdict::OverActionPoints,
     {"points -1"}},
    {"NoPointsWinsOverNoStrength",
     true,
     {kPorch, kAttic},
     0,
     kTotem,
     FriendVisit::Verdict::NoActionPoints,
     {"no action points", "points 0"}},
    {"StrengthOneBelowTheCost",
     true,
     {},
     2,
     kTotem,
     FriendVisit::Verdict::NoStrength,
     {"not enough strength -1", "points 2"}},
};
// The cases that meet two reasons at once fix the order: not a friend, done before, points,
// strength. With 2 points, two known actions leave 0 and tell "no action points"; three leave -1,
// which has its own verdict and tells only the count.
INSTANTIATE_TEST_SUITE_P(Visits, FriendVisitRefusalTest, ::testing::ValuesIn(kRefusals), ByName());

TEST_F(FriendVisitTest, StrengthEqualToTheCostIsEnoughAndTheLastPointIsPaid) {
  // Two actions at 3 use exactly 6 strength and both points, so each limit is met at its edge:
  // equal is enough, and 0 is left of both.
  User::SetStrengthValue(6);
  FriendVisit& visit = Visit();
  EXPECT_EQ(visit.AddVisitAction(kPorch), FriendVisit::Verdict::Accepted);
  EXPECT_EQ(visit.AddVisitAction(kAttic), FriendVisit::Verdict::Accepted);
  EXPECT_EQ(User::GetStrengthValue(), 0);
  EXPECT_EQ(visit.GetActionPointsLeft(), 0);
  EXPECT_EQ(visit.AddVisitAction(kTotem), FriendVisit::Verdict::NoActionPoints);
  EXPECT_EQ(visit.AddVisitAction(kPorch), FriendVisit::Verdict::AlreadyDone);
}

// Action points by reputation level: 2 + floor(level / 3), at most 4.
TEST_F(FriendVisitTest, ActionPointsFollowTheReputationLevelWithinTheirMaximum) {
  const std::pair<int64_t, int64_t> cases[] = {{1, 2}, {2, 2}, {3, 3}, {5, 3}, {6, 4}, {12, 4}};
  FriendVisit& visit = Visit(true, {kPorch});
  for (auto [level, points] : cases) {
    SCOPED_TRACE(level);
    // The level is written straight into the save while the visit is open, so this holds only as
    // long as the points are worked out at each call. Keeping the count from Begin would fail at
    // level 3.
    UserSaves::Data()->Get("reputation").TablePtr()->Set("level", static_cast<double>(level));
    EXPECT_EQ(visit.GetActionPointsLeft(), points - 1);
  }
}

TEST_F(FriendVisitTest, AReputationLevelReachedByAnActionAddsItsPointsAtOnce) {
  // The step is 100 points a level; 40 an action. Level 3 brings the third point.
  UserSaves::Data()->Get("reputation").TablePtr()->Set("level", 2.0);
  // One action brings 170 + 40 = 210, past the 200 where level 3 begins but short of 300, so
  // exactly one level change is expected.
  UserSaves::Data()->Get("reputation").TablePtr()->Set("value", 170.0);
  std::vector<std::string> levels;
  User::GetDelegates().onReputationChanged.Add(this, [&](const std::string& key) {
    // The delegate passes the name of the part that changed; the filter keeps changes of other
    // parts out of the list.
    if (key == "level") levels.push_back(std::to_string(User::GetReputationLevel()));
  });
  FriendVisit& visit = Visit(true, {kAttic});
  EXPECT_EQ(visit.GetActionPointsLeft(), 1);
  EXPECT_EQ(visit.AddVisitAction(kPorch), FriendVisit::Verdict::Accepted);
  EXPECT_EQ(levels, std::vector<std::string>{"3"});
  EXPECT_EQ(visit.GetActionPointsLeft(), 1);  // 3 points, 2 actions
}

// The piece draw on a seeded source: the chance's edges, the level limit, the collections that
// fit the level and the game version.
struct DrawCase {
  const char* name;
  double chance;
  double level_limit;
  int64_t level;
  int draws;
  int expected_pieces;  // how many of the draws drop a piece
};

void PrintTo(const DrawCase& c, std::ostream* os) {
  *os << c.name;
}

class FriendVisitDrawTest : public FriendVisitTest,
                            public ::testing::WithParamInterface<DrawCase> {};

TEST_P(FriendVisitDrawTest, DropsAsOftenAsItsChanceSays) {
  const DrawCase& c = GetParam();
  Balance::Publish(Balance::Ref(Value(VisitBalance(c.chance, c.level_limit))));
  // A fixed seed makes the counts exact. The cases that expect 0 or 50 pieces hold for any seed,
  // but 9 and 522 depend on how many random numbers DrawPieces takes and in what order.
  Random::Seed(2026);
  int drops = 0;
  for (int i = 0; i < c.draws; ++i)
    drops += static_cast<int>(FriendVisit::DrawPieces(c.level).size());
  EXPECT_EQ(drops, c.expected_pieces);
}

const DrawCase kDraws[] = {
    {"ChanceHundredAlwaysDrops", 100, 1, 3, 50, 50},
    {"BelowTheLevelLimitNeverDrops", 100, 4, 3, 50, 0},
    {"AtTheLevelLimitDrops", 100, 4, 4, 50, 50},
    // r is drawn from 0 to 100: a chance of 0 still drops when r is 0.
    {"ChanceZeroDropsOnlyOnADrawOfZero", 0, 1, 3, 1010, 9},
    {"ChanceFiftyDropsAboutHalfTheTime", 50, 1, 3, 1000, 522},
};
// A piece drops when r is at most the chance. Of the 101 values from 0 to 100, chance 0 admits
// one, about 10 in 1010 draws, and chance 50 admits 51, about 505 in 1000. The seed gives 9 and
// 522.
INSTANTIATE_TEST_SUITE_P(Visits, FriendVisitDrawTest, ::testing::ValuesIn(kDraws), ByName());

TEST_F(FriendVisitTest, APieceComesOnlyFromACollectionTheLevelHasUnlocked) {
  Balance::Publish(Balance::Ref(Value(VisitBalance(100, 1))));
  Random::Seed(7);
  std::map<std::string, int> seen;
  for (int i = 0; i < 200; ++i)
    for (const std::string& piece : FriendVisit::DrawPieces(3)) ++seen[piece];
  EXPECT_EQ(seen.count("gem_red"), 0u);  // gems unlock at level 4
  EXPECT_GT(seen["toy_car"], 0);
  EXPECT_GT(seen["toy_doll"], 0);
  Random::Seed(7);
  bool gem = false;
  for (int i = 0; i < 200 && !gem; ++i)
    for (const std::string& piece : FriendVisit::DrawPieces(4)) gem = gem || piece == "gem_red";
  EXPECT_TRUE(gem);
}

TEST_F(FriendVisitTest, ADrawnPieceIsAddedAndUndoneWithTheVisit) {
  Balance::Publish(Balance::Ref(Value(VisitBalance(100, 1))));
  // Level 3 keeps gems locked, so the piece must be one of the two toys, both of which the
  // snapshot covers.
  User::SetUserLevel(3);
  FriendVisit& visit = Visit();
  const std::map<std::string, double> before = Values();
  ASSERT_EQ(visit.AddVisitAction(kPorch), FriendVisit::Verdict::Accepted);
  EXPECT_EQ(User::GetItemQuantity("toy_car") + User::GetItemQuantity("toy_doll"), 1);
  ASSERT_EQ(visit.GoHome(), FriendVisit::Departure::Sent);
  visit.OnSent(false);
  EXPECT_EQ(Values(), before);
}

// ---------------------------------------------------------------- the way home

TEST_F(FriendVisitTest, WithoutANewActionHomeCompletesAtOnceAndSendsNothing) {
  FriendVisit& visit = Visit(true, {kPorch});
  EXPECT_EQ(visit.AddVisitAction(kPorch), FriendVisit::Verdict::AlreadyDone);
  // GoHome looks at the new actions, not the known ones: the refused repeat adds none, so the
  // visit ends without waiting for an answer.
  EXPECT_EQ(visit.GoHome(), FriendVisit::Departure::Completed);
  EXPECT_TRUE(visit.HasEnded());
  EXPECT_EQ(notes_.back(), "home kept");
  EXPECT_TRUE(service_->sends.empty());
  // A late answer to a send that never was is ignored.
  visit.OnSent(false);
  EXPECT_EQ(std::count(notes_.begin(), notes_.end(), "home kept"), 1);
  EXPECT_EQ(std::count(notes_.begin(), notes_.end(), "home undone"), 0);
}

TEST_F(FriendVisitTest, ANotFriendGoesHomeAtOnceWithThePendingStatistics) {
  FriendVisit& visit = Visit(false);
  // A pending count, moved into the player's total when the visit ends; it needs no send to get
  // there.
  User::IncreaseAchievementVisitedNewFriend("friend-7");
  EXPECT_EQ(visit.GoHome(), FriendVisit::Departure::Completed);
  EXPECT_EQ(User::GetNumberOfVisitedNewFriend(), 1);
}

TEST_F(FriendVisitTest, WhileTheSendIsOutTapsAndASecondHomeDoNothingAndTheFirstAnswerEndsIt) {
  FriendVisit& visit = Visit();
  ASSERT_EQ(visit.AddVisitAction(kPorch), FriendVisit::Verdict::Accepted);
  EXPECT_EQ(visit.GoHome(), FriendVisit::Departure::Sent);
  EXPECT_TRUE(visit.IsLeaving());
  // Attic would otherwise be accepted, with 1 point and 17 strength left, so the refusal comes
  // from the leaving state alone.
  EXPECT_EQ(visit.AddVisitAction(kAttic), FriendVisit::Verdict::Leaving);
  EXPECT_EQ(visit.GoHome(), FriendVisit::Departure::Ignored);
  EXPECT_EQ(service_->sends, std::vector<std::string>{std::string("friend-7 ") + kPorch});
  visit.OnSent(true);
  visit.OnSent(false);  // a late second answer
  EXPECT_EQ(std::count(notes_.begin(), notes_.end(), "home kept"), 1);
  EXPECT_EQ(std::count(notes_.begin(), notes_.end(), "home undone"), 0);
  EXPECT_EQ(User::GetVisitFriendEventsStack()->Length(), 0u);
  EXPECT_EQ(User::GetNumberOfActionsOnFriend(), 1);
}

TEST_F(FriendVisitTest, ARefusedSendUndoesEveryGainButAPaymentOutsideTheVisitStays) {
  User::SetUserLevel(2);
  FriendVisit& visit = Visit();
  const std::map<std::string, double> before = Values();
  // Changes made inside the callback stay off the visit's stack, so the undo passes over them.
  // With two actions the coins go +50, +25, +25 and then -50, which leaves the start plus 50.
  visit.PayOutsideVisit([] { User::addMoney(50); });
  ASSERT_EQ(visit.AddVisitAction(kPorch), FriendVisit::Verdict::Accepted);
  ASSERT_EQ(visit.AddVisitAction(kTotem), FriendVisit::Verdict::Accepted);
  ASSERT_EQ(visit.GoHome(), FriendVisit::Departure::Sent);
  visit.OnSent(false);
  std::map<std::string, double> expected = before;
  expected["coins"] += 50;
  EXPECT_EQ(Values(), expected);
  EXPECT_EQ(notes_.back(), "home undone");
  EXPECT_EQ(User::GetNumberOfActionsOnFriend(), 0);
}

}  // namespace
}  // namespace qm::testing
