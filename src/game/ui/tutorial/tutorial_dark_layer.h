// The dark layer that the tutorial's dialogs lay over the screen, with a see-through spot.
#pragma once

#include <memory>

#include "core/value.h"
#include "engine/night_layer.h"

namespace qm::Tutorial {

// A black layer of `alpha` over `screen` that fades in over `fade_seconds`, its spot drawn with
// the tutorial's round sprite; how far the spot may leave the screen is the layout entry's
// `off_rect_allow`, or `off_rect_allow` where the entry has none.
std::shared_ptr<engine::NightLayer> MakeDarkLayer(const engine::Rect& screen, const TableRef& faded,
                                                  int alpha, double fade_seconds,
                                                  double off_rect_allow);

}  // namespace qm::Tutorial
