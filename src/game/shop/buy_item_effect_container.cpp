// The quantity label's jolt.
#include "game/shop/buy_item_effect_container.h"

#include <utility>

#include "engine/screen.h"
#include "engine/transform.h"

namespace qm::BuyItemEffectContainer {

// Passes a label on only when it exists and a screen is current, then runs a three-frame transform
// whose first and last offsets are zero, so the label ends undisplaced.
void StartLabelEffect(engine::Label* label) {
  if (!label || !engine::CurrentScreen()) return;
  ItemQuantityLabelEffect(*label);
}

void ItemQuantityLabelEffect(engine::Label& label) {
  engine::KeyFrameTransform jolt;
  jolt.frames = {engine::KeyFrame{0, 0, 0}, engine::KeyFrame{100, 1, -2},
                 engine::KeyFrame{200, 0, 0}};
  label.RunTransform(std::move(jolt));
}

}  // namespace qm::BuyItemEffectContainer
