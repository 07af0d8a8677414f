// A cell of the quest column.
#include "game/ui/quest/quest_item.h"

#include <cmath>
#include <vector>

#include "core/error.h"
#include "core/number_text.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/screen.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/utils_time.h"
#include "game/data/balance/balance_quests.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/script_base_screen.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_quests.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/managers/quest_manager.h"
#include "game/rules/managers/quests_access.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/ui/dialogs/pointing_finger.h"
#include "game/ui/quest/quest_container.h"
#include "game/ui/quest/quests_panel.h"
#include "game/ui/tutorial/tutorial_initializers.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// Runs one cell of the quest column: its button, icon, effects, pointing hand and countdown.
// SetState drives it, and the state and index live in a QuestRow that is handed to the cell, so a
// cell can be released and bound to another row. Attaching a cell restores what the profile saved
// for its quest. A removal goes from Remove through a timer and a fade to Delete, where the panel
// is told. Three of the effects are children of the panel, so the cell has to move, detach and
// delete them itself.
constexpr const char* kFrameSprite = "quest_panel_cell_mark_spr";
constexpr const char* kTimedFrameSprite = "action_panel_cell_mark_spr";
constexpr const char* kClickSound = "notebook_pages_snd";
constexpr const char* kFirstQuest = "StoryLineQuest_FoundKey";
constexpr double kTimerTick = 1000;

}  // namespace

const char* QuestItem::StateName(States state) {
  switch (state) {
    case States::Undefine:
      return "Undefine";
    case States::Add:
      return "Add";
    case States::New:
      return "New";
    case States::OnPanel:
      return "OnPanel";
    case States::OnPanelNew:
      return "OnPanelNew";
    case States::Remove:
      return "Remove";
    case States::Delete:
      return "Delete";
    case States::Hide:
      return "Hide";
  }
  // Reached only by a number that is no member of the enum.
  return "?";
}

QuestItem::QuestItem(std::string quest_id, QuestsPanel* panel)
    : engine::Widget(std::move(quest_id)), panel_(panel) {}

// Makes the row without a cell. Whether the quest is timed is settled here once, and the cell
// later goes by the row's flag.
std::shared_ptr<QuestRow> QuestItem::MakeRow(const std::string& quest_id) {
  auto row = std::make_shared<QuestRow>();
  row->quest_id = quest_id;
  row->is_event = QuestsAccess::GetQuestEventType(quest_id) != SelectorSkins::AUTUMN;
  row->timed = Balance::IsQuestHasTimeLimit(quest_id);
  return row;
}

std::shared_ptr<QuestItem> QuestItem::Make(const std::string& quest_id, QuestsPanel* panel,
                                           std::shared_ptr<QuestRow> row) {
  Assert(!quest_id.empty());
  Assert(panel != nullptr);
  auto cell = engine::detail::MakeUnbuilt<QuestItem>(quest_id, panel);
  // The row must be in place before the build, which reads its `timed` flag.
  cell->row_ = row ? std::move(row) : MakeRow(quest_id);
  Assert(cell->row_->quest_id == quest_id);
  UI::Create(cell.get(), RequireUnit(kLayoutUnit));
  return cell;
}

bool QuestItem::IsEvent() const {
  return row_->is_event;
}

QuestItem::States QuestItem::GetState() const {
  return row_->state;
}

// Changes the stored state alone; unlike SetState it starts no effect, shows or hides nothing and
// tells nobody.
void QuestItem::SetStateField(States state) {
  row_->state = state;
}

int QuestItem::GetIndex() const {
  return row_->index;
}

void QuestItem::SetIndex(int row) {
  row_->index = row;
}

// Moves the row by n places: index 3 with n = -1 becomes 2.
void QuestItem::UpdateQuestIndex(int n) {
  row_->index += n;
}

// The emitter is attached to the panel when there is one but registered as a field of the cell.
// Rebind relies on that to find it again by id after Release has detached it.
engine::ParticleEmitter* QuestItem::PanelEmitter(const char* id, const char* effect) {
  const double scale = LayoutFields::NumberAt(TableOrEmpty(desc_t_, id), "scale", 1);
  auto emitter = engine::Make<engine::ParticleEmitter>(id);
  emitter->SetEffect(effect, false);
  emitter->SetScale(scale);
  emitter->SetMouseTransparent(true);
  engine::ParticleEmitter* raw = panel_ ? panel_->Attach(emitter) : Attach(emitter);
  SetField(id, emitter);
  return raw;
}

void QuestItem::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  Assert(desc != nullptr);
  desc_t_ = desc;
  effect_offset_ = LayoutFields::PairAt(TableOrEmpty(desc, "effect_offset"), "value");
  auto button = engine::Make<engine::Button>("quest_btn");
  button->OnClick([this](const engine::Event&) { onMouseButtonClick(); }, &lifetime());
  button_ = Attach(button);
  SetField("quest_btn", button);
  auto icon = engine::Make<engine::Image>("quest_img");
  icon->SetMouseTransparent(true);
  icon_ = Attach(icon);
  SetField("quest_img", icon);
  PlaceButtonAndIcon();
  auto corner = engine::Make<engine::Image>("corner_decor");
  corner->SetRect(LayoutFields::RectAt(TableOrEmpty(desc, "corner_decor")));
  corner->SetMouseTransparent(true);
  corner_ = Attach(corner);
  SetField("corner_decor", corner);
  UpdateCornerDecor();
  auto sign = engine::Make<engine::ParticleEmitter>("quest_sign_effect");
  sign->SetScale(LayoutFields::NumberAt(TableOrEmpty(desc, "quest_sign_effect"), "scale", 1));
  sign->SetMouseTransparent(true);
  sign_ = Attach(sign);
  SetField("quest_sign_effect", sign);
  shining_ = PanelEmitter("shining_effect", "quest_new");
  progress_ = PanelEmitter("quest_progress_effect", "quest_complite");
  complete_ = PanelEmitter("complete_effect", "quest_complite");
  std::shared_ptr<FingerObject> finger =
      engine::MakeDialog<FingerObject>("change_quest_finger_ani");
  finger_ = Attach(finger);
  SetField("change_quest_finger_ani", finger);
  // Started on entering Remove; when it runs out, the fade begins.
  AddTimer("complete_particle_effect_timer").SetHandler([this](engine::Timer&) {
    StartRemoveEffect();
  });
  // Comes after the plain button and icon are placed, because it replaces their frame and
  // rectangle.
  if (row_->timed) CreateTimeLimitControls();
  const engine::Rect cell = LayoutFields::RectAt(TableOrEmpty(desc, "quest_item"));
  SetSize(cell.w, cell.h);
  // Done last, since MoveTo also places the effects and the hand, which have to exist by then.
  MoveTo({x() + cell.x, y() + cell.y});
}

void QuestItem::PlaceButtonAndIcon() {
  button_->SetRect(LayoutFields::RectAt(TableOrEmpty(desc_t_, "quest_btn")));
  button_->SetSprites(kFrameSprite, kFrameSprite, kFrameSprite, kFrameSprite, kFrameSprite);
  icon_->SetRect(LayoutFields::RectAt(TableOrEmpty(desc_t_, "quest_img")));
  const std::string sprite = PanelIcon();
  // A quest without an icon gets the engine's empty sprite.
  icon_->SetSprite(sprite.empty() ? engine::kEmptySprite : sprite);
}

void QuestItem::CreateTimeLimitControls() {
  icon_->SetRect(LayoutFields::RectAt(TableOrEmpty(desc_t_, "daily_quest_img")));
  button_->SetSprites(kTimedFrameSprite, kTimedFrameSprite, kTimedFrameSprite, kTimedFrameSprite,
                      kTimedFrameSprite);
  auto label = engine::Make<engine::Label>("quest_action_timer_lbl");
  label->SetRect(LayoutFields::RectAt(TableOrEmpty(desc_t_, "quest_action_timer_lbl")));
  label->SetFont(kTimerFont);
  label->SetAlignment("CENTER|MIDDLE");
  label->SetMouseTransparent(true);
  timer_lbl_ = Attach(label);
  SetField("quest_action_timer_lbl", label);
  AddTimer("quest_action_timer").SetHandler([this](engine::Timer&) { OnQuestItemTimeElapsed(); });
  GetTimer("quest_action_timer")->Run(kTimerTick);
  // Fills the label at once instead of leaving it blank until the first tick.
  UpdateActionTimer();
}

// Removes the timer and label but leaves the timed frame and icon rectangle, which
// PlaceButtonAndIcon resets. A cell that has no timer label stops at the check below.
void QuestItem::DropTimeLimitControls() {
  RemoveTimer("quest_action_timer");
  if (!timer_lbl_) return;
  RemoveField("quest_action_timer_lbl");
  timer_lbl_->Detach();
  timer_lbl_ = nullptr;
}

// ---------------------------------------------------------------- the pool

void QuestItem::Release() {
  // ButtonPlace ties the places it hands out to this binding, so renewing it parts them from the
  // quest the cell is leaving.
  binding_.Renew();
  // Whatever could still call back is stopped before the cell changes quests. A removal timer or
  // fade left running would end in SetState(Delete) on the next quest's row and take that quest
  // out of the profile.
  StopWaitingForQueue();
  StopTransforms();
  GetTimer("complete_particle_effect_timer")->Stop();
  // Only a timed cell has this timer.
  if (engine::Timer* timer = GetTimer("quest_action_timer")) timer->Stop();
  StopHandAnimation();
  sign_->Stop();
  for (engine::ParticleEmitter* emitter : {shining_, progress_, complete_}) {
    emitter->Stop();
    // Detached emitters stay registered as fields, which lets Rebind attach them again.
    if (emitter->parent() == panel_) emitter->Detach();
  }
  // What another part hung on the cell (the adviser's pointer) points at this quest: it does not
  // go into the pool with the cell.
  std::vector<engine::Widget*> hung;
  // The cell's own parts are known by being the field under their id. The others are gathered
  // first and detached afterwards, so that the list of children does not change while it is
  // walked.
  for (const engine::WidgetRef& child : children())
    if (child && GetField(child->id()) != child.get()) hung.push_back(child.get());
  for (engine::Widget* widget : hung) widget->Detach();
  Detach();
}

void QuestItem::Rebind(std::shared_ptr<QuestRow> row) {
  Assert(row != nullptr && !row->quest_id.empty());
  // The id is changed before the icon and the corner are refreshed, because both are looked up by
  // it.
  SetId(row->quest_id);
  binding_.Renew();
  row_ = std::move(row);
  previous_ = States::Undefine;
  // The parts take their places as the layout gives them to a cell at the origin.
  SetPosition(0, 0);
  // A cell that ended in Delete was faded out and hidden, so its look and visibility are put back.
  ResetVisual();
  Show();
  // The order matters: the old timer parts go, the plain frame and icon return, and only then does
  // a timed row get its own. Placing the plain parts last would wipe out the timed frame.
  DropTimeLimitControls();
  PlaceButtonAndIcon();
  // Clears a press or hover left over from the previous quest.
  button_->OnTouchCancel();
  button_->OnHover(false);
  // UpdateCornerDecor may only hide the image, so the old season's sprite is cleared first.
  corner_->SetSprite(engine::kEmptySprite);
  UpdateCornerDecor();
  sign_->SetEffect("", false);
  sign_->SetLooping(false);
  for (const char* id : {"shining_effect", "quest_progress_effect", "complete_effect"})
    if (engine::Widget* emitter = GetField(id); emitter && panel_ && !emitter->parent())
      panel_->Attach(emitter->shared_from_this());
  finger_->StopAni();
  finger_->Initialize({0, 0, button_->width(), button_->height()}, Value());
  if (row_->timed) CreateTimeLimitControls();
  const engine::Rect cell = LayoutFields::RectAt(TableOrEmpty(desc_t_, "quest_item"));
  // The cell stands at the origin here, so this gives the same place as the first build does from
  // there.
  MoveTo({cell.x, cell.y});
}

ControlPlace QuestItem::ButtonPlace() const {
  return ControlPlace::Required(button_, binding_, "The quest cell " + id(), "quest_btn");
}

// The template's icon comes first, then the quest's own panel sprite; the result of either goes
// through the DLC lookup.
std::string QuestItem::PanelIcon() const {
  std::string icon = QuestManager::GenerateQuestPanelIconUsingTemplate(id());
  if (icon.empty()) icon = QuestsAccess::GetQuestPanelSprite(id()).value_or("");
  return QuestManager::GetQuestDLCIcon(icon);
}

void QuestItem::UpdateIconSprite() {
  icon_->SetSprite(PanelIcon());
}

void QuestItem::UpdateCornerDecor() {
  Assert(!id().empty());
  // The season's number is the key into both the `enabled` and the `settings` table; the corner
  // shows only if the season is enabled and has a sprite.
  const Value season(EnumNumber(QuestsAccess::GetQuestEventType(id())));
  const TableRef entry = TableOrEmpty(desc_t_, "corner_decor");
  const Value enabled = TableOrEmpty(entry, "enabled")->RawGet(season);
  const Value sprite = TableOrEmpty(TableOrEmpty(entry, "settings"), season)->RawGet("sprite");
  if (IsTrue(enabled) && sprite.IsString()) {
    corner_->SetSprite(sprite.AsString());
    corner_->Show();
  } else {
    corner_->Hide();
  }
}

engine::Point QuestItem::EffectPoint() const {
  return {x() + effect_offset_.x, y() + effect_offset_.y};
}

// The effects on the panel do not follow the cell by themselves. A cell at (10, 200) with an
// offset of (40, 30) puts them at (50, 230).
void QuestItem::PlaceEffects() {
  const engine::Point at = EffectPoint();
  for (engine::ParticleEmitter* emitter : {shining_, progress_, complete_})
    if (emitter) emitter->SetPosition(at.x, at.y);
  if (sign_) sign_->SetPosition(at.x, at.y);
}

// Use this to move a cell: SetPosition alone would leave the panel's effects and the hand's target
// behind.
void QuestItem::MoveTo(engine::Point point) {
  SetPosition(point.x, point.y);
  PlaceEffects();
  if (finger_ && button_)
    finger_->SetObject({point.x, point.y, button_->width(), button_->height()});
}

void QuestItem::OnAttached() {
  // A saved entry overwrites the row's index and state; a quest the profile does not have on the
  // panel starts as Undefine.
  if (!Deserialize())
    row_->state = States::Undefine;
  else
    UpdateCornerDecor();
}

void QuestItem::SerializeRow(const QuestRow& row) {
  // Writing a deleted row would create again the profile entry that SetState(Delete) has just
  // removed.
  if (row.state == States::Delete) return;
  User::InitializeQuestInPanel(row.quest_id);
  User::SetQuestInPanelIndex(row.quest_id, row.index);
  User::SetQuestInPanelState(row.quest_id, static_cast<int64_t>(row.state));
}

void QuestItem::Serialize() {
  SerializeRow(*row_);
}

// Brings a cell in line with the state its row already has. Only the standing states are replayed:
// Remove would start the removal again and Delete would report it again. As the previous state is
// then the same one, New does not repeat its shine.
void QuestItem::TakeUpRowState() {
  const States state = row_->state;
  if (state == States::New || state == States::OnPanel || state == States::OnPanelNew)
    SetState(state);
}

// Releasing a cell during its removal would stop the timer or fade, and the quest would never
// reach Delete.
bool QuestItem::IsReleasable() const {
  return row_->state != States::Remove && !IsTransformRunning();
}

bool QuestItem::Deserialize() {
  if (!User::IsQuestInPanel(id())) return false;
  // The index is restored before the state, because SetState may start the hand, which asks the
  // panel whether that row is shown. A saved Remove runs the removal again from its start.
  if (std::optional<int64_t> row = User::GetQuestInPanelIndex(id()))
    SetIndex(static_cast<int>(*row));
  if (std::optional<int64_t> state = User::GetQuestInPanelState(id()))
    SetState(static_cast<States>(*state));
  return true;
}

void QuestItem::Open() {
  Show();
}

void QuestItem::Close() {
  Hide();
}

void QuestItem::SetState(States state) {
  // The new state is stored before the switch, so that Serialize under Add writes Add and not the
  // state before it. Add is the only state saved from here; for the others saving is left to a
  // later Serialize.
  previous_ = row_->state;
  row_->state = state;
  switch (state) {
    case States::Undefine:
    case States::Hide:
      break;
    case States::Add:
      Serialize();
      Close();
      break;
    case States::New:
      Open();
      // The shine and the hand belong to a quest that has just been added; a cell restored from
      // the profile as New gets only the sign. A quest with a tutorial of its own gets no hand.
      if (previous_ == States::Add) {
        shining_->Start();
        if (Tutorial::CheckIfQuestHasCustomTutorial(id()))
          StopHandAnimation();
        else
          StartHandAnimation(Value(FingerObject::Modes::NEW));
      }
      sign_->SetEffect("quest_nonactivated", true);
      sign_->Start();
      break;
    case States::OnPanelNew:
      Open();
      sign_->SetEffect("quest_nonactivated", true);
      sign_->Start();
      break;
    case States::OnPanel:
      Open();
      sign_->Stop();
      break;
    case States::Remove:
      sign_->Stop();
      GetTimer("complete_particle_effect_timer")->Run(kEffectDuration);
      StartHandAnimation(Value(FingerObject::Modes::UPDATE));
      break;
    case States::Delete:
      User::RemoveQuestFromPanel(id());
      Close();
      Assert(panel_ != nullptr, "\n\nQuest Panel was not set for Quest Item.");
      // OnRemoveFadeCompleted still uses the cell's hand and id after this call returns, so the
      // panel must not destroy or rebind the cell within it.
      panel_->OnQuestItemDeleted(*this);
      break;
  }
}

void QuestItem::StartRemoveEffect() {
  complete_->Start();
  engine::KeyFrameTransform fade;
  // The last number of each frame drops 1, 0.75, 0.5, 0 at 0, 500, 750 and 1000, so the fade gets
  // faster towards its end. The quest is deleted only when the fade has finished.
  fade.frames = {{0, 0, 0, 1, 1, 0, 1},
                 {500, 0, 0, 1, 1, 0, 0.75},
                 {750, 0, 0, 1, 1, 0, 0.5},
                 {1000, 0, 0, 1, 1, 0, 0}};
  fade.on_finish = [this](engine::Widget&) { OnRemoveFadeCompleted(); };
  RunTransform(std::move(fade));
}

void QuestItem::OnRemoveFadeCompleted() {
  complete_->Stop();
  Assert(panel_ != nullptr, "\n\nQuest Panel was not set for Quest Item.");
  SetState(States::Delete);
  StopHandAnimation();
  // Removing the first quest starts the interface tutorial. A skip flag that was never set counts
  // as not skipped.
  if (User::isTutorialSkip() != std::optional<bool>(true) && id() == kFirstQuest)
    Tutorial::processAction("Action_StartInterfaceTutorial");
}

void QuestItem::StartHandAnimation(const Value& text_kind) {
  // The hand is not started for a row scrolled out of view; without a panel there is nothing to
  // ask and it starts anyway.
  if (panel_ && !panel_->IsRowShown(row_->index)) return;
  finger_->Initialize({x(), y(), button_->width(), button_->height()}, text_kind);
  finger_->StartAni();
}

void QuestItem::StopHandAnimation() {
  finger_->StopAni();
}

bool QuestItem::IsHandShown() const {
  return finger_ && !finger_->IsClosed();
}

void QuestItem::stopAddQuestEffect() {
  StopHandAnimation();
}

// Follows the panel, its container and the container's screen without checks, so it may be called
// only for a cell on a panel that has them all.
DialogHostScreen& QuestItem::Host() const {
  return *panel_->container()->scene();
}

// Plays the progress effect now, or once the dialog queue is empty. The flag keeps it to one
// subscription, so two updates made behind an open dialog give one effect.
void QuestItem::StartUpdateEffect() {
  if (Host().IsDialogQueueEmpty()) {
    StartEffectWithText();
    return;
  }
  if (waits_for_empty_queue_) return;
  waits_for_empty_queue_ = true;
  Host().SubscribeToEmptyDialogCallback(this, [this] { StartEffectWithText(); });
}

void QuestItem::StopWaitingForQueue() {
  if (!waits_for_empty_queue_) return;
  waits_for_empty_queue_ = false;
  Host().UnSubscribeFromEmptyDialogCallback(this);
}

void QuestItem::StartEffectWithText() {
  // Unsubscribes first, otherwise the effect would play again the next time the queue runs empty.
  StopWaitingForQueue();
  progress_->Start();
  StartHandAnimation(Value(FingerObject::Modes::UPDATE));
}

void QuestItem::onMouseButtonClick() {
  if (panel_ && !panel_->TakesTaps()) return;
  // The first tap on a new cell passes through both checks: it turns OnPanelNew into OnPanel,
  // which stops the sign, and then opens the dialog. In other states a tap only makes the sound,
  // and while the panel takes no taps not even that.
  if (row_->state == States::OnPanelNew) SetState(States::OnPanel);
  if (row_->state == States::OnPanel) {
    Assert(panel_ != nullptr, "\n\nQuest Panel was not set for Quest Item.");
    panel_->OpenQuestConditionDialog(*this);
  }
  engine::PlaySound(kClickSound);
}

// Never goes below 1. With a finish at 1000 and the clock at 924.2, the clock is cut to 924 and 76
// remain; past the finish the label stays at 1.
double QuestItem::GetQuestTimeLeftValue() const {
  const double left = User::GetQuestFinishTime(id()) - std::floor(engine::DeviceTime());
  return left < 1 ? 1 : std::floor(left);
}

void QuestItem::UpdateActionTimer() {
  if (timer_lbl_) timer_lbl_->SetText(Utils::GetActionTimeInStringValue(GetQuestTimeLeftValue()));
}

void QuestItem::OnQuestItemTimeElapsed() {
  UpdateActionTimer();
  UpdateQuestActionTimer();
}

// Static, so the question can be asked for a quest without a cell. With a finish at 1000, a clock
// of 998.9 leaves 2 and the quest goes on; at 999 it leaves 1 and the time is up, which matches
// the lowest value the label shows.
bool QuestItem::IsTimeUp(const std::string& quest_id) {
  return User::GetQuestFinishTime(quest_id) - std::floor(engine::DeviceTime()) <= 1;
}

void QuestItem::UpdateQuestActionTimer() {
  if (!IsTimeUp(id())) {
    // Each tick starts the next one, so the countdown ends as soon as this is not reached.
    GetTimer("quest_action_timer")->Run(kTimerTick);
    return;
  }
  GetTimer("quest_action_timer")->Stop();
  panel_->OnQuestTimeUp(*row_);
}

std::string QuestItem::Describe() const {
  std::string text =
      std::string("quest ") + StateName(row_->state) + " row " + std::to_string(row_->index);
  const QuestRecord* record = QuestsAccess::GetQuestData(id());
  if (!record) return text;
  for (const QuestTaskRecord& task : record->Tasks) {
    const std::string type = Balance::GetQuestTaskType(id(), task.id).value_or("");
    const double amount = Balance::GetQuestTaskAmount(id(), task.id).value_or(0);
    // The two count types report the saved score, other types their counter, or 0 while the task
    // has no data. With an amount of 5 and a score of 3 this prints 3/5; a completed task prints
    // 5/5 whatever its counter says.
    double done = type == QuestType::RELATIVE_COUNT || type == QuestType::ABSOLUITE_COUNT
                      ? User::GetQuestTaskCurrentScore(id(), task.id).value_or(0)
                  : User::GetQuestTaskData(id(), task.id) ? User::GetQuestTaskCounter(id(), task.id)
                                                          : 0;
    if (User::IsQuestTaskCompleted(id(), task.id)) done = amount;
    text += " " + task.id + " " + FormatNumber14(done) + "/" + FormatNumber14(amount);
  }
  if (timer_lbl_) text += " time " + timer_lbl_->text();
  return text;
}

void QuestItem::OnDeleted() {
  // The waiting callback holds a pointer to this cell, so it must not stay subscribed after the
  // cell is gone.
  if (waits_for_empty_queue_) Host().UnSubscribeFromEmptyDialogCallback(this);
  // The effects that stand on the column go with the cell.
  for (engine::ParticleEmitter* emitter : {shining_, progress_, complete_})
    if (emitter && panel_ && emitter->parent() == panel_) emitter->Delete();
  engine::Widget::OnDeleted();
}

}  // namespace qm
