// The first step of the initial loading: the logic pack named by the balance. This build never
// runs downloaded code: with a link the step asks for the pack, waits for it at most
// kWaitSeconds of frame time, and logs what became of it; a downloaded pack is neither mounted
// nor run.
#pragma once

#include <optional>
#include <string>

#include "engine/loading_step.h"

namespace qm {

class DownloadScriptsCommand : public engine::LoadingStep {
 public:
  static constexpr const char* kDownloadId = "scripts";
  static constexpr double kWaitSeconds = 30;

  // Refreshes the balance and reads the link.
  DownloadScriptsCommand();
  bool Execute() override;
  std::string Name() const override { return "DownloadScriptsCommand"; }

  const std::optional<std::string>& link() const { return link_; }

 private:
  enum class Phase { Query, Wait };
  Phase phase_ = Phase::Query;
  std::optional<std::string> link_;
  double elapsed_ = 0;
};

}  // namespace qm
