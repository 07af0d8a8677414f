// The balance of totems and the wheel of fortune. Every getter reads the published data at the
// moment of the call; lists and records are shared with it unless a getter says it makes a new one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "game/data/balance/balance_access.h"

namespace qm::Balance {

// Totems (`totems`, keyed by totem id; the row `default`, lower case, stands in for a totem
// without a row) and the wheel of fortune (`wheel_of_fortune`). An empty totem id is an
// assertion; a row without `awards` (with a record at the level), `charge_time` or
// `house_mastering_lvl` is a data error. `level` is a `TotemMastering` grade (0 before the first
// upgrade).

Ref GetTotemAward(std::string_view totem_id, int64_t level);
std::optional<std::string> GetTotemAwardType(std::string_view totem_id, int64_t level);
// The first award entry's `id`: one item id, a list of them, "money" or "premium", or nil.
Ref GetTotemAwardId(std::string_view totem_id, int64_t level);
std::optional<double> GetTotemAwardQuantity(std::string_view totem_id, int64_t level);
Ref GetTotemDropGroups(std::string_view totem_id, int64_t level);
// Seconds; 1000 when the level has no entry.
double GetChargeTime(std::string_view totem_id, int64_t level);
Ref GetTotemHouseMasteringLevels(std::string_view totem_id);
// The house mastery the next totem level needs: entry level + 1, else the list's last entry.
int64_t GetTotemHouseMastering(std::string_view totem_id, int64_t level);
// The boost award: entry max(level, 1) of the row's `friend_awards`, else of the `default` row's.
std::optional<std::string> GetTotemBoostAwardType(std::string_view totem_id, int64_t level);
Ref GetTotemBoostAwardId(std::string_view totem_id, int64_t level);
std::optional<double> GetTotemBoostAwardQuantity(std::string_view totem_id, int64_t level);
Ref GetTotemBoostDropGroup(std::string_view totem_id, int64_t level);

bool IsEnabledWheelOfFortune();
std::optional<double> GetUnlockLevelWheelOfFortune();
std::optional<std::string> GetTokenId();
std::optional<double> GetCostSpinTokens();
std::optional<double> GetCostTokenByStamps();
std::optional<double> GetTimeGenerateTokens();
std::optional<double> GetAmountGenerateTokens();
Ref GetListRewardsForWheelOfFortune();

// The checks a downloaded balance copy passes for the getters above.
void RegisterTotemValidators();

}  // namespace qm::Balance
