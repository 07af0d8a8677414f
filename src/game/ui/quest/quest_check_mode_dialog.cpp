// The check-mode dialog of a research task.
#include "game/ui/quest/quest_check_mode_dialog.h"

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "engine/screen.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_quests.h"
#include "game/data/items_data/common_locations.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/system/display_settings.h"
#include "game/kit/utils/utils_widgets.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_locations.h"
#include "game/rules/managers/quest_manager.h"
#include "game/rules/managers/quests_access.h"
#include "game/ui/dialogs/dynamic_complex_dialog_template.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/tutorial/adviser.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

constexpr const char* kOpenSound = "int_dialog_open_snd";
constexpr const char* kClickSound = "all_button_click_snd";
constexpr const char* kPagesSound = "notebook_pages_snd";

}  // namespace

QuestCheckModeDialog::QuestCheckModeDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  // The quest id and task index come in through Show and are stored nowhere else, so a dialog
  // brought back from a save or a queue would have nothing to display.
  SetDoSerialize(false);
  SetQueueProcess(false);
  SetWaitQueueFree(true);
  SetCloseOnFocusLost(false);
}

QuestCheckModeDialog* QuestCheckModeDialog::OpenInstance(engine::Screen* screen,
                                                         const std::string& quest_id,
                                                         std::optional<int> task_index,
                                                         std::function<void()> on_show_position) {
  Assert(screen != nullptr);
  Assert(static_cast<bool>(on_show_position));
  QuestCheckModeDialog* dialog = CreateInstance(screen);
  // Without this flag each opening of the same instance would add one more handler, and a single
  // OK would run them all. A callback passed for an instance already bound is dropped.
  if (!dialog->bound_) {
    dialog->onShowPosition.Add(dialog, std::move(on_show_position));
    dialog->bound_ = true;
  }
  dialog->Show(quest_id, task_index);
  return dialog;
}

// The empty lambda satisfies the assertion that a callback is given; on a newly made instance OK
// then does nothing beyond the sound and the closing.
void QuestCheckModeDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen, "SmallStoryQuest_ResearchPorchLocationInTextMode", 1, [] {});
}

void QuestCheckModeDialog::Create() {
  ScriptBaseDialog::Create();
  RenderShading(true);
  SetShadingColor(Settings::ShadingColor);
  setTransform();
  Utils::UIdisabled(*this, Value("touch"));
  // The build gets its own deep copy, so anything written into the description while building does
  // not reach the table RequireUnit returned.
  UI::CreateEx(this, DeepCopy(RequireUnit(kLayoutUnit)));
}

void QuestCheckModeDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  TableRef parts = LayoutFields::TableAt(desc, "background");
  // The null test has to come first, because a layout without a "background" entry may give no
  // table to ask for its length.
  if (!parts || parts->Length() == 0)
    parts = DynamicComplexDialogTemplate::GetItemInfoDialog(
        parts, Table::Map({{"add_title", true}, {"add_item_back", true}}));
  MessageDialogParts::AddBackground(*this, "quest_check_mode_dialog_back", parts, "background");
  item_img_ = GUICreator::AddImage(this, "item_img", TableOrEmpty(desc, "item_img"));
  SetField("item_img", item_img_->shared_from_this());
  title_lbl_ = MessageDialogParts::AddCentredLabel(*this, "item_name_lbl",
                                                   TableOrEmpty(desc, "item_name_lbl"));
  message_lbl_ = GUICreator::AddLabel(this, "message_lbl", TableOrEmpty(desc, "message_lbl"));
  message_lbl_->SetAlignment("LEFT|MIDDLE");
  SetField("message_lbl", message_lbl_->shared_from_this());
  const TableRef message = TableOrEmpty(desc, "message_lbl");
  // The wrap width is the width of the label's own rect, so a long location name runs on to a
  // further line instead of past the edge.
  message_lbl_->SetWrap(true, LayoutFields::RectAt(message).w);
  MessageDialogParts::AddColouredButton(*this, "ok_btn", TableOrEmpty(desc, "ok_btn"), "green",
                                        "quest_check_mode_pass_btn",
                                        [this] { onOkBtnClick(false); });
  // Cancel and the round close button share one handler, which does not raise onShowPosition.
  MessageDialogParts::AddColouredButton(*this, "cancel_btn", TableOrEmpty(desc, "cancel_btn"),
                                        "green", "ho_exit_cancel",
                                        [this] { onCloseButtonClick(); });
  UI::CreateFreeSkin(this, desc);
  MessageDialogParts::AddRoundCloseButton(*this, TableOrEmpty(desc, "close_btn"),
                                          [this] { onCloseButtonClick(); });
}

// Both values are stored before Open, because the opening runs Update, which dereferences
// quest_id_ without a test.
void QuestCheckModeDialog::Show(const std::string& quest_id, std::optional<int> task_index) {
  Assert(!quest_id.empty() && task_index.has_value());
  quest_id_ = quest_id;
  task_index_ = task_index;
  Open();
}

void QuestCheckModeDialog::setQuestSprite(const std::string& sprite) {
  Assert(!sprite.empty());
  item_img_->SetSprite(sprite);
}

void QuestCheckModeDialog::setDialogTitle(const std::string& title) {
  Assert(!title.empty());
  title_lbl_->SetText(title);
}

void QuestCheckModeDialog::setMessage(const std::string& message) {
  Assert(!message.empty());
  message_lbl_->SetText(message);
}

// Goes from the task index to the task id, from there to the location id, and takes the icon and
// the name from the location. It needs the values set by Show and the widgets made by
// CreateUIWithDesc.
void QuestCheckModeDialog::Update() {
  const std::optional<std::string> task_id = QuestsAccess::GetTaskId(*quest_id_, task_index_);
  // A task that is not found yields no location either, so both cases end in the assertion below
  // with the same message.
  const std::optional<std::string> location =
      task_id ? Balance::GetQuestTaskConditionLocationId(*quest_id_, *task_id) : std::nullopt;
  Assert(location.has_value(), "the task has no location");
  const std::string icon = User::GetLocationIcon(*location);
  AddSpriteToBackgroundLoad(icon);
  setQuestSprite(icon);
  // The title made from the template wins and the record's own title is the fallback. An empty
  // string passes the has_value assertion but is stopped in setDialogTitle.
  std::optional<std::string> title = QuestManager::GenerateQuestTextUsingTemplate(*quest_id_).title;
  if (!title) {
    const QuestRecord* record = QuestsAccess::GetQuestData(*quest_id_);
    if (record) title = record->title;
  }
  Assert(title.has_value(), "Quest " + *quest_id_ + " title not found");
  setDialogTitle(*title);
  setMessage(SafeFormat(GetString("quest_check_type_message_lbl"),
                        CommonLocations::GetLocationName(*location)));
}

// The back_key flag makes no difference here. The callback runs before Close, so its handlers
// still find the dialog open with its quest id and task index set.
void QuestCheckModeDialog::onOkBtnClick(bool /*back_key*/) {
  engine::PlaySound(kClickSound);
  onShowPosition();
  Close();
}

void QuestCheckModeDialog::onCloseButtonClick() {
  engine::PlaySound(kPagesSound);
  Close();
}

void QuestCheckModeDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  engine::PlaySound(kOpenSound);
  // Update registers the icon with the background load, so it runs before the load is enabled.
  // OnClosing disables the load again.
  Update();
  EnableBackgroundLoad();
}

void QuestCheckModeDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  DisableBackgroundLoad();
}

// The adviser hears of the closing after the base class has finished its own, and gets the same
// action whether OK, cancel or the close button led here.
void QuestCheckModeDialog::OnClosed() {
  ScriptBaseDialog::OnClosed();
  Adviser::processAction("Action_QuestCheckModeDialogClosed", Table::New(), GetScreen(), this);
}

}  // namespace qm
