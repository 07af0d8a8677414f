// The screen manager: fades, the initial loading and the reloads.
#include "game/kit/managers/screen_manager.h"

#include <algorithm>
#include <utility>

#include "core/error.h"
#include "core/run.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "engine/screen_loader.h"
#include "game/bridges/kithaven/kithaven.h"
#include "game/data/balance/balance_proxy.h"
#include "game/kit/base/script_base_screen.h"
#include "game/kit/managers/audio_manager.h"
#include "game/profile/user/kalvo_log_records.h"
#include "game/profile/user/user_session.h"
#include "game/store/user_saves.h"

namespace qm::ScreenManager {

namespace {

// Turns a screen id into a load request for the engine. FindScreen answers from the registry copy
// that Initialize fills, so Initialize must run before any fade or reload. Fades and reloads take
// preload and create from a row, while the initial loading starts with neither, because its screen
// depends on the save; InstallInitialScreen supplies them while that loading runs. NextScreen and
// isInitialLoading in the shared State tell other code, such as the music fade, which change is
// under way.
State& S() {
  return Run().Get<State>();
}

[[noreturn]] void MissingScreen(std::string_view screen_id) {
  throw GameError("\n\nCan't find screen with ID '" + std::string(screen_id) + "'.");
}

// Turns a missing row into the error, so callers can use the result unchecked. The reference
// points into State's map and outlives the call.
const ScreenRegistry::Row& RequireScreen(std::string_view screen_id) {
  const ScreenRegistry::Row* row = FindScreen(screen_id);
  if (!row) MissingScreen(screen_id);
  return *row;
}

// The view of a loading; a view that cannot be built is reported and the loading goes on
// without one.
std::shared_ptr<engine::LoadingDialog> BuildView(std::string_view screen_id, bool initial) {
  std::shared_ptr<engine::LoadingDialog> view;
  const auto& seam = S().loading_view;
  if (!seam) return nullptr;
  if (!engine::Guard([&] { view = seam(screen_id, initial); })) return nullptr;
  return view;
}

// The steps of a loading.
engine::LoadingSteps BuildSteps(std::string_view screen_id, bool initial) {
  const auto& seam = S().loading_steps;
  return seam ? seam(screen_id, initial) : engine::StandardSteps();
}

// Leaves NextScreen and the save's next screen untouched, since the player stays on the same
// screen. A row without a create function is only logged, and the request goes on with it empty.
void Reload(std::function<void(bool)> on_complete, bool with_view) {
  // The screen manager reloads the screen that shows.
  engine::Screen* screen = engine::CurrentScreen();
  Assert(screen != nullptr);
  const std::string id = screen->GetId();
  engine::WriteLog("[game] Reloading screen with ID '" + id + "'.");
  const ScreenRegistry::Row& row = RequireScreen(id);
  engine::LoadRequest request;
  request.screen_id = id;
  request.preload = MakePreloadWrapper(row);
  if (!row.create) engine::WriteLog("[game] create function not found");
  request.create = row.create;
  request.steps = BuildSteps(id, false);
  if (with_view) request.view = BuildView(id, false);
  request.on_complete = std::move(on_complete);
  engine::ReloadScreen(std::move(request));
}

// A fade to the row's screen.
void FadeWith(const ScreenRegistry::Row& row, std::string_view screen_id) {
  const std::string id(screen_id);
  engine::FadeOutAmbient();
  State& s = S();
  // Set before the load starts, because AudioManager::MusicFadeOut compares the current track with
  // this screen's.
  s.NextScreen = id;
  s.isInitialLoading = false;
  // For a listed screen the save keeps whatever next screen it had: a fade to CreditsScreen
  // records nothing, so a restart does not land on the credits.
  if (!IsInResumeList(id)) User::SetNextScreenId(id);

  engine::LoadRequest request;
  request.screen_id = id;
  request.preload = MakePreloadWrapper(row);
  request.create = row.create;
  request.steps = BuildSteps(id, false);
  request.view = BuildView(id, false);
  engine::LoadScreen(std::move(request));
}

// Writes to the save, so it can run only once the loading steps have loaded one; LoadInitialScreen
// passes it as the post-load for that reason.
void InitialPostLoad() {
  Kithaven::SetGameInitialLoading(false);
  engine::WriteLog("[loading] completed");
  UserSaves::Data()->Set("kalvo_events", Table::New());
  KalvoLogRecords::setKalvoOffer("appOpen", true);
}

}  // namespace

void Initialize() {
  State& s = S();
  for (const ScreenRegistry::Row& row : ScreenRegistry::Rows()) {
    // The first row with an id wins. A second call to Initialize would therefore change no row and
    // log every one as a duplicate.
    if (s.Screens.count(row.id) != 0) {
      engine::WriteLog("Screen '" + row.id + "' dublicate found");
      continue;
    }
    s.Screens.emplace(row.id, row);
  }
  if (s.build_loading_hints) s.build_loading_hints();
}

void Fade(std::optional<std::string_view> screen_id) {
  // Only an absent id ends here; an empty text goes on to RequireScreen and is looked up like any
  // other id.
  if (!screen_id) throw GameError("\n\nNil value passed while trying to fade to another screen.");
  FadeWith(RequireScreen(*screen_id), *screen_id);
}

std::string GetFadingScreenId() {
  // Tells the profile which ids may be resumed from the save's current screen. It asks the
  // registry itself, not the manager's copy, so the answer does not depend on Initialize.
  return User::GetFadingScreenId([](std::string_view screen_id) {
    const ScreenRegistry::Row* row = ScreenRegistry::Find(screen_id);
    return row && (row->kind == ScreenRegistry::RowKind::Hidden ||
                   row->kind == ScreenRegistry::RowKind::Puzzle);
  });
}

InitialScreenData GetInitialScreenData() {
  InitialScreenData data;
  data.screen_id = GetFadingScreenId();
  data.row = FindScreen(data.screen_id);
  if (!data.row && data.screen_id != kTownMap) {
    // A save may name a screen this build does not have: the game opens on the town map.
    engine::LogWarning("[loading] the saved screen '" + data.screen_id +
                       "' is not known; the town map opens instead");
    // The id and the row change together, so callers never get the town map's row under the
    // unknown id.
    data.screen_id = std::string(kTownMap);
    data.row = FindScreen(kTownMap);
  }
  return data;
}

void InstallInitialScreen(std::string_view screen_id) {
  const ScreenRegistry::Row* row = FindScreen(screen_id);
  if (!row) row = FindScreen(kTownMap);
  if (!row) {
    engine::LogError("[loading] no screen to open after the loading: '" + std::string(screen_id) +
                     "' and the town map have no registry row");
    return;
  }
  // Both come from the same row; replacing just one would preload one screen and create another.
  engine::SetPreload(MakePreloadWrapper(*row));
  engine::SetCreate(row->create);
}

void LoadInitialScreen() {
  // InitialPostLoad does not clear this flag; it stays true until the next Fade or a
  // SetInitialLoading(false).
  S().isInitialLoading = true;
  engine::LoadRequest request;
  request.screen_id = "";
  request.steps = BuildSteps("", true);
  request.view = BuildView("", true);
  request.post_load = InitialPostLoad;
  engine::LoadScreen(std::move(request));
}

void ReloadCurrentScreen(std::function<void(bool)> on_complete) {
  // The screen manager reloads the screen that shows, when one does.
  if (!engine::CurrentScreen()) {
    // Reported as success, so a caller waiting for the callback is not left hanging when there is
    // nothing to reload.
    if (on_complete) on_complete(true);
    return;
  }
  Reload(std::move(on_complete), false);
}

void ReloadCurrentScreenWithLoadingView(std::function<void(bool)> on_complete) {
  Reload(std::move(on_complete), true);
}

std::function<void()> MakePreloadWrapper(const ScreenRegistry::Row& row) {
  // The function is copied into the wrapper because the loader runs it later; the wrapper then
  // does not depend on the row still existing. The refreshes come first so that the row's own
  // preload already works with the updated balance.
  std::function<void()> preload = row.preload;
  return [preload] {
    Balance::Proxy::Refresh();
    Kithaven::Refresh();
    if (preload) preload();
  };
}

// The pointer stays valid while State lives, because map entries do not move when others are added
// and nothing here removes them.
const ScreenRegistry::Row* FindScreen(std::string_view screen_id) {
  const State& s = S();
  auto it = s.Screens.find(screen_id);
  return it == s.Screens.end() ? nullptr : &it->second;
}

bool IsInResumeList(std::string_view screen_id) {
  return std::find(std::begin(kResumeList), std::end(kResumeList), screen_id) !=
         std::end(kResumeList);
}

const std::string& NextScreen() {
  return S().NextScreen;
}

// Changes only the manager's state; unlike Fade, it does not record the id in the save.
void SetNextScreen(std::string screen_id) {
  S().NextScreen = std::move(screen_id);
}

bool isInitialLoading() {
  return S().isInitialLoading;
}

void SetInitialLoading(bool on) {
  S().isInitialLoading = on;
}

}  // namespace qm::ScreenManager
