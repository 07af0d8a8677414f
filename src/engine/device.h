// The device the game runs on, as the host (the runner, a test) chooses it: class, real size, safe
// area, store and app ids, OS text, language and the rest of the platform information. Beside it,
// the display settings that start-up writes into the engine (device size, logical screen size,
// double resolution, safe area in logical pixels, locale, window title and the like).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qm::engine {

struct DeviceRect {
  double x = 0;
  double y = 0;
  double w = 0;
  double h = 0;
};

inline constexpr const char* kTabletClass = "tablet";
inline constexpr const char* kSmartphoneClass = "smartphone";

struct DeviceProfile {
  std::string device_class = kTabletClass;  // "smartphone" for phones; anything else is a tablet
  double real_width = 1024;                 // pixels
  double real_height = 768;
  DeviceRect safe_area{0, 0, 1024, 768};  // in real device pixels
  std::optional<std::string> store_id;    // absent on builds without a store
  std::string app_id;                     // may be empty
  std::string os_text = "iPad OS 9.3 (headless)";
  std::string language = "en";  // as the platform reports it ("pt_BR", "zh_TW", ...)
  std::string bundle_id = "com.zqe.quillmarshkv";
  std::string unique_device_id = "headless-device-0001";
  std::string platform = "ios";  // "ios", "android", "windows", "mac", "linux"
  bool dev_mode = false;
  bool test_mode = false;
  int tz_offset_seconds = 0;  // local time minus UTC
  bool downloads_enabled = true;
  bool facebook_available = true;
  bool twitter_available = true;
  bool network_reachable = true;  // the platform's network reachability test
  bool mouse_pointer = false;     // a mouse rather than touch
};

// The current device profile (a 1024 × 768 tablet until the host sets one).
const DeviceProfile& Device();
// Sets the profile; also sets the clock's time zone and starts the display settings afresh from
// the profile (real size as device and logical size, real safe area).
void SetDevice(const DeviceProfile& profile);
bool IsSmartphone();

// What start-up writes into the engine about the screen.
struct DisplaySettings {
  double device_width = 1024;  // the device size given to the engine (may be scaled up)
  double device_height = 768;
  double logical_width = 1024;  // the logical screen the layouts are made for
  double logical_height = 768;
  bool double_resolution = false;
  DeviceRect safe_area{0, 0, 1024, 768};  // in logical pixels
  std::string locale = "en";
  std::string hd_suffix;                      // texture file-name suffix, e.g. "@2x"
  std::vector<std::string> hd_suffix_exempt;  // path fragments that never take the suffix
  std::string texture_precache_file;
  std::string window_title = "Application";
  bool windowed = false;
  bool close_requested = false;    // the game asked to close the window
  double tap_press_enlarge = 0;    // pixels added around tap targets when pressed
  double tap_release_enlarge = 0;  // and when released
};

DisplaySettings& Display();

}  // namespace qm::engine
