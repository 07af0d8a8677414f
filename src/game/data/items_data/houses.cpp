// Reading and preparing the houses table.
#include "game/data/items_data/houses.h"

#include <string>

#include "core/error.h"
#include "game/common/utils/data_texts.h"
#include "game/common/utils/utils_platform.h"
#include "game/data/units/unit_lookup.h"

namespace qm::Houses {

namespace {

// The centre of a {x, y, w, h} rectangle; nothing when it is not four numbers.
std::optional<std::pair<double, double>> Centre(const Value& rect) {
  const Table* r = rect.TablePtr();
  // The length test turns away longer lists as well as shorter ones, and a null `r` must be caught
  // before it.
  if (!r || r->Length() != 4) return std::nullopt;
  double v[4];
  for (int i = 0; i < 4; ++i) {
    std::optional<double> n = r->RawGet(i + 1).Number();
    if (!n) return std::nullopt;
    v[i] = *n;
  }
  // Half the size is added to the corner: {100, 40, 60, 20} gives 100 + 30 and 40 + 10, so (130,
  // 50).
  return std::make_pair(v[0] + v[2] / 2, v[1] + v[3] / 2);
}

}  // namespace

TableRef Prepare(const TableRef& module, bool phone) {
  Assert(module != nullptr);
  const Value tablet_value = module->RawGet("Houses");
  if (!tablet_value.IsTable()) throw GameError("[houses] the houses data has no Houses table");
  TableRef houses = tablet_value.AsTable();
  if (phone) {
    if (const Table* phone_houses = module->RawGet("Houses_iPhone").TablePtr())
      for (const auto& [id, record] : phone_houses->KeyedEntries())
        if (!houses->RawGet(id).IsNil()) houses->RawSet(id, record);
  }
  // Setting nil drops the phone table on tablets too, so the module keeps a single houses table.
  module->RawSet(Value("Houses_iPhone"), Value());
  // Runs after the phone records are in, so the texts and `zoom_pos` come from the record this
  // device uses. A record whose `rect` is missing or malformed keeps the `zoom_pos` it was given.
  for (const auto& [id, record] : houses->KeyedEntries()) {
    Table* house = record.TablePtr();
    if (!house) continue;
    ResolveTextFields(record.AsTable());
    if (auto centre = Centre(house->RawGet("rect")))
      house->RawSet(Value("zoom_pos"), Value(Table::List({centre->first, centre->second})));
  }
  return houses;
}

TableRef Load() {
  // Prepare changes its tables in place, so it is handed a copy of the unit.
  return Prepare(RequireUnitCopy(kUnit), Utils::isIphone());
}

}  // namespace qm::Houses
