// The collections dialogs' links of the current run.
#include "game/collections/collection_dialog_links.h"

#include "core/run.h"

namespace qm::CollectionDialogLinks {

Links& Get() {
  return Run().Get<Links>();
}

}  // namespace qm::CollectionDialogLinks
