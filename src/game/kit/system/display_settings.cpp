// The shared display constants.
#include "game/kit/system/display_settings.h"

#include "core/run.h"
#include "engine/device.h"

namespace qm::Settings {
namespace {

// Builds the shared dialog transforms once per run and answers the screen's centre and rectangle
// afresh on each call. The transform accessors go through Ready, which runs Initialize on first
// use; a later change of screen size moves the centre but not the stored anchors until Initialize
// runs again.
engine::KeyFrame Frame(double seconds, double alpha) {
  engine::KeyFrame frame;
  // Key frames count in milliseconds: 0.3 s becomes 300.
  frame.time_ms = seconds * 1000;
  frame.alpha = alpha;
  return frame;
}

State& Ready() {
  State& state = Run().Get<State>();
  if (!state.initialized) Initialize();
  return state;
}

}  // namespace

void Initialize() {
  State& state = Run().Get<State>();
  const engine::Point centre = GetScreenCenter();
  // Empty key-frame lists: only the anchors are given.
  state.interface_transform = {{centre, {}}, {centre, {}}};
  state.interface_transform_not_scale = {
      {centre, {Frame(0, 0), Frame(kFadeSeconds, 1)}},
      {centre, {Frame(0, 1), Frame(kFadeSeconds, 0)}},
  };
  state.initialized = true;
}

engine::Point GetScreenCenter() {
  const engine::DisplaySettings& display = engine::Display();
  return {display.logical_width / 2, display.logical_height / 2};
}

engine::Rect GetScreenRect() {
  const engine::DisplaySettings& display = engine::Display();
  return {0, 0, display.logical_width, display.logical_height};
}

const TransformPair& InterfaceTransform() {
  return Ready().interface_transform;
}

const TransformPair& InterfaceTransformNotScale() {
  return Ready().interface_transform_not_scale;
}

}  // namespace qm::Settings
