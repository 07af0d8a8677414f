// `DailyAwardInfoDialog`: the congratulation on the assembled dove amulet, on the 25th day of the
// daily award. Its left button uses the amulet at once, its right one opens the inventory at its
// amulets right behind it. It waits in the screen's dialog queue and comes back with it after a
// restart, showing the dove amulet.
#pragma once

#include <string>
#include <string_view>

#include "engine/particle_emitter.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/rules/selectors/town_map_slices.h"
#include "game/ui/dialogs/common_amulet_info_dialog.h"

namespace qm {

class DailyAwardInfoDialog : public CommonAmuletInfoDialog,
                             public UsesMapSlice<MapHud>,
                             public DialogInstance<DailyAwardInfoDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::DailyAwardInfoDialog;
  static constexpr const char* kUpdateUnit =
      "assets/data/scripts/dialogs/desc/daily_award_info_dialog_desc";

  static void SupportOpenInstance(engine::Screen& screen);

  void OnLeftButtonClick() override;
  void OnRightButtonClick() override;

 protected:
  explicit DailyAwardInfoDialog(std::string id);
  TableRef GetUIDesc() override;
  void CreateEffect() override;
  void RestoreItemId() override;
  void UpdateInfoLabel() override;
  void OnOpened() override;

 private:
  engine::ParticleEmitter* effect_ = nullptr;
};

}  // namespace qm
