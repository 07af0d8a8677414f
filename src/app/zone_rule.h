// A POSIX TZ rule ("CET-1CEST,M3.5.0,M10.5.0/3"): the offsets from UTC that a zone's daylight
// saving rule gives at any moment, as a compiled zone file states it for the moments after its
// last recorded transition.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace qm::app {

class ZoneRule {
 public:
  // The rule of a text; nothing when the text is not one.
  static std::optional<ZoneRule> Parse(const std::string& text);
  // Local time minus UTC, in seconds, at a moment given as seconds since the epoch (UTC).
  int OffsetAt(int64_t utc_seconds) const;

 private:
  struct Rule;
  std::shared_ptr<const Rule> rule_;
};

}  // namespace qm::app
