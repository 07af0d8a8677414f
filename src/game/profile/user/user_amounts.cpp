// The amount check of the profile's value changes.
#include "game/profile/user/user_amounts.h"

#include <cmath>
#include <string>

#include "engine/html_log.h"

namespace qm::User {

bool IsUsableAmount(double amount, std::string_view operation) {
  if (std::isfinite(amount)) return true;
  engine::LogError("[user] " + std::string(operation) +
                   ": the amount is not a number, nothing changed");
  return false;
}

}  // namespace qm::User
