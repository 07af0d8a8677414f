// The seasonal events' links.
#include "game/selectors/event_links.h"

#include "core/run.h"

namespace qm::EventLinks {

Links& Get() {
  return Run().Get<Links>();
}

void ActivateAdviceForSpecificQuestType(SelectorSkins event_id) {
  Get().ActivateAdviceForSpecificQuestType(event_id);
}

}  // namespace qm::EventLinks
