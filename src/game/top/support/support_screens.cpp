// The support screens.
#include "game/top/support/support_screens.h"

#include <utility>

#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/settings_file.h"
#include "engine/timer.h"
#include "game/data/balance/balance_proxy.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/kit/managers/screen_manager.h"
#include "game/kit/screens/screen_registry.h"
#include "game/profile/user/user_profile.h"
#include "game/profile/user/user_session.h"
#include "game/store/user_saves.h"
#include "game/store/user_saves_files.h"
#include "game/top/support/check_point_replacement.h"

namespace qm {

namespace {

template <class S>
void DefineClass(std::string_view id) {
  // The registry gets a factory, not a screen. The lambda captures nothing, since the class is
  // fixed by the template, and it receives the id at each call.
  ScreenRegistry::DefineScreenClass(std::string(id), [](const std::string& screen_id) {
    return engine::MakeScreen<S>(screen_id);
  });
}

// Kept as a plain function because Define uses it twice, once directly and once as the module's
// definition.
void DefineClasses() {
  DefineClass<SupportSplashScreen>(SupportLocationsId::SplashScreen);
  DefineClass<SupportNewGameSplashScreen>(SupportLocationsId::NewGameSplashScreen);
  DefineClass<SupportReloadHOScreen>(SupportLocationsId::ReloadHOScreen);
  DefineClass<SupportReloadScreen>(SupportLocationsId::ReloadScreen);
}

// The player's save files go: the save, its backup and their checksums, and nothing else of the
// save folder. What the store knew of them goes with them.
void RemoveSaveFiles() {
  const engine::SettingsFile& settings = engine::Settings();
  // The folder is only looked up, not created, since there is nothing to remove in a folder that
  // does not exist.
  const std::string folder =
      engine::RequestUserFolder(settings.GetString("game", "path_prefix", ""),
                                settings.GetString("game", "title", "NOT FOUND"),
                                settings.GetString("game", "path_postfix", ""), /*create=*/false);
  // Any save still being written is finished first; otherwise it could put a file back after its
  // removal.
  UserSaves::FinishSaving();
  for (std::string_view file : SupportNewGameSplashScreen::kRemovedFiles) {
    const std::string path = folder + "/" + std::string(file);
    // A missing file is normal, for instance when no backup has been made yet, so it is passed
    // over without a warning.
    if (!engine::FileExists(path)) continue;
    std::string error;
    // A failed removal is only logged, and the loop goes on to the remaining files.
    if (!engine::RemoveFile(path, &error))
      engine::LogWarning("[support] new game: couldn't remove " + path + ": " + error);
  }
  UserSaves::ForgetFile(UserSaves::UserFileName);
}

}  // namespace

void SupportTimedScreen::Define() {
  DefineClasses();
  ScreenRegistry::DefineModule(kModule, DefineClasses);
}

SupportTimedScreen::SupportTimedScreen(std::string id) : engine::Screen(std::move(id)) {
  // The timer is created here but not started. Its handler calls a pure virtual method, which is
  // sound because the timer runs only from StartTimer, after the derived screen is fully built.
  AddTimer(kTimerId).SetHandler([this](engine::Timer&) { onSupporTimeElapsed(); });
}

// This does not start the timer. Each derived screen calls it first, does its own work and then
// calls StartTimer, so the delay counts from the end of that work.
void SupportTimedScreen::OnFadeIn() {
  engine::Screen::OnFadeIn();
}

void SupportTimedScreen::StartTimer() {
  if (engine::Timer* timer = GetTimer(kTimerId)) timer->Run(kDelayMs);
}

// ---------------------------------------------------------------- the checkpoint

void SupportSplashScreen::OnFadeIn() {
  SupportTimedScreen::OnFadeIn();
  // The save is replaced before the timer starts, so the town map is entered with the checkpoint
  // already in place.
  Support::ReplaceWithCheckPoint();
  StartTimer();
}

void SupportSplashScreen::onSupporTimeElapsed() {
  ScreenManager::Fade(LocationsId::SelectorScreen);
}

// ---------------------------------------------------------------- the new game

void SupportNewGameSplashScreen::OnFadeIn() {
  SupportTimedScreen::OnFadeIn();
  StartTimer();
}

void SupportNewGameSplashScreen::onSupporTimeElapsed() {
  // The order matters: the old files go first, then new data is created and marked, and SaveData
  // writes it only after balance and user have been set up from it.
  RemoveSaveFiles();
  UserSaves::CreateNewUserData();
  UserSaves::PushScreenHistoryData(
      Table::Map({{"id", std::string(LocationsId::SelectorScreen)}, {"type", "adventure"}}));
  // Taken after CreateNewUserData, so the marks below land in the new save and not in the old one.
  const TableRef& save = UserSaves::Data();
  save->Set("created", true);
  save->Set("support_is_actual_save", true);
  save->Set("is_start_new_game_save", true);
  engine::WriteLog("# Start_new_game Cheat");
  save->Set("is_friends_available", true);
  Balance::Proxy::Reload();
  User::Initialize();
  UserSaves::SaveData();
  ScreenManager::Fade(LocationsId::SelectorScreen);
}

// ---------------------------------------------------------------- the scene reload

void SupportReloadHOScreen::OnFadeIn() {
  SupportTimedScreen::OnFadeIn();
  // Without a recorded screen the id is empty; the lookup below then finds no row, and the timer's
  // handler falls back to the town map.
  screne_id_ = User::GetCurrentScreenId().value_or("");
  const ScreenRegistry::Row* row = ScreenRegistry::Find(screne_id_);
  // Both an unknown scene and a known one without a reload step end in the warning. The timer
  // starts in either case, so the screen still fades on, and a known scene is returned to even
  // though nothing was reloaded.
  if (row && row->reload) {
    row->reload();
  } else {
    engine::LogWarning("[support] scene reload: '" + screne_id_ + "' has no reload step");
  }
  StartTimer();
}

void SupportReloadHOScreen::onSupporTimeElapsed() {
  // A screen the registry does not know (none was recorded) gives way to the town map.
  ScreenManager::Fade(ScreenRegistry::Find(screne_id_) ? screne_id_
                                                       : std::string(LocationsId::SelectorScreen));
}

// ---------------------------------------------------------------- the collections reload

void SupportReloadScreen::OnFadeIn() {
  SupportTimedScreen::OnFadeIn();
  StartTimer();
}

void SupportReloadScreen::ReloadFile() {
  ScreenRegistry::ReadModuleAnew(kCollectionsDialogModule);
  ScreenRegistry::ReadModuleAnew(kCollectionItemsModule);
  // Loaded last, after both modules have been read anew, so the collection data is built from the
  // fresh definitions.
  CollectionsItemsBase::Load();
}

void SupportReloadScreen::onSupporTimeElapsed() {
  ReloadFile();
  ScreenManager::Fade(LocationsId::SelectorScreen);
}

}  // namespace qm
