// The run's registered secrets and the scrubbing of log text.
#include "services/secrets.h"

#include <algorithm>
#include <vector>

#include "core/run.h"

namespace qm::services {

namespace {
struct SecretsState {
  std::vector<std::string> secrets;  // longest first, so a secret inside another goes second
};
SecretsState& State() {
  return Run().Get<SecretsState>();
}
constexpr std::size_t kMinSecretBytes = 4;
}  // namespace

void RegisterSecret(std::string secret) {
  if (secret.size() < kMinSecretBytes) return;
  auto& list = State().secrets;
  if (std::find(list.begin(), list.end(), secret) != list.end()) return;
  list.push_back(std::move(secret));
  // Sorting again after each addition keeps the order Scrub relies on: with "abcd" replaced before
  // "abcdef", the text would still show "ef".
  std::stable_sort(list.begin(), list.end(),
                   [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

std::string Scrub(std::string_view text) {
  std::string out(text);
  for (const std::string& secret : State().secrets) {
    for (std::size_t at = out.find(secret); at != std::string::npos; at = out.find(secret, at)) {
      out.replace(at, secret.size(), "[secret]");
      // Steps over the eight characters just written; otherwise a registered "secret" would be
      // found inside its own replacement again and again, without end.
      at += 8;
    }
  }
  return out;
}

// Needs no registration, as only the length is used: twenty bytes give "[secret, 20 bytes]".
std::string Redacted(std::string_view secret) {
  return "[secret, " + std::to_string(secret.size()) + " bytes]";
}

}  // namespace qm::services
