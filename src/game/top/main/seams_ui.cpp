// The seams of the screens-and-dialogs floor, filled with its modules: how each dialog does the
// steps that other features take on it by its id (DialogSteps).
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/screen.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_steps.h"
#include "game/top/main/seams.h"
#include "game/ui/collections/collections_dialog.h"
#include "game/ui/collections/item_info_dialog.h"
#include "game/ui/collections/wishlist_notices.h"
#include "game/ui/screens/results/ho_time_up_dialog.h"
#include "game/ui/selectors/friend_info_dialog.h"
#include "game/ui/selectors/level_cap_reached_dialog.h"
#include "game/ui/selectors/location_info_dialog.h"
#include "game/ui/selectors/selector_not_available_dialog.h"

namespace qm::Seams {

// Keeps no flag of its own, unlike most of the other floors: within `ConnectAll` it is that
// function's flag that holds it to one pass per run. Each step receives the screen by reference
// and therefore always has one; the dialogs take a pointer, hence the `&screen` throughout.
void ConnectUi() {
  using namespace DialogStepIds;
  DialogSteps::Add(kOpenNotAvailable, [](engine::Screen& screen, NotAvailableMode mode) {
    SelectorNotAvailableDialog::OpenInstance(&screen, mode);
  });
  DialogSteps::Add(kOpenItemInfo, [](engine::Screen& screen, std::string item) {
    ItemInfoDialog::OpenInstance(&screen, item);
  });
  DialogSteps::Add(kOpenItemInfoOkOnly, [](engine::Screen& screen, std::string item) {
    ItemInfoDialog::OpenInstanceOnlyButtonOk(&screen, item);
  });
  // Both arguments are strings, so the compiler wouldn't notice them swapped: the item comes
  // first, then the house.
  DialogSteps::Add(kOpenHouseItemInfo,
                   [](engine::Screen& screen, std::string item, std::string house) {
                     ItemInfoDialog::OpenInstanceHouse(&screen, item, house);
                   });
  // The step takes nothing but the screen. The missing friend (`std::nullopt`) and the USER key
  // are fixed here, so whoever takes the step needn't know them.
  DialogSteps::Add(kOpenOwnFriendInfo, [](engine::Screen& screen) {
    FriendInfoDialog::OpenInstance(&screen, std::nullopt, SaveAccessKey::USER);
  });
  DialogSteps::Add(kOpenLocationInfo, [](engine::Screen& screen, std::string location) {
    LocationInfoDialog::OpenInstance(&screen, location);
  });
  DialogSteps::Add(kOpenLevelCapReached,
                   [](engine::Screen& screen) { LevelCapReachedDialog::OpenInstance(&screen); });
  DialogSteps::Add(kPointAtCollection, [](engine::Screen& screen, std::string collection) {
    CollectionsDialog::AdviserGoToCollection(&screen, collection);
  });
  DialogSteps::Add(kUpdateCollections,
                   [](engine::Screen& screen) { CollectionsDialog::UpdateInstace(&screen, true); });
  // The callback is this function's own copy and isn't used again afterwards, so it is moved into
  // the dialog's call.
  DialogSteps::Add(kOpenDeleteFromWishlist, [](engine::Screen& screen, std::string item,
                                               std::function<void(const std::string&)> removed) {
    DeleteItemFromWishlistDialog::OpenInstance(&screen, item, std::move(removed));
  });
  // The one step here that answers: its result goes back through the return value, while the
  // others return nothing.
  DialogSteps::Add(kIsTimeUpOpen, [](engine::Screen& screen) {
    return HOTimeUpDialog::IsInstanceOpened(&screen);
  });
  DialogSteps::Add(kSetTimeUpQueued, [](engine::Screen& screen, bool queued) {
    HOTimeUpDialog::SetInstanceQueueed(&screen, queued);
  });
}

}  // namespace qm::Seams
