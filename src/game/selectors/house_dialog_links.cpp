// The house dialog's links of the current run.
#include "game/selectors/house_dialog_links.h"

#include "core/run.h"

namespace qm::HouseDialogLinks {

Links& Get() {
  return Run().Get<Links>();
}

}  // namespace qm::HouseDialogLinks
