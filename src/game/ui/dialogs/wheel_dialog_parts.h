// What the timed rewards' dialogs (the wheel's, the bank action notice) build alike from their
// layouts: labels and images that let taps
// through, buttons with their action, each kept as the dialog's field, and the labels' texts
// filled from the string table.
#pragma once

#include <functional>
#include <string>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/particle_emitter.h"
#include "engine/widget.h"

namespace qm::WheelDialogParts {

engine::Label* AddLabel(engine::Widget& dialog, const TableRef& layout, const std::string& id);
engine::Image* AddImage(engine::Widget& dialog, const TableRef& layout, const std::string& id);
engine::Button* AddButton(engine::Widget& dialog, const TableRef& layout, const std::string& id,
                          std::function<void()> action);
engine::ParticleEmitter* AddEmitter(engine::Widget& dialog, const TableRef& layout,
                                    const std::string& id);
// The text of the string table's `other` section that the entry names under the key; empty when
// it names none.
std::string OtherText(const TableRef& entry, const char* key = "text");

}  // namespace qm::WheelDialogParts
