// Where the engine enters the game. The host runs, in this order: `LoadEntryUnit` (the settings
// file and the user folder, removal of obsolete logic packs, the game's shared modules in their
// fixed order, the default store variant), `onStart` (everything that depends on the device:
// locale, logical screen and double resolution, safe area, resource prefixes, random seed, the
// settings' version and support switch, store variant, window title, analytics bundle id),
// `main` (the remaining modules through the language-aware loader, the download manager and the
// update checker, store prices, static resources, audio, particles, and the first screen); at the
// end of the run `onExit`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qm::Entry {

// The update server's base addresses (production, and the test server in the engine's test mode).
inline constexpr const char* kUpdateServerAddress = "https://content.zqe-games.example/qmhkv/";
inline constexpr const char* kTestUpdateServerAddress =
    "https://content.zqe-games.example/qmhkvtest/";
// What `main` starts the engine's resources and audio with.
inline constexpr const char* kStaticResources = "assets/data/res/static.res";
inline constexpr const char* kFontTable = "assets/data/res/fonts.tbl";
inline constexpr const char* kAmbientFolder = "assets/audio/ambient/";
inline constexpr const char* kEnvironmentalFolder = "assets/audio/environmental/";
inline constexpr const char* kSoundEffects = "assets/audio/sound/effects.ini";
inline constexpr const char* kLogFile = "data/game.htm";
inline constexpr const char* kStringTableUnit = "assets/data/scripts/system/string-table";
inline constexpr const char* kContentPackUnit = "assets/data/scripts/downloads";
inline constexpr const char* kHdSuffix = "@2x";
inline constexpr const char* kHdExemptFragment = "/full_sprite/";
inline constexpr double kPhoneTapPressEnlarge = 5;
inline constexpr double kTapReleaseEnlarge = 20;

// The resource prefixes and texture pre-cache file of a device.
struct ResourcePaths {
  std::vector<std::string> prefixes;
  std::string texture_precache_file;
};

struct State {
  bool entry_unit_loaded = false;
  // The shared modules in the order they came up, by unit name.
  std::vector<std::string> initialised_units;
  // `main`'s modules in the order they were loaded.
  std::vector<std::string> loaded_main_units;
};

// The entry unit's load: log file; the settings file and the user folder made of its parts
// ("path_prefix", "title", "path_postfix"); obsolete packs; the nineteen shared modules in their
// order; AllGameTime 0; the Apple store variant. Runs once per run; later calls do nothing.
// Raises when a module fails (a balance that cannot be read, a missing content-pack table) and
// for a user folder the engine refuses (the settings file's folder parts are outside input).
void LoadEntryUnit();
// The device-dependent set-up; true. Raises a GameError for a device without a positive size.
bool onStart();
// The remaining modules and services, the screen registry with the game's screen classes, and the
// fade to the splash screen; true.
bool main();
// Lets the current screen save and close the window, then shuts the friends service and the
// Facebook bridge down.
void onExit();

// The resource prefixes of a device class and screen (lang: the game language code).
ResourcePaths ResourcePathsFor(bool smartphone, bool widescreen, std::string_view lang);

// The unit names of the shared modules and of `main`'s modules, in their order.
const std::vector<std::string>& InitialisedUnits();
const std::vector<std::string>& LoadedMainUnits();

}  // namespace qm::Entry
