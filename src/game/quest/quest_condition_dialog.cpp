// The quest condition dialog.
#include "game/quest/quest_condition_dialog.h"

#include <cmath>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/font_metrics.h"
#include "engine/screen.h"
#include "game/balance/balance_quests.h"
#include "game/collections/item_info_dialog_links.h"
#include "game/dialogs/dynamic_complex_background.h"
#include "game/dialogs/message_dialog_parts.h"
#include "game/dialogs/season_button.h"
#include "game/main/unit_lookup.h"
#include "game/managers/quest_manager.h"
#include "game/managers/quests_access.h"
#include "game/money/money_ui_container.h"
#include "game/quest/quest_container.h"
#include "game/quest/quest_dialog_hint.h"
#include "game/quest/quest_giver_container.h"
#include "game/quest/quest_links.h"
#include "game/quest/reward_container.h"
#include "game/selectors/dynamic_skin_object.h"
#include "game/selectors/town_map_links.h"
#include "game/system/game_events.h"
#include "game/tutorial/adviser_links.h"
#include "game/user/user_items.h"
#include "game/user/user_quests.h"
#include "game/utils/layout_fields.h"
#include "game/utils/strings.h"
#include "game/utils/utils_platform.h"
#include "game/utils/utils_time.h"
#include "game/utils/utils_widgets.h"
#include "game/utils/widget_builder.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

constexpr const char* kOpenSound = "int_dialog_open_snd";
constexpr const char* kCloseSound = "int_dialog_close_snd";
constexpr const char* kClickSound = "all_button_click_snd";

// The text's height wrapped at the rectangle's width is at least the rectangle's height.
bool Overflows(const std::string& text, const Value& font, const engine::Rect& rect) {
  // The layout gives a font either as a plain id string or as a table whose first element is the
  // id. Anything else falls through to an empty id.
  const std::string id = font.IsString() ? font.AsString() : font.TablePtr() ? font.TablePtr()->RawGet(1).String().value_or("") : "";
  // The comparison includes equality: in a rectangle 80 high, text measuring 80 already counts as
  // overflowing, while 79 still fits.
  return engine::MeasureText(text, id, rect.w).height >= rect.h;
}

// A null widget is skipped, so the layout pass can hand over its pointers without testing each
// one.
void Place(engine::Widget* widget, const engine::Rect& rect) {
  if (widget) widget->SetRect(rect);
}

}  // namespace

// The dialog is used in stages. Create loads the layout, CreateUIWithDesc builds the widgets,
// SetQuestId fills them for one quest, and OnOpening starts the countdown. SetQuestId dereferences
// rows_, title_lbl_, reward_ and the other widget pointers without checks, so the widgets must
// have been built before it is called.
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

void QuestConditionDialog::Create() {
  ScriptBaseDialog::Create();
  SetOrder(kOrder);
  // The dialog works on its own copy because ConvertPosition hands the table over to be shifted.
  // Without the copy the shift would land in the table that RequireUnit returned.
  CreateShaded(DeepCopy(RequireUnit(kLayoutUnit)));
}

// Looks up an entry by name and then its variant by number. Callers chain RawGet straight onto the
// result, so they rely on getting an empty table, not null, when an entry or variant is absent.
TableRef QuestConditionDialog::Sub(const char* entry, int index) const {
  return LayoutFields::TableOrEmpty(TableOrEmpty(ui_desc_t_, entry), index);
}

// RectOf("ok_btn", 2), for example, reads the rectangle stored under "ok_btn" at index 2.
engine::Rect QuestConditionDialog::RectOf(const char* entry, int index) const {
  return LayoutFields::RectAt(Sub(entry, index));
}

void QuestConditionDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  Assert(desc != nullptr, "\n\nnil value passed.");
  // Stored before anything else is built, because Sub, RectOf and ConvertPosition all read
  // ui_desc_t_.
  ui_desc_t_ = desc;
  const Value parts = desc->RawGet("background");
  background_ = Attach(DynamicComplexBackground::Make(
      "quest_dialog_back", parts.IsTable() ? parts.AsTable() : Table::New()));
  background_->EnableOffset(true);
  SetField("background", background_->shared_from_this());
  const double dx = UI::GetAlignmentOffset(ui_desc_t_).x;
  // The shift has to come before the giver, the skin and the close button are made, since they
  // take their tables from ui_desc_t_ here. A zero or negative offset leaves the layout as it is.
  if (dx > 0) ConvertPosition(dx);

  for (int i = 0; i < kRows; ++i) {
    // The index is zero-based but the name counts from one: i = 0 gives "task_01_cnt".
    // SetCurrentModelposition builds the same names to find the rows' rectangles, so the two
    // patterns must change together.
    const std::string id = "task_0" + std::to_string(i + 1) + "_cnt";
    std::shared_ptr<TaskDescContainer> row = TaskDescContainer::Make(id, this);
    row->setObjectOffset(3, 6);
    // A row's event is passed on through the dialog's own onQuestCheckMode, so listeners can
    // subscribe to the dialog and need not know its rows.
    row->onQuestCheckMode.Add(this, [this](const std::string& quest, int index) {
      onQuestCheckModeRaised(quest, index);
    });
    // Rows stay hidden until SetQuestId has a task for them.
    row->Hide();
    rows_[static_cast<std::size_t>(i)] = Attach(row);
    SetField(id, row);
  }
  // Makes a label, attaches it and publishes it as a field under the same id. The raw pointer that
  // Attach returns is what the members keep.
  auto label = [this](const char* id, const char* alignment) {
    auto l = engine::Make<engine::Label>(id);
    l->SetAlignment(alignment);
    engine::Label* raw = Attach(l);
    SetField(id, l);
    return raw;
  };
  title_lbl_ = label("quest_title_lbl", "CENTER|MIDDLE");
  giver_ = Attach(QuestGiverContainer::Make(TableOrEmpty(ui_desc_t_, "quest_giver_img")));
  SetField("quest_giver_cnt", giver_->shared_from_this());
  // Only the texture size comes from variant 1. The frame's rectangle is set later, for the
  // variant that suits the quest.
  const TableRef frame_first = Sub("task_character_frame", 1);
  frame_ = GUICreator::AddImage(
      this, "task_character_frame",
      Table::Map({{"sprite", "common_dlg_ui_border_angle_left_down_spr"}, {"fill_mode", 2},
                  {"tex_size", frame_first->RawGet("tex_size")},
                  {"flip", Table::List({Value(true), Value(true)})}}));
  // Lets the mouse through, so the decorative frame does not take clicks meant for what lies
  // beneath it.
  frame_->SetMouseTransparent(true);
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
  // The layout may override the default LEFT|TOP alignment. It is read once from variant 1 and
  // does not change with the number of tasks.
  if (std::optional<std::string> alignment = LayoutFields::TextAt(Sub("quest_desc_lbl", 1), "alignment"))
    desc_lbl_->SetAlignment(*alignment);
  task_lbl_ = label("task_lbl", "CENTER|MIDDLE");
  task_lbl_->SetText(GetString("task_lbl"));
  LayoutFields::ApplyFont(*task_lbl_, Sub("task_lbl", 1)->RawGet("font"));
  reward_ = Attach(RewardContainer::Make("reward_cnt"));
  SetField("reward_cnt", reward_->shared_from_this());
  reward_->SetCallback([this](const std::string& item) { OpenItemInfoDialog(item); });
  hint_ = Attach(QuestDialogHint::Make("quest_hint"));
  SetField("quest_hint", hint_->shared_from_this());
  // The hint button reports whether it is held. The description disappears on true and comes back
  // on false.
  hint_->on_hint_btn_click_callback.Add(this, [this](bool held) { HideQuestDesc(held); });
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
  skin_ = Attach(DynamicSkinObject::Make("quest_dialog", TableOrEmpty(ui_desc_t_, "dynamic_skin")));
  SetField("dynamic_skin", skin_->shared_from_this());
  support_btn_ = GUICreator::AddButton(
      this, "support_complete_quest_btn",
      Table::Map({{"rect", Table::List({Value(0), Value(0), Value(60), Value(60)})},
                  {"sprites", Table::List({Value("close_btn_up_spr"), Value("close_btn_over_spr"),
                                           Value("close_btn_down_spr"), Value("close_btn_up_spr"),
                                           Value("close_btn_up_spr")})}}),
      [this](engine::Widget*, const engine::Event&) { SupportCompleteQuest(); });
  // Starts hidden. Its click runs SupportCompleteQuest, which completes the quest's tasks without
  // play.
  support_btn_->Hide();
  SetField("support_complete_quest_btn", support_btn_->shared_from_this());
  cancel_btn_ = MessageDialogParts::AddRoundCloseButton(*this, Sub("cancel_btn", 1),
                                                        [this] { OnCancelBtnClick(false); },
                                                        "cancel_btn");
  timer_lbl_ = label("timer_lbl", "CENTER|MIDDLE");
  LayoutFields::ApplyFont(*timer_lbl_, TableOrEmpty(ui_desc_t_, "timer_lbl")->RawGet("font"));
  timer_lbl_->Hide();
  timer_ = &AddTimer("timer");
  // The handler starts the timer again after each tick. The first run comes from OnOpening, not
  // from here.
  timer_->SetHandler([this](engine::Timer&) { OnTimerElapsed(); });
  std::shared_ptr<MoneyUIContainer> money = MoneyUIContainer::Make();
  // The handler captures this, so the subscription is given the dialog's lifetime.
  money->AddListener(USER_BUY_EVENT, [this](const engine::Event&) { onMoneyBuyBtnClick(); },
                     &lifetime());
  money_ = Attach(money);
  SetField(MoneyUIContainer::kId, money);
}

void QuestConditionDialog::ConvertPosition(double dx) {
  QuestDialogHint::MoveSubEntryRects(ui_desc_t_, dx);
}

// Takes a one-based index, unlike the rows_ array: task_row(1) returns rows_[0]. Zero or anything
// above kRows asserts.
TaskDescContainer* QuestConditionDialog::task_row(int index) const {
  Assert(index >= 1 && index <= kRows, "assertion failed!");
  return rows_[static_cast<std::size_t>(index - 1)];
}

void QuestConditionDialog::closeAllContainers() {
  for (TaskDescContainer* row : rows_) row->Hide();
}

void QuestConditionDialog::SetQuestId(const std::string& quest_id) {
  // Hiding every row first matters when the dialog is reused. After a quest with three tasks, one
  // with a single task would otherwise still show rows two and three.
  closeAllContainers();
  // Set early because the later steps read the member: GetDialogMode checks this quest for a time
  // limit and UpdateOkButton asks about its button.
  quest_id_ = quest_id;
  const auto [kind, record] = QuestManager::GetQuestTypeData(quest_id);
  Assert(record != nullptr, "quest '" + quest_id + "' is not registered");
  // Needed before the font methods run, as they use the number of tasks to pick the rectangle to
  // measure against.
  number_of_tasks_ = static_cast<int>(record->Tasks.size());
  const QuestManager::QuestTexts texts = QuestManager::GenerateQuestTextUsingTemplate(quest_id);
  // The title is taken from the first source that has one: the generated text, then the quest's
  // record, then the general default. The hint below follows the same order.
  const std::string title =
      texts.title ? *texts.title : record->title ? *record->title : QuestManager::GenerateDefaultTitle();
  std::string hint =
      texts.hint ? *texts.hint : record->hint ? *record->hint : QuestManager::GenerateDefaultHint();
  // The cursor is applied to whichever hint was chosen, including a generated or default one.
  if (record->hint_cursor) hint = Utils::GetStringByCursor(hint, *record->hint_cursor);
  const std::string giver = texts.quest_giver.empty() ? QuestManager::GenerateDefaultQuestGiverName()
                                                      : texts.quest_giver;
  // Unlike title and hint, the description has no fallback. A quest without details stops here,
  // before the value is dereferenced below.
  Assert(record->details.has_value(), "квест " + quest_id + " не найден details");
  title_lbl_->SetText(title);
  desc_lbl_->SetText(*record->details);
  // The labels must already hold their new text, because the font methods measure what the label
  // contains.
  setSpecificQuestDescFont();
  SetSpecificQuestTitleFont();
  setSpecificGiverLabelFont(*record);
  hint_->SetHintText(hint);
  giver_lbl_->SetText(giver);
  // Tasks beyond kRows get no row. The row receives the task's number counted from one, so the
  // first task is passed as 1.
  for (int i = 0; i < number_of_tasks_ && i < kRows; ++i) {
    const QuestTaskRecord& task = record->Tasks[static_cast<std::size_t>(i)];
    rows_[static_cast<std::size_t>(i)]->SetTaskData(quest_id, task.id, &task, i + 1);
    rows_[static_cast<std::size_t>(i)]->Show();
  }
  reward_->initialize(Balance::GetQuestReward(quest_id));
  SetCurrentModelposition(number_of_tasks_);
  UpdateOkButton();
}

// Starts with the normal font and switches to small_font when the text fills or exceeds the
// rectangle. With a height of 80, text measuring 95 switches and text measuring 60 does not. The
// small font is not measured again, so it is used whether or not it fits.
void QuestConditionDialog::setSpecificQuestDescFont() {
  const TableRef entry = TableOrEmpty(ui_desc_t_, "quest_desc_lbl");
  const engine::Rect test = RectOf("quest_desc_lbl", number_of_tasks_);
  const Value font = entry->RawGet("font");
  LayoutFields::ApplyFont(*desc_lbl_, font);
  if (Overflows(desc_lbl_->text(), font, test))
    LayoutFields::ApplyFont(*desc_lbl_, entry->RawGet("small_font"));
  // Wraps at the width used for the measurement, so the line breaks on screen agree with the
  // height that decided the font.
  desc_lbl_->SetWrap(true, test.w);
}

// The same choice as for the description, but this entry keeps its fonts under "fonts" and
// "small_fonts", and no wrapping is set here.
void QuestConditionDialog::SetSpecificQuestTitleFont() {
  const TableRef entry = TableOrEmpty(ui_desc_t_, "quest_title_lbl");
  const engine::Rect test = RectOf("quest_title_lbl", number_of_tasks_);
  const Value fonts = entry->RawGet("fonts");
  LayoutFields::ApplyFont(*title_lbl_, fonts);
  if (Overflows(title_lbl_->text(), fonts, test))
    LayoutFields::ApplyFont(*title_lbl_, entry->RawGet("small_fonts"));
}

// The layout's font is applied first and a font pair from the quest's record replaces it. iPhone
// reads its own pair: if giver_iphone_fnt is missing there, the layout's font stays even when
// giver_fnt is set.
void QuestConditionDialog::setSpecificGiverLabelFont(const QuestRecord& record) {
  LayoutFields::ApplyFont(*giver_lbl_, TableOrEmpty(ui_desc_t_, "quest_giver_lbl")->RawGet("fonts"));
  const std::optional<QuestFontPair>& fonts =
      Utils::isIphone() ? record.giver_iphone_fnt : record.giver_fnt;
  if (fonts) giver_lbl_->SetFont(fonts->first, fonts->second, {1, 1});
}

// A quest with a time limit always uses variant 4, whatever its number of tasks. Two tasks without
// a limit give 2, and two tasks with a limit give 4.
int QuestConditionDialog::GetDialogMode(int task_count) const {
  return Balance::IsQuestHasTimeLimit(quest_id_) ? 4 : task_count;
}

// Two numbers drive the layout: mode picks the variant for most parts, while the task rows and the
// money counter go by task_count. For a timed quest with two tasks the title uses variant 4, but
// the rows use index 2 of "task_01_cnt" and "task_02_cnt".
void QuestConditionDialog::SetCurrentModelposition(int task_count) {
  const int mode = GetDialogMode(task_count);
  background_->SetType(mode);
  background_->Update();
  giver_->Initialize(quest_id_, mode);
  Place(frame_, RectOf("task_character_frame", mode));
  Place(frame_left_, RectOf("task_character_frame_decor_left", mode));
  Place(frame_right_, RectOf("task_character_frame_decor_right", mode));
  Place(giver_lbl_, RectOf("quest_giver_lbl", mode));
  Place(title_lbl_, RectOf("quest_title_lbl", mode));
  Place(task_lbl_, RectOf("task_lbl", mode));
  Place(desc_lbl_, RectOf("quest_desc_lbl", mode));
  const TableRef reward = Sub("reward_cnt", mode);
  reward_->SetBigIconsMode(IsTrue(reward->RawGet("big_icons")));
  const engine::Rect r = LayoutFields::RectAt(reward);
  reward_->setRect(r.x, r.y, r.w, r.h);
  hint_->SetCurrentModelposition(mode);
  Place(timer_lbl_, RectOf("timer_lbl", mode));
  Place(ok_btn_, RectOf("ok_btn", mode));
  SeasonButton::ApplySettings(cancel_btn_, Sub("cancel_btn", mode));
  skin_->Update(mode, true);
  const TableRef money = TableOrEmpty(ui_desc_t_, "money_cnt");
  for (int i = 1; i <= task_count && i <= kRows; ++i) {
    // A row's rectangle depends on how many rows are shown, so each row has its own entry for each
    // count.
    const engine::Rect row = RectOf(("task_0" + std::to_string(i) + "_cnt").c_str(), task_count);
    rows_[static_cast<std::size_t>(i - 1)]->setRect(row.x, row.y, row.w, row.h);
  }
  // The layout decides whether the money counter appears: it shows only if "money_cnt" has a table
  // for this number of tasks.
  money_->SetVisible(money->RawGet(task_count).IsTable());
}

void QuestConditionDialog::UpdateHints() {
  hint_->SetVisible(QuestsAccess::DoShowHint(quest_id_));
}

// Asks the same question with the same arguments as onOkBtnClick, so the caption matches what a
// click will do: a plain OK closes the dialog, any other text starts the task's function. Change
// both together.
void QuestConditionDialog::UpdateOkButton() {
  if (QuestsAccess::DoShowTaskButton(quest_id_, "", 1))
    ok_btn_->SetText(GetString("btn_menu_ok"));
  else
    ok_btn_->SetText(QuestsAccess::GetTaskButtonText(quest_id_, "", 1).value_or(""));
}

void QuestConditionDialog::onOkBtnClick(bool back_key) {
  engine::PlaySound(kClickSound);
  // The back key always closes and never starts the task, whatever the button says.
  if (QuestsAccess::DoShowTaskButton(quest_id_, "", 1) || back_key) {
    Close();
    return;
  }
  // The dialog is left open on this path. Closing it is up to the function that is started.
  QuestsAccess::StartTaskFunction(quest_id_, "", 1);
}

void QuestConditionDialog::OnCancelBtnClick(bool /*back_key*/) {
  engine::PlaySound(kClickSound);
  Close();
}

void QuestConditionDialog::HideQuestDesc(bool hide) {
  desc_lbl_->SetVisible(!hide);
}

void QuestConditionDialog::onQuestCheckModeRaised(const std::string& quest_id, int task_index) {
  onQuestCheckMode(quest_id, task_index);
}

void QuestConditionDialog::OpenItemInfoDialog(const std::string& item_id) {
  Assert(!item_id.empty(), "\n\nnil value passed.");
  ItemInfoDialogLinks::OpenInstance(engine::CurrentScreen(), item_id);
}

void QuestConditionDialog::onMoneyBuyBtnClick() {
  if (engine::Screen* screen = engine::CurrentScreen()) TownMapLinks::Get().OpenBank(screen);
}

// The current time is floored to whole seconds and the result never drops below zero. With a
// finish time of 1000, a clock at 940.7 gives 60 and one at 1000.2 gives 0.
double QuestConditionDialog::GetQuestTimeLeftValue() const {
  const double left = User::GetQuestFinishTime(quest_id_) - std::floor(engine::DeviceTime());
  return left > 0 ? left : 0;
}

// Runs once at opening and then on each tick. It also copes with no quest being set, in which case
// the label is hidden.
void QuestConditionDialog::UpdateTimerLabel() {
  if (!quest_id_.empty() && Balance::IsQuestHasTimeLimit(quest_id_)) {
    timer_lbl_->Show();
    timer_lbl_->SetText(SafeFormat(GetString("other", "chest_offer_timer_lbl"),
                                   Utils::GetActionTimeInStringValue(GetQuestTimeLeftValue())));
  } else {
    timer_lbl_->Hide();
  }
}

void QuestConditionDialog::OnTimerElapsed() {
  UpdateTimerLabel();
  // Each run covers one tick, so the countdown goes on only because the handler starts it again.
  // Stopping the timer in OnClosing ends the chain.
  timer_->Run(kTimerUpdateTime);
}

void QuestConditionDialog::SupportCompleteQuest() {
  // Closes before looking up the record, so the dialog goes away even when no record is found and
  // nothing is completed.
  Close();
  const QuestRecord* record = QuestsAccess::GetQuestData(quest_id_);
  if (!record) return;
  for (const QuestTaskRecord& task : record->Tasks) {
    // A task without an amount counts as zero, so the loop below does nothing for it.
    const double amount = Balance::GetQuestTaskAmount(quest_id_, task.id).value_or(0);
    const std::string type = Balance::GetQuestTaskType(quest_id_, task.id).value_or("");
    // This type is not counted up step by step. The task is marked completed directly,
    // CompleteQuest is called, and the loop moves on to the next task.
    if (type == QuestType::ABSOLUITE_COUNT) {
      User::SetQuestTaskCompleted(quest_id_, task.id);
      QuestManager::CompleteQuest(quest_id_);
      continue;
    }
    const std::optional<std::string> item = Balance::GetQuestTaskConditionItemId(quest_id_, task.id);
    // Steps the counter once per unit, as if the player had made the progress. A FIND_ITEM task
    // with amount 3 adds the item three times and raises the counter three times; other types only
    // raise the counter.
    for (double i = 0; i < amount; ++i) {
      if (type == QuestType::FIND_ITEM && item)
        User::AddItem(*item, 1, std::string(KalvoLogCause::SUPPORT));
      QuestManager::IncreaseTaskCounter(quest_id_, task.id);
    }
  }
}

// Sends the adviser the quest's id along with the screen and this dialog, so the quest must be set
// before the dialog opens.
void QuestConditionDialog::AdviserAction(const char* action) {
  AdviserLinks::processAction(action, Table::Map({{"quest_id", quest_id_}}),
                              engine::CurrentScreen(), this);
}

void QuestConditionDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  engine::PlaySound(kOpenSound);
  AdviserAction("Action_QuestInfoDialogOpen");
  money_->Initialize();
  UpdateHints();
  // Fills in the label at once, as the timer's first tick comes only after kTimerUpdateTime.
  UpdateTimerLabel();
  timer_->Run(kTimerUpdateTime);
}

// The tutorial is told only when the dialog has fully opened and when it has closed. The adviser
// also hears about the start of opening.
void QuestConditionDialog::OnOpened() {
  ScriptBaseDialog::OnOpened();
  QuestLinks::Get().TutorialProcessAction("Action_QuestInfoDialogOpened");
  AdviserAction("Action_QuestInfoDialogOpened");
}

void QuestConditionDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  engine::PlaySound(kCloseSound);
  // Without this the tick handler would keep restarting the timer after the dialog has gone. A
  // later OnOpening starts it again.
  timer_->Stop();
}

void QuestConditionDialog::OnClosed() {
  ScriptBaseDialog::OnClosed();
  QuestLinks::Get().TutorialProcessAction("Action_QuestInfoDialogClosed");
  AdviserAction("Action_QuestInfoDialogClosed");
}

}  // namespace qm
