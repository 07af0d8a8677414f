// The visited friend's save table of the current run.
#include "game/store/kithaven/friend_saves.h"

#include <utility>

#include "core/error.h"
#include "core/run.h"

namespace qm::FriendSaves {

const TableRef& Data() {
  State& state = Run().Get<State>();
  if (!state.data) state.data = Table::New();
  return state.data;
}

void SetData(TableRef data) {
  Assert(data != nullptr);
  Run().Get<State>().data = std::move(data);
}

}  // namespace qm::FriendSaves
