// The check every change of the player's coins, stamps, energy, strength and points passes: an
// amount that is not a finite number (bad data, a broken payload) is refused with a log line, so
// that it never turns a stored value into nothing a number can be added to.
#pragma once

#include <string_view>

namespace qm::User {

// True for a finite amount; otherwise logs "[user] <operation>: the amount is not a number,
// nothing changed" and returns false.
bool IsUsableAmount(double amount, std::string_view operation);

}  // namespace qm::User
