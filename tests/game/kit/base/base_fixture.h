// A playing screen and game dialogs for the screen-base, dialog and queue tests, over a save store
// installation: the screen writes what happens to it into a journal, restores and writes its
// dialog queue like the town map when asked, and the dialogs come in the module pattern.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/data_text.h"
#include "core/save_text.h"
#include "engine/engine.h"
#include "engine/screen.h"
#include "engine/screen_loader.h"
#include "engine/stage.h"
#include "engine/text_files.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_access.h"
#include "game/kit/base/device_cases.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/base/script_base_screen.h"
#include "game/profile/user/user_profile.h"
#include "game/store/save_fixture.h"
#include "game/store/user_saves.h"
#include "game/top/main/seams.h"

namespace qm::testing {

using BaseJournal = std::vector<std::string>;

// A playing screen that notes its hooks; with `queue_in_save` it restores its queue during its
// fade-in (before the base writes the save) and writes it from its Serialize, as the town map does.
class PlayScreen : public ScriptBaseScreen {
 public:
  PlayScreen(std::string id, BaseJournal* journal, bool queue_in_save = false)
      : ScriptBaseScreen(std::move(id)), journal_(journal), queue_in_save_(queue_in_save) {
    SetType("adventure");
    SetFadeInTime(100);
    SetFadeOutTime(0);
  }

  void processBackPressed() override { Note("processBackPressed"); }
  void FocusLost() override {
    Note("FocusLost");
    ScriptBaseScreen::FocusLost();
  }
  void onFocusLostAction() override { Note("onFocusLostAction"); }
  void OnFocusLost() override { Note("OnFocusLost"); }
  void FocusGain() override { Note("FocusGain"); }
  void Serialize() override {
    Note("Serialize");
    if (queue_in_save_) GetDialogQueue().Serialize();
  }
  void OnDialogOpened(engine::Dialog& dialog) override { Note("opened " + dialog.id()); }
  void OnDialogClosed(engine::Dialog& dialog) override { Note("closed " + dialog.id()); }
  void OnDialogQueueEmptied() override { Note("queue empty"); }

 protected:
  void OnFadeIn() override {
    Note("OnFadeIn");
    if (queue_in_save_) GetDialogQueue().Deserialize();
    ScriptBaseScreen::OnFadeIn();
  }

 private:
  void Note(const std::string& what) {
    if (journal_) journal_->push_back(what);
  }
  BaseJournal* journal_;
  bool queue_in_save_;
};

// A queued game dialog; `close_ms` above 0 gives it a close transform of that length.
class QueuedDialog : public ScriptBaseDialog {
 public:
  explicit QueuedDialog(std::string id) : ScriptBaseDialog(std::move(id)) {}
  void SetCloseMs(double ms) { SetCloseTransform(AlphaFrames(1, 0, ms)); }
  int init_runs = 0;

 protected:
  void onInit() override { ++init_runs; }
};

class DialogA : public QueuedDialog, public DialogInstance<DialogA> {
 public:
  static constexpr std::string_view kDialogId = "a_dlg";
  using QueuedDialog::QueuedDialog;
};
class DialogB : public QueuedDialog, public DialogInstance<DialogB> {
 public:
  static constexpr std::string_view kDialogId = "b_dlg";
  using QueuedDialog::QueuedDialog;
};
class DialogC : public QueuedDialog, public DialogInstance<DialogC> {
 public:
  static constexpr std::string_view kDialogId = "c_dlg";
  using QueuedDialog::QueuedDialog;
};

// A dialog that waits once per element of its list start variable "items": it shows the first
// element and drops it at its close. An element "bad..." is invalid and is held back at restore; an
// element "gone..." names something that no longer exists and its entry is dropped.
class ListDialog : public ScriptBaseDialog, public DialogInstance<ListDialog> {
 public:
  static constexpr std::string_view kDialogId = "list_dlg";
  explicit ListDialog(std::string id) : ScriptBaseDialog(std::move(id)) {}

  void SetOpenArguments(const std::string& item) { PushStartVariable("items", item); }
  std::optional<std::string> StartVariableKey() const override { return "items"; }
  bool IsStartVariableCorrect(const Value& element) const override {
    return element.IsString() && element.AsString().rfind("bad", 0) != 0 &&
           element.AsString().rfind("gone", 0) != 0;
  }
  bool StartVariableCorrect() override {
    Value first = PopStartVariable("items");
    if (first.IsNil() || (first.IsString() && first.AsString().rfind("gone", 0) == 0))
      SetInvalidStartVariableDequeue(true);
    if (!OnInvalidStartVariableDequeue()) PushStartVariable("items", first);
    return IsStartVariableCorrect(first);
  }
  std::vector<std::string> shown;

 protected:
  void OnOpening() override {
    ScriptBaseDialog::OnOpening();
    Value top = TopStartVariable("items");
    shown.push_back(top.IsString() ? top.AsString() : "nil");
  }
  void OnClosing() override {
    ScriptBaseDialog::OnClosing();
    PopStartVariable("items");
  }
};

// The installation of the save store, a new game saved once, and helpers to start on a device, copy
// source files in and load playing screens.
class BaseTest : public SaveStoreTest {
 protected:
  void SetUp() override {
    SaveStoreTest::SetUp();
    Seams::ConnectAll();
    StartNewGame();
  }

  // For fixtures that choose their device: puts the engine on it, then sets up as SetUp does.
  void StartOn(const DeviceCase& device) {
    UseDevice(device);
    BaseTest::SetUp();
  }

  // Copies a file of the source tree to the same place in the installation.
  void CopySourceFile(const std::string& relative) {
    const std::filesystem::path to = home_.path() / "game" / relative;
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(std::string(QM_SOURCE_DIR) + "/" + relative, to,
                               std::filesystem::copy_options::overwrite_existing);
  }

  // Loads the screen through the engine's loader and runs frames until it is current and its
  // fade-in has completed.
  template <class S = PlayScreen, class... A>
  S* LoadPlayScreen(const std::string& id, A... args) {
    engine::LoadRequest request;
    request.screen_id = id;
    request.create = [id, args...] { return engine::MakeScreen<S>(id, args...); };
    engine::LoadScreen(std::move(request));
    for (int i = 0; i < 200 && (engine::IsLoading() || !engine::CurrentScreen() ||
                                !engine::CurrentScreen()->IsFadeInCompleted());
         ++i)
      engine::Frame(16);
    return dynamic_cast<S*>(engine::CurrentScreen());
  }

  // A plain engine screen (no queue, no pop-up) made current through the loader.
  engine::Screen* LoadPlainScreen(const std::string& id) {
    engine::LoadRequest request;
    request.screen_id = id;
    request.create = [id] {
      auto screen = engine::MakeScreen<engine::Screen>(id);
      screen->SetFadeInTime(0);
      screen->SetFadeOutTime(0);
      return screen;
    };
    engine::LoadScreen(std::move(request));
    for (int i = 0; i < 200 && engine::IsLoading(); ++i) engine::Frame(16);
    return engine::CurrentScreen();
  }

  // Publishes the shipped balance, with the game's id tables and the profile's balance hooks.
  static void PublishShippedBalance() {
    Constants::Initialize();
    DataReadResult read =
        engine::ReadDataFile(std::string(QM_SOURCE_DIR) + "/assets/downloadable/balance.tbl",
                             DataReadOptions{"balance", true});
    ASSERT_TRUE(read) << read.error;
    Balance::Publish(Balance::Ref(Value(read.table)));
    User::InstallBalanceHooks();
  }

  static void RegisterLinks() {
    DialogA::RegisterCreationLink();
    DialogB::RegisterCreationLink();
    DialogC::RegisterCreationLink();
    ListDialog::RegisterCreationLink();
  }

  // The ids of the live queue, front first.
  static std::vector<std::string> QueueIds(ScriptBaseScreen* screen) {
    std::vector<std::string> ids;
    for (const auto& d : screen->GetDialogQueue().Items()) ids.push_back(d->GetId());
    return ids;
  }
  // The ids of the saved queue of a screen, front first.
  static std::vector<std::string> SavedQueueIds(const std::string& screen_id) {
    std::vector<std::string> ids;
    Value list = RawGetPath(UserSaves::Data(), {"queue", screen_id});
    if (!list.IsTable()) return ids;
    for (const Value& entry : list.TablePtr()->ListPart())
      ids.push_back(entry.TablePtr()->RawGet("id").AsString());
    return ids;
  }
  static Value SavedRecord(const std::string& dialog_id) {
    return RawGetPath(UserSaves::Data(), {"dialogs", dialog_id});
  }
};

}  // namespace qm::testing
