// The save text reader: a single pass over the text that makes each table's entries in it as
// they are read, without recursion however deep the tree; a bad text gives an error naming its
// line, never a crash.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/error.h"
#include "core/save_text.h"
#include "core/save_text_numbers.h"
#include "core/save_text_scanner.h"
#include "core/save_text_tables.h"

namespace qm {

namespace {

using save_text_detail::IsDigit;
using save_text_detail::LineEnd;
using save_text_detail::LiteralStop;
using save_text_detail::LoadWord;
using save_text_detail::ReadDigits;
using save_text_detail::ReadFailure;
using save_text_detail::SaveTables;
using save_text_detail::SaveTextScanner;
using save_text_detail::Token;

// Reads one text: the list of bodies, each body's entries, and the references between them.
class SaveReader : SaveTextScanner {
 public:
  SaveReader(std::string_view text, const std::string& name)
      : SaveTextScanner(text, name), tables_(text.size()), counted_to_(text.data()) {}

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
      const SaveTables::Numbered& m = tables_[bodies_];
      FailAt(m.line, "table {" + std::to_string(m.mentioned_as) + "} has no body");
    }
    // The writer numbers tables in the order it meets them, so each one is first mentioned in
    // the body of an earlier one: then all are reached, unless an entry was written over.
    return {tables_.Finish(!lossy_ && !out_of_order_), {}};
  }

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
    Body body{*tables_.TableNumbered(bodies_, line_), lines_list, lines_keyed};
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
          body.fill.Finish(body.repeats, &tables_.replaced());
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
    if (!body.one_by_one) body.fill.Finish(body.repeats, &tables_.replaced());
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
    if (Value old = t.RawGet(key); old.IsTable()) tables_.replaced().push_back(std::move(old));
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

  // Calls fn with what makes the key: a number, the text or the table.
  template <class Fn>
  void MakeKey(const Token& key, Fn&& fn) {
    switch (key.kind) {
      case Token::kNumber:
        fn(key.number);
        return;
      case Token::kText:
        fn(std::string_view(key.text, key.size));
        return;
      case Token::kDecoded:
        fn(std::move(decoded_[key.index]));
        return;
      case Token::kTable:
        fn(tables_.TakeTable(key.index));
        return;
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
        put(tables_.TakeTable(ReadReference()));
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
    const std::size_t digits = ReadDigits(p_, end_, n);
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
    tables_.TableNumbered(static_cast<std::size_t>(n), line_);
    SaveTables::Numbered& m = tables_[n - 1];
    if (++m.refs > 1 || n == 1) tables_.Shared();
    if (m.first_body == 0) m.first_body = bodies_;
    return static_cast<std::size_t>(n - 1);
  }

  SaveTables tables_;
  std::size_t bodies_ = 0;
  const char* counted_to_;     // how far bodies' lines have been counted
  bool lossy_ = false;         // some entry was written over by a later one for the same key
  bool out_of_order_ = false;  // some table was not first mentioned in an earlier body
};

}  // namespace

SaveReadResult ReadSaveText(std::string_view text, const std::string& name_for_errors) {
  SaveReader reader(text, name_for_errors);
  return reader.Read();
}

}  // namespace qm
