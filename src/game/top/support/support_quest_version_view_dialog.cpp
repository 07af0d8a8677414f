// The tester's start of a walk through a version's or an event's quests.
#include "game/top/support/support_quest_version_view_dialog.h"

#include <utility>

#include "core/error.h"
#include "game/common/support/support_values.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/utils_widgets.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_quests.h"
#include "game/rules/managers/quest_manager.h"
#include "game/rules/managers/quests_access.h"
#include "game/rules/support/support_quests.h"
#include "game/top/support/support_layout.h"
#include "game/top/support/support_owner.h"
#include "game/top/support/support_quest_condition_dialog.h"

namespace qm {

namespace {

using LayoutFields::TableAt;

// Builds the band of buttons that start a walk through a group of quests and hands the chosen walk
// to the condition view. Layout entries become event and version buttons whose handlers capture
// the event or version they stand for. A handler first writes the walk's mode and quest list to
// the shared Support state, then picks a starting quest and passes it to
// CallSupportQuestConditionDialog. That order matters, since the pick and the view that opens next
// work with the state just written. The overlay owns the switch between tools, so this dialog
// keeps only a pointer to it.
void GreenSprites(engine::Button& button) {
  button.SetSprites("medium_green_btn_up_spr", "medium_green_btn_over_spr",
                    "medium_green_btn_down_spr", "medium_green_btn_up_spr",
                    "medium_green_btn_up_spr");
}

}  // namespace

std::shared_ptr<SupportQuestVersionViewDialog> SupportQuestVersionViewDialog::Make(
    SupportOwner& overlay) {
  return engine::MakeDialog<SupportQuestVersionViewDialog>(std::string(kDialogId), &overlay);
}

SupportQuestVersionViewDialog::SupportQuestVersionViewDialog(std::string id, SupportOwner* overlay)
    : SupportHubDialog(std::move(id), kLayoutUnit, Flags().Order(kOrder).BackKeyCloses()),
      overlay_(overlay) {
  // The pointer is used later without a null check, so it has to be valid from construction on.
  Assert(overlay != nullptr);
}

void SupportQuestVersionViewDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args&) {
  SlideIn(desc, "support_main_dlg", kDesignCentre);

  // The band, as wide as the screen.
  const TableRef back = Entry(desc, "back_img");
  engine::Image* back_img =
      GUICreator::KeepAsField(*this, GUICreator::AddImage(this, "back_img", back));
  // Taps pass through the band's image, so a tap on the band counts as one beside the buttons.
  back_img->SetMouseTransparent(true);
  back_img->SetRect(SupportLayout::Backdrop(LayoutFields::RectAt(back)));

  // The event buttons.
  if (const TableRef buttons = Entry(desc, "buttons")) {
    for (const auto& [key, value] : buttons->Entries()) {
      const TableRef entry = value.IsTable() ? value.AsTable() : nullptr;
      // Entries that are not a table under a string key are passed over, while a table with no
      // numeric event stops the build with an error naming the button.
      if (!key.IsString() || !entry) continue;
      const std::string id = key.AsString();
      const std::optional<double> event = entry->RawGet("event").Number();
      if (!event)
        throw GameError("support_quest_version_view_dlg_desc: the button " + id +
                        " names no event");
      // The button starts from an empty table and gets its rect, sprites, font and text by hand
      // below, because the layout entry does not describe a whole button.
      engine::Button* button = GUICreator::AddButton(this, id, Table::New());
      button->SetRect(UI::MakeRectWithAlignment(entry->Get("rect")));
      GreenSprites(*button);
      button->SetFont("all_white_normal_04_fnt", "all_black_normal_04_fnt", {1, 1});
      button->SetAlignment("CENTER|MIDDLE");
      button->SetText(entry->RawGet("text").String().value_or(""));
      if (IsFalse(entry->RawGet("enable"))) button->Disable();
      // The layout holds the event as a number; it is cut to an int and taken as the enum's value,
      // so the numbers in the layout must follow SelectorSkins.
      const auto skin = static_cast<SelectorSkins>(static_cast<int>(*event));
      button->OnClick([this, skin](const engine::Event&) { onEventBtnClick(skin); }, &lifetime());
      event_buttons_[id] = GUICreator::KeepAsField(*this, button);
    }
  }

  // The version buttons: the i-th walks the i-th version of the list.
  const TableRef versions = Entry(desc, "show_update_quests_btns");
  const std::size_t count = versions->Length();
  for (std::size_t i = 1; i <= count; ++i) {
    const TableRef entry = versions->RawGet(static_cast<double>(i)).IsTable()
                               ? versions->RawGet(static_cast<double>(i)).AsTable()
                               : nullptr;
    // The layout may list more places than there are versions; the extra ones get no button. A
    // skipped entry does not shift the others, as the number comes from i.
    if (!entry || i > Support::GameVersionsList.size()) continue;
    // Layout lists count from 1 and the version list from 0: the entry at i = 3 gives the id
    // show_update_quests_btn_2, the text "Show Quests v1.2" and GameVersionsList[2].
    const std::string number = std::to_string(i - 1);
    const std::string version(Support::GameVersionsList[i - 1]);
    engine::Button* button =
        GUICreator::AddButton(this, kVersionButtonPrefix + number, Table::New());
    button->SetRect(UI::MakeRectWithAlignment(entry->Get("rect")));
    GreenSprites(*button);
    button->SetFont("all_white_normal_035_fnt", "all_black_normal_035_fnt", {1, 1});
    button->SetAlignment("CENTER|MIDDLE");
    button->SetText("Show Quests v1." + number);
    // The handler holds its own copy of the version string, since the local one ends with this
    // loop step.
    button->OnClick([this, version](const engine::Event&) { onVersionBtnClick(version); },
                    &lifetime());
    GUICreator::KeepAsField(*this, button);
  }

  // The close button at the right edge of the screen.
  const TableRef close = Entry(desc, "close_btn");
  engine::Button* close_btn =
      GUICreator::KeepAsField(*this, GUICreator::AddButton(this, "close_btn", close));
  close_btn->SetRect(SupportLayout::AtRightEdge(close->Get("rect")));
  close_btn->SetSprites("close_btn_up_spr", "close_btn_over_spr", "close_btn_down_spr",
                        "close_btn_up_spr", "close_btn_up_spr");
  close_btn->OnClick([this](const engine::Event&) { onCloseBtnClick(); }, &lifetime());
}

// Walks the running numbers 1 to the count of registered quests and stops at the first match, so
// the lowest number wins. A number without a quest is skipped and does not end the search.
std::optional<std::string> SupportQuestVersionViewDialog::GetNextAvailableQuest(
    std::string_view version) {
  const std::size_t count = QuestManager::GetState().quests.size();
  const TableRef& viewed = Support::ViewedQuests();
  for (std::size_t n = 1; n <= count; ++n) {
    const std::optional<std::string> id =
        SupportQuests::getQuestIdBySupportIndex(static_cast<double>(n));
    // Viewed and completed quests are dropped before the version is looked up.
    if (!id || !viewed->Get(*id).IsNil() || User::IsQuestCompleted(*id)) continue;
    if (QuestsAccess::GetQuestUpdateVersion(*id) == version) return id;
  }
  return std::nullopt;
}

void SupportQuestVersionViewDialog::onVersionBtnClick(const std::string& version) {
  Support::SetQuestVersion(version);
  Support::SetQuestViewMode(Support::QuestView::VERSION);
  Support::ViewQuestsByVersion() = SupportQuests::getQuestsListByVersion(version);
  CallSupportQuestConditionDialog(GetNextAvailableQuest(version));
}

void SupportQuestVersionViewDialog::onEventBtnClick(SelectorSkins event) {
  Support::SetQuestViewMode(Support::QuestView::SUPPORT_TYPE);
  // The call below takes no event, so the list has to be stored before a quest is asked for.
  Support::ViewQuestsBySupportType() = SupportQuests::getQuestsListBySupportType(event);
  CallSupportQuestConditionDialog(SupportQuests::getQuestIdFromSupportTypeList());
}

void SupportQuestVersionViewDialog::CallSupportQuestConditionDialog(
    const std::optional<std::string>& quest_id) {
  // This check comes before anything closes, which is what keeps the band on screen for an empty
  // group.
  if (!quest_id) return;
  Close();
  overlay_->CloseTool(SupportTool::Main);
  auto* condition =
      dynamic_cast<SupportQuestConditionDialog*>(overlay_->CreateTool(SupportTool::QuestCondition));
  if (!condition) return;
  // The view is told its quest before it opens.
  condition->SetQuestId(*quest_id);
  condition->Open();
}

}  // namespace qm
