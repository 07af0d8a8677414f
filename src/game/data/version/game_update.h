// The dynamic data: a small downloadable table of the game version each store requires, kept in
// the same three copies as the balance and published as a read-only view, and the test whether
// the running game is too old for the current store.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/value.h"
#include "game/data/balance/balance_access.h"
#include "game/data/balance/data_copies.h"

namespace qm {

class BalanceView;

namespace DynamicData {

inline constexpr const char* kStablePath = "assets/downloadable/dynamic.tbl";
inline constexpr const char* kCachePath = "cache/assets/downloadable/dynamic.tbl";
inline constexpr const char* kUserPath = "data/dynamic.tbl";

struct State {
  State();
  DataCopies copies;                  // `filename` of `Proxy`
  std::shared_ptr<BalanceView> view;  // the published data, refreshed in place by later loads
};

// Restores the user copy when needed, reads it and publishes it. Raises "Failed to obtain game
// update data!" when no copy can be read.
void Load();
// Reads the user copy, falling back once to the shipped copy; does not publish.
TableRef GetData();
// Copies the shipped copy over the user copy and rewrites its side file; true.
bool StoreStable();
// Takes the downloaded copy over the user copy when it reads and passes the checks.
bool StoreCached();
// StoreStable, then Load.
void Reload();
// True when the current store's record demands a version newer than the running one. A store
// without a record, a record whose `key` is not true, or a version that is no version text: false.
bool NewGameVersionAvailable();

// The published data (`update_game_needed`); nil before the first load.
Balance::Ref Data();

// The check a dynamic copy passes before it is taken: a table whose records are tables with a
// boolean `key` and a text `version`, holding every store the shipped copy has.
std::optional<std::string> CheckCopy(const TableRef& table);

}  // namespace DynamicData

}  // namespace qm
