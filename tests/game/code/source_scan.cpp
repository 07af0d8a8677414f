// The source reader of the wiring checks.
#include "game/code/source_scan.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string_view>

#include "support/test_run.h"

namespace qm::testing {
namespace {

namespace fs = std::filesystem;

// A unit of source text as Tokenise reads it. Comments, preprocessor lines and character literals
// give no token, a number becomes "0" and a raw string an empty literal, so nothing inside them
// can pass for code.
struct Token {
  std::string text;  // a string literal keeps its quotes
  int line = 0;
};

// The casts to unsigned char keep negative char values, such as bytes of UTF-8 text, away from the
// character class functions, where they are undefined behaviour.
bool IsIdentifierStart(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IsIdentifierChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
// The first character decides, as Tokenise starts no other kind of token with a letter or
// underscore. Keywords count as identifiers too, so callers sort them out themselves.
bool IsIdentifier(const std::string& text) {
  return !text.empty() && IsIdentifierStart(text[0]);
}
bool IsStringLiteral(const std::string& text) {
  return !text.empty() && text[0] == '"';
}

// Skips past the end of a quoted literal that starts at `i` (its opening quote).
std::size_t SkipQuoted(std::string_view text, std::size_t i, int& line) {
  const char quote = text[i++];
  while (i < text.size() && text[i] != quote) {
    // Steps over the escaped character, so `\"` does not end the literal. An escaped newline is
    // then still counted by the next line.
    if (text[i] == '\\') ++i;
    if (i < text.size() && text[i] == '\n') ++line;
    ++i;
  }
  // For a literal that never closes this is one past the end of the text; the caller's substr
  // clamps it and its loop stops.
  return i + 1;
}

// The order of the branches matters: comments come before the lone `/`, raw strings before
// identifiers, since R would start one, and `::` before `:`. Any other symbol is a token of one
// character, so `>>` closes two template lists, `&&` is two `&`, and `->` is `-` and `>`.
std::vector<Token> Tokenise(std::string_view text) {
  std::vector<Token> tokens;
  int line = 1;
  bool line_start = true;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      line_start = true;
      ++i;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == '#' && line_start) {  // a preprocessor line, with its continuations
      while (i < text.size() && text[i] != '\n') {
        // Steps over the newline of a continued line, so that the rest of a multi-line macro is
        // skipped with its first line.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\n') {
          ++line;
          ++i;
        }
        ++i;
      }
    } else if (text.compare(i, 2, "//") == 0) {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (text.compare(i, 2, "/*") == 0) {
      const std::size_t end = text.find("*/", i + 2);
      const std::size_t stop = end == std::string_view::npos ? text.size() : end + 2;
      line += static_cast<int>(std::count(text.begin() + i, text.begin() + stop, '\n'));
      i = stop;
    } else if (text.compare(i, 3, "R\"(") == 0 || text.compare(i, 2, "R\"") == 0) {
      const std::size_t open = text.find('(', i);
      // The characters between the quote and the parenthesis are the delimiter: R"x(a)x" ends at
      // `)x"`, so a plain `)"` inside it does not close it.
      const std::string close = ")" + std::string(text.substr(i + 2, open - i - 2)) + "\"";
      const std::size_t end = text.find(close, open);
      const std::size_t stop = end == std::string_view::npos ? text.size() : end + close.size();
      line += static_cast<int>(std::count(text.begin() + i, text.begin() + stop, '\n'));
      // The newlines are already counted, so this token bears the line where the literal ends; a
      // plain string bears the line where it starts.
      tokens.push_back({"\"\"", line});
      i = stop;
      line_start = false;
    } else if (c == '"') {
      const int first = line;
      const std::size_t end = SkipQuoted(text, i, line);
      tokens.push_back({std::string(text.substr(i, end - i)), first});
      i = end;
      line_start = false;
    } else if (c == '\'') {
      i = SkipQuoted(text, i, line);
      line_start = false;
    } else if (IsIdentifierStart(c)) {
      const std::size_t start = i;
      while (i < text.size() && IsIdentifierChar(text[i])) ++i;
      tokens.push_back({std::string(text.substr(start, i - start)), line});
      line_start = false;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      // The quote is a digit separator here: in 1'000 it would otherwise open a character literal
      // and swallow the code behind it.
      while (i < text.size() && (IsIdentifierChar(text[i]) || text[i] == '.' || text[i] == '\''))
        ++i;
      tokens.push_back({"0", line});
      line_start = false;
    } else if (text.compare(i, 2, "::") == 0) {
      tokens.push_back({"::", line});
      i += 2;
      line_start = false;
    } else {
      tokens.push_back({std::string(1, c), line});
      ++i;
      line_start = false;
    }
  }
  return tokens;
}

// Words that are followed by '(' or ';' without naming what a scope declares.
bool IsKeyword(const std::string& word) {
  // In `bool Calls() const;` the word `const` stands right before `;`, just as a variable's name
  // would, and Declarations would record it as a member without this list.
  static const std::set<std::string> kWords = {
      "alignas", "alignof", "decltype",      "noexcept", "operator", "requires",
      "return",  "sizeof",  "static_assert", "void",     "if",       "for",
      "while",   "switch",  "default",       "delete",   "const",    "override",
      "final",   "public",  "private",       "protected"};
  return kWords.count(word) > 0;
}

}  // namespace

std::vector<SourceFile> ReadSources(const std::string& folder) {
  std::vector<SourceFile> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp" && ext != ".inc" && ext != ".def") continue;
    files.push_back({fs::relative(entry.path(), folder).generic_string(),
                     TempDir::Read(entry.path().string())});
  }
  // The directory iterator promises no order; sorting gives the checks the same order of files,
  // and so of messages, on every machine.
  std::sort(files.begin(), files.end(),
            [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
  return files;
}

// Works on the raw rows because Tokenise drops preprocessor lines. A row counts only when `#` is
// its first character after blanks, so an include behind `//` is left out.
std::vector<IncludeLine> QuotedIncludes(const std::string& text) {
  std::vector<IncludeLine> includes;
  int line = 0;
  std::size_t start = 0;
  // With `<=` the text after the last newline is still read as a row. For "a\nb" the rows start at
  // 0 and 2, and the next start, 4, ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    ++line;
    std::string_view row(text.data() + start, end - start);
    const std::size_t hash = row.find_first_not_of(" \t");
    if (hash != std::string_view::npos && row[hash] == '#') {
      std::string_view rest = row.substr(hash + 1);
      // A lone `#` makes the search return npos, which the minimum cuts to the length of the rest.
      rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
      if (rest.substr(0, 7) == "include") {
        const std::size_t open = rest.find('"');
        // Without an opening quote, as in an include with angle brackets, `open + 1` would wrap to
        // 0, so npos is passed on instead.
        const std::size_t close = open == std::string_view::npos ? open : rest.find('"', open + 1);
        if (close != std::string_view::npos)
          includes.push_back({line, std::string(rest.substr(open + 1, close - open - 1))});
      }
    }
    start = end + 1;
  }
  return includes;
}

// Walks the tokens once and files each name under the innermost scope name alone: isAnyStageActive
// in `namespace qm::Tutorial` goes under Tutorial. Scopes with the same last name therefore share
// one entry, also across files, as each call adds to the same maps.
void Declarations::Add(const std::string& text) {
  const std::vector<Token> tokens = Tokenise(text);
  // One frame per open brace: a namespace or class body (whose declarations count, under the
  // innermost name) or anything else (a function body, an initialiser, an enum).
  struct Frame {
    bool declares = false;
    std::string name;
  };
  std::vector<Frame> frames;
  std::optional<Frame> head;  // the namespace or class whose body the next brace opens
  int parens = 0;
  int angles = 0;
  // One such frame anywhere on the stack is enough, so blocks and local classes deep inside a
  // function stay unread while their braces are still matched.
  auto inside_body = [&] {
    return std::any_of(frames.begin(), frames.end(), [](const Frame& f) { return !f.declares; });
  };
  auto scope = [&]() -> std::string { return frames.empty() ? "" : frames.back().name; };
  auto record = [&](const std::string& in, const std::string& name) {
    // The scope is empty at file level and directly inside an unnamed namespace, where no
    // "Module::Function" could name the declaration.
    if (in.empty() || IsKeyword(name)) return;
    members_[in].insert(name);
  };
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const std::string& t = tokens[i].text;
    const std::string* next = i + 1 < tokens.size() ? &tokens[i + 1].text : nullptr;
    if (t == "{") {
      frames.push_back(head && !inside_body() ? *head : Frame{});
      head.reset();
      parens = angles = 0;
      continue;
    }
    if (t == "}") {
      if (!frames.empty()) frames.pop_back();
      head.reset();
      parens = angles = 0;
      continue;
    }
    if (inside_body()) continue;
    if (t == "(") ++parens;
    if (t == ")") --parens;
    // Parameters are no members. In `void Close(bool now = false);` Close is recorded before its
    // parenthesis opens, while `now`, with `=` behind it, would be recorded too if this did not
    // skip it.
    if (parens > 0 || t == ")") continue;
    if (t == ";") {
      head.reset();
      // A shift or comparison in an initialiser leaves angles open: after `int bit = 1 << 3;` the
      // count is 2 and would hide the declarations that follow.
      angles = 0;
      continue;
    }
    if (t == "Link" && next && *next == "<") {  // a link slot declares no callee: skip it
      // Finds the `>` that closes the slot's type, past nested lists such as
      // `Link<std::vector<std::string>()>`. If the name behind it were recorded, a slot
      // CommonScreensParticle that waits for "CommonScreensParticle" would count as its own built
      // callee.
      std::size_t j = i + 2;
      for (int depth = 1; j < tokens.size() && depth > 0; ++j) {
        if (tokens[j].text == "<") ++depth;
        if (tokens[j].text == ">") --depth;
      }
      i = j;  // the slot's name
      continue;
    }
    if (t == "<") ++angles;
    if (t == ">" && angles > 0) --angles;
    if (t == "operator") {  // `operator<`, `operator()`: the symbol is no bracket
      while (i + 1 < tokens.size() && tokens[i + 1].text != "(") ++i;
      // For `operator()` the first pair of parentheses is the symbol. Stepping past its `)` leaves
      // the parameter list to be counted as usual.
      if (i + 2 < tokens.size() && tokens[i + 2].text == ")") i += 2;
      continue;
    }
    if (angles > 0) continue;
    if (t == "namespace") {
      std::string innermost;
      std::size_t j = i + 1;
      for (; j < tokens.size() && tokens[j].text != "{" && tokens[j].text != "=" &&
             tokens[j].text != ";";
           ++j)
        if (IsIdentifier(tokens[j].text)) {
          innermost = tokens[j].text;
          scopes_.insert(innermost);
        }
      // Only a brace opens a body; a using directive or a namespace alias ends at `;` or `=` and
      // sets no head. An unnamed namespace gets an empty name, under which record stores nothing.
      if (j < tokens.size() && tokens[j].text == "{") head = Frame{true, innermost};
      // The loop's own increment then lands on the token at j, so an opening brace still gets its
      // frame.
      i = j - 1;
      continue;
    }
    if ((t == "class" || t == "struct") && next && IsIdentifier(*next) &&
        !(i > 0 && tokens[i - 1].text == "enum")) {
      std::size_t j = i + 2;
      if (j < tokens.size() && tokens[j].text == "final") ++j;
      // A forward declaration such as `class Screen;` has neither a base list nor a body and does
      // not make the class declared.
      if (j >= tokens.size() || (tokens[j].text != ":" && tokens[j].text != "{")) continue;
      const std::string name = *next;
      // The base list: the last name of each qualified base, before its template arguments.
      int depth = 0;
      std::string last;
      auto commit = [&] {
        if (!last.empty()) bases_[name].insert(last);
        last.clear();
      };
      for (; j < tokens.size() && tokens[j].text != "{"; ++j) {
        const std::string& b = tokens[j].text;
        // For `public DialogInstance<InventoryDialog>` the base is committed at `<`, and the
        // arguments are passed over until the depth is 0 again. In `a::B` the later name replaces
        // the earlier one, so B is kept.
        if (b == "<" && depth++ == 0) commit();
        if (b == ">") --depth;
        if (depth > 0) continue;
        if (b == ",") commit();
        if (IsIdentifier(b) && b != "public" && b != "protected" && b != "private" &&
            b != "virtual")
          last = b;
      }
      if (!last.empty()) bases_[name].insert(last);
      scopes_.insert(name);
      // A nested type is also a member of the scope around it, so "Outer::Inner" can be asked for
      // like a function.
      record(scope(), name);
      head = Frame{true, name};
      i = j - 1;
      continue;
    }
    if (!IsIdentifier(t) || !next) continue;
    if (*next == "(") {
      // `X::F(` defines F of X outside its class; otherwise F belongs to the enclosing scope.
      if (i >= 2 && tokens[i - 1].text == "::" && IsIdentifier(tokens[i - 2].text))
        record(tokens[i - 2].text, t);
      else
        record(scope(), t);
    } else if (*next == ";" || *next == "=" || *next == "{" || *next == "[") {
      // Covers variables, aliases, arrays and brace-initialised members, for instance `inline
      // Delegate<std::string> onAchievementGained;`, whose name stands right before `;`.
      record(scope(), t);
    }
  }
}

// Searches the scope, then its bases in depth. InventoryDialog itself holds no OpenInstance, but
// its base DialogInstance does, so "InventoryDialog::OpenInstance" counts as declared.
bool Declarations::Declares(const std::string& scope, const std::string& name) const {
  std::set<std::string> seen;
  return Declares(scope, name, seen);
}

bool Declarations::Declares(const std::string& scope, const std::string& name,
                            std::set<std::string>& seen) const {
  // Bases are known by their last name only, so `class Foo : public other::Foo` makes Foo its own
  // base; without the set of scopes seen the search would never end.
  if (!seen.insert(scope).second) return false;
  if (auto it = members_.find(scope); it != members_.end() && it->second.count(name)) return true;
  if (auto it = bases_.find(scope); it != bases_.end())
    for (const std::string& base : it->second)
      if (Declares(base, name, seen)) return true;
  return false;
}

bool Declarations::DeclaresAnywhere(const std::string& name) const {
  if (scopes_.count(name)) return true;
  // Looks through classes and namespaces alike, since members_ does not keep which of the two a
  // scope is.
  return std::any_of(members_.begin(), members_.end(),
                     [&](const auto& entry) { return entry.second.count(name) > 0; });
}

namespace {

// The token at the opening bracket matching the closing one at `at`, or npos.
std::size_t OpeningOf(const std::vector<Token>& tokens, std::size_t at, const char* open,
                      const char* close) {
  int depth = 0;
  // Runs from `at` down to 0; the test before the decrement keeps the unsigned index from
  // wrapping. The bracket at `at` raises the depth to 1, so the match is where it returns to 0.
  for (std::size_t j = at + 1; j-- > 0;) {
    if (tokens[j].text == close) ++depth;
    if (tokens[j].text == open && --depth == 0) return j;
  }
  return std::string::npos;
}

bool IsControlWord(const std::string& word) {
  // Words that stand before a parenthesis and a block without naming a function. `constexpr` is
  // here for `if constexpr (...) {`, where it is the word next to the parenthesis.
  static const std::set<std::string> kWords = {"if",    "constexpr", "for",
                                               "while", "switch",    "catch"};
  return kWords.count(word) > 0;
}

}  // namespace

// Gives each function and lambda body an index in bodies_ and notes by name which bodies use or
// call what. Matching is by bare name, so functions of the same name in different classes are not
// told apart.
void CallSites::Add(const std::string& text) {
  const std::vector<Token> tokens = Tokenise(text);
  std::vector<int> open;  // per open brace: the body it stands in
  auto current = [&] { return open.empty() ? 0 : open.back(); };
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const std::string& t = tokens[i].text;
    if (t == "{") {
      // What opens it: past a return type or specifiers back to `)` or `]`.
      std::size_t j = i;
      while (j > 0) {
        const std::string& b = tokens[j - 1].text;
        // Reached past `const`, `override` or a trailing `-> std::string&`. A `)` ends a parameter
        // list or a condition; a `]` ends the capture of a lambda without parameters.
        if (b == ")" || b == "]") break;
        if (!(IsIdentifier(b) || b == "::" || b == "<" || b == ">" || b == "*" || b == "&" ||
              b == "," || b == "-") ||
            b == "else" || b == "do" || b == "try" || b == "return" || b == "namespace" ||
            b == "class" || b == "struct" || b == "enum" || b == "union") {
          j = 0;
          break;
        }
        --j;
      }
      // The parent must be read before the new body is pushed, or a lambda would become its own
      // parent.
      Body body{Kind::Outside, "", current()};
      if (j > 0) {
        std::size_t at = j - 1;
        if (tokens[at].text == ")") {
          const std::size_t paren = OpeningOf(tokens, at, "(", ")");
          // Moves to the token before the parameter list: a function's name, a control word, or
          // the `]` of a lambda with parameters.
          at = paren == std::string::npos || paren == 0 ? std::string::npos : paren - 1;
        }
        if (at != std::string::npos && tokens[at].text == "]") {
          const std::size_t square = OpeningOf(tokens, at, "[", "]");
          body.kind = Kind::Lambda;
          // In `row.reload = [&row] { ... }` the token before `[` is `=` and the one before that
          // is `reload`, which becomes the name. A lambda passed as an argument has no `=` there
          // and stays unnamed.
          if (square != std::string::npos && square >= 2 && tokens[square - 1].text == "=" &&
              IsIdentifier(tokens[square - 2].text)) {
            body.kind = Kind::KeptLambda;
            body.name = tokens[square - 2].text;
          }
        } else if (at != std::string::npos && IsIdentifier(tokens[at].text) &&
                   !IsControlWord(tokens[at].text)) {
          body.kind = Kind::Function;
          body.name = tokens[at].text;
        }
      }
      if (body.kind == Kind::Outside) {
        // Repeats the surrounding index, so a call inside an `if` block belongs to its function
        // and each closing brace has one entry to pop.
        open.push_back(current());  // a block, a class, a namespace or an initialiser
      } else {
        bodies_.push_back(body);
        open.push_back(static_cast<int>(bodies_.size()) - 1);
      }
      continue;
    }
    if (t == "}") {
      if (!open.empty()) open.pop_back();
      continue;
    }
    // A function's name in its own declaration or definition stands outside every body and is no
    // use of it; that is how Running can recognise functions nobody uses.
    if (!IsIdentifier(t) || current() == 0) continue;
    uses_[t].push_back(current());
    if (i + 1 < tokens.size() && tokens[i + 1].text == "(") calls_[t].push_back(current());
  }
}

// One running body among the callers is enough. Names that are used without a parenthesis behind
// them are not in calls_ and do not count.
bool CallSites::Calls(const std::string& name) const {
  const std::vector<bool>& running = Running();
  auto it = calls_.find(name);
  if (it == calls_.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(),
                     [&](int body) { return running[static_cast<std::size_t>(body)]; });
}

const std::vector<bool>& CallSites::Running() const {
  std::vector<bool>& running = running_;
  // The sizes differ before the first call and after an Add that brought new bodies. A text
  // without bodies adds no uses or calls either, so the earlier result still holds.
  if (running.size() == bodies_.size()) return running;
  running.assign(bodies_.size(), false);
  // Index 0 stands for code outside every body; with it running, an unnamed lambda at that level,
  // such as a slot's default, runs as well.
  running[0] = true;
  // True when a running body of another name is listed for the name of `b`. A body's own name is
  // left out, so recursion cannot keep it alive.
  auto any_runs = [&](const std::map<std::string, std::vector<int>>& by_name, const Body& b) {
    auto it = by_name.find(b.name);
    if (it == by_name.end()) return false;
    for (int other : it->second)
      if (running[static_cast<std::size_t>(other)] && bodies_[other].name != b.name) return true;
    return false;
  };
  // Roads only add bodies that run, so the rounds stop once one adds none.
  for (bool grew = true; grew;) {
    grew = false;
    for (std::size_t n = 1; n < bodies_.size(); ++n) {
      if (running[n]) continue;
      const Body& b = bodies_[n];
      bool runs = false;
      switch (b.kind) {
        case Kind::Lambda:
          runs = running[static_cast<std::size_t>(b.parent)];
          break;
        case Kind::KeptLambda:
          // Asks for calls, not uses, because the assignment that keeps the lambda already uses
          // its name in the body around it.
          runs = any_runs(calls_, b);
          break;
        case Kind::Function: {
          auto it = uses_.find(b.name);
          const bool used = it != uses_.end() &&
                            std::any_of(it->second.begin(), it->second.end(),
                                        [&](int user) { return bodies_[user].name != b.name; });
          // Ping and Pong that only use each other are both used, yet neither is ever reached, so
          // both stay off. An OnFocusGain that only calls its base version has no user of another
          // name and runs as an entry. Uses are enough here, since a function may be handed on by
          // name.
          runs = !used || any_runs(uses_, b);
          break;
        }
        case Kind::Outside:
          runs = true;
          break;
      }
      if (runs) running[n] = grew = true;
    }
  }
  return running;
}

std::vector<LinkSlot> LinkSlots(const SourceFile& file) {
  std::vector<LinkSlot> slots;
  const std::vector<Token> tokens = Tokenise(file.text);
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    if (tokens[i].text != "Link" || tokens[i + 1].text != "<") continue;
    // Leaves out a specialisation `class Link<...>` and a qualified `::Link<...>`.
    if (i > 0 && (tokens[i - 1].text == "class" || tokens[i - 1].text == "::")) continue;
    std::size_t j = i + 2;
    for (int depth = 1; j < tokens.size() && depth > 0; ++j) {
      if (tokens[j].text == "<") ++depth;
      if (tokens[j].text == ">") --depth;
    }
    // The line is that of the word Link, even when the callee's string stands on the next one.
    // Member and callee stay empty if the tokens behind the type do not fit, and the slot is still
    // returned.
    LinkSlot slot{file.path, tokens[i].line, "", ""};
    if (j < tokens.size() && IsIdentifier(tokens[j].text)) slot.member = tokens[j].text;
    if (j + 2 < tokens.size() && tokens[j + 1].text == "{" && IsStringLiteral(tokens[j + 2].text))
      slot.callee = tokens[j + 2].text.substr(1, tokens[j + 2].text.size() - 2);
    slots.push_back(slot);
  }
  return slots;
}

// Collects constructors and the signs of a factory or build step per class, and decides at the
// closing brace, since `Make` or `Create` may be declared after the constructor.
std::vector<OpenConstructor> OpenConstructors(const SourceFile& file) {
  const std::vector<Token> tokens = Tokenise(file.text);
  // One frame per open brace; a class body keeps what it has seen so far.
  struct Frame {
    bool class_body = false;
    std::string name;
    bool public_access = false;
    bool factory = false;
    bool build_step = false;
    std::vector<int> public_constructors;  // their lines
  };
  std::vector<Frame> frames;
  std::optional<Frame> head;  // the class whose body the next brace opens
  std::vector<OpenConstructor> open;
  bool statement_static = false;
  const std::string none;
  auto text_at = [&](std::size_t i) -> const std::string& {
    return i < tokens.size() ? tokens[i].text : none;
  };
  // The index past the parenthesis that closes the one at `i`.
  auto past_parens = [&](std::size_t i) {
    // Must start on an opening parenthesis. If it never closes, the result is the number of
    // tokens, which ends the main loop.
    int depth = 0;
    for (; i < tokens.size(); ++i) {
      if (tokens[i].text == "(") ++depth;
      if (tokens[i].text == ")" && --depth == 0) return i + 1;
    }
    return i;
  };
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const std::string& t = tokens[i].text;
    if (t == "{") {
      frames.push_back(head ? *head : Frame{});
      head.reset();
      statement_static = false;
      continue;
    }
    if (t == "}") {
      if (!frames.empty()) {
        const Frame& done = frames.back();
        // Nested classes have frames of their own, so a factory in an inner class does not count
        // for the outer one.
        if (done.class_body && (done.factory || done.build_step))
          for (int line : done.public_constructors) open.push_back({file.path, line, done.name});
        frames.pop_back();
      }
      statement_static = false;
      continue;
    }
    if (t == ";") {
      head.reset();
      statement_static = false;
      continue;
    }
    if ((t == "class" || t == "struct") && IsIdentifier(text_at(i + 1)) &&
        !(i > 0 && (tokens[i - 1].text == "enum" || tokens[i - 1].text == "friend"))) {
      std::size_t j = i + 2;
      if (text_at(j) == "final") ++j;
      if (text_at(j) != ":" && text_at(j) != "{") continue;
      head = Frame{};
      head->class_body = true;
      head->name = text_at(i + 1);
      // The default access of the language: public in a struct, private in a class, until a label
      // changes it.
      head->public_access = t == "struct";
      while (j < tokens.size() && tokens[j].text != "{" && tokens[j].text != ";") ++j;
      i = j - 1;
      continue;
    }
    // Function bodies push a plain frame, so a call to `Make(` or `Create()` inside one is not
    // taken for a declaration.
    if (frames.empty() || !frames.back().class_body) continue;
    Frame& cls = frames.back();
    if ((t == "public" || t == "protected" || t == "private") && text_at(i + 1) == ":") {
      cls.public_access = t == "public";
      statement_static = false;
      ++i;
      continue;
    }
    if (t == "static") statement_static = true;
    if (text_at(i + 1) != "(") continue;
    if (t == "Make" && statement_static) cls.factory = true;
    // Only an empty parameter list counts; `Create(int size)` is no build step here.
    if (t == "Create" && text_at(i + 2) == ")") cls.build_step = true;
    if (t != cls.name || (i > 0 && tokens[i - 1].text == "~")) {
      // Passes over the parameters of other functions and of the destructor, so that the class's
      // name followed by `(` within them is not read as a constructor.
      i = past_parens(i + 1) - 1;
      continue;
    }
    // A constructor: neither a copy or move one nor a deleted one.
    const std::size_t close = past_parens(i + 1);
    std::size_t first = i + 2;
    if (text_at(first) == "const") ++first;
    // One `&` covers both `const X&` and `X&&`, as the latter is two tokens. `X(X* parent)` has
    // `*` there and counts as an ordinary constructor.
    const bool copy_or_move = text_at(first) == cls.name && text_at(first + 1) == "&";
    const bool deleted = text_at(close) == "=" && text_at(close + 1) == "delete";
    if (cls.public_access && !copy_or_move && !deleted)
      cls.public_constructors.push_back(tokens[i].line);
    i = close - 1;
  }
  return open;
}

}  // namespace qm::testing
