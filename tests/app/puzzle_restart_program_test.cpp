// Every family of mini-games stopped in the middle and taken up again after a restart: the packing,
// differences and colour differences games, the boards (medallion, jigsaws, shelf, seasons, zodiac)
// and the card and rune pairs each come back with their board, counts and time as they stopped.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "game_play.h"
#include "mini_game_moves.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

using qm::testing::TempDir;

// The limit line without the hold and pause of the restart.
std::string KeptLimit(const std::string& line) {
  return line.substr(0, line.find(", held"));
}

// The lines that a restart keeps: the limit, the items and the board (all but the head line).
std::vector<std::string> KeptLines(const std::vector<std::string>& lines) {
  std::vector<std::string> kept;
  for (std::size_t i = 1; i < lines.size(); ++i)
    kept.push_back(lines[i].rfind("puzzle moves left", 0) == 0 ? KeptLimit(lines[i]) : lines[i]);
  return kept;
}

// The same without the start layout and the drags from it (the newspaper draws its start layout
// anew at every build).
std::vector<std::string> KeptBoardLines(const std::vector<std::string>& lines) {
  static const std::regex layout(R"(, start layout [0-9]+|, drag from .*$)");
  std::vector<std::string> kept;
  for (const std::string& line : KeptLines(lines))
    kept.push_back(std::regex_replace(line, layout, ""));
  return kept;
}

// Of the card games, the limit, the items and the cards (a card turned up comes back face down).
std::vector<std::string> KeptCardLines(const std::vector<std::string>& lines) {
  std::vector<std::string> kept;
  for (const std::string& line : lines) {
    if (line.rfind("puzzle moves left", 0) == 0)
      kept.push_back(KeptLimit(line));
    else if (line.rfind("puzzle   card", 0) == 0 || line.rfind("puzzle items", 0) == 0)
      kept.push_back(line);
  }
  return kept;
}

struct RestartCase {
  const char* name;
  int level;                              // of the player's save: the game is open at it
  const testing::Directives& (*moves)();  // the family's directives
  const char* enter;                      // the `puzzle` command's arguments
  const char* play;                       // a first step of play
  bool pause;                             // the player pauses the game before it stops
  std::vector<std::string> (*kept)(const std::vector<std::string>&);
  const char* limit;  // "move" or "time": a time game comes back paused, a move game does not
};

void PrintTo(const RestartCase& c, std::ostream* os) {
  *os << c.name;
}

const RestartCase kRestarts[] = {
    {"Potion", 20, testing::KindMoves, "PotionPuzzle", "@first piece", true, KeptLines, "move"},
    {"Bottle", 20, testing::KindMoves, "BottlePuzzle", "@first piece", true, KeptLines, "move"},
    {"Differences", 20, testing::KindMoves, "PzlDiffAmusement", "@first difference", true,
     KeptLines, "time"},
    {"ColourDifferences", 20, testing::KindMoves, "PzlDiffAmusement colour", "@first colour", true,
     KeptLines, "time"},
    {"Medallion", 40, testing::BoardMoves, "MedallionPuzzle", "@one turn", true, KeptBoardLines,
     "move"},
    {"Mirror", 40, testing::BoardMoves, "JigsawMirrorPuzzle", "@first piece", true, KeptBoardLines,
     "time"},
    {"Newspaper", 40, testing::BoardMoves, "JigsawNewsPaperPuzzle", "@first piece", true,
     KeptBoardLines, "time"},
    {"Photo", 40, testing::BoardMoves, "JigsawPhotoPuzzle", "@first piece", true, KeptBoardLines,
     "time"},
    {"Shelf", 40, testing::BoardMoves, "ShelfPuzzle", "@one shelf move", true, KeptBoardLines,
     "move"},
    {"Seasons", 40, testing::BoardMoves, "SeasonPuzzle", "@one season move", true, KeptBoardLines,
     "move"},
    {"Zodiac", 40, testing::BoardMoves, "ZodiacPuzzle", "@one sign", true, KeptBoardLines, "move"},
    // Stopped without the player's pause.
    {"MoveGame", 6, testing::CardMoves, "MatchCardPuzzle", "@one pair", false, KeptCardLines,
     "move"},
    {"TimeGame", 6, testing::CardMoves, "MatchRunePuzzle", "@one pair", false, KeptCardLines,
     "time"},
};

class PuzzleRestartProgramTest : public ::testing::TestWithParam<RestartCase> {
 protected:
  int Play(const std::string& script) {
    return testing::PlayGame(home_, script, out_, GetParam().moves());
  }
  // The mini-game's lines of the last `show`.
  std::vector<std::string> LastShown() const {
    return testing::PuzzleLinesOfShowAt(out_, out_.rfind("> show"));
  }

  TempDir home_;
  std::string out_;
};

TEST_P(PuzzleRestartProgramTest, IsTakenUpAgainAsItStopped) {
  const RestartCase& c = GetParam();
  std::string error;
  const std::string save = testing::FirstSessionSave(
      [&](const TableRef& save) {
        save->RawGet("experience").AsTable()->RawSet("__level", c.level);
      },
      error);
  ASSERT_FALSE(save.empty()) << error;
  testing::WriteHomeSave(home_, "", save);

  ASSERT_EQ(Play(std::string("wait 3000\npuzzle ") + c.enter + "\nwait 3001\n" + c.play +
                 "\nwait 1501\n" + (c.pause ? "tap pause_btn\nwait 501\n" : "") + "show\nquit\n"),
            kExitOk)
      << out_;
  const std::vector<std::string> stopped = c.kept(LastShown());
  ASSERT_GE(stopped.size(), 3u) << out_;
  ASSERT_EQ(Play("wait 4001\nshow\nquit\n"), kExitOk) << out_;
  EXPECT_EQ(out_.find("does not fit"), std::string::npos) << out_;
  const std::vector<std::string> resumed = LastShown();
  ASSERT_GE(resumed.size(), 2u) << out_;
  const std::string puzzle = std::string(c.enter).substr(0, std::string(c.enter).find(' '));
  EXPECT_EQ(resumed[0], "puzzle " + puzzle + " limit " + c.limit + " (resumed game)") << out_;
  EXPECT_EQ(c.kept(resumed), stopped) << out_;
  EXPECT_EQ(resumed[1].find(", paused") != std::string::npos, std::string(c.limit) == "time")
      << "only a time game comes back paused\n"
      << out_;
}

INSTANTIATE_TEST_SUITE_P(Games, PuzzleRestartProgramTest, ::testing::ValuesIn(kRestarts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::app
