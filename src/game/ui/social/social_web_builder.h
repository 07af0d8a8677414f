// The widget builder's social block: the tell-your-friends block built from a layout entry like
// the other widget kinds (kit/utils/widget_builder.h).
//
// Entry fields: rect (required), facebook_offset {x, y}, twitter_offset {x, y}, each moved with
// the container like the other kinds.
#pragma once

#include <string>

#include "core/value.h"
#include "engine/widget.h"
#include "game/ui/social/social_web_object.h"

namespace qm::GUICreator {

// The block, initialised and attached as the container's newest child. A missing container is
// an assertion; a missing entry or a missing rect a GameError naming the block.
SocialWebObject* AddSocialWeb(engine::Widget* container, const std::string& id,
                              const TableRef& entry);

}  // namespace qm::GUICreator
