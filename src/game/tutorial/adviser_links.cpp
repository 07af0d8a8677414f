// The adviser's link.
#include "game/tutorial/adviser_links.h"

#include "core/run.h"

namespace qm::AdviserLinks {

Links& Get() {
  return Run().Get<Links>();
}

}  // namespace qm::AdviserLinks
