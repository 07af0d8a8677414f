// The jolt of a quantity label after an item was bought or used (`StartLabelEffect` of
// `BuyItemEffectContainer`): the label moves 1 pixel right and 2 up and back within 0.2 s. A jolt
// started while one runs starts again from the label's own place, so repeated jolts never leave
// it displaced.
#pragma once

#include "engine/label.h"

namespace qm::BuyItemEffectContainer {

// Jolts the label on the current screen; nothing without a current screen or a label.
void StartLabelEffect(engine::Label* label);
// The jolt itself.
void ItemQuantityLabelEffect(engine::Label& label);

}  // namespace qm::BuyItemEffectContainer
