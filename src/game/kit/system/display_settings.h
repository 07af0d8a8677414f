// `Settings`: the display constants that screens and dialogs share: the logical screen rectangle
// and its centre (read from the engine on every call), the standard open and close transforms of
// dialogs (anchored at the screen centre known when they were set up) and the two dimming colours
// behind modal dialogs.
#pragma once

#include <vector>

#include "engine/filled_rect.h"
#include "engine/geometry.h"
#include "engine/transform.h"

namespace qm::Settings {

// An open or close animation of a dialog: the point it scales about and its key frames (none: the
// dialog's own).
struct DialogTransform {
  engine::Point Anchor;
  std::vector<engine::KeyFrame> Transform;
};

struct TransformPair {
  DialogTransform Open;
  DialogTransform Close;
};

// Black at opacity 170, the dimming of ordinary modal dialogs.
inline constexpr engine::Color ShadingColor = 170u * 0x1000000u;
// Black at opacity 224, the dimming of dialogs over a hidden-object scene or a mini-game.
inline constexpr engine::Color HOShadingColor = 0xE0000000u;
// Length of the standard fade of dialogs, in seconds.
inline constexpr double kFadeSeconds = 0.3;

struct State {
  bool initialized = false;
  TransformPair interface_transform;
  TransformPair interface_transform_not_scale;
};

// Sets up the transforms from the screen size the engine has now (start-up calls it once the
// logical size is fixed). The anchors keep that centre afterwards.
void Initialize();

// (W / 2, H / 2) and (0, 0, W, H) of the engine's current logical screen.
engine::Point GetScreenCenter();
engine::Rect GetScreenRect();

// `Open` and `Close` holding only their anchor (the screen centre at set-up).
const TransformPair& InterfaceTransform();
// `Open` and `Close` with the anchor and two key frames: a fade from alpha 0 to 1 (open) or 1 to 0
// (close) over 0.3 s at scale 1. Both accessors set the transforms up first when Initialize has
// not run yet.
const TransformPair& InterfaceTransformNotScale();

}  // namespace qm::Settings
