// The totem items' links of the current run.
#include "game/totems/totem_item_links.h"

#include "core/run.h"

namespace qm::TotemItemLinks {

Links& Get() {
  return Run().Get<Links>();
}

}  // namespace qm::TotemItemLinks
