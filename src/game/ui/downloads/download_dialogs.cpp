// The dialogs of content downloads.
#include "game/ui/downloads/download_dialogs.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/audio.h"
#include "engine/screen.h"
#include "game/bridges/downloads/download_scripts_command.h"
#include "game/bridges/downloads/download_triggers.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/ui.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_small_records.h"
#include "game/store/user_saves.h"
#include "services/services.h"

namespace qm {

namespace {

using LayoutFields::TableAt;

constexpr const char* kClickSound = "all_button_click_snd";

// The tablet layout of the download dialogs (the phone layout takes the same entries).
TableRef Layout(const char* entry) {
  const TableRef unit = RequireUnit(kDownloadDialogsLayout);
  return TableAt(TableAt(unit, UI::GetDescKey()), entry);
}

std::string TextOf(const TableRef& entry, const char* key) {
  std::optional<std::string> id = entry ? entry->Get(key).String() : std::nullopt;
  return id ? GetString("other", *id) : std::string();
}

engine::Image* ImageFrom(engine::Widget* owner, const std::string& id, const TableRef& desc) {
  return GUICreator::AddImage(owner, id, TableAt(desc, id.c_str()));
}

}  // namespace

// ---------------------------------------------------------------- the progress widget

TableRef DownloadContentObjectLayout() {
  return Layout("download_content_object");
}

DownloadContentObject::DownloadContentObject(std::string id) : engine::Widget(std::move(id)) {}

std::shared_ptr<DownloadContentObject> DownloadContentObject::Make(std::string id,
                                                                   const engine::Rect& at,
                                                                   const TableRef& desc) {
  auto object = engine::detail::MakeUnbuilt<DownloadContentObject>(std::move(id));
  object->SetRect(at);
  object->Build(desc);
  return object;
}

void DownloadContentObject::Build(const TableRef& desc) {
  desc_ = desc;
  if (TableAt(desc, "rect")) {
    const engine::Rect r = LayoutFields::RectAt(desc, "rect");
    const engine::Rect at = engine::Widget::rect();
    SetRect(engine::Rect{at.x + r.x, at.y + r.y, r.w, r.h});
  }
  status_ = GUICreator::AddLabel(this, "desc_btn", TableAt(desc, "desc_btn"));
  download_icon_ = ImageFrom(this, "download_icon_img", desc);
  throbber_ = ImageFrom(this, "throbber_anim", desc);
  error_icon_ = ImageFrom(this, "error_icon_img", desc);
  pause_icon_ = ImageFrom(this, "pause_icon_img", desc);
  ImageFrom(this, "download_frame_img", desc);
  bar_ = GUICreator::AddProgressBar(this, "download_pb", TableAt(desc, "download_pb"));
  percent_ = GUICreator::AddLabel(this, "download_lbl", TableAt(desc, "download_lbl"));
  timer_ = &AddTimer("timer");
  timer_->SetHandler([this](engine::Timer&) { OnTimeElapsed(); });
  SetLook(Look::Running);
  SetVisible(false);
}

void DownloadContentObject::Show() {
  SetVisible(true);
  OnTimeElapsed();
  // A download that completed at the first poll may have hidden the widget already.
  if (timer_ && IsVisible() && look_ != Look::Failed) timer_->Run(kPollMs);
}

void DownloadContentObject::Hide() {
  SetVisible(false);
  if (timer_) timer_->Stop();
}

void DownloadContentObject::SetValue(double value) {
  value_ = value;
  RefreshBar();
}

void DownloadContentObject::RefreshBar() {
  if (bar_) bar_->SetProgress(value_ / 100);
  if (percent_) {
    const TableRef entry = TableAt(desc_, "download_lbl");
    std::string format = entry ? entry->Get("text").String().value_or("%d%%") : "%d%%";
    const int shown = static_cast<int>(std::ceil(value_));
    std::string text = format;
    if (std::size_t at = format.find("%d"); at != std::string::npos)
      text = format.substr(0, at) + std::to_string(shown) + format.substr(at + 2);
    if (std::size_t at = text.find("%%"); at != std::string::npos) text.replace(at, 2, "%");
    percent_->SetText(text);
  }
}

void DownloadContentObject::RefreshStatus(const std::string& fallback) {
  if (!status_) return;
  std::string message;
  if (!pack_id_.empty())
    message = DownloadScriptsCommand::GetDownloadStatusMessages(pack_id_, status_limit_);
  if (message.empty()) message = fallback;
  if (message.empty()) message = TextOf(TableAt(desc_, "desc_btn"), "text_loading");
  status_->SetText(message);
}

void DownloadContentObject::SetLook(Look look) {
  look_ = look;
  const bool running = look == Look::Running;
  if (bar_) {
    const TableRef entry = TableAt(desc_, "download_pb");
    const char* key = running ? "front_sprite_dowlodad" : "front_sprite_error";
    bar_->SetFrontSprite(entry ? entry->Get(key).String().value_or("nill_spr") : "nill_spr");
  }
  if (percent_) percent_->SetVisible(running);
  if (download_icon_) download_icon_->SetVisible(running);
  if (throbber_) throbber_->SetVisible(running);
  if (error_icon_) error_icon_->SetVisible(look == Look::Failed);
  if (pause_icon_) pause_icon_->SetVisible(look == Look::Paused);
  RefreshBar();
  const char* fallback = running ? "text_loading" : look == Look::Failed ? "text_error" : "text_pause";
  RefreshStatus(TextOf(TableAt(desc_, "desc_btn"), fallback));
}

void DownloadContentObject::OnTimeElapsed() {
  services::DownloadManager& downloads = services::Downloads();
  if (downloads.IsFailed(pack_id_)) {
    if (look_ != Look::Failed) SetLook(Look::Failed);
    return;
  }
  if (downloads.IsPaused(pack_id_)) {
    if (look_ != Look::Paused) SetLook(Look::Paused);
    if (timer_) timer_->Run(kPollMs);
    return;
  }
  if (look_ != Look::Running) SetLook(Look::Running);
  if (downloads.IsCompleted(pack_id_)) {
    if (on_completed_) on_completed_();
    return;
  }
  SetValue(downloads.Progress(pack_id_));
  RefreshStatus({});
  if (timer_) timer_->Run(kPollMs);
}

// ---------------------------------------------------------------- the progress dialog

DownloadContentDialog::DownloadContentDialog(std::string id) : BaseInfoDialog(std::move(id)) {
  SetQueueProcess(false);
}

void DownloadContentDialog::SetOpenArguments(const std::string& pack_id) {
  if (object_) object_->SetPack(pack_id);
}

void DownloadContentDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen, std::string());
}

void DownloadContentDialog::Create() {
  BaseInfoDialog::Create();
  const TableRef desc = Layout("download_content_dialog");
  SetTitleText(TextOf(TableAt(desc, "title_lbl"), "text"));
  SetInfoText({});
  hideCloseButton(true);
  if (ok_btn()) ok_btn()->SetVisible(false);
  const engine::Rect at = LayoutFields::RectAt(TableAt(desc, "download_content_obj"), "offset");
  auto object = DownloadContentObject::Make("download_content_object",
                                            engine::Rect{rect().x + at.x, rect().y + at.y, 0, 0},
                                            DownloadContentObjectLayout());
  object_ = Attach(object);
  SetField("download_content_object", object);
  object_->SetOnDownloadCompleteCallback([this] { Close(); });
}

void DownloadContentDialog::OnOpened() {
  BaseInfoDialog::OnOpened();
  // The first poll comes once the dialog is open, so a finished download closes it cleanly.
  if (object_) object_->Show();
}

void DownloadContentDialog::OnClosing() {
  if (object_) object_->Hide();
  BaseInfoDialog::OnClosing();
}

// ---------------------------------------------------------------- the confirmation notice

DownloadNeedContentDownloadDialog::DownloadNeedContentDownloadDialog(std::string id)
    : KHVLNotificationDialog(std::move(id),
                             {"download_need_content_title_lbl", "download_need_content_info_lbl",
                              "download_need_content_checkbox_lbl"}) {}

void DownloadNeedContentDownloadDialog::Create() {
  KHVLNotificationDialog::Create();
  SetChecked(false);
}

void DownloadNeedContentDownloadDialog::SetOpenArguments(const std::string& pack_id,
                                                         bool show_progress) {
  SetPack(pack_id);
  SetShowProgress(show_progress);
}

void DownloadNeedContentDownloadDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen, std::string(), false);
}

void DownloadNeedContentDownloadDialog::SetPack(const std::string& pack_id) {
  pack_id_ = pack_id;
  const double megabytes = DownloadTriggers::GetSuspendedDownloadSize() / 1048576.0;
  std::string format = GetString("other", "download_need_content_info_lbl");
  const std::string size = fmt::format("{:.2f}", megabytes);
  if (std::size_t at = format.find("%s"); at != std::string::npos)
    format.replace(at, 2, size);
  SetInfoText(format);
}

void DownloadNeedContentDownloadDialog::OnOpening() {
  KHVLNotificationDialog::OnOpening();
  DownloadTriggers::PromptDownloads(pack_id_);
}

void DownloadNeedContentDownloadDialog::onOkButtonClick() {
  engine::PlaySound(kClickSound);
  accepted_ = true;
  User::clearLastDownloadRequestDate();
  DownloadTriggers::ConfirmDownloads(pack_id_);
  const std::string pack = pack_id_;
  const bool progress = show_progress_;
  engine::Screen* screen = GetScreen();
  Close();
  if (progress && screen) DownloadContentDialog::OpenInstance(screen, pack);
}

void DownloadNeedContentDownloadDialog::onCloseRoundButtonClick() {
  engine::PlaySound(kClickSound);
  accepted_ = false;
  User::setLastDownloadRequestDate();
  Close();
}

void DownloadNeedContentDownloadDialog::OnClosing() {
  User::setDownloadConfirmationState(accepted_ && dont_notify()
                                         ? services::kDownloadAutomatically
                                         : services::kDownloadConfirmationNeeded);
  UserSaves::SaveData();
  KHVLNotificationDialog::OnClosing();
}

// ---------------------------------------------------------------- no space, low speed

namespace {
void SetNoticeTexts(BaseInfoDialog& dialog, const char* entry) {
  const TableRef desc = Layout(entry);
  dialog.SetTitleText(TextOf(desc, "title"));
  dialog.SetInfoText(TextOf(desc, "info"));
  dialog.hideCloseButton(true);
}
}  // namespace

DownloadNoSpaceDialog::DownloadNoSpaceDialog(std::string id) : BaseInfoDialog(std::move(id)) {
  SetQueueProcess(false);
}
void DownloadNoSpaceDialog::Create() {
  BaseInfoDialog::Create();
  SetNoticeTexts(*this, "download_no_space_dialog");
}
void DownloadNoSpaceDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen);
}
void DownloadNoSpaceDialog::onOkButtonClick() {
  engine::PlaySound(kClickSound);
  Close();
}

DownloadLowSpeedDialog::DownloadLowSpeedDialog(std::string id) : BaseInfoDialog(std::move(id)) {
  SetQueueProcess(false);
}
void DownloadLowSpeedDialog::Create() {
  BaseInfoDialog::Create();
  SetNoticeTexts(*this, "download_low_speed_dialog");
}
void DownloadLowSpeedDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen);
}
void DownloadLowSpeedDialog::onOkButtonClick() {
  engine::PlaySound(kClickSound);
  Close();
}

namespace DownloadDialogs {

void OpenContentGate(engine::Screen* screen, const std::string& download_id) {
  if (!screen) return;
  if (DownloadTriggers::IsDownloadRequestNeeded())
    DownloadNeedContentDownloadDialog::OpenInstance(screen, download_id, true);
  else
    DownloadContentDialog::OpenInstance(screen, download_id);
}

}  // namespace DownloadDialogs

}  // namespace qm
