// What the message dialogs build alike.
#include "game/dialogs/message_dialog_parts.h"

#include "engine/label.h"
#include "game/dialogs/dynamic_complex_background.h"
#include "game/dialogs/dynamic_complex_dialog_template.h"
#include "game/utils/strings.h"

namespace qm::MessageDialogParts {

namespace {

// Builds the pieces that message dialogs share: a layered back, coloured buttons and centred
// labels. Each builder makes a widget from a layout entry, attaches it to the dialog, stores it as
// a field under its id and returns a plain pointer that does not own it. Missing entries are
// tolerated: rectangles fall back to zeros and fonts are left unset.
TableRef EntryAt(const TableRef& table, const char* key) {
  Value v = table ? table->Get(key) : Value();
  return v.IsTable() ? v.AsTable() : nullptr;
}

// `fonts` {font, shadow font, {dx, dy}} or `font` (an id).
template <class W>
void ApplyFonts(W& widget, const TableRef& entry) {
  // `fonts` counts only when it is a table; otherwise `font` is tried, which may be a string or a
  // table of the same form.
  Value fonts = entry ? entry->Get("fonts") : Value();
  if (!fonts.IsTable()) fonts = entry ? entry->Get("font") : Value();
  if (fonts.IsString()) {
    widget.SetFont(fonts.AsString());
    return;
  }
  if (!fonts.IsTable()) return;
  Table& f = *fonts.TablePtr();
  const std::string font = f.Get(1).String().value_or("");
  const std::optional<std::string> shadow = f.Get(2).String();
  if (!shadow) {
    widget.SetFont(font);
    return;
  }
  // Each missing shadow component is 1, so {2} gives an offset of {2, 1}.
  engine::Point offset{1, 1};
  if (Value o = f.Get(3); o.IsTable())
    offset = {o.TablePtr()->Get(1).Number().value_or(1), o.TablePtr()->Get(2).Number().value_or(1)};
  widget.SetFont(font, *shadow, offset);
}

}  // namespace

// A short list leaves the rest at zero: {10, 20} gives a place with no width or height.
engine::Rect RectOf(const Value& list) {
  engine::Rect r;
  if (!list.IsTable()) return r;
  Table& t = *list.TablePtr();
  r.x = t.Get(1).Number().value_or(0);
  r.y = t.Get(2).Number().value_or(0);
  r.w = t.Get(3).Number().value_or(0);
  r.h = t.Get(4).Number().value_or(0);
  return r;
}

engine::Widget* AddTemplateBackground(engine::Widget& dialog, const std::string& id,
                                      const TableRef& layout) {
  TableRef parts = EntryAt(layout, "background");
  if (!parts || parts->Length() == 0) {
    parts = DynamicComplexDialogTemplate::GetItemInfoDialog(
        parts, Table::Map({{"add_title", true}, {"add_item_back", false}}));
    // The template parts are written back only when the layout had no list or an empty one, so a
    // later build from the same layout finds them and uses them as they are.
    if (layout) layout->Set("background", parts);
  }
  auto back = DynamicComplexBackground::Make(id, parts);
  // Update reads the offset switch, so the switch has to be set before it runs.
  back->EnableOffset(false);
  engine::Widget* raw = dialog.Attach(back);
  back->Update();
  dialog.SetField(id, back);
  return raw;
}

engine::Button* AddColouredButton(engine::Widget& dialog, const std::string& id,
                                  const TableRef& entry, const char* colour,
                                  const std::string& caption_id, std::function<void()> action) {
  // The colour becomes part of the sprite names: "green" gives "medium_green_btn_up_spr". The last
  // two of the five sprites repeat the "up" one.
  const std::string prefix = std::string("medium_") + colour + "_btn_";
  auto button = engine::Make<engine::Button>(id);
  button->SetSprites(prefix + "up_spr", prefix + "over_spr", prefix + "down_spr", prefix + "up_spr",
                     prefix + "up_spr");
  const engine::Rect r = RectOf(entry ? entry->Get("rect") : Value());
  button->SetRect(dialog.x() + r.x, dialog.y() + r.y, r.w, r.h);
  button->SetText(GetString(caption_id));
  button->SetAlignment("CENTER");
  ApplyFonts(*button, entry);
  // An empty std::function throws when called, so no handler is set without an action.
  if (action) button->OnClick([action](const engine::Event&) { action(); }, &dialog.lifetime());
  engine::Button* raw = dialog.Attach(button);
  dialog.SetField(id, button);
  return raw;
}

engine::Label* AddCentredLabel(engine::Widget& dialog, const std::string& id,
                               const TableRef& entry) {
  auto label = engine::Make<engine::Label>(id, "");
  const engine::Rect r = RectOf(entry ? entry->Get("rect") : Value());
  label->SetRect(dialog.x() + r.x, dialog.y() + r.y, r.w, r.h);
  label->SetAlignment("CENTER|MIDDLE");
  ApplyFonts(*label, entry);
  engine::Label* raw = dialog.Attach(label);
  dialog.SetField(id, label);
  return raw;
}

}  // namespace qm::MessageDialogParts
