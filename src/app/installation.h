// Where the program finds the game folder, the folder that holds assets/: the folder --game-folder
// names, else one found from where the program itself lies, so that an installed or moved program
// runs: the data folder of an installation (bin/../share/quillmarsh), the program's own folder
// when assets/ lies beside it, and, for a program still in its build tree, the source folder.
#pragma once

#include <string>
#include <vector>

namespace qm::app {

struct GameFolderResult {
  std::string folder;  // the game folder; empty when none was found
  std::string error;   // why not, naming the folders looked in
  bool ok() const { return error.empty(); }
};

// True when the folder holds the game's assets (its settings file).
bool HoldsAssets(const std::string& folder);

// The game folder for a --game-folder value (empty: look beside the program at `program_path`).
GameFolderResult FindGameFolder(const std::string& named, const std::string& program_path);

// The folders looked in for a program at that path, in order.
std::vector<std::string> GameFolderCandidates(const std::string& program_path);

// A folder the build draws (art/, sound/) for a program at `program_path` using that game
// folder: the folder of that name in the game folder, else, for a program still in its build
// tree, the build tree's; empty when neither is a folder.
std::string FindDrawnFolder(const std::string& name, const std::string& game_folder,
                            const std::string& program_path);
// The folder of the sprites' pictures (art/); without one the sprites are drawn as their boxes.
std::string FindArtFolder(const std::string& game_folder, const std::string& program_path);
// The folder of the sounds (sound/, standing for assets/audio/); without one the window is
// silent.
std::string FindSoundFolder(const std::string& game_folder, const std::string& program_path);

// The running program's own path; empty when the system does not tell it.
std::string ProgramPath();

}  // namespace qm::app
