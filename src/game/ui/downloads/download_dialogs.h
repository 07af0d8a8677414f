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
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"

namespace qm {

// The layout module of the progress widget, and those of the dialogs (the progress dialog and the
// three notices), one table per layout key each.
inline constexpr const char* kDownloadContentObjectLayout =
    "assets/data/scripts/downloads/download_content_object_desc";
inline constexpr const char* kDownloadContentDialogLayout =
    "assets/data/scripts/dialogs/desc/download_content_dialog_desc";
inline constexpr const char* kDownloadNeedContentDialogLayout =
    "assets/data/scripts/dialogs/desc/download_need_content_download_dialog_desc";
inline constexpr const char* kDownloadNoSpaceDialogLayout =
    "assets/data/scripts/dialogs/desc/download_no_space_dialog_desc";
inline constexpr const char* kDownloadLowSpeedDialogLayout =
    "assets/data/scripts/dialogs/desc/download_low_speed_dialog_desc";
inline constexpr const char* kDownloadDialogsLayouts[] = {
    kDownloadContentObjectLayout, kDownloadContentDialogLayout, kDownloadNeedContentDialogLayout,
    kDownloadNoSpaceDialogLayout, kDownloadLowSpeedDialogLayout};

// The progress widget's layout for the device (its module's table under the layout key), which
// every DownloadContentObject is built from.
TableRef DownloadContentObjectLayout();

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

// The progress dialog: one progress widget on the item-info frame ("download_content_dialog_back"),
// a title and the season's close button; it closes itself when its download completes.
class DownloadContentDialog : public ScriptBaseDialog,
                              public UI::Buildable,
                              public DialogInstance<DownloadContentDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::DownloadContentDialog;
  static constexpr const char* kBackgroundId = "download_content_dialog_back";
  void SetOpenArguments(const std::string& pack_id);
  static void SupportOpenInstance(engine::Screen& screen);
  void SetPack(const std::string& pack_id);
  DownloadContentObject* object() const { return object_; }
  engine::Label* title_lbl() const { return title_; }
  engine::Button* close_btn() const { return close_btn_; }

 protected:
  explicit DownloadContentDialog(std::string id);

  void Create() override;
  void OnOpened() override;
  void OnClosing() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  DownloadContentObject* object_ = nullptr;
  engine::Label* title_ = nullptr;
  engine::Button* close_btn_ = nullptr;
};

// What the three download notices share: the item-info frame ("shop_google_account_back") with
// its title plate, the title and message from the notice's own layout, an OK button and the
// season's close button; a tap outside counts as one of the two.
class DownloadNoticeDialog : public ScriptBaseDialog, public UI::Buildable {
 public:
  static constexpr const char* kBackgroundId = "shop_google_account_back";
  static constexpr const char* kClickSound = "all_button_click_snd";

  // Both play the click sound and close.
  virtual void onOkButtonClick();
  virtual void onCancelButtonClick();
  // A tap beside the notice: the close button's action unless the notice says otherwise.
  virtual void onTouchOutside() { onCancelButtonClick(); }

  engine::Label* title_lbl() const { return title_; }
  engine::Label* info_lbl() const { return info_; }
  engine::Button* ok_btn() const { return ok_btn_; }
  engine::Button* close_btn() const { return close_btn_; }

 protected:
  DownloadNoticeDialog(std::string id, const char* layout_unit);

  void Create() override;
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  // The notice's own widgets, built after the common ones.
  virtual void CreateOwnWidgets(const TableRef& /*desc*/) {}
  // A label of the layout entry, centred, showing the entry's text id.
  engine::Label* AddTextLabel(const TableRef& desc, const char* entry);

 private:
  const char* layout_unit_;
  engine::Label* title_ = nullptr;
  engine::Label* info_ = nullptr;
  engine::Button* ok_btn_ = nullptr;
  engine::Button* close_btn_ = nullptr;
};

// The confirmation of held downloads: their size, a second line and the check box that makes all
// later downloads start without asking; OK starts them (and shows their progress when asked).
class DownloadNeedContentDownloadDialog : public DownloadNoticeDialog,
                                          public DialogInstance<DownloadNeedContentDownloadDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::DownloadNeedContentDownloadDialog;
  static constexpr const char* kChecked = "check_icon_spr";
  static constexpr const char* kUnchecked = "checkbox_spr";
  void SetOpenArguments(const std::string& pack_id, bool show_progress = true);
  static void SupportOpenInstance(engine::Screen& screen);
  // Keeps the tag and writes the held size into the message.
  void SetPack(const std::string& pack_id);
  void SetShowProgress(bool show) { show_progress_ = show; }
  void onCheckboxButtonClick();
  void onOkButtonClick() override;
  void onCancelButtonClick() override;
  bool accepted() const { return accepted_; }
  bool checkbox_set() const { return checkbox_set_; }
  engine::Label* continue_lbl() const { return continue_; }
  engine::Image* checkbox_img() const { return checkbox_img_; }

 protected:
  explicit DownloadNeedContentDownloadDialog(std::string id);

  void CreateOwnWidgets(const TableRef& desc) override;
  void OnOpening() override;
  void OnClosing() override;

 private:
  std::string pack_id_;
  std::string info_format_;
  bool show_progress_ = true;
  bool accepted_ = false;
  bool checkbox_set_ = false;
  engine::Label* continue_ = nullptr;
  engine::Image* checkbox_img_ = nullptr;
};

// The device has less free space than the downloads need; a tap outside counts as OK.
class DownloadNoSpaceDialog : public DownloadNoticeDialog,
                              public DialogInstance<DownloadNoSpaceDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::DownloadNoSpaceDialog;
  static void SupportOpenInstance(engine::Screen& screen);
  void onTouchOutside() override { onOkButtonClick(); }

 protected:
  explicit DownloadNoSpaceDialog(std::string id);
};

// Downloads are slow.
class DownloadLowSpeedDialog : public DownloadNoticeDialog,
                               public DialogInstance<DownloadLowSpeedDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::DownloadLowSpeedDialog;
  static void SupportOpenInstance(engine::Screen& screen);

 protected:
  explicit DownloadLowSpeedDialog(std::string id);
};

namespace DownloadDialogs {
// The content gate's second half: the confirmation notice when held downloads wait for the
// player, else the progress dialog, for the download id.
void OpenContentGate(engine::Screen* screen, const std::string& download_id);
}  // namespace DownloadDialogs

}  // namespace qm
