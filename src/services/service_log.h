// The lines the local services write to the engine log ("[store] catalogue unreadable ..."),
// every one scrubbed of registered secrets first.
#pragma once

#include <string_view>

#include "engine/html_log.h"

namespace qm::services {

// Writes "[area] text" to the engine log.
void ServiceLog(std::string_view area, std::string_view text,
                engine::LogStyle style = engine::LogStyle::Plain);
// The same in the error style (red bold).
void ServiceError(std::string_view area, std::string_view text);

}  // namespace qm::services
