// The content-pack table of the current run.
#include "game/data/downloads/dlc_table.h"

#include <utility>

#include "core/error.h"
#include "core/run.h"

namespace qm::Dlc {

// Keeps the content-pack table in the current run's state: Get stores an empty table on first use,
// so callers need no null test, and Set replaces it.
const TableRef& Get() {
  State& state = Run().Get<State>();
  if (!state.table) state.table = Table::New();
  return state.table;
}

void Set(TableRef table) {
  Assert(table != nullptr);
  Run().Get<State>().table = std::move(table);
}

bool HasDownloads() {
  Value downloads = Get()->RawGet("downloads");
  return downloads.IsTable() && !downloads.AsTable()->Empty();
}

}  // namespace qm::Dlc
