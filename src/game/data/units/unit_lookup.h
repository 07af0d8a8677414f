// Finding the data units and data files the game loads by name, under the ordered list of
// resource prefixes chosen at start-up (device class, wide screen, language), so that a language
// or device folder overrides the generic file.
//
// Unit lookup (`setupRequire`): a unit name N ("assets/data/scripts/utils/ui" or a short name
// such as "balance") is tried, for each prefix P in order, as the unit file P + N, the unit file
// P + "assets/data/scripts/" + N and the folder unit P + "assets/data/scripts/" + N + "/init";
// then as the unit file "ipad/" + N, the folder units "ipad/assets/data/scripts/" + N + "/init"
// and "assets/data/scripts/" + N + "/init", N itself, and last the unit file N. A unit file is
// the path with the data-file extension ".tbl"; the first file that exists wins.
//
// File loader (`setupDofile`): a file F is loaded from the first prefix P for which P + F exists,
// else from F itself; a missing F is an error.
//
// Each setup call replaces the whole list of the one before. Paths are relative to the
// installation (the engine's game folder); absolute names and ".." segments are refused.
//
// What a lookup finds is kept for the run, and a unit's table is read once and shared (see
// engine::LoadDataFile): both are found again after a setup call and after the file layer
// changes a file of the installation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/data_text.h"
#include "core/value.h"

namespace qm {

// The extension of unit files: the data form's.
inline constexpr const char* kUnitFileExtension = ".tbl";
// The folder of the game's own units.
inline constexpr const char* kScriptsFolder = "assets/data/scripts/";

struct UnitLookupState {
  std::vector<std::string> require_prefixes;
  std::vector<std::string> dofile_prefixes;
  // What FindUnit and DofilePath found, by name, while the installation is `found_in` as it
  // was at `found_at` (the file layer's count of changes in the game folder).
  struct FoundUnit {
    std::optional<std::string> path;  // relative to the installation
    std::string full_path;
  };
  std::unordered_map<std::string, FoundUnit> found_units;
  std::unordered_map<std::string, std::string> found_files;
  std::string found_in;
  std::uint64_t found_at = 0;
};

// Replaces the unit lookup's prefix list (none: only the fixed tail applies). Raises a GameError
// for a prefix that is absolute or has a ".." segment; the list is then unchanged.
void setupRequire(const std::vector<std::string>& resources_path = {});
// Replaces the file loader's prefix list, with the same check.
void setupDofile(const std::vector<std::string>& resources_path);
const std::vector<std::string>& RequirePrefixes();
const std::vector<std::string>& DofilePrefixes();

// The paths the unit lookup tries for a name, in order (relative to the installation).
std::vector<std::string> UnitCandidates(std::string_view unit);
// The first candidate that exists, relative to the installation; nothing when none does or the
// name is refused.
std::optional<std::string> FindUnit(std::string_view unit);
// The full path of the unit's file; a GameError naming the unit and every path tried when there
// is none.
std::string RequireUnitPath(std::string_view unit);
// The unit's table, shared and frozen, parsed once and kept for the run; a missing unit or bad
// data is a GameError naming the file. Which form a reader takes:
//  - it only reads the tree: RequireUnit;
//  - it changes the tree and reads the unit again and again (a dialog's or a cell's layout, read
//    at each opening): DeepCopy(RequireUnit(...)), a copy of the tree the run keeps;
//  - it changes or keeps the tree and reads the unit once in a run (a registry, a catalogue):
//    RequireUnitCopy, so that the run keeps no second tree beside the reader's.
TableRef RequireUnit(std::string_view unit, const DataReadOptions& options = {});
// The unit's table as a new tree the caller changes, for a reader that takes it once: a copy of
// the shared tree where the run holds one, else read anew without keeping one (see
// engine::LoadDataFileCopy); the same errors as RequireUnit.
TableRef RequireUnitCopy(std::string_view unit, const DataReadOptions& options = {});
// Finds and reads the unit now, so that its first real use finds it ready and its frame stays
// short; false when it cannot be read, which is left for that use to report.
bool ReadUnitAhead(std::string_view unit);
// The same for each unit in the frames to come, one a frame.
void ReadUnitsAhead(std::vector<std::string> units);

// The path the file loader would load for F, relative to the installation: the first P + F that
// exists, else F. A refused name raises a GameError.
std::string DofilePath(std::string_view file);
// The full path of that file; a GameError when it does not exist.
std::string RequireDofilePath(std::string_view file);
// The file's table through the file loader, shared and frozen as a unit's; a missing file or bad
// data is a GameError.
TableRef DoFile(std::string_view file, const DataReadOptions& options = {});

}  // namespace qm
