// The quest condition dialog.
#include "game/ui/quest/quest_condition_dialog.h"

#include <cmath>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/screen.h"
#include "game/bridges/system/game_events.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/common/utils/utils_platform.h"
#include "game/common/utils/utils_time.h"
#include "game/data/balance/balance_quests.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/utils_widgets.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_quests.h"
#include "game/rules/managers/quest_manager.h"
#include "game/rules/managers/quests_access.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/ui/money/money_dialog_container.h"
#include "game/ui/money/money_ui_container.h"
#include "game/ui/quest/quest_container.h"
#include "game/ui/quest/quest_dialog_hint.h"
#include "game/ui/quest/quest_dialog_parts.h"
#include "game/ui/quest/reward_container.h"
#include "game/ui/tutorial/adviser.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

constexpr const char* kOpenSound = "int_dialog_open_snd";
constexpr const char* kCloseSound = "int_dialog_close_snd";
constexpr const char* kClickSound = "all_button_click_snd";

}  // namespace

// container may be null, for a view opened outside the town map; OwnerTownMap tests for that
// before using it. The pointer is kept as given and the dialog does not manage its lifetime.
QuestConditionDialog::QuestConditionDialog(std::string id, QuestContainer* container)
    : ScriptBaseDialog(std::move(id)), container_(container) {
  SetDoSerialize(false);
  SetQueueProcess(false);
  SetWaitQueueFree(true);
  SetCloseOnFocusLost(false);
}

std::shared_ptr<QuestConditionDialog> QuestConditionDialog::Make(QuestContainer* container) {
  return engine::MakeDialog<QuestConditionDialog>(std::string(kDialogId), container);
}

// The layout is deep-copied because ConvertPosition later moves the rectangles of this dialog's
// layout; working on the table from RequireUnit itself would carry the shift over to its next
// reader.
void QuestConditionDialog::Create() {
  ScriptBaseDialog::Create();
  SetOrder(kOrder);
  CreateShaded(DeepCopy(RequireUnit(kLayoutUnit)));
}

// Builds the controls once, with no quest in them yet; texts, rows and places come from
// SetQuestId. The background goes first and the alignment shift second, so that the parts built
// afterwards find the layout already moved.
void QuestConditionDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  parts_.BuildBack(*this, desc, true);
  const double dx = UI::GetAlignmentOffset(desc).x;
  if (dx > 0) ConvertPosition(dx);
  parts_.BuildRows(*this, *this, [](const std::string&) { return engine::Point{3, 6}; });
  // A tap on a row's location button climbs from the row to this dialog's onQuestCheckMode and
  // from there to the quest container, which decides how to lead the player to the task.
  for (TaskDescContainer* row : parts_.rows)
    row->onQuestCheckMode.Add(this, [this](const std::string& quest, int index) {
      onQuestCheckModeRaised(quest, index);
    });
  parts_.BuildGiverAndTexts(*this);
  parts_.task_lbl->SetText(GetString("task_lbl"));
  LayoutFields::ApplyFont(*parts_.task_lbl, parts_.Sub("task_lbl", 1)->RawGet("font"));
  parts_.BuildReward(*this);
  hint_ = Attach(QuestDialogHint::Make("quest_hint"));
  SetField("quest_hint", hint_->shared_from_this());
  // The hint reports true while its button is held and false on release, so the quest's story
  // gives way to the hint and then returns.
  hint_->on_hint_btn_click_callback.Add(this, [this](bool held) { HideQuestDesc(held); });
  parts_.BuildOkButton(*this, [this] { onOkBtnClick(false); });
  parts_.BuildSkin(*this, "quest_dialog");
  support_btn_ = GUICreator::AddButton(
      this, "support_complete_quest_btn",
      Table::Map({{"rect", Table::List({Value(0), Value(0), Value(60), Value(60)})},
                  {"sprites", Table::List({Value("close_btn_up_spr"), Value("close_btn_over_spr"),
                                           Value("close_btn_down_spr"), Value("close_btn_up_spr"),
                                           Value("close_btn_up_spr")})}}),
      [this](engine::Widget*, const engine::Event&) { SupportCompleteQuest(); });
  // Starts hidden; QuestContainer::ToggleQuestCompleteButton switches it on and off.
  support_btn_->Hide();
  SetField("support_complete_quest_btn", support_btn_->shared_from_this());
  parts_.BuildCloseButton(*this, [this] { OnCancelBtnClick(false); });
  auto timer_label = engine::Make<engine::Label>("timer_lbl");
  timer_label->SetAlignment("CENTER|MIDDLE");
  timer_lbl_ = Attach(timer_label);
  SetField("timer_lbl", timer_label);
  LayoutFields::ApplyFont(*timer_lbl_, TableOrEmpty(desc, "timer_lbl")->RawGet("font"));
  timer_lbl_->Hide();
  // The timer is created idle. OnOpening starts it and OnClosing stops it.
  timer_ = &AddTimer("timer");
  timer_->SetHandler([this](engine::Timer&) { OnTimerElapsed(); });
  std::shared_ptr<MoneyUIContainer> money = MoneyUIContainer::Make();
  money->AddListener(
      USER_BUY_EVENT, [this](const engine::Event&) { onMoneyBuyBtnClick(); }, &lifetime());
  money_ = Attach(money);
  SetField(MoneyUIContainer::kId, money);
}

void QuestConditionDialog::ConvertPosition(double dx) {
  QuestDialogHint::MoveSubEntryRects(parts_.desc, dx);
}

TaskDescContainer* QuestConditionDialog::task_row(int index) const {
  return parts_.row(index);
}

void QuestConditionDialog::closeAllContainers() {
  parts_.HideRows();
}

// Must run before Open, since the opening steps read quest_id_. The id and the task count are
// stored first because the font choice, the mode and the OK button below depend on them. The quest
// has to be registered and have details; otherwise the asserts fail.
void QuestConditionDialog::SetQuestId(const std::string& quest_id) {
  closeAllContainers();
  quest_id_ = quest_id;
  const auto [kind, record] = QuestManager::GetQuestTypeData(quest_id);
  Assert(record != nullptr, "quest '" + quest_id + "' is not registered");
  number_of_tasks_ = static_cast<int>(record->Tasks.size());
  const QuestManager::QuestTexts texts = QuestManager::GenerateQuestTextUsingTemplate(quest_id);
  // Title and hint share one order of preference: the text generated from the template, then the
  // record's own, then the default. For example, with no template title and a record title "Lost
  // key", the label shows "Lost key".
  const std::string title = texts.title     ? *texts.title
                            : record->title ? *record->title
                                            : QuestManager::GenerateDefaultTitle();
  std::string hint = texts.hint     ? *texts.hint
                     : record->hint ? *record->hint
                                    : QuestManager::GenerateDefaultHint();
  if (record->hint_cursor) hint = Utils::GetStringByCursor(hint, *record->hint_cursor);
  // The giver's name is a plain string, so here emptiness, not a missing optional, selects the
  // default.
  const std::string giver =
      texts.quest_giver.empty() ? QuestManager::GenerateDefaultQuestGiverName() : texts.quest_giver;
  Assert(record->details.has_value(), "квест " + quest_id + " не найден details");
  parts_.title_lbl->SetText(title);
  parts_.desc_lbl->SetText(*record->details);
  // Fonts are fitted after the labels have received their new texts, as a reused dialog would
  // otherwise be fitted to the previous quest's words.
  setSpecificQuestDescFont();
  SetSpecificQuestTitleFont();
  parts_.ApplyGiverFont(*record);
  hint_->SetHintText(hint);
  parts_.giver_lbl->SetText(giver);
  parts_.FillRows(quest_id, *record);
  parts_.reward->initialize(Balance::GetQuestReward(quest_id));
  SetCurrentModelposition(number_of_tasks_);
  UpdateOkButton();
}

void QuestConditionDialog::setSpecificQuestDescFont() {
  parts_.ApplyFittingFont(*parts_.desc_lbl, "quest_desc_lbl", "font", "small_font",
                          number_of_tasks_, true);
}

void QuestConditionDialog::SetSpecificQuestTitleFont() {
  parts_.ApplyFittingFont(*parts_.title_lbl, "quest_title_lbl", "fonts", "small_fonts",
                          number_of_tasks_, false);
}

// A time limit overrides the number of tasks: two tasks give mode 2 without a limit and mode 4
// with one. Reads quest_id_, so that must be set first.
int QuestConditionDialog::GetDialogMode(int task_count) const {
  return Balance::IsQuestHasTimeLimit(quest_id_) ? 4 : task_count;
}

// Mode and task count are passed separately because they can differ. A timed quest with two tasks
// takes mode 4 for the hint and the timer's rectangle, while the money panel looks up entry 2 of
// "money_cnt" and is hidden if that entry is not a table.
void QuestConditionDialog::SetCurrentModelposition(int task_count) {
  const int mode = GetDialogMode(task_count);
  parts_.Place(quest_id_, mode, task_count, true);
  hint_->SetCurrentModelposition(mode);
  timer_lbl_->SetRect(parts_.RectOf("timer_lbl", mode));
  money_->SetVisible(TableOrEmpty(parts_.desc, "money_cnt")->RawGet(task_count).IsTable());
}

void QuestConditionDialog::UpdateHints() {
  hint_->SetVisible(QuestsAccess::DoShowHint(quest_id_));
}

// Uses the same test on task 1 as onOkBtnClick, so that the caption fits the action. Change both
// together: the plain OK text goes with closing, the task's own text with starting its function. A
// task without a text leaves the caption empty.
void QuestConditionDialog::UpdateOkButton() {
  if (QuestsAccess::DoShowTaskButton(quest_id_, "", 1))
    parts_.ok_btn->SetText(GetString("btn_menu_ok"));
  else
    parts_.ok_btn->SetText(QuestsAccess::GetTaskButtonText(quest_id_, "", 1).value_or(""));
}

// The back key closes the dialog in either case. A normal press on a quest whose first task has
// its own action starts that action and does not close the dialog here; without a screen, nothing
// follows the click sound.
void QuestConditionDialog::onOkBtnClick(bool back_key) {
  engine::PlaySound(kClickSound);
  if (QuestsAccess::DoShowTaskButton(quest_id_, "", 1) || back_key) {
    Close();
    return;
  }
  if (engine::Screen* screen = GetScreen())
    QuestsAccess::StartTaskFunction(quest_id_, "", 1, *screen, OwnerTownMap());
}

QuestTaskMap QuestConditionDialog::OwnerTownMap() const {
  return container_ ? container_->task_map() : QuestTaskMap{};
}

void QuestConditionDialog::OnCancelBtnClick(bool /*back_key*/) {
  engine::PlaySound(kClickSound);
  Close();
}

void QuestConditionDialog::HideQuestDesc(bool hide) {
  parts_.desc_lbl->SetVisible(!hide);
}

void QuestConditionDialog::onQuestCheckModeRaised(const std::string& quest_id, int task_index) {
  onQuestCheckMode(quest_id, task_index);
}

void QuestConditionDialog::onMoneyBuyBtnClick() {
  if (MoneyDialogContainer* money = MoneyDialogContainer::Of(GetScreen()))
    money->onUserWantsBuySomething();
}

// Time left, never below zero. The device time is rounded down first: a finish time of 1000 at
// 940.7 gives 60, and a finish time of 940 gives 0.
double QuestConditionDialog::GetQuestTimeLeftValue() const {
  const double left = User::GetQuestFinishTime(quest_id_) - std::floor(engine::DeviceTime());
  return left > 0 ? left : 0;
}

void QuestConditionDialog::UpdateTimerLabel() {
  // The id is tested first, since the label can be refreshed before a quest has been set. An
  // expired limit keeps the label visible with a zero time.
  if (!quest_id_.empty() && Balance::IsQuestHasTimeLimit(quest_id_)) {
    timer_lbl_->Show();
    timer_lbl_->SetText(SafeFormat(GetString("other", "chest_offer_timer_lbl"),
                                   Utils::GetActionTimeInStringValue(GetQuestTimeLeftValue())));
  } else {
    timer_lbl_->Hide();
  }
}

// The handler starts the timer again after each refresh, so the countdown goes on until OnClosing
// stops it.
void QuestConditionDialog::OnTimerElapsed() {
  UpdateTimerLabel();
  timer_->Run(kTimerUpdateTime);
}

// Brings the quest to its end through the usual counters, so that the normal progress handling
// takes part. The dialog closes first; quest_id_ is kept and still names the quest afterwards.
void QuestConditionDialog::SupportCompleteQuest() {
  Close();
  const QuestRecord* record = QuestsAccess::GetQuestData(quest_id_);
  if (!record) return;
  for (const QuestTaskRecord& task : record->Tasks) {
    const double amount = Balance::GetQuestTaskAmount(quest_id_, task.id).value_or(0);
    const std::string type = Balance::GetQuestTaskType(quest_id_, task.id).value_or("");
    if (type == QuestType::ABSOLUITE_COUNT) {
      User::SetQuestTaskCompleted(quest_id_, task.id);
      QuestManager::CompleteQuest(quest_id_);
      continue;
    }
    const std::optional<std::string> item =
        Balance::GetQuestTaskConditionItemId(quest_id_, task.id);
    // One pass per unit of the amount: a FIND_ITEM task with amount 3 adds the item three times
    // and raises the counter three times. A missing amount counts as 0 and skips the loop.
    for (double i = 0; i < amount; ++i) {
      if (type == QuestType::FIND_ITEM && item)
        User::AddItem(*item, 1, std::string(KalvoLogCause::SUPPORT));
      QuestManager::IncreaseTaskCounter(quest_id_, task.id);
    }
  }
}

void QuestConditionDialog::AdviserAction(const char* action) {
  Adviser::processAction(action, Table::Map({{"quest_id", quest_id_}}), GetScreen(), this);
}

// The dialog is reused, so what may have changed since the last opening is refreshed here: money,
// hint visibility and countdown. The label is updated directly because the first tick comes only
// after a full timer interval.
void QuestConditionDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  engine::PlaySound(kOpenSound);
  AdviserAction(Adviser::Action_QuestInfoDialogOpen);
  money_->Initialize();
  UpdateHints();
  UpdateTimerLabel();
  timer_->Run(kTimerUpdateTime);
}

void QuestConditionDialog::OnOpened() {
  ScriptBaseDialog::OnOpened();
  Tutorial::processAction("Action_QuestInfoDialogOpened");
  AdviserAction(Adviser::Action_QuestInfoDialogOpened);
}

void QuestConditionDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  engine::PlaySound(kCloseSound);
  // Without this the self-restarting handler would go on refreshing a closed dialog.
  timer_->Stop();
}

void QuestConditionDialog::OnClosed() {
  ScriptBaseDialog::OnClosed();
  Tutorial::processAction("Action_QuestInfoDialogClosed");
  AdviserAction(Adviser::Action_QuestInfoDialogClosed);
}

}  // namespace qm
