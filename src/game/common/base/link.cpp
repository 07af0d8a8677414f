// Calls through empty links: a failure in tests, one log line per link in the game.
#include "game/common/base/link.h"

#include <algorithm>

#include "core/error.h"
#include "core/link_policy.h"
#include "core/run.h"
#include "engine/html_log.h"

namespace qm {

void ReportEmptyLink(const std::string& name, bool& reported) {
  LinkPolicy& policy = Run().Get<LinkPolicy>();
  if (policy.empty_link_fails) {
    if (std::find(policy.reached.begin(), policy.reached.end(), name) == policy.reached.end())
      policy.reached.push_back(name);
    throw GameAssertion("[link] " + name + " is not connected");
  }
  if (reported) return;
  reported = true;
  engine::LogNotice("[link] " + name + " is not connected; its stand-in answers");
}

}  // namespace qm
