// Store, device and platform queries.
#include "game/common/utils/utils_platform.h"

#include <algorithm>
#include <cctype>

#include "engine/device.h"
#include "game/common/constants/game_constants.h"
#include "game/common/constants/store_info.h"
#include "game/common/support/support_values.h"

namespace qm::Utils {
namespace {

// Answers yes-or-no questions about the installed store variant, the device and the services on
// offer, and picks the link or text that suits them. The store checks go through one id comparison
// against StoreInfo, while the device checks ask the engine on the call. Nothing is cached here,
// so an answer follows the current state of those sources.
bool StoreIs(std::string_view id) {
  return StoreInfo::IsInstalled() && StoreInfo::Id() == id;
}

}  // namespace

bool isAppleAppstore() {
  return StoreIs(Store::APPLE);
}
bool isGooglePlay() {
  return StoreIs(Store::GOOGLE);
}
bool isAmazonAppstore() {
  return StoreIs(Store::AMAZON);
}
bool isMacAppstore() {
  return StoreIs(Store::MAC);
}
bool isNookMarket() {
  return StoreIs(Store::NOOK);
}
bool isWinAppstore() {
  return StoreIs(Store::WIN);
}
bool isWinAppstoreEnabled() {
  return isWinAppstore();
}

bool isIphone() {
  return engine::Device().device_class == engine::kSmartphoneClass;
}

bool IsPC() {
  return engine::Device().platform == "windows";
}

bool IsFullscreen() {
  return !engine::Display().windowed;
}

bool IsIPod4Touch() {
  // Lower-cases a local copy, so the search ignores letter case and the device profile keeps its
  // text.
  std::string os = engine::Device().os_text;
  std::transform(os.begin(), os.end(), os.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return os.find("ipod4,1") != std::string::npos;
}

bool IsCursorEnabled() {
  if (isMacAppstore()) return true;
  // A Windows store build without a mouse does not stop here; it goes on to the support switch.
  if (isWinAppstore() && engine::Device().mouse_pointer) return true;
  return Support::Cursor();
}

bool isFacebookEnabled() {
  return engine::Device().facebook_available;
}
bool isTwitterEnabled() {
  return engine::Device().twitter_available;
}
bool isSingleSocialObject() {
  // Also true when neither service is available, not just when exactly one is.
  return !(isFacebookEnabled() && isTwitterEnabled());
}
bool isGooglePlusEnabled() {
  return false;
}

std::string GetStoreUrl() {
  return StoreInfo::IsInstalled() ? StoreInfo::Url() : std::string();
}
std::string GetSocialPostUrl() {
  return GetStoreUrl();
}

std::string GetStringByCursor(std::string_view touch_text,
                              std::optional<std::string_view> cursor_text) {
  if (cursor_text && IsCursorEnabled()) return std::string(*cursor_text);
  return std::string(touch_text);
}

}  // namespace qm::Utils
