// The scene's links of the current run.
#include "game/screens/ho/ho_scene_links.h"

#include "core/run.h"

namespace qm::HOSceneLinks {

Links& Get() {
  return Run().Get<Links>();
}

void ConnectStandIns() {
  Links& l = Get();
  auto stand_in = [](auto& link) {
    if (!link.connected()) link.ConnectStandIn();
  };
  stand_in(l.StartBlackCatsTutorial);
  stand_in(l.StartComboFinalRewardTutorial);
  stand_in(l.StartBonusHintTutorial);
  stand_in(l.OpenTutorialHoModeDialog);
}

}  // namespace qm::HOSceneLinks
