// The super user's prompt on the town map whether to skip the tutorial (`SkipTutorialDialog`).
// "Да" skips it for good and hands out the first two story quests; "Нет" starts it. Closed any
// other way, nothing is answered and the prompt comes back at the next arrival on the map.
#pragma once

#include <string>
#include <string_view>

#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/rules/selectors/town_map_slices.h"

namespace qm {

class SkipTutorialDialog : public ScriptBaseDialog,
                           public UsesMapSlice<MapHud>,
                           public UsesMapSlice<MapQuestColumn>,
                           public DialogInstance<SkipTutorialDialog> {
 public:
  static constexpr std::string_view kDialogId = SupportDialogId::SkipTutorialDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/tutorial_skip_dialog_desc";

  static void SupportOpenInstance(engine::Screen& screen) { OpenInstance(&screen); }

  // What "Да" does to the save and the map, also for a home started past the tutorial.
  static void SkipTutorial(MapHud* hud, MapQuestColumn* quests);

  void onCancelButtonClick();
  void OnSkipTutorialBtnClick();

 protected:
  explicit SkipTutorialDialog(std::string id);
  void Create() override;
};

}  // namespace qm
