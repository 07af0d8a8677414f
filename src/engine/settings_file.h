// The settings file: INI text of "[section]" headers and "key = value" lines, read with defaults
// and written back with comments, order and untouched lines kept as they were. A bad line is
// skipped (and kept in the text) with a log line; it never stops the reading. The engine holds one
// settings file for the game, named by the game at start-up.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qm::engine {

class SettingsFile {
 public:
  // A bad line met while reading: its number (from 1) and text.
  struct BadLine {
    int line = 0;
    std::string text;
  };

  SettingsFile() = default;
  // Reads INI text. Keys before any section header belong to the section "". A later line with the
  // same section and key overrides an earlier one.
  static SettingsFile Parse(std::string_view text);

  const std::vector<BadLine>& bad_lines() const { return bad_lines_; }

  // The raw value; nothing when the key is absent.
  std::optional<std::string> Get(const std::string& section, const std::string& key) const;
  std::string GetString(const std::string& section, const std::string& key,
                        const std::string& fallback) const;
  // "true"/"false" (any case), "1"/"0", "yes"/"no", "on"/"off"; anything else gives the fallback.
  bool GetBool(const std::string& section, const std::string& key, bool fallback) const;
  // A number in the locale-free form; anything else gives the fallback.
  double GetNumber(const std::string& section, const std::string& key, double fallback) const;

  // Sets a value, adding the key at the end of its section (and the section at the end of the
  // text) when absent. Raises a GameError for a line break in any part, a section with "]" or a
  // key that is empty or has "=", since those would change the file's structure.
  void Set(const std::string& section, const std::string& key, const std::string& value);
  void SetBool(const std::string& section, const std::string& key, bool value);
  void SetNumber(const std::string& section, const std::string& key, double value);
  // Removes a key; true when it was there.
  bool Remove(const std::string& section, const std::string& key);

  std::vector<std::string> Sections() const;
  std::vector<std::string> Keys(const std::string& section) const;

  // The whole text, lines ended with "\n".
  std::string Text() const;

 private:
  struct Line {
    enum class Kind { Other, Section, Entry } kind = Kind::Other;
    std::string raw;         // the line as read; rewritten when an entry changes
    std::string end = "\n";  // its line end as read ("\r\n", "\n"), written back as it was
    std::string section;     // the section this line belongs to
    std::string key;
    std::string value;
  };
  void Reindex();
  static std::string EntryText(const std::string& key, const std::string& value);

  std::vector<Line> lines_;
  std::map<std::pair<std::string, std::string>, std::size_t> index_;  // (section, key) → line
  std::vector<BadLine> bad_lines_;
};

// The engine's settings file. Loads the file (relative to the game folder), logging every bad line
// with its file and number; a missing file gives empty settings. Returns false when it is missing.
// It drops the home's settings applied before.
bool SetSettingsFile(const std::string& path);
// The home's own settings (relative to the user folder) on top of the installation's: each of
// its entries replaces the installation's value of that section and key for this run, and is
// never written into the installation's file. False when the home has no such file.
bool ApplyHomeSettings(const std::string& path);
// The full path of the engine's settings file; empty before SetSettingsFile.
const std::string& SettingsFilePath();
// The full path of the home's settings file; empty before ApplyHomeSettings.
const std::string& HomeSettingsFilePath();
// The engine's settings, the home's on top of the installation's (empty before SetSettingsFile).
SettingsFile& Settings();
// Writes the installation's settings back to their file; false (and a log line) when it fails.
bool SaveSettings();
// Sets one value of the engine's settings and writes the installation's file at once.
bool WriteSetting(const std::string& section, const std::string& key, const std::string& value);
// Sets one value in the settings file at a path (made when missing), keeping its other lines;
// false with the error text when it cannot be read or written.
bool WriteSettingToFile(const std::string& path, const std::string& section, const std::string& key,
                        const std::string& value, std::string* error = nullptr);

}  // namespace qm::engine
