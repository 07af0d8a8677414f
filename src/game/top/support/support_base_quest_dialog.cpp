// The support mode's quest tools hub.
#include "game/top/support/support_base_quest_dialog.h"

#include <utility>

#include "core/error.h"
#include "core/number_text.h"
#include "engine/filled_rect.h"
#include "engine/html_log.h"
#include "game/common/support/support_values.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/support/support_versions.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/utils_widgets.h"
#include "game/kit/utils/widget_builder.h"
#include "game/rules/managers/quest_manager.h"
#include "game/rules/support/support_quests.h"
#include "game/top/support/support_layout.h"
#include "game/top/support/support_owner.h"
#include "game/ui/quest/quest_condition_dialog.h"

namespace qm {

namespace {

// The field's faint back: black at alpha 0x1F.
constexpr std::uint32_t kFieldBackColour = 0x1F000000u;

// Cuts spaces and tabs only, so " 12\t" becomes "12" and a text of blanks becomes empty. The
// result is a view into the caller's text and must not outlive it.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::shared_ptr<SupportBaseQuestDialog> SupportBaseQuestDialog::Make(SupportOwner& owner) {
  return engine::MakeDialog<SupportBaseQuestDialog>(std::string(kDialogId), &owner);
}

SupportBaseQuestDialog::SupportBaseQuestDialog(std::string id, SupportOwner* owner)
    : SupportHubDialog(std::move(id), kLayoutUnit, Flags().Order(kOrder)), owner_(owner) {
  // The methods below use `owner_` without a check of their own, so a null owner has to stop here.
  Assert(owner != nullptr);
}

engine::Button* SupportBaseQuestDialog::AddTextButton(const TableRef& desc, const char* id,
                                                      const char* text,
                                                      void (SupportBaseQuestDialog::*handler)()) {
  // `AddToolButton` takes the text and the handler; this method then puts the green look on the
  // button it returns. The up sprite serves the last two states as well, so these look like the
  // resting button.
  engine::Button* button = AddToolButton(desc, id, text, handler);
  button->SetSprites("medium_green_btn_up_spr", "medium_green_btn_over_spr",
                     "medium_green_btn_down_spr", "medium_green_btn_up_spr",
                     "medium_green_btn_up_spr");
  button->SetFont("all_white_normal_04_fnt", "all_black_normal_04_fnt", {1, 1});
  return button;
}

void SupportBaseQuestDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  SlideIn(desc, "support_main_dlg", kDesignCentre);
  // The reset comes before the buttons are made, so that the version text written at the end of
  // this method shows the version after the reset.
  Support::ResetGameVersionIndex();

  // The band, as wide as the screen.
  const TableRef back = Entry(desc, "back_img");
  engine::Image* back_img =
      GUICreator::KeepAsField(*this, GUICreator::AddImage(this, "back_img", back));
  back_img->SetSprite("support_back_spr");
  // The band is only a picture: being transparent to the mouse, it does not take the taps that
  // land on it.
  back_img->SetMouseTransparent(true);
  back_img->SetRect(SupportLayout::Backdrop(LayoutFields::RectAt(back)));

  AddTextButton(desc, "quests_btn", "Quests dialog", &SupportBaseQuestDialog::onQuestsBtnClick);

  const TableRef edit = Entry(desc, "id_text_edit");
  const engine::Rect edit_rect = UI::MakeRectWithAlignment(edit->Get("rect"));
  // The faint back is a widget of its own with the same rectangle as the text field. It is
  // attached first so that the field lies over it, and it lets taps through.
  auto field_back = engine::Make<engine::FilledRect>("id_text_edit_back", kFieldBackColour);
  field_back->SetFilled(true);
  field_back->SetOutline(true, kFieldBackColour);
  field_back->SetRect(edit_rect);
  field_back->SetMouseTransparent(true);
  SetField("id_text_edit_back", field_back);
  Attach(field_back);
  auto field = engine::Make<engine::TextField>("id_text_edit", kIdLength);
  field->SetRect(edit_rect);
  LayoutFields::ApplyFont(*field, edit->Get("fonts"));
  field->SetAlignment("LEFT|MIDDLE");
  // The listener hands each key code to `onKeyCode`, which makes Enter do the same as the "Show
  // Quest" button.
  field->SetKeyListener([this](int code) { return onKeyCode(code); });
  SetField("id_text_edit", field);
  // The member is a plain pointer for quick access; the widget itself is held by the dialog it is
  // attached to and by the field set above.
  id_text_edit_ = Attach(field);

  auto add_label = [&](const char* id) {
    const TableRef entry = Entry(desc, id);
    engine::Label* label = GUICreator::KeepAsField(*this, GUICreator::AddLabel(this, id, entry));
    label->SetRect(UI::MakeRectWithAlignment(entry->Get("rect")));
    label->SetAlignment("CENTER|MIDDLE");
    label->SetMouseTransparent(true);
    return label;
  };
  // Both label pointers are used without a null check by `OnOpening` and `notFoundLabelEnable`, so
  // they must be set before either runs.
  id_text_lbl_ = add_label("id_text_lbl");
  id_text_lbl_->SetFont("all_black_normal_04_fnt", "all_white_normal_04_fnt", {1, 1});
  not_found_lbl_ = add_label("not_found_lbl");
  not_found_lbl_->SetFont("all_red_normal_04_fnt");
  // The message label is present from the start but empty; showing and hiding it is done through
  // its text, not its visibility.
  notFoundLabelEnable(false);

  AddTextButton(desc, "show_quest_btn", "Show Quest",
                &SupportBaseQuestDialog::onQuestsDialogBtnClick);
  AddTextButton(desc, "quests_tree_btn", "Quests Tree",
                &SupportBaseQuestDialog::onQuestsViewBtnClick);
  // The text is left empty here because `UpdateTreeVersionButtonText` fills it in once the build
  // is complete.
  AddTextButton(desc, "change_tree_ver_btn", "", &SupportBaseQuestDialog::onChangeTreeVerBtnClick);
  AddTextButton(desc, "quest_version_view_btn", "Open Quest Version Dialog",
                &SupportBaseQuestDialog::OnQuestVersionViewButtonClick);

  const TableRef clear = Entry(desc, "clear_input_btn");
  engine::Button* clear_btn =
      GUICreator::KeepAsField(*this, GUICreator::AddButton(this, "clear_input_btn", clear));
  clear_btn->SetRect(UI::MakeRectWithAlignment(clear->Get("rect")));
  clear_btn->OnClick([this](const engine::Event&) { onClearInputButtonClick(); }, &lifetime());

  // The close button touches the right edge of the screen.
  const TableRef close = Entry(desc, "close_btn");
  engine::Button* close_btn =
      GUICreator::KeepAsField(*this, GUICreator::AddButton(this, "close_btn", close));
  close_btn->SetSprites("close_btn_up_spr", "close_btn_over_spr", "close_btn_down_spr", "nill_spr",
                        "close_btn_up_spr");
  close_btn->SetRect(SupportLayout::AtRightEdge(close->Get("rect")));
  close_btn->OnClick([this](const engine::Event&) { onCloseBtnClick(); }, &lifetime());
  // This has to follow the making of "change_tree_ver_btn": the method finds the button by its id
  // and does nothing when there is none yet.
  UpdateTreeVersionButtonText();
}

void SupportBaseQuestDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  // The hub is built once but opened many times, and the version can be stepped in between, so the
  // version text and the quest count are both read afresh at each opening.
  UpdateTreeVersionButtonText();
  id_text_lbl_->SetText("QuestsNo: " + std::to_string(GetNumberOfQuests()));
}

std::size_t SupportBaseQuestDialog::GetNumberOfQuests() {
  return QuestManager::GetState().quests.size();
}

void SupportBaseQuestDialog::CloseSupportMainDialog() {
  owner_->CloseTool(SupportTool::Main);
}

void SupportBaseQuestDialog::onQuestsBtnClick() {
  onCloseBtnClick();
  CloseSupportMainDialog();
  owner_->OpenTool(SupportTool::Quests);
}

void SupportBaseQuestDialog::onQuestsViewBtnClick() {
  onCloseBtnClick();
  owner_->OpenTool(SupportTool::QuestsView);
  CloseSupportMainDialog();
}

void SupportBaseQuestDialog::OnQuestVersionViewButtonClick() {
  // Only the hub closes here; unlike the quest list and the quest tree, the version view leaves
  // the main menu as it was.
  onCloseBtnClick();
  owner_->OpenTool(SupportTool::QuestVersionView);
}

std::optional<double> SupportBaseQuestDialog::SearchQuestsListForText() const {
  return ParseNumber(TrimBlanks(id_text_edit_->text()));
}

void SupportBaseQuestDialog::onQuestsDialogBtnClick() {
  // The text is read first, but the view mode switches to ALL whether or not it is a number, so a
  // search that ends in "Quest not Found!" changes the mode too.
  const std::optional<double> number = SearchQuestsListForText();
  // A search by number walks the quests by number from here on.
  Support::SetQuestViewMode(Support::QuestView::ALL);
  if (!number) {
    notFoundLabelEnable(true);
    return;
  }
  CallSupportQuestConditionDialog(SupportQuests::getQuestIdBySupportIndex(*number));
  // Wipes the message of an earlier failed search, so that it is not still there when the hub is
  // opened again.
  notFoundLabelEnable(false);
}

void SupportBaseQuestDialog::CallSupportQuestConditionDialog(
    const std::optional<std::string>& quest_id) {
  // Leaving before anything is closed keeps the hub and the main menu on the screen when there is
  // no quest to show.
  if (!quest_id) return;
  onCloseBtnClick();
  CloseSupportMainDialog();
  // The tool is created but not opened yet, because the dialog must know its quest before `Open`
  // is called.
  engine::Dialog* dialog = owner_->CreateTool(SupportTool::QuestCondition);
  // The cast gives null both for no dialog and for a dialog of another type. The hub and the main
  // menu are already closed by then, so the log line is the only sign of it.
  auto* condition = dynamic_cast<QuestConditionDialog*>(dialog);
  if (!condition) {
    engine::LogError("[support.quests] the overlay has no quest condition dialog for " + *quest_id);
    return;
  }
  condition->SetQuestId(*quest_id);
  condition->Open();
}

void SupportBaseQuestDialog::onChangeTreeVerBtnClick() {
  // The index moves first, since the button text below is read from the version it selects. The
  // override for the collection views is set by a step only, never by building or opening the hub.
  Support::AdvanceGameVersionIndex();
  UpdateTreeVersionButtonText();
  owner_->ShowGameVersion();
  Support::SetCollectionVersionOverride(true);
}

void SupportBaseQuestDialog::UpdateTreeVersionButtonText() {
  // The lookup may find nothing, and then no text is set. With no version under test the button
  // reads "Tree ver: nil".
  if (engine::Button* button = Button("change_tree_ver_btn"))
    button->SetText("Tree ver: " + Support::getGameVersion().value_or("nil"));
}

void SupportBaseQuestDialog::notFoundLabelEnable(bool enable) {
  not_found_lbl_->SetText(enable ? kNotFoundText : "");
}

void SupportBaseQuestDialog::onClearInputButtonClick() {
  id_text_edit_->SetText("");
}

bool SupportBaseQuestDialog::onKeyCode(int code) {
  // Any key but Enter is reported as not handled.
  if (code != kEnterKey) return false;
  onQuestsDialogBtnClick();
  return true;
}

}  // namespace qm
