// The quest complete dialog.
#include "game/ui/quest/quest_complete_dialog.h"

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "engine/screen.h"
#include "engine/view_state.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/common/utils/utils_language.h"
#include "game/common/utils/utils_platform.h"
#include "game/data/balance/balance_quests.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/script_base_screen.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_session.h"
#include "game/profile/user/user_social.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/managers/quest_host.h"
#include "game/rules/managers/quest_manager.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/ui/inventory/inventory_dialog.h"
#include "game/ui/quest/quest_container.h"
#include "game/ui/quest/quests_panel.h"
#include "game/ui/quest/reward_container.h"
#include "game/ui/shop/shop_container.h"
#include "game/ui/shop/small_shop_dialog.h"
#include "game/ui/social/social_web_builder.h"
#include "game/ui/social/social_web_object.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

constexpr const char* kOpenSound = "sel_achievement_receive_snd";
constexpr const char* kClickSound = "all_button_click_snd";
constexpr const char* kDailyQuest = "DailyQuest_";

// The marker may stand anywhere in the id, not just at its start: "Town_DailyQuest_3" counts as
// daily as well.
bool IsDaily(const std::string& id) {
  return id.find(kDailyQuest) != std::string::npos;
}

// An unknown tutorial state counts as not running.
bool TutorialRunning() {
  return User::isTutorialActive().value_or(false);
}

}  // namespace

QuestCompleteDialog::QuestCompleteDialog(std::string id, QuestContainer* container, bool debug_mode)
    : ScriptBaseDialog(std::move(id)), container_(container), debug_mode_(debug_mode) {}

std::shared_ptr<QuestCompleteDialog> QuestCompleteDialog::Make(QuestContainer* container,
                                                               bool debug_mode) {
  return engine::MakeDialog<QuestCompleteDialog>(std::string(kDialogId), container, debug_mode);
}

QuestTaskMap QuestCompleteDialog::OwnerTownMap() const {
  return container_ ? container_->task_map() : QuestTaskMap{};
}

void QuestCompleteDialog::Create() {
  ScriptBaseDialog::Create();
  SetOrder(kOrder);
  // A tap on the shading takes the same path as the OK button, so it settles the quest too.
  CreateShaded(DeepCopy(RequireUnit(kLayoutUnit)),
               [this](engine::Dialog&) { onOkBtnClick(false); });
}

void QuestCompleteDialog::onInit() {
  quest_id_.clear();
}

void QuestCompleteDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  parts_.BuildBack(*this, desc, false);
  cover_ = GUICreator::AddImage(
      this, "social_web_cover",
      Table::Map({{"sprite", "none_social_post_decorate_left_spr"},
                  {"fill_mode", 2},
                  {"tex_size", parts_.Sub("social_web_cover", 1)->RawGet("tex_size")},
                  {"flip", Table::List({Value(true), Value(false)})},
                  {"mouse_transparent", true}}));
  SetField("social_web_cover", cover_->shared_from_this());
  parts_.BuildRows(*this, *this, [&desc](const std::string& row_id) {
    return LayoutFields::PairAt(TableOrEmpty(desc, Value(row_id)), "objects_offset");
  });
  parts_.BuildGiverAndTexts(*this);
  // This text stands until Initialize puts the quest's title in its place; a dialog opened without
  // an owner's panel is not filled and keeps it.
  parts_.title_lbl->SetFont("quest_complete_msg_lbl_fnt", "quest_complete_msg_lbl_shd", {1, 1});
  parts_.title_lbl->SetText(GetString("quest_complete_msg_lbl"));
  parts_.task_lbl->SetText(GetString("task_completed_lbl"));
  parts_.task_lbl->SetFont("task_completed_fnt");
  parts_.BuildReward(*this);
  const TableRef social = TableOrEmpty(desc, "social_web");
  social_web_ =
      GUICreator::AddSocialWeb(this, "social_web",
                               Table::Map({{"rect", parts_.Sub("social_web", 1)->RawGet("rect")},
                                           {"facebook_offset", social->RawGet("facebook_offset")},
                                           {"twitter_offset", social->RawGet("twitter_offset")}}));
  SetField("social_web", social_web_->shared_from_this());
  parts_.BuildOkButton(*this, [this] { onOkBtnClick(false); });
  parts_.BuildSkin(*this, "quest_complete_dialog");
  parts_.BuildCloseButton(*this, [this] { onOkBtnClick(false); });
}

TaskDescContainer* QuestCompleteDialog::task_row(int index) const {
  return parts_.row(index);
}

// ---------------------------------------------------------------- the quest queue

void QuestCompleteDialog::SetQuestId(const std::string& quest_id) {
  Assert(!quest_id.empty());
  // The id is only queued here. quest_id_ changes when the dialog opens and Initialize reads the
  // top of the queue.
  PushStartVariable(Value(kQueueKey), Value(quest_id));
}

// Elements that are not strings are skipped, and a start variable that is not a table gives an
// empty list.
std::vector<std::string> QuestCompleteDialog::QuestQueue() const {
  std::vector<std::string> ids;
  if (const Table* list = GetStartVariables(Value(kQueueKey)).TablePtr())
    for (const Value& id : list->ListPart())
      if (id.IsString()) ids.push_back(id.AsString());
  return ids;
}

// The string test comes first because the later conditions read the element as a string. Daily
// quests are refused even when they are allowed.
bool QuestCompleteDialog::IsStartVariableCorrect(const Value& element) const {
  return element.IsString() && !element.AsString().empty() &&
         QuestManager::IsQuestAllowed(element.AsString()) && !IsDaily(element.AsString());
}

// Takes an id out of the queue to examine it. A daily id or a non-string stays out, and the
// dequeue flag is set. Another string goes back in with the flag cleared, even when the result is
// false because the quest is not allowed at the moment, so its completion is not lost.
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

// The shown quest remains in the queue until OK takes it out, so a save made while the dialog is
// open still contains it.
void QuestCompleteDialog::Serialize() {
  SetSavedViewState(GetViewState());
  TableRef queue = Table::New();
  for (const std::string& id : QuestQueue()) queue->Append(Value(id));
  WriteRecordOfDialog(Table::Map(
      {{"view_state", engine::ViewStateCode(GetViewState())}, {"quest_id_queue", queue}}));
}

// Without a record nothing is touched and the result is false. An unreadable view state becomes
// Closed and a missing queue becomes an empty one. The restored list replaces the current queue
// instead of adding to it.
bool QuestCompleteDialog::Deserialize() {
  const TableRef record = SavedRecordOfDialog();
  if (!record) return false;
  SetSavedViewState(
      engine::ViewStateFromCode(record->RawGet("view_state")).value_or(engine::ViewState::Closed));
  TableRef queue = Table::New();
  if (const Table* saved = record->RawGet("quest_id_queue").TablePtr())
    for (const Value& id : saved->ListPart()) queue->Append(id);
  SetStartVariable(Value(kQueueKey), Value(queue));
  return true;
}

// ---------------------------------------------------------------- filling and layout

void QuestCompleteDialog::Initialize() {
  // The id is read but left in the queue; onOkBtnClick removes it once the reward is paid.
  const Value first = TopStartVariable(Value(kQueueKey));
  Assert(first.IsString() && !first.AsString().empty(), "the quest complete dialog has no quest");
  quest_id_ = first.AsString();
  parts_.HideRows();
  const auto [kind, record] = QuestManager::GetQuestTypeData(quest_id_);
  Assert(record != nullptr, "quest '" + quest_id_ + "' is not registered");
  const QuestManager::QuestTexts texts = QuestManager::GenerateQuestTextUsingTemplate(quest_id_);
  number_of_tasks_ = static_cast<int>(record->Tasks.size());
  // The title comes from the template texts, else from the record, else from the default. It is
  // kept in title_ because the social message falls back on it.
  title_ = texts.title     ? *texts.title
           : record->title ? *record->title
                           : QuestManager::GenerateDefaultTitle();
  const std::string giver = !texts.quest_giver.empty()
                                ? texts.quest_giver
                                : QuestManager::GenerateDefaultQuestGiverName();
  parts_.desc_lbl->SetText(record->complete_details.value_or(""));
  parts_.ApplyFittingFont(*parts_.desc_lbl, "quest_desc_lbl", "font", "small_font",
                          number_of_tasks_, true);
  parts_.ApplyGiverFont(*record);
  parts_.title_lbl->SetText(title_);
  parts_.giver_lbl->SetText(giver);
  parts_.FillRows(quest_id_, *record);
  parts_.reward->initialize(Balance::GetQuestReward(quest_id_));
  // The placing comes last, since the mode depends on quest_id_ and on the number of tasks found
  // above.
  SetCurrentModelposition(number_of_tasks_);
}

// A time limit outweighs the number of tasks: a timed quest with 2 tasks uses mode 4, while Place
// still receives 2 as its task count.
int QuestCompleteDialog::GetDialogMode(int number_of_tasks) const {
  return Balance::IsQuestHasTimeLimit(quest_id_) ? 4 : number_of_tasks;
}

void QuestCompleteDialog::SetCurrentModelposition(int task_count) {
  // Each placing starts from the origin, so the alignment offset applied at the end does not add
  // to the one from an earlier quest.
  SetPosition(0, 0);
  const int mode = GetDialogMode(task_count);
  parts_.Place(quest_id_, mode, task_count, false);
  cover_->SetRect(parts_.RectOf("social_web_cover", mode));
  const engine::Rect social = parts_.RectOf("social_web", mode);
  // The social widget gets the horizontal alignment offset added to its own rect, unlike the
  // cover, which takes the layout's rect as it is.
  social_web_->setRect(social.x + UI::GetAlignmentOffset().x, social.y, social.w, social.h);
  const engine::Point offset = UI::GetAlignmentOffset(parts_.desc);
  Move(offset.x, offset.y);
}

// ---------------------------------------------------------------- settling

bool QuestCompleteDialog::OwnerHasPanel() const {
  return container_ != nullptr && container_->quest_pnl() != nullptr;
}

void QuestCompleteDialog::onOkBtnClick(bool /*back_key*/) {
  // Settled once: nothing more while the dialog closes or after.
  const engine::ViewState state = GetViewState();
  if (settled_ || state == engine::ViewState::Closing || state == engine::ViewState::Closed) return;
  // In debug mode the dialog just closes: no reward is paid and the id stays in the queue.
  if (debug_mode_) {
    Close();
    return;
  }
  QuestHost* host = OwnerHasPanel() ? container_ : nullptr;
  // With no quest shown or no panel to pay into, closing leaves settled_ false and the queue as it
  // was.
  if (quest_id_.empty() || !host) {
    Close();
    return;
  }
  // Set before any of the calls below, so an OK that arrives while they are still running returns
  // at the top instead of paying again.
  settled_ = true;
  // The calls below work on a copy, so they keep the right id even if quest_id_ is cleared
  // meanwhile, as OnClosed does.
  const std::string quest_id = quest_id_;
  PostSocialWebMessage();
  QuestManager::PayQuestReward(quest_id, *host);
  engine::PlaySound(kClickSound);
  // Initialize only looked at the top of the queue; this removal is what lets a later opening show
  // the next quest.
  PopStartVariable(Value(kQueueKey));
  QuestManager::FollowPaidQuest(quest_id, *host);
  Close();
}

// Pays and follows up a quest without showing the dialog: no social post, no sound and no change
// to the queue. A quest already paid or waiting is left alone, which keeps a repeated call from
// paying twice. Unlike OK it needs just the container, not its panel.
void QuestCompleteDialog::InstantCompletQuest(const std::string& quest_id) {
  if (QuestManager::IsQuestPaidOrWaiting(quest_id)) return;
  QuestHost* host = container_;
  if (!host) return;
  QuestManager::PayQuestReward(quest_id, *host);
  QuestManager::FollowPaidQuest(quest_id, *host);
}

// Describes one task of the quest. For the find, research and collection types that is the main
// task, otherwise the first in the record. If the template gives no text, the first task's own
// description is used, and after that title_, so Initialize must have run for this quest.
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
  // One final full stop is dropped because the description is placed inside a longer sentence
  // format: "Find the lamp." becomes "Find the lamp". The four languages above keep theirs.
  if (!keeps_stop && !description.empty() && description.back() == '.') description.pop_back();
  return SafeFormat(GetString(kQuestTextSection, "social_quest_msg_format"),
                    User::getUserName().value_or(""), description);
}

void QuestCompleteDialog::PostSocialWebMessage() {
  if (TutorialRunning() || !User::isSocialWebEnabled()) return;
  social_web_->Post(PrepareSocialMessage(), quest_id_, "quest");
}

// The cover follows the social web setting alone, while the widget's visibility in OnOpening also
// depends on the tutorial.
void QuestCompleteDialog::socialWebBackUpdate() {
  cover_->SetVisible(!User::isSocialWebEnabled());
}

// ---------------------------------------------------------------- hooks

void QuestCompleteDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  // The same dialog object can open again for the next quest, and a flag left from the previous
  // one would make its OK do nothing.
  settled_ = false;
  engine::PlaySound(kOpenSound);
  Tutorial::processAction("Action_QuestCompleteDlgOpening");
  // Without a panel quest_id_ stays empty, so the dialog opens unfilled and its OK simply closes
  // it.
  if (!OwnerHasPanel()) return;
  Initialize();
  if (engine::Screen* screen = GetScreen()) {
    // The shop dialogs and the inventory on the same screen are closed so that they do not stay
    // open along with this one.
    SmallShopDialog::CloseInstance(screen);
    if (ShopContainer* shop = ShopContainer::Of(screen)) shop->CloseMainShopDialog();
    if (InventoryDialog* inventory = InventoryDialog::GetInstance(screen)) inventory->Close();
  }
  const bool social = !TutorialRunning() && User::isSocialWebEnabled();
  social_web_->SetVisible(social);
  // The widget is initialized only when it is going to be visible; PostSocialWebMessage tests the
  // same two conditions before posting.
  if (social) social_web_->initialize();
  socialWebBackUpdate();
}

void QuestCompleteDialog::OnOpened() {
  Tutorial::processAction("Action_QuestCompleteDlgOpened");
  ScriptBaseDialog::OnOpened();
}

void QuestCompleteDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  // The "Closed" action is sent when the closing begins, not from OnClosed. The update of the
  // house items follows on every closing, whether a reward was paid or not.
  Tutorial::processAction("Action_QuestCompleteDlgClosed");
  QuestManager::UpdateItemsInHouses();
}

void QuestCompleteDialog::OnClosed() {
  // Cleared before the base class runs, so shown_quest_id already reports no quest to whatever the
  // base does on closing.
  quest_id_.clear();
  ScriptBaseDialog::OnClosed();
}

}  // namespace qm
