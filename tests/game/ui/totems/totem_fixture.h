// The totems' test balance: the feature balance with awards by level and friend boosts.
#pragma once

#include <string>

#include "game/profile/user/feature_fixture.h"

namespace qm::testing::feature {

// The feature balance with awards: 150, 300, 500 coins by level, boosts of 50, 100, 150.
inline std::string TotemBalance() {
  std::string balance = kBalance;
  const std::size_t from = balance.find("  totems = {");
  const std::size_t to = balance.find("  achievements_wait_until_level");
  balance.replace(from, to - from, R"(  totems = {
    default = {
      charge_time = { 100, 200, 300 }, house_mastering_lvl = { 2, 4, 6 },
      awards = {
        { award_type = "money", { id = "money", quantity = 150 } },
        { award_type = "money", { id = "money", quantity = 300 } },
        { award_type = "money", { id = "money", quantity = 500 } },
      },
      friend_awards = {
        { award_type = "money", id = "money", quantity = 50 },
        { award_type = "money", id = "money", quantity = 100 },
        { award_type = "money", id = "money", quantity = 150 },
      },
    },
  },
)");
  return balance;
}

}  // namespace qm::testing::feature
