// The quest manager's links of the current run.
#include "game/managers/quest_manager_links.h"

#include "core/run.h"

namespace qm::QuestManagerLinks {

Links& Get() {
  return Run().Get<Links>();
}

}  // namespace qm::QuestManagerLinks
