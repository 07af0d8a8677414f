// A profile for the combo tests: the feature records' save and town with the combo settings, the
// combo rewards' coefficients, the combo display's layouts and a scene of Platform as the current
// screen.
#pragma once

#include <string>
#include <vector>

#include "core/random.h"
#include "game/profile/user/feature_fixture.h"
#include "game/rules/screens/combo/combo_system.h"
#include "game/store/user_saves.h"
#include "game/ui/screens/combo/combo_particles.h"
#include "game/ui/screens/combo/combo_points_panel.h"
#include "game/ui/screens/combo/combo_progress_panel.h"
#include "game/ui/screens/combo/combo_reward_effect_container.h"

namespace qm::testing {

// Points: 10 at level 1, 5 more per level up to level 4. Rewards: exp 10, money 25, energy 2, box
// 1, each at coefficient 1 for a new location; a scene costs 12 energy.
inline constexpr const char* kComboBalance = R"(
  level_cap = 50,
  ho_mode = { level_0 = { { regime = HORegime.Text, mode = {} } },
              level_1 = { { regime = HORegime.Text, mode = {} } } },
  ho_items_per_mastering = { [HOMode.Day] = { 10, 10 } },
  bonuses = {
    hint_item_palette = { time = 30, combo_pause_time = 1, combo_delay = 2 },
    hint_item_day = { time = 20, combo_pause_time = 1 },
    hint_item_lamp = { time = 20, combo_pause_time = 1 },
    hint_item_sun = { time = 20, combo_pause_time = 1 },
    hint_item_photo = { time = 15, combo_pause_time = 1 },
    hint_item_magic_ball = { time = 10, combo_pause_time = 1 },
    hint_item_hint = { combo_pause_time = 1 },
  },
)";

// The combo settings with the reward types, their chances, the roll range and the box's contents.
inline std::string ComboSettings(
    const std::string& types = R"({ "exp", "money", "energy", "pandora_box" })",
    const std::string& chances = "{ 30, 40, 20, 10 }", int range = 100,
    const std::string& box = R"({ "exp", "money" })") {
  return R"(
  combo_system = {
    item_base_value = 10,
    item_value_increment = 5,
    max_combo_bonus_level = 4,
    number_of_combo_level = 6,
    combo_time = { day = { 5, 5 }, iphone_day = { 6, 6 } },
    start_combo_immediately = false,
    reward_types = )" +
         types + R"(,
    reward_probability = )" +
         chances + R"(,
    reward_probability_range = )" +
         std::to_string(range) + R"(,
    reward_base_value = { exp = 10, money = 25, energy = 2, pandora_box = 1 },
    pandora_box_content = )" +
         box + R"(,
    combo_panel_update_slow_factor = 3,
    energy_reward_allowed_percent = 50,
  },
)";
}

inline constexpr const char* kComboLocations = R"(
  location_state = {
    Default = { level = 1, location_transition = 12,
                combo_reward_coeff = { exp = { 1, 1 }, money = { 1, 1 }, energy = { 1, 1 },
                                       pandora_box = { 1, 1 } } },
  },
)";

class ComboTest : public feature::FeatureTest {
 protected:
  void SetUp() override {
    FeatureTest::SetUp();
    InstallShippedFiles(home_.path() / "game", ComboLayouts());
    Random::Seed(2026);
    PublishCombo("");
    UserRecords().Set("screen_id", "Platform");
  }

  // The layouts of the combo chain's numbers and of its panels.
  static std::vector<std::string> ComboLayouts() {
    std::vector<std::string> files;
    for (const char* unit :
         {ComboParticles::kLayoutUnit, ComboProgressPanel::kLayoutUnit,
          ComboPointsPanel::kLayoutUnit, ComboRewardEffectContainer::kLayoutUnit})
      files.push_back(std::string(unit) + ".tbl");
    return files;
  }

  // The balance with the locations' rows (or those given) and the combo settings given.
  void PublishCombo(const std::string& locations, const std::string& settings = ComboSettings()) {
    PublishBalance(std::string(kComboBalance) + settings +
                   (locations.empty() ? kComboLocations : locations));
  }

  static Table& UserRecords() {
    Value section = Save()->Get(Value("current_screen"));
    if (!section.IsTable()) Save()->Set("current_screen", Table::New());
    return *Save()->Get(Value("current_screen")).AsTable();
  }
};

}  // namespace qm::testing
