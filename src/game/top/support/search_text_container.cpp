// The support editors' search box.
#include "game/top/support/search_text_container.h"

#include <utility>

#include "core/error.h"
#include "engine/button.h"
#include "engine/clipboard.h"
#include "engine/filled_rect.h"
#include "engine/text_field.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"

namespace qm {

namespace {

// Stops the build with an error that names the entry, so the code after it can use the table
// without a null test.
TableRef RequiredEntry(const TableRef& desc, const char* id) {
  TableRef entry = LayoutFields::TableAt(desc, id);
  if (!entry) throw GameError(std::string("search_text_container_desc has no entry ") + id);
  return entry;
}

}  // namespace

// The constructor only stores the placement. The widgets are made in CreateUIWithDesc, so a box
// built without this function would have a null text_edit_, which SetText and GetText use
// unchecked.
std::shared_ptr<SearchTextContainer> SearchTextContainer::Make(std::optional<engine::Rect> rect) {
  std::shared_ptr<SearchTextContainer> box(new SearchTextContainer(rect));
  // Read anew for every box: a copy of the layout, never the shared unit.
  UI::Create(box.get(), DeepCopy(RequireUnit(kLayoutUnit)));
  return box;
}

SearchTextContainer::SearchTextContainer(std::optional<engine::Rect> rect)
    : engine::Widget(kId), placement_(rect) {}

void SearchTextContainer::CreateUIWithDesc(const TableRef& desc, const UI::Args&) {
  // The argument of value_or is evaluated either way, so the layout must have a "container" entry
  // even when the owner gives a rectangle.
  const engine::Rect place =
      placement_.value_or(LayoutFields::RectAt(RequiredEntry(desc, "container")));
  // The widgets are built from the origin and the box is moved to its place afterwards.
  SetRect(0, 0, place.w, place.h);

  const TableRef edit = RequiredEntry(desc, "id_text_edit");
  const engine::Rect edit_rect = LayoutFields::RectAt(edit);
  auto back = engine::Make<engine::FilledRect>("back_rect", kBackColour);
  back->SetFilled(true);
  back->SetOutline(true, kBackColour);
  back->SetRect(edit_rect);
  // The rectangle covers the same area as the field, so it must not take the mouse input meant for
  // the field.
  back->SetMouseTransparent(true);
  back_rect_ = Attach(back);
  SetField("back_rect", back);

  auto field = engine::Make<engine::TextField>("id_text_edit", kMaxLength);
  field->SetRect(edit_rect);
  LayoutFields::ApplyFont(*field, edit->Get("font"));
  field->SetAlignment("LEFT|MIDDLE");
  // Keys typed in the field go through onKeyCode, whose answer tells the field whether the box has
  // dealt with the key.
  field->SetKeyListener([this](int code) { return onKeyCode(code); });
  text_edit_ = Attach(field);
  SetField("id_text_edit", field);

  // The buttons' words are fixed, not texts of the string table.
  AddBoxButton(desc, "find_btn", &SearchTextContainer::onFindBtnClick)->SetText("Find");
  AddBoxButton(desc, "paste_find_btn", &SearchTextContainer::onPasteAndFindBtnClick)
      ->SetText("Paste & Find");
  AddBoxButton(desc, "clear_btn", &SearchTextContainer::onClearBtnClick)->SetText("Clear");

  SetPosition(place.x, place.y);
}

// Builds one button from the layout entry that shares its id and also keeps it as a field of the
// box. "tap" is a member function, called on this box with the widget and the event dropped.
engine::Button* SearchTextContainer::AddBoxButton(const TableRef& desc, const char* id,
                                                  void (SearchTextContainer::*tap)()) {
  return GUICreator::KeepAsField(
      *this, GUICreator::AddButton(
                 this, id, RequiredEntry(desc, id),
                 [this, tap](engine::Widget*, const engine::Event&) { (this->*tap)(); }));
}

void SearchTextContainer::SetText(std::optional<std::string> text) {
  if (text) text_edit_->SetText(std::move(*text));
}

const std::string& SearchTextContainer::GetText() const {
  return text_edit_->text();
}

void SearchTextContainer::onFindBtnClick() {
  // An owner may leave the callback unset; calling an empty std::function would throw.
  if (on_find_) on_find_();
}

// The clipboard replaces the whole text of the field and is not inserted into it. This happens
// before the callback, so an owner that calls GetText there reads the new text.
void SearchTextContainer::onPasteAndFindBtnClick() {
  text_edit_->SetText(engine::GetClipboardText());
  if (on_paste_find_) on_paste_find_();
}

// Calls no callback: the owner is not told, and reads the empty text at its next GetText.
void SearchTextContainer::onClearBtnClick() {
  text_edit_->SetText("");
}

bool SearchTextContainer::onKeyCode(int code) {
  // Enter takes the same way as the "Find" button, including its test for an unset callback.
  return TakeFieldKey(code, *text_edit_, [this] { onFindBtnClick(); });
}

// Static, so that an editor with a field of its own can share these keys. "find" is called without
// a test, so it must not be empty; wrap an optional callback as onKeyCode does.
bool SearchTextContainer::TakeFieldKey(int code, engine::TextField& field, const Callback& find) {
  switch (code) {
    case kEnterKey:
      find();
      return true;
    // Unlike the "Paste & Find" button, the key starts no search; the user still has to press
    // Enter or "Find".
    case kPasteKey:
      field.SetText(engine::GetClipboardText());
      return true;
    case kClearKey:
    case kDeleteKey:
      field.SetText("");
      return true;
    default:
      return false;
  }
}

}  // namespace qm
