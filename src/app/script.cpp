// The runner's script lines.
#include "app/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "app/options.h"
#include "core/number_text.h"

namespace qm::app {
namespace {

// The newline is absent because getline has already taken it off. The '\r' is here so that a
// script with CRLF line ends parses the same as one with LF: the leftover '\r' is trimmed like a
// space.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The result is a view into the caller's characters, not a copy, and is empty when the text is
// nothing but blanks. The empty checks must come first, as front and back need at least one
// character.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Splits at runs of blanks, so several blanks between words count as one and no empty word is ever
// returned. The views point into the text passed in, so that text must outlive them; the amount of
// blank space is lost, which is why commands with free text use RestAfter instead.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsBlank(s[i])) ++i;
    std::size_t start = i;
    while (i < s.size() && !IsBlank(s[i])) ++i;
    // Blanks at the end of the text leave i equal to start, and that empty stretch is dropped
    // here.
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

std::optional<double> FiniteNumber(std::string_view text) {
  return ParseDecimal(text);
}

// The text after the command word, blanks trimmed.
std::string_view RestAfter(std::string_view text, std::string_view word) {
  // Cuts by length alone and does not compare, so the text must already begin with the word. The
  // trim makes calls nest: with "expect save energy.__value 74", dropping "expect" leaves "save"
  // at the very front, ready to be dropped in turn.
  return Trim(text.substr(word.size()));
}

// Checks the shape only, not whether such a field exists: "hub.id_text_edit" passes, while ".a",
// "a." and "a..b" do not.
bool IsPathText(std::string_view path) {
  if (path.empty() || path.front() == '.' || path.back() == '.') return false;
  for (std::size_t i = 0; i < path.size(); ++i) {
    // Unsigned, so that bytes of 0x80 and above count as large values and pass; as signed chars
    // they would be negative and fall under the control character test.
    unsigned char c = path[i];
    if (c < 0x21 || c == 0x7f) return false;
    // Reading one past i stays inside the text, because a path that ends in '.' was turned away
    // before the loop.
    if (c == '.' && path[i + 1] == '.') return false;  // an empty segment
  }
  return true;
}

// Like the other Parse helpers here, it returns an empty string on success and the message
// otherwise. A helper may fill part of c before it fails; ParseCommandLine then drops the whole
// command.
std::string ParseWait(const std::vector<std::string_view>& w, Command& c) {
  if (w.size() != 2) return "wait: expected a number of milliseconds (wait 500)";
  auto ms = FiniteNumber(w[1]);
  if (!ms || *ms < 0) {
    return "wait: expected a number of milliseconds of 0 or more, got '" + std::string(w[1]) + "'";
  }
  // The limit is written out in the message too, here and in GestureTime, so both texts have to
  // change together with kMaxWaitMs.
  if (*ms > kMaxWaitMs) return "wait: at most 604800000 ms (a week) at a time";
  c.kind = CommandKind::Wait;
  c.ms = *ms;
  return {};
}

// The word count alone picks the form: one argument is a path, two are a point, three are a path
// with shares. "tap ok_btn 0.5" is therefore read as a point and refused, since "ok_btn" is no
// number.
std::string ParseTap(const std::vector<std::string_view>& w, Command& c) {
  if (w.size() == 2) {
    if (!IsPathText(w[1])) return "tap: '" + std::string(w[1]) + "' is not a dotted field path";
    c.kind = CommandKind::TapPath;
    c.path = std::string(w[1]);
    return {};
  }
  if (w.size() == 4) {
    // A share of the widget's width and height: a slider's track a quarter along.
    auto x = FiniteNumber(w[2]);
    auto y = FiniteNumber(w[3]);
    // Both ends count, so 0 and 1 reach the widget's very edges.
    if (!IsPathText(w[1]) || !x || !y || *x < 0 || *x > 1 || *y < 0 || *y > 1)
      return "tap: expected a field path and its shares of the widget's width and height from 0 "
             "to 1 (tap sys_options_dlg.music_volume_trb 0.25 0.5)";
    c.kind = CommandKind::TapPath;
    c.path = std::string(w[1]);
    c.x = *x;
    c.y = *y;
    // Tells this form from the plain path tap, which has the same kind: x and y are now shares of
    // the widget, not a point.
    c.along = true;
    return {};
  }
  if (w.size() == 3) {
    auto x = FiniteNumber(w[1]);
    auto y = FiniteNumber(w[2]);
    if (!x || !y) {
      return "tap: expected a point X Y in numbers, got '" + std::string(w[1]) + " " +
             std::string(w[2]) + "'";
    }
    c.kind = CommandKind::TapPoint;
    c.x = *x;
    c.y = *y;
    return {};
  }
  return "tap: expected a field path (tap ok_btn), a point (tap 512 384) or a path and shares "
         "(tap sys_options_dlg.music_volume_trb 0.25 0.5)";
}

// The numbers of a command of fixed arity ("drag X1 Y1 X2 Y2 MS"); false when any is missing or
// not a finite number.
bool Numbers(const std::vector<std::string_view>& w, std::size_t count, std::vector<double>& out) {
  // The count leaves out the command word, hence the one added: drag asks for 5 numbers and needs
  // 6 words. Surplus words fail as well as missing ones.
  if (w.size() != count + 1) return false;
  out.clear();
  for (std::size_t i = 1; i < w.size(); ++i) {
    auto v = FiniteNumber(w[i]);
    // The numbers before the bad one stay in out, so callers must not use it after a false result.
    if (!v) return false;
    out.push_back(*v);
  }
  return true;
}

// A gesture's time: 0 or more, at most the longest wait.
std::string GestureTime(std::string_view name, double ms, Command& c) {
  if (ms < 0) return std::string(name) + ": the time must be 0 or more milliseconds";
  if (ms > kMaxWaitMs) return std::string(name) + ": at most 604800000 ms (a week)";
  c.ms = ms;
  return {};
}

std::string ParseDrag(const std::vector<std::string_view>& w, Command& c) {
  std::vector<double> n;
  if (!Numbers(w, 5, n))
    return "drag: expected X1 Y1 X2 Y2 MS in numbers (drag 600 400 300 400 500)";
  c.kind = CommandKind::Drag;
  c.x = n[0];
  c.y = n[1];
  c.x2 = n[2];
  c.y2 = n[3];
  return GestureTime("drag", n[4], c);
}

std::string ParsePinch(const std::vector<std::string_view>& w, Command& c) {
  std::vector<double> n;
  if (!Numbers(w, 4, n)) return "pinch: expected X Y FACTOR MS in numbers (pinch 512 384 2 300)";
  // ParseDecimal lets zero and negative numbers through, so the factor needs its own check.
  if (n[2] <= 0) return "pinch: the factor must be above 0 (below 1 pinches in, above 1 spreads)";
  c.kind = CommandKind::Pinch;
  c.x = n[0];
  c.y = n[1];
  c.factor = n[2];
  return GestureTime("pinch", n[3], c);
}

std::string ParseHover(const std::vector<std::string_view>& w, Command& c) {
  c.kind = CommandKind::Hover;
  // "hover off" has two words and a point has three, so the two forms cannot be confused.
  if (w.size() == 2 && w[1] == "off") {
    c.off = true;
    return {};
  }
  std::vector<double> n;
  if (!Numbers(w, 2, n)) return "hover: expected a point X Y in numbers (hover 5 300) or 'off'";
  c.x = n[0];
  c.y = n[1];
  return {};
}

std::string ParseKey(const std::vector<std::string_view>& w, Command& c) {
  if (w.size() != 2) return "key: expected one key name (back, escape, enter, f1 .. f12, grave)";
  auto key = engine::KeyFromName(w[1]);
  if (!key) {
    return "key: unknown key '" + std::string(w[1]) + "' (back, escape, enter, f1 .. f12, grave)";
  }
  c.kind = CommandKind::Key;
  c.key = *key;
  return {};
}

std::string ParseFocus(const std::vector<std::string_view>& w, Command& c) {
  if (w.size() == 2 && w[1] == "lost") {
    c.kind = CommandKind::FocusLost;
    return {};
  }
  if (w.size() == 2 && w[1] == "gained") {
    c.kind = CommandKind::FocusGained;
    return {};
  }
  return "focus: expected 'focus lost' or 'focus gained'";
}

std::string ParseClockCommand(const std::vector<std::string_view>& w, Command& c) {
  const char* usage = "clock: expected 'clock +SECONDS' or 'clock YYYY-MM-DDTHH:MM:SS'";
  if (w.size() != 2) return usage;
  c.kind = CommandKind::Clock;
  // The length check sends a lone sign on to ParseClock as if it were a date.
  if (w[1].size() > 1 && (w[1][0] == '+' || w[1][0] == '-')) {
    // The sign is cut off first because ParseDecimal accepts no '+'.
    std::optional<double> seconds = ParseDecimal(w[1].substr(1));
    if (!seconds) return usage;
    c.relative = true;
    // In a relative clock command the ms field holds seconds, not milliseconds: "clock +3600"
    // stores 3600 and "clock -90" stores -90.
    c.ms = w[1][0] == '-' ? -*seconds : *seconds;
    return {};
  }
  std::optional<double> at = app::ParseClock(std::string(w[1]));
  if (!at) return usage;
  c.ms = *at;
  return {};
}

std::string ParseOpen(const std::vector<std::string_view>& w, Command& c) {
  if (w.size() != 2) return "open: expected one dialog id (open pause_dlg)";
  c.kind = CommandKind::Open;
  c.dialog = std::string(w[1]);
  return {};
}

// "save" or "save PATH": a dotted path of keys into the save.
std::string ParseSave(const std::vector<std::string_view>& w, Command& c) {
  if (w.size() > 2) return "save: expected nothing or one dotted path (save statistics)";
  if (w.size() == 2) {
    if (!IsPathText(w[1])) return "save: '" + std::string(w[1]) + "' is not a dotted path";
    // Set only when a path was given; plain "save" is just as valid and leaves the field as the
    // Command was built.
    c.path = std::string(w[1]);
  }
  c.kind = CommandKind::Save;
  return {};
}

// A command whose one argument is the rest of the line, blanks and all.
std::string ParseRest(std::string_view text, std::string_view name, CommandKind kind,
                      std::string Command::*argument, std::string_view expected, Command& c) {
  // Works from the line's text, not its split words, so runs of blanks inside the argument
  // survive. Blanks at its two ends are gone.
  std::string_view rest = RestAfter(text, name);
  if (rest.empty()) return std::string(name) + ": expected " + std::string(expected);
  c.kind = kind;
  // The caller names the field to fill by a pointer to member, so one helper serves the button of
  // "answer" and the path of "png", "pngs" and "clipboard".
  c.*argument = std::string(rest);
  return {};
}

// "type PATH TEXT": the rest of the line after the path, each character its key code, and the
// named keys <enter>, <backspace>, <ctrl+v>, <ctrl+k> and <ctrl+d>.
std::string ParseType(std::string_view text, const std::vector<std::string_view>& w, Command& c) {
  constexpr const char* kForm =
      "type: expected a text field's path and the text (type hub.id_text_edit 7<enter>)";
  if (w.size() < 3) return kForm;
  if (!IsPathText(w[1])) return "type: '" + std::string(w[1]) + "' is not a dotted path";
  struct NamedKey {
    std::string_view name;
    int code;
  };
  constexpr NamedKey kNamedKeys[] = {
      {"<enter>", 13}, {"<backspace>", 8}, {"<ctrl+v>", 22}, {"<ctrl+k>", 11}, {"<ctrl+d>", 4}};
  // With at least three words there is text left after both cuts. Blanks between the path and the
  // text are not typed, but those within the text are.
  std::string_view rest = RestAfter(RestAfter(text, w[0]), w[1]);
  c.kind = CommandKind::Type;
  c.path = std::string(w[1]);
  while (!rest.empty()) {
    bool named = false;
    // Named keys are tried before single characters, since each begins with '<'. For "7<enter>"
    // the first pass finds no name and stores 55, the code of '7'; the second stores 13 and
    // empties the rest.
    for (const NamedKey& key : kNamedKeys) {
      if (rest.substr(0, key.name.size()) != key.name) continue;
      c.key_codes.push_back(key.code);
      rest.remove_prefix(key.name.size());
      named = true;
      break;
    }
    if (named) continue;
    const unsigned char ch = static_cast<unsigned char>(rest.front());
    if (ch == '<')
      return "type: unknown key '" + std::string(rest.substr(0, rest.find('>') + 1)) +
             "' (<enter>, <backspace>, <ctrl+v>, <ctrl+k>, <ctrl+d>)";
    if (ch < 32 || ch >= 127) return "type: only printable ASCII characters can be typed";
    c.key_codes.push_back(ch);
    rest.remove_prefix(1);
  }
  return {};
}

// "expect save PATH VALUE", "expect screen ID", "expect dialog ID", "expect show TEXT": the value
// and the text are the rest of the line.
std::string ParseExpect(std::string_view text, const std::vector<std::string_view>& w, Command& c) {
  constexpr const char* kForms =
      "expect: expected save PATH VALUE, screen ID, dialog ID or show TEXT";
  if (w.size() < 3) return kForms;
  std::string_view rest = RestAfter(RestAfter(text, w[0]), w[1]);
  c.kind = CommandKind::Expect;
  if (w[1] == "save") {
    if (!IsPathText(w[2])) return "expect save: '" + std::string(w[2]) + "' is not a dotted path";
    c.expect = ExpectKind::Save;
    c.path = std::string(w[2]);
    // The rest still begins with the path at this point. For "expect save energy.__value 74" it is
    // "energy.__value 74", and cutting the path leaves "74"; a value of several words keeps its
    // blanks.
    c.expected = std::string(RestAfter(rest, w[2]));
    if (c.expected.empty())
      return "expect save: expected a value after the path (expect save energy.__value 74)";
    return {};
  }
  if (w[1] == "screen" || w[1] == "dialog") {
    // An id is a single word, so anything after it is an error here, whereas the value of "save"
    // and the text of "show" run to the end of the line.
    if (w.size() != 3) return "expect " + std::string(w[1]) + ": expected one id";
    c.expect = w[1] == "screen" ? ExpectKind::Screen : ExpectKind::Dialog;
    c.expected = std::string(w[2]);
    return {};
  }
  if (w[1] == "show") {
    c.expect = ExpectKind::Show;
    c.expected = std::string(rest);
    return {};
  }
  return kForms;
}

std::string ParseBare(const std::vector<std::string_view>& w, CommandKind kind, Command& c) {
  if (w.size() != 1) return std::string(w[0]) + ": takes no argument";
  c.kind = kind;
  return {};
}

// A command of one dotted field path: "tap? daily_award_dlg.thanks_btn".
std::string ParseOnePath(const std::vector<std::string_view>& w, CommandKind kind,
                         const char* example, Command& c) {
  // The messages take their prefix from the word typed, so commands that share this helper still
  // report under their own names.
  const std::string name(w[0]);
  if (w.size() != 2) return name + ": expected one field path (" + name + " " + example + ")";
  if (!IsPathText(w[1])) return name + ": '" + std::string(w[1]) + "' is not a dotted field path";
  c.kind = kind;
  c.path = std::string(w[1]);
  return {};
}

}  // namespace

std::optional<double> ParseDecimal(std::string_view text) {
  // Digits with an optional sign and decimal point: no exponent, no hexadecimal, no "inf".
  if (text.empty()) return std::nullopt;
  // from_chars would itself accept "inf" and "nan", so letters are refused beforehand. A leading
  // '+' is refused here too.
  for (char c : text)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-')) return std::nullopt;
  double value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  // The whole text must be used up: "1.2.3" passes the character check, but reading stops after
  // "1.2" and the number is refused. A value too large for a double comes back as an error.
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

namespace {

// The first word of every command, as the parser below knows them.
constexpr std::string_view kCommandNames[] = {
    "wait",      "tap",   "tap?",   "tap-at",        "save-search", "close-notices",
    "drag",      "pinch", "hover",  "key",           "focus",       "clock",
    "answer",    "open",  "show",   "save",          "png",         "khv",
    "store",     "offer", "social", "notifications", "gameservice", "download",
    "fade",      "csv",   "scene",  "puzzle",        "expect",      "pngs",
    "clipboard", "type",  "find",   "quit",          "npp-export",
};

// Changes ASCII letters only and does not depend on the locale; other bytes stay as they are.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The number of one-letter edits (a letter added, dropped or changed) from one word to the other.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  // One row of the usual edit distance table is enough. After pass i, row[j] is the distance from
  // the first i letters of a to the first j letters of b; before the first pass that is j, the
  // letters to add to nothing.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // row[j] still holds the previous pass's value here. It has to be kept before it is
      // overwritten, because the next column needs it as its diagonal.
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  // Two swapped letters count as two edits: "tpa" to "tap" gives 2.
  return row[b.size()];
}

}  // namespace

std::span<const std::string_view> CommandNames() {
  // CommandHint searches the same table, so a command added to the chain in ParseCommandLine needs
  // its name there as well, or it will be neither listed nor suggested.
  return kCommandNames;
}

std::string CommandHint(std::string_view word) {
  constexpr std::size_t kMostEdits = 2;
  const std::string lower = Lower(word);
  std::string_view nearest;
  // Starting one above the limit means that a name needing three or more edits is never taken as
  // nearest.
  std::size_t best = kMostEdits + 1;
  for (std::string_view name : kCommandNames) {
    // "TAP" ends up here: commands are matched by exact case, so the word was unknown although its
    // lower-case form is a command.
    if (lower == name) return " (commands are lower case: " + std::string(name) + ")";
    const std::size_t edits = EditDistance(lower, name);
    // Strictly less, so of equally near names the first in the table wins. For "wiat" the nearest
    // is "wait" at 2 edits, and 4 letters are enough to suggest it; "tpa" is also 2 edits from
    // "tap", but 3 letters are too few.
    if (edits < best) {
      best = edits;
      nearest = name;
    }
  }
  // A short word is near too many commands for a guess to help.
  if (!nearest.empty() && word.size() > best + 1)
    return " (did you mean " + std::string(nearest) + "? quillmarsh --help lists the commands)";
  return " (quillmarsh --help lists the commands)";
}

// Gives back a command, or an error, or neither for a line that is blank or only a comment. The
// line number and the trimmed text are filled in all three cases.
ParsedLine ParseCommandLine(std::string_view line, int line_number) {
  ParsedLine result;
  result.line = line_number;
  // The comment is cut before anything else is read, so '#' cannot be part of any argument, not
  // even of the text for "type" or a file name for "png".
  if (std::size_t hash = line.find('#'); hash != std::string_view::npos) {
    line = line.substr(0, hash);
  }
  std::string_view text = Trim(line);
  result.text = std::string(text);
  auto words = Words(text);
  if (words.empty()) return result;

  Command c;
  c.text = std::string(text);
  c.line = line_number;
  std::string_view name = words[0];
  std::string error;
  if (name == "wait") {
    error = ParseWait(words, c);
  } else if (name == "tap") {
    error = ParseTap(words, c);
  } else if (name == "tap?") {
    error = ParseOnePath(words, CommandKind::TapIfThere, "daily_award_dlg.thanks_btn", c);
  } else if (name == "tap-at") {
    error = ParseOnePath(words, CommandKind::TapAtWidget, "railway_station_cnt.house_big_btn", c);
  } else if (name == "save-search") {
    if (words.size() != 2) {
      error = "save-search: expected one word (save-search special_items_token)";
    } else {
      c.kind = CommandKind::SaveSearch;
      // The word goes into path without the dotted path check, so it may have any shape.
      c.path = std::string(words[1]);
    }
  } else if (name == "close-notices") {
    error = ParseBare(words, CommandKind::CloseNotices, c);
  } else if (name == "drag") {
    error = ParseDrag(words, c);
  } else if (name == "pinch") {
    error = ParsePinch(words, c);
  } else if (name == "hover") {
    error = ParseHover(words, c);
  } else if (name == "key") {
    error = ParseKey(words, c);
  } else if (name == "focus") {
    error = ParseFocus(words, c);
  } else if (name == "clock") {
    error = ParseClockCommand(words, c);
  } else if (name == "answer") {
    // The button is the rest of the line, so that captions of several words work.
    error = ParseRest(text, name, CommandKind::Answer, &Command::button,
                      "the button that closes the message box (answer OK)", c);
  } else if (name == "open") {
    error = ParseOpen(words, c);
  } else if (name == "show") {
    error = ParseBare(words, CommandKind::Show, c);
  } else if (name == "save") {
    error = ParseSave(words, c);
  } else if (name == "png") {
    // The file is the rest of the line, so that a name with blanks works.
    error = ParseRest(text, name, CommandKind::Png, &Command::path,
                      "the file to write the screen to (png town.png)", c);
  } else if (name == "khv") {
    c.kind = CommandKind::Service;
    // Only the arguments are kept, as this kind belongs to one command. With none, the list is
    // empty and the line is still valid.
    for (std::size_t i = 1; i < words.size(); ++i) c.words.emplace_back(words[i]);
  } else if (name == "store" || name == "offer" || name == "social" || name == "notifications" ||
             name == "gameservice" || name == "download") {
    c.kind = CommandKind::Store;
    // Six commands share this kind, so the command word itself is kept as the first entry to tell
    // them apart.
    for (const auto& w : words) c.words.emplace_back(w);
  } else if (name == "fade" || name == "csv") {
    c.kind = CommandKind::Tester;
    // The command word stays in front here as well, since "fade" and "csv" share a kind.
    for (const auto& w : words) c.words.emplace_back(w);
  } else if (name == "scene") {
    if (words.size() < 2) {
      error = "scene: expected a location id (scene KitchenLocation text night)";
    } else {
      c.kind = CommandKind::Scene;
      // The location id comes first, the order in which EnterScene reads its words. Whether the
      // id, regime and modes are known is not checked at this stage.
      for (std::size_t i = 1; i < words.size(); ++i) c.words.emplace_back(words[i]);
    }
  } else if (name == "puzzle") {
    if (words.size() != 2 && words.size() != 3) {
      error =
          "puzzle: expected a mini-game's id and a variant or none (puzzle MatchCardPuzzle, "
          "puzzle PzlDiffAmusement colour)";
    } else {
      c.kind = CommandKind::Puzzle;
      for (std::size_t i = 1; i < words.size(); ++i) c.words.emplace_back(words[i]);
    }
  } else if (name == "expect") {
    error = ParseExpect(text, words, c);
  } else if (name == "pngs") {
    // The folder is the rest of the line, as for png.
    error = ParseRest(text, name, CommandKind::Pngs, &Command::path,
                      "a folder for a picture after every command, or off (pngs shots)", c);
    // An empty path stands for off. ParseRest refuses an empty argument, so no folder name can
    // produce it by accident.
    if (error.empty() && c.path == "off") c.path.clear();
  } else if (name == "clipboard") {
    // The text is the rest of the line, blanks and all; none prints what the clipboard holds.
    if (RestAfter(text, name).empty())
      c.kind = CommandKind::Clipboard;
    else
      error =
          ParseRest(text, name, CommandKind::Clipboard, &Command::path,
                    "the text the clipboard is to hold (clipboard collection_detective_cap)", c);
  } else if (name == "type") {
    error = ParseType(text, words, c);
  } else if (name == "find") {
    // None: the next thing on the list; one: that thing, whether it counts now or not.
    if (words.size() > 2) {
      error = "find: expected nothing or one thing's id (find loc_porch_hare)";
    } else {
      c.kind = CommandKind::Find;
      if (words.size() == 2) c.words.emplace_back(words[1]);
    }
  } else if (name == "quit") {
    error = ParseBare(words, CommandKind::Quit, c);
  } else if (name == "npp-export") {
    error = ParseBare(words, CommandKind::NppExport, c);
  } else {
    error = "unknown command '" + std::string(name) + "'" + CommandHint(name);
  }
  // The error text alone decides the outcome, so every branch above must either set it or leave c
  // complete. A half-filled c from a failed helper never reaches the result.
  if (error.empty()) {
    result.command = std::move(c);
  } else {
    result.error = std::move(error);
  }
  return result;
}

// Hands out the next line that matters, and a line with an error counts as one: true means only
// that out was filled, so the caller still has to look for an error. Blank and comment lines are
// skipped.
bool ScriptReader::Next(ParsedLine& out) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::string raw;
  while (std::getline(in_, raw)) {
    // Counted before any skipping, so reported numbers match the lines of the script as an editor
    // shows them.
    ++line_;
    // The mark's bytes are not blanks, so left in place they would stick to the first word and
    // make it an unknown command.
    if (line_ == 1 && raw.rfind(kByteOrderMark, 0) == 0) raw.erase(0, kByteOrderMark.size());
    ParsedLine parsed = ParseCommandLine(raw, line_);
    if (parsed.command || !parsed.ok()) {
      out = std::move(parsed);
      return true;
    }
  }
  // The input has no more lines to give; out is left as it was.
  return false;
}

}  // namespace qm::app
