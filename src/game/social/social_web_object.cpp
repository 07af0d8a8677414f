// Placement of the tell-your-friends block.
#include "game/social/social_web_object.h"

#include "game/utils/ui.h"

namespace qm {

SocialWebObject::SocialWebObject(std::string id) : Widget(std::move(id)) {}

void SocialWebObject::setRect(double x, double y, double width, double height) {
  area_ = {x, y, width, height};
}

void SocialWebObject::initialize(bool add_offset) {
  engine::Rect r = area_;
  if (add_offset) {
    engine::Point offset = UI::GetAlignmentOffset();
    r.x += offset.x;
    r.y += offset.y;
  }
  SetRect(r);
}

}  // namespace qm
