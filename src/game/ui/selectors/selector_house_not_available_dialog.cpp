// The notice of a house that this version of the game does not release.
#include "game/ui/selectors/selector_house_not_available_dialog.h"

#include "engine/link_opener.h"
#include "engine/screen.h"
#include "game/common/utils/strings.h"
#include "game/common/utils/utils_platform.h"
#include "game/data/units/unit_lookup.h"

namespace qm {

// Works on the table the friends dialog returns: for each device key of the overlay, its entries
// are written into the same device's table by id.
TableRef SelectorHouseNotAvailableDialog::getUIDescTable() {
  TableRef desc = FriendsDialog::getUIDescTable();
  const TableRef overlay = RequireUnit(kOverlayLayoutUnit);
  for (const auto& [device, entries] : overlay->KeyedEntries()) {
    Table* base = desc->Get(device).TablePtr();
    const Table* own = entries.TablePtr();
    // A device the friends layout lacks is skipped, so the overlay can change devices but not add
    // one.
    if (!base || !own) continue;
    // An entry is replaced whole, not field by field, so it must be complete. The deep copy keeps
    // later changes to the merged layout out of the overlay unit.
    for (const auto& [id, entry] : own->KeyedEntries()) base->Set(id, DeepCopy(entry));
  }
  return desc;
}

void SelectorHouseNotAvailableDialog::Create() {
  FriendsDialog::Create();
  SetTitleText(GetString("other", "not_available_house_dlg_title_lbl"));
  SetOkButtonText(GetString("other", "rate_it_btn_lbl"));
}

void SelectorHouseNotAvailableDialog::OnOpening() {
  FriendsDialog::OnOpening();
  // Set after the base step, so this text stands whatever that step wrote.
  SetInfoText(GetString("other", "not_available_house_dlg_info_lbl"));
}

void SelectorHouseNotAvailableDialog::onOkButtonClick() {
  FriendsDialog::onOkButtonClick();
  engine::OpenLink(Utils::GetStoreUrl());
}

void SelectorHouseNotAvailableDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen);
}

}  // namespace qm
