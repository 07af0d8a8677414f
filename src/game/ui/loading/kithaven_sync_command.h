// The step of the initial loading that synchronises the save with the friends service: it waits
// for the first connection state the service reports and, when that state is "connected", applies
// the cloud save when it was chosen (once the saves being written are on the disk, asked on each
// frame), merges the in-game payloads, restores the purchases the service kept and writes the
// save. The wait for a state is bounded: a service that reports no state within
// kConnectionWaitSeconds of frame time lets the loading go on without synchronising.
#pragma once

#include <string>

#include "engine/loading_step.h"

namespace qm {

class KithavenSyncCommand : public engine::LoadingStep {
 public:
  static constexpr double kConnectionWaitSeconds = 10;

  KithavenSyncCommand() = default;
  bool Execute() override;
  std::string Name() const override { return "KithavenSyncCommand"; }

  double elapsed_seconds() const { return elapsed_; }

 private:
  void Synchronise();
  double elapsed_ = 0;
};

}  // namespace qm
