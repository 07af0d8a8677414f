// The loading steps and loading views of a change of screen.
#include "game/ui/loading/loading_proxy.h"

#include <string>

#include "core/error.h"
#include "engine/dialog.h"
#include "engine/screen.h"
#include "game/bridges/downloads/build_settings_load_command.h"
#include "game/bridges/downloads/download_scripts_command.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/downloads/download_content_command.h"
#include "game/ui/loading/common_init_command.h"
#include "game/ui/loading/kithaven_init_command.h"
#include "game/ui/loading/kithaven_sync_command.h"
#include "game/ui/loading/kithaven_time_sync_command.h"
#include "game/ui/loading/load_user_data_command.h"
#include "game/ui/loading/loading_facebook_screen.h"
#include "game/ui/loading/loading_screen.h"

namespace qm::LoadingProxy {

namespace {

using engine::StandardStep;

// Only an absent id throws; an empty one passes, as the initial loading needs. The result still
// points at the caller's characters.
std::string_view RequireId(std::optional<std::string_view> screen_id) {
  if (!screen_id) throw GameError(kNilValuePassed);
  return *screen_id;
}

bool IsFacebookLogin(std::string_view screen_id) {
  return screen_id == LocationsId::FacebookLoginScreen;
}

// The eight game steps of the initial loading, built in their order.
void AppendGameSteps(engine::LoadingSteps& steps) {
  // The order carries dependencies. The save is loaded before the friends service's
  // synchronisation merges into it and writes it. The service's start comes before the
  // synchronisation too: KithavenSyncCommand answers done at once when Kithaven is not
  // initialised, so the other way round it would be skipped silently.
  steps.push_back(std::make_unique<DownloadScriptsCommand>());
  steps.push_back(std::make_unique<CommonInitCommand>());
  steps.push_back(std::make_unique<LoadUserDataCommand>());
  steps.push_back(std::make_unique<BuildSettingsLoadCommand>());
  steps.push_back(std::make_unique<KithavenInitCommand>());
  steps.push_back(std::make_unique<KithavenSyncCommand>());
  steps.push_back(std::make_unique<KithavenTimeSyncCommand>());
  steps.push_back(std::make_unique<DownloadContentCommand>());
}

}  // namespace

// The splash and the social login return their own lists before `initial` is looked at, so they
// never get the game steps. An empty id with `initial` set gets the eight game steps, then the
// standard ones.
engine::LoadingSteps CreateCommandsTable(std::optional<std::string_view> screen_id, bool initial) {
  const std::string_view id = RequireId(screen_id);
  if (id == LocationsId::SplashScreen) {
    return engine::MakeSteps({StandardStep::PreCache, StandardStep::Create, StandardStep::FadeIn,
                              StandardStep::PreRender, StandardStep::Textures});
  }
  if (IsFacebookLogin(id)) {
    return engine::MakeSteps({StandardStep::PreCache, StandardStep::Preload, StandardStep::Create,
                              StandardStep::FadeIn, StandardStep::PreRender, StandardStep::Textures,
                              StandardStep::PostLoad});
  }
  // The list is built anew on each call because steps carry progress of their own, such as the
  // elapsed time and phase of KithavenTimeSyncCommand; a used step could not start over.
  engine::LoadingSteps steps;
  if (initial) AppendGameSteps(steps);
  // Steps are held by unique pointers, so they are moved into the list, not copied.
  for (auto& step : engine::StandardSteps()) steps.push_back(std::move(step));
  return steps;
}

// The checks go from the cases without a view to the special one, and the ordinary view is what
// remains.
std::shared_ptr<engine::LoadingDialog> CreateLoadingView(std::optional<std::string_view> screen_id,
                                                         bool /*initial*/) {
  const std::string_view id = RequireId(screen_id);
  if (id == LocationsId::SplashScreen) return nullptr;
  // The views keep the id as a string of their own, so the borrowed characters are copied here.
  const std::string target(id);
  // The screen being left decides whether a loading view covers it.
  engine::Screen* current = engine::CurrentScreen();
  // Nothing is shown yet that a view would cover: the run's first screen appears by itself.
  if (!current) return nullptr;
  // Leaving the login screen for a map makes the social view with the map's id as its target;
  // since that is not the login id, the view shows the outcome of the login rather than its
  // progress.
  if (IsFacebookLogin(id) || (current && IsFacebookLogin(current->GetId())))
    return engine::MakeDialog<LoadingFacebookScreen>(target);
  return engine::MakeDialog<LoadingScreen>(target);
}

}  // namespace qm::LoadingProxy
