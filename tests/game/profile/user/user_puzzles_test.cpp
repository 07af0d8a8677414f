// Mini-game records: unlock flags, moves left from the balance, misclicks.
#include "game/profile/user/user_puzzles.h"

#include "game/profile/user/feature_fixture.h"
#include "support/case_names.h"

namespace qm::testing::feature {
namespace {

using PuzzleRecordsTest = FeatureTest;

// The record is made and unlocked before PuzzleInitialize runs, so the true that survives shows
// that start-up leaves an existing record as it is. If the unlock came after, the test would pass
// even if start-up reset the flags.
TEST_F(PuzzleRecordsTest, StartUpMakesRecordsForMiniGamesOnlyAndKeepsExistingOnes) {
  User::InitPuzzle("Puzzle");
  User::setPuzzleUnlock("Puzzle");
  User::PuzzleInitialize();
  EXPECT_EQ(At({"puzzle", "Puzzle", "unlocked"}), Value(true));
  EXPECT_EQ(At({"puzzle", "Puzzle", "see_unlocked_effect"}), Value(false));
  // Start-up passes over an id that is no mini-game: there is no record at all, not one with false
  // flags.
  EXPECT_TRUE(At({"puzzle", "Platform"}).IsNil());
  EXPECT_THROW(User::InitPuzzle(""), GameAssertion);
}

// An absent optional means that there is no record, while false means that a record exists and its
// flag is off. Reading the status does not throw, unlike the operations that need the record.
TEST_F(PuzzleRecordsTest, StatusWithoutARecordIsTwoAbsentValues) {
  User::PuzzleStatus none = User::getPuzzleStatus("Puzzle");
  EXPECT_FALSE(none.unlocked.has_value());
  EXPECT_FALSE(none.see_unlocked_effect.has_value());
  User::InitPuzzle("Puzzle");
  User::setPuzzleSeeUnlockEffect("Puzzle");
  User::PuzzleStatus some = User::getPuzzleStatus("Puzzle");
  EXPECT_EQ(some.unlocked, std::optional<bool>(false));
  EXPECT_EQ(some.see_unlocked_effect, std::optional<bool>(true));
}

// A missing record raises GameError, whereas the empty id given to InitPuzzle raises
// GameAssertion, so the two kinds must not be swapped.
TEST_F(PuzzleRecordsTest, OperationsThatNeedTheRecordRefuseAMissingOne) {
  EXPECT_THROW(User::setPuzzleUnlock("Puzzle"), GameError);
  EXPECT_THROW(User::getPuzzleMovesLeft("Puzzle"), GameError);
  EXPECT_THROW(User::GetPuzzleNumberOfMisclicks("Puzzle"), GameError);
  EXPECT_THROW(User::getPuzzleTutorialDialogStatus("Puzzle"), GameError);
}

// The first read of the moves stores the balance's number for the mini-game's own level: its own
// list when it has one, else the Default list.
struct MovesCase {
  const char* puzzle;
  // Mastery level counted from 1. It picks the entry of the balance list.
  int64_t level;
  double moves;
};
std::string CaseName(const MovesCase& c) {
  return std::string(c.puzzle) + "_level" + qm::testing::NumberName(static_cast<double>(c.level));
}
// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const MovesCase& c, std::ostream* os) {
  *os << CaseName(c);
}

class FirstMovesTest : public PuzzleRecordsTest, public ::testing::WithParamInterface<MovesCase> {};

TEST_P(FirstMovesTest, ComeFromTheBalanceForTheMasteryLevel) {
  const MovesCase& c = GetParam();
  User::InitPuzzle(c.puzzle);
  // The level must be set before the first read, because that read stores the number it finds and
  // later reads return the stored one.
  User::SetLocationMasteringLevel(c.puzzle, c.level);
  EXPECT_EQ(User::getPuzzleMovesLeft(c.puzzle), c.moves);
  // Looking into the save itself proves that the getter stored the number and did not just return
  // it.
  EXPECT_EQ(At({"puzzle", c.puzzle, "moves_left"}), Value(c.moves));
}

// Puzzle has a list of its own, while OtherPuzzle takes the Default one. That list gives 20 at
// level 1 and 16 at level 3, and the decrease test further down relies on its 18 at level 2.
INSTANTIATE_TEST_SUITE_P(Cases, FirstMovesTest,
                         ::testing::Values(MovesCase{"Puzzle", 1, 40}, MovesCase{"Puzzle", 2, 35},
                                           MovesCase{"OtherPuzzle", 1, 20},
                                           MovesCase{"OtherPuzzle", 3, 16},
                                           MovesCase{"OtherPuzzle", 8, 6}),
                         qm::testing::ByCaseName());

TEST_F(PuzzleRecordsTest, AMissingBalanceEntryIsAnErrorAndStoresNothing) {
  User::InitPuzzle("Puzzle");
  User::SetLocationMasteringLevel("Puzzle", 5);  // the own list has two entries
  EXPECT_THROW(User::resetPuzzleMovesLeft("Puzzle"), GameError);
  // The lookup fails before anything is written, so a failed reset leaves no half-made value
  // behind for the next read.
  EXPECT_TRUE(At({"puzzle", "Puzzle", "moves_left"}).IsNil());
}

TEST_F(PuzzleRecordsTest, MovesGoDownToZeroAndUpFromNothing) {
  User::InitPuzzle("Puzzle");
  User::SetLocationMasteringLevel("Puzzle", 1);
  // A stored number takes the place of the balance's 40, so the steps below count from 3: 3 - 2 =
  // 1, then 1 - 5 would be -4 and is held at 0.
  User::setPuzzleMovesLeft("Puzzle", 3);
  User::decreasePuzzleMovesLeft("Puzzle", 2);
  EXPECT_EQ(User::getPuzzleMovesLeft("Puzzle"), 1);
  User::decreasePuzzleMovesLeft("Puzzle", 5);
  EXPECT_EQ(At({"puzzle", "Puzzle", "moves_left"}), Value(0));
  // An interrupted game's moves survive; a reset takes the balance's number again.
  User::resetPuzzleMovesLeft("Puzzle");
  // Level 1 of the mini-game's own list gives 40 again, though 0 was stored a moment ago.
  EXPECT_EQ(User::getPuzzleMovesLeft("Puzzle"), 40);

  // Without stored moves an increase is the increase itself (and needs no record).
  User::IncreasePuzzleMovesLeft("NewPuzzle", 5);
  // InitPuzzle was not called for NewPuzzle, so the increase made the path itself. The second one
  // adds to the stored value: 5 + 5 = 10.
  EXPECT_EQ(At({"puzzle", "NewPuzzle", "moves_left"}), Value(5));
  User::IncreasePuzzleMovesLeft("NewPuzzle", 5);
  EXPECT_EQ(At({"puzzle", "NewPuzzle", "moves_left"}), Value(10));

  // A decrease before any read starts from the balance's number.
  User::InitPuzzle("OtherPuzzle");
  User::SetLocationMasteringLevel("OtherPuzzle", 2);
  User::decreasePuzzleMovesLeft("OtherPuzzle", 4);
  // Level 2 of the Default list is 18, and 18 - 4 = 14. Had the decrease started from nothing, the
  // result would be 0.
  EXPECT_EQ(At({"puzzle", "OtherPuzzle", "moves_left"}), Value(14));
}

TEST_F(PuzzleRecordsTest, MisclicksAndTheTutorialFlagStartUnset) {
  User::InitPuzzle("Puzzle");
  EXPECT_EQ(User::GetPuzzleNumberOfMisclicks("Puzzle"), 0);
  // The setter replaces the number and does not add to it, so a caller counts by reading first and
  // writing back the sum.
  User::SetPuzzleNumberOfMisclicks("Puzzle", User::GetPuzzleNumberOfMisclicks("Puzzle") + 1);
  EXPECT_EQ(User::GetPuzzleNumberOfMisclicks("Puzzle"), 1);
  EXPECT_FALSE(User::getPuzzleTutorialDialogStatus("Puzzle"));
  User::setPuzzleTutorialDialogStatus("Puzzle", true);
  EXPECT_TRUE(User::getPuzzleTutorialDialogStatus("Puzzle"));
}

}  // namespace
}  // namespace qm::testing::feature
