// The item info dialog's link.
#include "game/collections/item_info_dialog_links.h"

#include "core/error.h"
#include "core/run.h"

namespace qm::ItemInfoDialogLinks {

Links& Get() {
  return Run().Get<Links>();
}

void OpenInstanceOnlyButtonOk(engine::Screen* screen, std::string_view item_id) {
  Assert(screen != nullptr);
  Assert(!item_id.empty());
  Get().OpenInstanceOnlyButtonOk(screen, std::string(item_id));
}

}  // namespace qm::ItemInfoDialogLinks
