// A house's icon on an optional shield.
#include "game/ui/dialogs/house_icon_container.h"

#include <utility>

#include "core/error.h"
#include "game/data/items_data/locations.h"
#include "game/kit/utils/ui.h"

namespace qm {

// Draws a house icon, with a shield behind it unless `no_shield` is set. The constructor only
// creates the images; `Initialize` picks the sprite and sizes everything from the stored position,
// scale and offset switch, so changes to those show only after another call.
SelectorHouseIconContainer::SelectorHouseIconContainer(std::string id, bool no_shield)
    : engine::Widget(std::move(id)) {
  if (!no_shield) {
    shield_ = Attach(engine::Make<engine::Image>("shield_img", "house_shield_icon_spr"));
  }
  icon_ = Attach(engine::Make<engine::Image>("icon_img"));
}

void SelectorHouseIconContainer::Initialize(std::string_view house_id) {
  Assert(!house_id.empty(), "");
  house_id_ = std::string(house_id);
  const engine::Point o = offset_ ? UI::GetAlignmentOffset() : engine::Point{};
  icon_->SetSprite(Locations::GetHouseIcon(house_id));
  icon_->SetRect(pos_.x + 8 * scale_ + o.x, pos_.y + 8 * scale_ + o.y, 64 * scale_, 64 * scale_);
  // At scale 1 the 64-unit icon sits in an 80-unit square with a margin of 8 on each side.
  const engine::Rect back{pos_.x + o.x, pos_.y + o.y, 80 * scale_, 80 * scale_};
  SetRect(back.x, back.y, back.w, back.h);
  icon_->SetRect(pos_.x + 8 * scale_ + o.x, pos_.y + 8 * scale_ + o.y, 64 * scale_, 64 * scale_);
  if (shield_) shield_->SetRect(back);
}

}  // namespace qm
