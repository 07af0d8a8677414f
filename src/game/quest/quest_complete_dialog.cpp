// The quest complete dialog.
#include "game/quest/quest_complete_dialog.h"

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "engine/font_metrics.h"
#include "engine/screen.h"
#include "engine/view_state.h"
#include "game/balance/balance_quests.h"
#include "game/base/script_base_screen.h"
#include "game/collections/item_info_dialog_links.h"
#include "game/dialogs/dynamic_complex_background.h"
#include "game/dialogs/message_dialog_parts.h"
#include "game/dialogs/season_button.h"
#include "game/inventory/inventory_dialog.h"
#include "game/main/unit_lookup.h"
#include "game/managers/quest_host.h"
#include "game/managers/quest_manager.h"
#include "game/quest/quest_container.h"
#include "game/quest/quest_giver_container.h"
#include "game/quest/quest_links.h"
#include "game/quest/quests_panel.h"
#include "game/quest/reward_container.h"
#include "game/selectors/dynamic_skin_object.h"
#include "game/social/social_web_object.h"
#include "game/user/user_session.h"
#include "game/user/user_social.h"
#include "game/user/user_tutorial.h"
#include "game/utils/layout_fields.h"
#include "game/utils/strings.h"
#include "game/utils/utils_language.h"
#include "game/utils/utils_platform.h"
#include "game/utils/widget_builder.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

constexpr const char* kOpenSound = "sel_achievement_receive_snd";
constexpr const char* kClickSound = "all_button_click_snd";
constexpr const char* kDailyQuest = "DailyQuest_";

// The marker counts anywhere in the id, not just at its start. Daily quests are refused by this
// dialog's queue checks.
bool IsDaily(const std::string& id) {
  return id.find(kDailyQuest) != std::string::npos;
}

// An unknown tutorial state counts as not running.
bool TutorialRunning() {
  return User::isTutorialActive().value_or(false);
}

}  // namespace

// The container is kept as a plain pointer and may be null; OwnerHasPanel and InstantCompletQuest
// test it before use.
QuestCompleteDialog::QuestCompleteDialog(std::string id, QuestContainer* container,
                                         bool debug_mode)
    : ScriptBaseDialog(std::move(id)), container_(container), debug_mode_(debug_mode) {}

std::shared_ptr<QuestCompleteDialog> QuestCompleteDialog::Make(QuestContainer* container,
                                                               bool debug_mode) {
  return engine::MakeDialog<QuestCompleteDialog>(std::string(kDialogId), container, debug_mode);
}

void QuestCompleteDialog::Create() {
  ScriptBaseDialog::Create();
  SetOrder(kOrder);
  // The layout is copied so that changes made through this dialog do not reach the shared unit.
  // The callback takes the same path as the OK button.
  CreateShaded(DeepCopy(RequireUnit(kLayoutUnit)), [this](engine::Dialog&) { onOkBtnClick(false); });
}

// An empty quest_id_ means that no quest is shown. Initialize fills it from the queue, OnClosed
// empties it again, and onOkBtnClick pays nothing while it is empty.
void QuestCompleteDialog::onInit() {
  quest_id_.clear();
}

// Layout entries hold one variant per dialog mode, counted from 1: Sub("ok_btn", 3) reads the
// third variant of the button.
TableRef QuestCompleteDialog::Sub(const char* entry, int index) const {
  return LayoutFields::TableOrEmpty(TableOrEmpty(ui_desc_t_, entry), index);
}

engine::Rect QuestCompleteDialog::RectOf(const char* entry, int index) const {
  return LayoutFields::RectAt(Sub(entry, index));
}

// Builds the widgets once, without a quest. Sizes and fonts needed at creation come from variant
// 1; the rectangles that depend on the mode are set later by SetCurrentModelposition, and the
// texts of the quest by Initialize.
void QuestCompleteDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  Assert(desc != nullptr, "\n\nnil value passed.");
  // Must be set before the widgets are built, because Sub and RectOf read the layout from this
  // field.
  ui_desc_t_ = desc;
  const Value parts = desc->RawGet("background");
  background_ = Attach(DynamicComplexBackground::Make(
      "quest_dialog_back", parts.IsTable() ? parts.AsTable() : Table::New()));
  background_->EnableOffset(false);
  SetField("background", background_->shared_from_this());
  cover_ = GUICreator::AddImage(
      this, "social_web_cover",
      Table::Map({{"sprite", "none_social_post_decorate_left_spr"}, {"fill_mode", 2},
                  {"tex_size", Sub("social_web_cover", 1)->RawGet("tex_size")},
                  {"flip", Table::List({Value(true), Value(false)})},
                  {"mouse_transparent", true}}));
  SetField("social_web_cover", cover_->shared_from_this());
  // Row ids start at 1 while the array starts at 0: i = 0 builds "task_01_cnt" and stores it in
  // rows_[0]. The rows stay hidden until Initialize shows those the quest needs.
  for (int i = 0; i < kRows; ++i) {
    const std::string id = "task_0" + std::to_string(i + 1) + "_cnt";
    std::shared_ptr<TaskDescContainer> row = TaskDescContainer::Make(id, this);
    const engine::Point offset =
        LayoutFields::PairAt(TableOrEmpty(desc, Value(id)), "objects_offset");
    row->setObjectOffset(offset.x, offset.y);
    row->Hide();
    rows_[static_cast<std::size_t>(i)] = Attach(row);
    SetField(id, row);
  }
  // Attaches a label and publishes it as a field under the same id. The raw pointer stays usable
  // after the local owner is gone because the dialog holds the label from then on.
  auto label = [this](const char* id, const char* alignment) {
    auto l = engine::Make<engine::Label>(id);
    l->SetAlignment(alignment);
    engine::Label* raw = Attach(l);
    SetField(id, l);
    return raw;
  };
  title_lbl_ = label("quest_title_lbl", "CENTER|MIDDLE");
  title_lbl_->SetFont("quest_complete_msg_lbl_fnt", "quest_complete_msg_lbl_shd", {1, 1});
  title_lbl_->SetText(GetString("quest_complete_msg_lbl"));
  giver_ = Attach(QuestGiverContainer::Make(TableOrEmpty(ui_desc_t_, "quest_giver_img")));
  SetField("quest_giver_cnt", giver_->shared_from_this());
  frame_ = GUICreator::AddImage(
      this, "task_character_frame",
      Table::Map({{"sprite", "common_dlg_ui_border_angle_left_down_spr"}, {"fill_mode", 2},
                  {"tex_size", Sub("task_character_frame", 1)->RawGet("tex_size")},
                  {"flip", Table::List({Value(true), Value(true)})},
                  {"mouse_transparent", true}}));
  SetField("task_character_frame", frame_->shared_from_this());
  frame_left_ = GUICreator::AddImage(
      this, "task_character_frame_decor_left",
      Table::Map({{"sprite", "common_dlg_ui_forging_left_down_spr"}, {"mouse_transparent", true}}));
  SetField(frame_left_->id(), frame_left_->shared_from_this());
  frame_right_ = GUICreator::AddImage(
      this, "task_character_frame_decor_right",
      Table::Map({{"sprite", "common_dlg_ui_forging_right_down_spr"}, {"mouse_transparent", true}}));
  SetField(frame_right_->id(), frame_right_->shared_from_this());
  giver_lbl_ = label("quest_giver_lbl", "CENTER|MIDDLE");
  desc_lbl_ = label("quest_desc_lbl", "LEFT|TOP");
  task_lbl_ = label("task_lbl", "CENTER|MIDDLE");
  task_lbl_->SetText(GetString("task_completed_lbl"));
  task_lbl_->SetFont("task_completed_fnt");
  reward_ = Attach(RewardContainer::Make("reward_cnt"));
  SetField("reward_cnt", reward_->shared_from_this());
  reward_->SetCallback([this](const std::string& item) { OpenItemInfoDialog(item); });
  const TableRef social = TableOrEmpty(desc, "social_web");
  social_web_ = GUICreator::AddSocialWeb(
      this, "social_web",
      Table::Map({{"rect", Sub("social_web", 1)->RawGet("rect")},
                  {"facebook_offset", social->RawGet("facebook_offset")},
                  {"twitter_offset", social->RawGet("twitter_offset")}}));
  SetField("social_web", social_web_->shared_from_this());
  ok_btn_ = GUICreator::AddButton(
      this, "ok_btn",
      Table::Map({{"text", GetString("btn_menu_ok")},
                  {"font", Sub("ok_btn", 1)->RawGet("fonts")},
                  {"sprites", Table::List({Value("big_green_btn_up_spr"),
                                           Value("big_green_btn_over_spr"),
                                           Value("big_green_btn_down_spr"),
                                           Value("big_green_btn_up_spr"),
                                           Value("big_green_btn_up_spr")})}}),
      [this](engine::Widget*, const engine::Event&) { onOkBtnClick(false); });
  SetField("ok_btn", ok_btn_->shared_from_this());
  skin_ = Attach(
      DynamicSkinObject::Make("quest_complete_dialog", TableOrEmpty(ui_desc_t_, "dynamic_skin")));
  SetField("dynamic_skin", skin_->shared_from_this());
  // The close button settles the quest exactly as OK does, so dismissing the dialog this way still
  // pays the reward.
  cancel_btn_ = MessageDialogParts::AddRoundCloseButton(*this, Sub("cancel_btn", 1),
                                                        [this] { onOkBtnClick(false); },
                                                        "cancel_btn");
}

// Takes positions counted from 1, as the row ids are: task_row(1) is rows_[0]. Position 0 or one
// above kRows is an assertion.
TaskDescContainer* QuestCompleteDialog::task_row(int index) const {
  Assert(index >= 1 && index <= kRows, "assertion failed!");
  return rows_[static_cast<std::size_t>(index - 1)];
}

// ---------------------------------------------------------------- the quest queue

void QuestCompleteDialog::SetQuestId(const std::string& quest_id) {
  // Adds to the queue instead of replacing the quest on show, so several finished quests can wait
  // for the one dialog. quest_id_ does not change until Initialize reads the head of the queue.
  Assert(!quest_id.empty(), "\n\nnil value passed.");
  PushStartVariable(Value(kQueueKey), Value(quest_id));
}

// Reads the waiting ids without taking them out. Entries that are not text are skipped, and a
// missing list gives an empty result.
std::vector<std::string> QuestCompleteDialog::QuestQueue() const {
  std::vector<std::string> ids;
  if (const Table* list = GetStartVariables(Value(kQueueKey)).TablePtr())
    for (const Value& id : list->ListPart())
      if (id.IsString()) ids.push_back(id.AsString());
  return ids;
}

bool QuestCompleteDialog::IsStartVariableCorrect(const Value& element) const {
  return element.IsString() && !element.AsString().empty() &&
         QuestManager::IsQuestAllowed(element.AsString()) && !IsDaily(element.AsString());
}

// Decides both whether the entry can be shown and whether it may stay queued. A daily quest or a
// non-text entry is taken out for good. Another id is pushed back even if the quest is not allowed
// at the moment: the result is then false, but the id is not lost.
bool QuestCompleteDialog::StartVariableCorrect() {
  const Value id = PopStartVariable(Value(kQueueKey));
  if (!id.IsString() || IsDaily(id.AsString())) {
    SetInvalidStartVariableDequeue(true);
  } else {
    PushStartVariable(Value(kQueueKey), id);
    SetInvalidStartVariableDequeue(false);
  }
  return IsStartVariableCorrect(id);
}

// The quest on show is part of the saved queue, because its entry is removed only when
// onOkBtnClick settles it. A dialog saved while open can therefore bring the same quest back.
void QuestCompleteDialog::Serialize() {
  SetSavedViewState(GetViewState());
  TableRef queue = Table::New();
  for (const std::string& id : QuestQueue()) queue->Append(Value(id));
  WriteRecordOfDialog(Table::Map({{"view_state", engine::ViewStateCode(GetViewState())},
                                  {"quest_id_queue", queue}}));
}

bool QuestCompleteDialog::Deserialize() {
  const TableRef record = SavedRecordOfDialog();
  // Without a record the start variables are left as they are.
  if (!record) return false;
  // A view state code that cannot be read counts as closed.
  SetSavedViewState(engine::ViewStateFromCode(record->RawGet("view_state"))
                        .value_or(engine::ViewState::Closed));
  TableRef queue = Table::New();
  if (const Table* saved = record->RawGet("quest_id_queue").TablePtr())
    for (const Value& id : saved->ListPart()) queue->Append(id);
  // Replaces the current queue instead of adding to it. The entries were copied into a new table,
  // so later changes to the queue do not touch the saved record.
  SetStartVariable(Value(kQueueKey), Value(queue));
  return true;
}

// ---------------------------------------------------------------- filling and layout

void QuestCompleteDialog::Initialize() {
  // The head is read but left in the queue; it is removed after payment in onOkBtnClick. An empty
  // queue is an assertion, so a quest must be queued before the dialog opens.
  const Value first = TopStartVariable(Value(kQueueKey));
  Assert(first.IsString() && !first.AsString().empty(), "the quest complete dialog has no quest");
  quest_id_ = first.AsString();
  // The dialog is filled anew at each opening. Without this, a quest with one task shown after one
  // with three would keep the old second and third rows.
  for (TaskDescContainer* row : rows_) row->Hide();
  const auto [kind, record] = QuestManager::GetQuestTypeData(quest_id_);
  Assert(record != nullptr, "quest '" + quest_id_ + "' is not registered");
  const QuestManager::QuestTexts texts = QuestManager::GenerateQuestTextUsingTemplate(quest_id_);
  number_of_tasks_ = static_cast<int>(record->Tasks.size());
  // The text generated from the template comes first, then the title in the quest record, then the
  // default title. The result is kept in title_ because PrepareSocialMessage falls back on it.
  title_ = texts.title ? *texts.title : record->title ? *record->title
                                                        : QuestManager::GenerateDefaultTitle();
  const std::string giver =
      !texts.quest_giver.empty() ? texts.quest_giver : QuestManager::GenerateDefaultQuestGiverName();
  desc_lbl_->SetText(record->complete_details.value_or(""));
  const TableRef desc_entry = TableOrEmpty(ui_desc_t_, "quest_desc_lbl");
  const engine::Rect test = RectOf("quest_desc_lbl", number_of_tasks_);
  LayoutFields::ApplyFont(*desc_lbl_, desc_entry->RawGet("font"));
  const Value font = desc_entry->RawGet("font");
  // The text is measured in the normal font, wrapped to the width of the box, and switches to the
  // small font once its height reaches that of the box. In a box 100 high, a text of 99 keeps the
  // normal font and one of 100 gets the small one.
  if (engine::MeasureText(desc_lbl_->text(), font.String().value_or(""), test.w).height >= test.h)
    LayoutFields::ApplyFont(*desc_lbl_, desc_entry->RawGet("small_font"));
  desc_lbl_->SetWrap(true, test.w);
  LayoutFields::ApplyFont(*giver_lbl_, TableOrEmpty(ui_desc_t_, "quest_giver_lbl")->RawGet("fonts"));
  const std::optional<QuestFontPair>& fonts =
      Utils::isIphone() ? record->giver_iphone_fnt : record->giver_fnt;
  // A font given by the quest record replaces the one from the layout, so this has to follow
  // ApplyFont. Without such a font the layout's stays.
  if (fonts) giver_lbl_->SetFont(fonts->first, fonts->second, {1, 1});
  title_lbl_->SetText(title_);
  giver_lbl_->SetText(giver);
  // Bounded by both counts, so tasks beyond kRows get no row and the array is not overrun. The row
  // is told its position counted from 1.
  for (int i = 0; i < number_of_tasks_ && i < kRows; ++i) {
    const QuestTaskRecord& task = record->Tasks[static_cast<std::size_t>(i)];
    rows_[static_cast<std::size_t>(i)]->SetTaskData(quest_id_, task.id, &task, i + 1);
    rows_[static_cast<std::size_t>(i)]->Show();
  }
  reward_->initialize(Balance::GetQuestReward(quest_id_));
  // Comes after quest_id_ is set, since the mode and the quest giver picture are looked up by it.
  SetCurrentModelposition(number_of_tasks_);
}

// The mode picks the layout variant. A quest with two tasks uses variant 2, but the same quest
// with a time limit uses variant 4 whatever its number of tasks.
int QuestCompleteDialog::GetDialogMode(int number_of_tasks) const {
  return Balance::IsQuestHasTimeLimit(quest_id_) ? 4 : number_of_tasks;
}

void QuestCompleteDialog::SetCurrentModelposition(int task_count) {
  // Back to the origin before the offset at the end is applied. The dialog is laid out again for
  // later quests, and without this reset an offset of 10 would add up to 20 the second time.
  SetPosition(0, 0);
  const int mode = GetDialogMode(task_count);
  background_->SetType(mode);
  background_->Update();
  cover_->SetRect(RectOf("social_web_cover", mode));
  title_lbl_->SetRect(RectOf("quest_title_lbl", mode));
  giver_lbl_->SetRect(RectOf("quest_giver_lbl", mode));
  task_lbl_->SetRect(RectOf("task_lbl", mode));
  desc_lbl_->SetRect(RectOf("quest_desc_lbl", mode));
  frame_->SetRect(RectOf("task_character_frame", mode));
  frame_left_->SetRect(RectOf("task_character_frame_decor_left", mode));
  frame_right_->SetRect(RectOf("task_character_frame_decor_right", mode));
  giver_->Initialize(quest_id_, mode);
  const engine::Rect social = RectOf("social_web", mode);
  social_web_->setRect(social.x + UI::GetAlignmentOffset().x, social.y, social.w, social.h);
  SeasonButton::ApplySettings(cancel_btn_, Sub("cancel_btn", mode));
  ok_btn_->SetRect(RectOf("ok_btn", mode));
  const TableRef reward = Sub("reward_cnt", mode);
  reward_->SetBigIconsMode(IsTrue(reward->RawGet("big_icons")));
  const engine::Rect r = LayoutFields::RectAt(reward);
  reward_->setRect(r.x, r.y, r.w, r.h);
  skin_->Update(mode, false);
  for (int i = 1; i <= task_count && i <= kRows; ++i) {
    // Rows are placed by the number of tasks, not by the mode. For a timed quest with two tasks
    // the frame and labels use variant 4, while the rows still use their variant 2.
    const engine::Rect row = RectOf(("task_0" + std::to_string(i) + "_cnt").c_str(), task_count);
    rows_[static_cast<std::size_t>(i - 1)]->setRect(row.x, row.y, row.w, row.h);
  }
  const engine::Point offset = UI::GetAlignmentOffset(ui_desc_t_);
  Move(offset.x, offset.y);
}

// ---------------------------------------------------------------- settling

bool QuestCompleteDialog::OwnerHasPanel() const {
  // OnOpening fills the dialog, and onOkBtnClick looks for a host to pay, only when this holds.
  return container_ != nullptr && container_->quest_pnl() != nullptr;
}

// Shared by the OK button, the close button and the shaded background. The reward is paid only if
// a quest is shown and the owner's scene is a QuestHost; otherwise the dialog just closes and the
// queue keeps its entry.
void QuestCompleteDialog::onOkBtnClick(bool /*back_key*/) {
  // Settled once: nothing more while the dialog closes or after.
  const engine::ViewState state = GetViewState();
  // settled_ covers the time between the first click and the change of view state, when the state
  // alone would still let a second click through to the payment.
  if (settled_ || state == engine::ViewState::Closing || state == engine::ViewState::Closed) return;
  // In debug mode nothing is paid and the queue is left alone.
  if (debug_mode_) {
    Close();
    return;
  }
  QuestHost* host = OwnerHasPanel() ? dynamic_cast<QuestHost*>(container_->scene()) : nullptr;
  if (quest_id_.empty() || !host) {
    Close();
    return;
  }
  // Set before any of the calls below, so that a click arriving while they run returns at once
  // instead of paying twice.
  settled_ = true;
  // A local copy, because OnClosed clears the field and the steps below must keep naming the same
  // quest.
  const std::string quest_id = quest_id_;
  PostSocialWebMessage();
  QuestManager::PayQuestReward(quest_id, *host);
  engine::PlaySound(kClickSound);
  // The entry leaves the queue only after the payment, so a Serialize that runs earlier still
  // records the quest.
  PopStartVariable(Value(kQueueKey));
  QuestManager::FollowPaidQuest(quest_id, *host);
  Close();
}

// Pays a quest and runs its follow-up without showing the dialog: no sound, no social post and no
// change to the queue. A quest already paid or waiting is skipped, which prevents a second
// payment. Unlike OwnerHasPanel it does not ask for a quest panel, just for a scene that is a
// QuestHost.
void QuestCompleteDialog::InstantCompletQuest(const std::string& quest_id) {
  if (QuestManager::IsQuestPaidOrWaiting(quest_id)) return;
  QuestHost* host = container_ ? dynamic_cast<QuestHost*>(container_->scene()) : nullptr;
  if (!host) return;
  QuestManager::PayQuestReward(quest_id, *host);
  QuestManager::FollowPaidQuest(quest_id, *host);
}

// Picks one task to describe the whole quest. For the find, research and collection types it is
// the main task, for others the first in the record. The wording is the generated description, or
// else the first task's own text, or else the dialog title.
std::string QuestCompleteDialog::PrepareSocialMessage() const {
  const QuestManager::MainTaskInfo main = QuestManager::DetermineQuestInfoBasedOnTask(quest_id_);
  const QuestRecord* record = QuestManager::GetQuestTypeData(quest_id_).second;
  std::optional<std::string> task_id;
  const std::string type = main.quest_type.value_or("");
  if (type == QuestType::FIND_ITEM || type == QuestType::RESEARCH || type == QuestType::COLLECTION)
    task_id = main.task_id;
  else if (record && !record->Tasks.empty())
    task_id = record->Tasks.front().id;
  std::optional<std::string> text;
  if (task_id) text = QuestManager::GenerateTaskDescUsingTemplate(quest_id_, *task_id).task_desc;
  if (!text && record && !record->Tasks.empty()) text = record->Tasks.front().desc;
  std::string description = text.value_or(title_);
  const std::string language = Utils::GetCurrentLanguage();
  const bool keeps_stop =
      language == "ja" || language == "ko" || language == "zh" || language == "zh_tw";
  // Drops one closing full stop because the description is placed into a larger sentence format:
  // "Find the lamp." becomes "Find the lamp". The four language codes above keep their text
  // unchanged.
  if (!keeps_stop && !description.empty() && description.back() == '.') description.pop_back();
  return SafeFormat(GetString(kQuestTextSection, "social_quest_msg_format"),
                    User::getUserName().value_or(""), description);
}

void QuestCompleteDialog::PostSocialWebMessage() {
  // The same test decides in OnOpening whether the social buttons show, so a post is made only
  // when the player could see them. Keep the two in step.
  if (TutorialRunning() || !User::isSocialWebEnabled()) return;
  QuestLinks::Get().PostQuestComplete(PrepareSocialMessage(), quest_id_);
}

void QuestCompleteDialog::socialWebBackUpdate() {
  // The decoration fills the place of the social buttons when the social web is switched off.
  cover_->SetVisible(!User::isSocialWebEnabled());
}

void QuestCompleteDialog::OpenItemInfoDialog(const std::string& item_id) {
  Assert(!item_id.empty(), "\n\nnil value passed.");
  ItemInfoDialogLinks::OpenInstance(engine::CurrentScreen(), item_id);
}

// ---------------------------------------------------------------- hooks

void QuestCompleteDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  // The same dialog object opens again for the next quest; without this reset, its OK button would
  // do nothing after the first payment.
  settled_ = false;
  engine::PlaySound(kOpenSound);
  QuestLinks::Get().TutorialProcessAction("Action_QuestCompleteDlgOpening");
  // Without a quest panel nothing is filled in, and quest_id_ stays empty, so OK merely closes the
  // dialog. The sound and the tutorial notice have already gone out by then.
  if (!OwnerHasPanel()) return;
  Initialize();
  if (engine::Screen* screen = engine::CurrentScreen()) {
    QuestLinks::Get().CloseSmallShop(screen);
    QuestLinks::Get().CloseMainShopDialog(screen);
    if (InventoryDialog* inventory = InventoryDialog::GetInstance(screen)) inventory->Close();
  }
  const bool social = !TutorialRunning() && User::isSocialWebEnabled();
  social_web_->SetVisible(social);
  // The buttons are initialised only when they are shown.
  if (social) social_web_->initialize();
  socialWebBackUpdate();
}

void QuestCompleteDialog::OnOpened() {
  QuestLinks::Get().TutorialProcessAction("Action_QuestCompleteDlgOpened");
  ScriptBaseDialog::OnOpened();
}

void QuestCompleteDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  // The tutorial gets its "Closed" action when closing begins, before OnClosed runs and while
  // quest_id_ is still set.
  QuestLinks::Get().TutorialProcessAction("Action_QuestCompleteDlgClosed");
  // Runs at each closing, whether or not a reward was paid.
  QuestManager::UpdateItemsInHouses();
}

void QuestCompleteDialog::OnClosed() {
  // Cleared before the base handler: should that handler lead to a new opening, clearing
  // afterwards would wipe the id Initialize has just set.
  quest_id_.clear();
  ScriptBaseDialog::OnClosed();
}

}  // namespace qm
