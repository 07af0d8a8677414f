// The player's totems: their info text, their creation and their award.
#include "game/rules/items_data/totem_award.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "game/common/constants/game_constants.h"
#include "game/common/support/support_values.h"
#include "game/data/balance/balance_access.h"
#include "game/data/balance/balance_events.h"
#include "game/profile/user/user_amulets.h"
#include "game/profile/user/user_totems.h"

namespace qm::TotemItemsFunc {

// Answers what a totem says, whether it may be created and what it pays, by combining its
// catalogue record with the player's grade, boost and panel. Each function first passes the id
// through RequireTotem.
std::string GetTotemInfo(std::string_view totem_id) {
  RequireTotem(totem_id);
  // A totem not created yet is described by what its first grade pays.
  return GetTotemInfoAtGrade(totem_id,
                             std::max<int64_t>(User::GetTotemMasteringLevel(totem_id), 1));
}

bool DoCreateTotem(std::string_view totem_id) {
  const TableRef record = RequireTotem(totem_id);
  // The support switch skips both the creation condition and the version test at the end.
  if (Support::CreateAllTotems()) return true;
  bool allowed = true;
  if (const Table* condition = record->RawGet("create_condition").TablePtr()) {
    // Names another totem that must not be active; when it is, the event amulet is not looked at.
    if (auto other = condition->RawGet("inactive_totem").String())
      allowed = !User::isTotemActive(*other);
    if (allowed) {
      if (auto skin = condition->RawGet("event_amulet").Number()) {
        const std::optional<std::string> amulet =
            Balance::GetEventAmuletId(static_cast<SelectorSkins>(static_cast<int>(*skin)));
        // All three are needed: the event has an amulet, it is on the panel now, and creation is
        // allowed for this totem. A record without a condition skips all this and depends on its
        // version alone.
        allowed =
            amulet && User::IsAmuletInPanel(*amulet) && User::IsTotemCreationAllowed(totem_id);
      }
    }
  }
  return allowed && Balance::IsProperVersion(record->RawGet("update_ver").String());
}

Award GetTotemAwardData(std::string_view totem_id) {
  RequireTotem(totem_id);
  return DrawTotemAward(totem_id, User::GetTotemMasteringLevel(totem_id),
                        User::IsTotemBoosted(totem_id));
}

}  // namespace qm::TotemItemsFunc
