// The fourth step of the initial loading: the content-pack trigger settings. The triggers are
// not built yet, so the step has nothing to load and ends in its first poll.
#pragma once

#include <string>

#include "engine/loading_step.h"

namespace qm {

class BuildSettingsLoadCommand : public engine::LoadingStep {
 public:
  BuildSettingsLoadCommand() = default;
  bool Execute() override { return true; }
  std::string Name() const override { return "BuildSettingsLoadCommand"; }
};

}  // namespace qm
