// The daily award's request to the adviser: point at the awarded item once the inventory opens.
// Its stand-in leaves the player without a pointer.
#pragma once

#include <string>

#include "game/base/link.h"

namespace qm::AdviserLinks {

struct Links {
  // Adviser::activateAdviceForDailyAwardItemUse: points at the item in the inventory once it
  // opens, unless another advice runs.
  Link<void(const std::string& item_id)> activateAdviceForDailyAwardItemUse{
      "Adviser::activateAdviceForDailyAwardItemUse"};
};

// The links of the current run.
Links& Get();

}  // namespace qm::AdviserLinks
