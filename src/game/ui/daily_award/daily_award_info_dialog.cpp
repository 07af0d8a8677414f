// The dove amulet's congratulation.
#include "game/ui/daily_award/daily_award_info_dialog.h"

#include <utility>

#include "core/error.h"
#include "engine/audio.h"
#include "engine/screen.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/kit/base/dialog_host_screen.h"
#include "game/kit/base/script_base_screen.h"
#include "game/kit/base/serializable_queue.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_items.h"
#include "game/ui/inventory/inventory_dialog.h"
#include "game/ui/tutorial/adviser_builders.h"

namespace qm {

namespace {
constexpr const char* kEffectSound = "sel_dialog_level_up_open_snd";
}  // namespace

DailyAwardInfoDialog::DailyAwardInfoDialog(std::string id)
    : CommonAmuletInfoDialog(std::move(id)) {}

void DailyAwardInfoDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen, AmuletItemId::DailyAward);
}

// Entries of `kUpdateUnit` replace the same-named entries of the common amulet layout, size by
// size. What the unit doesn't name keeps its common form.
TableRef DailyAwardInfoDialog::GetUIDesc() {
  return LoadMerged(kUpdateUnit);
}

// The emitter is only built here. `OnOpened` starts it together with the sound.
void DailyAwardInfoDialog::CreateEffect() {
  effect_ = GUICreator::KeepAsField(
      *this,
      GUICreator::AddEmitter(this, "effect", LayoutFields::TableOrEmpty(desc_t(), "effect")));
}

void DailyAwardInfoDialog::RestoreItemId() {
  CommonAmuletInfoDialog::RestoreItemId();
  // With no id waiting in the base's queue, the base call leaves the dialog without an item. The
  // dove amulet steps in, so `Update` still has an item to draw.
  if (!GetItemId()) SetShownItem(std::string(AmuletItemId::DailyAward));
}

void DailyAwardInfoDialog::UpdateInfoLabel() {
  info_lbl()->SetText(GetString("items", "amulet_item_dove_congratulations_lbl"));
}

void DailyAwardInfoDialog::OnOpened() {
  CommonAmuletInfoDialog::OnOpened();
  engine::PlaySound(kEffectSound);
  if (effect_) effect_->Start();
}

void DailyAwardInfoDialog::OnLeftButtonClick() {
  CommonAmuletInfoDialog::OnLeftButtonClick();
  // The base call has already asked for the close, which drops the queued id but not the shown
  // one. With none of the amulet left, the button just closes the dialog.
  if (GetItemId() && User::GetItemQuantity(*GetItemId()) >= 1) UseItem();
}

void DailyAwardInfoDialog::OnRightButtonClick() {
  if (GetItemId()) Adviser::activateAdviceForDailyAwardItemUse(*GetItemId());
  // The inventory is queued before the base call closes this dialog, so that it already waits
  // behind it. Without a map HUD the dialog simply closes.
  if (MapHud* hud = MapSliceOf<MapHud>(*this)) hud->QueueInventorySection(ItemType::AMULETS, 2);
  CommonAmuletInfoDialog::OnRightButtonClick();
}

}  // namespace qm
