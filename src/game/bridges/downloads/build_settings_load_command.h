// The fourth step of the initial loading: the pack settings that say which downloads each player
// level calls for. It takes one frame; a file that cannot be read leaves the settings unloaded.
#pragma once

#include <string>

#include "engine/loading_step.h"

namespace qm {

class BuildSettingsLoadCommand : public engine::LoadingStep {
 public:
  BuildSettingsLoadCommand() = default;
  bool Execute() override;
  std::string Name() const override { return "BuildSettingsLoadCommand"; }
};

}  // namespace qm
