// A mini-game's game on its model, without a screen: what the panel and the item buttons show for
// a number of seconds or of items held, the limit of a move game and of a time game, holding and
// resuming, how a game ends once, its save record (resumed, or refused and started anew), the
// completion's draw (once, kept through a restart) and settlement (paid once), and the failure's
// reports by the reason the game ended.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/html_log.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/balance/balance_puzzles.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_pending_award.h"
#include "game/profile/user/user_puzzles.h"
#include "game/profile/user/user_statistics.h"
#include "game/rules/screens/puzzles/puzzle_fixture.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

// Every id is a screen the registry knows.
bool AnyScreen(std::string_view) {
  // Passed to GetFadingScreenId as its check of an id. It refuses nothing, so the "SelectorScreen"
  // the tests expect cannot come from a refused id.
  return true;
}

// ---- what the panel and the item buttons show

struct ClockCase {
  double seconds;
  const char* text;
};
// googletest finds PrintTo by the parameter's type and uses it to show the case in a failure;
// without it a plain struct is printed as raw bytes.
void PrintTo(const ClockCase& c, std::ostream* os) {
  *os << c.seconds;
}
std::string CaseName(const ClockCase& c) {
  return NumberName(c.seconds) + "_seconds";
}

class ClockTextTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockTextTest, MinutesAndSecondsEachOfTwoDigits) {
  EXPECT_EQ(PuzzleView::ClockText(GetParam().seconds), GetParam().text);
}

// 75 seconds are 1 minute and 15 seconds. Two digits are the least, not the most: 6000 seconds
// give 100 minutes, and neither an hour part nor a cut to two digits is expected.
INSTANTIATE_TEST_SUITE_P(View, ClockTextTest,
                         ::testing::Values(ClockCase{75, "01:15"}, ClockCase{5, "00:05"},
                                           ClockCase{600, "10:00"}, ClockCase{6000, "100:00"},
                                           ClockCase{0, "00:00"}, ClockCase{59, "00:59"},
                                           ClockCase{60, "01:00"}, ClockCase{9, "00:09"},
                                           ClockCase{10, "00:10"}),
                         ByCaseName());

struct AlarmCase {
  std::optional<double> seconds;
  double start_time;
  bool inside;
};
void PrintTo(const AlarmCase& c, std::ostream* os) {
  *os << (c.seconds ? std::to_string(*c.seconds) : "none") << " of " << c.start_time;
}
std::string CaseName(const AlarmCase& c) {
  return (c.seconds ? NumberName(*c.seconds) : std::string("none")) + "_left_start_" +
         NumberName(c.start_time);
}

class AlarmWindowTest : public ::testing::TestWithParam<AlarmCase> {};

// Both bounds are strict: with a start time of 10, 9 seconds are inside while 10 and 0 are not. A
// time of a minute or more is outside whatever its seconds part, so 61 does not count as 1 second
// left.
TEST_P(AlarmWindowTest, NoWholeMinuteAndFewerSecondsThanTheStartTime) {
  EXPECT_EQ(PuzzleView::InAlarmWindow(GetParam().seconds, GetParam().start_time),
            GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(
    View, AlarmWindowTest,
    ::testing::Values(AlarmCase{10, 10, false}, AlarmCase{9, 10, true}, AlarmCase{1, 10, true},
                      AlarmCase{0, 10, false}, AlarmCase{std::nullopt, 10, false},
                      // the window never reaches a whole minute, however late the alarm starts
                      AlarmCase{59, 70, true}, AlarmCase{60, 70, false}, AlarmCase{61, 70, false},
                      AlarmCase{119, 200, false}),
    ByCaseName());

struct ItemCase {
  double held;
  std::optional<std::string> counter;
  const char* up;
  const char* disabled;
};
void PrintTo(const ItemCase& c, std::ostream* os) {
  *os << c.held;
}
std::string CaseName(const ItemCase& c) {
  return NumberName(c.held) + "_held";
}

class ItemButtonTest : public ::testing::TestWithParam<ItemCase> {};

TEST_P(ItemButtonTest, TheCounterAndTheLookByTheNumberHeld) {
  // With none held there is no counter at all, rather than "x0", and the button takes its plus
  // sprites. From one item on, the counter is "x" and the number. Index 0 of the sprites is the up
  // state and index 3 the disabled one.
  const PuzzleView::ItemButtonLook look = PuzzleView::ItemButton(GetParam().held);
  EXPECT_EQ(look.counter, GetParam().counter);
  EXPECT_EQ(look.sprites[0], GetParam().up);
  EXPECT_EQ(look.sprites[3], GetParam().disabled);
}

INSTANTIATE_TEST_SUITE_P(View, ItemButtonTest,
                         ::testing::Values(ItemCase{0, std::nullopt, "bonus_plus_btn_up_spr",
                                                    "bonus_plus_btn_down_spr"},
                                           ItemCase{1, "x1", "use_btn_up_spr", "nill_spr"},
                                           ItemCase{3, "x3", "use_btn_up_spr", "nill_spr"}),
                         ByCaseName());

// ---- the limit

TEST_F(PuzzleGameTest, TheExtraItemAndWhatItAddsFollowTheLimitType) {
  // The two games can share one board because neither is started: the limit type, the extra item
  // and its amount follow from the mini-game's id alone.
  RecordingKind board;
  PuzzleGame cards(kCards, board);
  PuzzleGame runes(kRunes, board);
  EXPECT_TRUE(cards.IsMoveGame());
  EXPECT_EQ(cards.ExtraItemId(), GameBonusId::PAWN);
  EXPECT_EQ(cards.ModeText(), "Puzzle_Move");
  EXPECT_EQ(cards.ExtraItemAmount(GameBonusId::PAWN), 5);
  EXPECT_TRUE(runes.IsTimeGame());
  EXPECT_EQ(runes.ExtraItemId(), GameBonusId::HOURGLASS);
  EXPECT_EQ(runes.ModeText(), "Puzzle_Time");
  EXPECT_EQ(runes.ExtraItemAmount(GameBonusId::HOURGLASS), 30);
}

TEST_F(PuzzleGameTest, TheRecordOfTheMiniGameIsMadeOnFirstRead) {
  // A nil entry stands for a player who has no record of this mini-game. Reading the moves has to
  // fill it in, not fail or give 0.
  UserSaves::Data()->Get("puzzle").AsTable()->Set(kCards, Value());
  RecordingKind board;
  PuzzleGame game(kCards, board);
  EXPECT_EQ(game.MovesLeft(), 36) << "the balance's moves at the first mastery level";
}

TEST_F(PuzzleGameTest, AMoveGameReachesItsLimitWithTheLastMove) {
  RecordingKind board;
  PuzzleGame game(kCards, board);
  game.Start();
  const double moves = game.MovesLeft();
  // From 36 moves this spends 35 and leaves 1, which is not yet the limit. The next call asks for
  // 5 with 1 left and has to stop at 0, so that the 5 moves added later count in full.
  game.SpendMoves(moves - 1);
  EXPECT_FALSE(game.LimitReached());
  game.SpendMoves(5);
  EXPECT_EQ(game.MovesLeft(), 0) << "never below 0";
  EXPECT_TRUE(game.LimitReached());
  game.AddMoves(5);
  EXPECT_FALSE(game.LimitReached());
}

TEST_F(PuzzleGameTest, ATimeGameCountsDownFromItsAllowanceAndStopsAtZero) {
  RecordingKind board;
  PuzzleGame game(kRunes, board);
  game.Start();
  // No seconds yet is an empty optional, which is not the same as 0: only 0 is a reached limit.
  // The allowance is therefore a step of its own after Start.
  EXPECT_FALSE(game.GameTime());
  EXPECT_FALSE(game.LimitReached()) << "a game without seconds yet has no limit reached";
  game.GiveNewGameItsTime();
  EXPECT_EQ(game.GameTime(), Balance::getPuzzleSessionTime(kRunes, 1));
  game.SetGameTime(2);
  // Tick takes one second and returns true only when that second was the last: 2 to 1 gives false,
  // 1 to 0 gives true. The caller can use the result as the signal that time is up.
  EXPECT_FALSE(game.Tick());
  EXPECT_EQ(game.GameTime(), 1);
  EXPECT_TRUE(game.Tick()) << "the tick that takes the last second";
  EXPECT_EQ(game.GameTime(), 0);
  EXPECT_TRUE(game.LimitReached());
  game.IncreaseTime(30);
  EXPECT_FALSE(game.LimitReached());
  game.DecreaseTime(45);
  EXPECT_EQ(game.GameTime(), 0) << "DecreaseTime stops at 0";
  game.DecreaseGameTime(3);
  EXPECT_EQ(game.GameTime(), -3) << "DecreaseGameTime has no lower bound";
  // The allowance is given only while the game has no seconds. The test is whether a value is
  // there, not whether it is above 0, so even -3 is kept.
  game.GiveNewGameItsTime();
  EXPECT_EQ(game.GameTime(), -3) << "a game with seconds keeps them";
}

TEST_F(PuzzleGameTest, MovesLeftOfATimeGameAreNoLimit) {
  RecordingKind board;
  PuzzleGame game(kRunes, board);
  game.Start();
  game.GiveNewGameItsTime();
  // All moves are spent here while the time is untouched, which shows that a time game asks only
  // its seconds whether the limit is reached.
  game.SpendMoves(game.MovesLeft());
  EXPECT_FALSE(game.LimitReached()) << "seconds remain";
}

// ---- holding, and the end

TEST_F(PuzzleGameTest, HoldingAndResumingChangeOnlyOnce) {
  RecordingKind board;
  PuzzleGame game(kCards, board);
  // Hold and Release return whether they changed anything. There is no count of holds: after two
  // calls of Hold a single Release resumes the game.
  EXPECT_TRUE(game.Hold());
  EXPECT_FALSE(game.Hold());
  EXPECT_TRUE(game.IsHeld());
  EXPECT_TRUE(game.Release());
  EXPECT_FALSE(game.Release()) << "a second notice of the same close resumes nothing";
  EXPECT_FALSE(game.IsHeld());
}

TEST_F(PuzzleGameTest, AGameEndsOnceAsItEndedFirst) {
  RecordingKind board;
  PuzzleGame solved(kCards, board);
  EXPECT_TRUE(solved.MarkSolved());
  // The first mark wins and the later one returns false without touching its flag, so solved and
  // failed cannot both be set by these calls.
  EXPECT_FALSE(solved.MarkFailed());
  EXPECT_FALSE(solved.failed());
  PuzzleGame failed(kRunes, board);
  EXPECT_TRUE(failed.MarkFailed());
  EXPECT_FALSE(failed.MarkSolved());
  EXPECT_FALSE(failed.solved());
  EXPECT_FALSE(failed.IsSolved());
  // IsSolved also asks the board, whereas solved() reads the mark. A failed game therefore answers
  // true here once its board is complete; choose between the two with care.
  board.complete = true;
  EXPECT_TRUE(failed.IsSolved()) << "the kind's complete board counts as solved";
}

// ---- the save record

TEST_F(PuzzleGameTest, ANewGameStartsItsBoardAndAResumedOneTakesBackItsKeys) {
  RecordingKind board;
  auto game = std::make_unique<PuzzleGame>(kRunes, board);
  EXPECT_FALSE(game->Start());
  EXPECT_EQ(board.resets, 1);
  EXPECT_EQ(board.restores, 0) << "the map's section is not read";
  FadeIn(*game);
  game->SetGameTime(77);
  game->SetGameStarted();
  game->SetSkipped(true);
  // An award is a list of maps, each with an id and a quantity. A resumed game checks this shape,
  // and a list that breaks it makes the save unusable.
  game->SetAward(
      Value(Table::List({Value(Table::Map({{"id", "tool_item_wire"}, {"quantity", 2}}))})));
  board.board = Value("two cards up");
  game->Serialize();
  board.board = Value();
  // The resumed game gets a board of its own, so "two cards up" can reach it only through the
  // save, not through the object the first game used.
  RecordingKind again;
  PuzzleGame resumed(kRunes, again);
  EXPECT_TRUE(resumed.Start());
  EXPECT_TRUE(resumed.IsResumed());
  EXPECT_EQ(again.resets, 0);
  EXPECT_EQ(again.board, Value("two cards up"));
  EXPECT_EQ(resumed.GameTime(), 77);
  EXPECT_TRUE(resumed.game_started());
  EXPECT_TRUE(resumed.skipped());
  ASSERT_TRUE(resumed.Award().IsTable());
  EXPECT_EQ(resumed.Award().AsTable()->Length(), 1u);
}

// The change gets the board as well as the section, because one of the cases leaves the record
// whole and makes the board refuse it.
struct BrokenSection {
  const char* name;
  std::function<void(const TableRef& section, RecordingKind& board)> change;
};
void PrintTo(const BrokenSection& c, std::ostream* os) {
  *os << c.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring a second testing::Test
// base beside the one the fixture already has.
class BrokenSectionTest : public PuzzleGameTest,
                          public ::testing::WithParamInterface<BrokenSection> {};

TEST_P(BrokenSectionTest, StartsANewGameWithALogLine) {
  RecordingKind board;
  PuzzleGame game(kCards, board);
  game.Start();
  FadeIn(game);
  RecordingKind again;
  GetParam().change(Section(), again);
  // The record is emptied after the first game has run, so a matching line can come only from the
  // start of the fresh game.
  engine::ClearLogRecord();
  PuzzleGame fresh(kCards, again);
  EXPECT_FALSE(fresh.Start());
  EXPECT_EQ(again.resets, 1);
  EXPECT_TRUE(engine::LogContains("MatchCardPuzzle: the saved game does not fit"));
}

// Each case breaks one thing in an otherwise good section, and each alone has to refuse the whole
// save: nothing is mended or taken in part. The time is checked although the cards are a move
// game, so a wrong game_time spoils their save too.
const BrokenSection kBrokenSections[] = {
    {"solved is text", [](const TableRef& s, RecordingKind&) { s->Set("solved", "yes"); }},
    {"time is text", [](const TableRef& s, RecordingKind&) { s->Set("game_time", "soon"); }},
    {"time below zero", [](const TableRef& s, RecordingKind&) { s->Set("game_time", -5); }},
    {"award is no list",
     [](const TableRef& s, RecordingKind&) {
       s->Set("award", Table::Map({{"id", 3}}));
     }},
    {"an award item without its quantity",
     [](const TableRef& s, RecordingKind&) {
       // The list itself is fine here; its item lacks the quantity. The check must look inside
       // each item and not stop at the type of the award.
       s->Set("award", Table::List({Value(Table::Map({{"id", "tool_item_wire"}}))}));
     }},
    {"the board does not fit the deck", [](const TableRef&, RecordingKind& k) { k.fits = false; }},
};

INSTANTIATE_TEST_SUITE_P(Saves, BrokenSectionTest, ::testing::ValuesIn(kBrokenSections), ByName());

TEST_F(PuzzleGameTest, TheSectionOfAnotherMiniGameIsNotRead) {
  RecordingKind board;
  PuzzleGame runes(kRunes, board);
  runes.Start();
  FadeIn(runes);
  RecordingKind cards_board;
  PuzzleGame cards(kCards, cards_board);
  // The section was last written for the runes. The cards must see that it is not theirs and start
  // anew, without offering its content to their board.
  EXPECT_FALSE(cards.Start());
  EXPECT_EQ(cards_board.restores, 0);
  EXPECT_EQ(cards_board.resets, 1);
}

TEST_F(PuzzleGameTest, AClearedScreenIdWritesNoIdIntoTheSection) {
  RecordingKind board;
  PuzzleGame game(kCards, board);
  game.Start();
  FadeIn(game);
  // The id has to be cleared before Serialize, which would otherwise write it back and bring a
  // restart to this screen instead of the map.
  game.ClearScreenId();
  game.Serialize();
  EXPECT_TRUE(Section()->Get("screen_id").IsNil());
  EXPECT_EQ(User::GetFadingScreenId(AnyScreen), "SelectorScreen") << "a restart starts on the map";
}

// ---- the completion

double Completed(const std::string& id) {
  return User::GetLocationCompletedTimes(id);
}

TEST_F(PuzzleGameTest, TheCompletionDrawsOnceAndARestartShowsTheSameItems) {
  RecordingKind board;
  auto game = std::make_unique<PuzzleGame>(kCards, board);
  game->Start();
  FadeIn(*game);
  const TableRef first = game->DrawCompletionOnce(1, 50, 18);
  ASSERT_NE(first, nullptr);
  const double completed = Completed(kCards);
  // The comparison is by reference: the second call hands back the very table of the first and
  // does not draw an equal one. Both the items and the count of completions belong to the first
  // call.
  EXPECT_EQ(game->DrawCompletionOnce(1, 50, 18), first);
  EXPECT_EQ(Completed(kCards), completed) << "counted with the draw only";
  // The draw is in the save at once: the game comes back with it and draws nothing again.
  const Value saved = Section()->Get("award");
  ASSERT_TRUE(saved.IsTable());
  // The game goes away without a call of Serialize after the draw. The section was read before
  // this line, so the draw itself must have written the award. The resumed game holds another
  // table, which is why only the lengths are compared below.
  game.reset();
  RecordingKind again;
  PuzzleGame resumed(kCards, again);
  ASSERT_TRUE(resumed.Start());
  const TableRef shown = resumed.DrawCompletionOnce(1, 50, 18);
  EXPECT_EQ(shown->Length(), first->Length());
  EXPECT_EQ(Completed(kCards), completed);
}

TEST_F(PuzzleGameTest, AnEmptyDrawStaysDrawn) {
  RecordingKind board;
  PuzzleGame game(kCards, board);
  game.Start();
  FadeIn(game);
  // An empty list means drawn with no items, while nil means not drawn yet. A check by length
  // would draw again here and count a second completion.
  game.SetAward(Value(Table::New()));
  const double completed = Completed(kCards);
  EXPECT_EQ(game.DrawCompletionOnce(1, 50, 18)->Length(), 0u);
  EXPECT_EQ(Completed(kCards), completed);
}

TEST_F(PuzzleGameTest, TheCompletionPaysOnceAndLeadsARestartToTheMap) {
  RecordingKind board;
  PuzzleGame game(kCards, board);
  game.Start();
  FadeIn(game);
  game.MarkSolved();
  game.DrawCompletionOnce(1, 50, 18);
  // Read before the settlement, which raises it by one. The second SettleCompletion must leave it
  // there, so the sum below also shows that the level is not raised twice.
  const double sub_level = User::GetMasteringSubLevel(kCards);
  // Takes the moves from 36 to 26, so that the 36 expected after the settlement shows a real reset
  // and not a number that never changed.
  game.SpendMoves(10);
  EXPECT_TRUE(game.SettleCompletion(1, false));
  EXPECT_FALSE(game.SettleCompletion(1, false)) << "a second closing pays nothing";
  EXPECT_EQ(User::GetMasteringSubLevel(kCards), sub_level + 1);
  const User::AwardAmounts award = User::GetAward();
  EXPECT_EQ(award.exp.Number(), Balance::GetLocationCompleteExpAward(kCards, 1));
  EXPECT_EQ(award.money.Number(), Balance::GetLocationCompleteMoneyAward(kCards, 1));
  EXPECT_EQ(game.MovesLeft(), 36) << "moves reset for the next game";
  EXPECT_TRUE(Section()->Get("screen_id").IsNil());
  EXPECT_TRUE(Section()->Get("award").IsNil());
  EXPECT_EQ(User::GetFadingScreenId(AnyScreen), "SelectorScreen");
}

TEST_F(PuzzleGameTest, AFriendsBoostJoinsTheAwardAndIsSpent) {
  RecordingKind board;
  PuzzleGame game(kCards, board);
  game.Start();
  FadeIn(game);
  User::SetLocationBoost(kCards, true);
  game.DrawCompletionOnce(1, 50, 18);
  // The length is taken before the settlement, which clears the saved award. The player's items
  // afterwards must be these plus the friend's: 2 drawn and 1 from the friend would make 3.
  const std::size_t drawn = game.Award().AsTable()->Length();
  game.SettleCompletion(1, false);
  const Balance::FriendAward bonus = Balance::GetLocationBonusAwardByFriend(kCards, 1);
  const User::AwardAmounts award = User::GetAward();
  EXPECT_EQ(award.exp.Number(),
            *Balance::GetLocationCompleteExpAward(kCards, 1) + *bonus.experience);
  EXPECT_EQ(award.money.Number(),
            *Balance::GetLocationCompleteMoneyAward(kCards, 1) + *bonus.money);
  EXPECT_EQ(award.energy.Number(), bonus.energy);
  EXPECT_EQ(User::GetAwardItems()->Length(), drawn + bonus.items.List().size());
  EXPECT_FALSE(User::IsLocationBoosted(kCards));
}

// ---- the failure

struct FailureCase {
  const char* name;
  bool time_game;
  double left;  // seconds of a time game, moves of a move game
  const char* reason;
  bool boost_kept;
};
void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.name;
}

class FailureReasonTest : public PuzzleGameTest,
                          public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureReasonTest, TheReasonByTheLimitAndTheBoostLostOnlyToTheLimit) {
  const FailureCase& c = GetParam();
  const char* id = c.time_game ? kRunes : kCards;
  RecordingKind board;
  PuzzleGame game(id, board);
  game.Start();
  FadeIn(game);
  // Sets what is left before the failure, as the reason is drawn from it. A move game is brought
  // there by spending the difference: with 36 moves and 5 to be left, 31 are spent.
  if (c.time_game)
    game.SetGameTime(c.left);
  else
    game.SpendMoves(game.MovesLeft() - c.left);
  User::SetLocationBoost(id, true);
  game.MarkFailed();
  EXPECT_TRUE(game.SettleFailure());
  // The second call returns false, so a failure is settled once, as a completion is.
  EXPECT_FALSE(game.SettleFailure());
  bool reported = false;
  // Both texts must stand in the same event. Finding them in two different events would not show
  // that the mission's end was reported with this reason.
  for (const std::string& text : analytics_->EventTexts())
    if (text.find("ce_mission_end") != std::string::npos &&
        text.find(c.reason) != std::string::npos)
      reported = true;
  EXPECT_TRUE(reported) << c.reason;
  EXPECT_EQ(User::IsLocationBoosted(id), c.boost_kept);
  // The game's number and the player's record must agree after the settlement, whatever was left
  // when the game failed.
  EXPECT_EQ(game.MovesLeft(), User::getPuzzleMovesLeft(id));
  EXPECT_TRUE(Section()->Get("screen_id").IsNil());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailureReasonTest,
    ::testing::Values(FailureCase{"time ran out", true, 0, "time_limit", false},
                      FailureCase{"left with time", true, 12, "exit", true},
                      FailureCase{"moves ran out", false, 0, "move_limit", false},
                      FailureCase{"left with moves", false, 5, "exit", true}),
    ByName());

}  // namespace
}  // namespace qm::testing
