// The rising numbers of a find.
#include "game/ui/screens/combo/combo_particles.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/common/utils/layout_fields.h"
#include "game/data/balance/balance_drops.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/ui.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/screens/combo/combo_system.h"
#include "game/ui/dialogs/particle_layer.h"
#include "game/ui/screens/number_particle.h"

namespace qm::ComboParticles {

namespace {

// The plain numbers, and the gold ones of the last levels.
struct NumberLook {
  const char* digit_suffix;
  const char* word;
  const char* plus;
};
constexpr NumberLook kPlainNumbers{"", "Combo", "loc_combo_plus"};
constexpr NumberLook kGoldNumbers{"_gold", "Combo_gold", "loc_combo_plus_gold"};

}  // namespace

// Starts two labels in a fixed order, the level and then the points, because the second is placed
// from the point where the first ends. Nothing starts without a layer, at level 0 or below, or
// when the user hides combos.
void Start(const ComboSystem& combo, MagicParticleLayer* layer, engine::Point center) {
  const double level = combo.combo_level;
  if (!layer || level <= 0 || User::isHideCombo()) return;
  const TableRef layout = UI::ChooseLayoutEx(RequireUnit(kLayoutUnit));
  const double levels = Balance::getNumberOfComboLevels();
  // With 6 levels, gold begins at level 5, which the label shows as 6.
  const NumberLook& look = level >= levels - 1 ? kGoldNumbers : kPlainNumbers;
  std::vector<std::string> digits;
  // Digit 7 becomes "n7", or "n7_gold" in the gold look.
  for (int d = 0; d < 10; ++d) digits.push_back("n" + std::to_string(d) + look.digit_suffix);

  NumberParticle::Args level_label =
      NumberParticle::ArgsFromLayout(LayoutFields::TableOrEmpty(layout, "combo_level"));
  level_label.position = center;
  // The number shown is one above the stored level: level 1 reads 2.
  level_label.value = static_cast<long long>(level + 1);
  // Copied here because the points label below takes the vector itself.
  level_label.digit_aliases = digits;
  level_label.base_alias = std::string(look.word);
  const engine::Point end = NumberParticle::startNumberParticle(*layer, level_label);

  const TableRef points_entry = LayoutFields::TableOrEmpty(layout, "combo_points");
  NumberParticle::Args points = NumberParticle::ArgsFromLayout(points_entry);
  const engine::Point offset = LayoutFields::PairAt(points_entry, "offset");
  points.position = {end.x + offset.x, end.y + offset.y};
  // Whole points only and never below zero: 12.7 shows 12 and -3 shows 0.
  points.value = static_cast<long long>(std::max(0.0, std::floor(combo.GetComboItemValue())));
  points.digit_aliases = std::move(digits);
  points.plus_alias = std::string(look.plus);
  NumberParticle::startNumberParticle(*layer, points);
}

}  // namespace qm::ComboParticles
