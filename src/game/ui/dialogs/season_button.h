// The season look of a circular close button: the current map skin's template (or the skin the
// settings name), with the settings' rectangle numbers over the template's and the settings' own
// sprites when given.
#pragma once

#include "core/value.h"
#include "engine/button.h"

namespace qm::SeasonButton {

// No button is refused (assertion); no settings leave the button as it is. With enable_offset
// the rectangle is centred for a wide screen.
void ApplySettings(engine::Button* button, const TableRef& settings, bool enable_offset = false);

}  // namespace qm::SeasonButton
