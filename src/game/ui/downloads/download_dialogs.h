// The dialogs of content downloads: the progress widget that follows one download and the dialog
// that carries it, the confirmation notice for downloads held for the player's word (with its
// automatic-download check box), the no-space and low-speed notices, and the content gate every
// feature with downloadable content opens through. All open at once, outside the dialog queue,
// and are never restored after a restart.
#pragma once

#include <string>
#include <string_view>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/progress_bar.h"
#include "engine/timer.h"
#include "engine/widget.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/ui/dialogs/base_info_dialog.h"
#include "game/ui/dialogs/khvl_notification_dialogs.h"

namespace qm {

inline constexpr const char* kDownloadDialogsLayout =
    "assets/data/scripts/dialogs/desc/download_dialogs_desc";

// The progress widget's own layout entry (`download_content_object` of the download dialogs'
// layout), which every DownloadContentObject is built from.
TableRef DownloadContentObjectLayout();

// Polls the download manager for one download every kPollMs while shown.
class DownloadContentObject : public engine::Widget {
 public:
  static constexpr double kPollMs = 1000;
  enum class Look { Running = 0, Failed = 1, Paused = 2 };

  // The widget at `at` (its corner; the layout entry's `rect` is relative to it), its parts built
  // from the layout entry.
  static std::shared_ptr<DownloadContentObject> Make(std::string id, const engine::Rect& at,
                                                     const TableRef& desc);
  void SetPack(std::string pack_id) { pack_id_ = std::move(pack_id); }
  const std::string& pack_id() const { return pack_id_; }
  // Polls once now, then every kPollMs; shows the widget.
  void Show();
  void Hide();
  void SetOnDownloadCompleteCallback(std::function<void()> callback) {
    on_completed_ = std::move(callback);
  }
  void SetValue(double value);
  void OnTimeElapsed();
  Look look() const { return look_; }
  double value() const { return value_; }
  engine::Label* percent_lbl() const { return percent_; }
  engine::Label* status_lbl() const { return status_; }
  // With the limit, the download manager's status message is cut to its first
  // DownloadScriptsCommand::kStatusLimit bytes (at a character boundary) and "...".
  void SetStatusLengthLimit(bool on) { status_limit_ = on; }

 protected:
  explicit DownloadContentObject(std::string id);
  void Build(const TableRef& desc);

 private:
  void SetLook(Look look);
  void RefreshBar();
  void RefreshStatus(const std::string& fallback);

  TableRef desc_;
  std::string pack_id_;
  bool status_limit_ = false;
  double value_ = 0;
  Look look_ = Look::Running;
  std::function<void()> on_completed_;
  engine::Timer* timer_ = nullptr;
  engine::ProgressBar* bar_ = nullptr;
  engine::Label* percent_ = nullptr;
  engine::Label* status_ = nullptr;
  engine::Image* download_icon_ = nullptr;
  engine::Image* throbber_ = nullptr;
  engine::Image* error_icon_ = nullptr;
  engine::Image* pause_icon_ = nullptr;
};

class DownloadContentDialog : public BaseInfoDialog, public DialogInstance<DownloadContentDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::DownloadContentDialog;
  void SetOpenArguments(const std::string& pack_id);
  static void SupportOpenInstance(engine::Screen& screen);
  DownloadContentObject* object() const { return object_; }

 protected:
  explicit DownloadContentDialog(std::string id);

  void Create() override;
  void OnOpened() override;
  void OnClosing() override;

 private:
  DownloadContentObject* object_ = nullptr;
};

class DownloadNeedContentDownloadDialog
    : public KHVLNotificationDialog,
      public DialogInstance<DownloadNeedContentDownloadDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::DownloadNeedContentDownloadDialog;
  void SetOpenArguments(const std::string& pack_id, bool show_progress = true);
  static void SupportOpenInstance(engine::Screen& screen);
  void SetPack(const std::string& pack_id);
  void SetShowProgress(bool show) { show_progress_ = show; }
  void onOkButtonClick() override;
  void onCloseRoundButtonClick() override;
  void onCloseButtonClick() override { onCloseRoundButtonClick(); }
  bool accepted() const { return accepted_; }

 protected:
  explicit DownloadNeedContentDownloadDialog(std::string id);

  void Create() override;
  void OnOpening() override;
  void OnClosing() override;

 private:
  std::string pack_id_;
  bool show_progress_ = true;
  bool accepted_ = false;
};

class DownloadNoSpaceDialog : public BaseInfoDialog, public DialogInstance<DownloadNoSpaceDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::DownloadNoSpaceDialog;
  static void SupportOpenInstance(engine::Screen& screen);
  void onOkButtonClick() override;

 protected:
  explicit DownloadNoSpaceDialog(std::string id);

  void Create() override;
};

class DownloadLowSpeedDialog : public BaseInfoDialog,
                               public DialogInstance<DownloadLowSpeedDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::DownloadLowSpeedDialog;
  static void SupportOpenInstance(engine::Screen& screen);
  void onOkButtonClick() override;

 protected:
  explicit DownloadLowSpeedDialog(std::string id);

  void Create() override;
};

namespace DownloadDialogs {
// The content gate's second half: the confirmation notice when held downloads wait for the
// player, else the progress dialog, for the download id.
void OpenContentGate(engine::Screen* screen, const std::string& download_id);
}  // namespace DownloadDialogs

}  // namespace qm
