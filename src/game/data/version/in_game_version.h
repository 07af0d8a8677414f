// Version keys: a game version text ("1.10.36") read into major, minor and revision numbers that
// compare in that order. Keys are cached per run by their text, so the same text always gives the
// same key object; "1.2" and "1.2.0" give different but equal keys.
#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qm {

class InGameVersion {
 public:
  struct State {
    std::unordered_map<std::string, std::shared_ptr<const InGameVersion>> cache;
  };

  // The key of a version text, or nullptr when the text is not a version: three groups of digits
  // separated by points ("1.10.36"), or a text that begins with two such groups (the revision is
  // then 0: "1.10", "1.10.5b" and "2.3.4.5" give 1.10.0, 1.10.0 and 2.3.0). Digit groups too long
  // for a number are refused. A missing text is an assertion.
  static std::shared_ptr<const InGameVersion> Create(std::optional<std::string_view> text);
  static std::shared_ptr<const InGameVersion> Create(const char* text);

  InGameVersion(int64_t major_number, int64_t minor_number, int64_t revision_number,
                std::string short_text)
      : major(major_number),
        minor(minor_number),
        revision(revision_number),
        short_version_str(std::move(short_text)) {}

  // "1.10.0".
  std::string ToString() const;

  friend bool operator==(const InGameVersion& a, const InGameVersion& b) {
    return a.major == b.major && a.minor == b.minor && a.revision == b.revision;
  }
  friend std::strong_ordering operator<=>(const InGameVersion& a, const InGameVersion& b) {
    if (auto c = a.major <=> b.major; c != 0) return c;
    if (auto c = a.minor <=> b.minor; c != 0) return c;
    return a.revision <=> b.revision;
  }

  int64_t major;
  int64_t minor;
  int64_t revision;
  // The major and minor numbers as they stand in the version text, joined by "." ("1.10").
  std::string short_version_str;
};

}  // namespace qm
