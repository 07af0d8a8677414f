// The default tree of the player's save, read from its data unit.
#include "game/store/save_layout.h"

#include "core/data_text.h"
#include "game/data/units/unit_lookup.h"

namespace qm::SaveLayout {

TableRef CreateDefaultTree() {
  DataReadOptions options;
  options.root_name = kDefaultSaveRoot;
  return DeepCopy(RequireUnit(kDefaultSaveUnit, options));
}

}  // namespace qm::SaveLayout
