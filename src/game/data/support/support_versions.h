// The version under test of the support mode: the entry of the version list the tester chose,
// and the test whether content of a release version belongs to it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qm::Support {

// `getGameVersion`: the entry of `GameVersionsList` at `CurrentGameVersionIndex`; none while the
// index has no position.
std::optional<std::string> getGameVersion();

// `IsProperVersion`: true for no version, else when the version's key is not newer than the
// version under test's (major, minor, then revision, as numbers; a missing revision counts as 0).
// A release version that is no version text is never proper. Fails with an assertion when a
// version is given and there is no version under test.
bool IsProperVersion(std::optional<std::string_view> item_version);

// The position (from 1) in `GameVersionsList` that stands for a game version: its major and minor
// version when the list holds it, else the last listed version not newer than the game ("2.1.0"
// gives "1.10"); the first entry for a game older than every entry or no version text. The tools
// always have a version to work on.
int GameVersionIndexOf(std::string_view game_version);

// Puts `CurrentGameVersionIndex` at the running game's position (`GameVersionIndexOf`), as a new
// support menu or quest hub does.
void ResetGameVersionIndex();

}  // namespace qm::Support
