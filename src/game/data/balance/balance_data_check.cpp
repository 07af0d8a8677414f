// The checks a candidate balance copy passes, noting the first shortfall.
#include "game/data/balance/balance_data_check.h"

#include <cmath>

namespace qm::Balance {

// Tests nodes of a balance copy and remembers what went wrong first. Each check returns whether
// its node passed and otherwise hands a message to `Fail`, which ignores it if one is already
// held, so callers may keep checking after a failure without losing the original cause.
void DataCheck::Fail(std::string what) {
  if (!first_) first_ = std::move(what);
}

bool DataCheck::Table(const Ref& node, std::string_view what) {
  if (node.IsTable()) return true;
  Fail("'" + std::string(what) + "' must be a table");
  return false;
}

bool DataCheck::Number(const Ref& node, std::string_view what) {
  // The finite test also turns away NaN and infinity, which count as numbers by type.
  if (auto n = node.Number(); n && std::isfinite(*n)) return true;
  Fail("'" + std::string(what) + "' must be a number");
  return false;
}

bool DataCheck::Positive(const Ref& node, std::string_view what) {
  if (auto n = node.Number(); n && std::isfinite(*n) && *n > 0) return true;
  Fail("'" + std::string(what) + "' must be a number above 0");
  return false;
}

bool DataCheck::Text(const Ref& node, std::string_view what) {
  if (node.IsString()) return true;
  Fail("'" + std::string(what) + "' must be a text");
  return false;
}

// Only nil is excused; a present value of the wrong type still fails.
bool DataCheck::OptionalNumber(const Ref& node, std::string_view what) {
  if (node.IsNil()) return true;
  return Number(node, what);
}

bool DataCheck::NumberList(const Ref& node, std::string_view what) {
  // An empty list fails too, so after success there is at least one entry.
  if (!node.IsTable() || node.Length() == 0) {
    Fail("'" + std::string(what) + "' must be a list of numbers");
    return false;
  }
  for (const Ref& entry : node.List()) {
    if (auto n = entry.Number(); !n || !std::isfinite(*n)) {
      Fail("'" + std::string(what) + "' must be a list of numbers");
      return false;
    }
  }
  return true;
}

bool DataCheck::Weights(const Ref& node, std::string_view what) {
  // Must run first: it guarantees that each entry holds a number, which the dereference below
  // relies on.
  if (!NumberList(node, what)) return false;
  double sum = 0;
  for (const Ref& entry : node.List()) {
    const double w = *entry.Number();
    if (w < 0) {
      Fail("'" + std::string(what) + "' holds a negative weight");
      return false;
    }
    sum += w;
  }
  // Single zeros are fine, but not all of them: 0, 2 passes and 0, 0 fails.
  if (sum > 0) return true;
  Fail("'" + std::string(what) + "' has no weight above 0");
  return false;
}

}  // namespace qm::Balance
