// The slots of the modules the results and level-up steps call before they are in place.
#include "game/progress/progression_links.h"

#include "core/run.h"
#include "engine/html_log.h"

namespace qm::ProgressionLinks {

Links& Get() {
  return Run().Get<State>().links;
}

void Unanswered(std::string_view slot) {
  State& s = Run().Get<State>();
  if (!s.logged.insert(std::string(slot)).second) return;
  engine::LogWarning("[progression] no module answers " + std::string(slot) + " yet");
}

}  // namespace qm::ProgressionLinks
