// Secrets the local services hold (store receipts, login tokens) are registered here so that no
// log line ever carries one in the clear.
#pragma once

#include <string>
#include <string_view>

namespace qm::services {

// Remembers a secret for this run. Texts shorter than four bytes are not treated as secrets, so
// that scrubbing never mangles ordinary words.
void RegisterSecret(std::string secret);
// The text with every registered secret replaced by "[secret]".
std::string Scrub(std::string_view text);
// What a log shows in place of a secret: its size only.
std::string Redacted(std::string_view secret);

}  // namespace qm::services
