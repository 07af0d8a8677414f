// The shop registry of the current run.
#include "game/data/items_data/common_shop_data.h"

#include <algorithm>

#include "core/run.h"
#include "engine/html_log.h"
#include "game/data/balance/balance_economy.h"

namespace qm::CommonShopData {

bool IsSection(std::string_view section) {
  return std::find(std::begin(kSections), std::end(kSections), section) != std::end(kSections);
}

void Initialize() {
  State built;
  for (const auto& [section, records] : Balance::getFullShopList()) {
    int64_t index = 0;
    // The subscript creates the section's list even when the balance gives it no records, so
    // SectionIds then finds an empty list of its own.
    std::vector<std::string>& ids = built.section_ids[section];
    built.longest = std::max(built.longest, records.size());
    for (const Balance::Ref& record : records) {
      ++index;
      const std::optional<std::string> id = record.Get(Value("id")).String();
      // A record without an id still takes its slot, as an empty text, so that a position in the
      // list plus 1 stays equal to Entry::index. Records "a", none, "c" give the list {"a", "",
      // "c"}, and "c" is indexed as 3.
      ids.push_back(id.value_or(std::string()));
      if (!id || id->empty()) {
        engine::LogWarning("[shop data] a record of the shop section '" + section +
                           "' has no shop id and is left out");
        continue;
      }
      built.item_data[*id] = Entry{record, section, index};
    }
  }
  // The new state is built aside and replaces the old one whole, so no entry of the previous
  // balance survives. Pointers from Find and references from SectionIds lead into this state and
  // must not be kept across a call.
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

const std::vector<std::string>& SectionIds(std::string_view section) {
  // A static empty list, because the function returns a reference that has to outlive the call.
  static const std::vector<std::string> kNone;
  const State& state = Run().Get<State>();
  auto it = state.section_ids.find(std::string(section));
  return it == state.section_ids.end() ? kNone : it->second;
}

std::size_t LongestSection() {
  return Run().Get<State>().longest;
}

}  // namespace qm::CommonShopData
