// A step of a screen loading: the loader polls `Execute` once per frame from the frame in which
// the step becomes current until it answers true. A step keeps its own state between polls and
// owns its own time limit; the loader only logs a step that keeps polling for long.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace qm::engine {

class LoadingStep {
 public:
  virtual ~LoadingStep() = default;
  // One poll; true when the step is done.
  virtual bool Execute() = 0;
  // The step's name in log lines.
  virtual std::string Name() const { return "game step"; }
};

using LoadingSteps = std::vector<std::unique_ptr<LoadingStep>>;

// The engine's own steps.
enum class StandardStep {
  PreCache,     // pre-caches the static resources
  Preload,      // calls the request's preload function
  Particles,    // loads the particle files the preload named
  Create,       // calls the request's create function and takes the new screen
  FadeIn,       // fades the new screen in; done when the fade-in has completed
  PreRender,    // renders the new screen once
  Textures,     // preloads the new screen's textures
  PostLoad,     // calls the request's post-load function, when there is one
  FriendsSync,  // waits until the friends service has finished synchronising
};

// "pre-cache", "preload", "particles", "create", "fade-in", "pre-render", "textures",
// "post-load", "friends-sync".
const char* StandardStepName(StandardStep step);

std::unique_ptr<LoadingStep> MakeStandardStep(StandardStep step);
// New steps of the given kinds, in that order.
LoadingSteps MakeSteps(const std::vector<StandardStep>& kinds);
// The nine standard steps in their order.
inline constexpr std::array<StandardStep, 9> kStandardStepOrder = {
    StandardStep::PreCache, StandardStep::Preload,  StandardStep::Particles,
    StandardStep::Create,   StandardStep::FadeIn,   StandardStep::PreRender,
    StandardStep::Textures, StandardStep::PostLoad, StandardStep::FriendsSync,
};
LoadingSteps StandardSteps();

}  // namespace qm::engine
