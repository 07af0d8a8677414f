// INI reading and writing for the settings file, and the engine's own settings file.
#include "engine/settings_file.h"

#include <algorithm>
#include <cctype>

#include "core/error.h"
#include "core/number_text.h"
#include "core/run.h"
#include "engine/files.h"
#include "engine/html_log.h"

namespace qm::engine {

namespace {

// Line breaks are not among the blanks trimmed: Parse has already cut the text at each "\n", and
// Set refuses values that hold one.
std::string_view Trim(std::string_view s) {
  const char* ws = " \t\r\f\v";
  std::size_t b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  std::size_t e = s.find_last_not_of(ws);
  return s.substr(b, e - b + 1);
}

// The cast to unsigned char matters, since std::tolower is undefined for a negative char, such as
// a byte of UTF-8 text where char is signed.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A value written in double quotes keeps its blanks; the quotes are not part of it.
std::string Unquote(std::string_view v) {
  // The size check keeps a lone quote character as a value of its own instead of using it as both
  // the opening and the closing quote.
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
    return std::string(v.substr(1, v.size() - 2));
  return std::string(v);
}

// A NUL counts as a break too. It needs its own search because the "\r\n" literal ends at its
// terminator and cannot carry one.
bool HasLineBreak(const std::string& s) {
  return s.find_first_of("\r\n") != std::string::npos || s.find('\0') != std::string::npos;
}

// One per run, holding two copies that part ways once the home's settings are applied. With
// volume=5 installed and volume=7 in the home, `file` answers 7 while `game` keeps 5, and 5 is
// what SaveSettings writes. A change made through Settings() reaches `file` only; WriteSetting
// changes both.
struct SettingsState {
  std::string path;
  SettingsFile game;  // the installation's file, as read and as written back
  SettingsFile file;  // what the game reads: the installation's with the home's on top
  std::string home_path;
};

SettingsState& State() {
  return Run().Get<SettingsState>();
}

}  // namespace

// Every input line becomes one Line, bad ones included (left as Kind::Other), which is what lets
// Text() give the file back. A last line without a line break gets "\n" when written.
SettingsFile SettingsFile::Parse(std::string_view text) {
  SettingsFile f;
  // Byte-order marks: an editor that adds one to a file that has one leaves two; all of them go,
  // so the first key reads the same before and after the text is written back.
  while (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::string section;
  int number = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    Line line;
    // The "\r" is taken off before the line is read and kept in `end`, so a file with mixed line
    // ends keeps each one.
    if (!raw.empty() && raw.back() == '\r') {
      raw.remove_suffix(1);
      line.end = "\r\n";
    }
    line.raw = std::string(raw);
    std::string_view t = Trim(raw);
    if (t.empty() || t.front() == ';' || t.front() == '#') {
      line.kind = Line::Kind::Other;
    } else if (t.front() == '[') {
      std::string_view name =
          t.back() == ']' ? Trim(t.substr(1, t.size() - 2)) : std::string_view();
      // A header that fails here leaves `section` unchanged, so the keys below it are filed under
      // the section before it.
      if (t.back() != ']' || name.empty() || name.find_first_of("[]") != std::string_view::npos) {
        f.bad_lines_.push_back({number, line.raw});
      } else {
        section = std::string(name);
        line.kind = Line::Kind::Section;
      }
    } else {
      // Only the first "=" splits the line: "a=b=c" gives key "a" and value "b=c". A ";" after the
      // value is part of the value, as comments are recognised only at the start of a line.
      std::size_t eq = t.find('=');
      std::string_view key =
          eq == std::string_view::npos ? std::string_view() : Trim(t.substr(0, eq));
      if (key.empty()) {
        f.bad_lines_.push_back({number, line.raw});
      } else {
        line.kind = Line::Kind::Entry;
        line.key = std::string(key);
        line.value = Unquote(Trim(t.substr(eq + 1)));
      }
    }
    line.section = section;
    f.lines_.push_back(std::move(line));
  }
  f.Reindex();
  return f;
}

// The index holds positions in `lines_`, so it must be rebuilt after every insertion or removal.
// Walking forward makes the last of several equal keys win.
void SettingsFile::Reindex() {
  index_.clear();
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == Line::Kind::Entry) index_[{lines_[i].section, lines_[i].key}] = i;
  }
}

std::optional<std::string> SettingsFile::Get(const std::string& section,
                                             const std::string& key) const {
  auto it = index_.find({section, key});
  if (it == index_.end()) return std::nullopt;
  return lines_[it->second].value;
}

std::string SettingsFile::GetString(const std::string& section, const std::string& key,
                                    const std::string& fallback) const {
  auto v = Get(section, key);
  return v ? *v : fallback;
}

bool SettingsFile::GetBool(const std::string& section, const std::string& key,
                           bool fallback) const {
  auto v = Get(section, key);
  if (!v) return fallback;
  std::string l = Lower(*v);
  if (l == "true" || l == "1" || l == "yes" || l == "on") return true;
  if (l == "false" || l == "0" || l == "no" || l == "off") return false;
  return fallback;
}

// An entry that is present but does not parse as a number is treated like an absent one.
double SettingsFile::GetNumber(const std::string& section, const std::string& key,
                               double fallback) const {
  auto v = Get(section, key);
  if (!v) return fallback;
  auto n = ParseNumber(*v);
  return n ? *n : fallback;
}

// Builds the line so that Parse reads the same value back. Outer blanks or a surrounding pair of
// quotes would be lost, so such a value gets another pair: "a" with its quotes is stored as ""a"",
// and Unquote removes just the outer two.
std::string SettingsFile::EntryText(const std::string& key, const std::string& value) {
  bool quote = !value.empty() && (Trim(value).size() != value.size() ||
                                  (value.front() == '"' && value.back() == '"'));
  return key + "=" + (quote ? "\"" + value + "\"" : value);
}

void SettingsFile::Set(const std::string& section, const std::string& key,
                       const std::string& value) {
  // All checks come before the first change, so a GameError leaves the settings as they were.
  if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) {
    throw GameError("settings: a line break cannot be stored in [" + section + "] " + key);
  }
  // Parse trims names, so a section or key with outer blanks would come back under another name
  // and not be found again.
  if (section.find_first_of("[]") != std::string::npos || Trim(section).size() != section.size()) {
    throw GameError("settings: bad section name \"" + section + "\"");
  }
  // A key starting with ";" or "#" would be read back as a comment, and one starting with "[" as a
  // header.
  if (key.empty() || key.find('=') != std::string::npos || Trim(key).size() != key.size() ||
      key.front() == ';' || key.front() == '#' || key.front() == '[') {
    throw GameError("settings: bad key name \"" + key + "\" in [" + section + "]");
  }
  auto it = index_.find({section, key});
  if (it != index_.end()) {
    // The entry keeps its place and line end, but its text is rebuilt: "volume = 5" set to 7
    // becomes "volume=7". No position moves, so the index stays valid.
    Line& line = lines_[it->second];
    line.value = value;
    line.raw = EntryText(key, value);
    return;
  }
  Line entry;
  entry.kind = Line::Kind::Entry;
  entry.section = section;
  entry.key = key;
  entry.value = value;
  entry.raw = EntryText(key, value);
  // After the last entry or header of the section; a new section goes at the end.
  std::optional<std::size_t> after;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& l = lines_[i];
    // Comments and blank lines are passed over, so the new key lands right below the last entry.
    // For "[a]", "x=1", a blank line and "[b]", `after` is 1 and the key goes in at 2, above the
    // blank line.
    if (l.section == section && l.kind != Line::Kind::Other) after = i;
  }
  if (!after && section.empty() && !lines_.empty()) {
    lines_.insert(lines_.begin(), std::move(entry));  // before the first header
  } else if (!after) {
    Line header;
    header.kind = Line::Kind::Section;
    header.section = section;
    header.raw = "[" + section + "]";
    lines_.push_back(std::move(header));
    lines_.push_back(std::move(entry));
  } else {
    entry.end = lines_[*after].end;  // the line ends the section already has
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*after + 1), std::move(entry));
  }
  Reindex();
}

void SettingsFile::SetBool(const std::string& section, const std::string& key, bool value) {
  Set(section, key, value ? "true" : "false");
}

void SettingsFile::SetNumber(const std::string& section, const std::string& key, double value) {
  Set(section, key, FormatNumber14(value));
}

// The index knows only the last line of a key, so the lines themselves are searched for
// duplicates.
bool SettingsFile::Remove(const std::string& section, const std::string& key) {
  auto it = index_.find({section, key});
  if (it == index_.end()) return false;
  // Every line of that key goes, so an earlier one does not come back.
  std::erase_if(lines_, [&](const Line& l) {
    return l.kind == Line::Kind::Entry && l.section == section && l.key == key;
  });
  Reindex();
  return true;
}

// In order of first appearance, a section whose header is repeated listed once. A header without
// entries counts, and "" appears when keys stand before the first header.
std::vector<std::string> SettingsFile::Sections() const {
  std::vector<std::string> out;
  for (const auto& l : lines_) {
    if (l.kind == Line::Kind::Other) continue;
    if (std::find(out.begin(), out.end(), l.section) == out.end()) out.push_back(l.section);
  }
  return out;
}

std::vector<std::string> SettingsFile::Keys(const std::string& section) const {
  std::vector<std::string> out;
  for (const auto& l : lines_) {
    if (l.kind != Line::Kind::Entry || l.section != section) continue;
    if (std::find(out.begin(), out.end(), l.key) == out.end()) out.push_back(l.key);
  }
  return out;
}

std::string SettingsFile::Text() const {
  std::string out;
  for (const auto& l : lines_) {
    out += l.raw;
    out += l.end;
  }
  return out;
}

namespace {

void LogBadLines(const SettingsFile& file, const std::string& path) {
  for (const auto& bad : file.bad_lines()) {
    LogWarning("[settings] " + path + ":" + std::to_string(bad.line) +
               ": expected \"[section]\" or \"key = value\", line skipped: " + bad.text);
  }
}

}  // namespace

// The path is kept even when the file is missing, so a later WriteSetting has a place to write to.
// Call this before ApplyHomeSettings, as it replaces the merged copy.
bool SetSettingsFile(const std::string& path) {
  auto& s = State();
  s.path = ResolveFilePathIn(FolderKind::Game, path);
  s.home_path.clear();
  auto text = ReadFile(s.path);
  if (!text) {
    s.game = SettingsFile();
    s.file = s.game;
    LogWarning("[settings] settings file not found: " + path);
    return false;
  }
  s.game = SettingsFile::Parse(*text);
  s.file = s.game;
  LogBadLines(s.game, path);
  return true;
}

bool ApplyHomeSettings(const std::string& path) {
  auto& s = State();
  s.home_path = ResolveFilePathIn(FolderKind::User, path);
  auto text = ReadFile(s.home_path);
  if (!text) return false;
  const SettingsFile home = SettingsFile::Parse(*text);
  LogBadLines(home, path);
  for (const std::string& section : home.Sections()) {
    for (const std::string& key : home.Keys(section)) {
      // Only `file` is changed, which keeps the home's values out of what SaveSettings writes.
      if (auto value = home.Get(section, key)) s.file.Set(section, key, *value);
    }
  }
  return true;
}

const std::string& SettingsFilePath() {
  return State().path;
}

const std::string& HomeSettingsFilePath() {
  return State().home_path;
}

SettingsFile& Settings() {
  return State().file;
}

bool SaveSettings() {
  auto& s = State();
  if (s.path.empty()) {
    LogError("[settings] no settings file to write");
    return false;
  }
  std::string error;
  if (!WriteFile(s.path, s.game.Text(), &error)) {
    LogError("[settings] couldn't write the settings file: " + error);
    return false;
  }
  return true;
}

// A bad name or value raises a GameError at the first Set, before either copy changes. When saving
// fails, the new value still holds in memory.
bool WriteSetting(const std::string& section, const std::string& key, const std::string& value) {
  auto& s = State();
  s.game.Set(section, key, value);
  s.file.Set(section, key, value);
  return SaveSettings();
}

bool WriteSettingToFile(const std::string& path, const std::string& section, const std::string& key,
                        const std::string& value, std::string* error) {
  std::string read_error;
  std::optional<std::string> text = ReadFile(path, &read_error);
  // A file that exists but cannot be read must not be taken for an empty one, or the write below
  // would replace its contents with this single entry.
  if (!text && PathExists(path)) {
    if (error) *error = read_error;
    return false;
  }
  SettingsFile file = SettingsFile::Parse(text.value_or(""));
  file.Set(section, key, value);
  return WriteFile(path, file.Text(), error);
}

}  // namespace qm::engine
