// One-line queries of the store variant, the device and the platform's services.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qm::Utils {

// The store variant's id (`id` of StoreInfo) is "apple", "google", "amazon", "mac", "nook" or
// "winrt". All are false while no variant is installed.
bool isAppleAppstore();
bool isGooglePlay();
bool isAmazonAppstore();
bool isMacAppstore();
bool isNookMarket();
bool isWinAppstore();
bool isWinAppstoreEnabled();

// The device class is "smartphone".
bool isIphone();
// The Windows desktop platform.
bool IsPC();
// The engine does not report windowed mode.
bool IsFullscreen();
// The lower-cased OS text of the platform contains "ipod4,1".
bool IsIPod4Touch();
// The Mac store; or the Windows store with a mouse as the pointer; otherwise the support mode's
// cursor switch.
bool IsCursorEnabled();

bool isFacebookEnabled();
bool isTwitterEnabled();
// Not both social services are offered.
bool isSingleSocialObject();
// Never.
bool isGooglePlusEnabled();

// The store variant's link (`url` of StoreInfo); empty when it has none or no variant is
// installed.
std::string GetStoreUrl();
std::string GetSocialPostUrl();

// The cursor text when the cursor is enabled and one is given, else the touch text.
std::string GetStringByCursor(std::string_view touch_text,
                              std::optional<std::string_view> cursor_text = std::nullopt);

}  // namespace qm::Utils
