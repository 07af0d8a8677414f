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
#include "game/ui/dialogs/dynamic_complex_dialog_template.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "services/services.h"

namespace qm {

namespace {

using LayoutFields::TableAt;

constexpr const char* kClickSound = "all_button_click_snd";

// The module's table for the device's layout key.
TableRef LayoutOf(const char* unit) {
  return TableAt(RequireUnit(unit), UI::GetDescKey());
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
  return LayoutOf(kDownloadContentObjectLayout);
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
  // The layout names the throbber's strip as its sprite: it turns, a frame at a time.
  throbber_->SetAnimation(throbber_->sprite());
  throbber_->SetLooping(true);
  throbber_->Play();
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
  const char* fallback = running                ? "text_loading"
                         : look == Look::Failed ? "text_error"
                                                : "text_pause";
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

namespace {

// The item-info template's back and title plate, as the layout's `background`, attached first.
void AddFrame(ScriptBaseDialog& dialog, const TableRef& desc, const char* id) {
  TableRef parts = DynamicComplexDialogTemplate::GetItemInfoDialog(
      TableAt(desc, "background"), Table::Map({{"add_title", true}}));
  desc->Set("background", parts);
  MessageDialogParts::AddBackground(dialog, id, parts);
}

}  // namespace

DownloadContentDialog::DownloadContentDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(false);
  SetQueueProcess(false);
  SetCloseOnFocusLost(false);
}

void DownloadContentDialog::SetOpenArguments(const std::string& pack_id) {
  SetPack(pack_id);
}

void DownloadContentDialog::SetPack(const std::string& pack_id) {
  if (object_) object_->SetPack(pack_id);
}

void DownloadContentDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen, std::string());
}

void DownloadContentDialog::Create() {
  ScriptBaseDialog::Create();
  // A tap outside closes it.
  CreateShaded(DeepCopy(RequireUnit(kDownloadContentDialogLayout)), [](engine::Dialog& dialog) {
    if (dialog.IsOpened()) dialog.Close();
  });
}

void DownloadContentDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  AddFrame(*this, desc, kBackgroundId);
  UI::CreateFreeSkin(this, desc);
  close_btn_ = MessageDialogParts::AddRoundCloseButton(*this, TableAt(desc, "close_btn"), [this] {
    if (IsOpened()) Close();
  });
  title_ = MessageDialogParts::AddCentredLabel(*this, "title_lbl", TableAt(desc, "title_lbl"));
  title_->SetText(TextOf(TableAt(desc, "title_lbl"), "text"));
  title_->SetMouseTransparent(true);
  const engine::Point at = LayoutFields::PairAt(TableAt(desc, "download_content_obj"), "offset");
  auto object = DownloadContentObject::Make("download_content_object",
                                            engine::Rect{x() + at.x, y() + at.y, 0, 0},
                                            DownloadContentObjectLayout());
  object_ = Attach(object);
  SetField("download_content_object", object);
  object_->SetOnDownloadCompleteCallback([this] { Close(); });
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
}

void DownloadContentDialog::OnOpened() {
  ScriptBaseDialog::OnOpened();
  // The first poll comes once the dialog is open, so a finished download closes it cleanly.
  if (object_) object_->Show();
}

void DownloadContentDialog::OnClosing() {
  if (object_) object_->Hide();
  ScriptBaseDialog::OnClosing();
}

// ---------------------------------------------------------------- the notices

DownloadNoticeDialog::DownloadNoticeDialog(std::string id, const char* layout_unit)
    : ScriptBaseDialog(std::move(id)), layout_unit_(layout_unit) {
  SetDoSerialize(false);
  SetQueueProcess(false);
  SetCloseOnFocusLost(false);
}

void DownloadNoticeDialog::Create() {
  ScriptBaseDialog::Create();
  CreateShaded(DeepCopy(RequireUnit(layout_unit_)), [this](engine::Dialog&) {
    if (IsOpened()) onTouchOutside();
  });
}

engine::Label* DownloadNoticeDialog::AddTextLabel(const TableRef& desc, const char* entry) {
  engine::Label* label = MessageDialogParts::AddCentredLabel(*this, entry, TableAt(desc, entry));
  label->SetText(TextOf(TableAt(desc, entry), "text"));
  label->SetMouseTransparent(true);
  return label;
}

void DownloadNoticeDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  AddFrame(*this, desc, kBackgroundId);
  title_ = AddTextLabel(desc, "title_lbl");
  info_ = AddTextLabel(desc, "info_lbl");
  ok_btn_ = MessageDialogParts::AddColouredButton(*this, "ok_btn", TableAt(desc, "ok_btn"), "green",
                                                  "btn_menu_ok", [this] { onOkButtonClick(); });
  close_btn_ = MessageDialogParts::AddRoundCloseButton(*this, TableAt(desc, "close_btn"),
                                                       [this] { onCancelButtonClick(); });
  CreateOwnWidgets(desc);
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
}

void DownloadNoticeDialog::onOkButtonClick() {
  if (!IsOpened()) return;
  engine::PlaySound(kClickSound);
  Close();
}

void DownloadNoticeDialog::onCancelButtonClick() {
  if (!IsOpened()) return;
  engine::PlaySound(kClickSound);
  Close();
}

DownloadNeedContentDownloadDialog::DownloadNeedContentDownloadDialog(std::string id)
    : DownloadNoticeDialog(std::move(id), kDownloadNeedContentDialogLayout) {}

void DownloadNeedContentDownloadDialog::CreateOwnWidgets(const TableRef& desc) {
  info_format_ = info_lbl()->text();
  continue_ = AddTextLabel(desc, "continue_lbl");
  checkbox_img_ = GUICreator::AddImage(this, "checkbox_img", TableAt(desc, "checkbox_img"));
  checkbox_img_->SetMouseTransparent(true);
  engine::Label* box_text = AddTextLabel(desc, "checkbox_lbl");
  box_text->SetAlignment("LEFT|MIDDLE");
  GUICreator::KeepAsField(
      *this, GUICreator::AddButton(
                 this, "checkbox_btn", TableAt(desc, "checkbox_btn"),
                 [this](engine::Widget*, const engine::Event&) { onCheckboxButtonClick(); }));
  checkbox_img_->SetSprite(checkbox_set_ ? kChecked : kUnchecked);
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
  std::string text = info_format_;
  if (std::size_t at = text.find("%s"); at != std::string::npos)
    text.replace(at, 2, fmt::format("{:.2f}", megabytes));
  info_lbl()->SetText(text);
}

void DownloadNeedContentDownloadDialog::OnOpening() {
  DownloadNoticeDialog::OnOpening();
  DownloadTriggers::PromptDownloads(pack_id_);
}

void DownloadNeedContentDownloadDialog::onCheckboxButtonClick() {
  checkbox_set_ = !checkbox_set_;
  checkbox_img_->SetSprite(checkbox_set_ ? kChecked : kUnchecked);
  engine::PlaySound(kClickSound);
}

void DownloadNeedContentDownloadDialog::onOkButtonClick() {
  if (!IsOpened()) return;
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

void DownloadNeedContentDownloadDialog::onCancelButtonClick() {
  if (!IsOpened()) return;
  engine::PlaySound(kClickSound);
  accepted_ = false;
  User::setLastDownloadRequestDate();
  Close();
}

void DownloadNeedContentDownloadDialog::OnClosing() {
  User::setDownloadConfirmationState(accepted_ && checkbox_set_
                                         ? services::kDownloadAutomatically
                                         : services::kDownloadConfirmationNeeded);
  UserSaves::SaveData();
  DownloadNoticeDialog::OnClosing();
}

DownloadNoSpaceDialog::DownloadNoSpaceDialog(std::string id)
    : DownloadNoticeDialog(std::move(id), kDownloadNoSpaceDialogLayout) {}
void DownloadNoSpaceDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen);
}

DownloadLowSpeedDialog::DownloadLowSpeedDialog(std::string id)
    : DownloadNoticeDialog(std::move(id), kDownloadLowSpeedDialogLayout) {}
void DownloadLowSpeedDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen);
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
