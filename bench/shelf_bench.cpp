// The shelf's highlight of the valid places of a held piece, computed on every drag frame, on the
// largest grid of the shipped cupboard and its widest piece. Goal: under 0.1 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_folder.h"
#include "core/run.h"
#include "engine/files.h"
#include "game/data/units/unit_lookup.h"
#include "game/rules/screens/puzzles/puzzle_data_read.h"
#include "game/rules/screens/puzzles/shelf_grid.h"

namespace qm {
namespace {

void BM_ShelfHighlight(benchmark::State& state) {
  ScopedRun run;
  bench::UseHeadlessTablet();
  engine::SetGameFolder(QM_SOURCE_DIR);
  std::string error;
  const TableRef record =
      PuzzleData::ForDevice(RequireUnit("assets/data/scripts/puzzles/pzl_shelf"), "1024x768");
  const std::shared_ptr<const ShelfData> shelf = ShelfData::Read(record, "pzl_shelf", error);
  if (!shelf) {
    state.SkipWithError(error.c_str());
    return;
  }
  int level = 1;
  std::size_t cells = 0;
  for (int l = 1; l <= shelf->Levels(); ++l)
    if (shelf->fields[l - 1].size() * shelf->fields[l - 1][0].size() > cells) {
      cells = shelf->fields[l - 1].size() * shelf->fields[l - 1][0].size();
      level = l;
    }
  ShelfGrid grid(shelf, level);
  grid.ApplyLevelFilter();
  int piece = 1;
  std::size_t widest = 0;
  for (int n = 1; n <= static_cast<int>(shelf->pieces.size()); ++n)
    if (grid.IsEnabled(n) && shelf->pieces[n - 1].figure[0].size() >= widest) {
      widest = shelf->pieces[n - 1].figure[0].size();
      piece = n;
    }
  grid.RemovePieceInField(piece);
  std::vector<std::vector<bool>> marks;
  for (auto _ : state) {
    grid.MarkCorrectPosition(piece, marks);
    benchmark::DoNotOptimize(marks);
  }
  state.SetLabel("goal: under 0.1 ms a frame");
}
BENCHMARK(BM_ShelfHighlight)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm
