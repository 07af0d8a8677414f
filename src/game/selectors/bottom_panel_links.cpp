// The bottom bar's links.
#include "game/selectors/bottom_panel_links.h"

#include "core/run.h"

namespace qm::BottomPanelLinks {

Links& Get() {
  return Run().Get<Links>();
}

}  // namespace qm::BottomPanelLinks
