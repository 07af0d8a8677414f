// The friends service's requests to show one of its pop-ups or to open its panel on a tab
// (`KHVLPopupManager`, `KHVLTabManager`): the current screen decides (the town map shows them at
// once, other screens keep them waiting in the save, `khvl_popups` and `khvl_tabs`), and the town
// map shows every waiting request once it has faded in. Both sections are emptied at every start.
#pragma once

#include <string>

namespace qm::KHVLPopupManager {

// Empties `khvl_popups`.
void Init();
// Hands the request to the current screen, or keeps it waiting when there is none.
void ProcessPopup(const std::string& popup_id);
// Shows every waiting pop-up and marks it shown.
void Process();
void ShowPopup(const std::string& popup_id);

}  // namespace qm::KHVLPopupManager

namespace qm::KHVLTabManager {

void Init();
void ProcessTab(const std::string& tab_id);
void Process();
void ShowTab(const std::string& tab_id);

}  // namespace qm::KHVLTabManager
