// Entering a mini-game from the runner and showing its game.
#include "app/puzzle_entry.h"

#include <cmath>

#include "app/transcript.h"
#include "engine/tree_dump.h"
#include "game/kit/managers/screen_manager.h"
#include "game/kit/screens/screen_registry.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_mastery.h"
#include "game/rules/screens/puzzles/puzzle_game.h"
#include "game/ui/screens/puzzles/puzzle_kinds.h"
#include "game/ui/screens/puzzles/puzzle_screen.h"

namespace qm::app {

namespace {

// Rounds to hundredths before formatting: 12.3456 becomes 1235 / 100, so 12.35 is printed.
std::string Num(double v) {
  return engine::DumpNumber(std::round(v * 100) / 100);
}

// The mini-game rows' ids, for the answer to a wrong one.
std::string PuzzleIds() {
  std::string ids;
  // Ids keep the registry's row order; the comma goes before each id but the first.
  for (const ScreenRegistry::Row& row : ScreenRegistry::Rows())
    if (row.kind == ScreenRegistry::RowKind::Puzzle) ids += (ids.empty() ? "" : ", ") + row.id;
  return ids;
}

}  // namespace

// Both checks return before the mastery level is written or the fade begins, so a refused id or
// variant leaves the player's level as it was. Runner::Puzzle calls this after WaitForTheGame has
// found a loaded screen and a save.
std::string EnterPuzzle(const std::string& puzzle_id, const std::string& variant) {
  const ScreenRegistry::Row* row = ScreenRegistry::Find(puzzle_id);
  // The null test must come first, since an unknown id has no row to read a kind from.
  if (!row || row->kind != ScreenRegistry::RowKind::Puzzle)
    return "'" + puzzle_id + "' is not the id of a mini-game (" + PuzzleIds() + ")";
  if (!variant.empty())
    if (std::string error = PuzzleKinds::AskVariant(puzzle_id, variant); !error.empty())
      return error;
  // A mini-game the player has not opened yet opens at its first mastery level, as the house
  // dialog opens it.
  if (User::GetLocationMasteringLevel(puzzle_id) < 1) User::SetLocationMasteringLevel(puzzle_id, 1);
  ScreenManager::Fade(puzzle_id);
  return {};
}

// ShowText prints these lines and `expect show` searches the same text, so rewording one can fail
// scripts that look for it.
std::vector<std::string> PuzzleLines() {
  PuzzleScreen* screen = PuzzleScreen::Current();
  if (!screen) return {};
  PuzzleGame& game = screen->Game();
  std::vector<std::string> lines;
  // The states below are tested independently, so one head can end in ", solved, settled".
  std::string head = "puzzle " + screen->PuzzleId() + " limit " + game.LimitType() +
                     (game.IsResumed() ? " (resumed game)" : " (new game)");
  if (game.solved()) head += ", solved";
  if (game.failed()) head += ", failed";
  if (game.IsSettled()) head += ", settled";
  lines.push_back(head);
  std::string limit = "puzzle moves left " + Num(game.MovesLeft());
  if (game.IsTimeGame()) {
    // A time game that gives no time reads as 0 s.
    const double left = game.GameTime().value_or(0);
    limit += ", time left " + PuzzleView::ClockText(left) + " (" + Num(left) + " s)";
  }
  if (game.IsHeld()) limit += ", held";
  if (screen->IsPauseOpen()) limit += ", paused";
  lines.push_back(limit);
  std::string items = "puzzle items";
  for (const std::string& item : {std::string(PuzzleScreen::SkipHintId), screen->GetProperHintId()})
    items += " " + item + " " + Num(User::GetItemQuantity(item));
  lines.push_back(items);
  for (std::string& line : screen->BoardLines()) lines.push_back("puzzle " + line);
  std::string asked;
  // Requests are listed one by one, not summed: a premium lack of 2 and a plain lack of 50 give "2
  // stamps, 50 coins".
  for (const PuzzleScreen::MoneyRequest& request : screen->GetMoneyRequests())
    asked +=
        (asked.empty() ? "" : ", ") + (request.premium ? Counted(request.lack, "stamp", "stamps")
                                                       : Counted(request.lack, "coin", "coins"));
  if (!asked.empty()) lines.push_back("puzzle money asked for " + asked);
  return lines;
}

}  // namespace qm::app
