// Number text of the save form, shared by its writer and its reader: whole numbers written digit
// pairs at a time, and decimal digits read eight at a time. Every byte of a save passes through
// here, so all of it stays inline. Only the save text's own files include it.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/number_text.h"

namespace qm::save_text_detail {

// A whole number in decimal at o (room for 21 bytes), a minus sign first when negative; the end.
[[gnu::always_inline]] inline char* WriteInteger(int64_t n, char* o) {
  if (n < 0) {
    *o++ = '-';
    return WriteDecimal(static_cast<uint64_t>(0) - static_cast<uint64_t>(n), o);
  }
  return WriteDecimal(static_cast<uint64_t>(n), o);
}

inline bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Eight bytes of text as one word, the first byte lowest.
[[gnu::always_inline]] inline uint64_t LoadWord(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// How many of the eight bytes of w, from the first, are decimal digits (0 to 8). A byte is a
// digit when it and the byte 6 above it both lie in 0x30..0x3F; a carry out of a byte that is no
// digit only reaches the bytes after it.
[[gnu::always_inline]] inline unsigned LeadingDigits(uint64_t w) {
  constexpr uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ull, kZeros = 0x3030303030303030ull,
                     kSixes = 0x0606060606060606ull;
  const uint64_t stops = ((w & kHigh) ^ kZeros) | (((w + kSixes) & kHigh) ^ kZeros);
  return static_cast<unsigned>(std::countr_zero(stops)) / 8;
}

// The number that eight decimal digits make, the first byte of w the highest digit.
[[gnu::always_inline]] inline uint64_t EightDigits(uint64_t w) {
  w = (w & 0x0F0F0F0F0F0F0F0Full) * 2561 >> 8;
  w = (w & 0x00FF00FF00FF00FFull) * 6553601 >> 16;
  return (w & 0x0000FFFF0000FFFFull) * 42949672960001ull >> 32;
}

// The decimal digits at p (moved past them), taken onto whole (which is exact only while there
// are at most 19 digits in all), eight at a time where the text has eight bytes left; how many
// there were.
[[gnu::always_inline]] inline std::size_t ReadDigits(const char*& p, const char* end,
                                                     uint64_t& whole) {
  const char* start = p;
  if constexpr (std::endian::native == std::endian::little) {
    while (end - p >= 8) {
      const uint64_t w = LoadWord(p);
      const unsigned n = LeadingDigits(w);
      if (n == 0) break;
      // The digits move to the high bytes, and the bytes shifted in count as leading zeros.
      whole = whole * number_text_detail::kPow10[n] + EightDigits(w << (64 - 8 * n));
      p += n;
      if (n < 8) return static_cast<std::size_t>(p - start);
    }
  }
  while (p < end && IsDigit(*p)) whole = whole * 10 + static_cast<uint64_t>(*p++ - '0');
  return static_cast<std::size_t>(p - start);
}

// The powers of ten that are exact as doubles and small enough for a reader's fast path.
inline constexpr double kTens[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

}  // namespace qm::save_text_detail
