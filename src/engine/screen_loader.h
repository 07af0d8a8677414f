// The screen loader: the one way a screen becomes current. A request names the target, its
// preload, create and post-load functions, its loading steps and its loading view; the loader
// runs it over several frames, one unit of work a frame:
//   1. the frame it starts: the view opens (step 0 of N is told); the current screen, if any,
//      starts its fade-out (OnFadeOut);
//   2. frames of the fade-out; when it has run its time the old screen is unloaded and deleted;
//   3. one `Execute` poll of the current step per frame; a step that answers true hands over to
//      the next one, polled from the next frame on (the view is told of every change);
//   4. when the last step is done: the view is told N of N and closes, and a reload's completion
//      callback gets whether a screen was created.
// A step that throws is reported, counts as done and marks the loading failed. Steps own their
// time limits; a step still polling after `kStepPollWarningMs` (and after each further span) is
// logged as a warning with its number and name.
//
// A request made while a loading runs is queued and runs when the current one ends; a newer
// request replaces the queued one (a replaced reload's callback gets false). Both are logged.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/loading_dialog.h"
#include "engine/loading_step.h"
#include "engine/screen.h"

namespace qm::engine {

struct LoadRequest {
  std::string screen_id;
  std::function<void()> preload;
  std::function<ScreenRef()> create;
  std::function<void()> post_load;
  LoadingSteps steps;  // empty: the nine standard steps
  std::shared_ptr<LoadingDialog> view;
  // Reloads only: called at the end with true when a screen was created.
  std::function<void(bool success)> on_complete;
};

// What the engine is doing: running the current screen, or loading (or changing) a screen.
enum class ProcessState { Update, Loading };

// Hands over a change of screen.
void LoadScreen(LoadRequest request);
// Rebuilds the current screen: like a change of screen, and `on_complete` is called at the end.
void ReloadScreen(LoadRequest request);

ProcessState GetProcessState();
bool IsLoading();
// The id of the loading in progress (empty when none) and of the queued one.
std::string LoadingScreenId();
std::string QueuedScreenId();

// Replace the functions of the loading in progress (the steps that load the save do). Raises a
// GameAssertion when no loading runs.
void SetPreload(std::function<void()> preload);
void SetCreate(std::function<ScreenRef()> create);
void SetPostLoad(std::function<void()> post_load);

// The step polled now (from 0), the number of steps, and how often the current step was polled.
int CurrentStepIndex();
int StepCount();
int CurrentStepPolls();

// What the pre-cache, particles, pre-render, textures and friends-sync steps do: polled like a
// step until it answers true (none: the step is done at once). Raises a GameAssertion for the
// other standard steps, whose work is the loader's own.
void SetStandardStepAction(StandardStep step, std::function<bool()> action);

// A step polled this long (ms of game time) is logged as still polling, and again after each span.
inline constexpr double kStepPollWarningMs = 10000;

// Registers the loader's per-frame step and the key and focus routing to the current screen with
// the engine (loading does it by itself; the host may call it earlier so input finds the screen).
void InstallScreenLoader();

// The work of a standard step, for `MakeStandardStep`'s steps: one poll; true when done.
bool ExecuteStandardStep(StandardStep step, int poll);

}  // namespace qm::engine
