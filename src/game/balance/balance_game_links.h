// What the balance getters ask of the rest of the game besides the player and the catalogue's
// registries (which they call directly): the offers service's stored deals, the support-mode
// switches and the loaded quests.
// Start-up installs the implementation with SetGameLinks once those modules exist; a getter that
// needs it before then stops with a clear assertion.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/value.h"

namespace qm::Balance {

class GameLinks {
 public:
  virtual ~GameLinks() = default;

  // `offersManager`: the data kept from the last processed offer of a type; nil when none.
  virtual Value getStoredData(std::string_view offer_type) = 0;

  // `Support`: the scene override of the support location list and its day search time, and the
  // daily-award buy switch.
  virtual bool IsHOModesOverride() = 0;
  virtual double GetHOModesDefaultSearchTimeDay() = 0;
  virtual bool IsDailyRewardBuyAllowed() = 0;

  // `Quests`: (quest id, task id) of every task of the loaded quest data.
  virtual std::vector<std::pair<std::string, std::string>> GetQuestTasks() = 0;
};

struct GameLinksState {
  std::shared_ptr<GameLinks> links;
};

// Installs the links for the current run (nullptr removes them).
void SetGameLinks(std::shared_ptr<GameLinks> links);
bool HasGameLinks();
// The installed links; a GameAssertion when there are none yet.
GameLinks& Links();

}  // namespace qm::Balance
