// A task row of the quest dialogs.
#include "game/ui/quest/task_desc_container.h"

#include "core/error.h"
#include "core/number_text.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/common/utils/utils_platform.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_quests.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_change_cause.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_quests.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_search_items.h"
#include "game/rules/managers/quest_callables.h"
#include "game/rules/managers/quest_manager.h"
#include "game/rules/managers/quests_access.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

constexpr const char* kBuySound = "int_btn_buy_snd";
// The buy attempt, the buy success and the cause of the resource changes all carry this name,
// which ties them together.
constexpr const char* kSkipGoal = "skip_quest_goal";
constexpr const char* kCoinIcon = "money_object_ico_spr";
constexpr const char* kStampIcon = "stamp_icon_big_spr";

// Gives the rectangle's place relative to the frame's corner: a rectangle at x 130 in a frame at x
// 100 becomes x 30, its size unchanged.
engine::Rect RelativeTo(const engine::Rect& frame, const Value& rect) {
  const engine::Rect r = LayoutFields::RectOf(rect);
  return {r.x - frame.x, r.y - frame.y, r.w, r.h};
}

}  // namespace

TaskDescContainer::TaskDescContainer(std::string id, TaskRowOwner* owner)
    : engine::Widget(std::move(id)), owner_(owner) {}

std::shared_ptr<TaskDescContainer> TaskDescContainer::Make(const std::string& id,
                                                           TaskRowOwner* owner) {
  // The owner is used later without a null check, for the quest shown, the screen and closing, so
  // a row cannot be made without one.
  Assert(owner != nullptr);
  auto row = engine::detail::MakeUnbuilt<TaskDescContainer>(id, owner);
  UI::Create(row.get(), RequireUnit(kLayoutUnit));
  return row;
}

// Records where a child sits relative to `base_rect_`, which must therefore be set before the
// first call. A child left out of this list would not move with the row, because Place goes
// through the list alone.
TaskDescContainer::Child& TaskDescContainer::AddChild(engine::Widget* widget, const TableRef& entry,
                                                      bool follows_object_offset) {
  Child child;
  child.widget = widget;
  child.offset = RelativeTo(base_rect_, entry->RawGet("delta_pos"));
  // The second position is optional; without it Place leaves the child at its normal offset even
  // when its neighbour is hidden.
  if (entry->RawGet("delta_pos_alone").IsTable())
    child.alone = RelativeTo(base_rect_, entry->RawGet("delta_pos_alone"));
  child.follows_object_offset = follows_object_offset;
  SetField(widget->id(), widget->shared_from_this());
  children_.push_back(child);
  return children_.back();
}

void TaskDescContainer::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  Assert(desc != nullptr);
  desc_t_ = desc;
  base_rect_ = LayoutFields::RectAt(TableOrEmpty(desc, "task_cnt"));
  rect_ = base_rect_;
  auto entry = [&](const char* key) { return TableOrEmpty(desc, key); };
  AddChild(GUICreator::AddImage(this, "task_back_img", entry("task_back_img")),
           entry("task_back_img"), false);
  AddChild(GUICreator::AddImage(this, "task_item_back_img", entry("task_item_back_img")),
           entry("task_item_back_img"), false);
  task_img_ = GUICreator::AddImage(this, "task_img", entry("task_img"));
  // The last argument lets the picture, the description and the completion mark shift by the
  // object offset, while the backgrounds, the count and the buttons stay put.
  AddChild(task_img_, entry("task_img"), true);
  corner_ = GUICreator::AddImage(this, "corner_decor", entry("corner_decor"));
  corner_->SetMouseTransparent(true);
  AddChild(corner_, entry("corner_decor"), false);
  desc_lbl_ = GUICreator::AddLabel(this, "task_desc_lbl", entry("task_desc_lbl"));
  desc_lbl_->SetAlignment("LEFT|MIDDLE");
  AddChild(desc_lbl_, entry("task_desc_lbl"), true);
  condition_lbl_ = GUICreator::AddLabel(this, "task_condition_lbl", entry("task_condition_lbl"));
  condition_lbl_->SetAlignment("RIGHT|MIDDLE");
  AddChild(condition_lbl_, entry("task_condition_lbl"), false);
  complete_img_ = GUICreator::AddImage(this, "task_complete_img", entry("task_complete_img"));
  complete_img_->Hide();
  AddChild(complete_img_, entry("task_complete_img"), true);
  // This button gets no click handler here, because its action depends on the task;
  // UpdateActionButton sets it.
  position_btn_ =
      GUICreator::AddButton(this, "task_position_button", entry("task_position_button"));
  AddChild(position_btn_, entry("task_position_button"), false);
  buy_btn_ =
      GUICreator::AddButton(this, "task_buy_button", entry("task_buy_button"),
                            [this](engine::Widget*, const engine::Event&) { onTaskBuyBtnClick(); });
  buy_btn_->SetText(GetString("btn_menu_skip_lbl"));
  AddChild(buy_btn_, entry("task_buy_button"), false);
  stamp_icon_ = GUICreator::AddImage(this, "stamp_icon", entry("stamp_icon"));
  stamp_icon_->SetMouseTransparent(true);
  AddChild(stamp_icon_, entry("stamp_icon"), false);
  price_lbl_ = GUICreator::AddLabel(this, "price_value_lbl", entry("price_value_lbl"));
  price_lbl_->SetAlignment("LEFT|MIDDLE");
  price_lbl_->SetFont("quest_buy_price_lbl_fnt", "quest_buy_price_lbl_shd", {1, 1});
  AddChild(price_lbl_, entry("price_value_lbl"), false);
  Place();
}

// Recomputes each child's rectangle from the row's corner, so repeated calls do not add up. With
// the row at x 50, an offset of 20 and an object offset of 5, the child lands at 75; one that does
// not follow the object offset lands at 70.
void TaskDescContainer::Place() {
  SetRect(rect_);
  for (const Child& child : children_) {
    engine::Rect r = child.offset;
    // The skip button, its currency icon and its price switch to their alone positions as a group
    // when the position button is hidden. The position button does the reverse when no skip is
    // offered.
    if (child.widget == buy_btn_ || child.widget == stamp_icon_ || child.widget == price_lbl_) {
      if (buy_alone_ && child.alone) r = *child.alone;
    } else if (child.widget == position_btn_ && position_alone_ && child.alone) {
      r = *child.alone;
    }
    if (child.follows_object_offset) {
      r.x += dx_;
      r.y += dy_;
    }
    child.widget->SetRect(rect_.x + r.x, rect_.y + r.y, r.w, r.h);
  }
}

// Only stores the shift; it shows at the next Place, which setRect and Update both run.
void TaskDescContainer::setObjectOffset(double dx, double dy) {
  dx_ = dx;
  dy_ = dy;
}

void TaskDescContainer::setRect(double x, double y, double width, double height) {
  rect_ = {x, y, width, height};
  Place();
}

// Binds the row to a task and redraws it. The text comes from the record, is replaced by the
// cursor-dependent form when the record has a cursor, and then by a generated text if there is
// one. A task left with no text at all fails the assertion, which names the quest.
void TaskDescContainer::SetTaskData(const std::string& quest_id, const std::string& task_id,
                                    const QuestTaskRecord* task, int task_index) {
  Assert(task != nullptr, "\n\nNill value passed.");
  quest_id_ = quest_id;
  task_id_ = task_id;
  task_index_ = task_index;
  task_data_ = *task;
  std::optional<std::string> text = task->desc;
  if (task->desc_cursor)
    text = Utils::GetStringByCursor(task->desc.value_or(""), *task->desc_cursor);
  const QuestManager::TaskTexts generated =
      QuestManager::GenerateTaskDescUsingTemplate(quest_id, task_id);
  if (generated.task_desc) text = generated.task_desc;
  Assert(text.has_value(), quest_id);
  desc_lbl_->SetText(*text);
  // As with the text, a generated picture wins over the record's own.
  const std::optional<std::string> icon = generated.img ? generated.img : task->img;
  task_img_->SetSprite(QuestManager::GetQuestDLCIcon(icon.value_or("")));
  // Update reads the ids and the index stored above, so it has to come last.
  Update();
}

// The balance has the first word on the amount. Only when it has no settings for the task is the
// player's own record asked, and then only for an assigned quest; in the remaining case the amount
// is 0.
double TaskDescContainer::Amount() const {
  if (!Balance::GetQuestTaskBalanceSettings(quest_id_, task_id_).IsNil())
    return Balance::GetQuestTaskAmount(quest_id_, task_id_).value_or(0);
  if (!User::IsQuestAssigned(quest_id_)) return 0;
  return User::GetQuestTaskAmount(quest_id_, task_id_).value_or(0);
}

// Redraws the row for the task's present state. Place has to come last, since OfferSkip and
// UpdatePositionButton set the flags that choose the alone positions. UpdateActionButton changes
// the text and the click but not the visibility, so the button that a completed task has hidden
// stays hidden.
void TaskDescContainer::Update() {
  if (User::IsQuestTaskCompleted(quest_id_, task_id_)) {
    processTaskCompletion();
  } else {
    complete_img_->Hide();
    UpdateCount();
    OfferSkip(Balance::IsBuyQuestTaskEnabled(quest_id_, task_id_));
    UpdatePositionButton();
  }
  UpdateActionButton();
  UpdateEventMark();
  Place();
}

void TaskDescContainer::UpdateCount() {
  const double amount = Amount();
  const std::string type = Balance::GetQuestTaskType(quest_id_, task_id_).value_or("");
  // A quest the player was never given (the support mode shows any quest) has scored nothing.
  const bool scored = type == QuestType::RELATIVE_COUNT || type == QuestType::ABSOLUITE_COUNT;
  const double done = !scored ? User::GetQuestTaskCounter(quest_id_, task_id_)
                      : User::IsQuestAssigned(quest_id_)
                          ? User::GetQuestTaskCurrentScore(quest_id_, task_id_).value_or(0)
                          : 0;
  condition_lbl_->SetText(SafeFormat(kCountFormat, done, amount));
  // A count says nothing for a task done in one go, so an amount of 1 or 0 hides the label, while
  // 2 or more shows it.
  condition_lbl_->SetVisible(amount >= 2);
}

// Shows or hides the three skip widgets together and asks for the price only when it will be seen.
// The flag set at the end takes effect at the next Place.
void TaskDescContainer::OfferSkip(bool offered) {
  buy_btn_->SetVisible(offered);
  stamp_icon_->SetVisible(offered);
  price_lbl_->SetVisible(offered);
  if (offered) {
    const auto [price, currency] = GetTaskPrice(quest_id_, task_id_);
    stamp_icon_->SetSprite(currency == "money" ? kCoinIcon : kStampIcon);
    price_lbl_->SetText(FormatNumber14(price));
  }
  position_alone_ = !offered;
}

// The button needs all three: the balance allows the adviser, the task names an object, and the
// quest's own rule for this task and index agrees. When it is hidden, the skip group may take its
// alone position.
void TaskDescContainer::UpdatePositionButton() {
  const bool shown = Balance::IsShowQuestTaskAdviser(quest_id_, task_id_) &&
                     Balance::GetQuestTaskBalanceObjectId(quest_id_, task_id_).has_value() &&
                     QuestsAccess::DoShowTaskButton(quest_id_, task_id_, task_index_);
  position_btn_->SetVisible(shown);
  buy_alone_ = !shown;
}

// Sets what the position button says and does. The task is looked up from the quest the owner
// shows and this row's index, not from the stored ids. A record with an action runs that action;
// without a task, a record or an action, the button leads to the task's location.
void TaskDescContainer::UpdateActionButton() {
  const std::optional<std::string> task_id =
      QuestsAccess::GetTaskId(owner_->shown_quest_id(), task_index_);
  const QuestTaskRecord* record =
      task_id ? QuestManager::GetQuestTaskData(owner_->shown_quest_id(), *task_id) : nullptr;
  // Update runs many times over a row's life, so the old handler goes first; otherwise one click
  // would run every handler added so far.
  position_btn_->RemoveListeners(engine::kEventClick);
  if (record && record->func) {
    position_btn_->SetText(record->btn_lbl.value_or(GetString("quest_like_lbl")));
    // The name is copied so that the handler does not depend on the record still being there when
    // the click comes.
    const std::string action = *record->func;
    position_btn_->OnClick(
        [this, action](const engine::Event&) {
          // With no owner screen the click does nothing, as the action is handed the screen by
          // reference.
          if (engine::Screen* screen = owner_->OwnerScreen())
            QuestCallables::RunAction(action, *screen, owner_->OwnerTownMap());
        },
        &lifetime());
  } else {
    position_btn_->SetText(GetString("quest_location_lbl"));
    position_btn_->OnClick([this](const engine::Event&) { onTaskPositionBtnClick(); }, &lifetime());
  }
}

// The quest's event type is the key into two tables of the layout entry: `enabled` and `settings`.
// The corner shows only when the type is enabled and its settings name a sprite, so a type absent
// from either table simply hides it.
void TaskDescContainer::UpdateEventMark() {
  const Value season(EnumNumber(QuestsAccess::GetQuestEventType(quest_id_)));
  const TableRef entry = TableOrEmpty(desc_t_, "corner_decor");
  const Value enabled = LayoutFields::TableOrEmpty(entry, "enabled")->RawGet(season);
  const Value sprite =
      LayoutFields::TableOrEmpty(LayoutFields::TableOrEmpty(entry, "settings"), season)
          ->RawGet("sprite");
  if (IsTrue(enabled) && sprite.IsString()) {
    corner_->SetSprite(sprite.AsString());
    corner_->Show();
  } else {
    corner_->Hide();
  }
}

// Besides switching the row to its completed look, this deletes the task's house items, so it
// changes the player's data. It runs at every Update of a completed task as well as right after a
// skip that completes it.
void TaskDescContainer::processTaskCompletion() {
  complete_img_->Show();
  for (engine::Widget* w :
       {static_cast<engine::Widget*>(condition_lbl_), static_cast<engine::Widget*>(position_btn_),
        static_cast<engine::Widget*>(buy_btn_), static_cast<engine::Widget*>(stamp_icon_),
        static_cast<engine::Widget*>(price_lbl_)})
    w->Hide();
  User::DeleteQuestHouseItems(quest_id_, task_id_);
}

// The owner is closed last, because the call before it still needs the owner's quest and this
// row's index.
void TaskDescContainer::onTaskPositionBtnClick() {
  onQuestCheckMode(owner_->shown_quest_id(), task_index_);
  owner_->CloseOwner();
}

// Gives the cost of skipping and its currency. A find-item task that names its item costs what the
// item does; any other uses its price record, where stamps win over coins. A record with 3 stamps
// and 500 coins gives 3 "premium", one with only 500 coins gives 500 "money", and one with neither
// gives 0 "money".
std::pair<double, std::string> TaskDescContainer::GetTaskPrice(const std::string& quest_id,
                                                               const std::string& task_id) {
  if (Balance::GetQuestTaskType(quest_id, task_id) == QuestType::FIND_ITEM) {
    const std::optional<std::string> item = Balance::GetQuestTaskConditionItemId(quest_id, task_id);
    if (item) {
      const Balance::ItemPrice price = Balance::getItemPrice(*item);
      return {price.amount.value_or(0), price.type};
    }
  }
  // A task without a price record costs 0 stamps.
  const Balance::Ref price = Balance::GetQuestTaskPrice(quest_id, task_id);
  if (price.IsNil()) return {0, "premium"};
  if (std::optional<double> stamps = price.Get(Value("premium_money")).Number())
    return {*stamps, "premium"};
  return {price.Get(Value("money")).Number().value_or(0), "money"};
}

// Takes the price through the withdrawal that fits the currency and returns its result, which the
// caller treats as whether the skip was paid. The goal joins both ids, so quest "q1" and task "t2"
// give "q1_t2".
bool TaskDescContainer::BuyTask(const std::string& quest_id, const std::string& task_id) {
  const auto [price, currency] = GetTaskPrice(quest_id, task_id);
  const std::string goal = quest_id + "_" + task_id;
  if (currency == "premium") return User::withdrawPremiumMoney(price, goal, 1);
  return User::withdrawMoney(price, goal, 1);
}

void TaskDescContainer::onTaskBuyBtnClick() {
  // The attempt is logged before any check, so a click that ends without a purchase still counts
  // as one; the success is logged only after payment.
  KalvoLogBuyAttempt(kSkipGoal, false);
  const std::string quest_id = owner_->shown_quest_id();
  const std::optional<std::string> task_id = QuestsAccess::GetTaskId(quest_id, task_index_);
  // The index may have no task in the quest now shown; leaving here means nothing is charged.
  if (!task_id) return;
  const std::string type = Balance::GetQuestTaskType(quest_id, *task_id).value_or("");
  // The skip is paid only when its step will be taken; what it pays and gives is the skip's.
  const User::ChangeCause skip(kSkipGoal);
  const bool countable = QuestManager::IsTaskCountable(quest_id, *task_id);
  // The order matters: the short circuit keeps BuyTask from charging for a task whose counter
  // cannot be raised.
  const bool paid = countable && BuyTask(quest_id, *task_id);
  // The sound answers the click itself, so it plays even when the payment did not go through.
  engine::PlaySound(kBuySound);
  if (!paid) return;
  KalvoLogBuySuccess(kSkipGoal, false);
  const std::optional<std::string> item = Balance::GetQuestTaskConditionItemId(quest_id, *task_id);
  // When the item is not withdrawn by the task, the skip gives the player one of it. Every other
  // case raises the task's counter instead, including a find-item task that does withdraw its
  // item.
  if (type == QuestType::FIND_ITEM && item && !Balance::IsQuestTaskWithdrawItem(quest_id, *task_id))
    User::AddItem(*item, 1, std::string(KalvoLogCause::PURCHASE));
  else
    QuestManager::IncreaseTaskCounter(quest_id, *task_id);
  condition_lbl_->SetText(SafeFormat(kCountFormat, User::GetQuestTaskCounter(quest_id, *task_id),
                                     User::GetQuestTaskAmount(quest_id, *task_id).value_or(0)));
  // One skip need not finish the task, so completion is asked anew after the step. While the task
  // is still open, the skip widgets stay as they were and can be used again.
  if (User::IsQuestTaskCompleted(quest_id, *task_id)) processTaskCompletion();
}

}  // namespace qm
