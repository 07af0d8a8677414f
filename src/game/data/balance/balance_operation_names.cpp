// The list of `Balance` operation names. Each name is also declared here with a using-declaration,
// so a name of the list that `Balance` no longer has stops the build.
#include "game/data/balance/balance_operation_names.h"

#include "game/data/balance/balance_access.h"
#include "game/data/balance/balance_amulets.h"
#include "game/data/balance/balance_bonuses.h"
#include "game/data/balance/balance_collection_values.h"
#include "game/data/balance/balance_collections.h"
#include "game/data/balance/balance_data_check.h"
#include "game/data/balance/balance_drops.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_events.h"
#include "game/data/balance/balance_features.h"
#include "game/data/balance/balance_kithaven.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/balance/balance_player_state.h"
#include "game/data/balance/balance_proxy.h"
#include "game/data/balance/balance_puzzles.h"
#include "game/data/balance/balance_quests.h"
#include "game/data/balance/balance_read.h"
#include "game/data/balance/balance_revision.h"
#include "game/data/balance/balance_scene.h"
#include "game/data/balance/balance_store.h"
#include "game/data/balance/balance_switches.h"
#include "game/data/balance/balance_totems.h"
#include "game/data/balance/balance_validators.h"
#include "game/data/balance/balance_view.h"
#include "game/data/balance/balance_visits.h"
#include "game/data/balance/data_copies.h"

namespace qm::Balance {

namespace operation_name_check {
// Expands one list, balance_operation_names.def, twice: first into using-declarations that make
// the compiler look up each name, then into the texts of the array that OperationNames hands out.
// QM_BALANCE_OPERATION has to be defined before each include of the list and undefined after it,
// so that the second pass can give it another meaning.
#define QM_BALANCE_OPERATION(name) using ::qm::Balance::name;
#include "game/data/balance/balance_operation_names.def"
#undef QM_BALANCE_OPERATION
}  // namespace operation_name_check

namespace {

// `#name` turns the same token that was checked above into its text, so the spelling here cannot
// differ from the declared name.
constexpr std::string_view kNames[] = {
#define QM_BALANCE_OPERATION(name) #name,
#include "game/data/balance/balance_operation_names.def"
#undef QM_BALANCE_OPERATION
};

}  // namespace

// The span points at a constant array that lives as long as the program, so callers may keep it
// without copying.
std::span<const std::string_view> OperationNames() {
  return kNames;
}

}  // namespace qm::Balance
