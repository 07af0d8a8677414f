// The device's time zone of the runner.
#include "app/time_zone.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "app/zone_rule.h"

namespace qm::app {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// "+2", "+02", "+0530", "+05:30", each with an optional "UTC" in front; nothing when the text is
// not an offset.
std::optional<int> ParseOffset(const std::string& given, std::string& error) {
  std::string text = given.rfind("UTC", 0) == 0 ? given.substr(3) : given;
  if (text.empty() || (text[0] != '+' && text[0] != '-')) return std::nullopt;
  const int sign = text[0] == '-' ? -1 : 1;
  std::string digits;
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (text[i] == ':' && i == text.size() - 3 && digits.size() <= 2) continue;
    if (!IsDigit(text[i])) return std::nullopt;
    digits += text[i];
  }
  int hours = 0;
  int minutes = 0;
  if (digits.size() == 1 || digits.size() == 2) {
    hours = std::stoi(digits);
  } else if (digits.size() == 3 || digits.size() == 4) {
    hours = std::stoi(digits.substr(0, digits.size() - 2));
    minutes = std::stoi(digits.substr(digits.size() - 2));
  } else {
    return std::nullopt;
  }
  const int seconds = sign * (hours * 3600 + minutes * 60);
  if (minutes > 59 || seconds < kMinZoneOffsetSeconds || seconds > kMaxZoneOffsetSeconds) {
    error = "--tz: an offset lies between -12:00 and +14:00, got '" + given + "'";
    return std::nullopt;
  }
  return seconds;
}

// A zone name of the zone data: segments of letters, digits, '_', '+' and '-' joined by '/'.
bool IsZoneName(const std::string& text) {
  if (text.empty() || text.size() > 64 || text.front() == '/' || text.back() == '/') return false;
  char previous = '/';
  for (char c : text) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '_' ||
                    c == '+' || c == '-' || c == '/';
    if (!ok || (c == '/' && previous == '/')) return false;
    previous = c;
  }
  return text.find("..") == std::string::npos;
}

// A big-endian number of `bytes` bytes at `at` (which the caller has checked lies in the text).
int64_t BigEndian(const std::string& text, std::size_t at, int bytes) {
  uint64_t n = 0;
  for (int i = 0; i < bytes; ++i) n = (n << 8) | static_cast<unsigned char>(text[at + i]);
  // Signed: the times and offsets of the file are two's complement.
  if (bytes < 8 && (n >> (8 * bytes - 1)) != 0) n |= ~uint64_t{0} << (8 * bytes);
  return static_cast<int64_t>(n);
}

// Larger than any zone's file.
constexpr std::size_t kMaxZoneFileBytes = 1 << 20;

// A zone file's bytes; nothing when it cannot be read whole or is larger than any zone's.
std::optional<std::string> ReadZoneFile(const std::string& path) {
  try {
    std::ifstream file(path, std::ios::binary);
    std::string bytes;
    char part[8192];
    while (file && bytes.size() <= kMaxZoneFileBytes) {
      file.read(part, sizeof part);
      bytes.append(part, static_cast<std::size_t>(file.gcount()));
    }
    if (file.bad() || !file.eof() || bytes.size() > kMaxZoneFileBytes) return std::nullopt;
    return bytes;
  } catch (const std::exception&) {  // the stream's failure to read
    return std::nullopt;
  }
}

}  // namespace

// The transitions of a zone's file and the offset each begins, with the rule (a POSIX TZ text) that
// gives the offsets after the last one.
class ZoneRules {
 public:
  // The rules of a compiled zone file's text; nothing when it is not one.
  static std::optional<ZoneRules> Read(const std::string& text) {
    ZoneRules rules;
    std::size_t at = 0;
    auto header = [&](int& version, int64_t(&counts)[6]) {
      if (text.size() < at + 44 || text.compare(at, 4, "TZif") != 0) return false;
      version = text[at + 4] == 0 ? 1 : text[at + 4] - '0';
      for (int i = 0; i < 6; ++i) {
        counts[i] = BigEndian(text, at + 20 + 4 * i, 4);
        // No count exceeds the file's size, which keeps the sizes made of them small.
        if (counts[i] < 0 || counts[i] > static_cast<int64_t>(text.size())) return false;
      }
      at += 44;
      return version >= 1 && version <= 9;
    };
    int version = 0;
    int64_t
        counts[6];  // UT/local flags, standard/wall flags, leap seconds, transitions, types, names
    if (!header(version, counts)) return std::nullopt;
    // The size of the data block after a header, and whether the text holds it.
    auto block_size = [&](int time_bytes) {
      return counts[3] * time_bytes + counts[3] + counts[4] * 6 + counts[5] +
             counts[2] * (time_bytes + 4) + counts[1] + counts[0];
    };
    auto holds_block = [&](int time_bytes) {
      return block_size(time_bytes) <= static_cast<int64_t>(text.size() - at);
    };
    int time_bytes = 4;
    if (version >= 2) {
      // The first block, of 32-bit times, is for older readers: the second has the same in 64 bits.
      if (!holds_block(4)) return std::nullopt;
      at += static_cast<std::size_t>(block_size(4));
      if (!header(version, counts)) return std::nullopt;
      time_bytes = 8;
    }
    const int64_t transitions = counts[3];
    const int64_t types = counts[4];
    if (types < 1 || !holds_block(time_bytes)) return std::nullopt;
    for (int64_t i = 0; i < transitions; ++i) {
      rules.transitions_.push_back(BigEndian(text, at, time_bytes));
      at += static_cast<std::size_t>(time_bytes);
      if (i > 0 && rules.transitions_[i] <= rules.transitions_[i - 1]) return std::nullopt;
    }
    for (int64_t i = 0; i < transitions; ++i) {
      const auto type = static_cast<unsigned char>(text[at++]);
      if (type >= types) return std::nullopt;
      rules.type_of_.push_back(type);
    }
    for (int64_t i = 0; i < types; ++i) {
      rules.offsets_.push_back(static_cast<int>(BigEndian(text, at, 4)));
      at += 6;
    }
    at +=
        static_cast<std::size_t>(counts[5] + counts[2] * (time_bytes + 4) + counts[1] + counts[0]);
    if (version >= 2) {
      // The footer: the rule between two line ends, empty when the zone has none.
      if (at >= text.size() || text[at] != '\n') return std::nullopt;
      const std::size_t end = text.find('\n', at + 1);
      if (end == std::string::npos) return std::nullopt;
      const std::string rule = text.substr(at + 1, end - at - 1);
      if (!rule.empty()) {
        rules.rule_ = ZoneRule::Parse(rule);
        if (!rules.rule_) return std::nullopt;
      }
    }
    return rules;
  }

  int OffsetAt(int64_t utc) const {
    if (rule_ && (transitions_.empty() || utc >= transitions_.back())) return rule_->OffsetAt(utc);
    // Before the first transition the zone keeps its first type's offset.
    const auto after = std::upper_bound(transitions_.begin(), transitions_.end(), utc);
    if (after == transitions_.begin()) return offsets_.front();
    return offsets_[type_of_[static_cast<std::size_t>(after - transitions_.begin()) - 1]];
  }

 private:
  std::vector<int64_t> transitions_;  // seconds since the epoch, rising
  std::vector<unsigned char> type_of_;
  std::vector<int> offsets_;  // of each type
  std::optional<ZoneRule> rule_;
};

std::optional<TimeZone> TimeZone::Parse(const std::string& text, std::string& error,
                                        const std::string& zone_folder) {
  TimeZone zone;
  zone.name_ = text;
  if (text == "UTC" || text == "Z") return zone;
  if (auto offset = ParseOffset(text, error)) {
    zone.offset_ = *offset;
    return zone;
  }
  if (!error.empty()) return std::nullopt;
  if (!IsZoneName(text)) {
    error = "--tz: expected an offset (+02:00, -0530, UTC) or a zone name (Europe/Berlin), got '" +
            text + "'";
    return std::nullopt;
  }
  // The name, checked above, stays inside the folder.
  const std::string path = zone_folder + "/" + text;
  std::error_code failed;
  if (!std::filesystem::is_regular_file(path, failed)) {
    error = "--tz: the system's zone data has no zone '" + text +
            "' (give an offset such as +02:00 instead)";
    return std::nullopt;
  }
  const std::optional<std::string> bytes = ReadZoneFile(path);
  std::optional<ZoneRules> rules;
  if (bytes) rules = ZoneRules::Read(*bytes);
  if (!rules) {
    error = "--tz: the system's zone data for '" + text +
            "' cannot be read (give an offset such as +02:00 instead)";
    return std::nullopt;
  }
  zone.zone_ = std::make_shared<const ZoneRules>(std::move(*rules));
  return zone;
}

int TimeZone::OffsetAt(double utc_seconds) const {
  if (!zone_) return offset_;
  return zone_->OffsetAt(static_cast<int64_t>(std::floor(utc_seconds)));
}

std::string OffsetText(int seconds) {
  const char sign = seconds < 0 ? '-' : '+';
  const int magnitude = seconds < 0 ? -seconds : seconds;
  char text[16];
  std::snprintf(text, sizeof text, "%c%02d:%02d", sign, magnitude / 3600, magnitude / 60 % 60);
  return text;
}

}  // namespace qm::app
