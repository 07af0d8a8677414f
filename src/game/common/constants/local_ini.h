// The name of the game's settings file (INI text below the installation folder): the version,
// the support switch, the window title and the parts of the user folder are read from it at
// start-up, and later modules read their own switches from the same file. A home may carry its own
// settings file on top of it.
#pragma once

namespace qm::Constants {

inline constexpr const char* LocalIniFile = "assets/settings.ini";
// The home's own settings file, below the user folder: its entries replace the installation's.
inline constexpr const char* HomeIniFile = "settings.ini";

}  // namespace qm::Constants
