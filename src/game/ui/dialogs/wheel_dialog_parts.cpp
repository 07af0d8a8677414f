// What the wheel's dialogs build alike.
#include "game/ui/dialogs/wheel_dialog_parts.h"

#include <utility>

#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/kit/utils/widget_builder.h"

namespace qm::WheelDialogParts {

namespace {
using LayoutFields::TableOrEmpty;
}  // namespace

engine::Label* AddLabel(engine::Widget& dialog, const TableRef& layout, const std::string& id) {
  engine::Label* label = GUICreator::AddLabel(&dialog, id, TableOrEmpty(layout, id));
  label->SetMouseTransparent(true);
  return GUICreator::KeepAsField(dialog, label);
}

engine::Image* AddImage(engine::Widget& dialog, const TableRef& layout, const std::string& id) {
  engine::Image* image = GUICreator::AddImage(&dialog, id, TableOrEmpty(layout, id));
  image->SetMouseTransparent(true);
  return GUICreator::KeepAsField(dialog, image);
}

engine::Button* AddButton(engine::Widget& dialog, const TableRef& layout, const std::string& id,
                          std::function<void()> action) {
  engine::Button* button =
      GUICreator::AddButton(&dialog, id, TableOrEmpty(layout, id),
                            [action = std::move(action)](engine::Widget*, const engine::Event&) {
                              if (action) action();
                            });
  return GUICreator::KeepAsField(dialog, button);
}

engine::ParticleEmitter* AddEmitter(engine::Widget& dialog, const TableRef& layout,
                                    const std::string& id) {
  return GUICreator::KeepAsField(dialog,
                                 GUICreator::AddEmitter(&dialog, id, TableOrEmpty(layout, id)));
}

std::string OtherText(const TableRef& entry, const char* key) {
  const std::optional<std::string> id = LayoutFields::TextAt(entry, key);
  return id ? GetString("other", *id) : std::string();
}

}  // namespace qm::WheelDialogParts
