// What the amulet panel's bank amulet asks of the bank-action notice (a dialog of the bank's
// timed offers): opening it for the amulet. The link stands until that notice is built; its
// stand-in opens nothing.
#pragma once

#include "core/value.h"
#include "game/base/link.h"

namespace qm::engine {
class Screen;
}

namespace qm::AmuletPanelLinks {

struct Links {
  // BankActionDialog::OpenInstance: the bank-action notice of an amulet on the screen, from a
  // description with `amulet_id`, `title`, `info_text` and `timer_template`.
  Link<void(engine::Screen* screen, const TableRef& notice)> OpenBankActionDialog{
      "BankActionDialog::OpenInstance"};
};

// The links of the current run.
Links& GetLinks();

// Opens the bank-action notice; nothing for no screen.
void OpenBankActionDialog(engine::Screen* screen, const TableRef& notice);

}  // namespace qm::AmuletPanelLinks
