// Number text that never depends on the process locale: the 14-digit form the game writes numbers
// in, whole-number keys, and the number reader shared by the text forms of tables.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

namespace number_text_detail {
// The powers of ten that fit 64 bits: kPow10[k] is 10^k, the least number of k + 1 digits.
inline constexpr uint64_t kPow10[] = {1ull,
                                      10ull,
                                      100ull,
                                      1000ull,
                                      10000ull,
                                      100000ull,
                                      1000000ull,
                                      10000000ull,
                                      100000000ull,
                                      1000000000ull,
                                      10000000000ull,
                                      100000000000ull,
                                      1000000000000ull,
                                      10000000000000ull,
                                      100000000000000ull,
                                      1000000000000000ull,
                                      10000000000000000ull,
                                      100000000000000000ull,
                                      1000000000000000000ull,
                                      10000000000000000000ull};
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";
}  // namespace number_text_detail

// How many decimal digits n has (1 for 0): its bit length times log10(2) gives the count or one
// less. A power of ten from 10 on is even, so n | 1 has as many digits as n, and 0 counts as 1.
[[gnu::always_inline]] inline std::size_t DecimalLength(uint64_t n) {
  const auto guess = static_cast<std::size_t>(std::bit_width(n | 1) * 1233 >> 12);
  return guess + ((n | 1) >= number_text_detail::kPow10[guess]);
}

// The digits of n below 10^(2 * pairs) at out, exactly 2 * pairs of them (zeros in front where n
// has fewer), two at a time from the end.
[[gnu::always_inline]] inline void WriteDigitPairs(uint64_t n, std::size_t pairs, char* out) {
  for (char* p = out + 2 * pairs; p != out; p -= 2) {
    const uint64_t q = n / 100;
    std::memcpy(p - 2, number_text_detail::kDigitPairs + 2 * (n - q * 100), 2);
    n = q;
  }
}

// n in decimal at out, which has room for 20 bytes; the end of the digits.
[[gnu::always_inline]] inline char* WriteDecimal(uint64_t n, char* out) {
  char* const end = out + DecimalLength(n);
  char* p = end;
  while (n >= 100) {
    const uint64_t q = n / 100;
    p -= 2;
    std::memcpy(p, number_text_detail::kDigitPairs + 2 * (n - q * 100), 2);
    n = q;
  }
  if (n >= 10) {
    std::memcpy(p - 2, number_text_detail::kDigitPairs + 2 * n, 2);
  } else {
    p[-1] = static_cast<char>('0' + n);
  }
  return end;
}

// Reads a whole text as a number; nothing when the text is not exactly one number. Accepted:
// an optional minus sign, then either decimal digits with an optional point and fraction (at
// least one digit in all: "12", "1.5", ".5", "5.") and an optional exponent ("e" or "E", an
// optional sign, digits), or "0x"/"0X" and hexadecimal digits (a whole number). No spaces, no
// plus sign in front, no "inf" or "nan". A value too large for a double gives nothing; one too
// small to represent becomes zero (with its sign).
std::optional<double> ParseNumber(std::string_view text);

}  // namespace qm
