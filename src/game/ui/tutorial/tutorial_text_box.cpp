// The tutorial dialogs' shared text box.
#include "game/ui/tutorial/tutorial_text_box.h"

#include "engine/image.h"
#include "game/common/utils/layout_fields.h"
#include "game/ui/dialogs/message_dialog_parts.h"

namespace qm::TutorialTextBox {

Parts Build(engine::Widget& dialog, const TableRef& desc, const Ids& ids,
            std::function<void()> on_ok) {
  using LayoutFields::TableAt;
  MessageDialogParts::AddBackground(dialog, ids.background,
                                    LayoutFields::TableOrEmpty(desc, "background"));
  auto line = engine::Make<engine::Image>("dividing_line_img", "dividing_line_spr");
  line->SetRect(LayoutFields::RectAt(TableAt(desc, "dividing_line")));
  dialog.SetField(line->id(), line);
  dialog.Attach(line);
  Parts parts;
  parts.title = MessageDialogParts::AddCentredLabel(dialog, ids.title, TableAt(desc, ids.title));
  parts.info = MessageDialogParts::AddCentredLabel(dialog, ids.info, TableAt(desc, ids.info));
  parts.hint = MessageDialogParts::AddCentredLabel(dialog, ids.hint, TableAt(desc, ids.hint));
  parts.info->SetWrap(true);
  parts.hint->SetWrap(true);
  parts.ok = MessageDialogParts::AddColouredButton(dialog, "ok_btn", TableAt(desc, "ok_btn"),
                                                   "green", "btn_menu_ok", std::move(on_ok));
  return parts;
}

void Show(const Parts& parts, const std::string& title, const std::string& info,
          const std::string& hint) {
  parts.title->SetText(title);
  parts.info->SetText(info);
  parts.hint->SetText(hint);
}

}  // namespace qm::TutorialTextBox
