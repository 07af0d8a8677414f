// What the amulets ask of the screen that carries the amulet panel (the town map): putting an
// amulet or a deal overlay on the panel, taking one off, and the time left of a running amulet's
// cell. Found on the current screen with dynamic_cast; another screen carries no panel.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qm::engine {
class Screen;
}

namespace qm {

class AmuletHostScreen {
 public:
  virtual ~AmuletHostScreen() = default;
  // Hands the amulet to the panel; true when the one-per-kind rule accepted it.
  virtual bool AssignAmulet(const std::string& amulet_id) = 0;
  // Takes the amulet off the panel when it has a cell there.
  virtual void RemoveAmulet(const std::string& amulet_id) = 0;
  // A deal of the deals overlay service added or removed.
  virtual void AssignZqOverlay(const std::string& deal_id) = 0;
  virtual void DissmissZqOverlay(const std::string& deal_id) = 0;
  // Whole seconds left of the amulet's cell; none without a cell.
  virtual std::optional<double> GetAmuletActionTime(std::string_view amulet_id) = 0;

  // The screen's panel host; nullptr for no screen or a screen without a panel.
  static AmuletHostScreen* Of(engine::Screen* screen);
};

}  // namespace qm
