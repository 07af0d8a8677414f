// Finding the game folder of the quillmarsh program.
#include "app/installation.h"

#include <filesystem>
#include <system_error>

#include "game/common/constants/local_ini.h"

namespace qm::app {
namespace fs = std::filesystem;

namespace {

// The same folder, whatever the path says on the way (links, "..", a trailing slash).
bool SameFolder(const fs::path& a, const fs::path& b) {
  // Compares the file system's identity of the two folders rather than their text. A folder that
  // is missing or cannot be read gives false through the error code, with no exception.
  std::error_code error;
  return fs::equivalent(a, b, error);
}

}  // namespace

bool HoldsAssets(const std::string& folder) {
  std::error_code error;
  // A missing folder, a missing file and an unreadable path all give false, so callers can try one
  // folder after another.
  return fs::is_regular_file(fs::path(folder) / Constants::LocalIniFile, error);
}

// The order is the order of preference, since FindGameFolder takes the first folder that holds the
// assets. An unknown program path gives an empty list, which that method words differently in its
// error.
std::vector<std::string> GameFolderCandidates(const std::string& program_path) {
  std::vector<std::string> candidates;
  if (program_path.empty()) return candidates;
  const fs::path program_folder = fs::path(program_path).parent_path();
  // Folds ".." in the text alone, without reading the disk, so the folder also reads well in the
  // error message.
  candidates.push_back((program_folder / QM_GAME_FOLDER_FROM_PROGRAM).lexically_normal().string());
  candidates.push_back(program_folder.string());
  if (SameFolder(program_folder, QM_BUILD_DIR)) candidates.emplace_back(QM_SOURCE_DIR);
  return candidates;
}

GameFolderResult FindGameFolder(const std::string& named, const std::string& program_path) {
  GameFolderResult result;
  if (!named.empty()) {
    // A named folder is final: when it holds no assets the result is an error, and the candidates
    // beside the program are not tried, so a mistyped name cannot start the game on other assets.
    if (HoldsAssets(named)) {
      result.folder = named;
    } else {
      result.error = "--game-folder: '" + named + "' holds no " + Constants::LocalIniFile;
    }
    return result;
  }
  const std::vector<std::string> candidates = GameFolderCandidates(program_path);
  for (const std::string& folder : candidates) {
    if (HoldsAssets(folder)) {
      result.folder = folder;
      return result;
    }
  }
  std::string looked;
  for (const std::string& folder : candidates) looked += (looked.empty() ? "" : ", ") + folder;
  result.error =
      "cannot find the game's assets (looked in " +
      (looked.empty() ? std::string("no folder: the program's path is unknown") : looked) +
      "); name the folder that holds assets/ with --game-folder";
  return result;
}

std::string FindDrawnFolder(const std::string& name, const std::string& game_folder,
                            const std::string& program_path) {
  std::error_code error;
  std::vector<fs::path> candidates;
  if (!game_folder.empty()) candidates.push_back(fs::path(game_folder) / name);
  if (!program_path.empty() && SameFolder(fs::path(program_path).parent_path(), QM_BUILD_DIR))
    candidates.push_back(fs::path(QM_BUILD_DIR) / name);
  // The first folder that exists wins, so one in the game folder hides the build tree's.
  for (const fs::path& folder : candidates)
    if (fs::is_directory(folder, error)) return folder.string();
  return {};
}

std::string FindArtFolder(const std::string& game_folder, const std::string& program_path) {
  return FindDrawnFolder("art", game_folder, program_path);
}

std::string FindSoundFolder(const std::string& game_folder, const std::string& program_path) {
  return FindDrawnFolder("sound", game_folder, program_path);
}

// On Linux this link leads to the running executable, so the result does not depend on the working
// directory or on how the program was called.
std::string ProgramPath() {
  std::error_code error;
  fs::path path = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

}  // namespace qm::app
