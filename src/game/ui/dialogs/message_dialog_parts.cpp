// What the message dialogs build alike.
#include "game/ui/dialogs/message_dialog_parts.h"

#include "engine/label.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/kit/utils/widget_builder.h"
#include "game/ui/dialogs/dynamic_complex_background.h"
#include "game/ui/dialogs/dynamic_complex_dialog_template.h"
#include "game/ui/dialogs/season_button.h"

namespace qm::MessageDialogParts {

namespace {

// `fonts` {font, shadow font, {dx, dy}}, else `font` (an id or such a list).
template <class W>
void ApplyFonts(W& widget, const TableRef& entry) {
  // A `fonts` that is not a table is passed over without an error: an entry with `fonts` = "a" and
  // `font` = "b" gets "b". Without an entry an empty value goes to ApplyFont, so callers may hand
  // over a missing entry.
  Value fonts = entry ? entry->Get("fonts") : Value();
  if (!fonts.IsTable()) fonts = entry ? entry->Get("font") : Value();
  LayoutFields::ApplyFont(widget, fonts);
}

}  // namespace

// The dialog holds the back twice, as an attached child and as a field, and the returned raw
// pointer owns nothing: it is good only while the dialog keeps the back.
DynamicComplexBackground* AddBackground(engine::Widget& dialog, const std::string& id,
                                        const TableRef& parts, const std::string& field) {
  auto back = DynamicComplexBackground::Make(id, parts);
  // The offset has to be off before Update below lays the parts out, or the layout would be made
  // with it.
  back->EnableOffset(false);
  DynamicComplexBackground* raw = dialog.Attach(back);
  back->Update();
  dialog.SetField(field.empty() ? id : field, back);
  return raw;
}

// Writing the template's parts into the layout changes the caller's own table, so a later call
// with the same layout finds parts there and skips the template. An empty `background` list counts
// as none. A missing layout still gets a back, but nothing is remembered.
engine::Widget* AddTemplateBackground(engine::Widget& dialog, const std::string& id,
                                      const TableRef& layout) {
  TableRef parts = LayoutFields::TableAt(layout, "background");
  if (!parts || parts->Length() == 0) {
    parts = DynamicComplexDialogTemplate::GetItemInfoDialog(
        parts, Table::Map({{"add_title", true}, {"add_item_back", false}}));
    if (layout) layout->Set("background", parts);
  }
  return AddBackground(dialog, id, parts);
}

// The sprite names are put together from the colour: "green" gives "medium_green_btn_up_spr", so a
// new colour needs sprites named the same way. The last two of the five sprites repeat the "up"
// one.
engine::Button* AddColouredButton(engine::Widget& dialog, const std::string& id,
                                  const TableRef& entry, const char* colour,
                                  const std::string& caption_id, std::function<void()> action) {
  const std::string prefix = std::string("medium_") + colour + "_btn_";
  auto button = engine::Make<engine::Button>(id);
  button->SetSprites(prefix + "up_spr", prefix + "over_spr", prefix + "down_spr", prefix + "up_spr",
                     prefix + "up_spr");
  const engine::Rect r = LayoutFields::RectAt(entry);
  // The entry's rectangle is relative to the dialog: {20, 30} in a dialog at (100, 50) puts the
  // button at (120, 80). The dialog must therefore have its position before this is called.
  button->SetRect(dialog.x() + r.x, dialog.y() + r.y, r.w, r.h);
  button->SetText(GetString(caption_id));
  button->SetAlignment("CENTER");
  ApplyFonts(*button, entry);
  // The handler is tied to the dialog's lifetime, since the action usually refers to the dialog.
  // With an empty action no handler is set.
  if (action) button->OnClick([action](const engine::Event&) { action(); }, &dialog.lifetime());
  engine::Button* raw = dialog.Attach(button);
  dialog.SetField(id, button);
  return raw;
}

// Unlike the coloured button, this one needs a real entry, which is read directly, and a callable
// action, which is run on a tap without a check. The rectangle goes to GUICreator as it stands in
// the layout; the dialog's position is not added here.
engine::Button* AddBigOkButton(engine::Widget& dialog, const std::string& id, const TableRef& entry,
                               std::function<void()> action) {
  engine::Button* button = GUICreator::AddButton(
      &dialog, id,
      Table::Map(
          {{"text", GetString("btn_menu_ok")},
           {"fonts", entry->Get("fonts")},
           {"rect", entry->Get("rect")},
           {"sprites", Table::List({Value("big_green_btn_up_spr"), Value("big_green_btn_over_spr"),
                                    Value("big_green_btn_down_spr"), Value("big_green_btn_up_spr"),
                                    Value("big_green_btn_up_spr")})}}),
      [action = std::move(action)](engine::Widget*, const engine::Event&) { action(); });
  button->SetAlignment("CENTER|MIDDLE");
  dialog.SetField(id, button->shared_from_this());
  return button;
}

engine::Label* AddCentredLabel(engine::Widget& dialog, const std::string& id,
                               const TableRef& entry) {
  auto label = engine::Make<engine::Label>(id, "");
  const engine::Rect r = LayoutFields::RectAt(entry);
  // Placed relative to the dialog, like the coloured button, so a dialog moved later has to have
  // been positioned first.
  label->SetRect(dialog.x() + r.x, dialog.y() + r.y, r.w, r.h);
  label->SetAlignment("CENTER|MIDDLE");
  ApplyFonts(*label, entry);
  GUICreator::ApplyPlate(label.get(), entry);
  engine::Label* raw = dialog.Attach(label);
  dialog.SetField(id, label);
  return raw;
}

engine::Button* AddRoundCloseButton(engine::Widget& dialog, const TableRef& entry,
                                    std::function<void()> action, const std::string& id) {
  auto button = engine::Make<engine::Button>(id);
  engine::Button* raw = dialog.Attach(button);
  dialog.SetField(id, button);
  // The season's template places it; the entry's own rectangle (two numbers are enough) and
  // sprites go over the template's.
  SeasonButton::ApplySettings(raw, entry);
  raw->OnClick(
      [action = std::move(action)](const engine::Event&) {
        // The check is made at the tap, so the handler is there even for an empty action and the
        // tap then does nothing.
        if (action) action();
      },
      &dialog.lifetime());
  return raw;
}

}  // namespace qm::MessageDialogParts
