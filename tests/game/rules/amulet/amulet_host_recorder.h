// Playing screens that carry a stand-in of the town map's amulet panel, for the tests of the
// panel's callers alone. `PanelPlayScreen` shows its panel to the amulet manager from its making
// to its unload and hands it to each dialog that uses it, as the map does; `AmuletHostPlayScreen`
// lets the test say what the panel answers and see what was asked of it (without answers it takes
// nothing and has no cell).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/run.h"
#include "game/kit/base/base_fixture.h"
#include "game/rules/amulet/amulet_host.h"
#include "game/rules/amulet/amulet_manager.h"
#include "game/rules/selectors/town_map_slices.h"

namespace qm::testing {

class PanelPlayScreen : public PlayScreen, public AmuletHost {
 public:
  template <class... Args>
  explicit PanelPlayScreen(Args&&... args) : PlayScreen(std::forward<Args>(args)...) {
    AmuletManager::ShowPanel(*this);
  }
  ~PanelPlayScreen() override {
    if (HasRun()) AmuletManager::DropPanel(*this);
  }

 protected:
  void Unload() override {
    AmuletManager::DropPanel(*this);
    PlayScreen::Unload();
  }
  void OnDialogAttached(engine::Dialog& dialog) override {
    PlayScreen::OnDialogAttached(dialog);
    if (auto* user = dynamic_cast<UsesMapSlice<AmuletHost>*>(&dialog)) user->TakeMapSlice(this);
  }
};

class AmuletHostPlayScreen : public PanelPlayScreen {
 public:
  using PanelPlayScreen::PanelPlayScreen;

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
  std::optional<double> GetAmuletActionTime(std::string_view amulet_id) const override {
    return action_time ? action_time(amulet_id) : std::nullopt;
  }
};

}  // namespace qm::testing
