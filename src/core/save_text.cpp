// The save text form: a breadth-first writer and a single-pass, non-recursive reader.
#include "core/save_text.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/error.h"
#include "core/number_text.h"
#include "core/tree_release.h"

namespace qm {

namespace {

// ---------------------------------------------------------------------------------------------
// Writing

// How far a write has come, for guessing the length of the whole text.
struct WriteProgress {
  std::size_t bodies = 0;     // table bodies begun
  std::size_t body_size = 0;  // entries of the body being written
  std::size_t body_left = 0;  // of which still to write, as of the last room asked for
  std::size_t tables = 0;     // tables numbered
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

// Table numbers by address: open addressing, the table count is known only as tables are met.
class TableNumbers {
 public:
  TableNumbers() : slots_(1024) {}

  // The number of t, or 0 when it has none yet; a table without a number gets `next`.
  uint32_t FindOrAdd(const Table* t, uint32_t next) {
    std::size_t mask = slots_.size() - 1;
    std::size_t i = Hash(t) & mask;
    while (slots_[i].table) {
      if (slots_[i].table == t) return slots_[i].number;
      i = (i + 1) & mask;
    }
    slots_[i] = {t, next};
    if (++count_ * 2 > slots_.size()) Grow();
    return 0;
  }

 private:
  struct Slot {
    const Table* table = nullptr;
    uint32_t number = 0;
  };
  static std::size_t Hash(const Table* t) {
    return static_cast<std::size_t>((reinterpret_cast<uintptr_t>(t) >> 4) * 0x9E3779B97F4A7C15ull >>
                                    17);
  }
  void Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    std::size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
      if (!s.table) continue;
      std::size_t i = Hash(s.table) & mask;
      while (slots_[i].table) i = (i + 1) & mask;
      slots_[i] = s;
    }
  }
  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

// The bytes of a string that its quoted form replaces.
constexpr std::array<bool, 256> kEscaped = [] {
  std::array<bool, 256> t{};
  t['"'] = t['\\'] = t['\n'] = t['\r'] = t[0] = t[26] = true;
  return t;
}();

// The first byte at or after p that the quoted form replaces, or end. Eight bytes at a time
// while they last: a byte below 32 (line feed, carriage return, 0 and 26 among them), a quote or a
// backslash stops the run.
const char* FirstEscaped(const char* p, const char* end) {
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  constexpr uint64_t kHighs = 0x8080808080808080ull;
  while (end - p >= 8) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    uint64_t quote = w ^ (kOnes * '"'), backslash = w ^ (kOnes * '\\');
    uint64_t hits = ((w - kOnes * 32) & ~w) | ((quote - kOnes) & ~quote) |
                    ((backslash - kOnes) & ~backslash);
    if (hits & kHighs) break;
    p += 8;
  }
  while (p < end && !kEscaped[static_cast<unsigned char>(*p)]) ++p;
  return p;
}

[[gnu::always_inline]] inline char* WriteInteger(int64_t n, char* o) {
  if (n < 0) {
    *o++ = '-';
    return WriteDecimal(static_cast<uint64_t>(0) - static_cast<uint64_t>(n), o);
  }
  return WriteDecimal(static_cast<uint64_t>(n), o);
}

// Texts this short are read and copied as 16 bytes at once: a std::string keeps at least that
// much storage (its inner buffer, or a heap block of more than 16 bytes), so the bytes past the
// text are its own.
constexpr std::size_t kShort = 16;

// Whether any of the first n (at most kShort) bytes at p is one that the quoted form may replace:
// a byte below 32 (line feed, carriage return, 0 and 26 among them), a quote or a backslash.
[[gnu::always_inline]] inline bool HasEscapedShort(const char* p, std::size_t n) {
#if defined(__SSE2__)
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(31)), v);
  const __m128i marks = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')),
                                     _mm_cmpeq_epi8(v, _mm_set1_epi8('\\')));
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
  auto mask = [](std::size_t bytes) { return bytes >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * bytes)) - 1; };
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

class SaveWriter {
 public:
  explicit SaveWriter(std::string room) : out_(progress_, std::move(room)) {}

  std::string Write(const Table* root) {
    out_.Put("return {\n");
    Number(root);
    for (std::size_t n = 0; n < order_.size(); ++n) {
      current_ = n + 1;
      progress_.bodies = current_;
      // The walk goes breadth-first over tables laid out in any order: ask early for the tables
      // to come, then for their entries once those tables are in, then for what those hold.
      if (n + 24 < order_.size()) PrefetchTable(order_[n + 24]);
      if (n + 12 < order_.size()) order_[n + 12]->PrefetchEntries();
      if (n + 4 < order_.size()) order_[n + 4]->PrefetchHeld(0, kAhead);
      PutBody(*order_[n]);
    }
    out_.Put('}');
    return out_.Take();
  }

 private:
  // Room for an entry that is simple: indent, a key of a short text, a whole number or a table,
  // a value of a short text, a number, a boolean or a table, and the comma and line end.
  static constexpr std::size_t kSimpleEntry = 64;
  static constexpr std::size_t kRoomEntries = 256;  // asked for at most at once
  static constexpr std::size_t kAhead = 16;

  // One table's comment and body. Simple entries are written through one pointer into room
  // asked for once; anything longer asks for its own room, and then again for the rest.
  void PutBody(const Table& t) {
    Cursor c;
    c.left = t.Size();
    c.roomy = std::min(c.left, kRoomEntries);
    progress_.body_size = progress_.body_left = c.left;
    progress_.tables_before_body = order_.size();
    char* o = out_.Room(40 + c.roomy * kSimpleEntry);
    std::memcpy(o, "-- Table: {", 11);
    o = WriteDecimal(current_, o + 11);
    std::memcpy(o, "}\n{\n", 4);
    c.o = o + 4;
    for (const Value& v : t.ListPart()) PutEntry(t, c, nullptr, v);
    t.ForEachKeyed([&](const Value& k, const Value& v) { PutEntry(t, c, &k, v); });
    std::memcpy(c.o, "},\n", 3);
    out_.Commit(c.o + 3);
  }

  // Where a body's entries go: the next byte, the entries the room asked for still holds, the
  // entries still to write, and how many were written.
  struct Cursor {
    char* o = nullptr;
    std::size_t roomy = 0;
    std::size_t left = 0;
    std::size_t done = 0;
  };

  // One entry of t (k is null in the list part), with its indent, comma and line end.
  [[gnu::always_inline]] void PutEntry(const Table& t, Cursor& c, const Value* k, const Value& v) {
    // Along a long table, what lies kAhead entries on is asked for as the walk goes.
    if (++c.done % kAhead == 0) [[unlikely]]
      t.PrefetchHeld(c.done + kAhead, kAhead);
    if (c.roomy == 0) [[unlikely]]
      c.o = MoreRoom(c);
    --c.left;
    --c.roomy;
    char* o = c.o;
    std::memcpy(o, "   ", 3);
    char* at = o + 3;
    if (k) {
      if (char* after = SimpleKey(*k, at)) [[likely]] {
        at = after;
      } else {
        at = PutLongKey(*k, at, c.roomy);
      }
    }
    if (char* end = SimpleValue(v, at)) [[likely]] {
      std::memcpy(end, ",\n", 2);
      c.o = end + 2;
      return;
    }
    c.o = PutLongValue(v, at, c.roomy);
  }

  // Room for the next entries of a long body.
  [[gnu::noinline]] char* MoreRoom(Cursor& c) {
    out_.Commit(c.o);
    progress_.body_left = c.left;
    c.roomy = std::min(c.left, kRoomEntries);
    return out_.Room(8 + c.roomy * kSimpleEntry);
  }

  // A key that is not simple, with room of its own; where its value goes.
  [[gnu::noinline]] char* PutLongKey(const Value& k, char* at, std::size_t roomy) {
    out_.Commit(at);
    out_.Put('[');
    PutKey(k);
    out_.Put("]=");
    return out_.Room(8 + (roomy + 1) * kSimpleEntry);
  }

  // A value that is not simple, with room of its own, and its comma and line end; where the
  // next entry goes.
  [[gnu::noinline]] char* PutLongValue(const Value& v, char* at, std::size_t roomy) {
    out_.Commit(at);
    PutValue(v);
    out_.Put(",\n");
    return out_.Room(8 + roomy * kSimpleEntry);
  }

  // `[key]=` at o for a key of a short text without escapes, a whole number or a table; the end
  // of what was written, or nullptr (nothing written that counts) for any other key.
  char* SimpleKey(const Value& k, char* o) {
    if (k.IsString()) {
      const std::string& s = k.AsString();
      const std::size_t n = s.size();
      if (n > kShort || HasEscapedShort(s.data(), n)) return nullptr;
      o[0] = '[';
      o[1] = '"';
      std::memcpy(o + 2, s.data(), kShort);  // the bytes past the text are written over next
      std::memcpy(o + 2 + n, "\"]=", 3);
      return o + n + 5;
    }
    if (k.IsTable()) {
      std::memcpy(o, "[{", 2);
      o = WriteDecimal(Number(k.AsTable()), o + 2);
      std::memcpy(o, "}]=", 3);
      return o + 3;
    }
    if (k.IsNumber()) {
      double d = k.AsNumber();
      if (!(d > -1e18 && d < 1e18) || std::floor(d) != d) return nullptr;  // refused or long
      *o = '[';
      o = WriteInteger(static_cast<int64_t>(d), o + 1);
      std::memcpy(o, "]=", 2);
      return o + 2;
    }
    return nullptr;
  }

  // A value of at most kSimpleEntry - 32 bytes at o: its end, or nullptr when it is longer (a
  // text of more than kShort bytes or with escapes) or refused (a nil or a number not finite).
  char* SimpleValue(const Value& v, char* o) {
    switch (v.kind()) {
      case Value::Kind::Number: {
        double d = v.AsNumber();
        // Whole numbers below 10^14 are their own digits (minus zero is written elsewhere).
        if (d > -1e14 && d < 1e14) {
          auto i = static_cast<int64_t>(d);
          if (static_cast<double>(i) == d && (i != 0 || !std::signbit(d))) return WriteInteger(i, o);
        }
        if (!std::isfinite(d)) return nullptr;
        return o + FormatNumber14To(d, o);
      }
      case Value::Kind::String: {
        const std::string& s = v.AsString();
        const std::size_t n = s.size();
        if (n > kShort || HasEscapedShort(s.data(), n)) return nullptr;
        o[0] = '"';
        std::memcpy(o + 1, s.data(), kShort);
        o[n + 1] = '"';
        return o + n + 2;
      }
      case Value::Kind::Boolean:
        if (v.AsBool()) {
          std::memcpy(o, "true", 4);
          return o + 4;
        }
        std::memcpy(o, "false", 5);
        return o + 5;
      case Value::Kind::Table:
        *o = '{';
        o = WriteDecimal(Number(v.AsTable()), o + 1);
        *o = '}';
        return o + 1;
      case Value::Kind::Nil:
        return nullptr;
    }
    return nullptr;
  }

  // The number of a table, giving the next one to a table met for the first time.
  uint32_t Number(const Table* t) {
    auto next = static_cast<uint32_t>(order_.size() + 1);
    uint32_t n = numbers_.FindOrAdd(t, next);
    if (n) return n;
    Add(t);
    return next;
  }

  // The same for a reference met in an entry. A table with no other owner than this reference
  // is met exactly once, so it needs no place among the numbers to look up. (An owning root's
  // count is its tree's, not the table's.)
  uint32_t Number(const TableRef& t) {
    if (t.use_count() == 1 && !t->IsOwnedRoot()) {
      Add(t.get());
      return static_cast<uint32_t>(order_.size());
    }
    return Number(t.get());
  }

  void Add(const Table* t) {
    if (order_.size() == kSaveMaxTables) [[unlikely]]
      Refuse("more than " + std::to_string(kSaveMaxTables) + " tables");
    order_.push_back(t);
    progress_.tables = order_.size();
  }

  void PutTable(const TableRef& t) {
    char* o = out_.Room(16);
    *o = '{';
    o = WriteDecimal(Number(t), o + 1);
    *o = '}';
    out_.Commit(o + 1);
  }

  void PutValue(const Value& v) {
    switch (v.kind()) {
      case Value::Kind::Number: {
        double d = v.AsNumber();
        if (!std::isfinite(d)) Refuse("a number that is not finite (" + FormatNumber14(d) + ")");
        out_.Advance(FormatNumber14To(d, out_.Room(kNumber14MaxChars)));
        return;
      }
      case Value::Kind::String:
        PutQuoted(v.AsString());
        return;
      case Value::Kind::Boolean:
        if (v.AsBool())
          out_.Put("true");
        else
          out_.Put("false");
        return;
      case Value::Kind::Table:
        PutTable(v.AsTable());
        return;
      case Value::Kind::Nil:
        Refuse("a nil value");
        return;
    }
  }

  void PutKey(const Value& k) {
    switch (k.kind()) {
      case Value::Kind::Number: {
        double d = k.AsNumber();
        if (!std::isfinite(d)) Refuse("a key that is not finite (" + FormatNumber14(d) + ")");
        if (std::floor(d) != d) Refuse("a number key with a fraction (" + FormatNumber14(d) + ")");
        if (std::fabs(d) < 9.0e18) {
          char* o = out_.Room(24);
          out_.Advance(
              static_cast<std::size_t>(std::to_chars(o, o + 24, static_cast<int64_t>(d)).ptr - o));
        } else {
          std::string s = FormatInteger(d);
          out_.Put(s.data(), s.size());
        }
        return;
      }
      case Value::Kind::String:
        PutQuoted(k.AsString());
        return;
      case Value::Kind::Table:
        PutTable(k.AsTable());
        return;
      case Value::Kind::Boolean:
        Refuse(std::string("a boolean key (") + (k.AsBool() ? "true" : "false") + ")");
        return;
      case Value::Kind::Nil:
        Refuse("a nil key");
        return;
    }
  }

  void PutQuoted(const std::string& s) {
    const char* p = s.data();
    const std::size_t n = s.size();
    if (n <= kShort && !HasEscapedShort(p, n)) {
      char* o = out_.Room(kShort + 2);
      o[0] = '"';
      std::memcpy(o + 1, p, kShort);
      o[n + 1] = '"';
      out_.Advance(n + 2);
      return;
    }
    const char* const end = p + n;
    const char* first = FirstEscaped(p, end);
    if (first == end) {  // the common case: the text as it stands, in quotes
      char* o = out_.Room(n + 2);
      o[0] = '"';
      std::memcpy(o + 1, p, n);
      o[n + 1] = '"';
      out_.Advance(n + 2);
      return;
    }
    out_.Put('"');
    const char* run = p;
    for (p = first; p < end; ++p) {
      auto c = static_cast<unsigned char>(*p);
      if (!kEscaped[c]) continue;
      out_.Put(run, static_cast<std::size_t>(p - run));
      run = p + 1;
      switch (c) {
        case '"':
          out_.Put("\\\"");
          break;
        case '\\':
          out_.Put("\\\\");
          break;
        case '\n':
          out_.Put("\\n");
          break;
        case '\r':
          out_.Put("\\r");
          break;
        case 0:
          out_.Put("\\000");
          break;
        default:
          out_.Put("\"..string.char(26)..\"");
          break;
      }
    }
    out_.Put(run, static_cast<std::size_t>(p - run));
    out_.Put('"');
  }

  [[noreturn]] void Refuse(const std::string& what) {
    throw GameError("cannot write " + what + " to a save (table {" + std::to_string(current_) +
                    "})");
  }

  TableNumbers numbers_;
  std::vector<const Table*> order_;
  std::size_t current_ = 0;
  WriteProgress progress_;
  TextBuffer out_;
};

// ---------------------------------------------------------------------------------------------
// Reading

struct ReadFailure {
  std::string text;
};

constexpr std::array<bool, 256> kBlank = [] {
  std::array<bool, 256> t{};
  t[' '] = t['\t'] = t['\r'] = t['\n'] = true;
  return t;
}();

constexpr std::array<bool, 256> kLiteralStop = [] {
  std::array<bool, 256> t{};
  t['"'] = t['\\'] = t['\n'] = true;
  return t;
}();

// The first byte at or after p that ends a run of plain literal bytes (a quote, a backslash or a
// line feed), or end. Many bytes at a time while they last.
const char* LiteralStop(const char* p, const char* end) {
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
const char* LineEnd(const char* p, const char* end) {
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

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsWordChar(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

constexpr std::string_view kByte26 = "string.char(26)";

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

// The powers of ten that are exact as doubles and small enough for a reader's fast path.
constexpr double kTens[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Tables of one read, made side by side in the order the reader meets them: a few large blocks
// in place of a heap allocation for each table, and a tree laid out the way a walk goes through
// it. A block goes once the reader is done with it and the last of its tables has gone, so a
// table kept from a tree that was let go keeps its block's memory. The count is atomic: tables
// may be let go on any thread.
class TableBlock {
 public:
  static constexpr std::size_t kBytes = std::size_t{64} << 10;
  static constexpr std::size_t kTableRoom = 512;  // more than a table with its counts takes

  // Room for n bytes, or nullptr when the block is full. Only the reader calls it, and Take and
  // Hold only while it has not given the block up.
  void* Take(std::size_t n) {
    constexpr std::size_t kAlign = alignof(std::max_align_t);
    n = (n + kAlign - 1) / kAlign * kAlign;
    if (static_cast<std::size_t>(end_ - next_) < n) return nullptr;
    void* p = next_;
    next_ += n;
    return p;
  }
  // A table is made for the block (in it or, when it has no room, on the heap). The reader counts
  // them on its own and adds them to the holders when it is done with the block.
  void Hold() { ++made_; }
  bool Holds(const void* p) const {
    return static_cast<const char*>(p) >= bytes_ && static_cast<const char*>(p) < end_;
  }
  // Too full for another table.
  bool Full() const { return static_cast<std::size_t>(end_ - next_) < kTableRoom; }
  // One of its tables went.
  void Give() {
    if (holders_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }
  // The reader is done with it: its hold becomes one for each table made.
  void Done() {
    if (holders_.fetch_sub(kReaderHold - made_, std::memory_order_acq_rel) == kReaderHold - made_)
      delete this;
  }

 private:
  alignas(std::max_align_t) char bytes_[kBytes];
  char* next_ = bytes_;
  char* const end_ = bytes_ + kBytes;
  // Until the reader is done with it, a hold that outweighs any count of tables; tables that
  // went meanwhile are taken off it already.
  static constexpr std::size_t kReaderHold = std::size_t{1} << 62;
  std::atomic<std::size_t> holders_{kReaderHold};
  std::size_t made_ = 0;  // tables made for it
};

// The allocator of a table (and its counts) in a block; a table too big for what is left of the
// block, which never happens with the reader's sizes, goes to the heap. Either way the table
// holds its block until it goes.
template <class T>
struct BlockAllocator {
  using value_type = T;
  explicit BlockAllocator(TableBlock* b) : block(b) {}
  template <class U>
  BlockAllocator(const BlockAllocator<U>& other) : block(other.block) {}
  T* allocate(std::size_t n) {
    if (void* p = block->Take(n * sizeof(T))) {
      block->Hold();
      return static_cast<T*>(p);
    }
    T* p = std::allocator<T>().allocate(n);
    block->Hold();
    return p;
  }
  void deallocate(T* p, std::size_t n) {
    if (!block->Holds(p)) std::allocator<T>().deallocate(p, n);
    block->Give();
  }
  template <class U>
  bool operator==(const BlockAllocator<U>& other) const {
    return block == other.block;
  }
  TableBlock* block;
};

class SaveReader {
 public:
  SaveReader(std::string_view text, const std::string& name)
      : p_(text.data()), end_(text.data() + text.size()), name_(name), counted_to_(text.data()) {
    // A rough guess from the size of a typical table body, to spare most regrowing.
    tables_.reserve(std::min(kSaveMaxTables, text.size() / 128 + 16));
  }

  ~SaveReader() {
    // Break every link first, so that no cycle outlives a failed read.
    if (!keep_) {
      HoldAll();
      for (auto& t : tables_) t.table->Clear();
    }
    tree_.clear();
    replaced_.clear();
    tables_.clear();
    for (TableBlock* b : blocks_) b->Done();
  }

  SaveReadResult Read() {
    try {
      return ReadText();
    } catch (const ReadFailure& f) {
      return {nullptr, f.text};
    } catch (const GameError& e) {
      return {nullptr, name_ + ":" + std::to_string(line_) + ": " + e.what()};
    } catch (const std::bad_alloc&) {
      return {nullptr, name_ + ": out of memory"};
    } catch (const std::length_error&) {
      return {nullptr, name_ + ": out of memory"};
    }
  }

 private:
  SaveReadResult ReadText() {
    Skip();
    if (p_ == end_) return {nullptr, "empty tables"};
    if (!Word("return")) Fail("'return' expected");
    Skip();
    if (p_ == end_) return {nullptr, "empty tables"};
    Expect('{', "'{' expected after 'return'");
    for (;;) {
      // The line the writer puts before each body, "-- Table: {n}", and the body's brace.
      if (end_ - p_ >= 13 && std::memcmp(p_, "\n-- Table: {", 12) == 0) {
        // Its number and the brace, as the writer puts them; any other comment to its line end.
        const char* nl = p_ + 12;
        while (nl < end_ && IsDigit(*nl)) ++nl;
        if (end_ - nl >= 3 && nl[0] == '}' && nl[1] == '\n') {
          ++nl;
        } else {
          nl = LineEnd(p_ + 12, end_);
        }
        if (end_ - nl >= 2 && nl[1] == '{') {
          line_ += 2;
          p_ = nl + 1;
        }
      }
      Skip();
      if (p_ == end_) Fail("'}' expected to close the list of tables");
      if (*p_ == '}') {
        ++p_;
        break;
      }
      if (*p_ != '{') Fail("'{' (a table) or '}' expected");
      ReadBody();
      Skip();
      Expect(',', "',' expected after a table");
    }
    Skip();
    if (p_ != end_) Fail("end of text expected after the final '}'");
    if (bodies_ == 0) return {nullptr, "empty tables"};
    if (tables_.size() > bodies_) {
      const Numbered& m = tables_[bodies_];
      FailAt(m.line, "table {" + std::to_string(m.mentioned_as) + "} has no body");
    }
    keep_ = true;
    return {Finish(), {}};
  }

  // The root to hand out. Tables the root does not reach are emptied, so that tables referring
  // to each other cannot keep one another; a tree that reaches a table twice (shared or in a
  // cycle) is handed out through an owning root, so that letting go of it frees its cycles.
  TableRef Finish() {
    // The writer numbers tables in the order it meets them, so each one is first mentioned in
    // the body of an earlier one: then all are reached, unless an entry was written over.
    const bool all_reached = !lossy_ && !out_of_order_;
    std::vector<bool> reached;
    if (!all_reached) {
      HoldAll();
      reached = Reached();
      for (std::size_t i = 0; i < tables_.size(); ++i)
        if (!reached[i]) tables_[i].table->Clear();
    }
    bool shared = shared_;
    if (!all_reached) {
      shared = tables_[0].refs > 0;
      for (std::size_t i = 1; i < tables_.size() && !shared; ++i)
        shared = reached[i] && tables_[i].refs > 1;
    }
    // A root that no entry refers to is still the reader's own.
    if (!shared) return std::move(tables_[0].owner);
    std::vector<std::weak_ptr<Table>> tree;
    if (all_reached) {
      tree = std::move(tree_);
    } else {
      tree.reserve(tables_.size());
      for (std::size_t i = 0; i < tables_.size(); ++i)
        if (reached[i]) tree.push_back(tables_[i].table->weak_from_this());
    }
    const Numbered& root = tables_[0];
    return OwnTree(root.owner ? root.owner : root.table->shared_from_this(), std::move(tree));
  }

  // Which tables the root reaches, by number - 1.
  std::vector<bool> Reached() const {
    std::unordered_map<const Table*, std::size_t> number;
    number.reserve(tables_.size());
    for (std::size_t i = 0; i < tables_.size(); ++i) number.emplace(tables_[i].table, i);
    std::vector<bool> reached(tables_.size(), false);
    std::vector<const Table*> todo{tables_[0].table};
    reached[0] = true;
    while (!todo.empty()) {
      const Table* t = todo.back();
      todo.pop_back();
      t->ForEachTableRef([&](const TableRef& child) {
        std::size_t i = number.at(child.get());
        if (!reached[i]) {
          reached[i] = true;
          todo.push_back(child.get());
        }
      });
    }
    return reached;
  }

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

  // One table body, its entries made in the table as they are read, in room made ahead for the
  // body's lines. Until a number key, which may name a position, keys and positions cannot meet:
  // list values and keyed entries go to their parts side by side, and a later entry for a key
  // replaces an earlier one once the body is read. From a number key on, each entry is stored in
  // the order written.
  void ReadBody() {
    ++p_;  // '{'
    if (bodies_ == kSaveMaxTables) Fail("too many tables");
    ++bodies_;
    // The writer numbers tables in the order it meets them, so each one after the root is first
    // mentioned in the body of an earlier one; then the root reaches them all, unless an entry
    // is written over.
    if (bodies_ > 1 && (tables_.size() < bodies_ || tables_[bodies_ - 1].first_body == 0))
      out_of_order_ = true;
    std::size_t lines_list = 0, lines_keyed = 0;
    CountBody(lines_list, lines_keyed);
    Body body{*TableNumbered(bodies_), lines_list, lines_keyed};
    decoded_used_ = 0;
    for (;;) {
      // The usual entry, as the writer lays it out: a line of its own, a key of plain text and
      // the value right after the '='.
      if (end_ - p_ >= 7 && std::memcmp(p_, "\n   [\"", 6) == 0) {
        const char* key = p_ + 6;
        const char* q = LiteralStop(key, end_);
        if (end_ - q >= 5 && q[0] == '"' && q[1] == ']' && q[2] == '=' &&
            static_cast<unsigned char>(q[3]) > ' ' && !(q[3] == '-' && q[4] == '-')) {
          ++line_;
          const std::string_view text(key, static_cast<std::size_t>(q - key));
          body.Seen(uint64_t{1} << (SmallHash(text) & 63));
          p_ = q + 3;
          if (!body.one_by_one) [[likely]] {
            ++body.written;
            ReadValueInto([&](auto&& v) { body.fill.Keyed(text, std::forward<decltype(v)>(v)); });
          } else {
            Token t;
            t.kind = Token::kText;
            t.text = text.data();
            t.size = static_cast<uint32_t>(text.size());
            StoreKeyed(body, t);
          }
          EntryComma();
          continue;
        }
      } else if (end_ - p_ >= 6 && std::memcmp(p_, "\n   ", 4) == 0 && p_[4] != '[' &&
                 p_[4] != '}' && static_cast<unsigned char>(p_[4]) > ' ' &&
                 !(p_[4] == '-' && p_[5] == '-')) {
        // The same for a value of the list part.
        ++line_;
        p_ += 4;
        PutListValue(body);
        EntryComma();
        continue;
      } else if (end_ - p_ >= 2 && p_[0] == '\n' && p_[1] == '}') {
        ++line_;
        p_ += 2;
        break;
      }
      Skip();
      if (p_ == end_) Fail("'}' expected to close table {" + std::to_string(bodies_) + "}");
      if (*p_ == '}') {
        ++p_;
        break;
      }
      if (*p_ == '[') {
        ++p_;
        Skip();
        uint64_t bit = 0;
        const Token key = ReadKey(bit);
        body.Seen(bit);
        Skip();
        Expect(']', "']' expected after a key");
        Skip();
        Expect('=', "'=' expected after a key");
        Skip();
        if (key.kind == Token::kNumber && !body.one_by_one) {
          // What came before goes in as it is; what follows is stored entry by entry.
          body.fill.Finish(body.repeats, &replaced_);
          body.one_by_one = true;
        }
        if (body.one_by_one) {
          StoreKeyed(body, key);
        } else {
          ++body.written;
          ReadValueInto([&](auto&& v) {
            MakeKey(key, [&](auto&& k) {
              body.fill.Keyed(std::forward<decltype(k)>(k), std::forward<decltype(v)>(v));
            });
          });
        }
      } else {
        PutListValue(body);
      }
      EntryComma();
    }
    if (!body.one_by_one) body.fill.Finish(body.repeats, &replaced_);
    if (body.table.Size() != body.written) lossy_ = true;  // an entry was written over
  }

  // The table of the body being read and how far it has come.
  struct Body {
    Body(Table& t, std::size_t list, std::size_t keyed) : table(t), fill(t, list, keyed) {}
    // A key picked bit (equal keys pick the same bit).
    void Seen(uint64_t bit) {
      repeats |= (seen & bit) != 0;
      seen |= bit;
    }
    Table& table;
    Table::Filler fill;
    std::size_t written = 0;    // entries read
    std::size_t positions = 0;  // of which positional values
    uint64_t seen = 0;          // one bit for each kind of key met, by a small hash
    bool repeats = false;       // two keys may be the same
    bool one_by_one = false;    // entries are stored one by one, from a number key on
  };

  void PutListValue(Body& body) {
    ++body.written;
    ++body.positions;
    if (!body.one_by_one) [[likely]] {
      ReadValueInto([&](auto&& v) { body.fill.List(std::forward<decltype(v)>(v)); });
      return;
    }
    Store(body.table, Value(static_cast<double>(body.positions)), ReadValueAsValue());
  }

  void StoreKeyed(Body& body, const Token& key) {
    ++body.written;
    Value value = ReadValueAsValue();
    Value k;
    MakeKey(key, [&](auto&& x) { k = Value(std::forward<decltype(x)>(x)); });
    Store(body.table, std::move(k), std::move(value));
  }

  // Stores one entry; a table it replaces is kept until the read is done, since a later
  // reference may still name it.
  void Store(Table& t, Value key, Value value) {
    if (Value old = t.RawGet(key); old.IsTable()) replaced_.push_back(std::move(old));
    t.RawSet(std::move(key), std::move(value));
  }

  // The comma after an entry: right after it, as the writer puts it, or after blanks and
  // comments.
  void EntryComma() {
    if (p_ < end_ && *p_ == ',') {
      ++p_;
      return;
    }
    Skip();
    Expect(',', "',' expected after an entry");
  }

  // Room to make for the body at p_ (just after its '{'): its list values and keyed entries,
  // counted by lines as the writer lays a body out, one entry to a line and the closing brace at
  // the start of one. A body laid out otherwise gets no room made ahead (its entries are still
  // read whole); and no byte of the text is counted twice, so any layout is counted in linear
  // time.
  void CountBody(std::size_t& list, std::size_t& keyed) {
    if (p_ < counted_to_) return;
    const char* q = p_;
    std::size_t in_list = 0, in_keyed = 0;
    while (q < end_ && *q == '\n') {
      if (end_ - q >= 2 && q[1] == '}') {
        list = in_list;
        keyed = in_keyed;
        break;
      }
      if (end_ - q < 5 || std::memcmp(q + 1, "   ", 3) != 0) break;
      if (q[4] == '[')
        ++in_keyed;
      else
        ++in_list;
      q = LineEnd(q + 4, end_);
    }
    counted_to_ = q;
  }

  // The table a reference names: the reader's own reference to it for the first one, a copy for
  // any later one.
  TableRef TakeTable(std::size_t index) {
    Numbered& m = tables_[index];
    if (m.owner) return std::move(m.owner);
    return m.table->shared_from_this();
  }

  // Calls fn with what makes the key: a number, the text or the table.
  template <class Fn>
  void MakeKey(const Token& key, Fn&& fn) {
    switch (key.kind) {
      case Token::kNumber: fn(key.number); return;
      case Token::kText: fn(std::string_view(key.text, key.size)); return;
      case Token::kDecoded: fn(std::move(decoded_[key.index])); return;
      case Token::kTable: fn(TakeTable(key.index)); return;
    }
  }

  // Reads a value and calls put with what makes it: a number, a boolean, the text or the table.
  template <class Put>
  [[gnu::always_inline]] void ReadValueInto(Put&& put) {
    if (p_ == end_) Fail("value expected");
    switch (*p_) {
      case '"':
      case 's': {
        const Token t = ReadString();
        if (t.kind == Token::kText)
          put(std::string_view(t.text, t.size));
        else
          put(std::move(decoded_[t.index]));
        return;
      }
      case '{':
        put(TakeTable(ReadReference()));
        return;
      case 't':
        if (Word("true")) {
          put(true);
          return;
        }
        break;
      case 'f':
        if (Word("false")) {
          put(false);
          return;
        }
        break;
      case '-':
      case '0':
      case '1':
      case '2':
      case '3':
      case '4':
      case '5':
      case '6':
      case '7':
      case '8':
      case '9':
        put(ReadNumber());
        return;
      default:
        break;
    }
    Fail("value expected (a string, a number, true, false or a table reference)");
  }

  // Takes a reference of the reader's own to every table again, before tables are emptied: a
  // table held only by another one would go with it.
  void HoldAll() {
    for (Numbered& m : tables_)
      if (!m.owner) m.owner = m.table->shared_from_this();
  }

  Value ReadValueAsValue() {
    Value v;
    ReadValueInto([&](auto&& x) { v = Value(std::forward<decltype(x)>(x)); });
    return v;
  }

  // A key, and in bit one of 64 bits picked by a small hash of it (equal keys pick the same).
  Token ReadKey(uint64_t& bit) {
    if (p_ < end_) {
      char c = *p_;
      if (c == '"' || c == 's') {
        Token t = ReadString();
        std::string_view text =
            t.kind == Token::kText ? std::string_view(t.text, t.size) : decoded_[t.index];
        bit = uint64_t{1} << (SmallHash(text) & 63);
        return t;
      }
      Token t;
      if (c == '{') {
        t.kind = Token::kTable;
        t.index = ReadReference();
        bit = uint64_t{1} << (t.index & 63);
        return t;
      }
      if (c == '-' || IsDigit(c)) {
        t.number = ReadWholeNumber();
        return t;
      }
    }
    Fail("key expected (a string, a whole number or a table reference)");
  }

  static uint32_t SmallHash(std::string_view s) {
    uint64_t h = s.size() * 0x9E3779B97F4A7C15ull;
    const char* p = s.data();
    const std::size_t n = s.size();
    // The first and last bytes, in loads that stay inside the text.
    uint64_t head = 0, tail = 0;
    if (n >= 8) {
      head = LoadWord(p);
      tail = LoadWord(p + n - 8);
    } else if (n >= 4) {
      uint32_t a, b;
      std::memcpy(&a, p, 4);
      std::memcpy(&b, p + n - 4, 4);
      head = a;
      tail = b;
    } else if (n > 0) {
      head = static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[n / 2]) << 8;
      tail = static_cast<unsigned char>(p[n - 1]);
    }
    h ^= head * 0xff51afd7ed558ccdull ^ tail;
    return static_cast<uint32_t>((h ^ (h >> 29)) * 0xc4ceb9fe1a85ec53ull >> 40);
  }

  // "{", a table number, "}": the table's number - 1; the table is made now when its body comes
  // later.
  std::size_t ReadReference() {
    ++p_;  // '{'
    Skip();
    uint64_t n = 0;
    const std::size_t digits = ReadDigits(n);
    if (digits == 0 || digits > 12 || n == 0 || n > kSaveMaxTables)
      Fail("table number from 1 to " + std::to_string(kSaveMaxTables) + " expected");
    Skip();
    Expect('}', "'}' expected after a table number");
    if (n > tables_.size()) {
      // Every body takes at least three bytes ("{},"): a number beyond what the rest of the text
      // can hold has no body, and making tables up to it would only waste memory.
      auto room = static_cast<std::size_t>(end_ - p_) / 3 + 1;
      if (n - bodies_ > room) Fail("table {" + std::to_string(n) + "} has no body");
    }
    TableNumbered(static_cast<std::size_t>(n));
    Numbered& m = tables_[n - 1];
    if (++m.refs > 1 || n == 1) Shared();
    if (m.first_body == 0) m.first_body = bodies_;
    return static_cast<std::size_t>(n - 1);
  }

  // Table n, made (with every table before it) when first mentioned.
  Table* TableNumbered(std::size_t n) {
    while (tables_.size() < n) {
      TableRef t = NewTable();
      Table* raw = t.get();
      if (shared_) tree_.emplace_back(t);
      tables_.push_back({raw, std::move(t), line_, static_cast<uint32_t>(n)});
    }
    return tables_[n - 1].table;
  }

  // A table is referred to twice, or the root once: the tree goes out through an owning root,
  // which needs every table of it. They are gathered from now on as they are made, while each
  // one is still in the cache.
  void Shared() {
    if (shared_) return;
    shared_ = true;
    tree_.reserve(tables_.capacity());
    for (const Numbered& m : tables_) tree_.emplace_back(m.table->weak_from_this());
  }

  TableRef NewTable() {
    if (blocks_.empty() || blocks_.back()->Full()) {
      blocks_.reserve(blocks_.size() + 1);  // the block is never lost to a failed push
      blocks_.push_back(new TableBlock);    // left unfilled: tables are made in it as needed
    }
    return std::allocate_shared<Table>(BlockAllocator<Table>(blocks_.back()));
  }

  double ReadNumber() {
    const char* start = p_;
    bool negative = *p_ == '-';
    if (negative) ++p_;
    // The digits before and after the point as one whole number; only used when there are few
    // enough of them for it to be exact.
    uint64_t whole = 0;
    std::size_t count = ReadDigits(whole);
    if (count == 0) Fail("digit expected in a number");
    std::size_t fraction = 0;
    if (p_ < end_ && *p_ == '.') {
      ++p_;
      fraction = ReadDigits(whole);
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

  // The decimal digits at p_, taken onto whole (which is exact only while there are at most 19
  // digits in all), eight at a time where the text has eight bytes left; how many there were.
  [[gnu::always_inline]] std::size_t ReadDigits(uint64_t& whole) {
    const char* start = p_;
    if constexpr (std::endian::native == std::endian::little) {
      while (end_ - p_ >= 8) {
        const uint64_t w = LoadWord(p_);
        const unsigned n = LeadingDigits(w);
        if (n == 0) break;
        // The digits move to the high bytes, and the bytes shifted in count as leading zeros.
        whole = whole * number_text_detail::kPow10[n] + EightDigits(w << (64 - 8 * n));
        p_ += n;
        if (n < 8) return static_cast<std::size_t>(p_ - start);
      }
    }
    while (p_ < end_ && IsDigit(*p_)) whole = whole * 10 + static_cast<uint64_t>(*p_++ - '0');
    return static_cast<std::size_t>(p_ - start);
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

  // A table of the text. The reader keeps a reference of its own until the table's first
  // reference in an entry takes it over.
  struct Numbered {
    Table* table;
    TableRef owner;
    std::size_t line;             // where it was first mentioned
    uint32_t mentioned_as;        // the number that made it: itself, or a later one
    uint32_t refs = 0;            // references to it in the text
    std::size_t first_body = 0;   // the body of its first reference
  };

  const char* p_;
  const char* const end_;
  const std::string& name_;
  std::size_t line_ = 1;
  std::size_t bodies_ = 0;
  std::vector<Numbered> tables_;                // table N at N - 1
  std::vector<std::weak_ptr<Table>> tree_;     // every table, once one is shared
  std::vector<TableBlock*> blocks_;            // where the tables are made, the newest last
  std::vector<std::string> decoded_;           // its texts with escapes, decoded
  std::vector<Value> replaced_;  // values later entries replaced, kept until the read is done
  const char* counted_to_;  // how far bodies' lines have been counted
  std::size_t decoded_used_ = 0;
  bool keep_ = false;
  bool lossy_ = false;  // some entry was written over by a later one for the same key
  bool out_of_order_ = false;  // some table was not first mentioned in an earlier body
  bool shared_ = false;        // some table is referred to twice, or the root once
};

}  // namespace

std::string WriteSaveText(const TableRef& root) {
  std::string text;
  WriteSaveText(root, text);
  return text;
}

void WriteSaveText(const TableRef& root, std::string& text) {
  if (!root) throw GameError("cannot write a save without a root table");
  SaveWriter writer(std::move(text));
  text.clear();
  text = writer.Write(root.get());
}

SaveReadResult ReadSaveText(std::string_view text, const std::string& name_for_errors) {
  SaveReader reader(text, name_for_errors);
  return reader.Read();
}

}  // namespace qm
