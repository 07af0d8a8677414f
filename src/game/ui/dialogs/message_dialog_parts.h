// What the message dialogs build alike: the layered back from the item-info template with its
// title plate, the green and red buttons with their caption and action, and the round close
// button.
#pragma once

#include <functional>
#include <string>

#include "core/value.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/widget.h"

namespace qm {
class DynamicComplexBackground;
}

namespace qm::MessageDialogParts {

// The layered back made of the parts, laid out without the wide-screen offset, attached to the
// dialog and stored as its field under the field name (the id when none is given).
DynamicComplexBackground* AddBackground(engine::Widget& dialog, const std::string& id,
                                        const TableRef& parts, const std::string& field = {});
// The back made of the layout's `background` parts (the item-info template's back and title when
// none are given, which then become the layout's `background`), as AddBackground adds it.
engine::Widget* AddTemplateBackground(engine::Widget& dialog, const std::string& id,
                                      const TableRef& layout);
// A button of the colour ("green", "red") at the entry's rectangle with the entry's fonts, the
// caption of the text id, centred, and the action on a tap.
engine::Button* AddColouredButton(engine::Widget& dialog, const std::string& id,
                                  const TableRef& entry, const char* colour,
                                  const std::string& caption_id, std::function<void()> action);
// The big green OK button at the entry's rectangle with the entry's fonts, its caption centred both
// ways, stored as the dialog's field `id`, with the action on a tap.
engine::Button* AddBigOkButton(engine::Widget& dialog, const std::string& id, const TableRef& entry,
                               std::function<void()> action);
// A label at the entry's rectangle, centred both ways, empty, with the entry's font or fonts
// and its plate.
engine::Label* AddCentredLabel(engine::Widget& dialog, const std::string& id,
                               const TableRef& entry);
// The round close button (named `id`) in the season's look with the entry's rectangle and sprites
// over it (the look alone without an entry), stored as the dialog's field, with the action on a
// tap.
engine::Button* AddRoundCloseButton(engine::Widget& dialog, const TableRef& entry,
                                    std::function<void()> action,
                                    const std::string& id = "close_btn");

}  // namespace qm::MessageDialogParts
