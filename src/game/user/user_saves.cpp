// The player's save table of the current run.
#include "game/user/user_saves.h"

#include <utility>

#include "core/error.h"
#include "core/run.h"

namespace qm::UserSaves {

const TableRef& Data() {
  State& state = Run().Get<State>();
  if (!state.data) state.data = Table::New();
  return state.data;
}

void SetData(TableRef data) {
  Assert(data != nullptr);
  Run().Get<State>().data = std::move(data);
}

}  // namespace qm::UserSaves
