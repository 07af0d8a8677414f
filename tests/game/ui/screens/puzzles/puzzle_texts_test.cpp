// What the mini-games tell the player: every mini-game's first-time hint says how its kind is
// played (a tap or a drag, a click or a drag with a mouse), and the park's colour differences
// show texts of their own, on the rules panel and in the first-time explanation.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/value.h"
#include "game/common/utils/data_texts.h"
#include "game/data/items_data/common_locations.h"
#include "game/ui/screens/puzzles/diff_mod_puzzle_screen.h"
#include "game/ui/screens/puzzles/puzzle_screen_fixture.h"
#include "game/ui/screens/puzzles/pzl_hint_dialog.h"
#include "game/ui/screens/puzzles/tutorial_puzzle_dialog.h"

namespace qm::testing {
namespace {

// How each kind is played: the word its touch hint and its mouse hint begin with.
struct Gesture {
  const char* touch;
  const char* cursor;
};
const std::map<std::string, Gesture> kGestures = {
    {"card_pairs", {"Tap", "Click"}},       {"find_a_pair", {"Tap", "Click"}},
    {"differences", {"Tap", "Click"}},      {"colour_differences", {"Tap", "Click"}},
    {"medallion", {"Tap", "Click"}},        {"stone_swap", {"Tap", "Click"}},
    {"match_row", {"Tapping", "Clicking"}}, {"packing", {"Drag", "Drag"}},
    {"jigsaw", {"Drag", "Drag"}},           {"seasons", {"Drag", "Drag"}},
    {"zodiac", {"Drag", "Drag"}},           {"shelf", {"Drag", "Drag"}},
};

// A text of the mini-game's record as the data holds it: the variant's own, or the record's.
std::string RecordText(const std::string& id, const std::string& variant, const char* field) {
  const CommonLocations::Entry* entry = CommonLocations::Find(id);
  if (!entry) return "";
  Value text = GetPath(Value(entry->data), {field});
  if (!variant.empty()) text = GetPath(Value(entry->data), {"variants", Value(variant), field});
  return DataText(text).value_or("");
}

bool StartsWithWord(const std::string& text, const std::string& word) {
  return text.rfind(word + " ", 0) == 0;
}

class PuzzleTextsTest : public PuzzleScreenTest {};

TEST_F(PuzzleTextsTest, EveryMiniGamesHintSaysHowItsKindIsPlayed) {
  struct Played {
    std::string id, variant, kind;
  };
  std::vector<Played> games;
  for (const ScreenRegistry::Row& row : ScreenRegistry::Rows()) {
    if (row.kind != ScreenRegistry::RowKind::Puzzle) continue;
    std::string error;
    std::shared_ptr<const PuzzleKinds::Record> record =
        PuzzleKinds::ReadRecord(row.id, PuzzleKinds::kRecordsFolder + row.module, error);
    if (!record) continue;  // a row without a record builds the bare screen
    games.push_back({row.id, "", record->kind});
  }
  games.push_back({"PzlDiffAmusement", DiffModPuzzleScreen::kVariant, DiffModPuzzleScreen::kKind});
  ASSERT_GE(games.size(), 15u);
  std::map<std::string, std::string> hints;  // by hint: the mini-game that shows it
  for (const Played& game : games) {
    SCOPED_TRACE(game.id + " " + game.variant);
    ASSERT_TRUE(kGestures.count(game.kind)) << game.kind;
    const Gesture& gesture = kGestures.at(game.kind);
    const std::string touch = CommonLocations::GetTutorialHint(game.id, game.variant);
    EXPECT_TRUE(StartsWithWord(touch, gesture.touch)) << touch;
    const std::string cursor = RecordText(game.id, game.variant, "tutorial_hint_cursor");
    EXPECT_TRUE(StartsWithWord(cursor, gesture.cursor)) << cursor;
    for (const char* field : {"skip_info", "hint_info", "tutorial_info"})
      EXPECT_FALSE(RecordText(game.id, game.variant, field).empty()) << field;
    // No two mini-games tell the same first-time hint.
    const auto [at, fresh] = hints.emplace(touch, game.id + " " + game.variant);
    EXPECT_TRUE(fresh) << "the same hint as " << at->second << ": " << touch;
  }
}

TEST_F(PuzzleTextsTest, TheColourDifferencesShowTheirOwnRulesSkipAndExplanation) {
  const std::string id = "PzlDiffAmusement";
  const std::string colour = DiffModPuzzleScreen::kVariant;
  for (const char* field : {"skip_info", "hint_info", "tutorial_info", "tutorial_hint"}) {
    SCOPED_TRACE(field);
    EXPECT_NE(RecordText(id, colour, field), RecordText(id, "", field));
  }
  // A tap that misses costs a move, not seconds.
  EXPECT_EQ(CommonLocations::GetPuzzleHintInfo(id, colour)->find("seconds"), std::string::npos);
  EXPECT_NE(CommonLocations::GetPuzzleHintInfo(id, colour)->find("move"), std::string::npos);
  // An unknown variant and a record without variants read the record's own texts.
  EXPECT_EQ(CommonLocations::GetPuzzleSkipInfo(id, "sepia"),
            CommonLocations::GetPuzzleSkipInfo(id));
  EXPECT_EQ(CommonLocations::GetTutorialInfo(kCards, colour),
            CommonLocations::GetTutorialInfo(kCards));

  // The colour game's screen: its rules panel, its skip and its first-time explanation.
  User::SetLocationMasteringLevel(id, 1);
  User::setPuzzleTutorialDialogStatus(id, false);
  ASSERT_EQ(PuzzleKinds::AskVariant(id, colour), "");
  const ScreenRegistry::Row* row = ScreenRegistry::Find(id);
  ASSERT_NE(row, nullptr);
  engine::SetScreenResourceLists(ScreenRegistry::ResourceListsOf(*row));
  engine::LoadRequest request;
  request.screen_id = id;
  request.create = row->create;
  engine::LoadScreen(std::move(request));
  for (int i = 0; i < 300 && (engine::IsLoading() || !engine::CurrentScreen() ||
                              !engine::CurrentScreen()->IsFadeInCompleted());
       ++i)
    engine::Frame(16);
  Settle();
  auto* screen = dynamic_cast<DiffModPuzzleScreen*>(engine::CurrentScreen());
  ASSERT_NE(screen, nullptr);
  auto* rules = dynamic_cast<PzlHintDialog*>(screen->GetField("hint_dlg"));
  ASSERT_NE(rules, nullptr);
  EXPECT_EQ(rules->puzzle_hint_lbl()->text(), *CommonLocations::GetPuzzleHintInfo(id, colour));
  EXPECT_EQ(screen->GetSkipInfo(), CommonLocations::GetPuzzleSkipInfo(id, colour));
  TutorialPuzzleDialog* explanation = TutorialPuzzleDialog::GetInstance(screen);
  ASSERT_NE(explanation, nullptr);
  ASSERT_TRUE(explanation->IsOpened());
  EXPECT_EQ(explanation->parts().info->text(), CommonLocations::GetTutorialInfo(id, colour));
  EXPECT_EQ(explanation->parts().hint->text(), CommonLocations::GetTutorialHint(id, colour));
}

}  // namespace
}  // namespace qm::testing
