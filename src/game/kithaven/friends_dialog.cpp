// The friends info notice.
#include "game/kithaven/friends_dialog.h"

#include "engine/screen.h"
#include "game/main/unit_lookup.h"
#include "game/social/social_web_object.h"
#include "game/utils/layout_fields.h"
#include "game/utils/strings.h"
#include "game/utils/ui.h"
#include "game/utils/widget_builder.h"

namespace qm {

FriendsDialog::FriendsDialog(std::string id) : BaseInfoDialog(std::move(id)) {
  SetQueueProcess(false);
}

TableRef FriendsDialog::getUIDescTable() {
  return DeepCopy(RequireUnit(kFriendsLayoutUnit));
}

void FriendsDialog::Create() {
  BaseInfoDialog::Create();
  hideCloseButton(true);
  SetTitleText(GetString("friends_title_lbl"));
  SetInfoText(GetString("friends_info_lbl"));
}

void FriendsDialog::onOkButtonClick() {
  BaseInfoDialog::onOkButtonClick();
  Close();
}

void FriendsDialog::AddSocialBlock() {
  const TableRef entry = LayoutFields::TableOrEmpty(desc_t(), "social_web");
  social_web_ = GUICreator::AddSocialWeb(this, "social_web", entry);
  SetField("social_web", social_web_->shared_from_this());
  social_web_->Hide();
}

void FriendsDialog::ShowSocialBlock(bool offered) {
  if (!social_web_) return;
  social_web_->SetVisible(offered);
  const char* place = offered ? "social_info_lbl" : "info_lbl";
  engine::Rect rect = LayoutFields::RectAt(LayoutFields::TableOrEmpty(desc_t(), place));
  rect.x += UI::GetAlignmentOffset(desc_t()).x;
  info_lbl()->SetRect(rect);
  // The block's area already stands where the dialog does.
  if (offered) social_web_->initialize(false);
}

void FriendsInfoDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen);
}

}  // namespace qm
