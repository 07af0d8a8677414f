// The hint of the quest condition dialog.
#include "game/ui/quest/quest_dialog_hint.h"

#include "core/data_text.h"
#include "core/error.h"
#include "engine/audio.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/units/unit_lookup.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// Builds a quest's hint from its own copy of the layout, shows it while a button is held and tells
// the owner of each press and release. Make runs the layout build, which copies the description,
// shifts it to the right when the alignment offset asks for it and creates the button and the two
// labels. Text, mode rectangles and visibility all act on those labels afterwards, so none of them
// can be set before the build has run.
constexpr const char* kClickSound = "all_button_click_snd";

}  // namespace

// Writes the new x into the rect tables of `desc` itself, so a caller passes a table it may
// change. With dx 40, {100, 20, 300, 50} becomes {140, 20, 300, 50}, and a bare {100, 20} becomes
// {140, 20}.
void QuestDialogHint::MoveSubEntryRects(const TableRef& desc, double dx) {
  for (const auto& [key, entry] : desc->Entries()) {
    const Table* e = entry.TablePtr();
    if (!e) continue;
    for (const Value& sub : e->ListPart()) {
      const Table* s = sub.TablePtr();
      const Value rect = s ? s->RawGet("rect") : Value();
      if (const Table* r = rect.TablePtr(); r && r->Length() >= 2)
        rect.AsTable()->RawSet(1, r->RawGet(1).Number().value_or(0) + dx);
    }
  }
}

QuestDialogHint::QuestDialogHint(std::string id) : engine::Widget(std::move(id)) {}

std::shared_ptr<QuestDialogHint> QuestDialogHint::Make(const std::string& id) {
  auto hint = engine::detail::MakeUnbuilt<QuestDialogHint>(id);
  UI::Create(hint.get(), RequireUnit(kLayoutUnit));
  return hint;
}

void QuestDialogHint::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  Assert(desc != nullptr);
  ui_desc_t_ = DeepCopy(Value(desc)).AsTable();
  const double dx = UI::GetAlignmentOffset(ui_desc_t_).x;
  // An offset of zero or less leaves the copied layout as it is.
  if (dx > 0) ConvertPosition(dx);

  const TableRef button_entry = TableOrEmpty(ui_desc_t_, "hint_btn");
  auto button = engine::Make<engine::Button>("hint_btn");
  button->SetRect(LayoutFields::RectAt(button_entry));
  button->SetSprites("quest_dialog_hint_btn_up_spr", "quest_dialog_hint_btn_over_spr",
                     "quest_dialog_hint_btn_down_spr", "quest_dialog_hint_btn_up_spr",
                     "quest_dialog_hint_btn_up_spr");
  button->AddListener(
      engine::kEventTouchDown, [this](const engine::Event&) { onHintButtonDown(); }, &lifetime());
  button->AddListener(
      engine::kEventTouchUp, [this](const engine::Event&) { onHintButtonUp(); }, &lifetime());
  if (IsTrue(button_entry->RawGet("closed"))) button->Hide();
  hint_btn_ = Attach(button);
  SetField("hint_btn", button);

  // Font and first rectangle come from sub-entry 1; a later change of mode replaces the rectangle
  // alone, so the font holds for every mode.
  auto label = [this](const char* id, const std::string& text) {
    const TableRef entry = TableOrEmpty(ui_desc_t_, id);
    const TableRef first = LayoutFields::TableOrEmpty(entry, 1);
    auto l = engine::Make<engine::Label>(id, text);
    l->SetRect(LayoutFields::RectAt(first));
    l->SetAlignment("LEFT|MIDDLE");
    LayoutFields::ApplyFont(*l, first->RawGet("font"));
    l->SetMouseTransparent(true);
    if (IsTrue(entry->RawGet("closed"))) l->Hide();
    engine::Label* raw = Attach(l);
    SetField(id, l);
    return raw;
  };
  hint_lbl_ = label("hint_lbl", GetString("hint_lbl"));
  quest_hint_lbl_ = label("quest_hint_lbl", "");
}

// The button keeps its rect directly in its entry, not in a sub-entry, so the shared move passes
// it by and it is shifted here.
void QuestDialogHint::ConvertPosition(double dx) {
  MoveSubEntryRects(ui_desc_t_, dx);
  const TableRef button = TableOrEmpty(ui_desc_t_, "hint_btn");
  if (const Table* r = button->RawGet("rect").TablePtr())
    button->RawGet("rect").AsTable()->RawSet(1, r->RawGet(1).Number().value_or(0) + dx);
}

void QuestDialogHint::SetHintText(const std::string& text) {
  quest_hint_lbl_->SetText(text);
}

// A mode without a sub-entry leaves the label where the previous mode put it.
void QuestDialogHint::SetCurrentModelposition(int mode) {
  for (auto [id, label] : {std::pair{"hint_lbl", hint_lbl_}, {"quest_hint_lbl", quest_hint_lbl_}}) {
    const Value sub = TableOrEmpty(ui_desc_t_, id)->RawGet(mode);
    if (sub.IsTable()) label->SetRect(LayoutFields::RectAt(sub.AsTable()));
  }
}

void QuestDialogHint::onHintButtonDown() {
  hint_lbl_->Show();
  quest_hint_lbl_->Show();
  on_hint_btn_click_callback(true);
}

// The labels are hidden before the callback is raised, so the owner can show its own text in their
// place.
void QuestDialogHint::onHintButtonUp() {
  hint_lbl_->Hide();
  quest_hint_lbl_->Hide();
  on_hint_btn_click_callback(false);
  engine::PlaySound(kClickSound);
}

}  // namespace qm
