// The ids a tester can use.
#include "app/tester_ids.h"

#include <algorithm>

#include "app/service_panel.h"
#include "core/run.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/screens/screen_registry.h"
#include "game/ui/screens/puzzles/puzzle_kinds.h"

namespace qm::app {

// Gathers ids from fixed store constants, the configured gifts and the screen registry's rows,
// then derives puzzle variants from the puzzles found. The order counts: the run and the game
// folder are set up before game data is read, and the puzzles are sorted and freed of duplicates
// before their variants are listed.
std::vector<std::string> GameStoreIds() {
  std::vector<std::string> ids;
  for (std::string_view id :
       {Store::APPLE, Store::GOOGLE, Store::AMAZON, Store::MAC, Store::NOOK, Store::WIN})
    ids.emplace_back(id);
  return ids;
}

TesterIds CollectTesterIds(const std::string& game_folder) {
  TesterIds ids;
  ids.stores = GameStoreIds();
  // Lives until the function returns, so all the reading below happens inside this run.
  ScopedRun run;
  engine::SetGameFolder(game_folder);
  ids.gifts = ConfiguredGifts(game_folder);
  engine::Guard([&] {
    ScreenRegistry::Initialize();
    for (const ScreenRegistry::Row& row : ScreenRegistry::Rows()) {
      if (row.kind == ScreenRegistry::RowKind::Hidden) ids.locations.push_back(row.id);
      if (row.kind == ScreenRegistry::RowKind::Puzzle) ids.puzzles.push_back(row.id);
    }
  });
  for (std::vector<std::string>* list : {&ids.locations, &ids.puzzles}) {
    // unique drops only neighbouring equals, hence the sort first: b, a, b becomes a, b, b and
    // then a, b.
    std::sort(list->begin(), list->end());
    list->erase(std::unique(list->begin(), list->end()), list->end());
  }
  engine::Guard([&] {
    for (const std::string& puzzle : ids.puzzles)
      for (const std::string& variant : PuzzleKinds::VariantsOf(puzzle))
        ids.puzzle_variants.push_back(puzzle + " " + variant);
  });
  return ids;
}

}  // namespace qm::app
