// The mini-game screen's links of the current run.
#include "game/screens/puzzles/puzzle_screen_links.h"

#include "core/run.h"

namespace qm::PuzzleScreenLinks {

Links& Get() {
  return Run().Get<Links>();
}

void ConnectStandIns() {
  Links& l = Get();
  auto stand_in = [](auto& link) {
    if (!link.connected()) link.ConnectStandIn();
  };
  stand_in(l.OpenTutorialPuzzleDialog);
  stand_in(l.OpenTutorialPuzzleHintsDialog);
}

}  // namespace qm::PuzzleScreenLinks
