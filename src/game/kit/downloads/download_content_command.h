// The eighth step of the initial loading: starts the background content downloads (it does not
// wait for them) and, in its second poll, opens the town map instead of a scene whose content
// pack is missing.
#pragma once

#include <string>

#include "engine/loading_step.h"

namespace qm {

class DownloadContentCommand : public engine::LoadingStep {
 public:
  // Passes the balance's number of simultaneous downloads to the download manager.
  DownloadContentCommand();
  bool Execute() override;
  std::string Name() const override { return "DownloadContentCommand"; }

 private:
  bool started_ = false;
};

}  // namespace qm
