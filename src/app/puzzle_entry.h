// The runner's way into a mini-game (`puzzle ID`), as the support mode's location list enters
// one, and the lines `show` adds while a mini-game is current: its limit, the items held for it
// and its board.
#pragma once

#include <string>
#include <vector>

namespace qm::app {

// Fades to the mini-game's screen (one not opened yet opens at its first mastery level), played
// as the variant when one is named. Empty when it went; else why it could not.
std::string EnterPuzzle(const std::string& puzzle_id, const std::string& variant = {});

// The mini-game lines of `show`; none when the current screen is no mini-game.
std::vector<std::string> PuzzleLines();

}  // namespace qm::app
