// What the collections' dialogs ask of modules that stand outside the game's own code or are not
// part of it yet: the house-upgrade dialog that follows a collection whose house lists effects for
// it, the social block's post of a compiled collection, the amulet use dialog an artifact offers,
// the tutorial's pending stage, the collections dialog and the adviser's find-item hint.
#pragma once

#include <string>

#include "core/value.h"
#include "game/balance/balance_locations.h"
#include "game/base/link.h"

namespace qm::engine {
class Screen;
}

namespace qm::CollectionDialogLinks {

struct Links {
  // OpenInstance of CollectionUpgradeHouseDialog on the screen.
  Link<void(engine::Screen* screen, const std::string& final_item_id)>
      OpenCollectionUpgradeHouseDialog{"CollectionUpgradeHouseDialog::OpenInstance"};
  // The social block's post of a compile: the message to Facebook and Twitter, each network when
  // its box is ticked, with the award of a post and the post type "post_collection".
  Link<void(const std::string& message, const std::string& final_item_id)> PostCollectionCompiled{
      "SocialWebObject::sendFacebookInfo"};
  // AmuletUseDialog::OpenInstance: offers the amulet from the inventory.
  Link<void(engine::Screen* screen, const std::string& amulet_id)> OpenAmuletUseDialog{
      "AmuletUseDialog::OpenInstance"};
  // CollectionsDialog::IsInstanceOpen: the screen's collections dialog is open or opening.
  Link<bool(engine::Screen* screen)> IsCollectionsDialogOpen{"CollectionsDialog::IsInstanceOpen"};
  // CollectionsDialog::ScrollToCollection: opens the collections dialog on top at the item's
  // collection, pointing at the item, for the save of the access key.
  Link<void(engine::Screen* screen, const std::string& item_id, const std::string& access_key)>
      ScrollToCollection{"CollectionsDialog::ScrollToCollection"};
  // CollectionsDialog::OpenInstance at the end of the queue for the player's save, on the tab at
  // the page (the set's position in its catalogue).
  Link<void(engine::Screen* screen, const std::string& tab, int page)> OpenCollectionsDialogAt{
      "CollectionsDialog::OpenInstance"};
  // CollectionsDialog::CloseInstance.
  Link<void(engine::Screen* screen)> CloseCollectionsDialog{"CollectionsDialog::CloseInstance"};
  // Adviser::activateAdviceFindCollectionItem: the find-item hint aimed at the first house (and,
  // without a season or event, its first scene).
  Link<void(const std::string& item_id, const Balance::ItemLocations& where, const Value& season)>
      ActivateAdviceFindCollectionItem{"Adviser::activateAdviceFindCollectionItem"};
};

// The links of the current run.
Links& Get();

}  // namespace qm::CollectionDialogLinks
