// The quests' links.
#include "game/quest/quest_links.h"

#include "core/run.h"

namespace qm::QuestLinks {

Links& Get() {
  return Run().Get<Links>();
}

}  // namespace qm::QuestLinks
