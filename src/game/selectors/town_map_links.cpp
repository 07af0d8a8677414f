// The town map's links of the current run.
#include "game/selectors/town_map_links.h"

#include "core/run.h"
#include "game/user/user_tutorial.h"

namespace qm::TownMapLinks {

void NoTutorialStages(Screen*) {
  User::SetGiveHoAward(true);
}

Links& Get() {
  return Run().Get<Links>();
}

}  // namespace qm::TownMapLinks
