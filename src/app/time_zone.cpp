// The device's time zone of the runner.
#include "app/time_zone.h"

#include <date/tz.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>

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

}  // namespace

std::optional<TimeZone> TimeZone::Parse(const std::string& text, std::string& error) {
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
  try {
    zone.zone_ = date::locate_zone(text);
  } catch (const std::exception&) {
    error = "--tz: the system's zone data has no zone '" + text +
            "' (give an offset such as +02:00 instead)";
    return std::nullopt;
  }
  return zone;
}

int TimeZone::OffsetAt(double utc_seconds) const {
  if (!zone_) return offset_;
  const auto at =
      date::sys_seconds{std::chrono::seconds{static_cast<long long>(std::floor(utc_seconds))}};
  return static_cast<int>(zone_->get_info(at).offset.count());
}

std::string OffsetText(int seconds) {
  const char sign = seconds < 0 ? '-' : '+';
  const int magnitude = seconds < 0 ? -seconds : seconds;
  char text[16];
  std::snprintf(text, sizeof text, "%c%02d:%02d", sign, magnitude / 3600, magnitude / 60 % 60);
  return text;
}

}  // namespace qm::app
