// The medallion, jigsaw, seasons, shelf and zodiac mini-games played on the runner as a player
// plays them, from the points `show` lists: each played to the completion dialog and the award on
// the map, its skip used once with its item counted down, and killed just after its completing
// move, completing once after the restart.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "game_play.h"
#include "mini_game_moves.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

using qm::testing::TempDir;

using testing::LastShow;
using testing::Matches;

// "@turn home": every ring tapped home, from the first ring inwards, each ring's taps counting
// what the taps on the rings before it turned it.
std::vector<std::string> TurnHome(const std::string& transcript) {
  static const std::regex ring(
      R"(^puzzle   ring ([0-9]+) at (-?[0-9.]+) degrees, step ([0-9.]+)(?:, turns ring ([0-9]+) by (-?[0-9]+))?, tap at ([0-9.]+),([0-9.]+)$)");
  const std::vector<std::vector<std::string>> rings = Matches(LastShow(transcript), ring);
  std::map<int, double> angle, step;
  for (const std::vector<std::string>& m : rings) {
    angle[std::stoi(m[1])] = std::stod(m[2]);
    step[std::stoi(m[1])] = std::stod(m[3]);
  }
  std::vector<std::string> lines;
  for (const std::vector<std::string>& m : rings) {
    const int n = std::stoi(m[1]);
    const long places = std::lround(360 / step[n]);
    long taps = std::lround(-angle[n] / step[n]) % places;
    if (taps < 0) taps += places;
    if (!m[4].empty()) angle[std::stoi(m[4])] += taps * std::stod(m[5]) * step[std::stoi(m[4])];
    for (long t = 0; t < taps; ++t) {
      lines.push_back("tap " + m[6] + " " + m[7]);
      lines.push_back("wait 150");
    }
  }
  return lines;
}

// "@one turn": the first ring tapped once.
std::vector<std::string> OneTurn(const std::string& transcript) {
  static const std::regex ring(R"(^puzzle   ring 1 at .*, tap at ([0-9.]+),([0-9.]+)$)");
  const std::vector<std::vector<std::string>> rings = Matches(LastShow(transcript), ring);
  if (rings.empty()) return {"# no ring to tap"};
  return {"tap " + rings[0][1] + " " + rings[0][2], "wait 150"};
}

// The loose jigsaw pieces `show` lists: id, drag start and drag end.
std::vector<std::vector<std::string>> LoosePieces(const std::string& transcript) {
  static const std::regex piece(
      R"(^puzzle   piece (\S+) loose, drag from ([0-9.]+),([0-9.]+) to ([0-9.]+),([0-9.]+)$)");
  return Matches(LastShow(transcript), piece);
}

// "@assemble": every loose piece dragged onto its place.
std::vector<std::string> Assemble(const std::string& transcript) {
  std::vector<std::string> lines;
  for (const std::vector<std::string>& m : LoosePieces(transcript)) {
    lines.push_back("drag " + m[2] + " " + m[3] + " " + m[4] + " " + m[5] + " 200");
    lines.push_back("wait 100");
  }
  return lines;
}

// "@first piece": the first loose piece dragged onto its place.
std::vector<std::string> FirstBoardPiece(const std::string& transcript) {
  std::vector<std::string> lines = Assemble(transcript);
  if (lines.size() > 2) lines.resize(2);
  return lines;
}

// "@misdrop": the first loose piece dropped 21 px right of its place.
std::vector<std::string> Misdrop(const std::string& transcript) {
  const std::vector<std::vector<std::string>> pieces = LoosePieces(transcript);
  if (pieces.empty()) return {"# no loose piece"};
  const std::vector<std::string>& m = pieces[0];
  return {"drag " + m[2] + " " + m[3] + " " + std::to_string(std::stoi(m[4]) + 21) + " " + m[5] +
              " 200",
          "wait 50"};
}

// The shelf's pieces in the mark that lift, with their grab and drop points outside the mark.
std::vector<std::vector<std::string>> MarkPieces(const std::string& transcript) {
  static const std::regex piece(
      R"(^puzzle   piece (\S+) on cell \S+, in the mark, lifts from ([0-9.]+),([0-9.]+) lighting ([0-9]+) cells; a place outside the mark on cell \S+ at ([0-9.]+),([0-9.]+)$)");
  return Matches(LastShow(transcript), piece);
}

// "@clear shelf": the first piece in the mark that lifts set down outside it, then again, until
// the mark is clear.
std::vector<std::string> ClearShelf(const std::string& transcript) {
  const std::vector<std::vector<std::string>> pieces = MarkPieces(transcript);
  if (pieces.empty()) return {};
  const std::vector<std::string>& m = pieces[0];
  return {"drag " + m[2] + " " + m[3] + " " + m[5] + " " + m[6] + " 200", "wait 800",
          "@clear shelf"};
}

// "@one shelf move": the first piece in the mark that lifts set down outside it.
std::vector<std::string> OneShelfMove(const std::string& transcript) {
  std::vector<std::string> lines = ClearShelf(transcript);
  if (lines.size() > 2) lines.resize(2);
  return lines;
}

// "@sort seasons": every piece of an open season not in place dragged to a free slot of its season.
std::vector<std::string> SortSeasons(const std::string& transcript) {
  static const std::regex piece(
      R"(^puzzle   piece [0-9]+ \w+ (?:on start|in target) slot [0-9]+, drag from ([0-9.]+),([0-9.]+); a free slot of its season at ([0-9.]+),([0-9.]+)$)");
  const std::vector<std::vector<std::string>> pieces = Matches(LastShow(transcript), piece);
  if (pieces.empty()) return {};
  const std::vector<std::string>& m = pieces[0];
  return {"drag " + m[1] + " " + m[2] + " " + m[3] + " " + m[4] + " 200", "wait 800",
          "@sort seasons"};
}

// "@one season move": the first piece of an open season dragged to a free slot of its season.
std::vector<std::string> OneSeasonMove(const std::string& transcript) {
  std::vector<std::string> lines = SortSeasons(transcript);
  if (lines.size() > 2) lines.resize(2);
  return lines;
}

// "@set signs": the first sign with a free open slot of its own dragged there, then again until
// none is left.
std::vector<std::string> SetSigns(const std::string& transcript) {
  static const std::regex sign(
      R"(^puzzle   sign \S+ on (?:start|disk) slot [0-9]+, drag from ([0-9.]+),([0-9.]+); its open slot at ([0-9.]+),([0-9.]+)$)");
  const std::vector<std::vector<std::string>> signs = Matches(LastShow(transcript), sign);
  if (signs.empty()) return {};
  const std::vector<std::string>& m = signs[0];
  return {"drag " + m[1] + " " + m[2] + " " + m[3] + " " + m[4] + " 200", "wait 800", "@set signs"};
}

// "@one sign": the first sign with a free open slot of its own dragged there.
std::vector<std::string> OneSign(const std::string& transcript) {
  std::vector<std::string> lines = SetSigns(transcript);
  if (lines.size() > 2) lines.resize(2);
  return lines;
}

const testing::Directives kBoardMoves = {
    {"@set signs", SetSigns},       {"@one sign", OneSign},
    {"@sort seasons", SortSeasons}, {"@one season move", OneSeasonMove},
    {"@clear shelf", ClearShelf},   {"@one shelf move", OneShelfMove},
    {"@turn home", TurnHome},       {"@one turn", OneTurn},
    {"@assemble", Assemble},        {"@first piece", FirstBoardPiece},
    {"@misdrop", Misdrop}};

class PuzzleBoardsProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    save_ = testing::FirstSessionSave(
        [](const TableRef& save) { save->RawGet("experience").AsTable()->RawSet("__level", 40); },
        error);
    ASSERT_FALSE(save_.empty()) << error;
    BackToTheStart();
  }
  void BackToTheStart() { testing::WriteHomeSave(home_, "", save_); }
  int Play(const std::string& script) {
    return testing::PlayGame(home_, script, out_, kBoardMoves);
  }
  bool Has(const std::string& text) const { return out_.find(text) != std::string::npos; }
  int Count(const std::string& text) const {
    int n = 0;
    for (std::size_t at = out_.find(text); at != std::string::npos; at = out_.find(text, at + 1))
      ++n;
    return n;
  }
  // The lines of the mini-game that the first `show` after the script line `marker` printed.
  std::vector<std::string> ShowAfter(const std::string& marker) const {
    return testing::PuzzleShowAfter(out_, marker);
  }
  // The board's first line in the show after the marker.
  std::string BoardAfter(const std::string& marker) const {
    for (const std::string& line : ShowAfter(marker))
      if (line.rfind("puzzle board ", 0) == 0) return line;
    return "(no board line)";
  }
  std::optional<double> NumberAfter(const std::string& marker, const std::string& after) const {
    return testing::NumberAfter(ShowAfter(marker), after);
  }
  std::string Saved(const std::string& path) const { return testing::SavedValue(out_, path); }

  TempDir home_;
  std::string save_;
  std::string out_;
};

constexpr const char* kBoardCompleteAndHome =
    "wait 4000\nshow\ntap pzl_complete_dlg.complete_level_ok_btn\nwait 400\n"
    "save location_awards.location_id\nwait 6000\nshow\nquit\n";

TEST_F(PuzzleBoardsProgramTest, TheMedallionIsTurnedHomeByTapsThatSpendNoMoves) {
  ASSERT_EQ(Play("wait 3000\npuzzle MedallionPuzzle\nwait 3001\nshow\n@turn home\nwait 11\nshow\n" +
                 std::string(kBoardCompleteAndHome)),
            kExitOk)
      << out_;
  EXPECT_FALSE(Has("script error")) << out_;
  EXPECT_EQ(NumberAfter("wait 3001", "puzzle moves left "),
            NumberAfter("wait 11", "puzzle moves left "));
  EXPECT_NE(BoardAfter("wait 11").find(", solved"), std::string::npos) << BoardAfter("wait 11");
  EXPECT_EQ(Count("dialog opened pzl_complete_dlg"), 1) << out_;
  EXPECT_EQ(Saved("location_awards.location_id"), "\"MedallionPuzzle\"") << out_;
  EXPECT_NE(testing::Between(out_, "wait 6000", "quit").find("screen SelectorScreen"),
            std::string::npos)
      << out_;
}

class JigsawProgramTest : public PuzzleBoardsProgramTest,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(JigsawProgramTest, IsAssembledByDragsAMisdropFlyingBackAndCompletesAfterItsDelay) {
  const std::string id = GetParam();
  ASSERT_EQ(
      Play("wait 3000\npuzzle " + id + "\nwait 3001\nshow\n@misdrop\nwait 51\nshow\nwait 1500\n" +
           "show\n@assemble\nwait 12\nshow\nwait 2900\nshow\n" + kBoardCompleteAndHome),
      kExitOk)
      << out_;
  EXPECT_FALSE(Has("script error")) << out_;
  // The drop 21 px off its place flies back to its start place, and then is loose as before.
  EXPECT_NE(BoardAfter("wait 51").find(", flying"), std::string::npos) << BoardAfter("wait 51");
  EXPECT_EQ(BoardAfter("wait 1500"), BoardAfter("wait 3001")) << out_;
  // Every piece in place; drops spend nothing; the completion 3000 ms after the last one.
  EXPECT_NE(BoardAfter("wait 12").find(", solved"), std::string::npos) << BoardAfter("wait 12");
  EXPECT_EQ(NumberAfter("wait 3001", "puzzle moves left "),
            NumberAfter("wait 12", "puzzle moves left "));
  EXPECT_EQ(testing::Between(out_, "wait 2900", "wait 4000").find("dialog opened pzl_complete_dlg"),
            std::string::npos)
      << "the completion waits for its delay";
  EXPECT_EQ(Count("dialog opened pzl_complete_dlg"), 1) << out_;
  EXPECT_TRUE(Has("sound pzl_glass_puzzle_complete_snd") || Has("pzl_glass_puzzle_complete_snd"))
      << out_;
  EXPECT_EQ(Saved("location_awards.location_id"), "\"" + id + "\"") << out_;
  EXPECT_NE(testing::Between(out_, "wait 6000", "quit").find("screen SelectorScreen"),
            std::string::npos)
      << out_;
}

INSTANTIATE_TEST_SUITE_P(Games, JigsawProgramTest,
                         ::testing::Values("JigsawMirrorPuzzle", "JigsawNewsPaperPuzzle",
                                           "JigsawPhotoPuzzle"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

TEST_F(PuzzleBoardsProgramTest, TheShelfIsClearedByLiftsAndDropsEachSpendingAMove) {
  ASSERT_EQ(Play("wait 3000\npuzzle ShelfPuzzle\nwait 3001\nshow\n@clear shelf\nwait 13\nshow\n" +
                 std::string(kBoardCompleteAndHome)),
            kExitOk)
      << out_;
  EXPECT_FALSE(Has("script error")) << out_;
  const int moves = Count("\n> drag ");
  ASSERT_GT(moves, 1) << out_;
  // Every piece in the mark lifted lights the cells where it may go.
  for (const std::vector<std::string>& m : MarkPieces(testing::Between(out_, "wait 3001", "drag")))
    EXPECT_GT(std::stoi(m[4]), 0) << m[0];
  EXPECT_NE(BoardAfter("wait 13").find("board 0 marked cells taken"), std::string::npos)
      << BoardAfter("wait 13");
  // Each piece set down in a new place costs a move, but the one that clears the mark.
  EXPECT_EQ(*NumberAfter("wait 3001", "puzzle moves left ") -
                *NumberAfter("wait 13", "puzzle moves left "),
            moves - 1)
      << out_;
  EXPECT_EQ(Count("dialog opened pzl_complete_dlg"), 1) << out_;
  EXPECT_EQ(Saved("location_awards.location_id"), "\"ShelfPuzzle\"") << out_;
}

TEST_F(PuzzleBoardsProgramTest, TheSeasonsAreSortedByDragsAndFlashBeforeTheCompletion) {
  ASSERT_EQ(Play("wait 3000\npuzzle SeasonPuzzle\nwait 3001\nshow\n@sort seasons\nwait 14\nshow\n" +
                 std::string(kBoardCompleteAndHome)),
            kExitOk)
      << out_;
  EXPECT_FALSE(Has("script error")) << out_;
  const int drops = Count("\n> drag ");
  ASSERT_GT(drops, 0) << out_;
  // Every drop into a target slot costs a move, the completing one too.
  EXPECT_EQ(*NumberAfter("wait 3001", "puzzle moves left ") -
                *NumberAfter("wait 14", "puzzle moves left "),
            drops)
      << out_;
  EXPECT_NE(BoardAfter("wait 14").find(", flashing"), std::string::npos) << BoardAfter("wait 14");
  EXPECT_EQ(testing::Between(out_, "wait 14", "wait 4000").find("dialog opened pzl_complete_dlg"),
            std::string::npos)
      << "the completion follows the flashes";
  EXPECT_EQ(Count("dialog opened pzl_complete_dlg"), 1) << out_;
  EXPECT_EQ(Saved("location_awards.location_id"), "\"SeasonPuzzle\"") << out_;
}

TEST_F(PuzzleBoardsProgramTest, TheZodiacSignsAreDroppedOnTheirOpenSlotsAndTheWinningDropIsFree) {
  ASSERT_EQ(Play("wait 3000\npuzzle ZodiacPuzzle\nwait 3001\nshow\n@set signs\nwait 15\nshow\n" +
                 std::string(kBoardCompleteAndHome)),
            kExitOk)
      << out_;
  EXPECT_FALSE(Has("script error")) << out_;
  const int drops = Count("\n> drag ");
  ASSERT_GT(drops, 0) << out_;
  EXPECT_EQ(*NumberAfter("wait 3001", "puzzle moves left ") -
                *NumberAfter("wait 15", "puzzle moves left "),
            drops - 1)
      << out_;
  EXPECT_NE(BoardAfter("wait 15").find(", finished"), std::string::npos) << BoardAfter("wait 15");
  EXPECT_EQ(Count("dialog opened pzl_complete_dlg"), 1) << out_;
  EXPECT_EQ(Saved("location_awards.location_id"), "\"ZodiacPuzzle\"") << out_;
}

struct BoardCase {
  const char* name;
  const char* puzzle;
  const char* play;   // a first step of play
  const char* solve;  // the directive that plays the board to its completing move
};

void PrintTo(const BoardCase& c, std::ostream* os) {
  *os << c.name;
}

const BoardCase kBoards[] = {
    {"Medallion", "MedallionPuzzle", "@one turn", "@turn home"},
    {"Mirror", "JigsawMirrorPuzzle", "@first piece", "@assemble"},
    {"Newspaper", "JigsawNewsPaperPuzzle", "@first piece", "@assemble"},
    {"Photo", "JigsawPhotoPuzzle", "@first piece", "@assemble"},
    {"Shelf", "ShelfPuzzle", "@one shelf move", "@clear shelf"},
    {"Seasons", "SeasonPuzzle", "@one season move", "@sort seasons"},
    {"Zodiac", "ZodiacPuzzle", "@one sign", "@set signs"},
};

class BoardProgramTest : public PuzzleBoardsProgramTest,
                         public ::testing::WithParamInterface<BoardCase> {};

TEST_P(BoardProgramTest, TheSkipTakesOneItemAndChangesTheBoard) {
  const BoardCase& c = GetParam();
  ASSERT_EQ(Play(std::string("wait 3000\npuzzle ") + c.puzzle +
                 "\nwait 3001\nshow\ntap skip_btn\n" + "wait 2501\nshow\nquit\n"),
            kExitOk)
      << out_;
  EXPECT_EQ(NumberAfter("wait 3001", "hint_item_hint "), 3) << out_;
  EXPECT_EQ(NumberAfter("wait 2501", "hint_item_hint "), 2) << out_;
  EXPECT_NE(BoardAfter("wait 2501"), BoardAfter("wait 3001")) << out_;
}

int BoardFramesOf(const std::string& script) {
  int frames = 1;
  for (const std::string& line : testing::TranscriptLines(script)) {
    if (line.rfind("wait ", 0) == 0)
      frames += (std::stoi(line.substr(5)) + 15) / 16;
    else if (line.rfind("drag ", 0) == 0)
      frames += (std::stoi(line.substr(line.rfind(' ') + 1)) + 15) / 16 + 1;
    else if (!line.empty() && line[0] != '#' && line.rfind("show", 0) != 0 &&
             line.rfind("save", 0) != 0 && line != "quit")
      ++frames;
  }
  return frames;
}

TEST_P(BoardProgramTest, KilledJustAfterItsCompletingMoveItCompletesOnceAfterTheRestart) {
  const BoardCase& c = GetParam();
  const std::string enter = std::string("wait 3000\npuzzle ") + c.puzzle + "\nwait 3001\n";
  // The board played to its completing move, as a program on the same save deals it again: the
  // moves as the transcript echoes them.
  ASSERT_EQ(Play(enter + c.solve + "\nquit\n"), kExitOk) << out_;
  std::string played = enter;
  const std::string moves = testing::Between(out_, "wait 3001", "quit");
  for (const std::string& line : testing::TranscriptLines(moves.substr(moves.find('\n') + 1)))
    if (line.rfind("> tap ", 0) == 0 || line.rfind("> drag ", 0) == 0 ||
        line.rfind("> wait ", 0) == 0)
      played += line.substr(2) + "\n";
  ASSERT_NE(played, enter) << out_;
  BackToTheStart();
  // Killed a moment after the last move played out, before the completion dialog.
  const int kill = BoardFramesOf(played) + 30;
  const testing::ProgramRun killed = testing::RunQuillmarsh(
      home_,
      {"--home", home_.path().string(), "--service", testing::OwnServiceFolder(home_), "--log-echo",
       "off"},
      played + "wait 20000\nquit\n", {"QM_KILL_AT_FRAME=" + std::to_string(kill)});
  ASSERT_TRUE(killed.killed) << killed.out << killed.err;
  EXPECT_EQ(killed.out.find("dialog opened pzl_complete_dlg"), std::string::npos) << killed.out;

  ASSERT_EQ(Play(std::string("wait 8000\nshow\n") + "tap pzl_complete_dlg.complete_level_ok_btn\n" +
                 "wait 400\nsave location_awards.location_id\nwait 6000\nshow\nquit\n"),
            kExitOk)
      << out_;
  EXPECT_EQ(Count("dialog opened pzl_complete_dlg"), 1) << out_;
  EXPECT_EQ(Saved("location_awards.location_id"), std::string("\"") + c.puzzle + "\"") << out_;
}

INSTANTIATE_TEST_SUITE_P(Kinds, BoardProgramTest, ::testing::ValuesIn(kBoards),
                         [](const ::testing::TestParamInfo<BoardCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

const testing::Directives& testing::BoardMoves() {
  return kBoardMoves;
}

}  // namespace qm::app
