// The quillmarsh program's session behind its command line (see program.h).
#include "app/program.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/installation.h"
#include "app/options.h"
#include "app/runner.h"
#include "app/save_view.h"
#include "app/tester_ids.h"
#include "core/run.h"
#include "engine/files.h"
#include "game/data/units/startup_values.h"
#include "game/top/main/entry.h"

namespace qm::app {

namespace {

int BadArgument(std::ostream& err, const std::string& message) {
  err << "quillmarsh: " << message << "\n" << kUsageHint << "\n";
  return kExitUsage;
}

}  // namespace

EntryPoints GameEntryPoints() {
  EntryPoints entries;
  entries.on_start = [] {
    Entry::LoadEntryUnit();
    return Entry::onStart();
  };
  entries.main = Entry::main;
  entries.on_exit = Entry::onExit;
  entries.save = LiveSave;
  return entries;
}

int RunProgram(const std::vector<std::string>& args, const std::string& program_path,
               std::istream& in, std::ostream& out, std::ostream& err, SessionEnd end) {
  OptionsResult parsed = ParseOptions(args);
  if (!parsed.ok()) return BadArgument(err, parsed.error);
  if (parsed.help) {
    // The ids come from the game's data when its folder is found; the usage stands without them.
    GameFolderResult folder = FindGameFolder(parsed.options.game_folder, program_path);
    TesterIds ids;
    ids.stores = GameStoreIds();
    if (folder.ok()) ids = CollectTesterIds(folder.folder);
    out << UsageText(ids);
    return kExitOk;
  }
  if (parsed.version) {
    out << "quillmarsh " << kBuildGameVersion << "\n";
    return kExitOk;
  }
  Options options = parsed.options;

  std::ifstream file;
  if (options.script) {
    std::error_code error;
    if (std::filesystem::is_directory(*options.script, error)) {
      return BadArgument(err, "--script: '" + *options.script + "' is a folder, not a script");
    }
    file.open(*options.script, std::ios::binary);
    if (!file) return BadArgument(err, "--script: cannot read '" + *options.script + "'");
  }
  // A window without a script hands the game to the player at once.
  std::istringstream no_script;
  std::istream& script = options.script   ? static_cast<std::istream&>(file)
                         : options.window ? static_cast<std::istream&>(no_script)
                                          : in;

  GameFolderResult game_folder = FindGameFolder(options.game_folder, program_path);
  if (!game_folder.ok()) return BadArgument(err, game_folder.error);
  options.game_folder = game_folder.folder;

  // The content server's folder is read, never made: it must exist.
  if (!options.content.empty()) {
    std::error_code content_error;
    if (!std::filesystem::is_directory(options.content, content_error))
      return BadArgument(err, "--content: no such folder '" + options.content + "'");
  }

  if (options.home.empty()) options.home = DefaultHome();
  if (options.data_cache.empty()) options.data_cache = DefaultDataCache();
  if (options.data_cache == "none") options.data_cache.clear();
  // A relative folder names one of the current directory, for the engine and the services alike
  // (the engine would read a relative path inside the game's folder).
  for (std::string* folder :
       {&options.home, &options.service, &options.content, &options.data_cache}) {
    std::error_code absolute_error;
    if (folder->empty()) continue;
    const std::filesystem::path absolute = std::filesystem::absolute(*folder, absolute_error);
    if (!absolute_error) *folder = absolute.string();
  }
  // So do the files of the frame times and of a recording, which would otherwise land in the
  // game's folder.
  for (std::optional<std::string>* file : {&options.frame_times, &options.record}) {
    std::error_code absolute_error;
    if (!*file) continue;
    const std::filesystem::path absolute = std::filesystem::absolute(**file, absolute_error);
    if (!absolute_error) *file = absolute.string();
  }
  // The home is made through the engine's file layer, as every folder the game makes.
  {
    ScopedRun files;
    engine::MakeFolder(options.home);
  }
  std::error_code error;
  if (!std::filesystem::is_directory(options.home, error)) {
    return BadArgument(err, "--home: cannot make the folder '" + options.home + "'");
  }

  Runner runner(options, GameEntryPoints(), out);
  if (end == SessionEnd::EndProcess) runner.EndProcessAfterPlay();
  return runner.Play(script);
}

}  // namespace qm::app
