// What the amulet items of the catalogue ask of the amulet panel's screen: the bank-action notice
// of the bank amulet (a data module opens no dialog itself).
#pragma once

#include "core/value.h"

namespace qm::engine {
class Screen;
}

namespace qm::AmuletPanelLinks {

// Opens the bank-action notice of an amulet on the screen, from a description with `amulet_id`,
// `title`, `info_text` and `timer_template`; nothing for no screen.
void OpenBankActionDialog(engine::Screen* screen, const TableRef& notice);

}  // namespace qm::AmuletPanelLinks
