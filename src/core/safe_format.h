// Formatting of format texts that come from data (string table texts such as "Level %d",
// "%s of %s", "%.1f", "%02d:%02d"). The text is interpreted here, never handed to printf, and
// every mismatch between the text and its arguments has one defined result:
//  - conversions: %d %i (whole number), %f %F %e %E %g %G (number), %s (any value as text), %%;
//    flags '-' (left-justify), '0' (pad numbers with zeros), '+' and ' ' (sign), '#' (accepted,
//    no effect); a width and a precision of at most two digits each (as in "%-10s", "%05.1f");
//  - a conversion that is not one of these, or whose width or precision has more digits, is
//    copied literally and takes no argument ("%q", "%999999d"); so is a lone '%' at the end;
//  - a conversion with no argument left renders "<missing>"; arguments left over are ignored;
//  - %d of a fraction renders the number rounded toward zero (3.9 gives 3, -3.9 gives -3);
//  - a number conversion of a string that reads as a number formats that number ("12" gives 12);
//    of any other value it renders the value as %s would, with the same width;
//  - %d or %f of an infinite or undefined number renders "inf", "-inf" or "nan";
//  - %s renders numbers with 14 significant digits, booleans as "true"/"false", nil as "nil", a
//    table as "table"; a precision cuts the text to at most that many bytes, never inside a UTF-8
//    character. Widths count bytes.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/value.h"

namespace qm {

// The text a conversion renders when its argument is missing.
inline constexpr const char* kMissingArgument = "<missing>";

std::string SafeFormat(std::string_view format, const std::vector<Value>& args);

// A value as the game writes it in texts and logs, as %s renders it: numbers with 14 significant
// digits, booleans "true" and "false", nil "nil", a table "table", a string as it is.
std::string ValueText(const Value& v);

// SafeFormat("Level %d", 5), SafeFormat("%s of %s", a, b).
template <class... Args>
requires(std::is_constructible_v<Value, Args&&>&&...) std::string
    SafeFormat(std::string_view format, Args&&... args) {
  return SafeFormat(format, std::vector<Value>{Value(std::forward<Args>(args))...});
}

}  // namespace qm
