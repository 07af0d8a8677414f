// What the town map's bottom bar asks through a link: the diary's count of
// unread pages.
#pragma once

#include "game/base/link.h"

namespace qm::BottomPanelLinks {

struct Links {
  // Notebook::CountNotebookUnreadPages of the story tab plus that of the character tab.
  Link<double()> CountNotebookUnreadPages{"Notebook::CountNotebookUnreadPages"};
};

// The links of the current run.
Links& Get();

}  // namespace qm::BottomPanelLinks
