// The use offer of a collection's amulet.
#include "game/ui/amulet/amulet_use_dialog.h"

#include <utility>

#include "core/error.h"
#include "engine/audio.h"
#include "game/data/items_data/common_items.h"
#include "game/profile/user/user_items.h"

namespace qm {

AmuletUseDialog::AmuletUseDialog(std::string id) : CommonAmuletInfoDialog(std::move(id)) {
  SetDoSerialize(false);
}

void AmuletUseDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen, AmuletItemId::ExpBoostBig);
}

TableRef AmuletUseDialog::GetUIDesc() {
  return LoadMerged(kUpdateUnit);
}

void AmuletUseDialog::UpdateInfoLabel() {
  info_lbl()->SetText(GetItemId() ? CommonItems::GetItemDescription(*GetItemId()).value_or("")
                                  : std::string());
}

void AmuletUseDialog::OnLeftButtonClick() {
  CommonAmuletInfoDialog::OnLeftButtonClick();
  // The offer may wait in the queue while the player uses the amulet elsewhere: only an amulet
  // still held is used, so none goes on the panel for free.
  if (GetItemId() && User::GetItemQuantity(*GetItemId()) >= 1) UseItem();
}

void AmuletUseDialog::OnClosing() {
  CommonAmuletInfoDialog::OnClosing();
  engine::PlaySound(kCloseSound);
}

}  // namespace qm
