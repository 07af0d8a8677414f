// The inventory on the town map with a section of 100 and of 10,000 held items: the frames that
// open the dialog on that section, and those of a scroll of the list to its far end and back.
// Goal: every such frame within 2 ms of processor time (a list builds and scrolls by what it
// shows), however many items the section holds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <string>

#include "bench_folder.h"
#include "core/run.h"
#include "engine/callbacks.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/screen_loader.h"
#include "frame_costs.h"
#include "game/data/items_data/common_items.h"
#include "game/data/items_data/common_items_data.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_small_records.h"
#include "game/store/user_saves.h"
#include "game/ui/inventory/inventory_dialog.h"
#include "game_session.h"

namespace {

using namespace qm;

// Adds `count` items of the "other" kind, each a copy of the first one under an id of its own,
// and gives the player one of each.
void HoldManyOtherItems(int count) {
  CommonItemsData::State& data = Run().Get<CommonItemsData::State>();
  auto list = std::find_if(data.lists.begin(), data.lists.end(),
                           [](const auto& entry) { return entry.first == "other"; });
  const CommonItemsData::ItemRecord model = list->second.front();
  for (int i = 1; i <= count; ++i) {
    const std::string id = "other_bench_item_" + std::to_string(i);
    CommonItemsData::ItemRecord record{DeepCopy(model.data), model.ops};
    record.data->RawSet("id", id);
    list->second.push_back(record);
    CommonItems::Entry entry;
    entry.data = record.data;
    entry.type = "other";
    entry.index = static_cast<int64_t>(list->second.size());
    entry.ops = record.ops;
    CommonItems::PutItem(id, std::move(entry));
    User::AddItemWithoutKHVL(id, 1);
  }
}

// Plays frames until `done`, at most `limit`; false when it never came.
template <class Done>
bool FramesUntil(Done done, int limit = 400) {
  for (int i = 0; i < limit && !done(); ++i) engine::Frame(16);
  return done();
}

double WorstCpu(const bench::FrameCostRecorder& recorder) {
  double worst = 0;
  for (const bench::FrameCost& frame : recorder.frames()) worst = std::max(worst, frame.cpu_ms);
  return worst;
}

// Runs `step` inside a frame and plays frames until `done`; the costliest of those frames.
template <class Done>
double WorstFrameOf(bench::FrameCostRecorder& recorder, std::function<void()> step, Done done) {
  recorder.Clear();
  engine::Post(std::move(step));
  engine::Frame(16);
  FramesUntil(done);
  return WorstCpu(recorder);
}

void BM_InventoryOfManyItems(benchmark::State& state) {
  const int items = static_cast<int>(state.range(0));
  bench::TempFolder folder("qm-inventory-bench");
  ScopedRun run;
  bench::UseHeadlessTablet();
  engine::SetGameFolder(QM_SOURCE_DIR);
  engine::SetUserFolderRoot(folder.path().string());
  engine::InstallScreenLoader();
  if (!bench::StartToMap()) {
    state.SkipWithError("the game did not reach the town map");
    return;
  }
  HoldManyOtherItems(items);
  engine::Screen* map = engine::CurrentScreen();
  bench::FrameCostRecorder recorder;
  engine::SetFrameObserver(&recorder);
  // The first opening makes the dialog (on its first section); the player then picks the long one.
  InventoryDialog* inventory = nullptr;
  const double first_open_ms = WorstFrameOf(
      recorder, [&] { inventory = InventoryDialog::OpenInstance(map); },
      [&] { return inventory && inventory->IsOpened(); });
  const double section_ms = WorstFrameOf(
      recorder, [&] { inventory->openSection("other"); }, [] { return true; });
  if (inventory->shown_count() < items) {
    state.SkipWithError("the section does not show every held item");
    return;
  }
  double open_ms = 0;
  double scroll_ms = 0;
  for (auto _ : state) {
    engine::ScrollView* list = inventory->list();
    scroll_ms = std::max(
        scroll_ms, WorstFrameOf(
                       recorder, [list] { list->ScrollToPage(0, list->PageCountY() - 1, true); },
                       [list] { return !list->IsScrolling(); }));
    scroll_ms = std::max(scroll_ms, WorstFrameOf(
                                        recorder, [list] { list->ScrollToPage(0, 0, true); },
                                        [list] { return !list->IsScrolling(); }));
    inventory->Close();
    FramesUntil([&] { return !inventory->IsOpened(); });
    open_ms = std::max(open_ms, WorstFrameOf(
                                    recorder, [&] { InventoryDialog::OpenInstance(map); },
                                    [&] { return inventory->IsOpened(); }));
  }
  engine::SetFrameObserver(nullptr);
  state.counters["first_open_ms"] = first_open_ms;
  state.counters["section_ms"] = section_ms;
  state.counters["open_ms"] = open_ms;
  state.counters["scroll_ms"] = scroll_ms;
  const double worst = std::max({first_open_ms, section_ms, open_ms, scroll_ms});
  bench::ReportGoal(state, "every opening, section and scrolling frame under 2 ms of CPU", worst,
                    "ms CPU", worst < 2);
  Entry::onExit();
  UserSaves::FinishSaving();
}
BENCHMARK(BM_InventoryOfManyItems)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
