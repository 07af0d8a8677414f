// A small collector for the checks of a candidate balance copy: each check notes what it expected
// when the data falls short, and the validator answers the first such note.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/data/balance/balance_access.h"

namespace qm::Balance {

class DataCheck {
 public:
  // Each check returns whether it passed; `what` names the key path in the note.
  bool Table(const Ref& node, std::string_view what);
  bool Number(const Ref& node, std::string_view what);
  bool Positive(const Ref& node, std::string_view what);  // a number above 0
  bool Text(const Ref& node, std::string_view what);
  // Nil passes; anything else must be a number.
  bool OptionalNumber(const Ref& node, std::string_view what);
  // A list of at least one entry, every entry a number.
  bool NumberList(const Ref& node, std::string_view what);
  // A list of at least one entry, every entry a number of 0 or more, their sum above 0 (a draw by
  // these weights can succeed).
  bool Weights(const Ref& node, std::string_view what);
  void Fail(std::string what);

  bool ok() const { return !first_.has_value(); }
  const std::optional<std::string>& Result() const { return first_; }

 private:
  std::optional<std::string> first_;
};

}  // namespace qm::Balance
