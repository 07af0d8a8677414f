// The one road by which the game changes screens. `Fade` looks the target up in the manager's
// copy of the screen registry, records it as the save's next screen (so that a game killed during
// the loading starts again there), fades the ambient sound out and hands the engine's loader the
// target's loading steps, its loading view and a preload that first applies a downloaded balance
// update and a pending friends-service refresh. `LoadInitialScreen` starts the initial loading
// after the splash; the reloads rebuild the current screen in place when the friends service has
// swapped the player's save.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/loading_dialog.h"
#include "engine/loading_step.h"
#include "game/kit/screens/screen_registry.h"

namespace qm::ScreenManager {

// The screens never recorded as the save's next screen, so a restart never resumes on them: every
// support and test screen (the checkpoint, new-game and reload splashes among them), the splash, a
// friend's town, the map reload, the credits and the social login.
inline constexpr std::string_view kResumeList[] = {
    "TestFriendsScreen",   "TestCollectionsScreen", "SupportGodModeScreen",
    "SplashScreen",        "FriendSelectorScreen",  "SelectorReloadScreen",
    "CreditsScreen",       "FacebookLoginScreen",   "TestScreen",
    "TestDialogScreen",    "SupportSplashScreen",   "SupportNewGameSplashScreen",
    "SupportReloadScreen", "SupportReloadHOScreen",
};
// The town map: the screen a game opens when the save names none it can open.
inline constexpr std::string_view kTownMap = "SelectorScreen";

struct State {
  // The copy of the screen registry, by screen id.
  std::map<std::string, ScreenRegistry::Row, std::less<>> Screens;
  // The id the last Fade is going to; empty before the first and after the game's exit.
  std::string NextScreen;
  bool isInitialLoading = false;
  // What the screens floor gives at start-up: the loading steps and the loading view of a change
  // (to the screen's id, the empty id for the initial loading; whether it is the initial one),
  // and the building of the loading hints. Left empty: the engine's standard steps, no view and
  // no hints.
  std::function<engine::LoadingSteps(std::string_view screen_id, bool initial)> loading_steps;
  std::function<std::shared_ptr<engine::LoadingDialog>(std::string_view screen_id, bool initial)>
      loading_view;
  std::function<void()> build_loading_hints;
};

// Copies every registry row into Screens; a row whose id is already there is left out and logged
// "Screen '<id>' dublicate found". Puts the manager's answers into the screen base and the audio
// manager, tells the player profile which screens the registry has, and builds the loading hints.
void Initialize();

// Changes to the screen with that id (over later frames). No id: GameError "\n\nNil value passed
// while trying to fade to another screen."; an id without a row: GameError "\n\nCan't find screen
// with ID '<id>'.", raised before anything changes.
void Fade(std::optional<std::string_view> screen_id);

struct InitialScreenData {
  const ScreenRegistry::Row* row = nullptr;  // none only while the registry has no town map
  std::string screen_id;
};
// The screen the game opens after the initial loading: GetFadingScreenId, with the town map in
// place of an id that has no row.
InitialScreenData GetInitialScreenData();
// The save's next screen when set; else its current screen when that has a scene's or a
// mini-game's row; else the town map (User::GetFadingScreenId over the registry).
std::string GetFadingScreenId();

// Starts the initial loading: the eight game steps and the standard ones, the initial loading
// view, and a post-load that ends the friends service's initial-loading mode, logs
// "[loading] completed", empties the save's `kalvo_events` and marks the "appOpen" offer waiting.
void LoadInitialScreen();

// Rebuilds the current screen without a loading view and calls `on_complete(success)` when done
// (at once with true when no screen is shown). An id without a row raises the missing-screen
// error.
void ReloadCurrentScreen(std::function<void(bool)> on_complete);
// The same with the loading view of the current screen's id; a current screen is required.
void ReloadCurrentScreenWithLoadingView(std::function<void(bool)> on_complete);

// The preload every request carries: the balance refresh, the friends-service refresh, then the
// row's own preload when it has one.
std::function<void()> MakePreloadWrapper(const ScreenRegistry::Row& row);
// Puts the preload wrapper and the create function of that screen into the loading in progress
// (the steps that load the save do); the town map stands in for an id without a row.
void InstallInitialScreen(std::string_view screen_id);

// The manager's copy of a row, or none.
const ScreenRegistry::Row* FindScreen(std::string_view screen_id);
bool IsInResumeList(std::string_view screen_id);

const std::string& NextScreen();
void SetNextScreen(std::string screen_id);
bool isInitialLoading();
// The friends-service bridge clears it when it swaps the player's save.
void SetInitialLoading(bool on);

}  // namespace qm::ScreenManager
