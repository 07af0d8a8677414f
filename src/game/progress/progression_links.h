// What the scene results and the level-up dialog ask through links: the achievements, the amulet
// assignments and the chest offer. Their stand-ins do nothing.
#pragma once

#include <cstdint>
#include <string>

#include "core/value.h"
#include "engine/screen.h"
#include "game/base/link.h"

namespace qm::ProgressionLinks {

struct Links {
  // The map's AssignChestOffer: the chest-offer amulet put on the panel when the offer suits the
  // player, and its dialog opened while it is there.
  Link<void()> AssignChestOffer{"AmuletManager::AssignChestOffer"};
  // AssignByLevelUp, then AssignByDate.
  Link<void()> AssignAmuletsOnLevelUp{"AmuletManager::AssignByLevelUp"};
};

// The links of the current run.
Links& Get();

}  // namespace qm::ProgressionLinks
