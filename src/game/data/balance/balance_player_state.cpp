// The player state the balance getters read, held by the current run.
#include "game/data/balance/balance_player_state.h"

#include "core/error.h"
#include "core/run.h"

namespace qm::Balance {

void SetPlayerState(std::shared_ptr<PlayerState> player) {
  Run().Get<PlayerStateState>().player = std::move(player);
}

bool HasPlayerState() {
  return Run().Get<PlayerStateState>().player != nullptr;
}

PlayerState& Player() {
  auto& player = Run().Get<PlayerStateState>().player;
  if (!player) throw GameAssertion("[balance] no player state is installed yet");
  return *player;
}

}  // namespace qm::Balance
