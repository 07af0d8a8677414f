// Version checks of downloaded and shipped content.
#include "game/data/utils/utils_version.h"

#include <string>

#include "game/common/support/support_values.h"
#include "game/data/balance/balance_access.h"
#include "game/data/version/in_game_version.h"

namespace qm::Utils {
namespace {

// Compares with the running game version, which this helper reads and parses at each call, so a
// changed version counts at once. A null key means the text is no version, and both callers test
// for it before use.
std::shared_ptr<const InGameVersion> GameVersionKey() {
  const std::string version = Balance::RunningGameVersion();
  return InGameVersion::Create(std::string_view(version));
}

}  // namespace

bool IsProperVersion(std::optional<std::string_view> content_version) {
  if (!content_version) return true;
  auto content = InGameVersion::Create(*content_version);
  auto game = GameVersionKey();
  if (!content || !game) return false;
  return *content <= *game;
}

std::optional<std::size_t> GetCurrentVersionIndex() {
  auto game = GameVersionKey();
  if (!game) return std::nullopt;
  // A running "1.10.60" looks for "1.10". Unlike the support mode's GameVersionIndexOf, this takes
  // no nearest entry.
  for (std::size_t i = 0; i < Support::GameVersionsList.size(); ++i)
    if (Support::GameVersionsList[i] == game->short_version_str) return i + 1;
  return std::nullopt;
}

}  // namespace qm::Utils
