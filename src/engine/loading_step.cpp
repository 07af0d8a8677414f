// The engine's standard loading steps; their work is the screen loader's.
#include "engine/loading_step.h"

#include "engine/screen_loader.h"

namespace qm::engine {

namespace {
// Ties a step kind to the loader's shared function and holds just the kind and a poll count.
class StandardLoadingStep : public LoadingStep {
 public:
  explicit StandardLoadingStep(StandardStep kind) : kind_(kind) {}
  // Passes the number of polls made before this one: 0 on the first call, 1 on the second. The
  // count is never reset, so a new loading needs new step objects.
  bool Execute() override { return ExecuteStandardStep(kind_, polls_++); }
  std::string Name() const override { return StandardStepName(kind_); }

 private:
  StandardStep kind_;
  int polls_ = 0;
};
}  // namespace

const char* StandardStepName(StandardStep step) {
  switch (step) {
    case StandardStep::PreCache:
      return "pre-cache";
    case StandardStep::Preload:
      return "preload";
    case StandardStep::Particles:
      return "particles";
    case StandardStep::Create:
      return "create";
    case StandardStep::FadeIn:
      return "fade-in";
    case StandardStep::PreRender:
      return "pre-render";
    case StandardStep::Textures:
      return "textures";
    case StandardStep::PostLoad:
      return "post-load";
    case StandardStep::FriendsSync:
      return "friends-sync";
  }
  // Reached only for a value outside the enum. With no default case, compilers can warn when a new
  // step lacks a name.
  return "step";
}

std::unique_ptr<LoadingStep> MakeStandardStep(StandardStep step) {
  return std::make_unique<StandardLoadingStep>(step);
}

// Every call builds new objects with their counts at 0; a kind listed twice gives two separate
// steps.
LoadingSteps MakeSteps(const std::vector<StandardStep>& kinds) {
  LoadingSteps steps;
  steps.reserve(kinds.size());
  for (StandardStep kind : kinds) steps.push_back(MakeStandardStep(kind));
  return steps;
}

LoadingSteps StandardSteps() {
  return MakeSteps(std::vector<StandardStep>(kStandardStepOrder.begin(), kStandardStepOrder.end()));
}

}  // namespace qm::engine
