// The device's time zone as the runner's --tz gives it: a fixed offset from UTC ("+02:00",
// "-0530", "UTC") or a named zone of the system's zone data ("Europe/Berlin"), whose offset
// follows its daylight-saving rules as the device clock moves.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace qm::app {

// Where the system keeps its zone data: one compiled file (TZif) per zone name.
inline constexpr const char* kSystemZoneFolder = "/usr/share/zoneinfo";

// A named zone's offsets as its file records them.
class ZoneRules;

// The widest offsets any zone uses.
inline constexpr int kMinZoneOffsetSeconds = -12 * 3600;
inline constexpr int kMaxZoneOffsetSeconds = 14 * 3600;

class TimeZone {
 public:
  // UTC.
  TimeZone() = default;
  // The zone of a --tz value; nothing, with the reason in `error`, when the text is neither an
  // offset nor a zone the zone data in `zone_folder` knows (or its file there is unreadable).
  static std::optional<TimeZone> Parse(const std::string& text, std::string& error,
                                       const std::string& zone_folder = kSystemZoneFolder);

  // The text as given ("UTC" for the default).
  const std::string& name() const { return name_; }
  bool named() const { return zone_ != nullptr; }
  // Local time minus UTC, in seconds, at a moment given as seconds since the epoch (UTC).
  int OffsetAt(double utc_seconds) const;

 private:
  std::string name_ = "UTC";
  int offset_ = 0;
  std::shared_ptr<const ZoneRules> zone_;
};

// An offset as "+HH:MM" ("+00:00", "-05:30").
std::string OffsetText(int seconds);

}  // namespace qm::app
