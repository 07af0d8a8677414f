// What dialogs tell the adviser of the tutorial module: the actions that may start, advance or end
// one of its hints. The link stands until the tutorial module is built; its stand-in lets the
// actions go nowhere, as if the adviser were switched off.
#pragma once

#include <string>

#include "core/value.h"
#include "game/base/link.h"

namespace qm::engine {
class Dialog;
class Screen;
}  // namespace qm::engine

namespace qm::AdviserLinks {

struct Links {
  // Adviser::processAction: an action id, its parameters, the screen (or none) and the active
  // dialog.
  Link<void(const std::string& action, const TableRef& params, engine::Screen* screen,
            engine::Dialog* active_dialog)>
      processAction{"Adviser::processAction"};
  // Adviser::activateAdviceForDailyAwardItemUse: points at the item in the inventory once it
  // opens, unless another advice runs.
  Link<void(const std::string& item_id)> activateAdviceForDailyAwardItemUse{
      "Adviser::activateAdviceForDailyAwardItemUse"};
};

// The links of the current run.
Links& Get();

void processAction(const std::string& action, const TableRef& params, engine::Screen* screen,
                   engine::Dialog* active_dialog);

}  // namespace qm::AdviserLinks
