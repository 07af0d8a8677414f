// The download lock of a location card: its poll, its looks and its unlock.
#include "game/ui/selectors/download_lock_object.h"

#include <cmath>
#include <utility>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/screen.h"
#include "engine/timer.h"
#include "game/bridges/downloads/download_scripts_command.h"
#include "game/bridges/downloads/download_triggers.h"
#include "game/common/utils/geometry_functions.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/data/utils/utils_downloads.h"
#include "game/kit/utils/utils_widgets.h"
#include "game/kit/utils/widget_builder.h"
#include "game/ui/downloads/download_dialogs.h"
#include "game/ui/selectors/location_locks.h"
#include "services/downloads.h"
#include "services/services.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// Drives the lock of one location card from a timer. Update stores the location and then either
// polls or stops the timer and hides the lock. Poll reads the pack's flags from the download
// manager, lets NextState choose the next state and hands over to ShowLook, RefreshProgress or
// Unlock. The state, the last progress value and the location id are kept between polls, so the
// widgets must be built and a location named before a poll can have any effect.
constexpr const char* kTimerId = "loading_progress_timer";
constexpr std::size_t kMessageLimit = 128;

}  // namespace

DownloadLockObject::DownloadLockObject(std::size_t index, const engine::Rect& container_rect,
                                       std::string access_key)
    : engine::Widget("download_lock_" + std::to_string(index)),
      index_(index),
      container_rect_(container_rect),
      access_key_(std::move(access_key)) {
  // Cards are counted from 1. CreateUIWithDesc subtracts 1 from this unsigned index, so 0 would
  // wrap to a huge number and throw the card far out of place.
  Assert(index >= 1);
}

std::shared_ptr<DownloadLockObject> DownloadLockObject::Make(std::size_t index,
                                                             const engine::Rect& container_rect,
                                                             std::string access_key) {
  // The constructor is protected, which std::make_shared could not reach, so the object is made
  // with new inside this member.
  auto lock = std::shared_ptr<DownloadLockObject>(
      new DownloadLockObject(index, container_rect, std::move(access_key)));
  UI::Create(lock.get(), RequireUnit(kLayoutUnit));
  lock->Hide();
  return lock;
}

void DownloadLockObject::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  desc_ = desc;
  const TableRef form = TableOrEmpty(desc, "form");
  const engine::Point offset = makePoint(form->RawGet("cnt_offset"));
  // The cards step sideways by their index: with a container x of 100, a cnt_offset x of 10 and an
  // offset x of 200, card 3 starts at 100 + 10 + 200 * 2 = 510.
  const engine::Point step = makePoint(form->RawGet("offset"));
  const engine::Point size = makePoint(form->RawGet("size"));
  // The vertical offset is applied once, not per card.
  const engine::Point origin{
      container_rect_.x + offset.x + step.x * static_cast<double>(index_ - 1),
      container_rect_.y + offset.y + step.y};
  SetRect(origin.x, origin.y, size.x, size.y);
  // Layout rectangles are relative to the card, so each is moved by the card's origin; an entry
  // without a rect table is not repositioned. The widget is also registered under its layout id,
  // which is how ShowLook finds the images again.
  auto place = [&](engine::Widget* w, const char* id) {
    const Value r = TableOrEmpty(desc, id)->RawGet("rect");
    if (r.IsTable()) w->SetRect(moveRect(r, origin));
    SetField(id, w->shared_from_this());
  };
  place(GUICreator::AddImage(this, "back_img", TableOrEmpty(desc, "back_img")), "back_img");
  bar_ = GUICreator::AddProgressBar(this, "loading_pb", TableOrEmpty(desc, "loading_pb"));
  place(bar_, "loading_pb");
  place(GUICreator::AddImage(this, "frame_loading_img", TableOrEmpty(desc, "frame_loading_img")),
        "frame_loading_img");
  percent_lbl_ = GUICreator::AddLabel(this, "loading_lbl", TableOrEmpty(desc, "loading_lbl"));
  // The entry's text is a format for the percentage, not a caption, so the label stays empty until
  // RefreshProgress fills it.
  percent_lbl_->SetText("");
  place(percent_lbl_, "loading_lbl");
  place(GUICreator::AddImage(this, "error_img", TableOrEmpty(desc, "error_img")), "error_img");
  place(GUICreator::AddImage(this, "loading_img", TableOrEmpty(desc, "loading_img")),
        "loading_img");
  place(GUICreator::AddImage(this, "pause_icon_img", TableOrEmpty(desc, "pause_icon_img")),
        "pause_icon_img");
  place(GUICreator::AddImage(this, "loading_throbber_anim",
                             TableOrEmpty(desc, "loading_throbber_anim")),
        "loading_throbber_anim");
  info_lbl_ = GUICreator::AddLabel(this, "info_lbl", TableOrEmpty(desc, "info_lbl"));
  info_lbl_->SetText("");
  place(info_lbl_, "info_lbl");
  engine::Button* info = GUICreator::AddButton(
      this, "info_btn", TableOrEmpty(desc, "info_btn"),
      [this](engine::Widget*, const engine::Event&) { onInfoBtnClick(); }, this);
  place(info, "info_btn");
  // The timer is only made here; Poll arms it.
  AddTimer(kTimerId).SetHandler([this](engine::Timer&) { Poll(); });
}

// The first poll does not look at the pause flag, so a paused pack starts as Running and turns
// Paused one poll later. Failed and Paused lead back to Running first: a pack that is complete
// when its pause ends takes two polls, Paused to Running and then Running to Completed. Completed
// is final.
DownloadLockObject::State DownloadLockObject::NextState(std::optional<State> current, bool complete,
                                                        bool failed, bool paused) {
  if (!current) return complete ? State::Completed : failed ? State::Failed : State::Running;
  switch (*current) {
    case State::Running:
      // With both flags set, failure wins here, while on the first poll completion wins.
      if (failed) return State::Failed;
      if (complete) return State::Completed;
      if (paused) return State::Paused;
      return State::Running;
    case State::Failed:
      return failed ? State::Failed : State::Running;
    case State::Paused:
      return paused ? State::Paused : State::Running;
    case State::Completed:
      return State::Completed;
  }
  return State::Running;
}

std::string DownloadLockObject::LimitMessage(const std::string& message) {
  if (message.size() <= kMessageLimit) return message;
  // A message of 130 bytes becomes its first 128 bytes and three dots, 131 bytes in all.
  return message.substr(0, kMessageLimit) + "...";
}

void DownloadLockObject::Update(std::string_view location_id) {
  Assert(!location_id.empty());
  location_id_ = std::string(location_id);
  if (LocationStateFor(access_key_, location_id) == LocationLockState::DOWNLOAD) {
    Poll();
    return;
  }
  // The timer and the running transforms stop before the lock hides, so neither goes on changing
  // its look.
  if (engine::Timer* timer = GetTimer(kTimerId)) timer->Stop();
  StopTransforms();
  Hide();
}

void DownloadLockObject::Poll() {
  if (!location_id_) return;
  // Armed again before the state is read, so a completed lock stops only at the next expiry.
  engine::Timer* timer = GetTimer(kTimerId);
  // Unlock leaves the timer armed for one more expiry. That poll ends here, which keeps Unlock and
  // its callback from running a second time.
  if (state_ == State::Completed) {
    timer->Stop();
    return;
  }
  timer->Run(kPollMs);
  services::DownloadManager& downloads = services::Downloads();
  const State next =
      NextState(state_, downloads.IsCompleted(*location_id_), downloads.IsFailed(*location_id_),
                downloads.IsPaused(*location_id_));
  if (next == State::Completed) {
    Unlock();
  } else if (next != state_) {
    ShowLook(next);
  } else {
    RefreshProgress();
  }
}

void DownloadLockObject::RefreshProgress() {
  // Progress is read only while the pack is running, so a paused or failed lock keeps the last
  // value seen.
  if (state_ == State::Running) value_ = services::Downloads().Progress(*location_id_);
  // The value is a percentage and the bar takes a fraction: 41.2 sets the bar to 0.412, while the
  // label rounds up and shows 42.
  bar_->SetProgress(value_ / 100);
  percent_lbl_->SetText(
      SafeFormat(TableOrEmpty(desc_, "loading_lbl")->RawGet("text").String().value_or("%d%%"),
                 static_cast<int64_t>(std::ceil(value_))));
  std::string message =
      LimitMessage(DownloadScriptsCommand::GetDownloadStatusMessages(*location_id_, true));
  // The manager's own message goes first. The layout's text for the state is only the fallback,
  // and a completed lock falls under text_loading too.
  if (message.empty()) {
    const char* key = state_ == State::Failed   ? "text_error"
                      : state_ == State::Paused ? "text_pause"
                                                : "text_loading";
    message = TableOrEmpty(desc_, "info_lbl")->RawGet(key).String().value_or("");
  }
  info_lbl_->SetText(message);
}

void DownloadLockObject::ShowLook(State state) {
  // Stored before the early return so that the state still advances without DLC support, and
  // before RefreshProgress, which picks the value and the text by it.
  state_ = state;
  if (!Utils::IsDLCAvailable()) return;
  const bool loading = state == State::Running;
  bar_->SetFrontSprite(loading ? "progress_bar_dowlodad_fill_spr"
                               : "progress_bar_dowlodad_fill_bw_spr");
  percent_lbl_->SetVisible(loading);
  GetField("error_img")->SetVisible(state == State::Failed);
  GetField("loading_img")->SetVisible(loading);
  GetField("pause_icon_img")->SetVisible(state == State::Paused);
  GetField("loading_throbber_anim")->SetVisible(loading);
  RefreshProgress();
  // A transform still running could change the alpha again, so it is stopped before the alpha is
  // set to 1.
  StopTransforms();
  SetAlpha(1);
  Show();
}

void DownloadLockObject::Unlock() {
  // Set before the callback runs: if the callback calls Update on this lock, Poll finds it
  // completed and only stops the timer.
  state_ = State::Completed;
  RefreshProgress();
  // A pack that is complete at the first poll was never shown, so there is nothing to fade, but
  // the callback still runs.
  if (IsVisible()) Utils::AttachCloseAlphaTransform(this);
  bar_->Hide();
  if (callback_) callback_(*location_id_);
}

void DownloadLockObject::onInfoBtnClick() {
  if (!location_id_) return;
  engine::Screen* screen = engine::ScreenOf(this);
  if (!screen) return;
  if (DownloadTriggers::IsDownloadRequestNeeded())
    DownloadNeedContentDownloadDialog::OpenInstance(screen, *location_id_);
  else
    DownloadContentDialog::OpenInstance(screen, *location_id_);
}

}  // namespace qm
