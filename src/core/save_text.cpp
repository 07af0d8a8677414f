// The save text form: a breadth-first writer and a single-pass, non-recursive reader.
#include "core/save_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/error.h"
#include "core/number_text.h"
#include "core/tree_release.h"

namespace qm {

namespace {

// ---------------------------------------------------------------------------------------------
// Writing

// Bytes written through raw pointers into blocks that never move, joined once at the end: no
// copies while growing and no zero-filling.
class TextBuffer {
 public:
  static constexpr std::size_t kBlock = std::size_t{1} << 20;

  // Room for n more bytes; commit what was used with Advance.
  char* Room(std::size_t n) {
    if (static_cast<std::size_t>(end_ - cursor_) < n) NewBlock(n);
    return cursor_;
  }
  void Advance(std::size_t n) { cursor_ += n; }
  void Put(const char* p, std::size_t n) {
    std::memcpy(Room(n), p, n);
    cursor_ += n;
  }
  template <std::size_t N>
  void Put(const char (&literal)[N]) {
    Put(literal, N - 1);
  }
  void Put(char c) {
    *Room(1) = c;
    ++cursor_;
  }
  std::string Take() {
    Close();
    std::size_t total = 0;
    for (const Block& b : blocks_) total += b.used;
    std::string text;
    text.reserve(total);
    for (const Block& b : blocks_) text.append(b.bytes.get(), b.used);
    blocks_.clear();
    return text;
  }

 private:
  struct Block {
    std::unique_ptr<char[]> bytes;
    std::size_t used = 0;
  };
  void Close() {
    if (!blocks_.empty())
      blocks_.back().used = static_cast<std::size_t>(cursor_ - blocks_.back().bytes.get());
  }
  void NewBlock(std::size_t n) {
    Close();
    // The first block is small, so that small trees stay cheap.
    std::size_t size = std::max(n, blocks_.empty() ? std::size_t{1} << 14 : kBlock);
    blocks_.push_back({std::unique_ptr<char[]>(new char[size]), 0});
    cursor_ = blocks_.back().bytes.get();
    end_ = cursor_ + size;
  }
  std::vector<Block> blocks_;
  char* cursor_ = nullptr;
  char* end_ = nullptr;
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

class SaveWriter {
 public:
  std::string Write(const Table* root) {
    out_.Put("return {\n");
    Number(root);
    for (std::size_t n = 0; n < order_.size(); ++n) {
      current_ = n + 1;
      const Table* t = order_[n];
      // The walk goes breadth-first over tables laid out in any order: ask early for the tables
      // to come, then for their entries once those tables are in, then for their texts.
      if (n + 24 < order_.size()) __builtin_prefetch(order_[n + 24]);
      if (n + 12 < order_.size()) order_[n + 12]->PrefetchEntries();
      if (n + 4 < order_.size()) order_[n + 4]->PrefetchTexts();
      out_.Put("-- Table: {");
      PutDecimal(current_);
      out_.Put("}\n{\n");
      for (const Value& v : t->ListPart()) {
        out_.Put("   ");
        PutValue(v);
        out_.Put(",\n");
      }
      t->ForEachKeyed([this](const Value& k, const Value& v) {
        out_.Put("   [");
        PutKey(k);
        out_.Put("]=");
        PutValue(v);
        out_.Put(",\n");
      });
      out_.Put("},\n");
    }
    out_.Put('}');
    return out_.Take();
  }

 private:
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
    if (order_.size() == kSaveMaxTables)
      Refuse("more than " + std::to_string(kSaveMaxTables) + " tables");
    order_.push_back(t);
  }

  void PutDecimal(uint64_t n) {
    char* o = out_.Room(24);
    out_.Advance(static_cast<std::size_t>(std::to_chars(o, o + 24, n).ptr - o));
  }

  void PutTable(const TableRef& t) {
    out_.Put('{');
    PutDecimal(Number(t));
    out_.Put('}');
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
    out_.Put('"');
    const char* p = s.data();
    const char* const end = p + s.size();
    const char* run = p;
    for (; p < end; ++p) {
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

  TextBuffer out_;
  TableNumbers numbers_;
  std::vector<const Table*> order_;
  std::size_t current_ = 0;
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
// line feed), or end. Eight bytes at a time while they last.
const char* LiteralStop(const char* p, const char* end) {
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  constexpr uint64_t kHighs = 0x8080808080808080ull;
  auto has_byte = [](uint64_t w, unsigned char b) {
    uint64_t x = w ^ (kOnes * b);
    return (x - kOnes) & ~x & kHighs;
  };
  while (end - p >= 8) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    if (has_byte(w, '"') | has_byte(w, '\\') | has_byte(w, '\n')) break;
    p += 8;
  }
  while (p < end && !kLiteralStop[static_cast<unsigned char>(*p)]) ++p;
  return p;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsWordChar(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

constexpr std::string_view kByte26 = "string.char(26)";

class SaveReader {
 public:
  SaveReader(std::string_view text, const std::string& name)
      : p_(text.data()), end_(text.data() + text.size()), name_(name) {
    // A rough guess from the size of a typical table body, to spare most regrowing.
    tables_.reserve(std::min(kSaveMaxTables, text.size() / 128 + 16));
  }

  ~SaveReader() {
    // Break every link first, so that no cycle outlives a failed read.
    if (!keep_) {
      for (auto& t : tables_) t.table->Clear();
    }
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
    bool all_reached = !lossy_;
    for (std::size_t i = 1; i < tables_.size() && all_reached; ++i)
      all_reached = tables_[i].first_body >= 1 && tables_[i].first_body <= i;
    std::vector<bool> reached;
    if (!all_reached) {
      reached = Reached();
      for (std::size_t i = 0; i < tables_.size(); ++i)
        if (!reached[i]) tables_[i].table->Clear();
    }
    auto in_tree = [&](std::size_t i) { return all_reached || reached[i]; };
    bool shared = tables_[0].refs > 0;
    for (std::size_t i = 1; i < tables_.size() && !shared; ++i)
      shared = in_tree(i) && tables_[i].refs > 1;
    if (!shared) return tables_[0].table;
    std::vector<std::weak_ptr<Table>> tree;
    tree.reserve(tables_.size());
    for (std::size_t i = 0; i < tables_.size(); ++i)
      if (in_tree(i)) tree.emplace_back(tables_[i].table);
    return OwnTree(tables_[0].table, std::move(tree));
  }

  // Which tables the root reaches, by number - 1.
  std::vector<bool> Reached() const {
    std::unordered_map<const Table*, std::size_t> number;
    number.reserve(tables_.size());
    for (std::size_t i = 0; i < tables_.size(); ++i) number.emplace(tables_[i].table.get(), i);
    std::vector<bool> reached(tables_.size(), false);
    std::vector<const Table*> todo{tables_[0].table.get()};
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

  // Entries are gathered first, so that the table is made at its final size in one go.
  void ReadBody() {
    ++p_;  // '{'
    if (bodies_ == kSaveMaxTables) Fail("too many tables");
    ++bodies_;
    list_.clear();
    keyed_.clear();
    positions_before_.clear();
    bool number_keys = false;
    for (;;) {
      Skip();
      if (p_ == end_) Fail("'}' expected to close table {" + std::to_string(bodies_) + "}");
      if (*p_ == '}') {
        ++p_;
        break;
      }
      if (*p_ == '[') {
        ++p_;
        Skip();
        auto& e = keyed_.emplace_back(ReadKey(), Value());
        number_keys |= e.first.IsNumber();
        Skip();
        Expect(']', "']' expected after a key");
        Skip();
        Expect('=', "'=' expected after a key");
        Skip();
        e.second = ReadValue();
        positions_before_.push_back(list_.size());
      } else {
        list_.push_back(ReadValue());
      }
      Skip();
      Expect(',', "',' expected after an entry");
    }
    const std::size_t written = list_.size() + keyed_.size();
    Table& t = *TableNumbered(bodies_);
    Fill(t, number_keys);
    if (t.Size() != written) lossy_ = true;  // an entry was written over by a later one
  }

  // Stores the gathered entries; a later entry for a key replaces an earlier one.
  void Fill(Table& t, bool number_keys) {
    if (!number_keys) {
      // Positions and keys cannot meet: the list goes first.
      t.Reserve(0, keyed_.size());
      t.AppendAll(list_);  // reserves, or takes over a long list's storage
      t.RawSetAll(keyed_);
      return;
    }
    // A number key may name a position: replay in the order written.
    std::size_t position = 0;
    auto put_positions_to = [&](std::size_t n) {
      for (; position < n; ++position)
        t.RawSet(Value(static_cast<double>(position + 1)), std::move(list_[position]));
    };
    for (std::size_t i = 0; i < keyed_.size(); ++i) {
      put_positions_to(positions_before_[i]);
      t.RawSet(std::move(keyed_[i].first), std::move(keyed_[i].second));
    }
    put_positions_to(list_.size());
  }

  Value ReadValue() {
    if (p_ == end_) Fail("value expected");
    switch (*p_) {
      case '"':
      case 's':
        return ReadString();
      case '{':
        return Value(ReadReference());
      case 't':
        if (Word("true")) return Value(true);
        break;
      case 'f':
        if (Word("false")) return Value(false);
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
        return Value(ReadNumber());
      default:
        break;
    }
    Fail("value expected (a string, a number, true, false or a table reference)");
  }

  Value ReadKey() {
    if (p_ < end_) {
      char c = *p_;
      if (c == '"' || c == 's') return ReadString();
      if (c == '{') return Value(ReadReference());
      if (c == '-' || IsDigit(c)) return Value(ReadWholeNumber());
    }
    Fail("key expected (a string, a whole number or a table reference)");
  }

  // "{", a table number, "}": the table itself, made now when its body comes later.
  TableRef ReadReference() {
    ++p_;  // '{'
    Skip();
    const char* start = p_;
    uint64_t n = 0;
    while (p_ < end_ && IsDigit(*p_) && p_ - start < 12)
      n = n * 10 + static_cast<uint64_t>(*p_++ - '0');
    if (p_ == start || (p_ < end_ && IsDigit(*p_)) || n == 0 || n > kSaveMaxTables)
      Fail("table number from 1 to " + std::to_string(kSaveMaxTables) + " expected");
    Skip();
    Expect('}', "'}' expected after a table number");
    if (n > tables_.size()) {
      // Every body takes at least three bytes ("{},"): a number beyond what the rest of the text
      // can hold has no body, and making tables up to it would only waste memory.
      auto room = static_cast<std::size_t>(end_ - p_) / 3 + 1;
      if (n - bodies_ > room) Fail("table {" + std::to_string(n) + "} has no body");
    }
    const TableRef& table = TableNumbered(static_cast<std::size_t>(n));
    Numbered& m = tables_[n - 1];
    ++m.refs;
    if (m.first_body == 0) m.first_body = bodies_;
    return table;
  }

  // Table n, made (with every table before it) when first mentioned.
  const TableRef& TableNumbered(std::size_t n) {
    while (tables_.size() < n) tables_.push_back({Table::New(), line_, static_cast<uint32_t>(n)});
    return tables_[n - 1].table;
  }

  double ReadNumber() {
    const char* start = p_;
    bool negative = *p_ == '-';
    if (negative) ++p_;
    const char* digits = p_;
    uint64_t whole = 0;
    while (p_ < end_ && IsDigit(*p_)) whole = whole * 10 + static_cast<uint64_t>(*p_++ - '0');
    if (p_ == digits) Fail("digit expected in a number");
    bool plain = p_ - digits <= 15;  // exact as a double
    if (p_ < end_ && *p_ == '.') {
      ++p_;
      if (!Digits()) Fail("digit expected after the decimal point");
      plain = false;
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
      ++p_;
      if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (!Digits()) Fail("digit expected in the exponent");
      plain = false;
    }
    if (plain) {
      auto d = static_cast<double>(whole);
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
  Value ReadString() {
    if (p_ < end_ && *p_ == '"') {
      // The common case: one literal without escapes, with a comma or a bracket after it.
      const char* q = LiteralStop(p_ + 1, end_);
      if (end_ - q >= 2 && *q == '"' && (q[1] == ',' || q[1] == ']')) {
        const char* start = p_ + 1;
        p_ = q + 1;
        return Value(std::string_view(start, static_cast<std::size_t>(q - start)));
      }
    }
    std::string s;
    ReadPiece(s);
    for (;;) {
      Skip();
      if (!(end_ - p_ >= 2 && p_[0] == '.' && p_[1] == '.')) return Value(std::move(s));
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
  void Skip() {
    if (p_<end_&& static_cast<unsigned char>(*p_)> ' ' && *p_ != '-') return;
    SkipSlow();
  }
  void SkipSlow() {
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
  bool Word(std::string_view w) {
    if (static_cast<std::size_t>(end_ - p_) < w.size() || std::string_view(p_, w.size()) != w)
      return false;
    if (p_ + w.size() < end_ && IsWordChar(p_[w.size()])) return false;
    p_ += w.size();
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

  struct Numbered {
    TableRef table;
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
  std::vector<Value> list_;                     // the positional values of the body being read
  std::vector<std::pair<Value, Value>> keyed_;  // its keyed entries, in the order written
  std::vector<std::size_t> positions_before_;   // positional values written before each one
  bool keep_ = false;
  bool lossy_ = false;  // some entry was written over by a later one for the same key
};

}  // namespace

std::string WriteSaveText(const TableRef& root) {
  if (!root) throw GameError("cannot write a save without a root table");
  SaveWriter writer;
  return writer.Write(root.get());
}

SaveReadResult ReadSaveText(std::string_view text, const std::string& name_for_errors) {
  SaveReader reader(text, name_for_errors);
  return reader.Read();
}

}  // namespace qm
