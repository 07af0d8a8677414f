// The wishlist toggle.
#include "game/ui/dialogs/wishlist_button.h"

#include "core/error.h"
#include "engine/audio.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/ui.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_wishlist.h"

namespace qm {

WishlistButton::WishlistButton() : Widget(kId) {}

std::shared_ptr<WishlistButton> WishlistButton::Make() {
  auto button = engine::detail::MakeUnbuilt<WishlistButton>();
  button->Build();
  return button;
}

void WishlistButton::Build() {
  desc_t_ = UI::ChooseLayoutEx(RequireUnit(kLayoutUnit));
  add_btn_ = GUICreator::KeepAsField(
      *this, GUICreator::AddButton(this, "add_btn", LayoutFields::TableOrEmpty(desc_t_, "add_btn"),
                                   [this](engine::Widget*, const engine::Event&) {
                                     engine::PlaySound("all_button_click_snd");
                                     if (on_add_ && !item_id_.empty()) on_add_(item_id_);
                                   }));
  remove_btn_ = GUICreator::KeepAsField(
      *this,
      GUICreator::AddButton(this, "remove_btn", LayoutFields::TableOrEmpty(desc_t_, "remove_btn"),
                            [this](engine::Widget*, const engine::Event&) {
                              engine::PlaySound("all_button_click_snd");
                              if (on_remove_ && !item_id_.empty()) on_remove_(item_id_);
                            }));
  remove_btn_->Hide();
}

void WishlistButton::SetItemId(std::string_view item_id) {
  Assert(!item_id.empty());
  item_id_ = std::string(item_id);
}

void WishlistButton::MoveToPos(engine::Point at) {
  const engine::Rect r = LayoutFields::RectAt(LayoutFields::TableOrEmpty(desc_t_, "add_btn"));
  add_btn_->SetRect(at.x, at.y, r.w, r.h);
  remove_btn_->SetRect(at.x, at.y, r.w, r.h);
}

void WishlistButton::Update() {
  const bool listed = !item_id_.empty() && User::IsInWishlist(item_id_);
  add_btn_->SetVisible(!listed);
  remove_btn_->SetVisible(listed);
}

}  // namespace qm
