// The save reader's scan of the text: blanks and comments with their lines, words, numbers and
// quoted texts, and the errors that name the line. The reader builds the tree on top of it. Only
// the save text's own files include it.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/number_text.h"
#include "core/save_text.h"
#include "core/save_text_numbers.h"

namespace qm::save_text_detail {

// A read that cannot go on: the whole error text, file and line included.
struct ReadFailure {
  std::string text;
};

inline constexpr std::array<bool, 256> kBlank = [] {
  std::array<bool, 256> t{};
  t[' '] = t['\t'] = t['\r'] = t['\n'] = true;
  return t;
}();

inline constexpr std::array<bool, 256> kLiteralStop = [] {
  std::array<bool, 256> t{};
  t['"'] = t['\\'] = t['\n'] = true;
  return t;
}();

// The first byte at or after p that ends a run of plain literal bytes (a quote, a backslash or a
// line feed), or end. Many bytes at a time while they last.
inline const char* LiteralStop(const char* p, const char* end) {
#if defined(__SSE2__)
  // Sixteen bytes at a time where the processor compares them side by side.
  const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\'),
                line_feed = _mm_set1_epi8('\n');
  while (end - p >= 16) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i hits =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)),
                     _mm_cmpeq_epi8(v, line_feed));
    if (auto m = static_cast<unsigned>(_mm_movemask_epi8(hits))) return p + std::countr_zero(m);
    p += 16;
  }
#endif
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  constexpr uint64_t kHighs = 0x8080808080808080ull;
  auto has_byte = [](uint64_t w, unsigned char b) {
    uint64_t x = w ^ (kOnes * b);
    return (x - kOnes) & ~x & kHighs;
  };
  while (end - p >= 8) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    if (uint64_t m = has_byte(w, '"') | has_byte(w, '\\') | has_byte(w, '\n')) {
      // On a little-endian machine the lowest flagged byte is the first stop: a borrow only runs
      // towards higher bytes.
      if constexpr (std::endian::native == std::endian::little) return p + std::countr_zero(m) / 8;
      break;
    }
    p += 8;
  }
  while (p < end && !kLiteralStop[static_cast<unsigned char>(*p)]) ++p;
  return p;
}

// The first line feed at or after p, or end.
inline const char* LineEnd(const char* p, const char* end) {
#if defined(__SSE2__)
  const __m128i line_feed = _mm_set1_epi8('\n');
  while (end - p >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    if (auto m = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, line_feed))))
      return p + std::countr_zero(m);
    p += 16;
  }
#endif
  const void* nl = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
  return nl ? static_cast<const char*>(nl) : end;
}

inline bool IsWordChar(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

inline constexpr std::string_view kByte26 = "string.char(26)";

// A key or a text as read, before it becomes a value.
struct Token {
  enum Kind : uint8_t { kNumber, kText, kDecoded, kTable };
  Kind kind = kNumber;
  uint32_t size = 0;  // kText: the length
  union {
    double number = 0;
    const char* text;   // kText: a literal without escapes, in the save text itself
    std::size_t index;  // kDecoded: in decoded_; kTable: the table's number - 1
  };
};

// Where the reader is in the text, and the reads of its smallest parts: each moves past what it
// read, counts the line feeds it passes and fails with the line it stopped on.
class SaveTextScanner {
 protected:
  SaveTextScanner(std::string_view text, const std::string& name)
      : p_(text.data()), end_(text.data() + text.size()), name_(name) {}

  double ReadNumber() {
    const char* start = p_;
    bool negative = *p_ == '-';
    if (negative) ++p_;
    // The digits before and after the point as one whole number; only used when there are few
    // enough of them for it to be exact.
    uint64_t whole = 0;
    std::size_t count = ReadDigits(p_, end_, whole);
    if (count == 0) Fail("digit expected in a number");
    std::size_t fraction = 0;
    if (p_ < end_ && *p_ == '.') {
      ++p_;
      fraction = ReadDigits(p_, end_, whole);
      if (fraction == 0) Fail("digit expected after the decimal point");
      count += fraction;
    }
    // Up to 15 digits the whole number and the power of ten are exact as doubles, so one
    // division gives the nearest double to the number, as the full reader would.
    bool plain = count <= 15;
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
      ++p_;
      if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (!Digits()) Fail("digit expected in the exponent");
      plain = false;
    }
    if (plain) {
      double d = static_cast<double>(whole);
      if (fraction != 0) d /= kTens[fraction];
      return negative ? -d : d;
    }
    return NumberOf(start);
  }

  double ReadWholeNumber() {
    const char* start = p_;
    if (*p_ == '-') ++p_;
    if (!Digits()) Fail("digit expected in a number key");
    if (p_ < end_ && (*p_ == '.' || *p_ == 'e' || *p_ == 'E'))
      Fail("whole number expected as a key");
    return NumberOf(start);
  }

  double NumberOf(const char* start) {
    auto len = static_cast<std::size_t>(p_ - start);
    if (len > kSaveMaxNumberChars) Fail("number too long");
    auto d = ParseNumber(std::string_view(start, len));
    if (!d) Fail("number out of range");
    return *d;
  }

  bool Digits() {
    const char* start = p_;
    while (p_ < end_ && IsDigit(*p_)) ++p_;
    return p_ != start;
  }

  // One or more pieces joined by "..": double-quoted literals and string.char(26).
  Token ReadString() {
    Token t;
    if (p_ < end_ && *p_ == '"') {
      // The common case: one literal without escapes, with a comma or a bracket after it.
      const char* q = LiteralStop(p_ + 1, end_);
      if (end_ - q >= 2 && *q == '"' && (q[1] == ',' || q[1] == ']')) {
        t.kind = Token::kText;
        t.text = p_ + 1;
        t.size = static_cast<uint32_t>(q - t.text);
        p_ = q + 1;
        return t;
      }
    }
    // Decoded into a text of the body's own, kept for reuse from one body to the next.
    if (decoded_used_ == decoded_.size()) decoded_.emplace_back();
    t.kind = Token::kDecoded;
    t.index = decoded_used_++;
    std::string& s = decoded_[t.index];
    s.clear();
    ReadPiece(s);
    for (;;) {
      Skip();
      if (!(end_ - p_ >= 2 && p_[0] == '.' && p_[1] == '.')) return t;
      p_ += 2;
      Skip();
      ReadPiece(s);
    }
  }

  void ReadPiece(std::string& s) {
    if (p_ < end_ && *p_ == '"') {
      ReadLiteral(s);
    } else if (static_cast<std::size_t>(end_ - p_) >= kByte26.size() &&
               std::string_view(p_, kByte26.size()) == kByte26) {
      s.push_back(26);
      p_ += kByte26.size();
    } else {
      Fail("string expected");
    }
  }

  void ReadLiteral(std::string& s) {
    std::size_t start_line = line_;
    ++p_;  // '"'
    const char* run = p_;
    for (;;) {
      p_ = LiteralStop(p_, end_);
      if (p_ == end_) FailAt(start_line, "unfinished string");
      char c = *p_;
      if (c == '\n') {
        ++line_;
        ++p_;
        continue;
      }
      s.append(run, static_cast<std::size_t>(p_ - run));
      ++p_;
      if (c == '"') return;
      if (p_ == end_) FailAt(start_line, "unfinished string");
      c = *p_++;
      switch (c) {
        case '"':
          s.push_back('"');
          break;
        case '\\':
          s.push_back('\\');
          break;
        case 'n':
          s.push_back('\n');
          break;
        case 'r':
          s.push_back('\r');
          break;
        default: {
          if (!IsDigit(c)) Fail("invalid escape sequence in a string");
          int v = c - '0';
          for (int i = 0; i < 2 && p_ < end_ && IsDigit(*p_); ++i) v = v * 10 + (*p_++ - '0');
          if (v > 255) Fail("escape sequence above 255 in a string");
          s.push_back(static_cast<char>(v));
        }
      }
      run = p_;
    }
  }

  // Whitespace and comments; counts lines.
  [[gnu::always_inline]] void Skip() {
    if (p_<end_&& static_cast<unsigned char>(*p_)> ' ' && *p_ != '-') return;
    SkipSlow();
  }
  [[gnu::noinline]] void SkipSlow() {
    // The usual gap between entries: a line feed and the three spaces before the next entry.
    if (end_ - p_ >= 5 && std::memcmp(p_, "\n   ", 4) == 0) {
      p_ += 4;
      ++line_;
      if (static_cast<unsigned char>(*p_) > ' ' && *p_ != '-') return;
    }
    for (;;) {
      while (p_ < end_ && kBlank[static_cast<unsigned char>(*p_)]) line_ += *p_++ == '\n';
      if (end_ - p_ >= 2 && p_[0] == '-' && p_[1] == '-') {
        const void* nl = std::memchr(p_, '\n', static_cast<std::size_t>(end_ - p_));
        p_ = nl ? static_cast<const char*>(nl) : end_;
        continue;
      }
      return;
    }
  }

  // A word that is not the start of a longer one.
  template <std::size_t N>
  bool Word(const char (&word)[N]) {
    constexpr std::size_t n = N - 1;
    if (static_cast<std::size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0) return false;
    if (p_ + n < end_ && IsWordChar(p_[n])) return false;
    p_ += n;
    return true;
  }

  void Expect(char c, const char* what) {
    if (p_ == end_ || *p_ != c) Fail(what);
    ++p_;
  }

  [[noreturn]] void Fail(const std::string& what) { FailAt(line_, what); }
  [[noreturn]] void FailAt(std::size_t line, const std::string& what) {
    throw ReadFailure{name_ + ":" + std::to_string(line) + ": " + what};
  }

  const char* p_;
  const char* const end_;
  const std::string& name_;
  std::size_t line_ = 1;
  std::vector<std::string> decoded_;  // its texts with escapes, decoded
  std::size_t decoded_used_ = 0;
};

}  // namespace qm::save_text_detail
