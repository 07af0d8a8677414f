// The base of the game dialogs: queue, start variables, saved record and the opened list.
#include "game/kit/base/script_base_dialog.h"

#include "game/kit/base/back_key_dialog.h"

#include <algorithm>
#include <utility>

#include "core/error.h"
#include "core/run.h"
#include "engine/screen.h"
#include "engine/view_state.h"
#include "game/common/utils/utils_log.h"
#include "game/kit/base/dialog_host_screen.h"
#include "game/kit/base/serializable_queue.h"
#include "game/kit/support/support_seams.h"
#include "game/kit/system/display_settings.h"
#include "game/kit/utils/ui.h"
#include "game/kit/utils/utils_widgets.h"
#include "game/store/user_save_records.h"
#include "game/store/user_saves.h"

namespace qm {

namespace {

OpenedDialogsState& S() {
  return Run().Get<OpenedDialogsState>();
}

// The save's `dialogs` table, made when absent or damaged.
TableRef DialogRecords() {
  return UserRecords::Ensure(UserSaves::Data(), "dialogs", "");
}

// The dialog's saved record, or nullptr.
TableRef SavedRecord(const std::string& id) {
  // Only reads: an absent record stays absent, whereas DialogRecords makes the table it returns.
  Value v = RawGetPath(UserSaves::Data(), {"dialogs", id});
  return v.IsTable() ? v.AsTable() : nullptr;
}

// Drops expired entries and those the predicate picks (only the first when `first_only`).
template <class Pred>
void EraseFromOpened(Pred pred, bool first_only) {
  auto& list = S().opened;
  for (auto it = list.begin(); it != list.end();) {
    auto live = it->lock();
    if (live && pred(live.get())) {
      it = list.erase(it);
      if (first_only) return;
    } else {
      ++it;
    }
  }
}

// A dialog that has closed leaves the screen's saved queue as it leaves the live one: the first
// saved entry of its id goes, so a save written before the next writing of the queue does not
// bring back, after a restart, a dialog that has already paid and closed.
void DropSavedQueueEntry(const std::string& screen_id, const std::string& dialog_id) {
  const Value saved = RawGetPath(UserSaves::Data(), {"queue", screen_id});
  const Table* list = saved.TablePtr();
  if (!list) return;
  // Saved lists count from 1, and the same index goes to RemoveDialogFromQueue. The loop ends at
  // the first match, so with two saved entries of one id the second stays for its own close.
  for (std::size_t i = 1; i <= list->Length(); ++i) {
    const Table* entry = list->RawGet(i).TablePtr();
    if (entry && entry->RawGet("id") == Value(dialog_id)) {
      User::RemoveDialogFromQueue(screen_id, i);
      return;
    }
  }
}

}  // namespace

bool IsBackgroundLoadEnabled(const std::string& sprite_id) {
  return S().background_loading.count(sprite_id) != 0;
}

void SetBackgroundLoad(const std::string& sprite_id, bool on) {
  if (on)
    S().background_loading.insert(sprite_id);
  else
    S().background_loading.erase(sprite_id);
}

// The table exists from the start, so the start-variable methods use it without a null check.
// Deserialize may put the saved one in its place.
ScriptBaseDialog::ScriptBaseDialog(std::string id)
    : Dialog(std::move(id)), start_variable_(Table::New()) {}

// Works only once a shared_ptr owns the dialog, so it must not be called from a constructor.
std::shared_ptr<ScriptBaseDialog> ScriptBaseDialog::SharedSelf() {
  return std::static_pointer_cast<ScriptBaseDialog>(shared_from_this());
}

// onInit runs only for a dialog without a saved record; a restored one keeps its saved variables
// instead. The lists are put in order afterwards, so that restored ones are checked too.
void ScriptBaseDialog::Create() {
  Dialog::Create();
  if (!Deserialize()) onInit();
  InitStartVariables();
  InitOpenedQueue();
}

void ScriptBaseDialog::setTransform() {
  const Settings::TransformPair& pair = Settings::InterfaceTransformNotScale();
  SetOpenTransform(pair.Open.Transform, pair.Open.Anchor);
  SetCloseTransform(pair.Close.Transform, pair.Close.Anchor);
}

void ScriptBaseDialog::CreateShaded(const TableRef& layout,
                                    std::function<void(engine::Dialog&)> on_touch_outside,
                                    std::optional<engine::Color> shading) {
  RenderShading(true);
  SetShadingColor(shading.value_or(Settings::ShadingColor));
  setTransform();
  Utils::UIdisabled(*this, Value("touch"), std::move(on_touch_outside));
  UI::CreateEx(this, layout);
}

// ---------------------------------------------------------------- host screen and queue

DialogHostScreen* ScriptBaseDialog::HostScreen() const {
  return dynamic_cast<DialogHostScreen*>(GetScreen());
}

// Null when the screen is no dialog host. Open then goes straight to the engine, and DoClosed
// skips the queue work.
SerializableQueue* ScriptBaseDialog::HostQueue() const {
  DialogHostScreen* host = HostScreen();
  return host ? &host->GetDialogQueue() : nullptr;
}

// Takes one of three ways: behind a front dialog that is asked to close, through the queue, or
// straight to the engine's open. In the first two the dialog may still be closed when this
// returns, so a caller must not count on it being open.
void ScriptBaseDialog::Open(bool open_on_top) {
  SerializableQueue* queue = HostQueue();
  if (!wait_queue_free_ && queue && queue->Size() > 0) {
    // Held by value: closing may take the front entry off the queue, and this copy keeps the
    // dialog alive through the call.
    DialogPtr front = queue->Items().front();
    if (front->IsProcessing()) {
      // Queued before the front one closes, because that close processes the queue in DoClosed.
      // The other way round, the queue could look empty and OnDialogQueueEmptied would fire with
      // this dialog still to come.
      queue->Push(SharedSelf());
      front->Close();
      return;
    }
  }
  if (queue_process_ && queue) {
    if (open_on_top)
      queue->Insert(SharedSelf(), 2);
    else
      queue->Push(SharedSelf());
    queue->Process();
    return;
  }
  Dialog::Open();
}

bool ScriptBaseDialog::IsProcessing() const {
  // Everything but Closed counts, so a dialog still opening or closing is processing too.
  return GetViewState() != engine::ViewState::Closed;
}

void ScriptBaseDialog::Process() {
  // Goes past this class's Open on purpose: that one would enter a queued dialog into the queue
  // again.
  Dialog::Open();
}

void ScriptBaseDialog::FocusLost() {
  if (!IsOpened() || !close_on_focus_lost_) return;
  // The entry goes before the close, and the flag then keeps DoClosed from popping a second one,
  // which would belong to a waiting dialog, and from showing the next. The flag stands only during
  // InstantClose.
  if (SerializableQueue* queue = HostQueue()) queue->Pop();
  RemoveDialogFromOpenedQueue(this);
  closing_on_focus_loss_ = true;
  InstantClose();
  closing_on_focus_loss_ = false;
}

void ScriptBaseDialog::InstantClose() {
  if (IsClosed()) return;
  CloseAtOnce([this] {
    // Only an explicit false stops here; an unset rule goes on. The first interface that matches
    // acts, cancel before OK before locked, so a dialog with both buttons is cancelled, not
    // confirmed.
    if (!IsOpened() || back_button_close_ == std::optional<bool>(false)) return;
    if (auto* cancel = dynamic_cast<BackKeyCancelDialog*>(this))
      cancel->OnCancelBtnClick(true);
    else if (auto* ok = dynamic_cast<BackKeyOkDialog*>(this))
      ok->onOkBtnClick(true);
    else if (auto* locked = dynamic_cast<BackKeyLockedDialog*>(this))
      locked->CloseIfNotLocked();
  });
}

void ScriptBaseDialog::OnOpening() {
  Dialog::OnOpening();
  // Checked again although Create did it, since variables may have been added since then.
  InitStartVariables();
  AddDialogToOpenedQueue(this);
}

void ScriptBaseDialog::OnOpened() {
  Dialog::OnOpened();
  if (DialogHostScreen* host = HostScreen()) host->OnDialogOpened(*this);
  SupportSeams::ProcessAction("DIALOG_OPENED");
}

void ScriptBaseDialog::OnClosing() {
  Dialog::OnClosing();
  // Leaves the list when closing starts, not when it ends, so GetTopDialogFromOpenedQueue already
  // passes over it while it closes. After FocusLost the entry is gone and this finds nothing.
  RemoveDialogFromOpenedQueue(this);
}

void ScriptBaseDialog::OnClosed() {
  Dialog::OnClosed();
  // Runs before the host's notice, so that OnDialogClosed finds the queue already moved on and the
  // record written.
  DoClosed();
  if (DialogHostScreen* host = HostScreen()) host->OnDialogClosed(*this);
  SupportSeams::ProcessAction("DIALOG_CLOSED");
}

void ScriptBaseDialog::DoClosed() {
  DialogHostScreen* host = HostScreen();
  SerializableQueue* queue = host ? &host->GetDialogQueue() : nullptr;
  // A close on focus loss has taken its entry already and leaves the queue unprocessed.
  if (queue_process_ && queue && !closing_on_focus_loss_) {
    // Only the front entry is ever shown, so it is this dialog's; should another one stand in
    // front, this dialog's own first entry goes instead, so no waiting dialog is lost.
    auto& items = queue->Items();
    if (!items.empty() && items.front().get() != this) {
      auto mine = std::find_if(items.begin(), items.end(),
                               [this](const DialogPtr& d) { return d.get() == this; });
      // A dialog that has no entry of its own leaves the queue's entries as they are.
      if (mine != items.end()) items.erase(mine);
    } else {
      queue->Pop();
    }
    queue->Process();
    // Asked after Process, so the notice goes out only when no dialog is left in the queue.
    if (queue->Size() == 0) host->OnDialogQueueEmptied();
  }
  // Outside the branch above, so a close on focus loss drops its saved entry as well.
  if (queue_process_ && host) DropSavedQueueEntry(host->GetScreenId(), GetId());
  if (host) host->UIDisabledManager();
  // Comes last, so the record also holds what the host's calls changed in the start variables.
  Serialize();
}

// ---------------------------------------------------------------- the saved record

void ScriptBaseDialog::Serialize() {
  saved_view_state_ = GetViewState();
  // Replaces the whole record: fields that WriteRecordOfDialog put beside these two do not outlast
  // the next close.
  DialogRecords()->Set(GetId(),
                       Table::Map({{"view_state", engine::ViewStateCode(saved_view_state_)},
                                   {"start_variable", start_variable_}}));
}

TableRef ScriptBaseDialog::SavedRecordOfDialog() const {
  return SavedRecord(GetId());
}

void ScriptBaseDialog::WriteRecordOfDialog(const TableRef& record) {
  DialogRecords()->Set(GetId(), record);
}

// False means no record, which makes Create call onInit. An unreadable view state counts as
// Closed, and a start_variable that is no table leaves the present one in place.
bool ScriptBaseDialog::Deserialize() {
  TableRef record = SavedRecord(GetId());
  if (!record) return false;
  saved_view_state_ =
      engine::ViewStateFromCode(record->RawGet("view_state")).value_or(engine::ViewState::Closed);
  Value saved = record->RawGet("start_variable");
  if (saved.IsTable()) start_variable_ = saved.AsTable();
  return true;
}

// ---------------------------------------------------------------- start variables

Value ScriptBaseDialog::GetStartVariables(const Value& key) const {
  return start_variable_->Get(key);
}

void ScriptBaseDialog::SetStartVariable(const Value& key, Value value) {
  start_variable_->Set(key, std::move(value));
}

void ScriptBaseDialog::CopyToStartVariables(const Value& key, const Value& value) {
  // Stores a deep copy, so later changes to the caller's table do not reach the dialog's
  // variables.
  start_variable_->Set(key, DeepCopy(value));
}

void ScriptBaseDialog::PushStartVariable(const Value& key, Value value) {
  // Makes the list when the key has none. Appending here and taking from position 1 in
  // PopStartVariable makes it first in, first out: after pushing a and b, the next pop gives a.
  UserRecords::Ensure(start_variable_, key, "start_variable")->Append(std::move(value));
}

Value ScriptBaseDialog::PopStartVariable(const Value& key) {
  Value list = start_variable_->Get(key);
  // A missing key, a value that is no list and an empty list all give nil.
  if (!list.IsTable() || list.TablePtr()->Length() == 0) return {};
  return list.TablePtr()->RemoveAt(1);
}

Value ScriptBaseDialog::TopStartVariable(const Value& key) const {
  Value list = start_variable_->Get(key);
  if (!list.IsTable() || list.TablePtr()->Length() == 0) return {};
  return list.TablePtr()->RawGet(1);
}

// Moves the elements that IsStartVariableCorrect refuses behind the others in each list, so that
// Top and Pop meet usable ones first. Nothing is dropped and the length stays the same.
void ScriptBaseDialog::InitStartVariables() {
  for (const auto& [key, value] : start_variable_->Entries()) {
    Table* list = value.TablePtr();
    if (!list) continue;
    // Runs from the end so that a moved element is not met again. With x refused, [a, x, b]
    // becomes [a, b, x] at i = 2, and i = 1 then looks at a. Several refused elements end up in
    // reverse order.
    for (std::size_t i = list->Length(); i >= 1; --i) {
      Value element = list->RawGet(i);
      if (IsStartVariableCorrect(element)) continue;
      list->RemoveAt(i);
      list->Append(element);
      Utils::EngineLog("#Push invalid variable to stack end: ", element, static_cast<double>(i));
    }
  }
}

bool ScriptBaseDialog::StartVariableCorrect() {
  return true;
}

bool ScriptBaseDialog::IsStartVariableCorrect(const Value& /*element*/) const {
  // Accepts everything, so InitStartVariables moves nothing unless a dialog overrides this.
  return true;
}

int ScriptBaseDialog::GetDialogQueueCorrection(int count) {
  std::optional<std::string> key = StartVariableKey();
  if (!key) return 0;
  TableRef record = SavedRecord(GetId());
  if (!record) return 0;
  Value list = RawGetPath(Value(record), {"start_variable", *key});
  if (!list.IsTable()) return 0;
  // Reads the saved list, not the live one. With 3 saved elements and a count of 1 the answer is
  // 2; with a count of 5 it is -2.
  return static_cast<int>(list.TablePtr()->Length()) - count;
}

// ---------------------------------------------------------------- background loading

void ScriptBaseDialog::AddSpriteToBackgroundLoad(const std::string& sprite_id) {
  Assert(!sprite_id.empty());
  if (std::find(background_load_.begin(), background_load_.end(), sprite_id) ==
      background_load_.end())
    background_load_.push_back(sprite_id);
}

void ScriptBaseDialog::EnableBackgroundLoad() {
  for (const std::string& sprite : background_load_) S().background_loading.insert(sprite);
}

void ScriptBaseDialog::DisableBackgroundLoad() {
  // The set is shared by the whole run and keeps no count: a sprite that two dialogs enabled is
  // off once either disables it.
  for (const std::string& sprite : background_load_) S().background_loading.erase(sprite);
}

// ---------------------------------------------------------------- the opened list

void ScriptBaseDialog::InitOpenedQueue() {
  S().made = true;
}

void ScriptBaseDialog::AddDialogToOpenedQueue(engine::Dialog* dialog) {
  Assert(dialog != nullptr);
  // Only game dialogs can opt out; any other engine dialog is listed.
  if (auto* game = dynamic_cast<ScriptBaseDialog*>(dialog))
    if (game->DoNotAddToOpenedQueue()) return;
  InitOpenedQueue();
  S().opened.push_back(std::static_pointer_cast<engine::Dialog>(dialog->shared_from_this()));
}

void ScriptBaseDialog::RemoveDialogFromOpenedQueue(engine::Dialog* dialog) {
  if (!dialog) return;
  EraseFromOpened([dialog](engine::Dialog* d) { return d == dialog; }, true);
}

std::optional<bool> ScriptBaseDialog::BackButtonCloseOf(const engine::Dialog* dialog) {
  // A game dialog answers for itself; others answer only through BackButtonCloseRule. No value
  // means that no rule is set, which also covers a null dialog.
  if (auto* script = dynamic_cast<const ScriptBaseDialog*>(dialog))
    return script->BackButtonClose();
  if (auto* rule = dynamic_cast<const BackButtonCloseRule*>(dialog)) return rule->BackButtonClose();
  return std::nullopt;
}

// The last one listed is the top. Expired entries at the end are removed on the way, so asking can
// shorten the list. The list does not own the dialog, so the pointer is for immediate use.
engine::Dialog* ScriptBaseDialog::GetTopDialogFromOpenedQueue() {
  auto& list = S().opened;
  while (!list.empty()) {
    if (auto live = list.back().lock()) return live.get();
    list.pop_back();
  }
  return nullptr;
}

// Oldest first, so the top dialog comes last. Expired entries are skipped but stay in the list.
std::vector<engine::Dialog*> ScriptBaseDialog::OpenedQueue() {
  std::vector<engine::Dialog*> out;
  for (const auto& weak : S().opened)
    if (auto live = weak.lock()) out.push_back(live.get());
  return out;
}

void ScriptBaseDialog::RemoveScreenDialogsFromOpenedQueue(const engine::Screen* screen) {
  if (!screen) return;
  EraseFromOpened(
      [screen](engine::Dialog* d) { return d->GetScreen() == screen || screen->IsAncestorOf(d); },
      false);
}

}  // namespace qm
