// What the amulets ask of the town map's amulet panel: putting an amulet or a deal overlay on the
// panel, taking one off, and the time left of a running amulet's cell. The panel is found through
// the amulet manager while its map stands (`AmuletManager::ShownPanel`) and, by a dialog made on
// the map, as the slice it is handed (`UsesMapSlice<AmuletHost>`).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qm {

class AmuletHost {
 public:
  virtual ~AmuletHost() = default;
  // Hands the amulet to the panel; true when the one-per-kind rule accepted it.
  virtual bool AssignAmulet(const std::string& amulet_id) = 0;
  // Takes the amulet off the panel when it has a cell there.
  virtual void RemoveAmulet(const std::string& amulet_id) = 0;
  // A deal of the deals overlay service added or removed.
  virtual void AssignZqOverlay(const std::string& deal_id) = 0;
  virtual void DissmissZqOverlay(const std::string& deal_id) = 0;
  // Whole seconds left of the amulet's cell; none without a cell.
  virtual std::optional<double> GetAmuletActionTime(std::string_view amulet_id) const = 0;
};

}  // namespace qm
