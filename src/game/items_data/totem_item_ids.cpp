// The totem registry's ids of the current run.
#include "game/items_data/totem_item_ids.h"

#include <utility>

#include "core/run.h"

namespace qm::TotemItems {

const std::vector<std::string>& Ids() {
  return Run().Get<State>().ids;
}

void SetIds(std::vector<std::string> ids) {
  Run().Get<State>().ids = std::move(ids);
}

}  // namespace qm::TotemItems
