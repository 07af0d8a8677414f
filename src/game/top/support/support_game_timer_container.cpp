// The support menu's clock of play time, device time and server time.
#include "game/top/support/support_game_timer_container.h"

#include <fmt/format.h>

#include <utility>

#include "core/error.h"
#include "engine/clock.h"
#include "engine/timer.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/utils_time.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_session.h"
#include "game/top/support/support_layout.h"

namespace qm {

std::shared_ptr<SupportGameTimerContainer> SupportGameTimerContainer::Make(std::string id) {
  std::shared_ptr<SupportGameTimerContainer> clock(new SupportGameTimerContainer(std::move(id)));
  // The labels must exist before the timer runs, because Refresh writes to all three without
  // testing them.
  UI::Create(clock.get(), RequireUnit(kLayoutUnit));
  engine::Timer& timer = clock->AddTimer(kTimerId);
  // The handler holds a raw pointer because the timer belongs to the clock itself; a shared
  // pointer here would form a cycle and keep the clock alive for good.
  timer.SetHandler([raw = clock.get()](engine::Timer&) { raw->Refresh(); });
  // The first texts come after one interval, not at once. From then on Refresh sets the timer
  // again itself.
  timer.Run(kRefreshMs);
  return clock;
}

SupportGameTimerContainer::SupportGameTimerContainer(std::string id)
    : engine::Widget(std::move(id)) {
  // The clock only shows text, so input is let through to what lies under it; the labels get the
  // same setting below.
  SetMouseTransparent(true);
}

void SupportGameTimerContainer::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  auto add = [this, &desc](const char* id) {
    const TableRef entry = LayoutFields::TableAt(desc, id);
    // A missing entry stops the build with its name in the error, instead of leaving a null label
    // for Refresh to fail on later.
    if (!entry)
      throw GameError(std::string("support_game_timer_container_desc has no entry ") + id);
    engine::Label* label = GUICreator::KeepAsField(*this, GUICreator::AddLabel(this, id, entry));
    label->SetAlignment("LEFT|MIDDLE");
    label->SetMouseTransparent(true);
    // Clear of a notch at the left edge, as far from it as on the design screen.
    label->SetRect(SupportLayout::AtLeftEdge(label->rect()));
    return label;
  };
  time_lbl_ = add("time_lbl");
  internet_time_lbl_ = add("internet_time_lbl");
  real_time_lbl_ = add("real_time_lbl");
}

// The first value must already include the session, as nothing is added here.
std::string SupportGameTimerContainer::PlayTimeLine(double total_seconds, double session_seconds) {
  return "Common play time: " + Utils::GetActionTimeInStringValue(total_seconds) +
         "   Session play time: " + Utils::GetActionTimeInStringValue(session_seconds);
}

std::string SupportGameTimerContainer::ClockLine(const char* title, double seconds,
                                                 int tz_offset_seconds) {
  const engine::CalendarTime t = engine::UtcCalendar(seconds);
  // The time is printed in UTC and the zone offset is only shown beside it, not added. For 0
  // seconds and an offset of 19800 the line reads "Device Time: 1970/01/01 - 00:00:00 (+5.5h)".
  return fmt::format("{}: {:04d}/{:02d}/{:02d} - {:02d}:{:02d}:{:02d} ({:+3.1f}h)", title, t.year,
                     t.month, t.day, t.hour, t.minute, t.second, tz_offset_seconds / 3600.0);
}

void SupportGameTimerContainer::Refresh() {
  const double session = User::getGameSessionTime();
  // The running session is added to the stored play time: 3600 stored seconds and a session of 120
  // show a common time of 3720. The session is read once so that both figures agree.
  time_lbl_->SetText(PlayTimeLine(User::getGamePlayTime() + session, session));
  // Both clock lines show the device's zone offset, the server line included.
  const int offset = engine::TimeZoneOffset();
  internet_time_lbl_->SetText(ClockLine("Device Time", engine::DeviceTime(), offset));
  real_time_lbl_->SetText(ClockLine("Server Time", Utils::GetCorrectOsTime(), offset));
  // Each refresh asks for the next one, so a return added above this line would have to run the
  // timer too.
  GetTimer(kTimerId)->Run(kRefreshMs);
}

}  // namespace qm
