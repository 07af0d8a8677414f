// The search strip of the tester's quest list.
#include "game/top/support/support_quest_search_panel.h"

#include <utility>

#include "core/error.h"
#include "engine/button.h"
#include "engine/clipboard.h"
#include "engine/filled_rect.h"
#include "engine/particle_emitter.h"
#include "engine/text_field.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/top/support/search_text_container.h"
#include "game/top/support/support_layout.h"

namespace qm {

namespace {

// Builds the search strip and leads the tester from a quest id to its cell. Find, Paste & Find and
// the field's key handler all end in onFindBtnClick, which looks the text up in the cells' map,
// has the list show the right tab and scroll to the cell, then starts a sparkle on its row. From
// then until it is tapped, the full-screen back button is shown; that tap stops the sparkle.
TableRef RequiredEntry(const TableRef& desc, const char* id) {
  TableRef entry = LayoutFields::TableAt(desc, id);
  if (!entry) throw GameError(std::string("support_quest_search_panel_desc has no entry ") + id);
  return entry;
}

}  // namespace

std::shared_ptr<SupportQuestSearchPanel> SupportQuestSearchPanel::Make(
    SupportQuestList& dialog, const SupportQuestCells& quests) {
  std::shared_ptr<SupportQuestSearchPanel> panel(new SupportQuestSearchPanel(dialog, quests));
  // Built from a deep copy, so nothing written into the table during the build reaches the shared
  // layout unit.
  UI::CreateEx(panel.get(), DeepCopy(RequireUnit(kLayoutUnit)));
  return panel;
}

// The list is an abstract interface held by reference, so it must outlive the panel.
SupportQuestSearchPanel::SupportQuestSearchPanel(SupportQuestList& dialog,
                                                 const SupportQuestCells& quests)
    : engine::Widget(kId), dialog_(dialog), quests_(quests) {}

void SupportQuestSearchPanel::CreateUIWithDesc(const TableRef& desc, const UI::Args&) {
  // The sparkle's place on the quest list's grid, which keeps to the screen's left edge however
  // wide the screen is.
  start_pos_ = LayoutFields::PairAt(desc, "start_pos");
  // The height of one grid row; without it the sparkle would stand at the first row's place for
  // every find.
  offset_y_ = desc->RawGet("offset_y").Number().value_or(0);

  // The invisible button over the whole screen that ends the sparkle; first, so that the strip's
  // own field and buttons stay above it.
  const TableRef back = RequiredEntry(desc, "back_btn");
  back_btn_ = GUICreator::KeepAsField(
      *this,
      GUICreator::AddButton(this, "back_btn", back,
                            [this](engine::Widget*, const engine::Event&) { onBackBtnClick(); }));
  const engine::Rect full = LayoutFields::RectAt(back);
  back_btn_->SetRect(SupportLayout::Backdrop(full));
  // Hidden until a find succeeds, because while shown it covers the whole screen.
  back_btn_->Hide();

  const TableRef edit = RequiredEntry(desc, "id_text_edit");
  const engine::Rect edit_rect = UI::MakeRectWithAlignment(edit->Get("rect"));
  auto field_back = engine::Make<engine::FilledRect>("back_rect", kBackColour);
  field_back->SetFilled(true);
  field_back->SetOutline(true, kBackColour);
  field_back->SetRect(edit_rect);
  field_back->SetMouseTransparent(true);
  Attach(field_back);
  SetField("back_rect", field_back);

  auto field = engine::Make<engine::TextField>("id_text_edit", kMaxLength);
  field->SetRect(edit_rect);
  field->SetFont("usr_name_text_edit_fnt", "usr_name_text_edit_shd", {1, 1});
  field->SetAlignment("LEFT|MIDDLE");
  field->SetKeyListener([this](int code) { return onKeyCode(code); });
  text_edit_ = Attach(field);
  SetField("id_text_edit", field);

  AddStripButton(desc, "find_btn", "Find", &SupportQuestSearchPanel::onFindBtnClick);
  AddStripButton(desc, "paste_find_btn", "Paste & Find",
                 &SupportQuestSearchPanel::onPasteAndFindBtnClick);

  auto sparkle = engine::Make<engine::ParticleEmitter>("found_emitter");
  sparkle->SetEffect(kEffect, true);
  sparkle->SetScale(RequiredEntry(desc, "found_emitter")->RawGet("scale").Number().value_or(1));
  sparkle->SetRect(start_pos_.x, start_pos_.y, 0, 0);
  found_emitter_ = Attach(sparkle);
  SetField("found_emitter", sparkle);
}

engine::Button* SupportQuestSearchPanel::AddStripButton(const TableRef& desc, const char* id,
                                                        const char* text,
                                                        void (SupportQuestSearchPanel::*tap)()) {
  const TableRef entry = RequiredEntry(desc, id);
  engine::Button* button = GUICreator::AddButton(
      this, id, entry, [this, tap](engine::Widget*, const engine::Event&) { (this->*tap)(); });
  button->SetRect(UI::MakeRectWithAlignment(entry->Get("rect")));
  button->SetSprites("medium_green_btn_up_spr", "medium_green_btn_over_spr",
                     "medium_green_btn_down_spr", "medium_green_btn_up_spr",
                     "medium_green_btn_up_spr");
  button->SetFont("all_white_normal_04_fnt", "all_black_normal_04_fnt", {1, 1});
  button->SetAlignment("CENTER|MIDDLE");
  button->SetText(text);
  return GUICreator::KeepAsField(*this, button);
}

std::optional<SupportQuestSearchPanel::Found> SupportQuestSearchPanel::FindCell(
    const std::string& text) const {
  // The id must match exactly, capitals and spaces included. Kinds are tried in the map's order
  // and the first with a cell wins; a null cell counts as not found.
  for (const auto& [kind, cells] : quests_) {
    const auto cell = cells.find(text);
    if (cell != cells.end() && cell->second) return Found{kind, cell->second->GetRowColumnPage()};
  }
  return std::nullopt;
}

void SupportQuestSearchPanel::onFindBtnClick() {
  const std::optional<Found> found = FindCell(text_edit_->text());
  // A miss changes nothing: the tab, the scroll position and a sparkle already running stay as
  // they were.
  if (!found) return;
  dialog_.SelectQuestContainer(found->kind);
  dialog_.ScrollContainerToPage(found->kind, found->place.overall_column);
  // The scroll has put the cell's column in the first column's place, so only the row moves the
  // sparkle. With start_pos_ at (100, 200) and offset_y_ at 150, row 2 puts it at (100, 500),
  // whatever the column.
  found_emitter_->SetRect(start_pos_.x, start_pos_.y + found->place.row * offset_y_, 0, 0);
  found_emitter_->Start();
  back_btn_->Show();
}

void SupportQuestSearchPanel::onPasteAndFindBtnClick() {
  // Replaces what was typed. The search then reads the field back, so it looks up the text as the
  // field holds it.
  text_edit_->SetText(engine::GetClipboardText());
  onFindBtnClick();
}

void SupportQuestSearchPanel::onBackBtnClick() {
  back_btn_->Hide();
  found_emitter_->Stop();
}

bool SupportQuestSearchPanel::onKeyCode(int code) {
  return SearchTextContainer::TakeFieldKey(code, *text_edit_, [this] { onFindBtnClick(); });
}

}  // namespace qm
