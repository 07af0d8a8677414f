// The map skins' particle effects of the run.
#include "game/data/items_data/selector_skin_effects.h"

#include "core/run.h"

namespace qm::SelectorSkinManager {

State& Data() {
  return Run().Get<State>();
}

}  // namespace qm::SelectorSkinManager
