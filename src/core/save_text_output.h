// The save writer's output and bookkeeping: the text it grows in place, the numbers it gives
// tables, and the scans for the bytes a quoted text replaces. Only the save text's own files
// include it.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/address_map.h"
#include "core/value.h"

namespace qm::save_text_detail {

// How far a write has come, for guessing the length of the whole text.
struct WriteProgress {
  std::size_t bodies = 0;              // table bodies begun
  std::size_t body_size = 0;           // entries of the body being written
  std::size_t body_left = 0;           // of which still to write, as of the last room asked for
  std::size_t tables = 0;              // tables numbered
  std::size_t tables_before_body = 0;  // of which before the body being written
};

// The text, written through raw pointers straight into the string it is handed out as. The string
// grows to a guess of the whole text's length from how far the walk has come, so that a large
// save is rarely copied and hardly more memory is touched than the text needs.
class TextBuffer {
 public:
  // room: a string whose storage is used again (what it holds is written over).
  TextBuffer(const WriteProgress& progress, std::string room)
      : text_(std::move(room)), progress_(progress) {
    text_.clear();
  }

  // Room for n more bytes; commit what was used with Advance. Every byte of the save passes
  // through here, so these stay inline and only growing is a call.
  [[gnu::always_inline]] char* Room(std::size_t n) {
    if (static_cast<std::size_t>(end_ - cursor_) < n) [[unlikely]]
      Grow(n);
    return cursor_;
  }
  [[gnu::always_inline]] void Advance(std::size_t n) { cursor_ += n; }
  // What was written up to o, in room asked for last, is committed.
  [[gnu::always_inline]] void Commit(char* o) { cursor_ = o; }
  [[gnu::always_inline]] void Put(const char* p, std::size_t n) {
    std::memcpy(Room(n), p, n);
    cursor_ += n;
  }
  template <std::size_t N>
  [[gnu::always_inline]] void Put(const char (&literal)[N]) {
    Put(literal, N - 1);
  }
  [[gnu::always_inline]] void Put(char c) {
    *Room(1) = c;
    ++cursor_;
  }
  std::string Take() {
    text_.resize(Used());
    cursor_ = end_ = nullptr;
    return std::move(text_);
  }

 private:
  static constexpr std::size_t kFirst = std::size_t{1} << 14;  // small trees stay cheap
  static constexpr std::size_t kStep = std::size_t{1} << 17;

  std::size_t Used() const {
    return cursor_ ? static_cast<std::size_t>(cursor_ - text_.data()) : 0;
  }

  [[gnu::noinline]] void Grow(std::size_t n) {
    const std::size_t used = Used();
    if (used + n > text_.capacity()) {
      // Room for a guess at the whole text: the bytes per table body so far, times the tables
      // known and those the body being written will still name at the rate it has named them,
      // with some to spare (and at most 1024 times what is written). Room not written to is
      // never touched, so a guess too high costs no memory in use; a guess too low costs a copy,
      // so room at least doubles.
      std::size_t room = std::max(kFirst, used * 2);
      const WriteProgress& p = progress_;
      double done = p.bodies == 0 ? 0.0 : static_cast<double>(p.bodies - 1);
      double tables = static_cast<double>(p.tables);
      if (p.body_size > 0) {
        const double body_done = static_cast<double>(p.body_size - p.body_left);
        done += body_done / static_cast<double>(p.body_size);
        if (body_done > 0)
          tables += static_cast<double>(p.body_left) *
                    static_cast<double>(p.tables - p.tables_before_body) / body_done;
      }
      if (done > 0) {
        const double written = static_cast<double>(used);
        const double guess = written / done * tables * 1.25;
        room = std::max(room, static_cast<std::size_t>(std::min(guess, written * 1024)));
      }
      text_.resize(used);
      text_.reserve(std::max(room, used + n));
    }
    // The string's length grows a step at a time inside its room.
    const std::size_t size = std::min(text_.capacity(), std::max(used + n, used + kStep));
    text_.resize(size);
    cursor_ = text_.data() + used;
    end_ = text_.data() + size;
  }

  std::string text_;
  char* cursor_ = nullptr;
  char* end_ = nullptr;
  const WriteProgress& progress_;
};

// Table numbers by address; the table count is known only as tables are met.
class TableNumbers {
 public:
  // The number of t, or 0 when it has none yet; a table without a number gets `next`.
  uint32_t FindOrAdd(const Table* t, uint32_t next) {
    auto [number, added] = numbers_.TryEmplace(t, next);
    return added ? 0 : number;
  }

 private:
  AddressMap<uint32_t> numbers_{1024};
};

// The bytes of a string that its quoted form replaces.
inline constexpr std::array<bool, 256> kEscaped = [] {
  std::array<bool, 256> t{};
  t['"'] = t['\\'] = t['\n'] = t['\r'] = t[0] = t[26] = true;
  return t;
}();

// The first byte at or after p that the quoted form replaces, or end. Eight bytes at a time
// while they last: a byte below 32 (line feed, carriage return, 0 and 26 among them), a quote or a
// backslash stops the run.
inline const char* FirstEscaped(const char* p, const char* end) {
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  constexpr uint64_t kHighs = 0x8080808080808080ull;
  while (end - p >= 8) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    uint64_t quote = w ^ (kOnes * '"'), backslash = w ^ (kOnes * '\\');
    uint64_t hits =
        ((w - kOnes * 32) & ~w) | ((quote - kOnes) & ~quote) | ((backslash - kOnes) & ~backslash);
    if (hits & kHighs) break;
    p += 8;
  }
  while (p < end && !kEscaped[static_cast<unsigned char>(*p)]) ++p;
  return p;
}

// Texts this short are read and copied as 16 bytes at once: a std::string keeps at least that
// much storage (its inner buffer, or a heap block of more than 16 bytes), so the bytes past the
// text are its own.
inline constexpr std::size_t kShort = 16;

// Whether any of the first n (at most kShort) bytes at p is one that the quoted form may replace:
// a byte below 32 (line feed, carriage return, 0 and 26 among them), a quote or a backslash.
[[gnu::always_inline]] inline bool HasEscapedShort(const char* p, std::size_t n) {
#if defined(__SSE2__)
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(31)), v);
  const __m128i marks =
      _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\\')));
  const auto hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(low, marks)));
  return (hits & ((1u << n) - 1)) != 0;
#else
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  constexpr uint64_t kHighs = 0x8080808080808080ull;
  auto hits = [](uint64_t w) {
    uint64_t quote = w ^ (kOnes * '"'), backslash = w ^ (kOnes * '\\');
    return (((w - kOnes * 32) & ~w) | ((quote - kOnes) & ~quote) |
            ((backslash - kOnes) & ~backslash)) &
           kHighs;
  };
  // Only the bytes of the text count; a hit can only spill into later (higher) bytes.
  auto mask = [](std::size_t bytes) {
    return bytes >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * bytes)) - 1;
  };
  uint64_t w[2];
  std::memcpy(w, p, kShort);
  if (hits(w[0]) & mask(n)) return true;
  return n > 8 && (hits(w[1]) & mask(n - 8));
#endif
}

// Asks for a whole table, with the reference counts just before it, to be brought into the cache.
[[gnu::always_inline]] inline void PrefetchTable(const Table* t) {
  const char* at = reinterpret_cast<const char*>(t) - 2 * sizeof(void*);
  for (std::size_t off = 0; off < sizeof(Table) + 2 * sizeof(void*); off += 64)
    __builtin_prefetch(at + off);
}

}  // namespace qm::save_text_detail
