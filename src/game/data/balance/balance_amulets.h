// The balance of the amulets. Every getter reads the published data at the moment of the call;
// lists and records are shared with it unless a getter says it makes a new one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "game/data/balance/balance_access.h"

namespace qm::Balance {

// Amulets (`amulets`, keyed by amulet item id). An empty id is an assertion; an amulet without a
// record is the assertion "there is no <id> in balance". An event amulet's record is made from
// its event's end date, whatever `amulets` holds for it.

Ref GetAmuletData(std::string_view amulet_id);
// `action_time` in seconds (1 for an event amulet).
std::optional<double> GetAmuletActionTime(std::string_view amulet_id);
// A new date record (`year`, `month`, `day`, `hour`, `min`); nullptr without `end_date`.
TableRef GetAmuletEndDate(std::string_view amulet_id);
std::optional<double> GetAmuletStartLevel(std::string_view amulet_id);
// The stored `use_data` (empty for an event amulet); nil when the record has none.
Ref GetAmuletUseData(std::string_view amulet_id);
Ref GetAmuletEndTime(std::string_view amulet_id);
Ref GetAmuletBoostValue(std::string_view amulet_id);
Ref GetAmuletStartTime(std::string_view amulet_id);
Ref GetAmuletLevelDivider(std::string_view amulet_id);
Ref GetAmuletSubscriberValue(std::string_view amulet_id);
Ref GetAmuletUserLevelRange(std::string_view amulet_id);
Ref GetAmuletUserConvertedValue(std::string_view amulet_id);
Ref GetAmuletCustomValue(std::string_view amulet_id);
// A number of `use_data` as its readers apply it: the stored number, else 0 (no effect).
double GetAmuletUseValue(std::string_view amulet_id, std::string_view field);
// The levels that must pass before the bank amulet is offered again, for a player who has paid
// (`converted`) or not: the stored field, else 1.
double GetAmuletLevelDividerValue(std::string_view amulet_id, bool converted);

// The checks a downloaded balance copy passes for the getters above.
void RegisterAmuletValidators();

}  // namespace qm::Balance
