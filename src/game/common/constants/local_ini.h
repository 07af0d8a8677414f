// The name of the game's settings file (INI text below the installation folder): the version,
// the support switch, the window title and the parts of the user folder are read from it at
// start-up, and later modules read their own switches from the same file.
#pragma once

namespace qm::Constants {

inline constexpr const char* LocalIniFile = "assets/settings.ini";

}  // namespace qm::Constants
