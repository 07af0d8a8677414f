// The shop registry of the current run.
#include "game/data/items_data/common_shop_data.h"

#include "core/run.h"
#include "engine/html_log.h"
#include "game/data/balance/balance_economy.h"

namespace qm::CommonShopData {

void Initialize() {
  State built;
  for (const auto& [section, records] : Balance::getFullShopList()) {
    int64_t index = 0;
    for (const Balance::Ref& record : records) {
      ++index;
      const std::optional<std::string> id = record.Get(Value("id")).String();
      if (!id || id->empty()) {
        engine::LogWarning("[shop data] a record of the shop section '" + section +
                           "' has no shop id and is left out");
        continue;
      }
      built.item_data[*id] = Entry{record, section, index};
    }
  }
  Run().Get<State>() = std::move(built);
}

const Entry* Find(std::string_view shop_id) {
  const State& state = Run().Get<State>();
  auto it = state.item_data.find(std::string(shop_id));
  return it == state.item_data.end() ? nullptr : &it->second;
}

Balance::Ref GetShopRecord(std::string_view shop_id) {
  const Entry* entry = Find(shop_id);
  return entry ? entry->data : Balance::Ref();
}

}  // namespace qm::CommonShopData
