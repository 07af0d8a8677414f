// The device profile: the default tablet and what setting a profile changes.
#include "engine/device.h"

#include <gtest/gtest.h>

#include "engine/clock.h"
#include "support/test_run.h"

namespace qm::engine {
namespace {

// Checks the default device profile, and that SetDevice carries a new profile over to the clock's
// time zone offset and to the display settings.
class DeviceTest : public testing::RunTest {};

TEST_F(DeviceTest, DefaultIsA1024By768Tablet) {
  EXPECT_EQ(Device().device_class, "tablet");
  EXPECT_FALSE(IsSmartphone());
  EXPECT_EQ(Device().real_width, 1024);
  EXPECT_EQ(Device().real_height, 768);
  EXPECT_FALSE(Device().store_id);
  EXPECT_EQ(Display().logical_width, 1024);
}

TEST_F(DeviceTest, SettingAProfileSetsTheClockAndStartsTheDisplayAfresh) {
  // This width matches neither profile. The 2436 expected below therefore shows that SetDevice
  // replaced the display settings with the new profile's real width; settings left alone would
  // still say 1366.
  Display().logical_width = 1366;
  DeviceProfile phone;
  phone.device_class = kSmartphoneClass;
  phone.real_width = 2436;
  phone.real_height = 1125;
  phone.safe_area = {132, 0, 2172, 1104};
  phone.store_id = "google";
  phone.language = "pt_BR";
  phone.tz_offset_seconds = 3 * 3600;
  SetDevice(phone);
  EXPECT_TRUE(IsSmartphone());
  EXPECT_EQ(Device().store_id, "google");
  EXPECT_EQ(TimeZoneOffset(), 3 * 3600);
  EXPECT_EQ(Display().logical_width, 2436);
  EXPECT_EQ(Display().safe_area.x, 132);
  EXPECT_EQ(Display().locale, "pt_BR");
}

}  // namespace
}  // namespace qm::engine
