// The player state the feature getters read, held by the current run, and the
// registration of the feature getters' checks of a downloaded balance copy.
#include "game/data/balance/balance_features.h"
#include "game/data/balance/balance_amulets.h"
#include "game/data/balance/balance_bonuses.h"
#include "game/data/balance/balance_collection_values.h"
#include "game/data/balance/balance_kithaven.h"
#include "game/data/balance/balance_puzzles.h"
#include "game/data/balance/balance_quests.h"
#include "game/data/balance/balance_totems.h"
#include "game/data/balance/balance_visits.h"

#include "core/error.h"
#include "core/run.h"

namespace qm::Balance {

void SetFeaturePlayerState(std::shared_ptr<FeaturePlayerState> player) {
  Run().Get<FeatureLinksState>().player = std::move(player);
}

FeaturePlayerState& FeaturePlayer() {
  auto& player = Run().Get<FeatureLinksState>().player;
  if (!player) throw GameAssertion("[balance] no feature player state is installed yet");
  return *player;
}

void RegisterFeatureValidators() {
  RegisterAmuletValidators();
  RegisterBonusValidators();
  RegisterCollectionValidators();
  RegisterKithavenValidators();
  RegisterPuzzleValidators();
  RegisterQuestValidators();
  RegisterTotemValidators();
  RegisterVisitValidators();
}

}  // namespace qm::Balance
