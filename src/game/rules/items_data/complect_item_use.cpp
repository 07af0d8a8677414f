// Opening packages.
#include "game/rules/items_data/complect_item_use.h"

#include "core/error.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/item_in_scene_target.h"
#include "game/data/items_data/complect_items.h"
#include "game/profile/user/user_chest_offers.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_purchase_credit.h"
#include "game/profile/user/user_resources.h"

namespace qm::ComplectItemsFunctions {

// Opens packages in one of two ways, chosen for each record by GiveUse. The direct way draws the
// content, credits it, takes the package and then tells the screens; the chest way only queues the
// drawn content in the save as an award still to be given.
void UseComplectItems(const std::string& package_id) {
  Assert(!package_id.empty());
  if (User::GetItemQuantity(package_id) < 1) {
    engine::LogWarning("[complect] the package '" + package_id +
                       "' is not held: nothing is opened");
    return;
  }
  // Drawn once and kept, so the credit, the drop on the screen and the dialog all show the same
  // content.
  const Content content = GenerateComplectContent(package_id);
  const std::string cause(KalvoLogCause::CONVERTION);
  for (const Entry& entry : content.found_items) User::AddItem(entry.id, entry.quantity, cause);
  User::RemoveItem(package_id, 1, cause);
  // A package opens on whichever screen shows: its contents drop there when it can show them.
  engine::Screen* screen = engine::CurrentScreen();
  const TableRef found_items = FoundItemsTable(content.found_items);
  // The cast gives null for a screen that cannot show drops and also when there is no screen. Only
  // the display is skipped then; the credits around it do not depend on it.
  if (auto* target = dynamic_cast<ItemInSceneTarget*>(screen))
    target->AddItemInScene(0, content.coins, content.stamps, 0, found_items);
  User::AddResourcesInUserSave(0, content.coins, content.stamps, 0, cause);
  User::AddReceivedCoinsValue(Table::Map({{"purchased", content.coins}}));
  User::AddReceivedStampsValue(Table::Map({{"purchased", content.stamps}}));
  User::GetDelegates().onComplectOpened(package_id, found_items);
}

void UseChestOfferComplect(const std::string& package_id) {
  Assert(!package_id.empty());
  User::PushUnpackedChestOffer(ContentRecord(package_id, GenerateComplectContent(package_id), true,
                                             ChestOfferMode::GIVE_AWARD));
}

void GiveUse(CommonItemsData::ItemRecord& record) {
  // Any value but "chest", a missing one included, opens at once.
  if (record.data->RawGet("opening") == Value("chest"))
    record.ops.use_item_func = UseChestOfferComplect;
  else
    record.ops.use_item_func = UseComplectItems;
}

}  // namespace qm::ComplectItemsFunctions
