// The device classes the dialog skin kit is placed on (a 4:3 tablet, a 16:9 tablet, a phone and
// a wide phone), a fixture that puts a fresh run on one of them, and reading helpers for the
// placed pieces.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/value.h"
#include "engine/device.h"
#include "engine/geometry.h"
#include "engine/widget.h"
#include "game/constants/game_constants.h"
#include "game/user/user_saves.h"
#include "support/test_run.h"

namespace qm::testing {

struct SkinDevice {
  const char* name;
  const char* device_class;
  double width;
  double height;
  // How far the wide-screen centre offset moves a layout on this device.
  double centre_shift;
};

inline constexpr SkinDevice kTablet43{"4:3 tablet", engine::kTabletClass, 1024, 768, 0};
inline constexpr SkinDevice kTablet169{"16:9 tablet", engine::kTabletClass, 1366, 768, 171};
inline constexpr SkinDevice kPhone{"phone", engine::kSmartphoneClass, 480, 320, 0};
inline constexpr SkinDevice kWidePhone{"wide phone", engine::kSmartphoneClass, 568, 320, 44};

class SkinTest : public RunTest {
 protected:
  void SetUp() override {
    Constants::Initialize();
    UseDevice(kTablet43);
  }

  // The device and its logical screen as start-up leaves them, the safe area the whole screen.
  static void UseDevice(const SkinDevice& d) {
    engine::DeviceProfile profile;
    profile.device_class = d.device_class;
    profile.real_width = d.width;
    profile.real_height = d.height;
    profile.safe_area = {0, 0, d.width, d.height};
    engine::SetDevice(profile);
  }

  static void UseSkin(SelectorSkins skin) {
    UserSaves::Data()->Set("selector_skin", EnumNumber(skin));
  }

  static engine::Rect RectOf(const engine::Widget* root, const std::string& path) {
    const engine::Widget* w = root;
    std::string rest = path;
    while (w && !rest.empty()) {
      const std::size_t dot = rest.find('.');
      w = w->FindChild(rest.substr(0, dot));
      rest = dot == std::string::npos ? "" : rest.substr(dot + 1);
    }
    EXPECT_NE(w, nullptr) << path;
    return w ? w->rect() : engine::Rect{};
  }

  static engine::Rect Moved(engine::Rect r, double dx, double dy = 0) {
    r.x += dx;
    r.y += dy;
    return r;
  }

  static std::vector<std::string> ChildIds(const engine::Widget& w) {
    std::vector<std::string> ids;
    for (const auto& child : w.children()) ids.push_back(child->id());
    return ids;
  }

  static std::vector<std::string> PartIds(const TableRef& parts) {
    std::vector<std::string> ids;
    for (const Value& v : parts->ListPart()) ids.push_back(v.AsTable()->Get("id").AsString());
    return ids;
  }
};

}  // namespace qm::testing

// Readable rectangles in failure messages.
namespace qm::engine {
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "(" << r.x << ", " << r.y << " " << r.w << "x" << r.h << ")";
}
}  // namespace qm::engine
