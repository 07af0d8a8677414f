// What the message dialogs build alike: the layered back from the item-info template with its
// title plate, and the green and red buttons with their caption and action.
#pragma once

#include <functional>
#include <string>

#include "core/value.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/widget.h"

namespace qm::MessageDialogParts {

// The back made of `parts` (the item-info template's back and title when none are given), laid
// out without the wide-screen offset and attached to the dialog; the layout entry's `background`
// is replaced by the parts used.
engine::Widget* AddTemplateBackground(engine::Widget& dialog, const std::string& id,
                                      const TableRef& layout);
// A button of the colour ("green", "red") at the entry's rectangle with the entry's fonts, the
// caption of the text id, centred, and the action on a tap.
engine::Button* AddColouredButton(engine::Widget& dialog, const std::string& id,
                                  const TableRef& entry, const char* colour,
                                  const std::string& caption_id, std::function<void()> action);
// A label at the entry's rectangle, centred both ways, empty, with the entry's font or fonts.
engine::Label* AddCentredLabel(engine::Widget& dialog, const std::string& id,
                               const TableRef& entry);

}  // namespace qm::MessageDialogParts
