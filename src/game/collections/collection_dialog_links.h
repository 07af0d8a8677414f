// What the collections' dialogs ask of modules that stand outside the game's own code or are not
// part of it yet: the house-upgrade dialog that follows a collection whose house lists effects for
// it, the social block's post of a compiled collection, the amulet use dialog an artifact offers
// and the tutorial's pending stage.
#pragma once

#include <string>

#include "game/base/link.h"

namespace qm::engine {
class Screen;
}

namespace qm::CollectionDialogLinks {

struct Links {
  // OpenInstance of CollectionUpgradeHouseDialog on the screen.
  Link<void(engine::Screen* screen, const std::string& final_item_id)>
      OpenCollectionUpgradeHouseDialog{"CollectionUpgradeHouseDialog::OpenInstance"};
  // AmuletUseDialog::OpenInstance: offers the amulet from the inventory.
  Link<void(engine::Screen* screen, const std::string& amulet_id)> OpenAmuletUseDialog{
      "AmuletUseDialog::OpenInstance"};
  // Tutorial::IsNeedToProcessStage: a tutorial stage waits to run.
  Link<bool()> TutorialIsNeedToProcessStage{"Tutorial::IsNeedToProcessStage"};
};

// The links of the current run.
Links& Get();

}  // namespace qm::CollectionDialogLinks
