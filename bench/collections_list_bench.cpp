// One page of scrolling in the collections list over a catalogue of 200 sets on a tablet (two
// visible rows, four slots): the page-change rule and every slot's row data rebuilt (its record,
// its numbered title and its five item ids); goal under 1 ms. Beside it, the same titles made
// without the list's rules.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/safe_format.h"
#include "game/rules/collections/collections_list_model.h"

namespace {

using namespace qm;

std::vector<TableRef> Catalogue(int count) {
  std::vector<TableRef> records;
  for (int i = 1; i <= count; ++i) {
    TableRef items = Table::New();
    for (int k = 1; k <= 5; ++k)
      items->Set(k,
                 Table::Map({{"id", "set_" + std::to_string(i) + "_item_" + std::to_string(k)}}));
    records.push_back(Table::Map({{"id", "set_" + std::to_string(i)},
                                  {"name", "Set " + std::to_string(i)},
                                  {"items", items}}));
  }
  return records;
}

// What a row keeps of its record when it is redrawn.
std::size_t RebuildRow(const TableRef& record, int index) {
  if (!record) return 0;
  std::size_t size = SafeFormat("%s. %s", index, record->RawGet("name").AsString()).size();
  const TableRef items = record->RawGet("items").AsTable();
  for (std::size_t k = 1; k <= items->Length(); ++k)
    size += items->RawGet(static_cast<double>(k)).AsTable()->RawGet("id").AsString().size();
  return size;
}

void BM_CollectionsListPageWithRowsRebuilt(benchmark::State& state) {
  CollectionsListModel list(
      [listing = ItemSets::Listing::Of(Catalogue(200), nullptr)] { return listing; }, 2,
      {[](const TableRef&) { return false; }, [](const TableRef&) { return false; }});
  int page = 0;
  int step = 1;
  for (auto _ : state) {
    if (page + step < 0 || page + step > list.ItemCount() - 2) step = -step;
    page += step;
    list.OnPageChanged(page, false);
    std::size_t size = 0;
    for (int position : list.slots()) size += RebuildRow(list.RecordAt(position), position);
    benchmark::DoNotOptimize(size);
  }
  state.SetLabel("goal under 1 ms a page");
}
BENCHMARK(BM_CollectionsListPageWithRowsRebuilt)->Unit(benchmark::kMicrosecond);

void BM_CollectionsRowsRebuiltAlone(benchmark::State& state) {
  const std::vector<TableRef> records = Catalogue(200);
  int first = 0;
  for (auto _ : state) {
    first = (first + 1) % 190;
    std::size_t size = 0;
    for (int k = 0; k < 4; ++k) size += RebuildRow(records[first + k], first + k + 1);
    benchmark::DoNotOptimize(size);
  }
  state.SetLabel("reference");
}
BENCHMARK(BM_CollectionsRowsRebuiltAlone)->Unit(benchmark::kMicrosecond);

}  // namespace
