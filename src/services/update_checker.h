// The update checker: given a descriptor (the watched data folder, the game version, an interval
// and three callbacks) it checks for new data files every `interval` seconds, announces that
// downloaded updates are ready, and on request applies them, leaving the new copies under the
// cache folder ("cache/" + the watched folder).
#pragma once

#include <functional>
#include <string>

namespace qm::services {

struct UpdateCheckerCallbacks {
  std::function<void()> updates_ready;
  std::function<void()> apply_updates_started;
  std::function<void(bool applied)> apply_updates_finished;
};

struct UpdateCheckerDescriptor {
  std::string name;      // the watched folder, "assets/downloadable"
  std::string version;   // the running game version
  double interval = 15;  // seconds between checks
  UpdateCheckerCallbacks callbacks;
};

class UpdateChecker {
 public:
  virtual ~UpdateChecker() = default;
  // The update server's base address.
  virtual void Init(std::string base_address) = 0;
  // Starts the periodic check; a second call replaces the first descriptor.
  virtual void Create(UpdateCheckerDescriptor descriptor) = 0;
  // Applies the downloaded updates; the started and finished callbacks follow on later frames.
  virtual void ApplyUpdates() = 0;
  // Whether downloaded updates wait to be applied.
  virtual bool HasUpdates() const = 0;
};

}  // namespace qm::services
