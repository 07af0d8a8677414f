// A playing screen that carries a stand-in of the town map's amulet panel, for the tests of the
// panel's callers alone: the test says what the panel answers and sees what was asked of it.
// Without answers it behaves as a screen without a panel.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/kit/base/base_fixture.h"
#include "game/rules/amulet/amulet_host_screen.h"

namespace qm::testing {

class AmuletHostPlayScreen : public PlayScreen, public AmuletHostScreen {
 public:
  using PlayScreen::PlayScreen;

  // Whether the panel takes the amulet; none: it takes nothing.
  std::function<bool(const std::string& amulet_id)> assign;
  // The seconds left of the amulet's cell; none: no cell.
  std::function<std::optional<double>(std::string_view amulet_id)> action_time;
  std::vector<std::string> assigned;  // every amulet handed to the panel, taken or not
  std::vector<std::string> removed;

  bool AssignAmulet(const std::string& amulet_id) override {
    assigned.push_back(amulet_id);
    return assign && assign(amulet_id);
  }
  void RemoveAmulet(const std::string& amulet_id) override { removed.push_back(amulet_id); }
  void AssignZqOverlay(const std::string&) override {}
  void DissmissZqOverlay(const std::string&) override {}
  std::optional<double> GetAmuletActionTime(std::string_view amulet_id) override {
    return action_time ? action_time(amulet_id) : std::nullopt;
  }
};

}  // namespace qm::testing
