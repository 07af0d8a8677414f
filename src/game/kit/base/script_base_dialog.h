// The base of nearly every game dialog: a single instance per screen that opens through the
// screen's dialog queue (one queued dialog shown at a time), keeps its start variables (what it
// shows) in its record in the save (`dialogs`[id] = {view_state, start_variable}) so that a
// waiting dialog is rebuilt after a restart, joins the list of opened dialogs from which the back
// key takes the dialog to close, and tells the screen and the support autoplay when it has opened
// and closed.
//
// Construction has two steps (engine::MakeDialog): the constructor sets fields; `Create` reads the
// record (or runs `onInit`), orders the list start variables and makes the opened list. A subclass
// sets its flags in its own constructor and calls the base `Create` first in its own.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "engine/dialog.h"
#include "game/profile/user/user_dialog_queue.h"

namespace qm {

class DialogHostScreen;
class SerializableQueue;

class ScriptBaseDialog : public engine::Dialog, public User::QueuedDialog {
 public:
  const std::string& GetId() const { return id(); }
  std::shared_ptr<ScriptBaseDialog> SharedSelf();

  // ---- flags (set by subclasses in their constructor) ----
  // Whether the screen queue writes this dialog's entries into the save (true).
  virtual bool DoSerialize() const { return do_serialize_; }
  void SetDoSerialize(bool on) { do_serialize_ = on; }
  // Whether `Open` goes through the screen's queue (true); false opens directly.
  bool QueueProcess() const { return queue_process_; }
  void SetQueueProcess(bool on) { queue_process_ = on; }
  // Whether the dialog closes at once when focus is lost while it is open and first (false).
  bool CloseOnFocusLost() const { return close_on_focus_lost_; }
  void SetCloseOnFocusLost(bool on) { close_on_focus_lost_ = on; }
  // Whether an opening waits for the dialog being shown (true); false closes that one first.
  bool WaitQueueFree() const { return wait_queue_free_; }
  void SetWaitQueueFree(bool on) { wait_queue_free_ = on; }
  // True keeps the dialog out of the opened list.
  bool DoNotAddToOpenedQueue() const { return do_not_add_to_opened_queue_; }
  void SetDoNotAddToOpenedQueue(bool on) { do_not_add_to_opened_queue_ = on; }
  // Whether the back key may close it (absent: the screen's default).
  std::optional<bool> BackButtonClose() const { return back_button_close_; }
  void SetBackButtonClose(std::optional<bool> on) { back_button_close_ = on; }

  // The view state of the saved record: read at construction, written by `Serialize`.
  engine::ViewState SavedViewState() const { return saved_view_state_; }

  // ---- queue and lifecycle ----
  // Through the screen's queue (appended; with `open_on_top` right behind the front dialog), or
  // directly when `QueueProcess` is false or no playing screen hosts it; with `WaitQueueFree` false
  // a processing front dialog is closed and this one appended.
  virtual void Open(bool open_on_top = false);
  // True when the view state is not closed (opening, open or closing).
  virtual bool IsProcessing() const;
  // The engine's open, bypassing the queue (the queue calls it for its front dialog).
  virtual void Process();
  // The instant close on focus loss, for a dialog that is open and closes on focus loss: its
  // entry leaves the queue, which is not processed, so the next waiting dialog opens at the next
  // processing.
  virtual void FocusLost();
  // Closed at once, the dialog settles as it does when the player closes it: what the back key
  // asks of it (its cancel handler, else its OK handler, else the close that respects its lock)
  // runs without the close transform, then the closing hooks run at once for whatever is still
  // open. A dialog the back key may not close only closes. So a closing that pays or posts pays
  // or posts however the dialog goes.
  void InstantClose() override;
  // Drops the front entry and processes the queue (queued dialogs), tells the screen, and writes
  // the record (every dialog, at every close).
  virtual void DoClosed();
  // Writes the record {view_state = current view state, start_variable}.
  virtual void Serialize();
  // Reads the record when there is one (the start variables become the record's table itself);
  // false when there is none.
  virtual bool Deserialize();

  // ---- start variables ----
  Value GetStartVariables(const Value& key) const;
  void SetStartVariable(const Value& key, Value value);
  // Stores a deep copy of the value.
  void CopyToStartVariables(const Value& key, const Value& value);
  // Appends to the list under the key (a missing or non-list value is first replaced by a list).
  void PushStartVariable(const Value& key, Value value);
  // Removes and returns the first element of the list; nil (and no change) when not a list.
  Value PopStartVariable(const Value& key);
  // The first element of the list under the key, or nil.
  Value TopStartVariable(const Value& key) const;
  // The table itself (shared with the saved record once written or read).
  const TableRef& StartVariables() const { return start_variable_; }

  // Moves the invalid elements of every list start variable to the end of their lists.
  virtual void InitStartVariables();
  // Whether the dialog can be restored for one saved queue entry (true).
  bool StartVariableCorrect() override;
  // Whether one element of a list start variable is valid (true). Uses no instance state.
  virtual bool IsStartVariableCorrect(const Value& element) const;
  void SetInvalidStartVariableDequeue(bool on) { invalid_start_variable_dequeue_ = on; }
  bool OnInvalidStartVariableDequeue() const override { return invalid_start_variable_dequeue_; }
  // The list start variable whose length is the number of queue entries wanted (none).
  virtual std::optional<std::string> StartVariableKey() const { return std::nullopt; }
  // How many entries the restore adds given the number saved: the saved record's list length
  // under `StartVariableKey` less the count; 0 without key, record or list.
  int GetDialogQueueCorrection(int count) override;

  // ---- background loading of the listed sprites ----
  void AddSpriteToBackgroundLoad(const std::string& sprite_id);
  void EnableBackgroundLoad();
  void DisableBackgroundLoad();
  const std::vector<std::string>& BackgroundLoadList() const { return background_load_; }

  // ---- the opened list, shared by the dialogs of all screens ----
  static void InitOpenedQueue();
  // Appends the dialog unless it is a game dialog that opts out.
  static void AddDialogToOpenedQueue(engine::Dialog* dialog);
  // Removes its first occurrence.
  static void RemoveDialogFromOpenedQueue(engine::Dialog* dialog);
  // The last dialog that began to open and is still in the list, or none.
  static engine::Dialog* GetTopDialogFromOpenedQueue();
  // The live dialogs of the list, in the order they began to open.
  static std::vector<engine::Dialog*> OpenedQueue();
  // The dialog's `back_button_close`: a ScriptBaseDialog's, or that of a dialog that keeps the same
  // rule (BackButtonCloseRule); none for any other dialog and for none.
  static std::optional<bool> BackButtonCloseOf(const engine::Dialog* dialog);
  // Drops every dialog of the screen from the list (the screen is unloading).
  static void RemoveScreenDialogsFromOpenedQueue(const engine::Screen* screen);

  // The screen that hosts this dialog's queue: its own screen; none while it stands on none or
  // on a screen without a queue.
  DialogHostScreen* HostScreen() const;

 protected:
  explicit ScriptBaseDialog(std::string id);

  // Reads the record (or runs onInit), orders the list start variables, makes the opened list.
  void Create() override;
  // Runs when the save holds no record for the dialog.
  virtual void onInit() {}
  // Sets the common open and close transforms (a fade about the screen centre).
  virtual void setTransform();
  // The build most dialogs share, called in their `Create` after the base's: the shading behind
  // the dialog (in the common colour unless another is given), the common transforms, the catcher
  // of taps beside its widgets (a tap there runs `on_touch_outside`, or closes the dialog without
  // one) and its widgets from the layout.
  void CreateShaded(const TableRef& layout,
                    std::function<void(engine::Dialog&)> on_touch_outside = nullptr,
                    std::optional<engine::Color> shading = std::nullopt);

  void OnOpening() override;
  void OnOpened() override;
  void OnClosing() override;
  void OnClosed() override;

  // For a dialog that writes a record of its own form: the saved record under its id (none when
  // there is none), and the record written in its place.
  TableRef SavedRecordOfDialog() const;
  void WriteRecordOfDialog(const TableRef& record);
  void SetSavedViewState(engine::ViewState state) { saved_view_state_ = state; }

 private:
  SerializableQueue* HostQueue() const;

  engine::ViewState saved_view_state_ = engine::ViewState::Closed;
  bool do_serialize_ = true;
  bool queue_process_ = true;
  bool close_on_focus_lost_ = false;
  bool closing_on_focus_loss_ = false;
  bool wait_queue_free_ = true;
  bool do_not_add_to_opened_queue_ = false;
  std::optional<bool> back_button_close_;
  bool invalid_start_variable_dequeue_ = false;
  TableRef start_variable_;
  std::vector<std::string> background_load_;
};

// Module state: the opened list of the run, and the sprites whose background loading dialogs
// have switched on (the headless engine loads nothing in the background; the set is what a real
// loader would be told).
struct OpenedDialogsState {
  bool made = false;
  std::vector<std::weak_ptr<engine::Dialog>> opened;
  std::set<std::string> background_loading;
};

// Whether a dialog has switched the sprite's background loading on.
bool IsBackgroundLoadEnabled(const std::string& sprite_id);
// Switches one sprite's background loading on or off (for parts of dialogs that are no dialog).
void SetBackgroundLoad(const std::string& sprite_id, bool on);

}  // namespace qm
