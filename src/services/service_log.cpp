// Service lines into the engine log.
#include "services/service_log.h"

#include <string>

#include "services/secrets.h"

namespace qm::services {

void ServiceLog(std::string_view area, std::string_view text, engine::LogStyle style) {
  std::string line = "[";
  line += area;
  line += "] ";
  line += text;
  // Scrub gets the finished line, so a registered secret in the area is caught too, not just one
  // in the text.
  engine::WriteLog(Scrub(line), style);
}

void ServiceError(std::string_view area, std::string_view text) {
  ServiceLog(area, text, engine::LogStyle::RedBold);
}

}  // namespace qm::services
