// The friends service's notices over the town map: 2.1 playing without registration, 2.2 the
// local save became the cloud save, 2.3 the cloud save was loaded at the first start, 2.4 no
// internet connection; each a message box whose check box asks not to be reminded again (2.4 has
// none). And the throbber shown while the save synchronises with the service. All open at once,
// outside the dialog queue, are not restored after a restart and stay open when the focus goes.
#pragma once

#include <string>
#include <string_view>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/timer.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/ui/dialogs/base_info_dialog.h"

namespace qm {

class KHVLNotificationDialog : public BaseInfoDialog {
 public:
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/khvl_notification_dialog_desc";

  // The string-table ids of the notice's texts; an empty check box text hides the box.
  struct Texts {
    const char* title;
    const char* info;
    const char* checkbox;
  };

  void hideCheckBox(bool hide);
  void onCheckboxButtonClick();
  void onOkButtonClick() override;
  bool dont_notify() const { return dont_notify_; }

 protected:
  KHVLNotificationDialog(std::string id, Texts texts);

  void Create() override;
  TableRef getUIDescTable() override;
  // The save's record when OK is pressed with the box ticked, and with it empty; none: nothing.
  virtual void RecordShown() {}
  virtual void RecordNoResemble() {}
  // Whether the player left the box empty on an earlier showing.
  virtual bool NoResemble() const { return false; }
  void OnOpening() override;
  void ShowCheckState();
  void SetChecked(bool checked) {
    dont_notify_ = checked;
    ShowCheckState();
  }

 private:
  Texts texts_;
  bool dont_notify_ = true;
  engine::Image* checkbox_img_ = nullptr;
  engine::Label* checkbox_lbl_ = nullptr;
  engine::Button* checkbox_btn_ = nullptr;
};

// The layer of the service's notices on a screen: one below the screen's `ui_disabled` entry (on
// the town map 1999), so that they stand above the map's panels and its other dialogs; on a
// screen without that entry (a scene), the layer of its connection-error dialog; else 1.
int KHVLNoticeOrder(engine::Screen* screen);

// One notice with its save keys.
template <class D>
class KHVLNoticeInstance : public DialogInstance<D> {
 public:
  static int OrderOn(engine::Screen* screen) { return KHVLNoticeOrder(screen); }
  static void SupportOpenInstance(engine::Screen& screen) {
    DialogInstance<D>::OpenInstance(&screen);
  }
};

class KHVLNoRegistrationDialog : public KHVLNotificationDialog,
                                 public KHVLNoticeInstance<KHVLNoRegistrationDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::KHVLNoRegistrationDialog;
  using KHVLNoticeInstance::SupportOpenInstance;

 protected:
  explicit KHVLNoRegistrationDialog(std::string id);

  void RecordShown() override;
  void RecordNoResemble() override;
  bool NoResemble() const override;
};

class KHVLRegistrationDialog : public KHVLNotificationDialog,
                               public KHVLNoticeInstance<KHVLRegistrationDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::KHVLRegistrationDialog;
  using KHVLNoticeInstance::SupportOpenInstance;

 protected:
  explicit KHVLRegistrationDialog(std::string id);

  void RecordShown() override;
  void RecordNoResemble() override;
  bool NoResemble() const override;
};

class KHVLCloudDataRegistrationDialog : public KHVLNotificationDialog,
                                        public KHVLNoticeInstance<KHVLCloudDataRegistrationDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::KHVLCloudDataRegistrationDialog;
  using KHVLNoticeInstance::SupportOpenInstance;

 protected:
  explicit KHVLCloudDataRegistrationDialog(std::string id);

  void RecordShown() override;
  void RecordNoResemble() override;
  bool NoResemble() const override;
};

// 2.4: opens at most once until an account switch or a reset reloaded the screen.
class KHVLNoInternetNotificationDialog
    : public KHVLNotificationDialog,
      public KHVLNoticeInstance<KHVLNoInternetNotificationDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::KHVLNoInternetNotificationDialog;
  struct State {
    bool Shown = false;
  };
  // Its own opening: once per run, and nothing without a screen.
  static void OpenInstance(engine::Screen* screen);
  static void SupportOpenInstance(engine::Screen& screen);
  static bool Shown();
  static void SetShown(bool shown);

 protected:
  explicit KHVLNoInternetNotificationDialog(std::string id);

  void Create() override;
};

// The throbber while the save synchronises: it asks for a sync 200 ms after it opened and closes
// when the service reports the sync's end, or at once when no sync was started. It leaves the
// bridge's sync notice when it goes, so that a late report never reaches it.
class KHVLSyncIngameDataDialog : public BaseInfoDialog,
                                 public DialogInstance<KHVLSyncIngameDataDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::KHVLSyncIngameDataDialog;
  static constexpr double kSyncDelayMs = 200;
  ~KHVLSyncIngameDataDialog() override;
  static void SupportOpenInstance(engine::Screen& screen);
  static int OrderOn(engine::Screen* screen) { return KHVLNoticeOrder(screen); }

  void OnSyncIngameData();
  void OnTimerElapsed();

 protected:
  explicit KHVLSyncIngameDataDialog(std::string id);

  void Create() override;
  void OnOpened() override;
  void OnClosing() override;

 private:
  bool listening_ = false;
  engine::Timer* timer_ = nullptr;
};

namespace KHVLNotifications {
// The town map's rule after its fade-in (with `tutorial_finished` when the tutorial has just
// ended): under universal login, the no-internet notice when the device or the service's first
// state says there is no connection; else the registration notice that fits the player, and the
// cloud-save notice when the cloud save was applied at this start.
void Process(engine::Screen* screen, bool tutorial_finished);
}  // namespace KHVLNotifications

}  // namespace qm
