// A fixture that puts a fresh run on one of the device classes the dialog skin kit is placed on,
// and reading helpers for the placed pieces.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/value.h"
#include "engine/geometry.h"
#include "engine/widget.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/device_cases.h"
#include "game/kit/base/ui_steps.h"
#include "game/store/user_saves.h"
#include "support/test_run.h"

namespace qm::testing {

class SkinTest : public RunTest {
 protected:
  void SetUp() override {
    Constants::Initialize();
    UseDevice(kTablet43);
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
