// Number text that never depends on the process locale: the 14-digit form the game writes numbers
// in, whole-number keys, and the number reader shared by the text forms of tables.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

// Room a caller must give FormatNumber14To: the longest text is "-1.2345678901234e-308".
inline constexpr std::size_t kNumber14MaxChars = 32;

// The general decimal form with at most 14 significant digits, exactly as C's "%.14g" in the C
// locale: fixed notation when the decimal exponent lies in -4..13, exponent notation otherwise
// ("e", a sign, at least two digits); trailing zeros of the fraction and a trailing point are
// dropped. 100, 0.5, -3, 1e+15, 2.5e-07. Non-finite numbers give "inf", "-inf", "nan", "-nan".
std::string FormatNumber14(double value);
// The same into a caller's buffer of at least kNumber14MaxChars bytes; returns the length.
std::size_t FormatNumber14To(double value, char* out);

// A whole number as a decimal integer, a minus sign first when negative ("7", "-12"); exact for
// every whole double, however large. Raises a GameError for a fraction or a non-finite number.
std::string FormatInteger(double value);

// Reads a whole text as a number; nothing when the text is not exactly one number. Accepted:
// an optional minus sign, then either decimal digits with an optional point and fraction (at
// least one digit in all: "12", "1.5", ".5", "5.") and an optional exponent ("e" or "E", an
// optional sign, digits), or "0x"/"0X" and hexadecimal digits (a whole number). No spaces, no
// plus sign in front, no "inf" or "nan". A value too large for a double gives nothing; one too
// small to represent becomes zero (with its sign).
std::optional<double> ParseNumber(std::string_view text);

}  // namespace qm
