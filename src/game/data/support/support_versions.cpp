// The support mode's version under test.
#include "game/data/support/support_versions.h"

#include "core/error.h"
#include "game/common/support/support_values.h"
#include "game/data/utils/utils_version.h"
#include "game/data/version/in_game_version.h"

namespace qm::Support {

std::optional<std::string> getGameVersion() {
  const std::optional<int> index = CurrentGameVersionIndex();
  if (!index || *index < 1 || *index > static_cast<int>(GameVersionsList.size()))
    return std::nullopt;
  return std::string(GameVersionsList[static_cast<std::size_t>(*index) - 1]);
}

bool IsProperVersion(std::optional<std::string_view> item_version) {
  if (!item_version) return true;
  const std::optional<std::string> under_test = getGameVersion();
  Assert(under_test.has_value(), "The support mode has no version under test.");
  auto item = InGameVersion::Create(*item_version);
  auto game = InGameVersion::Create(std::string_view(*under_test));
  if (!item || !game) return false;
  return *item <= *game;
}

void ResetGameVersionIndex() {
  const std::optional<std::size_t> index = Utils::GetCurrentVersionIndex();
  SetCurrentGameVersionIndex(index ? std::optional<int>(static_cast<int>(*index)) : std::nullopt);
}

}  // namespace qm::Support
