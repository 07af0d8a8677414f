// The super user's overlay on a mini-game.
#include "game/top/support/support_pzl_container.h"

#include <string>
#include <utility>

#include "core/error.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_support.h"
#include "game/top/support/support_pack_gate.h"
#include "game/top/support/support_pzl_dialog.h"

namespace qm {

// The button is built after construction, through CreateEx, and checkSuperUser comes last because
// it has no effect until the button exists.
std::shared_ptr<SupportPzlContainer> SupportPzlContainer::Make(const TesterView& view) {
  Assert(view.screen != nullptr);
  std::shared_ptr<SupportPzlContainer> overlay(new SupportPzlContainer(view));
  UI::CreateEx(overlay.get(), RequireUnit(kLayoutUnit));
  overlay->checkSuperUser();
  return overlay;
}

SupportPzlContainer::SupportPzlContainer(const TesterView& view)
    : engine::Widget(kId), view_(view) {
  SetZ(kOrder);
  // The overlay itself lets the mouse through, so it does not block the mini-game beneath it; its
  // button is a separate widget.
  SetMouseTransparent(true);
}

void SupportPzlContainer::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  const TableRef entry = LayoutFields::TableAt(desc, "support_btn");
  if (!entry) throw GameError("support_pzl_container_desc has no entry support_btn");
  support_btn_ = GUICreator::KeepAsField(
      *this, GUICreator::AddButton(
                 this, "support_btn", entry,
                 [this](engine::Widget*, const engine::Event&) { onSupportButtonClick(); }));
  support_btn_->SetText("SUP");
  support_btn_->SetFont("btn_menu_ok_normal_fnt");
  // Replaces the rect the button was built with by one that also follows the entry's alignment.
  support_btn_->SetRect(UI::MakeRectWithAlignment(entry->Get("rect"), entry->Get("alignment")));
}

// The null test allows a call before the layout has been built.
void SupportPzlContainer::checkSuperUser() {
  if (support_btn_) support_btn_->SetVisible(User::isSuperUser());
}

void SupportPzlContainer::onSupportButtonClick() {
  // The gate runs the lambda during this call or drops it, so the captured `this` cannot outlive
  // the overlay.
  Support::OpenMenuWhenPackIsThere(view_.screen, [this] { OpenSupportPzlDialog(); });
}

// Later calls return the same menu. `menu_` is a plain pointer and the field holds the reference
// that keeps the dialog alive, so code that removes the field must also reset `menu_`.
SupportPzlDialog* SupportPzlContainer::CreateSupportPzlDialog() {
  if (menu_) return menu_;
  std::shared_ptr<SupportPzlDialog> made = SupportPzlDialog::Make(view_);
  made->AttachTo(*this);
  SetField(SupportPzlDialog::kDialogId, made);
  menu_ = made.get();
  return menu_;
}

void SupportPzlContainer::OpenSupportPzlDialog() {
  CreateSupportPzlDialog()->Open();
}

}  // namespace qm
