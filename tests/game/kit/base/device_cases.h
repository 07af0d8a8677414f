// The device classes the layout tests run on (a 4:3 tablet, a 16:9 tablet, a phone, a wide phone
// and a notched phone), the step that puts the engine on one of them, and names for parameterised
// cases.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/device.h"
#include "engine/stage.h"
#include "support/case_names.h"

namespace qm::testing {

// A device a test runs on: its class and its real screen in pixels.
struct DeviceCase {
  const char* name;
  const char* device_class;
  double width;
  double height;
  // What a notch and the rounded corners take of the screen, in pixels: the safe area is the rest.
  double safe_left = 0;
  double safe_right = 0;
  double safe_bottom = 0;
};
// The device's safe area in its pixels.
inline engine::DeviceRect SafeAreaOf(const DeviceCase& d) {
  return {d.safe_left, 0, d.width - d.safe_left - d.safe_right, d.height - d.safe_bottom};
}
inline void PrintTo(const DeviceCase& d, std::ostream* os) {
  *os << d.name;
}

inline constexpr DeviceCase kTablet43{"4:3 tablet", engine::kTabletClass, 1024, 768};
inline constexpr DeviceCase kTablet169{"16:9 tablet", engine::kTabletClass, 1366, 768};
inline constexpr DeviceCase kPhone{"phone", engine::kSmartphoneClass, 480, 320};
inline constexpr DeviceCase kWidePhone{"wide phone", engine::kSmartphoneClass, 568, 320};
// A phone held sideways with its notch on the left, rounded corners and a bar along its foot.
inline constexpr DeviceCase kNotchedPhone{
    "notched phone", engine::kSmartphoneClass, 2436, 1125, 132, 132, 21};

// The device and its logical screen as start-up leaves them (the safe area what the device leaves
// of its screen), and a stage of the device's size.
inline void UseDevice(const DeviceCase& d) {
  engine::DeviceProfile profile;
  profile.device_class = d.device_class;
  profile.real_width = d.width;
  profile.real_height = d.height;
  profile.safe_area = SafeAreaOf(d);
  engine::SetDevice(profile);
  engine::SetStageSize(d.width, d.height);
}

// Names a parameterised case after the name of its `device`.
struct ByDeviceName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& info) const {
    return NameOf(info.param.device.name);
  }
};

}  // namespace qm::testing
