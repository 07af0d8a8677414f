// Placement of the tell-your-friends block.
#include "game/social/social_web_object.h"

#include "game/utils/ui.h"

namespace qm {

// Placement takes two steps: setRect only stores the area, and initialize applies it, so a later
// setRect needs another initialize to show.
SocialWebObject::SocialWebObject(std::string id) : Widget(std::move(id)) {}

void SocialWebObject::setRect(double x, double y, double width, double height) {
  area_ = {x, y, width, height};
}

void SocialWebObject::initialize(bool add_offset) {
  SetRect(add_offset ? area_.Moved(UI::GetAlignmentOffset()) : area_);
}

}  // namespace qm
