// The date library's reading of POSIX TZ rules.
#include "app/zone_rule.h"

#include <date/ptz.h>

#include <chrono>
#include <exception>

namespace qm::app {

struct ZoneRule::Rule {
  Posix::time_zone zone;
};

std::optional<ZoneRule> ZoneRule::Parse(const std::string& text) {
  ZoneRule rule;
  try {
    rule.rule_ = std::make_shared<const Rule>(Rule{Posix::time_zone(text)});
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return rule;
}

// Needs a rule that came from Parse: a default-made ZoneRule holds a null rule_.
int ZoneRule::OffsetAt(int64_t utc_seconds) const {
  const date::sys_seconds at{std::chrono::seconds{utc_seconds}};
  // East of UTC is positive, the reverse of the text's sign: "CET-1CEST,M3.5.0,M10.5.0/3" gives
  // 3600 in winter and 7200 in summer.
  return static_cast<int>(rule_->zone.get_info(at).offset.count());
}

}  // namespace qm::app
