// The save-loading step of the initial loading.
#include "game/ui/loading/load_user_data_command.h"
#include "game/ui/tutorial/adviser.h"

#include <clocale>

#include "core/run.h"
#include "engine/html_log.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/bridges/system/kalvo_offer_manager.h"
#include "game/bridges/system/khvl_popup_manager.h"
#include "game/bridges/system/purchase_restore.h"
#include "game/data/items_data/artifacts_items_base.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/common_achievements.h"
#include "game/data/items_data/common_items.h"
#include "game/data/items_data/common_locations.h"
#include "game/data/items_data/common_shop_data.h"
#include "game/data/items_data/totem_items.h"
#include "game/kit/managers/screen_manager.h"
#include "game/profile/user/user_profile.h"
#include "game/profile/user/user_session.h"
#include "game/rules/achievements/achievement_system.h"
#include "game/rules/managers/quest_callables.h"
#include "game/rules/managers/quest_manager.h"
#include "game/store/user_saves.h"
#include "game/ui/quest/quests_function.h"

namespace qm {

namespace {

// A new game in place of a save that is missing or could not be used.
void StartNewGame() {
  UserSaves::CreateNewUserData();
  UserSaves::SetDataFound(false);
  UserSaves::PushScreenHistoryData(Table::Map({{"id", "SelectorScreen"}, {"type", "adventure"}}));
  UserSaves::Data()->Set("created", true);
  KalvoLogStartingResources();
}

// Store purchases open to this home that the save lacks (paid for before a save was lost or
// answered too late for the save that followed) are credited, each once, once the player's state
// the balance reads is installed; a new game, or a save that took any, is written with them, after
// which the store finishes them.
void RestoreStorePurchases(bool new_game) {
  const int credited = UserSaves::RestoreInAppPurchases();
  if ((new_game || credited > 0) && !UserSaves::SaveData())
    engine::LogWarning(new_game ? "[loading] the new game could not be written yet"
                                : "[loading] the restored purchases could not be written yet");
}

}  // namespace

bool LoadUserDataCommand::Execute() {
  if (halted_) return false;
  // The common data: the achievement data, the totems, and the collection and artifact
  // registries load as their modules do (the two registries put their items into the item
  // registry as they load), then the achievement index, then the item catalogue itself.
  CommonAchievementsData::Load();
  TotemItems::Load();
  CollectionsItemsBase::Load();
  ArtifactsItemsBase::Load();
  CommonAchievements::Initialize();
  AchievementSystem::InitializeGroups();
  CommonItems::LoadData();

  UserSaves::Prepare();
  const bool loaded = UserSaves::LoadUserData([] {});
  if (!loaded && UserSaves::IsHalted()) {
    // The backup could not be read: its box repeats and the game goes no further.
    halted_ = true;
    engine::LogWarning("[loading] stopped: the saved game could not be loaded");
    return false;
  }
  if (!loaded) StartNewGame();

  KalvoOfferManager::Init();
  KHVLPopupManager::Init();
  KHVLTabManager::Init();

  QuestsFunction::RegisterActions();
  QuestCallables::RegisterProfileCallables();
  QuestManager::Initialize();
  CommonShopData::Initialize();
  CommonLocations::Initialize();
  User::Initialize();
  RestoreStorePurchases(!loaded);
  Adviser::Initialize();

  User::setGameStartTime();
  User::setGameSessionStartTime();

  // Numbers written as text from here on use a decimal point whatever the device's language.
  std::setlocale(LC_NUMERIC, "C");

  ScreenManager::InstallInitialScreen(ScreenManager::GetInitialScreenData().screen_id);
  return true;
}

}  // namespace qm
