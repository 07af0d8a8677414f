// The widget builder's social block.
#include "game/ui/social/social_web_builder.h"

#include <memory>
#include <utility>

#include "core/error.h"
#include "game/common/utils/geometry_functions.h"
#include "game/kit/utils/widget_builder.h"

namespace qm::GUICreator {

// Turns a layout entry into a placed block. The rect, moved by the container's position, and any
// offsets are handed over before initialize, which reads them to place the children.
SocialWebObject* AddSocialWeb(engine::Widget* container, const std::string& id,
                              const TableRef& entry) {
  CheckArguments(container, id, entry);
  Value rect = entry->Get("rect");
  if (rect.IsNil()) throw GameError("\n\nThe social block '" + id + "' needs a rect.");
  std::shared_ptr<SocialWebObject> block = SocialWebObject::Make(id);
  engine::Rect area = moveRect(rect, container->position());
  block->setRect(area.x, area.y, area.w, area.h);
  Value facebook = entry->Get("facebook_offset");
  if (!facebook.IsNil()) {
    engine::Point p = OffsetOf(facebook);
    block->SetSingleItemFacebookOffset(p.x, p.y);
  }
  Value twitter = entry->Get("twitter_offset");
  if (!twitter.IsNil()) {
    engine::Point p = OffsetOf(twitter);
    block->SetSingleItemTwitterOffset(p.x, p.y);
  }
  // Comes after the setters because it works the area and offsets into the children's rects; a
  // setter called later shows only after another initialize.
  block->initialize(false);
  return container->Attach(std::move(block));
}

}  // namespace qm::GUICreator
