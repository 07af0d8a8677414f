// The progression steps' links of the current run.
#include "game/progress/progression_links.h"

#include "core/run.h"

namespace qm::ProgressionLinks {

Links& Get() {
  return Run().Get<Links>();
}

}  // namespace qm::ProgressionLinks
