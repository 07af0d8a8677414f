// The registry of dialog creators by dialog id.
#include "game/base/dialog_creation_links.h"

#include <utility>

#include "core/error.h"
#include "core/run.h"

namespace qm::DialogCreationLinks {

namespace {
State& S() {
  return Run().Get<State>();
}
}  // namespace

void AddLink(std::string_view dialog_id, Creator creator) {
  Assert(!dialog_id.empty());
  Assert(static_cast<bool>(creator));
  S().links.try_emplace(std::string(dialog_id), std::move(creator));
}

Creator GetLink(std::string_view dialog_id) {
  Assert(!dialog_id.empty());
  auto it = S().links.find(dialog_id);
  if (it == S().links.end()) return {};
  return it->second;
}

}  // namespace qm::DialogCreationLinks
