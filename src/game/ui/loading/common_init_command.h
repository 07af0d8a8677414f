// The common initialisation step of the initial loading: the Twitter bridge, when the platform
// offers one, with the text of its tweet button.
#pragma once

#include <string>

#include "engine/loading_step.h"

namespace qm {

class CommonInitCommand : public engine::LoadingStep {
 public:
  CommonInitCommand() = default;
  bool Execute() override;
  std::string Name() const override { return "CommonInitCommand"; }
};

}  // namespace qm
