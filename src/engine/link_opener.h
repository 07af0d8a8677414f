// The platform's link opener: hands a web address to the system browser. Headless, it records
// the addresses it was asked to open, so tests and the text view can show them. Only plain web
// addresses (http or https, with a host, no spaces, control characters or quoting characters)
// are opened; anything else is refused and logged, so data can never make it start a program or
// open a local file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qm::engine {

struct LinkOpenerState {
  std::vector<std::string> opened;   // addresses opened, in order
  std::vector<std::string> refused;  // addresses refused, in order
};

// Whether the text is a web address the opener accepts.
bool IsOpenableLink(std::string_view link);
// Opens the address; false (and a log line) when it is refused.
bool OpenLink(std::string_view link);
const std::vector<std::string>& OpenedLinks();
const std::vector<std::string>& RefusedLinks();

}  // namespace qm::engine
