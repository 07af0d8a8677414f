// The support mode's version under test.
#include "game/data/support/support_versions.h"

#include "core/error.h"
#include "game/common/support/support_values.h"
#include "game/data/balance/balance_access.h"
#include "game/data/version/in_game_version.h"

namespace qm::Support {

// Turns the chosen position into a version text, tests content against it, and maps a game version
// back to a position. Positions count from 1 and the list from 0, so 1 is added or taken at each
// crossing.
std::optional<std::string> getGameVersion() {
  const std::optional<int> index = CurrentGameVersionIndex();
  if (!index || *index < 1 || *index > static_cast<int>(GameVersionsList.size()))
    return std::nullopt;
  return std::string(GameVersionsList[static_cast<std::size_t>(*index) - 1]);
}

bool IsProperVersion(std::optional<std::string_view> item_version) {
  // Content without a version passes before the assertion, so it needs no version under test.
  if (!item_version) return true;
  const std::optional<std::string> under_test = getGameVersion();
  Assert(under_test.has_value(), "The support mode has no version under test.");
  auto item = InGameVersion::Create(*item_version);
  auto game = InGameVersion::Create(std::string_view(*under_test));
  if (!item || !game) return false;
  return *item <= *game;
}

int GameVersionIndexOf(std::string_view game_version) {
  auto game = InGameVersion::Create(game_version);
  if (!game) return 1;
  int chosen = 1;
  for (std::size_t i = 0; i < GameVersionsList.size(); ++i) {
    // The short form leaves out the revision, so "1.10.60" stops at an entry "1.10". Without such
    // an entry, the last one not newer stays chosen.
    if (GameVersionsList[i] == game->short_version_str) return static_cast<int>(i) + 1;
    auto listed = InGameVersion::Create(GameVersionsList[i]);
    if (listed && *listed <= *game) chosen = static_cast<int>(i) + 1;
  }
  return chosen;
}

void ResetGameVersionIndex() {
  SetCurrentGameVersionIndex(GameVersionIndexOf(Balance::RunningGameVersion()));
}

}  // namespace qm::Support
