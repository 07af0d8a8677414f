// `SupportQuestInPanelContainer`: a quest's cell in the support quest list's third tab, the quests
// on the player's quest column. It is the list's quest cell, except that its Complete also hides
// the quest's cell in its own kind's tab for the rest of the list's life.
#pragma once

#include <memory>
#include <string>

#include "core/value.h"
#include "game/top/support/support_quest_container.h"

namespace qm {

class SupportQuestInPanelContainer : public SupportQuestContainer {
 public:
  static std::shared_ptr<SupportQuestInPanelContainer> Make(const std::string& quest_id,
                                                            const TableRef& cell_desc);

  void onCompleteBtnClick() override;

 protected:
  explicit SupportQuestInPanelContainer(std::string quest_id);
};

}  // namespace qm
