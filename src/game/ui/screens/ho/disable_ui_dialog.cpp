// The misclick penalty's overlay.
#include "game/ui/screens/ho/disable_ui_dialog.h"

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/image.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_scene.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/system/display_settings.h"
#include "game/profile/user/user_scene_regime.h"

namespace qm {

// Lays a label over a screen-wide picture and fills in its text as the dialog opens. Create loads
// the layout and sets the two transitions around the screen's centre. CreateUIWithDesc makes the
// label that OnOpening writes to, so the build has to come first.
DisableUiDialog::DisableUiDialog() : Dialog(kId) {}

void DisableUiDialog::Create() {
  Dialog::Create();
  UI::Create(this, RequireUnit(kLayoutUnit));
  const engine::Point centre = Settings::GetScreenCenter();
  // Opening takes alpha from 0 to 1 at full size; closing takes it back to 0 while the scale grows
  // from 1 to 1.5.
  SetOpenTransform({{0, 0, 0, 1, 1, 0, 0}, {kFadeMs, 0, 0, 1, 1, 0, 1}}, centre);
  SetCloseTransform({{0, 0, 0, 1, 1, 0, 1}, {kFadeMs, 0, 0, 1.5, 1.5, 0, 0}}, centre);
}

void DisableUiDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  Assert(desc != nullptr);
  const engine::Rect screen = Settings::GetScreenRect();
  auto back = engine::Make<engine::Image>("back_img", "pause_back_spr");
  back->SetRect(screen);
  Attach(back);
  auto group = engine::Make<engine::Widget>("label_cnt");
  Attach(group);
  const TableRef entry = LayoutFields::TableAt(desc, "wrong_time_label");
  label_ = engine::Make<engine::Label>("wrong_time_label");
  label_->SetRect(LayoutFields::RectAt(entry, "rect", screen));
  label_->SetAlignment("CENTER|MIDDLE");
  if (auto font = LayoutFields::TextAt(entry, "font")) label_->SetFont(*font);
  group->Attach(label_);
  SetField("wrong_time_label", label_);
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  // Moves the label's group alone, so the picture behind keeps covering the screen.
  group->Move(offset.x, offset.y);
}

void DisableUiDialog::OnOpening() {
  Dialog::OnOpening();
  // Worked out at opening, not at the build, because the penalty depends on the misclicks counted
  // so far.
  const double seconds = Balance::GetPenaltyTime(User::GetNumberOfMisclicks());
  label_->SetText(SafeFormat(GetString("penalty_time"), seconds));
}

}  // namespace qm
