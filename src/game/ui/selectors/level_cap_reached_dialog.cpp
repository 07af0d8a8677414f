// The congratulation on reaching the highest level.
#include "game/ui/selectors/level_cap_reached_dialog.h"

#include "engine/screen.h"
#include "game/common/utils/strings.h"
#include "game/data/units/unit_lookup.h"

namespace qm {

// Sets up a notice whose look and behaviour come from the base class: the constructor turns on
// serializing and queueing, and Create fills in the texts after the base has run.
LevelCapReachedDialog::LevelCapReachedDialog(std::string id) : BaseInfoDialog(std::move(id)) {
  SetDoSerialize(true);
  SetQueueProcess(true);
}

TableRef LevelCapReachedDialog::getUIDescTable() {
  // A deep copy, so that changes made to the returned table do not reach the loaded layout unit.
  return DeepCopy(RequireUnit(kCapLayoutUnit));
}

void LevelCapReachedDialog::Create() {
  BaseInfoDialog::Create();
  hideCloseButton(true);
  SetTitleText(GetString("congratulation_lbl"));
  SetInfoText(GetString("maximum_experience_level_lbl"));
}

void LevelCapReachedDialog::onOkButtonClick() {
  BaseInfoDialog::onOkButtonClick();
  Close();
}

void LevelCapReachedDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen);
}

}  // namespace qm
