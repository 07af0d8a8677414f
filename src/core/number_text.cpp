// Locale-independent number text: the 14-digit general form, whole-number keys and the number
// reader. Digits come from std::to_chars, std::from_chars and the exact integer arithmetic here.
#include "core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/error.h"

namespace qm {

namespace {

constexpr int kDigits = 14;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The exact "%.14g" text, through the library's precision form (slower, used for rare ties).
std::size_t FormatExact14(double value, char* out) {
  auto r = std::to_chars(out, out + kNumber14MaxChars, value, std::chars_format::general, kDigits);
  return static_cast<std::size_t>(r.ptr - out);
}

// Lays out significant digits d[0..n) with decimal exponent ex (value = d.ddd x 10^ex) in the
// general form; n is at most 14 and d has no trailing zeros.
char* LayOut(const char* d, int n, int ex, char* o) {
  if (ex < -4 || ex >= kDigits) {
    *o++ = d[0];
    if (n > 1) {
      *o++ = '.';
      std::memcpy(o, d + 1, n - 1);
      o += n - 1;
    }
    *o++ = 'e';
    *o++ = ex < 0 ? '-' : '+';
    int a = ex < 0 ? -ex : ex;
    if (a >= 100) {
      *o++ = static_cast<char>('0' + a / 100);
      a %= 100;
    }
    *o++ = static_cast<char>('0' + a / 10);
    *o++ = static_cast<char>('0' + a % 10);
    return o;
  }
  if (ex >= 0) {
    int whole = ex + 1;
    if (n <= whole) {
      std::memcpy(o, d, n);
      o += n;
      std::memset(o, '0', whole - n);
      return o + (whole - n);
    }
    std::memcpy(o, d, whole);
    o += whole;
    *o++ = '.';
    std::memcpy(o, d + whole, n - whole);
    return o + (n - whole);
  }
  *o++ = '0';
  *o++ = '.';
  std::memset(o, '0', -ex - 1);
  o += -ex - 1;
  std::memcpy(o, d, n);
  return o + n;
}

using number_text_detail::kPow10;

// The 14 significant digits of a (from 10^-4 up to 10^14) rounded from its exact binary value:
// a = m * 2^e with m below 2^53, so m * 10^k for k up to 18 fits 128 bits and shifting it right
// by -e gives the digits and the part below them. Gives the digits without trailing zeros and
// the decimal exponent, or false for an exact tie, which the library's exact form settles.
bool Digits14(double a, char* d, int& n, int& ex) {
  uint64_t bits;
  std::memcpy(&bits, &a, sizeof bits);
  const int e2 = static_cast<int>((bits >> 52) & 0x7ff) - 1023;
  const uint64_t m = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
  const int shift = 52 - e2;     // a = m / 2^shift; from 6 to 66 in this range
  int e10 = (e2 * 78913) >> 18;  // floor(e2 * log10(2)): the exponent or one below it
  using U128 = unsigned __int128;
  U128 p = static_cast<U128>(m) * kPow10[13 - e10];
  uint64_t q = static_cast<uint64_t>(p >> shift);
  if (q >= kPow10[14]) {
    ++e10;
    p = static_cast<U128>(m) * kPow10[13 - e10];
    q = static_cast<uint64_t>(p >> shift);
  }
  const U128 rest = p & ((U128{1} << shift) - 1);
  const U128 half = U128{1} << (shift - 1);
  if (rest == half) return false;
  if (rest > half && ++q == kPow10[14]) {
    q = kPow10[13];
    ++e10;
  }
  WriteDigitPairs(q, kDigits / 2, d);
  n = kDigits;
  while (n > 1 && d[n - 1] == '0') --n;
  ex = e10;
  return true;
}

}  // namespace

std::size_t FormatNumber14To(double value, char* out) {
  double a = std::fabs(value);
  // Non-finite numbers, and numbers so small that a double holds fewer than 15 digits of them,
  // where the shortest text says less than the 14-digit rounding.
  if (!std::isfinite(value) || (a < 1e-290 && a != 0)) return FormatExact14(value, out);
  // Whole numbers below 10^14 are their own digits.
  if (a < 1e14) {
    auto i = static_cast<int64_t>(value);
    if (static_cast<double>(i) == value) {
      if (i == 0 && std::signbit(value)) {
        out[0] = '-';
        out[1] = '0';
        return 2;
      }
      return static_cast<std::size_t>(std::to_chars(out, out + kNumber14MaxChars, i).ptr - out);
    }
  }
  if (a >= 1e-4 && a < 1e14) {
    char d[kDigits];
    int n = 0, ex = 0;
    if (Digits14(a, d, n, ex)) {
      char* o = out;
      if (value < 0) *o++ = '-';
      return static_cast<std::size_t>(LayOut(d, n, ex, o) - out);
    }
    return FormatExact14(value, out);
  }
  // The shortest text that reads back as the value. When it has at most 14 digits those are the
  // 14-digit rounding too; with more, rounding its digits gives the same result unless they end
  // exactly on a half, where only the exact value can decide.
  char tmp[40];
  auto r = std::to_chars(tmp, tmp + sizeof tmp, value, std::chars_format::scientific);
  const char* p = tmp;
  char* o = out;
  if (*p == '-') {
    *o++ = '-';
    ++p;
  }
  char d[24];
  int n = 0;
  d[n++] = *p++;
  if (*p == '.') {
    ++p;
    while (*p != 'e') d[n++] = *p++;
  }
  ++p;  // 'e'
  bool neg_ex = *p == '-';
  ++p;
  int ex = 0;
  while (p < r.ptr) ex = ex * 10 + (*p++ - '0');
  if (neg_ex) ex = -ex;
  if (n > kDigits) {
    if (n == kDigits + 1 && d[kDigits] == '5') return FormatExact14(value, out);
    bool up = d[kDigits] >= '5';
    n = kDigits;
    if (up) {
      int i = kDigits - 1;
      while (i >= 0 && d[i] == '9') d[i--] = '0';
      if (i < 0) {
        d[0] = '1';
        ++ex;
      } else {
        ++d[i];
      }
    }
  }
  while (n > 1 && d[n - 1] == '0') --n;
  return static_cast<std::size_t>(LayOut(d, n, ex, o) - out);
}

std::string FormatNumber14(double value) {
  char buf[kNumber14MaxChars];
  return std::string(buf, FormatNumber14To(value, buf));
}

std::string FormatInteger(double value) {
  if (!std::isfinite(value) || std::floor(value) != value)
    throw GameError("whole number expected, got " + FormatNumber14(value));
  if (std::fabs(value) < 9.0e18) {
    char buf[24];
    auto i = static_cast<int64_t>(value);
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, i).ptr);
  }
  char buf[330];  // the largest double has 309 digits
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 0);
  return std::string(buf, r.ptr);
}

std::optional<double> ParseNumber(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const char* const start = p;
  bool neg = false;
  if (p < end && *p == '-') {
    neg = true;
    ++p;
  }
  if (p == end) return std::nullopt;

  // Hexadecimal whole number.
  if (end - p > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    const char* h = p + 2;
    for (const char* q = h; q < end; ++q)
      if (!IsHexDigit(*q)) return std::nullopt;
    double d = 0;
    auto r = std::from_chars(h, end, d, std::chars_format::hex);
    if (r.ec != std::errc() || r.ptr != end) return std::nullopt;
    return neg ? -d : d;
  }

  // Short runs of digits: the common case, exact without the library.
  if (end - p <= 15) {
    uint64_t u = 0;
    const char* q = p;
    while (q < end && IsDigit(*q)) u = u * 10 + static_cast<uint64_t>(*q++ - '0');
    if (q == end) {
      double d = static_cast<double>(u);
      return neg ? -d : d;
    }
  }

  // Check the shape: digits, optional point and digits, optional exponent.
  const char* q = p;
  int lead_magnitude = 0;  // decimal exponent of the first nonzero digit, before the exponent part
  bool seen_nonzero = false;
  int int_digits = 0;
  while (q < end && IsDigit(*q)) {
    if (*q != '0' && !seen_nonzero) seen_nonzero = true;
    if (seen_nonzero) ++int_digits;
    ++q;
  }
  std::ptrdiff_t digits = q - p;
  if (seen_nonzero) lead_magnitude = int_digits - 1;
  if (q < end && *q == '.') {
    ++q;
    const char* f = q;
    while (q < end && IsDigit(*q)) {
      if (!seen_nonzero && *q != '0') {
        seen_nonzero = true;
        lead_magnitude = -static_cast<int>(q - f) - 1;
      }
      ++q;
    }
    digits += q - f;
  }
  if (digits == 0) return std::nullopt;
  long exponent = 0;
  if (q < end && (*q == 'e' || *q == 'E')) {
    ++q;
    bool neg_exp = false;
    if (q < end && (*q == '+' || *q == '-')) neg_exp = *q++ == '-';
    if (q == end || !IsDigit(*q)) return std::nullopt;
    while (q < end && IsDigit(*q)) {
      if (exponent < 100000) exponent = exponent * 10 + (*q - '0');
      ++q;
    }
    if (neg_exp) exponent = -exponent;
  }
  if (q != end) return std::nullopt;

  double d = 0;
  auto r = std::from_chars(start, end, d, std::chars_format::general);
  if (r.ptr != end) return std::nullopt;
  if (r.ec == std::errc::result_out_of_range) {
    if (seen_nonzero && lead_magnitude + exponent < 0) return neg ? -0.0 : 0.0;
    return std::nullopt;
  }
  if (r.ec != std::errc()) return std::nullopt;
  return d;
}

}  // namespace qm
