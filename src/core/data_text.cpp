// The data-only reader and the writer of the data form. The reader is a single-pass tokenizer and
// a recursive-descent parser whose depth is bounded by kMaxDataDepth; bad text of any kind ends in
// an error naming the file and the line, never in a crash.
#include "core/data_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/error.h"
#include "core/id_tables.h"
#include "core/number_text.h"
#include "core/run.h"
#include "core/text_escape.h"

namespace qm {

namespace {

// A read error: the line it happened on and what was expected there.
struct ReadFailure {
  std::size_t line;
  std::string what;
};

[[noreturn]] void Fail(std::size_t line, std::string what) {
  throw ReadFailure{line, std::move(what)};
}

constexpr bool IsNameStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
constexpr bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
constexpr bool IsNameChar(char c) {
  return IsNameStart(c) || IsDigit(c);
}
bool IsBareWordChar(char c) {
  return IsNameChar(c) || c == '.' || c == '-';
}
bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}
constexpr bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// What a byte can be to the lexer, looked up in one step.
enum CharClass : uint8_t {
  kBlank = 1,        // a space other than a line break
  kLineBreak = 2,    // '\n' or '\r'
  kNameStart = 4,    // begins a name
  kNameChar = 8,     // continues a name
  kStringStop = 16,  // may end the plain run of a quoted string: a quote, '\\' or a line break
};
constexpr auto kCharClasses = [] {
  std::array<uint8_t, 256> classes{};
  for (int c = 0; c < 256; ++c) {
    const char ch = static_cast<char>(c);
    uint8_t k = 0;
    if (IsSpace(ch)) k |= (ch == '\n' || ch == '\r') ? kLineBreak : kBlank;
    if (IsNameStart(ch)) k |= kNameStart;
    if (IsNameChar(ch)) k |= kNameChar;
    if (ch == '"' || ch == '\'' || ch == '\\' || ch == '\n' || ch == '\r') k |= kStringStop;
    classes[static_cast<std::size_t>(c)] = k;
  }
  return classes;
}();
inline uint8_t ClassOf(char c) {
  return kCharClasses[static_cast<unsigned char>(c)];
}

enum class Tok {
  End,
  Name,
  Number,
  String,
  LBrace,
  RBrace,
  LBracket,
  RBracket,
  Assign,
  Comma,
  Semicolon,
  Dot,
  Minus,
  Other
};

struct Token {
  Tok kind = Tok::End;
  std::size_t line = 1;
  std::string_view text;  // the token's text in the source
  double number = 0;      // for Number
  // For String: the value, a slice of the text when it has no escapes, else in `str` with the
  // escapes resolved.
  std::string_view str_view;
  std::string str;
  bool escaped = false;
};

constexpr char kHexDigits[] = "0123456789ABCDEF";

constexpr std::string_view kKeywords[] = {"and",   "break", "do",       "else", "elseif", "end",
                                          "false", "for",   "function", "goto", "if",     "in",
                                          "local", "nil",   "not",      "or",   "repeat", "return",
                                          "then",  "true",  "until",    "while"};

// A piece of source text quoted for an error: short, never the whole of a long token.
std::string Quote(std::string_view text) {
  constexpr std::size_t kMaxShown = 32;
  std::string shown(text.substr(0, kMaxShown));
  if (text.size() > kMaxShown) shown += "...";
  return "'" + shown + "'";
}

// How a token is shown in an error.
std::string Describe(const Token& t) {
  switch (t.kind) {
    case Tok::End:
      return "end of text";
    case Tok::String:
      return "a string";
    case Tok::Other: {
      unsigned char c = static_cast<unsigned char>(t.text.empty() ? 0 : t.text[0]);
      if (c >= 0x21 && c < 0x7f) return std::string("'") + char(c) + "'";
      return std::string("byte 0x") + kHexDigits[c >> 4] + kHexDigits[c & 15];
    }
    default:
      return Quote(t.text);
  }
}

// A line as a table or an entry keeps it.
uint32_t KeptLine(std::size_t line) {
  return static_cast<uint32_t>(std::min<std::size_t>(line, std::numeric_limits<uint32_t>::max()));
}

// The comment that names where the lines after it come from (see DataOrigins).
constexpr std::string_view kOriginMark = "@from";

// Splits data text into tokens, skipping blanks and both kinds of comments and counting lines;
// the origins that comments name go to `origins`.
class Lexer {
 public:
  Lexer(std::string_view text, DataOrigins& origins) : text_(text), origins_(origins) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;  // a UTF-8 byte order mark
  }

  void Next(Token& t) {
    SkipBlanks();
    t.line = line_;
    const std::size_t start = pos_;
    if (start >= text_.size()) {
      t.kind = Tok::End;
      t.text = {};
      return;
    }
    const char c = text_[start];
    if (ClassOf(c) & kNameStart) {
      const char* p = text_.data() + start + 1;
      const char* const end = text_.data() + text_.size();
      while (p < end && (ClassOf(*p) & kNameChar)) ++p;
      pos_ = static_cast<std::size_t>(p - text_.data());
      t.kind = Tok::Name;
    } else if (IsDigit(c) || (c == '.' && start + 1 < text_.size() && IsDigit(text_[start + 1]))) {
      t.number = ReadNumber();
      t.kind = Tok::Number;
    } else if (c == '"' || c == '\'') {
      ReadString(t);
      t.kind = Tok::String;
    } else {
      ++pos_;
      switch (c) {
        case '{':
          t.kind = Tok::LBrace;
          break;
        case '}':
          t.kind = Tok::RBrace;
          break;
        case '[':
          t.kind = Tok::LBracket;
          break;
        case ']':
          t.kind = Tok::RBracket;
          break;
        case '=':
          t.kind = Tok::Assign;
          break;
        case ',':
          t.kind = Tok::Comma;
          break;
        case ';':
          t.kind = Tok::Semicolon;
          break;
        case '.':
          t.kind = Tok::Dot;
          break;
        case '-':
          t.kind = Tok::Minus;
          break;
        default:
          t.kind = Tok::Other;
          break;
      }
    }
    t.text = text_.substr(start, pos_ - start);
  }

  // A bare word of letters, digits, '_', '.' and '-' beginning after the blanks (no comments) at
  // the current place, taken whole and moved past; empty when none begins there.
  std::string_view TakeBareWord() {
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      if (c == '\n' || c == '\r') {
        NewLine();
      } else if (IsSpace(c)) {
        ++pos_;
      } else {
        break;
      }
    }
    const std::size_t start = pos_;
    while (pos_ < text_.size() && IsBareWordChar(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
  }

 private:
  char At(std::size_t i) const { return i < text_.size() ? text_[i] : '\0'; }

  // Consumes a line break at pos_ ("\n", "\r", "\r\n" or "\n\r") and counts it.
  void NewLine() {
    char c = text_[pos_++];
    char d = At(pos_);
    if ((d == '\n' || d == '\r') && d != c) ++pos_;
    ++line_;
  }

  void SkipBlanks() {
    const char* const data = text_.data();
    const std::size_t size = text_.size();
    std::size_t pos = pos_;
    while (pos < size) {
      const char c = data[pos];
      const uint8_t k = ClassOf(c);
      if (c == ' ') {
        // Indentation: a run of spaces, eight at a time.
        ++pos;
        while (std::endian::native == std::endian::little && pos + 8 <= size) {
          uint64_t word;
          std::memcpy(&word, data + pos, sizeof word);
          const uint64_t other = word ^ 0x2020202020202020ull;
          if (other != 0) {
            pos += static_cast<std::size_t>(std::countr_zero(other)) / 8;
            break;
          }
          pos += 8;
        }
      } else if (k & kBlank) {
        ++pos;
      } else if (k & kLineBreak) {
        pos_ = pos;
        NewLine();
        pos = pos_;
      } else if (c == '-' && pos + 1 < size && data[pos + 1] == '-') {
        pos_ = pos;
        SkipComment();
        pos = pos_;
      } else {
        break;
      }
    }
    pos_ = pos;
  }

  // The level of a long bracket at pos_ ("[[" is 0, "[==[" is 2), or -1 when there is none.
  int LongBracketLevel() const {
    if (At(pos_) != '[') return -1;
    std::size_t i = pos_ + 1;
    while (At(i) == '=') ++i;
    return At(i) == '[' ? static_cast<int>(i - pos_ - 1) : -1;
  }

  void SkipComment() {
    std::size_t start_line = line_;
    pos_ += 2;
    int level = LongBracketLevel();
    if (level < 0) {
      const std::size_t start = pos_;
      const char* p = text_.data() + pos_;
      const char* const end = text_.data() + text_.size();
      while (p < end && !(ClassOf(*p) & kLineBreak)) ++p;
      pos_ = static_cast<std::size_t>(p - text_.data());
      if (start < pos_ && text_[start] == '@') OriginMark(text_.substr(start, pos_ - start));
      return;
    }
    pos_ += static_cast<std::size_t>(level) + 2;
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      if (c == '\n' || c == '\r') {
        NewLine();
        continue;
      }
      if (c == ']') {
        std::size_t i = pos_ + 1;
        while (At(i) == '=') ++i;
        if (At(i) == ']' && i - pos_ - 1 == static_cast<std::size_t>(level)) {
          pos_ = i + 1;
          return;
        }
      }
      ++pos_;
    }
    Fail(start_line, "unfinished long comment");
  }

  // A line comment "@from FILE:LINE" (or "@from" alone) names where the next line comes from; any
  // other comment, a malformed mark among them, is only a comment.
  [[gnu::cold, gnu::noinline]] void OriginMark(std::string_view comment) {
    if (comment.substr(0, kOriginMark.size()) != kOriginMark) return;
    std::string_view rest = comment.substr(kOriginMark.size());
    while (!rest.empty() && IsSpace(rest.back())) rest.remove_suffix(1);
    if (rest.empty()) {
      origins_.Add(line_, {}, 0);
      return;
    }
    if (!IsSpace(rest.front())) return;
    while (!rest.empty() && IsSpace(rest.front())) rest.remove_prefix(1);
    const std::size_t colon = rest.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return;
    std::string_view digits = rest.substr(colon + 1);
    std::size_t file_line = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), file_line);
    if (ec != std::errc() || end != digits.data() + digits.size() || file_line == 0) return;
    origins_.Add(line_, std::string(rest.substr(0, colon)), file_line);
  }

  // Scans the extent of a number (decimal with fraction and exponent, or "0x" and hex digits)
  // and reads it.
  double ReadNumber() {
    std::size_t start = pos_;
    {
      // A short run of digits alone, the common case: read as it is scanned.
      const char* const data = text_.data();
      const std::size_t size = text_.size();
      std::size_t i = start;
      uint64_t whole = 0;
      while (i < size && i - start < 15 && IsDigit(data[i]))
        whole = whole * 10 + static_cast<uint64_t>(data[i++] - '0');
      // Anything that continues a number ('.', an exponent, "0x", more digits) takes the long way.
      if (i > start && (i == size || !((ClassOf(data[i]) & kNameChar) || data[i] == '.'))) {
        pos_ = i;
        return static_cast<double>(whole);
      }
    }
    if (text_[pos_] == '0' && (At(pos_ + 1) == 'x' || At(pos_ + 1) == 'X')) {
      pos_ += 2;
      while (IsHexDigit(At(pos_))) ++pos_;
    } else {
      while (IsDigit(At(pos_))) ++pos_;
      if (At(pos_) == '.') {
        ++pos_;
        while (IsDigit(At(pos_))) ++pos_;
      }
      if (At(pos_) == 'e' || At(pos_) == 'E') {
        ++pos_;
        if (At(pos_) == '+' || At(pos_) == '-') ++pos_;
        std::size_t digits = pos_;
        while (IsDigit(At(pos_))) ++pos_;
        if (pos_ == digits) Malformed(start);
      }
    }
    // A number runs up to a character that cannot continue it: "12ab" and "1.2.3" are malformed.
    if (IsNameChar(At(pos_)) || At(pos_) == '.') Malformed(start);
    std::string_view text = text_.substr(start, pos_ - start);
    if (text.size() == 2 && (text[1] == 'x' || text[1] == 'X')) Malformed(start);
    std::optional<double> value = ParseNumber(text);
    // The shape is checked above, so a number that does not read is one too large for a double.
    if (!value) Fail(line_, "number out of range near " + Quote(text));
    return *value;
  }

  [[noreturn]] void Malformed(std::size_t start) {
    while (IsNameChar(At(pos_)) || At(pos_) == '.') ++pos_;
    Fail(line_, "malformed number near " + Quote(text_.substr(start, pos_ - start)));
  }

  void ReadString(Token& t) {
    char quote = text_[pos_++];
    std::size_t start_line = line_;
    // Fast path: a string without escapes is one slice of the text.
    const char* const data = text_.data();
    const std::size_t size = text_.size();
    std::size_t run = pos_;
    for (;;) {
      while (run < size && !(ClassOf(data[run]) & kStringStop)) ++run;
      // The other quote character is part of the text.
      if (run < size && data[run] != quote && (data[run] == '"' || data[run] == '\'')) {
        ++run;
        continue;
      }
      break;
    }
    if (run < text_.size() && text_[run] == quote) {
      t.str_view = text_.substr(pos_, run - pos_);
      t.escaped = false;
      pos_ = run + 1;
      return;
    }
    t.escaped = true;
    std::string& out = t.str;
    out.assign(text_.data() + pos_, run - pos_);
    pos_ = run;
    while (true) {
      if (pos_ >= text_.size()) Fail(start_line, "unfinished string");
      char c = text_[pos_];
      if (c == quote) {
        ++pos_;
        return;
      }
      if (c == '\n' || c == '\r') Fail(start_line, "unfinished string");
      if (c != '\\') {
        out += c;
        ++pos_;
        continue;
      }
      ++pos_;
      ReadEscape(out);
    }
  }

  void ReadEscape(std::string& out) {
    if (pos_ >= text_.size()) Fail(line_, "unfinished string");
    char c = text_[pos_];
    switch (c) {
      case 'a':
        out += '\a';
        ++pos_;
        return;
      case 'b':
        out += '\b';
        ++pos_;
        return;
      case 'f':
        out += '\f';
        ++pos_;
        return;
      case 'n':
        out += '\n';
        ++pos_;
        return;
      case 'r':
        out += '\r';
        ++pos_;
        return;
      case 't':
        out += '\t';
        ++pos_;
        return;
      case 'v':
        out += '\v';
        ++pos_;
        return;
      case '\\':
        out += '\\';
        ++pos_;
        return;
      case '"':
        out += '"';
        ++pos_;
        return;
      case '\'':
        out += '\'';
        ++pos_;
        return;
      case '\n':
      case '\r':
        out += '\n';
        NewLine();
        return;
      case 'x': {
        if (!IsHexDigit(At(pos_ + 1)) || !IsHexDigit(At(pos_ + 2))) {
          Fail(line_, "hexadecimal digit expected in escape \\x");
        }
        out += static_cast<char>(HexValue(At(pos_ + 1)) * 16 + HexValue(At(pos_ + 2)));
        pos_ += 3;
        return;
      }
      case 'z':
        ++pos_;
        while (pos_ < text_.size() && IsSpace(text_[pos_])) {
          if (text_[pos_] == '\n' || text_[pos_] == '\r') {
            NewLine();
          } else {
            ++pos_;
          }
        }
        return;
      case 'u':
        ReadUnicodeEscape(out);
        return;
      default:
        break;
    }
    if (IsDigit(c)) {
      int value = 0;
      for (int i = 0; i < 3 && IsDigit(At(pos_)); ++i) value = value * 10 + (text_[pos_++] - '0');
      if (value > 255) Fail(line_, "decimal escape too large");
      out += static_cast<char>(value);
      return;
    }
    Token t;
    t.kind = Tok::Other;
    t.text = text_.substr(pos_, 1);
    Fail(line_, "invalid escape sequence \\ followed by " + Describe(t));
  }

  // "\u{XXXX}": a code point written as UTF-8.
  void ReadUnicodeEscape(std::string& out) {
    ++pos_;
    if (At(pos_) != '{') Fail(line_, "'{' expected in escape \\u");
    ++pos_;
    uint32_t cp = 0;
    std::size_t digits = 0;
    while (IsHexDigit(At(pos_))) {
      cp = cp * 16 + static_cast<uint32_t>(HexValue(text_[pos_++]));
      if (cp > 0x10FFFF) Fail(line_, "code point too large in escape \\u");
      ++digits;
    }
    if (digits == 0) Fail(line_, "hexadecimal digit expected in escape \\u");
    if (At(pos_) != '}') Fail(line_, "'}' expected in escape \\u");
    ++pos_;
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  std::string_view text_;
  DataOrigins& origins_;
  std::size_t pos_ = 0;
  std::size_t line_ = 1;
};

// Reads the root table of data text. A key is set as it is met, so a later duplicate wins. Each
// table keeps the number of its source and the line it opens on; the entries' lines go to the
// source when the options ask.
class Parser {
 public:
  Parser(std::string_view text, const DataReadOptions& options, DataSource& source, uint16_t number)
      : lexer_(text, source.origins()), options_(options), source_(source), number_(number) {}

  DataReadResult ReadRoot() {
    Advance();
    DataReadResult result;
    if (tok_.kind == Tok::Name && tok_.text == "return" && options_.allow_return) {
      Advance();
    } else if (tok_.kind == Tok::Name && tok_.text != "return" && options_.allow_name &&
               (options_.root_name.empty() || tok_.text == options_.root_name)) {
      result.name = std::string(tok_.text);
      Advance();
      if (tok_.kind != Tok::Assign) {
        Fail(tok_.line, "'=' expected after '" + result.name + "', found " + Describe(tok_));
      }
      Advance();
    } else {
      Fail(tok_.line, RootExpected() + " expected, found " + Describe(tok_));
    }
    if (tok_.kind != Tok::LBrace) Fail(tok_.line, "'{' expected, found " + Describe(tok_));
    // What follows the root table's closing brace is not data: it is never read, or refused.
    result.table = ReadTable(1);
    if (!options_.allow_trailing_text) {
      Advance();
      if (tok_.kind != Tok::End) Fail(tok_.line, "end of text expected, found " + Describe(tok_));
    }
    return result;
  }

 private:
  std::string RootExpected() const {
    if (!options_.allow_name) return "'return'";
    std::string named = options_.root_name.empty() ? "a name" : "'" + options_.root_name + "'";
    return options_.allow_return ? named + " or 'return'" : named;
  }

  void Advance() { lexer_.Next(tok_); }

  bool IsKeywordValue(const Token& t) const {
    return t.kind == Tok::Name && (t.text == "true" || t.text == "false" || t.text == "nil");
  }

  // Reads a table whose '{' is the current token; stops with its '}' as the current token.
  TableRef ReadTable(std::size_t depth) {
    if (depth > options_.max_depth) {
      Fail(tok_.line, "tables nested deeper than " + std::to_string(options_.max_depth));
    }
    std::size_t open_line = tok_.line;
    TableRef table = Table::New();
    table->SetOrigin(number_, KeptLine(open_line));
    if (pending_.size() <= depth) pending_.resize(depth + 1);
    pending_[depth].Clear();
    double position = 1;
    Advance();
    while (tok_.kind != Tok::RBrace) {
      ReadField(*table, position, depth);
      if (tok_.kind == Tok::Comma || tok_.kind == Tok::Semicolon) {
        Advance();
      } else if (tok_.kind != Tok::RBrace) {
        Fail(tok_.line, "'}' expected (to close '{' at line " + std::to_string(open_line) +
                            "), found " + Describe(tok_));
      }
    }
    Store(*table, pending_[depth]);
    return table;
  }

  // A table's entries as they are read, in their order, stored once the table closes: in one go
  // when they are a plain list and keys other than numbers with values, one by one otherwise.
  struct Pending {
    std::vector<std::pair<Value, Value>> entries;
    std::size_t positions = 0;  // positional entries, each one place after the one before
    bool plain = true;

    void Clear() {
      entries.clear();
      positions = 0;
      plain = true;
    }
  };

  void Put(std::size_t depth, Value&& key, Value&& value) {
    Pending& p = pending_[depth];
    if (value.IsNil() || key.IsNumber()) p.plain = false;
    p.entries.emplace_back(std::move(key), std::move(value));
  }

  // A named entry, its key made in its place.
  void PutName(std::size_t depth, std::string_view name, Value&& value) {
    Pending& p = pending_[depth];
    if (value.IsNil()) p.plain = false;
    p.entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(name),
                           std::forward_as_tuple(std::move(value)));
  }

  void PutPositional(std::size_t depth, double position, Value&& value) {
    Pending& p = pending_[depth];
    if (p.positions + 1 == position) {
      ++p.positions;
    } else {
      p.plain = false;
    }
    p.entries.emplace_back(Value(position), std::move(value));
  }

  static void Store(Table& table, Pending& p) {
    if (!p.plain) {
      for (auto& [key, value] : p.entries) table.RawSet(std::move(key), std::move(value));
    } else {
      Table::Filler fill(table, p.positions, p.entries.size() - p.positions);
      for (auto& [key, value] : p.entries) {
        if (key.IsNumber()) {
          fill.List(std::move(value));
        } else {
          fill.Keyed(std::move(key), std::move(value));
        }
      }
      fill.Finish(true);
    }
    p.Clear();
  }

  void ReadField(Table& table, double& position, std::size_t depth) {
    if (tok_.kind == Tok::LBracket && options_.bracket_keys) {
      Advance();
      std::size_t key_line = tok_.line;
      if (tok_.kind == Tok::LBrace) Fail(key_line, "a table cannot be a key");
      std::string reference;
      Value key = ReadValue(depth, &reference);
      if (key.IsNil()) {
        Fail(key_line, "key in brackets reads as absent" +
                           (reference.empty() ? std::string() : " (" + reference + ")"));
      }
      if (tok_.kind != Tok::RBracket) Fail(tok_.line, "']' expected, found " + Describe(tok_));
      Advance();
      if (tok_.kind != Tok::Assign) {
        Fail(tok_.line, "'=' expected after ']', found " + Describe(tok_));
      }
      Advance();
      Value value = ReadValue(depth);
      if (options_.entry_lines && KeepsLine(table, value, key_line)) [[unlikely]]
        source_.AddEntry(table, key, key_line);
      Put(depth, std::move(key), std::move(value));
      return;
    }
    if (tok_.kind == Tok::Name && !IsKeywordValue(tok_)) {
      std::string_view name = tok_.text;
      std::size_t line = tok_.line;
      Advance();
      if (tok_.kind == Tok::Assign) {
        if (options_.bare_words) [[unlikely]] {
          std::string_view word = lexer_.TakeBareWord();
          if (!word.empty()) {
            Advance();
            PutNamed(table, name, BareWordValue(word), line, depth);
            return;
          }
        }
        Advance();
        PutNamed(table, name, ReadValue(depth), line, depth);
        return;
      }
      SetPositional(table, position, ResolveName(name, line), line, depth);
      return;
    }
    std::size_t line = tok_.line;
    Value value = ReadValue(depth);
    SetPositional(table, position, std::move(value), line, depth);
  }

  void PutNamed(const Table& table, std::string_view name, Value&& value, std::size_t line,
                std::size_t depth) {
    if (options_.entry_lines && KeepsLine(table, value, line)) [[unlikely]]
      source_.AddEntry(table, Value(name), line);
    PutName(depth, name, std::move(value));
  }

  // What a bare word after '=' reads as (see DataReadOptions::bare_words).
  static Value BareWordValue(std::string_view word) {
    if (word == "true" || word == "false") return Value(word == "true");
    if (std::optional<double> number = ParseNumber(word)) return Value(*number);
    return {};
  }

  // A positional value takes the next list position even when it reads as absent.
  void SetPositional(Table& table, double& position, Value&& value, std::size_t line,
                     std::size_t depth) {
    if (!value.IsNil()) {
      if (options_.entry_lines && KeepsLine(table, value, line)) [[unlikely]]
        source_.AddEntry(table, Value(position), line);
      PutPositional(depth, position, std::move(value));
    }
    position += 1;
  }

  // Whether the source keeps the line of an entry just read, when the options ask for entry
  // lines: only where DataSource::LineOf could not answer without it, so not for a table (whose
  // own line answers) nor on the line its table opens on (which LineOf gives for an entry it does
  // not know).
  static bool KeepsLine(const Table& table, const Value& value, std::size_t line) {
    if (const Table* held = value.TablePtr(); held && held->Line() != 0) return false;
    return KeptLine(line) != table.Line();
  }

  // Reads a value starting at the current token and moves past it. `reference` receives the text
  // of a member reference, for errors about it.
  Value ReadValue(std::size_t depth, std::string* reference = nullptr) {
    switch (tok_.kind) {
      case Tok::Number: {
        double n = tok_.number;
        Advance();
        return Value(n);
      }
      case Tok::Minus: {
        Advance();
        if (tok_.kind != Tok::Number) {
          Fail(tok_.line, "number expected after '-', found " + Describe(tok_));
        }
        double n = -tok_.number;
        Advance();
        return Value(n);
      }
      case Tok::String: {
        Value v = tok_.escaped ? Value(std::move(tok_.str)) : Value(tok_.str_view);
        Advance();
        return v;
      }
      case Tok::LBrace: {
        TableRef nested = ReadTable(depth + 1);
        Advance();
        return Value(std::move(nested));
      }
      case Tok::Name: {
        if (tok_.text == "true" || tok_.text == "false") {
          bool b = tok_.text == "true";
          Advance();
          return Value(b);
        }
        if (tok_.text == "nil") {
          Advance();
          return {};
        }
        std::string_view name = tok_.text;
        std::size_t line = tok_.line;
        Advance();
        return ResolveName(name, line, reference);
      }
      default:
        Fail(tok_.line, "value expected, found " + Describe(tok_));
    }
  }

  // A name already read as a value: `Table.Member`, or a bare id constant such as `DefaultValue`.
  Value ResolveName(std::string_view name, std::size_t line, std::string* reference = nullptr) {
    if (!options_.resolve_names) return {};
    if (tok_.kind != Tok::Dot) {
      if (auto constant = IdTables::FindIdConstant(name)) return *constant;
      Fail(line, "unknown name " + Quote(name));
    }
    Advance();
    if (tok_.kind != Tok::Name) {
      Fail(tok_.line, "member name expected after '.', found " + Describe(tok_));
    }
    const Table* ids = IdTable(name);
    if (!ids) Fail(line, "unknown id table " + Quote(name));
    Value value = ids->RawGet(Value(tok_.text));
    if (reference) *reference = std::string(name) + " has no member " + Quote(tok_.text);
    Advance();
    return value;
  }

  // The registered id table of that name, looked up once a read: the registry does not change
  // while a text is read.
  const Table* IdTable(std::string_view name) {
    for (const auto& [known, table] : id_tables_)
      if (known == name) return table.get();
    TableRef table = IdTables::FindIdTable(name);
    if (table) id_tables_.emplace_back(name, table);
    return table.get();
  }

  Lexer lexer_;
  const DataReadOptions& options_;
  DataSource& source_;
  uint16_t number_;
  Token tok_;
  std::vector<Pending> pending_;  // by depth: the entries of the tables being read
  std::vector<std::pair<std::string_view, TableRef>> id_tables_;  // the id tables named so far
};

// Writes the data form; tables are walked raw (hooks are never written).
class Writer {
 public:
  std::string out;

  void WriteRoot(const TableRef& table, std::string_view root_name) {
    if (!table) throw GameError("no table to write");
    if (root_name.empty()) {
      out += "return ";
    } else {
      if (!IsDataName(root_name)) {
        throw GameError("'" + std::string(root_name) + "' cannot name a data table");
      }
      out.append(root_name);
      out += " = ";
    }
    WriteTable(*table, 1);
    out += '\n';
  }

 private:
  void WriteTable(const Table& table, std::size_t depth) {
    if (depth > kMaxDataDepth) {
      throw GameError("tables nested deeper than " + std::to_string(kMaxDataDepth));
    }
    if (!seen_.insert(&table).second) throw GameError("a table is reached twice in data text");
    const auto& list = table.ListPart();
    auto keyed = table.KeyedEntries();
    if (list.empty() && keyed.empty()) {
      out += "{}";
      return;
    }
    bool inline_list = keyed.empty();
    for (const auto& v : list) inline_list = inline_list && !v.IsTable();
    if (inline_list) {
      out += '{';
      for (std::size_t i = 0; i < list.size(); ++i) {
        if (i) out += ", ";
        WriteValue(list[i], depth);
      }
      out += '}';
      return;
    }
    out += "{\n";
    for (const auto& v : list) {
      Indent(depth);
      WriteValue(v, depth);
      out += ",\n";
    }
    for (const auto& [k, v] : keyed) {
      Indent(depth);
      WriteKey(k);
      out += " = ";
      WriteValue(v, depth);
      out += ",\n";
    }
    Indent(depth - 1);
    out += '}';
  }

  void Indent(std::size_t depth) { out.append(depth * 2, ' '); }

  void WriteKey(const Value& key) {
    if (key.IsString() && IsDataName(key.AsString())) {
      out += key.AsString();
      return;
    }
    if (key.IsTable()) throw GameError("a table cannot be a key in data text");
    out += '[';
    WriteValue(key, 0);
    out += ']';
  }

  void WriteValue(const Value& v, std::size_t depth) {
    switch (v.kind()) {
      case Value::Kind::Nil:
        out += "nil";
        return;
      case Value::Kind::Boolean:
        out += v.AsBool() ? "true" : "false";
        return;
      case Value::Kind::Number:
        WriteNumber(v.AsNumber());
        return;
      case Value::Kind::String:
        WriteString(v.AsString());
        return;
      case Value::Kind::Table:
        WriteTable(*v.AsTable(), depth + 1);
        return;
    }
  }

  void WriteNumber(double d) {
    if (!std::isfinite(d)) throw GameError("a number that is not finite cannot be written");
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, d);
    if (ec != std::errc()) throw GameError("a number could not be written");
    out.append(buf, ptr);
  }

  void WriteString(const std::string& s) {
    out += '"';
    AppendEscaped(out, s, '"');
    out += '"';
  }

  std::unordered_set<const Table*> seen_;
};

}  // namespace

void DataOrigins::Add(std::size_t line, std::string file, std::size_t file_line) {
  // Marks come in the order of their lines; a later one for the same line replaces it.
  while (!marks_.empty() && marks_.back().line >= line + 1) marks_.pop_back();
  marks_.push_back({line + 1, {std::move(file), file_line}});
}

std::optional<DataOrigins::Origin> DataOrigins::Of(std::size_t line) const {
  auto after = std::upper_bound(marks_.begin(), marks_.end(), line,
                                [](std::size_t l, const Mark& m) { return l < m.line; });
  if (after == marks_.begin()) return std::nullopt;
  const Mark& mark = *(after - 1);
  if (mark.origin.file.empty()) return std::nullopt;
  return Origin{mark.origin.file, mark.origin.line + (line - mark.line)};
}

std::string DataSource::Place(std::size_t line) const {
  if (line == 0) return file_;
  std::string place = file_ + ":" + std::to_string(line);
  if (std::optional<DataOrigins::Origin> origin = origins_.Of(line))
    place += " (" + origin->file + ":" + std::to_string(origin->line) + ")";
  return place;
}

void DataSource::AddEntry(const Table& table, const Value& key, std::size_t line) {
  entries_.push_back({&table, key, KeptLine(line)});
}

std::size_t DataSource::LineOf(const Table& table, const Value& key) const {
  if (const Table* value = table.RawGet(key).TablePtr();
      value && value->Line() != 0 && value->Source() == table.Source())
    return value->Line();
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if (it->table == &table && it->key == key) return it->line;
  return table.Line();
}

namespace {
// The one state of the process that outlives a run: a test program's cache of parsed data files.
// A test program makes a run a test and most of its tests load the same shipped files; the game
// makes one run and never makes the cache. A kept read serves only the same bytes.
struct TestDataCache {
  std::unordered_map<std::size_t, std::vector<KeptDataRead>> reads;  // by the bytes' hash
};
std::unique_ptr<TestDataCache> g_test_data_cache;
}  // namespace

void KeepDataAcrossRuns(bool keep) {
  if (!keep)
    g_test_data_cache.reset();
  else if (!g_test_data_cache)
    g_test_data_cache = std::make_unique<TestDataCache>();
}

bool DataKeptAcrossRuns() {
  return g_test_data_cache != nullptr;
}

std::vector<KeptDataRead>& KeptDataReads(std::size_t bytes_hash) {
  Assert(g_test_data_cache != nullptr, "data is not kept across runs");
  return g_test_data_cache->reads[bytes_hash];
}

uint16_t SourceNumber(const std::string& file) {
  if (!HasRun()) return 0;
  DataTextState& s = Run().Get<DataTextState>();
  if (auto it = s.numbers.find(file); it != s.numbers.end()) return it->second;
  if (s.sources.size() >= std::numeric_limits<uint16_t>::max()) return 0;
  s.sources.emplace_back();
  const auto number = static_cast<uint16_t>(s.sources.size());
  s.numbers.emplace(file, number);
  return number;
}

DataReadResult ReadDataText(std::string_view text, const std::string& file_name,
                            const DataReadOptions& options) {
  auto source = std::make_shared<DataSource>(file_name);
  const uint16_t number = SourceNumber(file_name);
  DataReadResult result;
  try {
    Parser parser(text, options, *source, number);
    result = parser.ReadRoot();
  } catch (const ReadFailure& failure) {
    result = {};
    result.error = source->Place(failure.line) + ": " + failure.what;
  }
  // A failed read leaves the file's earlier source to the tables read from it.
  if (number != 0) {
    std::shared_ptr<const DataSource>& kept = Run().Get<DataTextState>().sources[number - 1];
    if (result || !kept) kept = source;
  }
  result.source = std::move(source);
  return result;
}

std::shared_ptr<const DataSource> SourceOf(const Table& table) {
  if (table.Source() == 0 || !HasRun()) return nullptr;
  const DataTextState& s = Run().Get<DataTextState>();
  if (table.Source() > s.sources.size()) return nullptr;
  return s.sources[table.Source() - 1];
}

std::string PlaceOf(const Table& table, const Value& key) {
  std::shared_ptr<const DataSource> source = SourceOf(table);
  if (!source) return {};
  const std::size_t line = source->LineOf(table, key);
  return line == 0 ? std::string() : source->Place(line);
}

std::string PlacedError(const Table& table, const Value& key, std::string_view what) {
  std::string place = PlaceOf(table, key);
  if (place.empty()) return std::string(what);
  return place + ": " + std::string(what);
}

std::string PlaceOf(const Table& table) {
  std::shared_ptr<const DataSource> source = SourceOf(table);
  if (!source || table.Line() == 0) return {};
  return source->Place(table.Line());
}

std::string WriteDataText(const TableRef& table, std::string_view root_name) {
  Writer writer;
  writer.WriteRoot(table, root_name);
  return std::move(writer.out);
}

bool IsDataName(std::string_view text) {
  if (text.empty() || !IsNameStart(text[0])) return false;
  for (char c : text) {
    if (!IsNameChar(c)) return false;
  }
  for (auto k : kKeywords) {
    if (text == k) return false;
  }
  return true;
}

}  // namespace qm
