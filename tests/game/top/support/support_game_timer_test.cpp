// The support menu's clock: empty until its first refresh 1000 ms after it is built, then the play
// times and both clocks in UTC with the device's time-zone offset, refreshed every second.
#include "game/top/support/support_game_timer_container.h"

#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/engine.h"
#include "game/common/utils/utils_time.h"
#include "game/profile/user/user_real_timer.h"
#include "game/profile/user/user_session.h"
#include "game/store/user_saves.h"
#include "game/top/support/support_fixture.h"

namespace qm::testing {
namespace {

class SupportGameTimerTest : public SupportTest {};

TEST_F(SupportGameTimerTest, TheClockLinesShowTheOffsetAsItComes) {
  const struct {
    int offset;
    const char* text;
  } cases[] = {{3 * 3600, "(+3.0h)"},
               {-(5 * 3600 + 1800), "(-5.5h)"},
               {0, "(+0.0h)"},
               {12 * 3600 + 2700, "(+12.8h)"}};
  // 2026-03-04 05:06:07 UTC
  const double at = 1772600767;
  for (const auto& c : cases) {
    EXPECT_EQ(SupportGameTimerContainer::ClockLine("Device Time", at, c.offset),
              std::string("Device Time: 2026/03/04 - 05:06:07 ") + c.text);
  }
}

TEST_F(SupportGameTimerTest, TheLinesAreEmptyTillTheFirstRefreshAndFollowTheClocksAfter) {
  UserSaves::Data()->Set("session_start_time", Value());
  UserSaves::Data()->Set("game_play_time", 90);
  User::SetSupportRealTimerEnabled(false);
  engine::SetTimeZoneOffset(2 * 3600);
  auto root = engine::Make<engine::Widget>("root");
  SupportGameTimerContainer* clock = root->Attach(SupportGameTimerContainer::Make("time_lbl"));
  EXPECT_EQ(clock->id(), "time_lbl");
  EXPECT_EQ(clock->time_lbl()->text(), "");
  EXPECT_EQ(clock->internet_time_lbl()->text(), "");
  engine::Pump(1000, 50);
  // A save without a session start starts the session at the first refresh.
  EXPECT_EQ(clock->time_lbl()->text(), SupportGameTimerContainer::PlayTimeLine(90, 0));
  const std::string device = clock->internet_time_lbl()->text();
  EXPECT_EQ(device,
            SupportGameTimerContainer::ClockLine("Device Time", engine::DeviceTime(), 2 * 3600));
  // With the real timer off the server line shows the device's date and time.
  EXPECT_EQ(clock->real_time_lbl()->text().substr(std::string("Server Time").size()),
            device.substr(std::string("Device Time").size()));

  engine::Pump(3000, 50);
  EXPECT_EQ(clock->time_lbl()->text(), SupportGameTimerContainer::PlayTimeLine(93, 3));
  EXPECT_EQ(clock->internet_time_lbl()->text(),
            SupportGameTimerContainer::ClockLine("Device Time", engine::DeviceTime(), 2 * 3600));
}

TEST_F(SupportGameTimerTest, ThePlayTimeLineJoinsTotalAndSession) {
  EXPECT_EQ(SupportGameTimerContainer::PlayTimeLine(3725, 65),
            "Common play time: " + Utils::GetActionTimeInStringValue(3725) +
                "   Session play time: " + Utils::GetActionTimeInStringValue(65));
}

}  // namespace
}  // namespace qm::testing
