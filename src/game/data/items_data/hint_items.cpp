// The description operation of hint items.
#include "game/data/items_data/hint_items.h"

#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "core/error.h"
#include "core/safe_format.h"
#include "game/data/balance/balance_bonuses.h"
#include "game/data/balance/balance_drops.h"

namespace qm::HintItems {

namespace {

using Getter = std::optional<double> (*)(std::string_view bonus_id);

struct InfoValue {
  const char* name;
  Getter getter;
};

// FindGetter and InfoValueNames both walk this table, so one new row makes a value known to both.
constexpr InfoValue kInfoValues[] = {
    {"photos_limit", Balance::getBonusPhotosLimit},
    {"active_time", Balance::getBonusActiveTime},
    {"moves_added", Balance::getBonusMovesAdded},
    {"combo_delay_percent", Balance::getBonusComboDelayTimeInPercent},
};

Getter FindGetter(std::string_view name) {
  for (const InfoValue& value : kInfoValues)
    if (name == value.name) return value.getter;
  // Decorate turns the null result into a GameError.
  return nullptr;
}

}  // namespace

std::vector<std::string> InfoValueNames() {
  std::vector<std::string> names;
  for (const InfoValue& value : kInfoValues) names.emplace_back(value.name);
  return names;
}

void Decorate(CommonItemsData::ItemRecord& record) {
  const std::string id = record.data->RawGet("id").AsString();
  const std::string format = record.data->RawGet("item_info").String().value_or(std::string());
  // The names are resolved to getters here, once, so a wrong name fails while the record is being
  // decorated and not when a player asks for the description.
  std::vector<Getter> getters;
  if (const Table* names = record.data->RawGet("info_values").TablePtr()) {
    for (const Value& name : names->ListPart()) {
      // An entry that is not a string is refused like an unknown name.
      Getter getter = name.IsString() ? FindGetter(name.AsString()) : nullptr;
      if (!getter) throw GameError("[hint items] " + id + ": info_values names an unknown value");
      getters.push_back(getter);
    }
  }
  // The operation owns copies of the template and the getters and does not need `record` later.
  // The values themselves are read at each call, under the id passed in.
  record.ops.item_info = [format, getters = std::move(getters)](const std::string& item_id) {
    std::vector<Value> values;
    for (Getter getter : getters) {
      std::optional<double> value = getter(item_id);
      // A missing value is passed as nil instead of being skipped, so that later values keep their
      // places: no active time and 5 added moves give {nil, 5}, not {5}.
      values.push_back(value ? Value(*value) : Value());
    }
    return SafeFormat(format, values);
  };
}

}  // namespace qm::HintItems
