// The step of the initial loading that loads the player's save and the game's common data: the
// achievement index and groups and the item catalogue, the save (or its backup), a new game when
// neither could be used, the offers bridge, the service pop-up and tab lists, the quest manager,
// the shop and location indexes, the profile and the adviser; then the session times, the neutral
// numeric locale, and the first screen installed into the loader.
//
// A save that exists but could not be loaded or patched is never written over: the save store
// keeps it (and its backup) aside under another name before it writes anything, and writes
// nothing while a copy aside is missing. When the backup cannot be read either, the store's
// repeating box is up and the step stops there: it never answers done, and no new game starts.
#pragma once

#include <string>

#include "engine/loading_step.h"

namespace qm {

class LoadUserDataCommand : public engine::LoadingStep {
 public:
  LoadUserDataCommand() = default;
  bool Execute() override;
  std::string Name() const override { return "LoadUserDataCommand"; }

 private:
  bool halted_ = false;
};

}  // namespace qm
