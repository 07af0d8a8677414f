// Content-version checks against the game's own version.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace qm::Utils {

// True when the content version is absent, or is a version text not newer than the game's version
// (the settings file's game.version, Balance::RunningGameVersion). A content version that is not
// a version text is never proper (the game cannot know it supports it).
bool IsProperVersion(std::optional<std::string_view> content_version);
// The position (from 1) of the game version's major.minor form in the support mode's list of game
// versions; nothing when the list lacks it or the game version is no version text.
std::optional<std::size_t> GetCurrentVersionIndex();

}  // namespace qm::Utils
