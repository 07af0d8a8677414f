// The save text writer: a breadth-first walk that numbers each table as it meets it and writes
// its body once, simple entries through one pointer into room asked for ahead.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/error.h"
#include "core/number_text.h"
#include "core/save_text.h"
#include "core/save_text_numbers.h"
#include "core/save_text_output.h"

namespace qm {

namespace {

using save_text_detail::FirstEscaped;
using save_text_detail::HasEscapedShort;
using save_text_detail::kEscaped;
using save_text_detail::kShort;
using save_text_detail::PrefetchTable;
using save_text_detail::TableNumbers;
using save_text_detail::TextBuffer;
using save_text_detail::WriteInteger;
using save_text_detail::WriteProgress;

// Writes one tree: numbers the root, then each table's body in the order the tables were
// numbered, numbering the tables each body names as it goes.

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
          if (static_cast<double>(i) == d && (i != 0 || !std::signbit(d)))
            return WriteInteger(i, o);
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

}  // namespace qm
