// The registration of the bank's dialogs with the dialog creation links: what rebuilds them from a
// saved queue, the support mode's openings and the layout check's showcases.
#pragma once

namespace qm::MoneyDialogs {

void Register();

}  // namespace qm::MoneyDialogs
