// The page buttons of the town map's scrolling strips (the quest column, the amulet strip).
#pragma once

#include <functional>
#include <string>

#include "core/value.h"
#include "engine/button.h"
#include "engine/widget.h"

namespace qm::PageButton {

// A page button from the layout entry `id` of `desc`: its rect moved right by `shift`, the
// sprites STEM_up_spr, STEM_over_spr and STEM_down_spr, none when disabled and the up sprite as
// its hit area; attached to the container and kept as its field under the id. `on_tap` runs on
// every tap for as long as the container lives.
engine::Button* Add(engine::Widget& container, const TableRef& desc, const std::string& id,
                    const std::string& stem, double shift, std::function<void()> on_tap);

}  // namespace qm::PageButton
