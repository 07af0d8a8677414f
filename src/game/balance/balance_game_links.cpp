// The links of the balance getters to the rest of the game, held by the current run.
#include "game/balance/balance_game_links.h"

#include "core/error.h"
#include "core/run.h"

namespace qm::Balance {

void SetGameLinks(std::shared_ptr<GameLinks> links) {
  Run().Get<GameLinksState>().links = std::move(links);
}

bool HasGameLinks() {
  return Run().Get<GameLinksState>().links != nullptr;
}

GameLinks& Links() {
  auto& links = Run().Get<GameLinksState>().links;
  if (!links) throw GameAssertion("[balance] the game links are not installed yet");
  return *links;
}

}  // namespace qm::Balance
