// A quest's cell in the support quest list's third tab.
#include "game/top/support/support_quest_in_panel_container.h"

#include <utility>

#include "game/top/support/support_quest_list.h"

namespace qm {

// Makes the list's quest cell with a Complete that also has the list hide the quest's cell in its
// own kind's tab.
std::shared_ptr<SupportQuestInPanelContainer> SupportQuestInPanelContainer::Make(
    const std::string& quest_id, const TableRef& cell_desc) {
  std::shared_ptr<SupportQuestInPanelContainer> cell(new SupportQuestInPanelContainer(quest_id));
  cell->Build(cell_desc);
  return cell;
}

SupportQuestInPanelContainer::SupportQuestInPanelContainer(std::string quest_id)
    : SupportQuestContainer(std::move(quest_id)) {}

void SupportQuestInPanelContainer::onCompleteBtnClick() {
  SupportQuestList* list = dialog();
  // The base handler returns nothing, so its condition is tested here too; otherwise the cell
  // would be hidden with nothing counted.
  if (!list || !list->Host()) return;
  SupportQuestContainer::onCompleteBtnClick();
  list->HideQuestCell(quest_id());
}

}  // namespace qm
