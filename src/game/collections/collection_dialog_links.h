// What the player profile asks of the collections module when a collection or an artifact set is
// compiled: the house-upgrade dialog of a collection whose house lists effects for it, or the
// plain compiled-collection notice. The links stand until the collections dialogs are built.
#pragma once

#include <string>

#include "game/base/link.h"

namespace qm::engine {
class Screen;
}

namespace qm::CollectionDialogLinks {

struct Links {
  // OpenInstance of CollectionUpgradeHouseDialog / CollectionCompiledNotifyDialog on the screen.
  Link<void(engine::Screen* screen, const std::string& final_item_id)>
      OpenCollectionUpgradeHouseDialog{"CollectionUpgradeHouseDialog::OpenInstance"};
  Link<void(engine::Screen* screen, const std::string& final_item_id)>
      OpenCollectionCompiledNotifyDialog{"CollectionCompiledNotifyDialog::OpenInstance"};
};

// The links of the current run.
Links& Get();

}  // namespace qm::CollectionDialogLinks
