// The packing, differences and colour differences mini-games played on the runner as a player
// plays them, from the points `show` lists: both packing games filled by drags (a drop that does
// not fit flying back, one move for each drop but the one that fills the board) to the completion
// dialog and the award on the map; the differences found in either half, with the penalty overlay
// after five misclicks in a row; the colour differences found in the black-and-white half; and each
// kind's skip used once with its item counted down.
#include <gtest/gtest.h>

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

// "@pack": every piece at its start place dragged to its cell.
std::vector<std::string> Pack(const std::string& transcript) {
  static const std::regex piece(
      R"(^puzzle   piece \S+ at its start place, drag from ([0-9.]+),([0-9.]+); its cell \S+ at ([0-9.]+),([0-9.]+)$)");
  std::vector<std::string> lines;
  for (const std::vector<std::string>& m : Matches(LastShow(transcript), piece)) {
    lines.push_back("drag " + m[1] + " " + m[2] + " " + m[3] + " " + m[4] + " 300");
    lines.push_back("wait 1200");
  }
  return lines;
}

// "@misfit": the first piece at its start place dropped beside it, off the board.
std::vector<std::string> Misfit(const std::string& transcript) {
  static const std::regex piece(
      R"(^puzzle   piece \S+ at its start place, drag from ([0-9.]+),([0-9.]+);.*$)");
  const std::vector<std::vector<std::string>> pieces = Matches(LastShow(transcript), piece);
  if (pieces.empty()) return {"# no piece at its start place"};
  const double x = std::stod(pieces[0][1]), y = std::stod(pieces[0][2]);
  return {"drag " + pieces[0][1] + " " + pieces[0][2] + " " +
              std::to_string(static_cast<int>(x) + 6) + " " + std::to_string(static_cast<int>(y)) +
              " 200",
          "wait 600"};
}

// "@first piece": the first piece at its start place dragged to its cell.
std::vector<std::string> FirstPiece(const std::string& transcript) {
  std::vector<std::string> lines = Pack(transcript);
  if (lines.size() > 2) lines.resize(2);
  return lines;
}

// "@find differences": every difference tapped, in turn in the half where it is drawn and in the
// half where it is missing.
std::vector<std::string> FindDifferences(const std::string& transcript) {
  static const std::regex piece(
      R"(^puzzle   piece [0-9]+ a difference in the (left|right) half at ([0-9.]+),([0-9.]+) and ([0-9.]+),([0-9.]+)$)");
  std::vector<std::string> lines;
  bool drawn = true;
  for (const std::vector<std::string>& m : Matches(LastShow(transcript), piece)) {
    const bool left = (m[1] == "left") == drawn;
    lines.push_back("tap " + (left ? m[2] + " " + m[3] : m[4] + " " + m[5]));
    lines.push_back("wait 1500");
    drawn = !drawn;
  }
  return lines;
}

// "@misclicks": five taps on a piece drawn in both halves.
std::vector<std::string> Misclicks(const std::string& transcript) {
  static const std::regex piece(
      R"(^puzzle   piece [0-9]+ in both halves at ([0-9.]+),([0-9.]+) and .*$)");
  const std::vector<std::vector<std::string>> pieces = Matches(LastShow(transcript), piece);
  if (pieces.empty()) return {"# no piece in both halves"};
  std::vector<std::string> lines;
  for (int i = 0; i < 5; ++i) {
    lines.push_back("tap " + pieces[0][1] + " " + pieces[0][2]);
    lines.push_back("wait 32");
  }
  return lines;
}

// "@find colour": every colour difference tapped in the black-and-white half.
std::vector<std::string> FindColour(const std::string& transcript) {
  static const std::regex piece(
      R"(^puzzle   piece [0-9]+ a difference at [0-9.]+,[0-9.]+ and ([0-9.]+),([0-9.]+)$)");
  std::vector<std::string> lines;
  for (const std::vector<std::string>& m : Matches(LastShow(transcript), piece)) {
    lines.push_back("tap " + m[1] + " " + m[2]);
    lines.push_back("wait 100");
  }
  return lines;
}

// "@first colour": the first colour difference tapped.
std::vector<std::string> FirstColour(const std::string& transcript) {
  std::vector<std::string> lines = FindColour(transcript);
  if (lines.size() > 2) lines.resize(2);
  return lines;
}

// "@first difference": the first difference tapped where it is drawn.
std::vector<std::string> FirstDifference(const std::string& transcript) {
  std::vector<std::string> lines = FindDifferences(transcript);
  if (lines.size() > 2) lines.resize(2);
  return lines;
}

const testing::Directives kPlay = {{"@pack", Pack},
                                   {"@misfit", Misfit},
                                   {"@first piece", FirstPiece},
                                   {"@find differences", FindDifferences},
                                   {"@first difference", FirstDifference},
                                   {"@misclicks", Misclicks},
                                   {"@find colour", FindColour},
                                   {"@first colour", FirstColour}};

class PuzzleKindsProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    const std::string save = testing::FirstSessionSave(
        [](const TableRef& save) { save->RawGet("experience").AsTable()->RawSet("__level", 20); },
        error);
    ASSERT_FALSE(save.empty()) << error;
    testing::WriteHomeSave(home_, "", save);
  }
  int Play(const std::string& script) { return testing::PlayGame(home_, script, out_, kPlay); }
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
  // A number that show printed after a text.
  std::optional<double> NumberAfter(const std::string& marker, const std::string& after) const {
    return testing::NumberAfter(ShowAfter(marker), after);
  }
  std::string Saved(const std::string& path) const { return testing::SavedValue(out_, path); }

  TempDir home_;
  std::string out_;
};

constexpr const char* kCompleteAndHome =
    "wait 4000\nshow\ntap pzl_complete_dlg.complete_level_ok_btn\nwait 400\n"
    "save location_awards.location_id\nwait 6000\nshow\nquit\n";

class PackingProgramTest : public PuzzleKindsProgramTest,
                           public ::testing::WithParamInterface<const char*> {};

TEST_P(PackingProgramTest, IsFilledByDragsToTheCompletionAndTheAwardOnTheMap) {
  const std::string id = GetParam();
  ASSERT_EQ(Play("wait 3000\npuzzle " + id + "\nwait 3001\nshow\n@misfit\nwait 11\nshow\n@pack\n" +
                 "wait 12\nshow\n" + kCompleteAndHome),
            kExitOk)
      << out_;
  EXPECT_FALSE(Has("script error")) << out_;
  // The drop beside the start place flies back and costs nothing.
  const std::string misfit = testing::Between(out_, "wait 11", "drag");
  EXPECT_NE(misfit.find("pzl_01_down_engredient"), std::string::npos) << misfit;
  EXPECT_EQ(NumberAfter("wait 3001", "puzzle moves left "),
            NumberAfter("wait 11", "puzzle moves left "));
  // Each drop onto the board costs a move, but the one that fills it.
  int loose = 0;
  for (const std::string& line : ShowAfter("wait 11"))
    loose += line.find("at its start place") != std::string::npos ? 1 : 0;
  ASSERT_GT(loose, 1) << out_;
  EXPECT_EQ(
      *NumberAfter("wait 11", "puzzle moves left ") - *NumberAfter("wait 12", "puzzle moves left "),
      loose - 1)
      << out_;
  const std::vector<std::string> full = ShowAfter("wait 12");
  ASSERT_GE(full.size(), 4u) << out_;
  EXPECT_NE(full[3].find("board 0 cells free"), std::string::npos) << full[3];
  EXPECT_EQ(Count("dialog opened pzl_complete_dlg"), 1) << out_;
  EXPECT_EQ(Saved("location_awards.location_id"), "\"" + id + "\"") << out_;
  EXPECT_NE(testing::Between(out_, "wait 6000", "quit").find("screen SelectorScreen"),
            std::string::npos)
      << out_;
}

INSTANTIATE_TEST_SUITE_P(Games, PackingProgramTest,
                         ::testing::Values("PotionPuzzle", "BottlePuzzle"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

TEST_F(PuzzleKindsProgramTest, TheDifferencesAreFoundInEitherHalfWithAPenaltyAfterFiveMisclicks) {
  ASSERT_EQ(Play("wait 3000\npuzzle PzlDiffAmusement\nwait 3001\nshow\n@misclicks\nwait 101\nshow\n"
                 "wait 1001\nshow\n@find differences\nwait 13\nshow\n" +
                 std::string(kCompleteAndHome)),
            kExitOk)
      << out_;
  EXPECT_FALSE(Has("script error")) << out_;
  // The fifth misclick opens the overlay with the base penalty, which drains the game's time.
  const std::vector<std::string> penalty = ShowAfter("wait 101");
  ASSERT_GE(penalty.size(), 4u) << out_;
  EXPECT_NE(penalty[3].find("misclicks 5, penalty 3 s, penalty overlay open"), std::string::npos)
      << penalty[3];
  EXPECT_TRUE(Has("dialog opened puzzle_disable_ui_dialog")) << out_;
  EXPECT_TRUE(Has("text=\"-3 sec\"")) << out_;
  EXPECT_TRUE(Has("dialog closed puzzle_disable_ui_dialog")) << out_;
  const double before = *NumberAfter("wait 3001", "time left 02:");
  const double after = *NumberAfter("wait 1001", "time left 02:");
  EXPECT_GE(before - after, 3) << out_;
  // Every difference found, nothing spent on moves.
  EXPECT_EQ(NumberAfter("wait 3001", "puzzle moves left "),
            NumberAfter("wait 13", "puzzle moves left "));
  const std::vector<std::string> found = ShowAfter("wait 13");
  ASSERT_GE(found.size(), 4u) << out_;
  EXPECT_NE(found[3].find("board 5 of 5 differences found"), std::string::npos) << found[3];
  EXPECT_NE(found[3].find("misclicks 0"), std::string::npos) << "a find sets them back\n"
                                                             << found[3];
  EXPECT_EQ(Count("dialog opened pzl_complete_dlg"), 1) << out_;
  EXPECT_EQ(Saved("location_awards.location_id"), "\"PzlDiffAmusement\"") << out_;
}

TEST_F(PuzzleKindsProgramTest, TheColourDifferencesAreFoundInTheBlackAndWhiteHalf) {
  ASSERT_EQ(Play("wait 3000\npuzzle PzlDiffAmusement colour\nwait 3001\nshow\n@find colour\n"
                 "wait 14\nshow\n" +
                 std::string(kCompleteAndHome)),
            kExitOk)
      << out_;
  EXPECT_FALSE(Has("script error")) << out_;
  const std::vector<std::string> found = ShowAfter("wait 14");
  ASSERT_GE(found.size(), 4u) << out_;
  EXPECT_NE(found[3].find("board 5 of 5 colour differences found"), std::string::npos) << found[3];
  // Every tap but the last find costs a move.
  EXPECT_EQ(*NumberAfter("wait 3001", "puzzle moves left ") -
                *NumberAfter("wait 14", "puzzle moves left "),
            4)
      << out_;
  EXPECT_EQ(Count("dialog opened pzl_complete_dlg"), 1) << out_;
  EXPECT_EQ(Saved("location_awards.location_id"), "\"PzlDiffAmusement\"") << out_;
}

struct KindCase {
  const char* name;
  const char* enter;    // the `puzzle` command's arguments
  const char* play;     // a first step of play
  const char* skipped;  // what the board line shows after the skip
};

void PrintTo(const KindCase& c, std::ostream* os) {
  *os << c.name;
}

const KindCase kKinds[] = {
    {"Potion", "PotionPuzzle", "@first piece", "cells free"},
    {"Bottle", "BottlePuzzle", "@first piece", "cells free"},
    {"Differences", "PzlDiffAmusement", "@first difference", "board 1 of 5 differences found"},
    {"ColourDifferences", "PzlDiffAmusement colour", "@first colour",
     "board 5 of 5 colour differences found"},
};

class KindProgramTest : public PuzzleKindsProgramTest,
                        public ::testing::WithParamInterface<KindCase> {};

TEST_P(KindProgramTest, TheSkipTakesOneItem) {
  const KindCase& c = GetParam();
  ASSERT_EQ(Play(std::string("wait 3000\npuzzle ") + c.enter + "\nwait 3001\nshow\ntap skip_btn\n" +
                 "wait 2501\nshow\nquit\n"),
            kExitOk)
      << out_;
  EXPECT_EQ(NumberAfter("wait 3001", "hint_item_hint "), 3) << out_;
  EXPECT_EQ(NumberAfter("wait 2501", "hint_item_hint "), 2) << out_;
  const std::vector<std::string> after = ShowAfter("wait 2501");
  ASSERT_GE(after.size(), 4u) << out_;
  EXPECT_NE(after[3].find(c.skipped), std::string::npos) << after[3];
  EXPECT_NE(after[3], ShowAfter("wait 3001")[3]) << "the skip changed the board";
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindProgramTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<KindCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

const testing::Directives& testing::KindMoves() {
  return kPlay;
}

}  // namespace qm::app
