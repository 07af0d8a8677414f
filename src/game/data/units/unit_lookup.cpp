// The unit lookup and the file loader over the start-up prefix list.
#include "game/data/units/unit_lookup.h"

#include <memory>
#include <utility>

#include "core/error.h"
#include "core/run.h"
#include "engine/callbacks.h"
#include "engine/files.h"
#include "engine/text_files.h"
#include "game/data/units/unit_folders.h"

namespace qm {

namespace {

UnitLookupState& S() {
  return Run().Get<UnitLookupState>();
}

void ForgetFound(UnitLookupState& s) {
  s.found_units.clear();
  s.found_files.clear();
  Run().Get<UnitFolders>().present.clear();
  s.found_in = engine::GameFolder();
  s.found_at = engine::LastChangeInGameFolder();
}

// The lookups kept so far, dropped when the installation changed since they were made.
UnitLookupState& Found() {
  UnitLookupState& s = S();
  if (engine::LastChangeInGameFolder() != s.found_at || engine::GameFolder() != s.found_in)
    ForgetFound(s);
  return s;
}

// A prefix ends in "/" ("ipad_de/"); what lies before it must be a safe relative path.
void CheckPrefixes(const std::vector<std::string>& prefixes, const char* who) {
  for (const std::string& prefix : prefixes) {
    std::string_view body = prefix;
    while (!body.empty() && (body.back() == '/' || body.back() == '\\')) body.remove_suffix(1);
    if (!engine::IsSafeRelativePath(body)) {
      throw GameError(std::string(who) + ": the prefix \"" + prefix +
                      "\" must be a relative folder without \"..\"");
    }
  }
}

void CheckName(std::string_view name, const char* what) {
  if (!engine::IsSafeRelativePath(name)) {
    throw GameError(std::string(what) + " \"" + std::string(name) +
                    "\" must be a relative path without \"..\"");
  }
}

// Whether the file is in the installation; a path below a folder the installation lacks, at any
// depth, is answered from what was found of that folder. Each folder is asked of the disk once
// until the file layer changes the installation; a file added outside it to a folder that is
// there is found all the same.
bool ExistsInGame(const std::string& relative) {
  std::unordered_map<std::string, bool>& folders = Run().Get<UnitFolders>().present;
  // Each folder of the path in turn, in one buffer: most are known, and asked without a new text.
  std::string folder;
  folder.reserve(relative.size());
  for (std::size_t slash = relative.find('/'); slash != std::string::npos;
       slash = relative.find('/', slash + 1)) {
    if (slash == 0) continue;
    folder.assign(relative, 0, slash);
    auto known = folders.find(folder);
    if (known == folders.end()) {
      const bool present =
          engine::PathExists(engine::ResolveFilePathIn(engine::FolderKind::Game, folder));
      known = folders.emplace(folder, present).first;
    }
    if (!known->second) return false;
  }
  return engine::FileExists(engine::ResolveFilePathIn(engine::FolderKind::Game, relative));
}

}  // namespace

void setupRequire(const std::vector<std::string>& resources_path) {
  CheckPrefixes(resources_path, "setupRequire");
  S().require_prefixes = resources_path;
  ForgetFound(S());
}

void setupDofile(const std::vector<std::string>& resources_path) {
  CheckPrefixes(resources_path, "setupDofile");
  S().dofile_prefixes = resources_path;
  ForgetFound(S());
}

const std::vector<std::string>& RequirePrefixes() {
  return S().require_prefixes;
}

const std::vector<std::string>& DofilePrefixes() {
  return S().dofile_prefixes;
}

std::vector<std::string> UnitCandidates(std::string_view unit) {
  const std::string n(unit);
  const std::string ext = kUnitFileExtension;
  const std::string scripts = kScriptsFolder;
  std::vector<std::string> paths;
  for (const std::string& p : S().require_prefixes) {
    paths.push_back(p + n + ext);
    paths.push_back(p + scripts + n + ext);
    paths.push_back(p + scripts + n + "/init" + ext);
  }
  paths.push_back("ipad/" + n + ext);
  paths.push_back("ipad/" + scripts + n + "/init" + ext);
  paths.push_back(scripts + n + "/init" + ext);
  paths.push_back(n);
  paths.push_back(n + ext);
  return paths;
}

namespace {

// What the lookup found for a safe name, looked up once.
const UnitLookupState::FoundUnit& Lookup(std::string_view unit) {
  UnitLookupState& s = Found();
  const std::string name(unit);
  if (auto kept = s.found_units.find(name); kept != s.found_units.end()) return kept->second;
  UnitLookupState::FoundUnit found;
  for (const std::string& path : UnitCandidates(unit)) {
    if (ExistsInGame(path)) {
      found.path = path;
      found.full_path = engine::ResolveFilePathIn(engine::FolderKind::Game, path);
      break;
    }
  }
  return s.found_units.emplace(name, std::move(found)).first->second;
}

}  // namespace

std::optional<std::string> FindUnit(std::string_view unit) {
  if (!engine::IsSafeRelativePath(unit)) return std::nullopt;
  return Lookup(unit).path;
}

std::string RequireUnitPath(std::string_view unit) {
  UnitLookupState& s = Found();
  auto kept = s.found_units.find(std::string(unit));
  if (kept == s.found_units.end()) CheckName(unit, "unit");  // a name kept was checked before
  const UnitLookupState::FoundUnit& found =
      kept != s.found_units.end() ? kept->second : Lookup(unit);
  if (found.path) return found.full_path;
  std::string message = "unit '" + std::string(unit) + "' not found:";
  for (const std::string& path : UnitCandidates(unit)) message += "\n\tno file '" + path + "'";
  throw GameError(message);
}

TableRef RequireUnit(std::string_view unit, const DataReadOptions& options) {
  return engine::LoadDataFile(RequireUnitPath(unit), options);
}

TableRef RequireUnitCopy(std::string_view unit, const DataReadOptions& options) {
  return engine::LoadDataFileCopy(RequireUnitPath(unit), options);
}

namespace {

void ReadNextUnitAhead(std::shared_ptr<std::vector<std::string>> units, std::size_t next) {
  if (next >= units->size()) return;
  engine::Post([units, next] {
    ReadUnitAhead((*units)[next]);
    ReadNextUnitAhead(units, next + 1);
  });
}

}  // namespace

bool ReadUnitAhead(std::string_view unit) {
  try {
    RequireUnit(unit);
    return true;
  } catch (const GameError&) {
    return false;  // the unit's own use reports it
  }
}

void ReadUnitsAhead(std::vector<std::string> units) {
  ReadNextUnitAhead(std::make_shared<std::vector<std::string>>(std::move(units)), 0);
}

std::string DofilePath(std::string_view file) {
  CheckName(file, "file");
  UnitLookupState& s = Found();
  const std::string f(file);
  if (auto kept = s.found_files.find(f); kept != s.found_files.end()) return kept->second;
  std::string path = f;
  for (const std::string& p : s.dofile_prefixes) {
    if (ExistsInGame(p + f)) {
      path = p + f;
      break;
    }
  }
  s.found_files.emplace(f, path);
  return path;
}

std::string RequireDofilePath(std::string_view file) {
  std::string path = engine::ResolveFilePathIn(engine::FolderKind::Game, DofilePath(file));
  if (!engine::FileExists(path)) throw GameError("cannot open " + std::string(file));
  return path;
}

TableRef DoFile(std::string_view file, const DataReadOptions& options) {
  return engine::LoadDataFile(RequireDofilePath(file), options);
}

}  // namespace qm
