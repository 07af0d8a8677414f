// Widget templates shared by many layouts: the circular close button, one look per map skin.
#pragma once

#include "core/value.h"

namespace qm::GuiTemplates {

// The circular close-button template: map-skin number to {rect = {0, 0, side, side}, sprites = {up,
// over, down, disabled, hit}}, the disabled and hit sprites repeating the up sprite. Skins without
// a row (WINTER_2014, EASTER, VALENTINE) take the AUTUMN row. The side is 55 on a tablet and 32
// on a phone. A fresh table on every call.
TableRef RoundCloseButton();

// A fresh {rect, sprites} for a circular close button. Settings (optional): `skin` (a map-skin
// number; the current skin when absent) and `rect`, whose present fields (x, y, width, height)
// replace the template's one by one.
TableRef GetRoundCloseButtonDesc(const TableRef& settings = nullptr);

}  // namespace qm::GuiTemplates
