// `SupportQuestList`: what the cells and the search strip of the tester's quest list ask of the
// list that holds them: the quest column it acts on, its close, a cell hidden, a tab shown and a
// grid scrolled. The cells' map by kind and quest id, which the strip searches, lives here too.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "game/rules/managers/quest_manager.h"

namespace qm {

class MapQuestColumn;
class SupportQuestContainer;

// The cells of the story-line and small-story tabs by kind, each by quest id. The third tab's
// cells are not in it.
using SupportQuestCells =
    std::map<QuestManager::Type, std::map<std::string, SupportQuestContainer*, std::less<>>>;

class SupportQuestList {
 public:
  virtual ~SupportQuestList() = default;

  // The quest column of the screen the list stands on; none off the town map, where the cells
  // neither assign nor complete.
  virtual MapQuestColumn* Host() const = 0;
  // Closes the list while it is open.
  virtual void onCloseBtnClick() = 0;
  // Hides the quest's cell in its own kind's tab for the rest of the list's life.
  virtual void HideQuestCell(const std::string& quest_id) = 0;
  // Shows the kind's tab and hides the others.
  virtual void SelectQuestContainer(QuestManager::Type kind) = 0;
  // Scrolls the kind's grid so that the overall column stands in the first column's place.
  virtual void ScrollContainerToPage(QuestManager::Type kind, int overall_column) = 0;
};

}  // namespace qm
