// The adviser's link.
#include "game/tutorial/adviser_links.h"

#include "core/run.h"

namespace qm::AdviserLinks {

Links& Get() {
  return Run().Get<Links>();
}

void processAction(const std::string& action, const TableRef& params, engine::Screen* screen,
                   engine::Dialog* active_dialog) {
  Get().processAction(action, params, screen, active_dialog);
}

}  // namespace qm::AdviserLinks
